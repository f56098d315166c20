// The page around the game's program: loading bar, the program compiled as it arrives, the
// settings folder on IndexedDB, the back gesture, the closing screen and the service worker.
// Loaded after game-data.js (window.gameData), then sheets.js (window.pageSheets), then
// marble-cove.js, whose emscripten code reads the Module object set up here.
(function () {
'use strict';

const SETTINGS_DIR = '/settings';
const loading = document.getElementById('loading');
const bar = document.getElementById('bar');
const percent = document.getElementById('percent');
const canvas = document.getElementById('canvas');

function showProgress(fraction) {
  const whole = Math.max(0, Math.min(100, Math.floor(fraction * 100)));
  bar.style.width = whole + '%';
  percent.textContent = whole + ' %';
}

gameData.watch(showProgress, () => {
  percent.textContent = 'The game could not be loaded. Reload the page to try again.';
});

// The settings folder lives in IndexedDB: read into memory before the game starts (main() opens
// the window meanwhile, which needs none of it), and written back whenever the game's settings
// store replaces its file (a save ends in a rename). One write is in
// flight at a time; a save during it is written right after. Each write is one IndexedDB
// transaction, so a tab killed in the middle leaves the old settings or the new ones.
const settingsSync = { read: false, running: false, again: false };

function writeSettings() {
  if (settingsSync.running) {
    settingsSync.again = true;
    return;
  }
  settingsSync.running = true;
  FS.syncfs(false, (error) => {
    settingsSync.running = false;
    if (error) console.log('[web] could not keep the settings: ' + error);
    else console.log('[web] settings kept');
    if (settingsSync.again) {
      settingsSync.again = false;
      writeSettings();
    }
  });
}

// A tab's first use of IndexedDB costs the browser a while: begun here, it overlaps the
// program's download, and IDBFS's own opening before main() finds the database ready.
function openSettingsEarly() {
  try {
    const request = indexedDB.open(SETTINGS_DIR);
    request.onsuccess = () => request.result.close();
    request.onerror = (event) => event.preventDefault();
  } catch (error) {
    // IDBFS meets the same refusal and reports it
  }
}

function mountSettings() {
  FS.mkdir(SETTINGS_DIR);
  FS.mount(IDBFS, {}, SETTINGS_DIR);
  const rename = FS.rename;
  FS.rename = function (from, to) {
    const result = rename.call(FS, from, to);
    if (to.startsWith(SETTINGS_DIR + '/')) writeSettings();
    return result;
  };
  FS.syncfs(true, (error) => {
    if (error) console.log('[web] no stored settings could be read: ' + error);
    else console.log('[web] settings read');
    settingsSync.read = true;
  });
}

// The phone's back gesture walks the page's history: one extra entry stands for the game, and
// going back from it is the game's back key (Escape arrives as the back key by itself).
function catchBackGesture() {
  history.pushState({ game: true }, '');
  window.addEventListener('popstate', () => {
    if (!Module.running) return;
    Module._reef_web_back();
    history.pushState({ game: true }, '');
  });
}

openSettingsEarly();

// The program compiles while it arrives, not once the script that runs it has: the fetch is
// the one index.html started. A server that does not call it application/wasm gets it compiled
// from its bytes.
const program = WebAssembly.compileStreaming(fetch('marble-cove.wasm'))
  .catch(() => fetch('marble-cove.wasm').then((response) => response.arrayBuffer())
    .then((bytes) => WebAssembly.compile(bytes)));

function startProgram(imports, receive) {
  program.then((module) => WebAssembly.instantiate(module, imports)
    .then((instance) => receive(instance, module)))
    .catch((error) => console.log('[web] the program cannot start: ' + error));
  return {};
}

// The offline copy is made once the game is on the screen: the worker's install fetches and
// stores every file of the page again, work for the same cores the start-up needs.
function keepOfflineCopy() {
  if (!('serviceWorker' in navigator)) return;
  navigator.serviceWorker.register('sw.js').catch((error) => {
    console.log('[web] no offline copy: ' + error);
  });
}

// "?seed=7" replays the same game, as the desktop's --seed does.
const seed = new URLSearchParams(location.search).get('seed');

const Module = {
  canvas: canvas,
  arguments: seed !== null ? ['--seed', seed] : [],
  running: false,
  // Mounted as soon as the program's script has run, not once the program is compiled: the
  // settings' IndexedDB reads are a few round trips through the main thread, which main() and
  // the uploads keep busy, and the game's start waited for them last.
  preInit: [mountSettings],
  preRun: [() => gameData.placeBeforeMain(), () => pageSheets.place()],
  instantiateWasm: startProgram,
  pagePicture: (fullPath) => pageSheets.picture(fullPath),
  takePagePicture: (fullPath) => pageSheets.take(fullPath),
  forgetPagePictures: () => pageSheets.forget(),
  claimPagePicture: (fullPath) => pageSheets.claim(fullPath),
  pagePictureState: (fullPath) => pageSheets.state(fullPath),
  letGoPagePicture: (fullPath) => pageSheets.letGo(fullPath),
  pagePicturesArrived: () => pageSheets.arrived(),
  settingsRead: () => settingsSync.read,
  onRuntimeInitialized: () => showProgress(1),
  onFirstFrame: () => {
    canvas.style.visibility = 'visible';
    loading.hidden = true;
    Module.running = true;
    catchBackGesture();
    keepOfflineCopy();
  },
  onGameEnded: () => {
    Module.running = false;
    canvas.hidden = true;
    document.getElementById('thanks').hidden = false;
  },
  // For the page's tests: whether the browser lets the game's sound play.
  soundState: () => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'),
};

window.Module = Module;

// Browsers let sound start only from a gesture, and a phone's touch counts as one when the
// finger lifts, not when it lands (the only moment SDL tries): so every lifted finger, click
// or key wakes the game's sound until it runs.
let waking = null;
function wakeSound() {
  const context = Module.SDL2 && Module.SDL2.audioContext;
  if (!context || context.state !== 'suspended' || waking) return;
  waking = context.resume().catch(() => {}).finally(() => { waking = null; });
}
for (const gesture of ['touchend', 'pointerup', 'click', 'keydown']) {
  window.addEventListener(gesture, wakeSound, { capture: true, passive: true });
}

canvas.addEventListener('contextmenu', (event) => event.preventDefault());
canvas.addEventListener('webglcontextlost', (event) => event.preventDefault());
document.getElementById('again').addEventListener('click', () => location.reload());
window.addEventListener('error', (event) => console.log('[web] page error: ' + event.message));
})();
