// Decodes one of the page's sheets at a time off its main thread (sheets.js): WebCodecs'
// decoder, then the pixels copied out in the order it decoded them into, which is a plain copy.
// The pixels go back to the page transferred, not copied, as
// { job, file, width, height, order, pixels }; a failure as { job, file, error }.
'use strict';

const ORDERS = ['RGBA', 'RGBX', 'BGRA', 'BGRX'];

self.onmessage = async ({ data: { job, file, bytes } }) => {
  try {
    const decoder = new ImageDecoder({ data: bytes, type: 'image/webp',
                                       premultiplyAlpha: 'none', colorSpaceConversion: 'none' });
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
