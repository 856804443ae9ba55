// Keeps the site in a cache of its version, so that after one visit the page
// loads and works without the network. The build writes site_version.js
// (SITE_VERSION: a hash of every file; SITE_FILES: their paths); a new
// version is a new worker that fills a new cache and waits until the page
// lets it take over (the page tells the user first), then drops the old one.
importScripts('site_version.js');

const CACHE = `zylen-${self.SITE_VERSION}`;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(['./', ...self.SITE_FILES].map((file) => new Request(file, { cache: 'no-cache' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) =>
    Promise.all(names.filter((name) => name.startsWith('zylen-') && name !== CACHE).map((name) => caches.delete(name)))));
});

self.addEventListener('message', (event) => {
  if (event.data === 'take-over') self.skipWaiting();
});

// The site's files from the cache (a page's query, ?embed, makes no other
// file); anything else from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== location.origin) return;
  event.respondWith(caches.open(CACHE).then(async (cache) =>
    (await cache.match(request, { ignoreSearch: true })) ?? fetch(request)));
});
