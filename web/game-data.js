// The game's files (web/pack-data.mjs packs them into marble-cove.data), fetched from the start
// of the page and put in place before main() runs: each folder made once and each file a node of
// the program's memory file system that owns a view of the one download, so nothing is copied
// and no path is walked per file. The build writes the package's size here, which the loading
// bar counts against (the bytes may come compressed).
(function () {
'use strict';

const DATA_FILE = 'marble-cove.data';
const DATA_BYTES = @DATA_BYTES@;
const ASSETS_DIR = '/assets';
const INDEX_OFFSET = 4;
const FILE_MODE = 0o100777;

const watchers = { progress: () => {}, failed: () => {}, hasFailed: false };

async function download() {
  const response = await fetch(DATA_FILE);
  if (!response.ok) throw new Error(DATA_FILE + ': ' + response.status + ' ' + response.statusText);
  const bytes = new Uint8Array(DATA_BYTES);
  const reader = response.body.getReader();
  let received = 0;
  for (;;) {
    const { done, value } = await reader.read();
    if (done) break;
    if (received + value.length > DATA_BYTES) throw new Error(DATA_FILE + ' is longer than this page');
    bytes.set(value, received);
    received += value.length;
    watchers.progress(received / DATA_BYTES);
  }
  if (received !== DATA_BYTES) throw new Error(DATA_FILE + ' was cut short');
  return bytes;
}

function fail(error) {
  console.log("[web] the game's data could not be loaded: " + error.message);
  watchers.hasFailed = true;
  watchers.failed();
}

const arriving = download().catch((error) => {
  fail(error);
  return null;
});

function folderNode(folders, path) {
  let node = folders.get(path);
  if (!node) {
    FS.mkdirTree(path);
    node = FS.lookupPath(path).node;
    folders.set(path, node);
  }
  return node;
}

function place(bytes) {
  const indexLength = new DataView(bytes.buffer).getUint32(0, true);
  const index = JSON.parse(new TextDecoder().decode(
    bytes.subarray(INDEX_OFFSET, INDEX_OFFSET + indexLength)));
  const folders = new Map();
  let at = INDEX_OFFSET + indexLength;
  for (const [path, length] of index.files) {
    if (at + length > bytes.length) throw new Error(DATA_FILE + ' lacks the bytes of ' + path);
    const slash = path.lastIndexOf('/');
    const parent = folderNode(folders, slash < 0 ? ASSETS_DIR : ASSETS_DIR + '/' + path.slice(0, slash));
    const node = parent.node_ops.mknod(parent, path.slice(slash + 1), FILE_MODE, 0);
    node.contents = bytes.subarray(at, at + length);
    node.usedBytes = length;
    at += length;
  }
}

// Before main() runs (a preRun of the program). Data that does not arrive keeps the game from
// starting and says so; the loading screen stays.
function placeBeforeMain() {
  addRunDependency('data');
  arriving.then((bytes) => {
    if (!bytes) return;
    place(bytes);
    removeRunDependency('data');
  }).catch(fail);
}

window.gameData = {
  placeBeforeMain,
  // A failure before the page watched is told at once.
  watch: (progress, failed) => {
    watchers.progress = progress;
    watchers.failed = failed;
    if (watchers.hasFailed) failed();
  },
};
})();
