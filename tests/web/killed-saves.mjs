// Progress that outlasts a killed tab: in one kept browser profile the game saves (the menu's
// sound switch flushes the settings) and the whole browser is killed with SIGKILL at moments
// around the page's IndexedDB write of that save, or the page is reloaded during it. Every
// start that follows must come up on its menu with the settings whole: each stored file is the
// text from before the save or the one after, never anything else, and a save the page had
// reported kept is the one found. Usage: node tests/web/killed-saves.mjs PAGE_FOLDER
import { mkdtempSync, readFileSync, readdirSync, readlinkSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { openPhone, pause, tap, testServedPage, waitForLog } from './browser.mjs';

const SOUND_SWITCH = { x: 100, y: 168 };
const SETTINGS = '/settings/settings.xml';
const FILES = [SETTINGS, `${SETTINGS}.last-good`];

// When the browser goes: counted from the tap on the switch, from the moment the page begins
// a write (a save is two: the settings file, then its last good copy, each ending in a rename
// the page follows with a write of the folder), or from the page saying the first is done.
const KILLS = [
  { from: 'tap', ms: 0 },
  { from: 'write', ms: 0 },
  { from: 'write', ms: 10 },
  { from: 'kept', ms: 0 },
  { from: 'write', nth: 2, ms: 5 },
];
const RELOADS = [{ from: 'write', ms: 0 }, { from: 'write', nth: 2, ms: 2 }];

function check(condition, what) {
  if (!condition) throw new Error(`failed: ${what}`);
  console.log(`ok: ${what}`);
}

// The page tells when it begins a write of the settings folder, with the settings text it
// writes, so that the test can stop the browser inside that write.
function watchWrites(phone) {
  return phone.page.evaluate(([settings]) => {
    const syncfs = FS.syncfs;
    FS.syncfs = function (populate, callback) {
      if (!populate) {
        const text = FS.readFile(settings, { encoding: 'utf8' });
        console.log('[test] settings write begins ' + JSON.stringify(text));
      }
      return syncfs.call(FS, populate, callback);
    };
  }, [SETTINGS]);
}

// The files of the settings folder as IndexedDB holds them, by path; folders as null.
function storedFiles(phone) {
  return phone.page.evaluate(() => new Promise((resolve, reject) => {
    const request = indexedDB.open('/settings');
    request.onerror = () => reject(request.error);
    request.onsuccess = () => {
      const db = request.result;
      const files = {};
      const cursor = db.transaction('FILE_DATA', 'readonly').objectStore('FILE_DATA').openCursor();
      cursor.onerror = () => reject(cursor.error);
      cursor.onsuccess = () => {
        const entry = cursor.result;
        if (!entry) {
          db.close();
          resolve(files);
          return;
        }
        const contents = entry.value.contents;
        files[entry.key] = contents ? new TextDecoder().decode(contents) : null;
        entry.continue();
      };
    };
  }));
}

// The running browser's process, found among this process's children by its profile.
function browserProcess(profile) {
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      const command = readFileSync(`/proc/${name}/cmdline`, 'utf8');
      if (parent === process.pid && command.includes(`--user-data-dir=${profile}`)) {
        return Number(name);
      }
    } catch {
      // gone meanwhile
    }
  }
  throw new Error('the browser process was not found');
}

function processGroupAlive(group) {
  try {
    process.kill(-group, 0);
    return true;
  } catch {
    return false;
  }
}

// Every process of the browser at once, as a phone's system ends a tab: no unload, no flush.
// The folder of the browser's single-instance socket, which it would have removed on the way
// out, is removed here; the next launch on the profile takes over its stale lock by itself.
async function killBrowser(phone, profile, group) {
  const socket = dirname(readlinkSync(join(profile, 'SingletonSocket')));
  const closed = new Promise((resolve) => phone.context.once('close', resolve));
  process.kill(-group, 'SIGKILL');
  await closed;
  while (processGroupAlive(group)) await pause(20);
  rmSync(socket, { recursive: true, force: true });
}

async function startGame(phone, url, { reload = false } = {}) {
  const from = phone.logs.length;
  await (reload ? phone.page.reload() : phone.page.goto(url));
  await waitForLog(phone, /^MenuScene: transition did finish$/, { from });
  await waitForLog(phone, /^\[web\] first frame drawn$/, { from });
  return from;
}

