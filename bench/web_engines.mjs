// SPDX-FileCopyrightText: 2027 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page beside the replica (the program's windows written directly in Qt, built the same
// way) in Firefox and WebKit, loaded in turn from a static server on the loopback address with
// nothing kept between loads (no HTTP cache, the page's service worker removed): the time from
// the start of the navigation until the first Qt window is in the page, as seen by polling it
// once the page has loaded (so a little late, alike for both). Prints one table; the ratio is
// what to compare. Chromium's figures, to the first frame exactly, are bench/web_startup.py's.
//
//   xvfb-run -a node bench/web_engines.mjs BUILD [--runs N]
//
// BUILD is scripts/web's build folder (build/web); tests/web's npm packages must be installed.
import { DRIVERS, serve, waitFor } from "../tests/web/browsers.mjs";

const [build, ...rest] = process.argv.slice(2);
const runs = rest[0] === "--runs" ? Number(rest[1]) : 9;
if (!build || !(runs > 0)) {
  console.error("usage: node bench/web_engines.mjs BUILD [--runs N]");
  process.exit(2);
}
const PAGES = { "the page": "page/index.html", replica: "replica-page/replica.html" };

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

// Run in the page: forgets the page's service worker and what it kept, once the worker has
// finished keeping it (one still installing fills its cache after a deletion).
async function forget() {
  if (await navigator.serviceWorker?.getRegistration()) await navigator.serviceWorker.ready;
  for (const registration of await navigator.serviceWorker?.getRegistrations() ?? []) {
    await registration.unregister();
  }
  for (const name of await caches.keys()) await caches.delete(name);
}

// Run in the page: the time since the navigation began, once a Qt window is there.
function windowShown() {
  const qt = document.getElementById("qt-shadow-container")?.shadowRoot;
  return qt?.querySelector(".qt-window") ? performance.now() : 0;
}

const server = await serve(build, null);
const rows = [];
try {
  for (const engine of Object.keys(DRIVERS)) {
    const browser = await DRIVERS[engine]();
    const times = Object.fromEntries(Object.keys(PAGES).map(name => [name, []]));
    try {
      await browser.resize(1280, 1024);
      await browser.open(`${server.origin}/${PAGES["the page"]}`);
      for (let run = 0; run < runs; run++) {
        for (const [name, page] of Object.entries(PAGES)) {
          await browser.run(forget);
          await browser.open(`${server.origin}/${page}`);
          times[name].push(await waitFor(`${name} in ${engine}`, () => browser.run(windowShown), 60));
        }
      }
    } finally {
      await browser.quit();
    }
    const page = median(times["the page"]);
    const replica = median(times.replica);
    rows.push(`| ${engine} | ${page.toFixed(0)} | ${replica.toFixed(0)} | ${(page / replica).toFixed(2)} |`);
  }
} finally {
  await server.stop();
}
console.log(`| navigation to the first window, median of ${runs} (ms) | the page | replica | ratio |`);
console.log("|---|---|---|---|");
console.log(rows.join("\n"));
