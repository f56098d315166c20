// The page's budgets, measured in headless chromium shaped like a phone, each beside the bare
// page (the same SDL and WebGL, only clearing and presenting): the bytes a first visit transfers
// gzip-compressed, the time from the start of loading to the first drawn frame, the peak
// WebAssembly memory over a session through every screen, and the time the program takes per
// frame while a board is busy. Figures, not tests: it fails only when a budget is missed.
// Usage: node tests/web/budgets.mjs PAGE_FOLDER
import { drag, openPhone, pause, serve, tap, waitForLog } from './browser.mjs';

const BUDGET = { firstVisitBytes: 12e6, firstFrameMs: 2500, firstFrameToBare: 2, peakMemory: 160e6 };
const LOADS = 5;
const MB = 1e6;

// Design points (y up) of the items the session taps.
const AT = {
  classic: { x: 320, y: 410 }, puzzle: { x: 320, y: 523 }, arcade: { x: 320, y: 303 },
  records: { x: 540, y: 171 }, season1: { x: 320, y: 568 }, level1: { x: 100, y: 800 },
  pause: { x: 50, y: 106 }, classicHome: { x: 200, y: 531 }, arcadeHome: { x: 440, y: 456 },
};
const AIM_FROM = { x: 320, y: 600 };
const AIMS = [{ x: 510, y: 800 }, { x: 320, y: 800 }, { x: 380, y: 800 }, { x: 200, y: 800 },
              { x: 150, y: 820 }, { x: 470, y: 820 }];

const median = (values) => quantile(values, 0.5);
function quantile(values, q) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))];
}

// A first visit in a fresh profile: the page, its data and the offline copy the worker makes.
async function firstVisit(server, path) {
  const phone = await openPhone();
  try {
    server.sent();
    await phone.page.goto(server.url + path);
    await phone.page.waitForFunction(() => window.Module && Module.firstFrameMs !== undefined,
                                     null, { timeout: 20000 });
    const firstFrameMs = await phone.page.evaluate(() => Module.firstFrameMs);
    if (path === '') await phone.page.evaluate(() => navigator.serviceWorker.ready);
    await pause(1500);
    return { firstFrameMs, bytes: server.sent(), phone };
  } catch (error) {
    await phone.close();
    throw error;
  }
}

async function loads(server, path) {
  const times = [];
  let bytes = 0;
  for (let i = 0; i < LOADS; ++i) {
    const visit = await firstVisit(server, path);
    times.push(visit.firstFrameMs);
    bytes = visit.bytes;
    await visit.phone.close();
  }
  return { firstFrameMs: median(times), times, bytes };
}

async function frameTimes(page) {
  return page.evaluate(() => {
    const times = [];
    for (let i = 0; i < Module._reef_web_frame_count(); ++i) times.push(Module._reef_web_frame_ms(i));
    return times;
  });
}

async function enter(phone, point, pattern) {
  const from = phone.logs.length;
  await tap(phone, point.x, point.y);
  await waitForLog(phone, pattern, { from });
  await pause(600);
}

async function back(phone, pattern) {
  const from = phone.logs.length;
  await phone.page.keyboard.press('Escape');
  await waitForLog(phone, pattern, { from });
  await pause(600);
}

async function shoot(phone, aims) {
  for (const aim of aims) {
    await drag(phone, [AIM_FROM, { x: (AIM_FROM.x + aim.x) / 2, y: (AIM_FROM.y + aim.y) / 2 }, aim]);
    await pause(1200);
  }
}