// What the start found: the menu on screen, the settings read without complaint and nothing
// set aside as unreadable, each stored file one of `texts`, and the game playing from them.
async function startedWhole(phone, from, what, texts) {
  const stored = await storedFiles(phone);
  const lines = phone.logs.slice(from);
  check(lines.includes('[web] settings read') && phone.errors.length === 0 &&
        !lines.some((line) => /broken|unreadable|could not/.test(line)) &&
        !Object.keys(stored).some((path) => path.includes('broken')),
        `${what}: the game starts on its menu and reads the settings without complaint`);
  for (const path of FILES) {
    check(texts.includes(stored[path]), `${what}: ${path} is the old or the new settings ` +
          `(${texts.indexOf(stored[path]) === 0 ? 'old' : 'new'})`);
  }
  const running = await phone.page.evaluate((path) => FS.readFile(path, { encoding: 'utf8' }),
                                            SETTINGS);
  check(running === stored[SETTINGS], `${what}: the game plays from the stored settings`);
  return stored[SETTINGS];
}

// Taps the sound switch and answers, once the moment has come (the nth write begun or kept),
// the settings texts whose writes had begun and how many writes the page had said were kept.
async function saveUntil(phone, { from, ms, nth = 1 }) {
  const start = phone.logs.length;
  const written = () => phone.logs.slice(start)
    .filter((line) => line.startsWith('[test] settings write begins '))
    .map((line) => JSON.parse(line.slice('[test] settings write begins '.length)));
  const kept = () => phone.logs.slice(start).filter((line) => line === '[web] settings kept');
  const reached = { tap: () => true, write: () => written().length >= nth,
                    kept: () => kept().length >= nth };
  await tap(phone, SOUND_SWITCH.x, SOUND_SWITCH.y);
  const deadline = Date.now() + 10000;
  while (!reached[from]()) {
    if (Date.now() > deadline) throw new Error(`the save never reached its ${from} ${nth}`);
    await pause(1);
  }
  if (ms > 0) await pause(ms);
  return { written: written(), kept: kept().length };
}

// Both texts the switch moves between, the settings written by two undisturbed saves.
async function learnTexts(phone) {
  const texts = [];
  for (let i = 0; i < 2; ++i) {
    const { written } = await saveUntil(phone, { from: 'kept', nth: 2, ms: 0 });
    texts.push(written.at(-1));
  }
  return texts;
}

async function interrupted(url) {
  const profile = mkdtempSync(join(tmpdir(), 'marble-cove-kill-'));
  const counts = { old: 0, new: 0, kept: 0, inside: 0 };
  let phone = await openPhone({ profile });
  try {
    const fresh = await startGame(phone, url);
    check(phone.logs.slice(fresh).includes('[web] settings read') && phone.errors.length === 0,
          'a fresh start comes up on the menu');
    await watchWrites(phone);
    const texts = await learnTexts(phone);
    check(texts[0] !== texts[1] && texts.every((text) => text.includes('<')),
          'the sound switch saves the settings, one text for on and one for off');
    let old = texts[1];
    for (const [i, moment] of [...KILLS, ...RELOADS].entries()) {
      const reload = i >= KILLS.length;
      const what = `${reload ? 'reload' : 'kill'} ${moment.ms} ms after the ` +
                   `${moment.nth === 2 ? 'second ' : ''}${moment.from}`;
      const saved = texts.find((text) => text !== old);
      const group = reload ? 0 : browserProcess(profile);
      const { written, kept } = await saveUntil(phone, moment);
      check(written.every((text) => text === saved),
            `${what}: the page writes the new settings (${written.length} writes begun)`);
      if (!reload) {
        await killBrowser(phone, profile, group);
        phone = await openPhone({ profile });
      }
      counts.kept += kept > 0 ? 1 : 0;
      counts.inside += written.length > kept ? 1 : 0;
      const from = await startGame(phone, url, { reload });
      const found = await startedWhole(phone, from, what, [old, saved]);
      if (kept > 0) check(found === saved, `${what}: the settings the page had kept are there`);
      counts[found === old ? 'old' : 'new'] += 1;
      old = found;
      await watchWrites(phone);
    }
    console.log(`${counts.inside} of ${KILLS.length + RELOADS.length} interruptions inside a ` +
                `begun write, ${counts.kept} after the settings file was kept; found ` +
                `${counts.old} old and ${counts.new} new`);
  } finally {
    await phone.close().catch(() => {});
    rmSync(profile, { recursive: true, force: true });
  }
}

await testServedPage('killed-saves.mjs', 'killed saves', interrupted);
