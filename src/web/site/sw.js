// The service worker: keeps the site in a cache named after the site's contents, so that
// after one visit the page starts with no server at all; a new build has a new cache name,
// which replaces the old cache when it is installed. Every file comes from the server, asked
// again even when the browser's HTTP cache holds a copy (at worst a "not modified" answer),
// so a new build's cache never fills with an old build's files. The photos come in three
// scales, of which a visitor needs the face's and the windows' own by the screen's pixel
// ratio: the page names both in the worker's address (sw.js?photos=2&windows=1), and the cache
// takes those, and any photo fetched later, not all three.
const CACHE = '@CACHE_NAME@';
const FILES = @FILES@;
const PHOTOS = @PHOTOS@;

const WINDOW_PHOTOS = @WINDOW_PHOTOS@;

const asked = new URL(self.location.href).searchParams;
const facePhotos = `pictures/${asked.get('photos') ?? '1'}x/`;
const windowPhotos = WINDOW_PHOTOS.map(
    (name) => `pictures/${asked.get('windows') ?? '1'}x/${name}.jpg`);
const KEPT = [...FILES, ...PHOTOS.filter((p) => p.startsWith(facePhotos) || windowPhotos.includes(p))];

const fresh = (url) => new Request(url, { cache: 'no-cache' });

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(KEPT.map(fresh)))
                      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
      .then((names) => Promise.all(names.filter((n) => n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// The cache first; the network for anything it does not hold, kept for next time.
self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET' || new URL(event.request.url).origin !== self.location.origin)
    return;
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    const kept = await cache.match(event.request, { ignoreSearch: true });
    if (kept) return kept;
    const response = await fetch(event.request);
    if (response.ok && response.type === 'basic') cache.put(event.request, response.clone());
    return response;
  }));
});
