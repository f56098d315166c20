// The game's files as the page puts them in place from its one download: byte for byte the
// generated assets and the level files, every level there; and a download that fails or comes
// short keeps the game from starting and says so on the loading screen, without a page error.
// Usage: node tests/web/game-data.mjs PAGE_FOLDER
import { createHash } from 'node:crypto';
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { ROOT, openPhone, pause, testServedPage, waitForLog } from './browser.mjs';

const GENERATED = ['images/menu.plist', 'images/loading.png', 'fonts/default_0.png',
                   'fonts/text_en.plist', 'sounds/win.ogg', 'effects/bomb.plist'];
const LEVELS = ['levels/classical/1.txt', 'levels/puzzle/12.txt', 'levels/arcade/3.txt'];
const LEVEL_KINDS = ['classical', 'puzzle', 'arcade'];
const FAILED = /^\[web\] the game's data could not be loaded: /;
// What a failed start is given to show itself: a game that starts draws within this.
const START_WAIT_MS = 4000;

function check(condition, what) {
  if (!condition) throw new Error(`failed: ${what}`);
  console.log(`ok: ${what}`);
}

const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

async function inPage(phone, paths) {
  return phone.page.evaluate(async (paths) => {
    const hex = (buffer) => [...new Uint8Array(buffer)].map((b) => b.toString(16).padStart(2, '0')).join('');
    const hashes = {};
    for (const path of paths) {
      hashes[path] = hex(await crypto.subtle.digest('SHA-256', FS.readFile('/assets/' + path)));
    }
    return hashes;
  }, paths);
}

async function filesInPlace(url, assets) {
  const phone = await openPhone();
  try {
    await phone.page.goto(url);
    await waitForLog(phone, /^\[web\] first frame drawn$/);
    const hashes = await inPage(phone, [...GENERATED, ...LEVELS]);
    for (const path of GENERATED) {
      check(hashes[path] === sha256(readFileSync(join(assets, path))), `${path} byte for byte`);
    }
    for (const path of LEVELS) {
      check(hashes[path] === sha256(readFileSync(join(ROOT, 'assets', path))), `${path} byte for byte`);
    }
    for (const kind of LEVEL_KINDS) {
      const expected = readdirSync(join(ROOT, 'assets', 'levels', kind)).sort();
      const found = await phone.page.evaluate((kind) => FS.readdir('/assets/levels/' + kind)
        .filter((name) => name !== '.' && name !== '..').sort(), kind);
      check(JSON.stringify(found) === JSON.stringify(expected), `every ${kind} level in place`);
    }
    check(phone.errors.length === 0, `no page errors (${phone.errors.join('; ')})`);
  } finally {
    await phone.close();
  }
}

async function startWithoutData(url, answer, what) {
  const phone = await openPhone();
  try {
    await phone.page.route('**/marble-cove.data', answer);
    await phone.page.goto(url);
    await waitForLog(phone, FAILED);
    await pause(START_WAIT_MS);
    check(!phone.logs.some((line) => /^\[web\] first frame drawn$/.test(line)),
          `${what}: the game does not start`);
    const shown = await phone.page.evaluate(() => ({
      loading: !document.getElementById('loading').hidden,
      text: document.getElementById('percent').textContent,
    }));
    check(shown.loading && /could not be loaded/.test(shown.text),
          `${what}: the loading screen says so ("${shown.text}")`);
    check(phone.errors.length === 0, `${what}: no page errors (${phone.errors.join('; ')})`);
  } finally {
    await phone.close();
  }
}

await testServedPage('game-data.mjs', 'game data', async (url) => {
  const assets = join(process.argv[2], '..', 'assets');
  await filesInPlace(url, assets);
  await startWithoutData(url, (route) => route.fulfill({ status: 404, body: 'gone' }), 'missing');
  const whole = readFileSync(join(process.argv[2], 'marble-cove.data'));
  await startWithoutData(url, (route) => route.fulfill({
    status: 200, contentType: 'application/octet-stream', body: whole.subarray(0, whole.length / 2),
  }), 'cut short');
});
