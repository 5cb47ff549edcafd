// SPDX-FileCopyrightText: 2027 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The page in the two other engines a classroom has: Firefox (Debian's firefox-esr, through
// WebDriver BiDi with puppeteer-core) and WebKit, the engine of Safari on iPads (Debian's
// WebKitGTK with its WebDriver, through selenium-webdriver; it needs a display, so run this
// under xvfb-run). Each starts the page from a plain static server that sends the page's strict
// content security policy as a header, then: the main window at its place with nothing
// refused by the policy, a press that names the smallest element and its index, the main
// window whole on a phone's screen, a new start after «Выход», and a start with the server
// gone after a first visit. The same checks in Chromium are in test_page.py, with the rest.
//
//   ARRAY_EXERCISE_PAGE=build/web/page node --test engines.test.mjs
//   ARRAY_EXERCISE_ENGINES=firefox (or webkit) runs one of them.
import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import fs from "node:fs";
import net from "node:net";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { after, before, describe, test } from "node:test";

import puppeteer from "puppeteer-core";
import { Builder } from "selenium-webdriver";

const PAGE = process.env.ARRAY_EXERCISE_PAGE;
const ENGINES = (process.env.ARRAY_EXERCISE_ENGINES ?? "firefox,webkit").split(",");
const MAIN_TITLE = "Задача 5. Массив";
// Where the design puts the main window's frame, and where a pointer finds «Запустить» and
// «Выход» from it (Qt's web frame: a 4-pixel border, a 26-pixel title bar; the menu bar 19).
const MAIN_FRAME = [258, 128];
const START = [4 + 320 + 273 / 2, 26 + 19 + 256 + 49 / 2];
const EXIT = [205, 35];
const OUTCOME = /^Наименьший элемент массива: (-?\d+)\. Номер этого элемента: (\d+)$/;

// The policy the page carries, sent as a header too: the strict one, with Qt's style blocks
// by their hashes (test_page.py checks that the page's own is exactly this).
function policy() {
  const index = fs.readFileSync(path.join(PAGE, "index.html"), "utf8");
  const meta = index.match(/<meta http-equiv="Content-Security-Policy" content="([^"]*)">/)[1];
  const hashes = meta.match(/'sha256-[A-Za-z0-9+/=]+'/g) ?? [];
  return "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; " +
    `style-src 'self' ${hashes.join(" ")}; img-src 'self' data:`;
}

const TYPES = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".css": "text/css", ".png": "image/png", ".jpg": "image/jpeg", ".txt": "text/plain",
  ".webmanifest": "application/manifest+json", ".xz": "application/x-xz",
};

// A plain static server of the page's folder on a port of its own.
function serve() {
  const header = policy();
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://x").pathname).slice(1) ||
      "index.html";
    const file = path.join(PAGE, path.normalize(name));
    if (!file.startsWith(PAGE) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "Content-Type": TYPES[path.extname(file)] ?? "application/octet-stream",
      "Content-Security-Policy": header, "Cache-Control": "no-cache" });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise(resolve => server.listen(0, "127.0.0.1", () => resolve({
    origin: `http://127.0.0.1:${server.address().port}`,
    stop: () => new Promise(done => { server.closeAllConnections(); server.close(done); }),
  })));
}

// What a test asks of a browser, whichever drives it: go to an address, run a function in the
// page, click at a point of it, size its screen.
async function firefox() {
  const browser = await puppeteer.launch({
    browser: "firefox", executablePath: process.env.FIREFOX ?? "/usr/bin/firefox-esr",
    headless: true, userDataDir: fs.mkdtempSync(path.join(os.tmpdir(), "firefox-")),
  });
  const page = (await browser.pages())[0] ?? await browser.newPage();
  // Whatever the policy refuses, collected from the start of each document.
  await page.evaluateOnNewDocument(() => {
    window.refused = [];
    document.addEventListener("securitypolicyviolation",
      event => window.refused.push(`${event.violatedDirective} ${event.blockedURI}`));
  });
  return {
    open: url => page.goto(url),
    reload: () => page.reload(),
    run: (fn, ...args) => page.evaluate(fn, ...args),
    click: (x, y) => page.mouse.click(x, y),
    resize: (width, height) => page.setViewport({ width, height }),
    quit: () => browser.close(),
  };
}

