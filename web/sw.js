"use strict";
// Keeps the page's few files, so that it opens with no network after the first visit. `make web`
// writes the build's version below, made from the files themselves: a new build is a new
// worker, which fetches the new files together and then drops the old ones. Every file comes
// from one version, so the page never meets a show of another build.
const version = "@BUILD@";
const cacheName = "vyndemo-" + version;
const files = ["./", "index.html", "vyndemo.js", "vyndemo.wasm", "manifest.webmanifest", "icon-192.png", "icon-512.png"];

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches.open(cacheName)
      .then((cache) => cache.addAll(files.map((file) => new Request(file, { cache: "reload" }))))
      .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith("vyndemo-") && n !== cacheName).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(
    caches.open(cacheName)
      .then((cache) => cache.match(event.request, { ignoreSearch: true }))
      .then((kept) => kept || fetch(event.request)));
});
