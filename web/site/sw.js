// Nebokal's service worker: keeps the site's files in a cache of this version when it is installed,
// answers from that cache first, so that the page works offline after the first visit, and drops
// the caches of other versions once it takes over. The build names the version by a hash of the
// files (web/stamp_worker.py).
// SPDX-License-Identifier: MIT
'use strict';

const CACHE_VERSION = 'stamped by the build';
const CACHE_PREFIX = 'nebokal-';
const CACHE_NAME = `${CACHE_PREFIX}${CACHE_VERSION}`;

const FILES = [
  './',
  'index.html',
  'nebokal.css',
  'nebokal.js',
  'core.js',
  'core.wasm',
  'texts.json',
  'manifest.webmanifest',
  'icon-192.png',
  'icon-512.png',
];

self.addEventListener('install', (event) => {
  event.waitUntil(
    caches.open(CACHE_NAME)
      .then((cache) => cache.addAll(FILES))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names
        .filter((name) => name.startsWith(CACHE_PREFIX) && name !== CACHE_NAME)
        .map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

// The site's own files from the cache, the rest (nothing else is asked for) from the network.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  event.respondWith(
    caches.open(CACHE_NAME)
      .then((cache) => cache.match(request, { ignoreSearch: true }))
      .then((cached) => cached || fetch(request)),
  );
});