// A free port on the loopback address, for a driver that listens on one.
function freePort() {
  return new Promise(resolve => {
    const probe = net.createServer().listen(0, "127.0.0.1", () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

async function webkit() {
  const port = await freePort();
  const service = spawn(process.env.WEBKITWEBDRIVER ?? "/usr/bin/WebKitWebDriver",
    [`--port=${port}`], { stdio: "ignore" });
  await waitFor("WebKitWebDriver", () => new Promise(resolve => {
    const socket = net.connect(port, "127.0.0.1", () => { socket.end(); resolve(true); });
    socket.on("error", () => resolve(false));
  }), 30);
  const driver = await new Builder().usingServer(`http://127.0.0.1:${port}`)
    .withCapabilities({
      browserName: "MiniBrowser",
      "webkitgtk:browserOptions": {
        binary: process.env.MINIBROWSER ?? "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser",
        args: ["--automation"],
      },
    })
    .build();
  // WebDriver classic runs a function given as text; its arguments follow.
  const run = (fn, ...args) => driver.executeScript(
    `return (${fn}).apply(null, arguments)`, ...args);
  const watch = () => run(() => {
    if (window.refused) return;
    window.refused = [];
    document.addEventListener("securitypolicyviolation",
      event => window.refused.push(`${event.violatedDirective} ${event.blockedURI}`));
  });
  return {
    // WebKit has no script that runs before the page's own: the policy's refusals are caught
    // from the first moment a script of ours can run, and the console's errors are none of
    // ours to read; a refused script or style would stop the page from starting at all.
    open: async url => { await driver.get(url); await watch(); },
    reload: async () => { await driver.navigate().refresh(); await watch(); },
    run,
    click: (x, y) => driver.actions().move({ x: Math.round(x), y: Math.round(y), origin: "viewport" })
      .click().perform(),
    resize: async (width, height) => {
      // The window around the page: whatever it adds to the page's size.
      const inner = await run(() => [window.innerWidth, window.innerHeight]);
      const outer = await driver.manage().window().getRect();
      await driver.manage().window().setRect({
        width: width + outer.width - inner[0], height: height + outer.height - inner[1] });
    },
    quit: async () => { await driver.quit(); service.kill(); },
  };
}

const DRIVERS = { firefox, webkit };

async function waitFor(what, condition, seconds = 30) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const value = await condition();
    if (value) return value;
    if (Date.now() > deadline) assert.fail(`waited ${seconds} s for ${what}`);
    await new Promise(resolve => setTimeout(resolve, 200));
  }
}

// Qt's windows as the page has them: title and frame.
function windows() {
  const qt = document.getElementById("qt-shadow-container")?.shadowRoot;
  return qt ? [...qt.querySelectorAll(".qt-window")]
    .filter(w => getComputedStyle(w).display !== "none")
    .map(w => {
      const r = w.getBoundingClientRect();
      return { title: w.querySelector(".window-name")?.textContent, x: r.x, y: r.y,
        width: r.width, height: r.height };
    }) : [];
}

function announced() {
  return document.getElementById("array-exercise-announcement")?.textContent ?? "";
}

for (const engine of ENGINES) {
  describe(engine, { skip: !PAGE && "ARRAY_EXERCISE_PAGE is not set" }, () => {
    let browser, server;
    const main = () => waitFor("the main window", async () =>
      (await browser.run(windows)).find(w => w.title === MAIN_TITLE), 60);

    before(async () => {
      server = await serve();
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
      const own = await serve();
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
