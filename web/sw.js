// The offline copy of the page: every file is fetched into a cache named after this build when
// the worker installs, and served from there afterwards, so after the first visit the game
// starts without a network. A new build brings a new name; the old copy is dropped then.
'use strict';

const CACHE = 'marble-cove-@BUILD@';
const FILES = ['./', 'index.html', 'sheet-decoder.js', 'marble-cove.js', 'marble-cove.wasm',
               'marble-cove.data', 'manifest.webmanifest', 'icon.png', @SHEETS@];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== CACHE)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((found) => found || fetch(event.request)));
});
