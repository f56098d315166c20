// The season pictures: the menu loads them, the page decodes them after the menu's first frame
// and the game's texture takes them over when they come. A season select reached before they
// came must show them all the same (the game decodes them itself before that frame), and the
// page's picture arriving afterwards must change nothing. Compared in pixels with a season
// select reached after the page's picture had come.
// Usage: node tests/web/later-sheets.mjs PAGE_FOLDER
import { openPhone, pause, picture, tap, testServedPage, waitForLog } from './browser.mjs';

const SHEET = '/assets/images/worlds_classical.webp';
const CLASSIC = { x: 320, y: 410 };
const PUZZLE = { x: 320, y: 523 };
// The first season's picture in the middle of the season select, in design points.
const SEASON_PICTURE = { x: 120, y: 330, width: 400, height: 480 };
// The browser's decoder and the game's (libwebp) may differ by a level here and there, and the
// screen scales the picture; a picture missing or misplaced differs by far more.
const MOST_MEAN_DIFFERENCE = 1.5;
const MOST_FAR_OFF = 0.002;  // share of channels more than 24 levels apart

function check(condition, what) {
  if (!condition) throw new Error(`failed: ${what}`);
  console.log(`ok: ${what}`);
}

// Holds the page's decoded season pictures back in the page until release(): the page's workers
// answer through onmessage, which the page sets.
function holdSeasonPictures() {
  const Original = window.Worker;
  window.heldPictures = [];
  window.Worker = class extends Original {
    set onmessage(handler) {
      super.onmessage = (event) => {
        if (event.data.file === 'images/worlds_classical.webp') {
          window.heldPictures.push(() => handler(event));
        } else {
          handler(event);
        }
      };
    }
  };
}

// How far two PNG pictures of the same size lie apart: the mean difference of their channels,
// and the share of channels far apart.
async function difference(phone, a, b) {
  return phone.page.evaluate(async ([first, second]) => {
    const pixelsOf = async (base64) => {
      const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
      const bitmap = await createImageBitmap(new Blob([bytes], { type: 'image/png' }));
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      return context.getImageData(0, 0, bitmap.width, bitmap.height).data;
    };
    const [one, other] = await Promise.all([pixelsOf(first), pixelsOf(second)]);
    if (one.length !== other.length) return { mean: Infinity, farOff: 1 };
    let sum = 0;
    let far = 0;
    for (let i = 0; i < one.length; ++i) {
      const apart = Math.abs(one[i] - other[i]);
      sum += apart;
      if (apart > 24) ++far;
    }
    return { mean: sum / one.length, farOff: far / one.length };
  }, [a.toString('base64'), b.toString('base64')]);
}

async function seasonSelect(phone) {
  const from = phone.logs.length;
  await tap(phone, CLASSIC.x, CLASSIC.y);
  await waitForLog(phone, /^WorldSelectScene: transition did finish$/, { from });
  await pause(800);
  return picture(phone, SEASON_PICTURE);
}

async function openMenu(phone, url) {
  await phone.page.goto(url);
  await waitForLog(phone, /^MenuScene: transition did finish$/);
}

async function later(url) {
  const arrived = await openPhone();
  const early = await openPhone();
  try {
    await openMenu(arrived, url);
    await waitForLog(arrived, new RegExp(`^\\[web\\] picture ${SHEET} taken from the page$`));
    const expected = await seasonSelect(arrived);
    check(arrived.errors.length === 0, 'the season select after the page\'s picture came');
    const back = arrived.logs.length;
    await arrived.page.keyboard.press('Escape');
    await waitForLog(arrived, /^MenuScene: transition did finish$/, { from: back });
    await tap(arrived, PUZZLE.x, PUZZLE.y);
    await waitForLog(arrived, /^WorldSelectScene: transition did finish$/, { from: back });
    await pause(800);
    check(!arrived.logs.slice(back).some((line) => line.startsWith('[web] picture ')) &&
          arrived.errors.length === 0,
          'a later screen\'s season pictures are the game\'s own, as every later screen\'s');

    await early.page.addInitScript(holdSeasonPictures);
    await openMenu(early, url);
    const shown = await seasonSelect(early);
    check(early.logs.includes(`[web] picture ${SHEET} decoded before its first draw`),
          'reached before the page\'s picture came, the game decodes the season pictures itself');
    const apart = await difference(early, expected, shown);
    check(apart.mean <= MOST_MEAN_DIFFERENCE && apart.farOff <= MOST_FAR_OFF,
          `and shows them as the page's picture does (mean ${apart.mean.toFixed(2)}, ` +
          `far off ${(apart.farOff * 100).toFixed(3)} %)`);

    await early.page.waitForFunction(() => window.heldPictures.length > 0);
    await early.page.evaluate(() => window.heldPictures.splice(0).forEach((deliver) => deliver()));
    await pause(800);
    const after = await picture(early, SEASON_PICTURE);
    check(Buffer.compare(after, shown) === 0 && early.errors.length === 0 &&
          !early.logs.includes(`[web] picture ${SHEET} taken from the page`),
          'the page\'s picture coming afterwards is let go and changes nothing');
  } finally {
    await arrived.close();
    await early.close();
  }
}

await testServedPage('later-sheets.mjs', 'web later sheets', later);
