'use strict';
// The page's service worker: it keeps every file of one build in a cache named by the build's
// content hash and serves the game from there, online or not. A new build is a new sw.js (its
// hash and file list change), which the browser installs beside the running one; it takes over
// when every page of the old one is closed, so the new version starts on the next launch and a
// running game never meets a new wasm beside its old script. The old build's cache goes then.
// The page registers this worker after its first frame, so filling the cache never delays it.
const BUILD = /* filled by tools/web/finish_page.py */ {};
const CACHE = 'wildlane-' + BUILD.hash;

self.addEventListener('install', (event) => {
  // Fetched past the browser's HTTP cache: a revalidation by date alone can answer "not
  // modified" for a file replaced within the same second, and a cache on the way may hold an
  // old copy; the cache named by this build's hash must hold this build's bytes.
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(BUILD.files.map((f) => new Request(f, { cache: 'reload' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('wildlane-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page with any parameters (?script=..., ?lang=en) is the one cached page; the build's
  // files by name; anything else (a test server's stand-ins, a new file) from the network.
  const cached = request.mode === 'navigate'
    ? caches.open(CACHE).then((cache) => cache.match('index.html'))
    : caches.open(CACHE).then((cache) => cache.match(request, { ignoreSearch: true }));
  event.respondWith(cached.then((hit) => hit || fetch(request)));
});
