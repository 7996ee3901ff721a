// The service worker: keeps the site in a cache named after the site's contents, so that
// after one visit the page starts with no server at all; a new build has a new cache name,
// which replaces the old cache when it is installed. Every file comes from the server, asked
// again even when the browser's HTTP cache holds a copy (at worst a "not modified" answer),
// so a new build's cache never fills with an old build's files. The photos come in three
// scales, of which a visitor needs one: the cache takes those the page fetched (it tells
// which) and any fetched later, not all three.
const CACHE = '@CACHE_NAME@';
const FILES = @FILES@;
const PHOTOS = @PHOTOS@;

const fresh = (url) => new Request(url, { cache: 'no-cache' });

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES.map(fresh)))
                      .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
      .then((names) => Promise.all(names.filter((n) => n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// The pictures the page fetched before the worker was there, with every other photo of their
// scales (the About window's, not shown yet), for offline play.
self.addEventListener('message', (event) => {
  const told = (event.data?.keep ?? []).map((u) => new URL(u, self.location.href))
      .filter((u) => u.origin === self.location.origin);
  const scales = new Set(told.map((u) => u.href.slice(0, u.href.lastIndexOf('/') + 1)));
  const urls = new Set(told.map((u) => u.href));
  for (const photo of PHOTOS) {
    const url = new URL(photo, self.location.href).href;
    if (scales.has(url.slice(0, url.lastIndexOf('/') + 1))) urls.add(url);
  }
  event.waitUntil(caches.open(CACHE).then(async (cache) => {
    for (const url of urls)
      if (!(await cache.match(url))) await cache.add(fresh(url)).catch(() => {});
  }));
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