// Every screen once: the level select, both season selects, the loading screen, the classical
// and arcade games with shots and their pause overlays, the records, back to the menu.
// Answers the peak memory and the frame times of the classical board while its shots land,
// clusters pop and what hung from them falls.
async function session(server) {
  const phone = await openPhone();
  try {
    await phone.page.goto(server.url + '?seed=25');
    await waitForLog(phone, /^MenuScene: transition did finish$/);
    await pause(600);
    await enter(phone, AT.classic, /^WorldSelectScene: transition did finish$/);
    await enter(phone, AT.season1, /^LevelScene: transition did finish$/);
    await enter(phone, AT.level1, /^ClassicalScene: transition did finish$/);
    await phone.page.evaluate(() => Module._reef_web_frame_clear());
    const from = phone.logs.length;
    await shoot(phone, AIMS.slice(0, 2));
    await waitForLog(phone, /^\[web\] sound sounds\/clear_bubbles\.ogg$/, { from });
    const busy = await frameTimes(phone.page);
    await tap(phone, AT.pause.x, AT.pause.y);
    await pause(800);
    await enter(phone, AT.classicHome, /^MenuScene: transition did finish$/);
    await enter(phone, AT.records, /^AchivementScene: transition did finish$/);
    await back(phone, /^MenuScene: transition did finish$/);
    await enter(phone, AT.puzzle, /^WorldSelectScene: transition did finish$/);
    await back(phone, /^MenuScene: transition did finish$/);
    await enter(phone, AT.arcade, /^ArcadeScene: transition did finish$/);
    await shoot(phone, AIMS.slice(3));
    await tap(phone, AT.pause.x, AT.pause.y);
    await pause(800);
    await enter(phone, AT.arcadeHome, /^MenuScene: transition did finish$/);
    const peakMemory = await phone.page.evaluate(() => Module.HEAP8.buffer.byteLength);
    if (phone.errors.length > 0) throw new Error(`page errors: ${phone.errors.join('; ')}`);
    return { peakMemory, busy };
  } finally {
    await phone.close();
  }
}

async function bareFrames(server) {
  const visit = await firstVisit(server, 'bare/');
  try {
    await visit.phone.page.evaluate(() => Module._reef_web_frame_clear());
    await pause(5000);
    return await frameTimes(visit.phone.page);
  } finally {
    await visit.phone.close();
  }
}

function row(name, value, budget, pass) {
  console.log(`${name.padEnd(44)} ${value.padStart(12)}   ${budget.padEnd(22)} ${pass ? 'ok' : 'OVER'}`);
  return pass;
}

const folder = process.argv[2];
if (!folder) {
  console.error('usage: node tests/web/budgets.mjs PAGE_FOLDER');
  process.exit(2);
}
const server = await serve(folder);
try {
  const game = await loads(server, '');
  const bare = await loads(server, 'bare/');
  const { peakMemory, busy } = await session(server);
  const bareTimes = await bareFrames(server);
  const ratio = game.firstFrameMs / bare.firstFrameMs;
  const results = [
    row('first visit, gzip bytes (page + offline copy)', `${(game.bytes / MB).toFixed(2)} MB`,
        '<= 12 MB', game.bytes <= BUDGET.firstVisitBytes),
    row('  bare page', `${(bare.bytes / MB).toFixed(2)} MB`, '', true),
    row(`load to first menu frame (median of ${LOADS})`, `${game.firstFrameMs.toFixed(0)} ms`,
        '<= 2500 ms', game.firstFrameMs <= BUDGET.firstFrameMs),
    row('  bare page', `${bare.firstFrameMs.toFixed(0)} ms`, '', true),
    row('  game / bare', `${ratio.toFixed(2)} x`, '<= 2 x', ratio <= BUDGET.firstFrameToBare),
    row('peak wasm memory, session through every screen', `${(peakMemory / MB).toFixed(1)} MB`,
        '<= 160 MB', peakMemory <= BUDGET.peakMemory),
    row(`busy frame median (${busy.length} frames)`, `${median(busy).toFixed(2)} ms`, 'figure', true),
    row('busy frame p99', `${quantile(busy, 0.99).toFixed(2)} ms`, 'figure', true),
    row(`  bare frame median (${bareTimes.length} frames)`, `${median(bareTimes).toFixed(3)} ms`, '', true),
    row('  bare frame p99', `${quantile(bareTimes, 0.99).toFixed(3)} ms`, '', true),
    row('  busy / bare, median', `${(median(busy) / median(bareTimes)).toFixed(1)} x`, 'figure', true),
    row('  busy / bare, p99', `${(quantile(busy, 0.99) / quantile(bareTimes, 0.99)).toFixed(1)} x`, 'figure', true),
  ];
  console.log(`load times (ms): game ${game.times.map((t) => t.toFixed(0)).join(' ')}; ` +
              `bare ${bare.times.map((t) => t.toFixed(0)).join(' ')}`);
  if (results.includes(false)) process.exitCode = 1;
} finally {
  server.stop();
}
