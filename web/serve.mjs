// A small static server for the page: files of one folder on 127.0.0.1, gzip-compressed when
// the browser accepts it (as a static host would send them), revalidated by ETag so the service
// worker's copy and the page share one download.
// Usage: node web/serve.mjs FOLDER [PORT] [--log]   (port 0 picks a free one; the URL is
// printed; --log prints "sent PATH BYTES" for every answer, for the page's budget script)
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';
import { gzipSync } from 'node:zlib';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json',
  '.json': 'application/json', '.png': 'image/png', '.webp': 'image/webp',
};

const root = resolve(process.argv[2] || '.');
const port = Number(process.argv[3] || 8080);
const logging = process.argv.includes('--log');
const compressed = new Map();

async function fileFor(urlPath) {
  const relative = normalize(decodeURIComponent(urlPath.split('?')[0])).replace(/^([/\\])+/, '');
  let path = join(root, relative);
  if (path !== root && !path.startsWith(root + sep)) return null;
  const info = await stat(path).catch(() => null);
  if (info && info.isDirectory()) path = join(path, 'index.html');
  const found = await stat(path).catch(() => null);
  return found && found.isFile() ? { path, info: found } : null;
}

createServer(async (request, response) => {
  const file = await fileFor(request.url || '/');
  if (!file) {
    response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
    return;
  }
  const tag = `"${file.info.size}-${file.info.mtimeMs}"`;
  const headers = { 'Content-Type': TYPES[extname(file.path)] || 'application/octet-stream',
                    'Cache-Control': 'no-cache', 'ETag': tag, 'Vary': 'Accept-Encoding' };
  if (request.headers['if-none-match'] === tag) {
    response.writeHead(304, headers).end();
    if (logging) console.log(`sent ${request.url} 0`);
    return;
  }
  let body = await readFile(file.path);
  if (/\bgzip\b/.test(request.headers['accept-encoding'] || '')) {
    const key = file.path + tag;
    if (!compressed.has(key)) compressed.set(key, gzipSync(body, { level: 9 }));
    body = compressed.get(key);
    headers['Content-Encoding'] = 'gzip';
  }
  headers['Content-Length'] = body.length;
  response.writeHead(200, headers);
  response.end(request.method === 'HEAD' ? undefined : body);
  if (logging) console.log(`sent ${request.url} ${body.length}`);
}).listen(port, '127.0.0.1', function () {
  console.log(`Serving ${root} at http://127.0.0.1:${this.address().port}/`);
});
