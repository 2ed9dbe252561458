// SPDX-FileCopyrightText: 2026 The GRABOGLUMPS developers
// SPDX-License-Identifier: GPL-2.0-or-later

// The service worker: keeps the files of the web folder in the browser, so that after the
// first visit the game and the editor start with no network at all.
//
// Each build keeps its files in a cache of its own, named by the build's id. The web build
// (tools/make_service_worker.py) writes the id and the build's files, each with its hash,
// into the copy of this file in the web folder, so that every new build is a new worker.
// A new build's worker fetches every file, checked against its hash, into its new cache
// before it can take over; it takes over once no page of the old build is open any more
// (never while one is, as the browser does by default), and then deletes the old build's
// cache. A page therefore gets all its files from one build.
'use strict';

const BUILD = '@BUILD@';
// [file, hash]: the files of the folder as the pages ask for them.
const FILES = [/* @FILES@ */];

// Caches of other builds in the same folder go; those of other sites on the same host stay.
const PREFIX = 'graboglumps ' + self.registration.scope + ' ';
const CACHE = PREFIX + BUILD;
const NAMES = new Set(FILES.map(function (file) { return file[0]; }));

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return Promise.all(FILES.map(function (file) {
      // Past the browser's HTTP cache, which may still hold an old build's file; the hash
      // refuses a file of another build (a folder that is being updated on the server).
      return fetch(new Request(file[0], { cache: 'no-cache', integrity: file[1] }))
        .then(function (response) {
          if (!response.ok) throw new Error(file[0] + ': HTTP ' + response.status);
          return cache.put(file[0], response);
        });
    }));
  }).catch(function (error) {
    // No half-filled cache stays behind; the next visit tries again.
    return caches.delete(CACHE).then(function () { throw error; });
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (key) {
      return key.indexOf(PREFIX) === 0 && key !== CACHE;
    }).map(function (key) { return caches.delete(key); }));
  }));
});

self.addEventListener('fetch', function (event) {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (url.origin !== scope.origin || url.pathname.indexOf(scope.pathname) !== 0) return;
  // By the file alone: the query (editor.html?3) and the fragment (a level's link) are the
  // page's to read. The folder's own address is the game's page.
  const name = url.pathname.substring(scope.pathname.length) || 'index.html';
  if (!NAMES.has(name)) return;
  const page = request.mode === 'navigate';
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(name);
  }).then(function (response) {
    return response || fetch(request);
  }).then(function (response) {
    return page ? isolated(response) : response;
  }));
});

// The pages it serves are cross-origin isolated, as a server could make them with these two
// headers: such a page has a clock in microseconds and a timer that takes fractions of a
// millisecond (the game then spins next to nothing before its deadlines). Every file the
// pages load is their own, so nothing is held back by it.
function isolated(response) {
  if (response.type === 'opaque' || response.type === 'opaqueredirect') return response;
  const headers = new Headers(response.headers);
  headers.set('Cross-Origin-Opener-Policy', 'same-origin');
  headers.set('Cross-Origin-Embedder-Policy', 'require-corp');
  return new Response(response.body, {
    status: response.status, statusText: response.statusText, headers: headers });
}
