// The page played by touch in headless chromium shaped like a phone: menu, a classical level
// won by a fixed script, progress that survives a reload, the back gesture, the tab hidden and
// shown again, sound after the first touch, the closing screen and its way back, and the
// offline copy. The game tells what happened through its console lines.
// Usage: node tests/web/journey.mjs PAGE_FOLDER
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { ROOT, drag, openPhone, pause, picture, tap, testServedPage, waitForLog } from './browser.mjs';

// Classical level 1 with this seed is won by these four shots, whatever the time between them
// (checked with the desktop's headless launcher from 1 to 3.7 s apart).
const SEED = 25;
const SHOTS = [{ x: 510, y: 800 }, { x: 320, y: 800 }, { x: 380, y: 800 }, { x: 200, y: 800 }];
const AIM_FROM = { x: 320, y: 600 };
// Design points (y up) of what the journey taps.
const CLASSIC = { x: 320, y: 410 };
const SEASON_1 = { x: 320, y: 568 };
const LEVEL_1 = { x: 100, y: 800 };
const EXIT_YES = { x: 175, y: 468 };
// The level-1 block of the level select and the middle of the board, in design points.
const LEVEL_1_BLOCK = { x: 40, y: 730, width: 120, height: 140 };
const BOARD = { x: 80, y: 350, width: 480, height: 600 };
const SCREENSHOT = join(ROOT, 'docs', 'screenshots', 'web.png');

function check(condition, what) {
  if (!condition) throw new Error(`failed: ${what}`);
  console.log(`ok: ${what}`);
}

const same = (a, b) => Buffer.compare(a, b) === 0;

// The tab hidden or shown as a phone's browser does it when the player switches away and back.
// Headless chromium keeps a page visible whatever happens to it (another page in front, its
// window minimised: the animation frames slow down, the page stays visible), so the page's
// visibility is set here, both of its properties alike, and its visibilitychange sent.
async function setTabHidden(phone, hidden) {
  await phone.page.evaluate((hidden) => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => hidden });
    Object.defineProperty(document, 'visibilityState',
                          { configurable: true, get: () => (hidden ? 'hidden' : 'visible') });
    document.dispatchEvent(new Event('visibilitychange'));
  }, hidden);
}

const framesDrawn = (phone) => phone.page.evaluate(() => Module._reef_web_frame_count());

async function openMenu(phone, url) {
  const from = phone.logs.length;
  await phone.page.goto(url);
  await waitForLog(phone, /^MenuScene: transition did finish$/, { from });
  await waitForLog(phone, /^\[web\] first frame drawn$/, { from });
}

async function openLevelSelect(phone) {
  const from = phone.logs.length;
  await tap(phone, CLASSIC.x, CLASSIC.y);
  await waitForLog(phone, /^WorldSelectScene: transition did finish$/, { from });
  await pause(300);
  await tap(phone, SEASON_1.x, SEASON_1.y);
  await waitForLog(phone, /^LevelScene: transition did finish$/, { from });
  await pause(800);
}

async function openLevel1(phone) {
  const from = phone.logs.length;
  await tap(phone, LEVEL_1.x, LEVEL_1.y);
  await waitForLog(phone, /^ClassicalScene: transition did finish$/, { from });
  await pause(1500);
}

async function winLevel1(phone) {
  const from = phone.logs.length;
  for (const [i, aim] of SHOTS.entries()) {
    await drag(phone, [AIM_FROM, { x: (AIM_FROM.x + aim.x) / 2, y: (AIM_FROM.y + aim.y) / 2 }, aim]);
    await pause(1600);
    if (i === 0) {
      mkdirSync(join(ROOT, 'docs', 'screenshots'), { recursive: true });
      await phone.page.screenshot({ path: SCREENSHOT });
    }
  }
  await waitForLog(phone, /^\[web\] sound sounds\/clear_bubbles\.ogg$/, { from });
  check(true, 'shots fired by touch pop a cluster');
  const won = await waitForLog(phone, /^\[web\] sound sounds\/win\.ogg$/, { from });
  check(true, 'the fixed shots win classical level 1');
  await waitForLog(phone, /^\[web\] settings kept$/, { from: won, timeout: 10000 });
}

