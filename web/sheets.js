// The game's sheets, fetched beside its program rather than inside its data (the build writes
// their list here). The browser decodes the main menu's with its own decoder as soon as they
// arrive, off the main thread, and they go into textures of the page's WebGL context while the
// program is still arriving and starting; the game's textures then take those over
// (PageBackend). They are decoded as stored, without premultiplied alpha or colour conversion,
// so they look as the ones the game decodes itself, which it does for every other sheet: a name
// missing from the menu's lists only costs time.
(function () {
'use strict';

const SHEETS = [@SHEETS@];
const sheetFile = (name) => 'images/' + name + '.webp';
// What the menu's first frame shows: the game starts once these are in textures.
const FIRST_FRAME_SHEETS = ['menu', 'menu_bg', 'menu_common'].map(sheetFile);
// The season pictures, which the menu loads but only the season select shows: decoded once the
// game asks for them, after the first frame's, and taken over by the game's texture when they
// come (PageBackend::takeArrivedPictures). The game decodes one itself should a frame want to
// show it before then.
const LATER_SHEETS = ['worlds_classical', 'worlds'].map(sheetFile);
const ASSETS_DIR = '/assets/';
const AS_STORED = { premultiplyAlpha: 'none', colorSpaceConversion: 'none' };

// The context SDL asks for when the game opens its window, made here first so that the menu's
// pictures can be uploaded before the program runs: SDL's request then answers this one, whatever
// it asks. It has no depth buffer, which SDL asks for and its 2D drawing never uses: one the size
// of the screen, allocated and cleared every frame, is work for the GPU (for the CPU on
// SwiftShader) that the uploads and the first frame wait behind. Without WebGL the game draws in
// software from pixels it decodes itself.
const gl = document.getElementById('canvas')
  .getContext('webgl', { alpha: false, depth: false, stencil: false, antialias: false });

// WebCodecs' decoder gives the pixels themselves, in workers (sheet-decoder.js), copied out in
// the order it decoded them into (red or blue first, with alpha or without); the main thread
// only uploads them as they are, and the game's texture is told that order by its place in
// ORDERS (PageBackend::CHANNEL_ORDERS). Decoded on the main thread, the copying out alone took
// it longer than the upload, and an ImageBitmap's upload takes three times a plain one
// (measured); a browser without WebCodecs decodes into an ImageBitmap all the same.
const ORDERS = ['RGBA', 'RGBX', 'BGRA', 'BGRX'];
const DECODERS = 3;
const canDecode = gl && typeof ImageDecoder !== 'undefined' && typeof Worker !== 'undefined';

// Each worker decodes one sheet at a time, so that the first sheets to arrive are ready first
// rather than all of them late; a sheet waits for a free worker, the biggest of those waiting
// first.
const decoders = { idle: [], waiting: [], jobs: new Map(), next: 0, alive: 0 };

function startWaitingDecode() {
  if (decoders.idle.length === 0 || decoders.waiting.length === 0) return;
  decoders.waiting.sort((a, b) => b.bytes.byteLength - a.bytes.byteLength);
  const job = decoders.waiting.shift();
  const worker = decoders.idle.pop();
  job.worker = worker;
  decoders.jobs.set(job.id, job);
  worker.postMessage({ job: job.id, file: job.file, bytes: job.bytes }, [job.bytes]);
}

function makeDecoder() {
  const worker = new Worker('sheet-decoder.js');
  worker.onmessage = ({ data }) => {
    const job = decoders.jobs.get(data.job);
    decoders.jobs.delete(data.job);
    decoders.idle.push(worker);
    startWaitingDecode();
    if (data.error) job.reject(new Error(data.error));
    else job.resolve(data);
  };
  // A worker that cannot run fails its sheet; once none is left, every sheet still waiting.
  worker.onerror = (event) => {
    event.preventDefault();
    decoders.alive -= 1;
    decoders.idle = decoders.idle.filter((idle) => idle !== worker);
    const failed = [...decoders.jobs.values()].filter((job) => job.worker === worker);
    if (decoders.alive === 0) failed.push(...decoders.waiting.splice(0));
    for (const job of failed) {
      decoders.jobs.delete(job.id);
      job.reject(new Error('no sheet decoder'));
    }
  };
  decoders.idle.push(worker);
  decoders.alive += 1;
}

if (canDecode) {
  for (let i = 0; i < DECODERS; ++i) makeDecoder();
}

function decode(file, bytes) {
  if (!canDecode) {
    return createImageBitmap(new Blob([bytes], { type: 'image/webp' }), AS_STORED)
      .then((bitmap) => ({ width: bitmap.width, height: bitmap.height, order: 'RGBA',
                           source: bitmap, done: () => bitmap.close() }));
  }
  if (decoders.alive === 0) return Promise.reject(new Error('no sheet decoder'));
  return new Promise((resolve, reject) => {
    // The worker takes a copy: the bytes themselves also become the game's file.
    decoders.waiting.push({ id: decoders.next++, file, bytes: bytes.slice(0), resolve, reject });
    startWaitingDecode();
  }).then(({ width, height, order, pixels }) => ({ width, height, order,
                                                   pixels: new Uint8Array(pixels),
                                                   done: () => {} }));
}

function upload(decoded) {
  const texture = gl.createTexture();
  gl.bindTexture(gl.TEXTURE_2D, texture);
  // As SDL sets up its own textures: drawn smoothly, and clamped at the edges, without which
  // WebGL draws a texture whose sides are not powers of two as black.
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
  if (decoded.pixels) {
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, decoded.width, decoded.height, 0, gl.RGBA,
                  gl.UNSIGNED_BYTE, decoded.pixels);
  } else {
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, decoded.source);
  }
  gl.bindTexture(gl.TEXTURE_2D, null);
  decoded.done();
  return { gl, texture, width: decoded.width, height: decoded.height,
           order: ORDERS.indexOf(decoded.order) };
}

