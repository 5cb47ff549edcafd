// SPDX-FileCopyrightText: 2027 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page beside the replica (the program's windows written directly in Qt, built the same
// way) in Firefox and WebKit, loaded in turn from a static server on the loopback address with
// nothing kept between loads (no HTTP cache, the page's service worker removed): the time from
// the start of the navigation until the first Qt window is in the page, as seen by polling it
// once the page has loaded (so a little late, alike for both); then, in the page once more, a
// press of «Запустить» (the driver's click at the button) to its painted outcome, timed in the
// page by press_probe.js. Prints one table; the ratio is what to compare. Chromium's figures, to
// the first frame exactly, are bench/web_startup.py's.
//
//   xvfb-run -a node bench/web_engines.mjs BUILD [--runs N]
//
// BUILD is scripts/web's build folder (build/web); tests/web's npm packages must be installed.
import fs from "node:fs";

import { DRIVERS, serve, waitFor } from "../tests/web/browsers.mjs";

const PRESS_PROBE = fs.readFileSync(new URL("press_probe.js", import.meta.url), "utf8");
// «Запустить» in the main window, from its frame's top-left corner: Qt's web frame (a 4-pixel
// border, a 26-pixel title bar), the 19-pixel menu bar, the button's middle (tests/e2e/design.py:
// 320, 256, 273 × 49).
const START = { x: 4 + 320 + 136, y: 26 + 19 + 256 + 24 };
const FRAME_MS = 1000 / 60;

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

// Run in the page: the main window's frame's top-left corner, once it is there.
function mainWindow() {
  const w = document.getElementById("qt-shadow-container")?.shadowRoot
    ?.querySelector(".qt-window.has-title");
  if (!w) return null;
  const r = w.getBoundingClientRect();
  return [r.x, r.y];
}

// Run in the page: the presses seen, and the last one's time to its painted outcome.
function pressed() {
  return [window.pressProbe.presses, window.pressProbe.last];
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
    const presses = [];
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
      await browser.run(forget);
      await browser.open(`${server.origin}/${PAGES["the page"]}`);
      const [x, y] = await waitFor(`the main window in ${engine}`, () => browser.run(mainWindow), 60);
      await browser.script(PRESS_PROBE);
      for (let n = 1; n <= runs; n++) {
        await browser.click(x + START.x, y + START.y);
        presses.push(await waitFor(`press ${n} painted in ${engine}`, async () => {
          const [seen, last] = await browser.run(pressed);
          return seen >= n && last !== null ? last : null;
        }, 30));
      }
    } finally {
      await browser.quit();
    }
    const page = median(times["the page"]);
    const replica = median(times.replica);
    const press = median(presses);
    rows.push(`| ${engine} | ${page.toFixed(0)} | ${replica.toFixed(0)} | ${(page / replica).toFixed(2)} | ` +
      `${page <= replica ? "met" : "**not met**"} | ${press.toFixed(1)} | ` +
      `${press <= FRAME_MS ? "met" : "**not met**"} |`);
  }
} finally {
  await server.stop();
}
console.log(`| median of ${runs} | navigation to the first window: the page (ms) | replica (ms) | ` +
  `ratio (target ≤ 1.00×) | | press to painted outcome (ms; target ≤ ${FRAME_MS.toFixed(1)}) | |`);
console.log("|---|---|---|---|---|---|---|");
console.log(rows.join("\n"));
