// SPDX-FileCopyrightText: 2027 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page in the two other engines a classroom has: Firefox (Debian's firefox-esr, through
// WebDriver BiDi with puppeteer-core) and WebKit, the engine of Safari on iPads (Debian's
// WebKitGTK with its WebDriver, through selenium-webdriver; it needs a display, so run this
// under xvfb-run). Each starts the page from a plain static server that sends the page's strict
// content security policy as a header, then: the main window at its place with nothing
// refused by the policy, a press that names the smallest element and its index, the main
// window whole on a phone's screen, Tab out to the page's links and back, no serious finding of
// axe-core's on load or with the screen reader's elements, a new start after «Выход», and a start with the server
// gone after a first visit. The same checks in Chromium are in test_page.py, with the rest.
//
//   ARRAY_EXERCISE_PAGE=build/web/page node --test engines.test.mjs
//   ARRAY_EXERCISE_ENGINES=firefox (or webkit) runs one of them.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";

import fs from "node:fs";

import { DRIVERS, announced, keyboardTarget, serve, waitFor, windows } from "./browsers.mjs";

// axe-core, from npm (package-lock.json beside this file).
const AXE = fs.readFileSync(new URL("node_modules/axe-core/axe.min.js", import.meta.url), "utf8");

const PAGE = process.env.ARRAY_EXERCISE_PAGE;
const ENGINES = (process.env.ARRAY_EXERCISE_ENGINES ?? "firefox,webkit").split(",");
const MAIN_TITLE = "Задача 5. Массив";
// Where the design puts the main window's frame, and where a pointer finds «Запустить» and
// «Выход» from it (Qt's web frame: a 4-pixel border, a 26-pixel title bar; the menu bar 19).
const MAIN_FRAME = [258, 128];
const START = [4 + 320 + 273 / 2, 26 + 19 + 256 + 49 / 2];
const EXIT = [205, 35];
const OUTCOME = /^Наименьший элемент массива: (-?\d+)\. Номер этого элемента: (\d+)$/;

for (const engine of ENGINES) {
  describe(engine, { skip: !PAGE && "ARRAY_EXERCISE_PAGE is not set" }, () => {
    let browser, server;
    const main = () => waitFor("the main window", async () =>
      (await browser.run(windows)).find(w => w.title === MAIN_TITLE), 60);

    before(async () => {
      server = await serve(PAGE);
      browser = await DRIVERS[engine]();
      await browser.resize(1280, 1024);
    });
    after(async () => {
      await browser?.quit();
      await server?.stop();
    });

    test("starts under the strict policy, and a press shows the outcome", async () => {
      await browser.open(server.origin + "/");
      const window = await main();
      assert.deepEqual([window.x, window.y], MAIN_FRAME);
      assert.deepEqual(await browser.run(() => window.refused), []);
      await browser.click(window.x + START[0], window.y + START[1]);
      const outcome = await waitFor("the outcome", () => browser.run(announced), 10);
      const [, smallest, index] = outcome.match(OUTCOME) ?? assert.fail(outcome);
      assert.ok(Number(smallest) >= -15 && Number(smallest) <= 119, outcome);
      assert.ok(Number(index) >= 1 && Number(index) <= 15, outcome);
    });

    test("the main window whole on a phone's screen", async () => {
      await browser.resize(390, 844);
      try {
        await browser.open(server.origin + "/");
        const window = await main();
        const area = await browser.run(() => {
          const r = document.getElementById("screen").getBoundingClientRect();
          return { x: r.x, y: r.y, right: r.right, bottom: r.bottom };
        });
        assert.ok(window.x >= area.x && window.y >= area.y, JSON.stringify(window));
        assert.ok(window.x + window.width <= area.right + 0.5, JSON.stringify([window, area]));
        assert.ok(window.y + window.height <= area.bottom + 0.5, JSON.stringify([window, area]));
        // Smaller than designed, but the program still answers a press.
        assert.ok(window.width < 736, JSON.stringify(window));
        const scale = (window.width - 8) / 728;
        await browser.click(window.x + 4 + 456 * scale, window.y + 26 + (19 + 280) * scale);
        await waitFor("the outcome", () => browser.run(announced), 10);
      } finally {
        await browser.resize(1280, 1024);
      }
    });

    test("Tab reaches the page's links and comes back to the program", async () => {
      await browser.open(server.origin + "/");
      await main();
      const links = await browser.run(
        () => [...document.querySelectorAll("footer a")].map(a => a.textContent.trim()));
      assert.equal(links.length, 3);
      const seen = [];
      while (seen.length < 12 && seen.at(-1) !== links.at(-1)) {
        await browser.tab();
        const target = await browser.run(keyboardTarget);
        seen.push(target.text || target.tag);
      }
      assert.deepEqual(seen.slice(-3), links, seen.join(", "));
      for (let i = 0; i < 3; i++) await browser.tab(true);
      await browser.tab(true);
      const back = await browser.run(keyboardTarget);
      assert.ok(back.program, JSON.stringify(back));
    });

    test("no serious finding for assistive tools, before and after the screen reader's switch",
      async () => {
        await browser.open(server.origin + "/");
        await main();
        const serious = async () => {
          await browser.script(AXE);
          const found = await browser.run(async () => (await axe.run(document)).violations
            .map(v => ({ id: v.id, impact: v.impact, nodes: v.nodes.map(n => n.target.join(" ")) })));
          return found.filter(v => v.impact === "serious" || v.impact === "critical");
        };
        assert.deepEqual(await serious(), [], "on load");
        await browser.run(() => document.getElementById("qt-shadow-container").shadowRoot
          .querySelector("button.hidden-visually-read-by-screen-reader").click());
        await waitFor("the accessibility elements", () => browser.run(() => document
          .getElementById("qt-shadow-container").shadowRoot
          .querySelector("button[role=menuitem]") !== null), 10);
        assert.deepEqual(await serious(), [], "with the screen reader's elements");
      });

    test("after «Выход» the page says so and starts the program again", async () => {
      await browser.open(server.origin + "/");
      const window = await main();
      await browser.click(window.x + EXIT[0], window.y + EXIT[1]);
      const ended = await waitFor("the message", () => browser.run(() => {
        const text = document.getElementById("status").innerText;
        return text.includes("Программа завершена") ? text : "";
      }), 10);
      assert.match(ended, /Запустить программу снова/);
      // The button pressed with the pointer (test_page.py presses it with the keyboard too:
      // in headless Firefox driven through BiDi, Enter and Space activate no button at all).
      const button = await browser.run(() => {
        const r = document.getElementById("restart").getBoundingClientRect();
        return [r.x + r.width / 2, r.y + r.height / 2];
      });
      await browser.click(...button);
      await main();
    });

    test("after the first visit it starts without the server", async () => {
      const own = await serve(PAGE);
      try {
        await browser.open(own.origin + "/");
        await main();
        await waitFor("the page's files kept", () => browser.run(async () => {
          await navigator.serviceWorker.ready;
          const names = (await caches.keys()).filter(n => n.startsWith("array-exercise-"));
          if (names.length !== 1) return false;
          const kept = (await (await caches.open(names[0])).keys())
            .map(r => new URL(r.url).pathname);
          return ["/", "/array-exercise.wasm", "/array-exercise.js", "/qtloader.js"]
            .every(name => kept.includes(name));
        }), 60);
      } finally {
        await own.stop();
      }
      await browser.reload();
      await main();
    });
  });
}