async function storedRecords(phone) {
  return phone.page.evaluate(() => {
    const text = FS.readFile('/settings/settings.xml', { encoding: 'utf8' });
    const found = /key="achivement_classical" type="string">([^<]*)</.exec(text);
    return found ? JSON.parse(found[1].replace(/&quot;/g, '"')) : [];
  });
}

async function journey(url) {
  const phone = await openPhone();
  try {
    await openMenu(phone, `${url}?seed=${SEED}`);
    check(phone.errors.length === 0, 'the menu is drawn and the page shows no errors');

    await openLevelSelect(phone);
    const sound = await phone.page.evaluate(() => Module.soundState());
    check(sound === 'running', `sound runs after the first touch (${sound})`);
    const fresh = await picture(phone, LEVEL_1_BLOCK);
    await pause(500);
    check(same(fresh, await picture(phone, LEVEL_1_BLOCK)), 'the level select stands still');

    await openLevel1(phone);
    await winLevel1(phone);
    const records = await storedRecords(phone);
    check(records.some((record) => record.id === 1 && record.stars >= 1),
          `the won level is stored with its stars (${JSON.stringify(records)})`);

    await openMenu(phone, `${url}?seed=${SEED}`);
    await openLevelSelect(phone);
    check(!same(fresh, await picture(phone, LEVEL_1_BLOCK)),
          'after a reload the level select shows level 1 with its stars');

    await openLevel1(phone);
    const playing = await picture(phone, BOARD);
    await pause(1000);
    check(!same(playing, await picture(phone, BOARD)), 'the board creeps while playing');
    await phone.page.goBack();
    await pause(800);
    const paused = await picture(phone, BOARD);
    await pause(1000);
    check(same(paused, await picture(phone, BOARD)) && !same(paused, playing),
          'the back gesture opens the pause overlay and the board stands still');
    await phone.page.keyboard.press('Escape');
    await pause(800);
    const resumed = await picture(phone, BOARD);
    await pause(1000);
    check(!same(resumed, await picture(phone, BOARD)), 'Escape closes the pause overlay again');

    await setTabHidden(phone, true);
    await pause(300);
    const hidden = await picture(phone, BOARD);
    const framesHidden = await framesDrawn(phone);
    await pause(1000);
    check(same(hidden, await picture(phone, BOARD)) && await framesDrawn(phone) > framesHidden,
          'with the tab hidden the board stands still, though the browser still runs frames');
    await setTabHidden(phone, false);
    await pause(300);
    const shown = await picture(phone, BOARD);
    await pause(1000);
    check(!same(shown, await picture(phone, BOARD)), 'shown again, the board creeps again');
    const shot = phone.logs.length;
    await drag(phone, [AIM_FROM, SHOTS[1]]);
    await waitForLog(phone, /^\[web\] sound sounds\/(fix_bubble|clear_bubbles)\.ogg$/,
                     { from: shot });
    check(true, 'a shot after the tab came back flies and lands');

    await openMenu(phone, url);
    await phone.page.keyboard.press('Escape');
    await pause(800);
    const ending = phone.logs.length;
    await tap(phone, EXIT_YES.x, EXIT_YES.y);
    await waitForLog(phone, /^\[web\] the game has ended$/, { from: ending });
    check(await phone.page.isVisible('#thanks'), 'yes in the exit dialog shows the closing screen');
    const again = phone.logs.length;
    await phone.page.click('#again');
    await waitForLog(phone, /^MenuScene: transition did finish$/, { from: again });
    check(true, 'its button starts the game again');

    await phone.page.evaluate(() => navigator.serviceWorker.ready);
    await phone.context.setOffline(true);
    await openMenu(phone, url);
    check(true, 'offline, the page starts from its offline copy');
    await phone.context.setOffline(false);
    check(phone.errors.length === 0, `no page errors (${phone.errors.join('; ')})`);
  } finally {
    await phone.close();
  }
}

await testServedPage('journey.mjs', 'web journey', journey);
