// Packs the game's files for the page into one download, marble-cove.data: a little-endian
// 32-bit length, that many bytes of a JSON index { "files": [[path, bytes], ...] } (paths under
// /assets, in the order of their bytes), then every file's bytes one after the other. The page
// puts them in place itself (web/game-data.js), each file a view of the one download.
// Usage: node web/pack-data.mjs OUT FOLDER[@PREFIX]... (a folder's files go under PREFIX/;
// the sheets' WEBP textures, which come beside the program, the bot's level report and the
// generator's stamp are left out)
import { readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';

const LEFT_OUT = [/^images\/.*\.webp$/, /^levels\/report(\/|$)/, /(^|\/)\.assetgen\.stamp$/];

function filesOf(folder, prefix) {
  const found = [];
  for (const entry of readdirSync(folder, { withFileTypes: true })) {
    const path = prefix ? prefix + '/' + entry.name : entry.name;
    if (entry.isDirectory()) found.push(...filesOf(join(folder, entry.name), path));
    else if (!LEFT_OUT.some((pattern) => pattern.test(path))) found.push({ path, file: join(folder, entry.name) });
  }
  return found;
}

const [out, ...folders] = process.argv.slice(2);
if (!out || folders.length === 0) {
  console.error('usage: node web/pack-data.mjs OUT FOLDER[@PREFIX]...');
  process.exit(2);
}
const files = folders.flatMap((argument) => {
  const [folder, prefix = ''] = argument.split('@');
  return filesOf(folder, prefix);
}).sort((a, b) => (a.path < b.path ? -1 : a.path > b.path ? 1 : 0));
const bodies = files.map(({ file }) => readFileSync(file));
const index = Buffer.from(JSON.stringify({ files: files.map(({ path }, i) => [path, bodies[i].length]) }));
const length = Buffer.alloc(4);
length.writeUInt32LE(index.length);
writeFileSync(out, Buffer.concat([length, index, ...bodies]));
console.log(`${out}: ${files.length} files`);
