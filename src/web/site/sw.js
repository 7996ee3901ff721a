// The service worker: keeps every file of the site in a cache named after the site's
// contents, so that after one visit the page starts with no server at all; a new build has a
// new cache name, which replaces the old cache when it is installed.
const CACHE = '@CACHE_NAME@';
const FILES = @FILES@;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES))
                      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
      .then((names) => Promise.all(names.filter((n) => n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// The cache first; the network for anything it does not hold.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET') return;
  event.respondWith(caches.open(CACHE).then(async (cache) =>
      (await cache.match(event.request, { ignoreSearch: true })) ?? fetch(event.request)));
});