const pictures = new Map();
// The later sheets the game has asked for, by full path: true while their picture is coming,
// false once it has failed.
const claimed = new Map();
let arrived = false;
// Once the game's first frames are drawn, the page brings no more pictures.
let started = false;

function pictureOf(file, bytes) {
  return decode(file, bytes).then(upload).catch(() => null);
}

function fetchSheet(file) {
  return fetch(file).then((response) => {
    if (!response.ok) throw new Error(file + ': ' + response.status + ' ' + response.statusText);
    return response.arrayBuffer();
  }).then((bytes) => {
    const picture = gl && FIRST_FRAME_SHEETS.includes(file) ? pictureOf(file, bytes) : null;
    return { file, bytes, picture };
  });
}

const arriving = SHEETS.map(fetchSheet);

// The first frame's pictures, ready for the game's textures as each arrives; `arrived` once all
// have (or have failed, which leaves the game to decode those itself).
Promise.all(arriving.map((sheet) => sheet.then(async ({ file, picture }) => {
  const uploaded = await picture;
  if (uploaded) pictures.set(ASSETS_DIR + file, uploaded);
}, () => {}))).finally(() => { arrived = true; });

// Before main() runs (a preRun of the program): every sheet goes where the game looks for it.
function place() {
  addRunDependency('sheets');
  FS.mkdirTree(ASSETS_DIR + 'images');
  Promise.all(arriving.map((sheet) => sheet.then(({ file, bytes }) => {
    FS.writeFile(ASSETS_DIR + file, new Uint8Array(bytes), { canOwn: true });
  }, (error) => console.log('[web] a sheet could not be fetched: ' + error.message))))
    .finally(() => removeRunDependency('sheets'));
}

// The page's backend asks by the file the game loads a picture from, and takes it over once;
// what the game has neither taken nor claimed by its first frame is let go.
function take(fullPath) {
  const picture = pictures.get(fullPath);
  pictures.delete(fullPath);
  claimed.delete(fullPath);
  return picture;
}

function letGo(fullPath) {
  const picture = pictures.get(fullPath);
  if (picture) picture.gl.deleteTexture(picture.texture);
  pictures.delete(fullPath);
  claimed.delete(fullPath);
}

function forget() {
  started = true;
  for (const fullPath of [...pictures.keys()]) {
    if (!claimed.has(fullPath)) letGo(fullPath);
  }
}

// Whether the page will bring the picture of this later sheet (decoding it from now on). Only
// the first screen's are worth it: a later screen has the loading screen or its transition for
// its pictures, and one that shows them at once would only have them decoded twice.
function claim(fullPath) {
  const file = fullPath.slice(ASSETS_DIR.length);
  if (!gl || started || !fullPath.startsWith(ASSETS_DIR) || !LATER_SHEETS.includes(file)) {
    return false;
  }
  const sheet = arriving[SHEETS.indexOf(file)];
  if (!sheet || claimed.has(fullPath)) return false;
  claimed.set(fullPath, true);
  sheet.then(({ bytes }) => pictureOf(file, bytes), () => null).then((uploaded) => {
    if (!claimed.has(fullPath)) {
      if (uploaded) uploaded.gl.deleteTexture(uploaded.texture);
    } else if (uploaded) {
      pictures.set(fullPath, uploaded);
    } else {
      claimed.set(fullPath, false);
    }
  });
  return true;
}

// A claimed picture's state: 1 ready to be taken, 0 still coming, -1 not coming.
function state(fullPath) {
  if (pictures.has(fullPath)) return 1;
  return claimed.get(fullPath) ? 0 : -1;
}

window.pageSheets = {
  place, take, forget, claim, state, letGo,
  picture: (fullPath) => pictures.get(fullPath),
  arrived: () => arrived,
};
})();
