// SPDX-FileCopyrightText: 2027 The array-exercise developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The browsers that tests/web/engines.test.mjs and bench/web_engines.mjs drive, and the static
// server they load the page from: Firefox (Debian's firefox-esr, through WebDriver BiDi with
// puppeteer-core) and WebKit (Debian's WebKitGTK with its WebDriver, through selenium-webdriver;
// it needs a display).
import { execFileSync, spawn } from "node:child_process";
import assert from "node:assert/strict";
import fs from "node:fs";
import net from "node:net";
import http from "node:http";
import os from "node:os";
import path from "node:path";

import puppeteer from "puppeteer-core";
import { Builder, Key } from "selenium-webdriver";

// WebKitGTK's own browser, where Debian keeps it for this machine's architecture.
function miniBrowser() {
  const multiarch = execFileSync("dpkg-architecture", ["-qDEB_BUILD_MULTIARCH"], { encoding: "utf8" });
  return `/usr/lib/${multiarch.trim()}/webkit2gtk-4.1/MiniBrowser`;
}

// The policy the page carries, sent as a header too: the strict one, with Qt's style blocks
// by their hashes (test_page.py checks that the page's own is exactly this).
function policy(page) {
  const index = fs.readFileSync(path.join(page, "index.html"), "utf8");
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

// A plain static server of a folder on a port of its own, sending the policy of the page in
// the folder `page` (none without one); what it sends is never cached by the browser.
export function serve(root, page = root) {
  const header = page ? policy(page) : null;
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://x").pathname).slice(1) ||
      "index.html";
    const file = path.join(root, path.normalize(name));
    if (!file.startsWith(root) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {
      "Content-Type": TYPES[path.extname(file)] ?? "application/octet-stream",
      "Cache-Control": "no-store", ...(header ? { "Content-Security-Policy": header } : {}) });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise(resolve => server.listen(0, "127.0.0.1", () => resolve({
    origin: `http://127.0.0.1:${server.address().port}`,
    stop: () => new Promise(done => { server.closeAllConnections(); server.close(done); }),
  })));
}

// What a test asks of a browser, whichever drives it: go to an address, run a function in the
// page (or a script's text), click at a point of it, press Tab (or Shift+Tab), size its screen.
export async function firefox() {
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
    script: source => page.evaluate(source),
    click: (x, y) => page.mouse.click(x, y),
    tab: async (back = false) => {
      if (back) await page.keyboard.down("Shift");
      await page.keyboard.press("Tab");
      if (back) await page.keyboard.up("Shift");
    },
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

export async function webkit() {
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
        binary: process.env.MINIBROWSER ?? miniBrowser(),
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
    script: source => driver.executeScript(source),
    click: (x, y) => driver.actions().move({ x: Math.round(x), y: Math.round(y), origin: "viewport" })
      .click().perform(),
    tab: (back = false) => (back
      ? driver.actions().keyDown(Key.SHIFT).sendKeys(Key.TAB).keyUp(Key.SHIFT)
      : driver.actions().sendKeys(Key.TAB)).perform(),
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

export const DRIVERS = { firefox, webkit };

// Waits for `condition` to give something true. A condition that runs in a page may fail
// while the page is being replaced (a reload): it is tried again, and its last error said if
// time runs out.
export async function waitFor(what, condition, seconds = 30) {
  const deadline = Date.now() + seconds * 1000;
  let failure = null;
  for (;;) {
    try {
      const value = await condition();
      if (value) return value;
      failure = null;
    } catch (error) {
      failure = error;
    }
    if (Date.now() > deadline) {
      assert.fail(`waited ${seconds} s for ${what}${failure ? `; last: ${failure.message}` : ""}`);
    }
    await new Promise(resolve => setTimeout(resolve, 200));
  }
}

// Qt's windows as the page has them: title and frame (run in the page).
export function windows() {
  const qt = document.getElementById("qt-shadow-container")?.shadowRoot;
  return qt ? [...qt.querySelectorAll(".qt-window")]
    .filter(w => getComputedStyle(w).display !== "none")
    .map(w => {
      const r = w.getBoundingClientRect();
      return { title: w.querySelector(".window-name")?.textContent, x: r.x, y: r.y,
        width: r.width, height: r.height };
    }) : [];
}

export function announced() {
  return document.getElementById("array-exercise-announcement")?.textContent ?? "";
}


// What has the page's keyboard, in Qt's shadow tree too: its tag, for a link its text, and
// whether it is the program's (run in the page).
export function keyboardTarget() {
  let e = document.activeElement;
  const program = document.getElementById("screen").contains(e);
  while (e?.shadowRoot?.activeElement) e = e.shadowRoot.activeElement;
  return { tag: e?.tagName ?? "", text: e?.tagName === "A" ? e.textContent.trim() : "", program };
}
