// The service worker: keeps this release of the game in the browser's cache, so that a second
// visit, or the icon on a phone's home screen, starts without a network.
//
// The page is asked of the network first (a new release is seen at once), and from the cache when
// the network fails or is slow; the game's files carry the release in their address (?v=...) and
// come from the cache when it has them. A new release's worker caches its files, takes over, and
// drops the older releases' caches. The release step writes RELEASE and FILES.
var RELEASE = '@RELEASE@';
var FILES = ['@FILES@'];
var CACHE = 'goblin-squash-' + RELEASE;
var PREFIX = 'goblin-squash-';
var kPageTimeoutMs = 4000;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES.map(function (f) { return new Request(f, { cache: 'no-cache' }); }));
  }).then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (k) { return k.indexOf(PREFIX) === 0 && k !== CACHE; })
                           .map(function (k) { return caches.delete(k); }));
  }).then(function () { return self.clients.claim(); }));
});

// The network's answer, unless it fails or takes longer than the timeout.
function fromNetwork(request, timeoutMs) {
  return new Promise(function (resolve, reject) {
    var timer = setTimeout(function () { reject(new Error('the network is slow')); }, timeoutMs);
    fetch(request).then(function (response) {
      clearTimeout(timer);
      if (response.ok) resolve(response); else reject(new Error('status ' + response.status));
    }, function (e) {
      clearTimeout(timer);
      reject(e);
    });
  });
}

self.addEventListener('fetch', function (event) {
  var request = event.request;
  var url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  var scope = self.registration.scope;
  if (request.mode === 'navigate' && request.url.indexOf(scope) === 0) {
    // The page: the network's when it answers in time, else the cached one (whatever the query).
    event.respondWith(fromNetwork(request, kPageTimeoutMs).catch(function () {
      return caches.open(CACHE).then(function (cache) { return cache.match(scope); }).then(function (hit) {
        return hit || fetch(request);
      });
    }));
    return;
  }
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(request).then(function (hit) { return hit || fetch(request); });
  }));
});
