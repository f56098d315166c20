// What the page's journey and budget scripts share: the page's own static server, Debian's
// chromium in a phone's shape with a fresh profile, the game's console lines, and touches in the
// game's design points.
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = dirname(fileURLToPath(import.meta.url));
export const ROOT = join(here, '..', '..');

export const PHONE = { width: 390, height: 844, deviceScaleFactor: 3 };
export const DESIGN = { width: 640, height: 1136 };

// Serves `folder` on a free port of 127.0.0.1; resolves to { url, stop, sent }, where sent()
// answers the bytes sent since the last call.
export function serve(folder) {
  const server = spawn(process.execPath, [join(ROOT, 'web', 'serve.mjs'), folder, '0', '--log'],
                       { stdio: ['ignore', 'pipe', 'inherit'] });
  let bytes = 0;
  let buffered = '';
  return new Promise((resolve, reject) => {
    server.on('exit', (code) => reject(new Error(`the server stopped (${code})`)));
    server.stdout.on('data', (chunk) => {
      buffered += String(chunk);
      const lines = buffered.split('\n');
      buffered = lines.pop();
      for (const line of lines) {
        const sent = /^sent \S+ (\d+)$/.exec(line);
        if (sent) bytes += Number(sent[1]);
        const found = /(http:\/\/127\.0\.0\.1:\d+\/)/.exec(line);
        if (found) {
          resolve({
            url: found[1],
            stop: () => server.kill(),
            sent: () => { const total = bytes; bytes = 0; return total; },
          });
        }
      }
    });
  });
}

function chromiumPath() {
  for (const name of ['chromium', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
    } catch {
      // not this name
    }
  }
  throw new Error('no chromium on PATH (scripts/web.sh --test installs it)');
}

// The command line of a browser test: serves the page folder it names, runs test(url) on it and
// reports "NAME: passed" or what failed (the exit code says which).
export async function testServedPage(script, name, test) {
  const folder = process.argv[2];
  if (!folder) {
    console.error(`usage: node tests/web/${script} PAGE_FOLDER`);
    process.exit(2);
  }
  const server = await serve(folder);
  try {
    await test(server.url);
    console.log(`${name}: passed`);
  } catch (error) {
    console.error(`${name}: ${error.message}`);
    process.exitCode = 1;
  } finally {
    server.stop();
  }
}

// A headless chromium with WebGL on the CPU, shaped like a phone held upright: { context, page,
// logs, errors, close }. Its profile is a fresh one, removed on close, unless `profile` names a
// folder to keep, which a later phone may open again.
export async function openPhone({ profile: kept } = {}) {
  const profile = kept || mkdtempSync(join(tmpdir(), 'marble-cove-web-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(),
    headless: true,
    args: ['--enable-unsafe-swiftshader'],
    viewport: { width: PHONE.width, height: PHONE.height },
    deviceScaleFactor: PHONE.deviceScaleFactor,
    isMobile: true,
    hasTouch: true,
  });
  const page = context.pages()[0] || await context.newPage();
  const phone = { context, page, logs: [], errors: [] };
  page.on('console', (message) => phone.logs.push(message.text()));
  page.on('pageerror', (error) => phone.errors.push(error.message));
  phone.touch = await context.newCDPSession(page);
  phone.close = async () => {
    await context.close();
    if (!kept) rmSync(profile, { recursive: true, force: true });
  };
  return phone;
}

// Waits until a console line matching `pattern` comes after line `from`; answers its index.
export async function waitForLog(phone, pattern, { from = 0, timeout = 20000 } = {}) {
  const deadline = Date.now() + timeout;
  for (;;) {
    const index = phone.logs.findIndex((line, i) => i >= from && pattern.test(line));
    if (index >= 0) return index;
    if (Date.now() > deadline) {
      throw new Error(`no console line ${pattern} within ${timeout} ms; the last lines:\n  ` +
                      phone.logs.slice(-15).join('\n  '));
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// A design point (640 x 1136, y up) in the page's CSS pixels, through the game's letter-box.
export function toPage(x, y) {
  const scale = Math.min(PHONE.width / DESIGN.width, PHONE.height / DESIGN.height);
  const left = (PHONE.width - DESIGN.width * scale) / 2;
  const top = (PHONE.height - DESIGN.height * scale) / 2;
  return { x: left + x * scale, y: top + (DESIGN.height - y) * scale };
}

// A design rectangle of the page (x, y its bottom-left corner) as PNG bytes, to tell whether
// the screen changed there.
export function picture(phone, { x, y, width, height }) {
  const topLeft = toPage(x, y + height);
  const bottomRight = toPage(x + width, y);
  return phone.page.screenshot({
    clip: { x: topLeft.x, y: topLeft.y, width: bottomRight.x - topLeft.x,
            height: bottomRight.y - topLeft.y },
  });
}

async function touchEvent(phone, type, points) {
  await phone.touch.send('Input.dispatchTouchEvent', {
    type, touchPoints: points.map(({ x, y, id }) => ({ ...toPage(x, y), id })),
  });
}

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// One finger along design points: down at the first, moving through the rest, up at the last.
export async function drag(phone, points, { id = 1, stepMs = 40 } = {}) {
  const [first, ...rest] = points;
  await touchEvent(phone, 'touchStart', [{ ...first, id }]);
  for (const point of rest) {
    await pause(stepMs);
    await touchEvent(phone, 'touchMove', [{ ...point, id }]);
  }
  await pause(stepMs);
  await touchEvent(phone, 'touchEnd', []);
}

export async function tap(phone, x, y) {
  await drag(phone, [{ x, y }], { stepMs: 60 });
}

export { pause };
