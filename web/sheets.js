// The game's sheets, fetched beside its program rather than inside its data (the build writes
// their list here). The browser decodes the main menu's with its own decoder as soon as they
// arrive, off the main thread, and they go into textures of the page's WebGL context while the
// program is still arriving and starting; the game's textures then take those over
// (PageBackend). They are decoded as stored, without premultiplied alpha or colour conversion,
// so they look as the ones the game decodes itself, which it does for every other sheet: a name
// missing from the menu's list only costs time.
(function () {
'use strict';

const SHEETS = [@SHEETS@];
const MENU_SHEETS = ['menu', 'menu_bg', 'menu_common', 'worlds_classical']
  .map((name) => 'images/' + name + '.webp');
const ASSETS_DIR = '/assets/';
const AS_STORED = { premultiplyAlpha: 'none', colorSpaceConversion: 'none' };

// The context SDL asks for when the game opens its window, with the same attributes, made here
// first so that the menu's pictures can be uploaded before the program runs: SDL's request then
// answers this one. Without WebGL the game draws in software from pixels it decodes itself.
const gl = document.getElementById('canvas')
  .getContext('webgl', { alpha: false, depth: true, stencil: false, antialias: false });

// WebCodecs' decoder gives the pixels themselves, in a worker (sheet-decoder.js), copied out
// in the order it decoded them into (red or blue first, with alpha or without); the main thread
// only uploads them as they are, and the game's texture is told that order by its place in
// ORDERS (PageBackend::CHANNEL_ORDERS). Decoded on the main thread, the copying out alone took
// it longer than the upload, and an ImageBitmap's upload takes three times a plain one
// (measured); a browser without WebCodecs decodes into an ImageBitmap all the same.
const ORDERS = ['RGBA', 'RGBX', 'BGRA', 'BGRX'];
const decoder = gl && typeof ImageDecoder !== 'undefined' ? new Worker('sheet-decoder.js') : null;
const decoding = new Map();
let nextJob = 0;

if (decoder) {
  decoder.onmessage = ({ data }) => {
    const job = decoding.get(data.job);
    decoding.delete(data.job);
    if (data.error) job.reject(new Error(data.error));
    else job.resolve(data);
  };
  decoder.onerror = (event) => {
    event.preventDefault();
    for (const job of decoding.values()) job.reject(new Error('no sheet decoder'));
    decoding.clear();
  };
}

function decode(bytes) {
  if (!decoder) {
    return createImageBitmap(new Blob([bytes], { type: 'image/webp' }), AS_STORED)
      .then((bitmap) => ({ width: bitmap.width, height: bitmap.height, order: 'RGBA',
                           source: bitmap, done: () => bitmap.close() }));
  }
  return new Promise((resolve, reject) => {
    const job = nextJob++;
    decoding.set(job, { resolve, reject });
    // The worker takes a copy: the bytes themselves also become the game's file.
    const copy = bytes.slice(0);
    decoder.postMessage({ job, bytes: copy }, [copy]);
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

function fetchSheet(file) {
  return fetch(file).then((response) => {
    if (!response.ok) throw new Error(file + ': ' + response.status + ' ' + response.statusText);
    return response.arrayBuffer();
  }).then((bytes) => {
    const picture = gl && MENU_SHEETS.includes(file)
      ? decode(bytes).then(upload).catch(() => null)
      : null;
    return { file, bytes, picture };
  });
}

const arriving = SHEETS.map(fetchSheet);
const pictures = new Map();
let arrived = false;

// The menu's pictures, ready for the game's textures as each arrives; `arrived` once all have
// (or have failed, which leaves the game to decode those itself).
Promise.all(arriving.map((sheet) => sheet.then(async ({ file, picture }) => {
  const uploaded = await picture;
  if (uploaded) pictures.set(ASSETS_DIR + file, uploaded);
}, () => {}))).finally(() => { arrived = true; });

// Before main() runs (a preRun of the program): every sheet goes where the game looks for it.
function place() {
  addRunDependency('sheets');
  FS.mkdirTree(ASSETS_DIR + 'images');
  Promise.all(arriving.map((sheet) => sheet.then(({ file, bytes }) => {
    FS.writeFile(ASSETS_DIR + file, new Uint8Array(bytes));
  }, (error) => console.log('[web] a sheet could not be fetched: ' + error.message))))
    .finally(() => removeRunDependency('sheets'));
}

// The page's backend asks by the file the game loads a picture from, and takes it over once;
// what the game has not asked for by its first frame is let go.
function take(fullPath) {
  const picture = pictures.get(fullPath);
  pictures.delete(fullPath);
  return picture;
}

function forget() {
  for (const picture of pictures.values()) picture.gl.deleteTexture(picture.texture);
  pictures.clear();
}

window.pageSheets = {
  place, take, forget,
  picture: (fullPath) => pictures.get(fullPath),
  arrived: () => arrived,
};
})();
