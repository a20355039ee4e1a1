// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the page's own files, so that after one visit it loads and plays with no
// network: each comes from the network while there is one (so an update shows at
// the next load) and is kept, else from what was kept. The voice (espeak-ng/) is
// kept only once read-aloud has asked for it; scripts and anything else pass by.
const CACHE = 'kessamoor-page';
const PAGE = [
  './', 'index.html', 'page.js', 'game.js', 'keys.js', 'touch_keys.js', 'layout.js', 'panels.js',
  'storage.js', 'words.js', 'audio.js', 'read_aloud.js', 'speaker_worklet.js', 'kessamoor.js', 'kessamoor.wasm',
  'kessamoor.data', 'manifest.webmanifest', 'icon.svg', 'icon-32.png', 'icon-192.png', 'icon-512.png',
];
const VOICE = ['voice.js', 'espeak-ng/'];

const here = (path) => new URL(path, self.registration.scope).href;

self.addEventListener('install', (e) => {
  e.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(PAGE.map(here))).then(() => self.skipWaiting()));
});

function kept(url) {
  if (url.origin !== location.origin) return false;
  const path = url.href.slice(self.registration.scope.length);
  return PAGE.includes(path || './') || VOICE.some((v) => path === v || (v.endsWith('/') && path.startsWith(v)));
}

async function answer(request) {
  const cache = await caches.open(CACHE);
  // The page's address with its options (?new=1, ?keys=1) is the page.
  const key = request.mode === 'navigate' ? here('./') : request;
  try {
    const response = await fetch(request);
    if (response.ok) await cache.put(key, response.clone());
    return response;
  } catch (e) {
    const old = await cache.match(key);
    if (old) return old;
    throw e;
  }
}

self.addEventListener('fetch', (e) => {
  const url = new URL(e.request.url);
  const navigation = e.request.mode === 'navigate' && url.origin === location.origin &&
    url.pathname === new URL(self.registration.scope).pathname && !url.searchParams.has('script');
  if (e.request.method !== 'GET' || !(navigation || (kept(url) && !url.search))) return;
  e.respondWith(answer(e.request));
});
