// Decodes one of the page's sheets at a time off its main thread (index.html, sheets.js):
// WebCodecs' decoder, then the pixels copied out in the order it decoded them into, which is a
// plain copy. A sheet given without its bytes is fetched here, and its bytes go back first as
// { job, file, bytes }. The pixels go back transferred, not copied, as
// { job, file, width, height, order, pixels }; a failure as { job, file, error }.
'use strict';

const ORDERS = ['RGBA', 'RGBX', 'BGRA', 'BGRX'];

async function fetchSheet(file) {
  // What the first frame waits for goes before the page's other files.
  const response = await fetch(file, { priority: 'high' });
  if (!response.ok) throw new Error(file + ': ' + response.status + ' ' + response.statusText);
  return response.arrayBuffer();
}

self.onmessage = async ({ data: { job, file, bytes: given } }) => {
  try {
    const bytes = given || await fetchSheet(file);
    // The decoder keeps a copy of its own, so the fetched bytes can go to the page at once.
    const decoder = new ImageDecoder({ data: bytes, type: 'image/webp',
                                       premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
    if (!given) self.postMessage({ job, file, bytes }, [bytes]);
    const { image } = await decoder.decode();
    const order = ORDERS.includes(image.format) ? image.format : 'RGBA';
    const pixels = new Uint8Array(image.allocationSize({ format: order }));
    await image.copyTo(pixels, { format: order });
    const decoded = { job, file, width: image.displayWidth, height: image.displayHeight, order,
                      pixels: pixels.buffer };
    image.close();
    decoder.close();
    self.postMessage(decoded, [pixels.buffer]);
  } catch (error) {
    self.postMessage({ job, file, error: String(error) });
  }
};
