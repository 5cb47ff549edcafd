# SPDX-FileCopyrightText: 2026 The array-exercise developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The program as a web page, in a real browser: Debian's Chromium, headless, driven through
chromedriver as a person would drive it (the pointer, the keyboard), the page served by a plain
static server on the loopback address. What the program shows is read back where the browser
has it: Qt's windows are elements of the page (their place, size and title), the results and
the controls' names are in the accessibility elements Qt's web platform makes, the list is what
Ctrl+A, Ctrl+C copy out of it, the announced outcome is in the page's live region, and the
colours and the photograph are the pixels of a screenshot.

ARRAY_EXERCISE_PAGE names the folder scripts/web built (build/web/page)."""
import base64
import functools
import gzip
import http.server
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from design import (ABOUT_TITLE, BUTTON1, CLIENTS, CODE_TITLE, FRAMES, MAIN_TITLE,  # noqa: E402
                    MEMO2)
from xsession import wait_until  # noqa: E402

PAGE = os.environ.get("ARRAY_EXERCISE_PAGE", "")
# axe-core, from npm (package-lock.json beside this file; scripts/test installs it).
AXE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "node_modules", "axe-core",
                   "axe.min.js")
CHANNEL = "https://video.example.com/c/velozar"
ENABLE_SCREEN_READER = "Включить поддержку программ чтения с экрана"
LINE = re.compile(r"^(\d+)-й элемент = (-?\d+)$")
# Qt's web frame around a client area: a 4-pixel border, a 26-pixel title bar; and the main
# window's menu bar, 19 pixels high.
CLIENT = (4, 26)
MENU_BAR = 19
# Where a pointer finds things in the main window, from its frame's top-left corner; the menu
# items where Qt lays out their texts in the designed font.
START = (CLIENT[0] + BUTTON1[0] + BUTTON1[2] // 2,
         CLIENT[1] + MENU_BAR + BUTTON1[1] + BUTTON1[3] // 2)
LIST = (CLIENT[0] + MEMO2[0] + 50, CLIENT[1] + MENU_BAR + MEMO2[1] + 100)
MENU = {CODE_TITLE: (57, 35), ABOUT_TITLE: (144, 35), "Выход": (205, 35)}
# The main window's client area with its menu bar.
MAIN_CLIENT = (CLIENTS[MAIN_TITLE][0], CLIENTS[MAIN_TITLE][1] + MENU_BAR)
PHOTO = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets",
                     "photo.jpg")
# Qt's windows live in a shadow tree of the page.
QT = "const qt = document.getElementById('qt-shadow-container')?.shadowRoot;"




def page_policy():
    """The content security policy the built page carries, and the one a school's server may
    send: nothing but the page's own files, WebAssembly compiled from them, data: pictures, and
    Qt's style blocks by their hashes (taken from the page)."""
    with open(os.path.join(PAGE, "index.html"), encoding="utf-8") as f:
        meta = re.search(r'<meta http-equiv="Content-Security-Policy" content="([^"]*)">',
                         f.read()).group(1)
    hashes = re.findall(r"'sha256-[A-Za-z0-9+/=]+'", meta)
    strict = ("default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; "
              f"style-src 'self' {' '.join(hashes)}; img-src 'self' data:")
    return meta, strict


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    """The page's folder as a plain static server sends it, with the strict policy as a
    response header."""
    policy = page_policy()[1] if PAGE else ""

    def log_message(self, *args):
        pass

    def end_headers(self):
        self.send_header("Content-Security-Policy", self.policy)
        super().end_headers()


def altered(name, content_type, change):
    """A server's handler that sends the page's file `name` changed by `change` (its bytes to
    the bytes sent), or answers 404 for it without one; everything else as it is."""
    class Altered(QuietHandler):
        def do_GET(self):
            if not self.path.startswith("/" + name):
                super().do_GET()
                return
            if change is None:
                self.send_error(404)
                return
            with open(os.path.join(PAGE, name), "rb") as f:
                data = change(f.read())
            self.send_response(200)
            self.send_header("Content-Type", content_type)
            self.end_headers()
            self.wfile.write(data)
    return Altered


class Server:
    """A server of the page's folder on a port of its own, for as long as a test wants it."""
    def __init__(self, handler=QuietHandler):
        self.httpd = http.server.ThreadingHTTPServer(
            ("127.0.0.1", 0), functools.partial(handler, directory=PAGE))
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()
        self.origin = f"http://127.0.0.1:{self.httpd.server_address[1]}"

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class Page(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = Server()
        cls.origin = cls.server.origin
        cls.profile = tempfile.mkdtemp(prefix="chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = shutil.which("chromium")
        for argument in ("--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
                         "--disable-background-networking", "--disable-component-update",
                         "--disable-sync", "--window-size=1280,1024",
                         f"--user-data-dir={cls.profile}"):
            options.add_argument(argument)
        # Chromium starts as root only without its sandbox; users are not root.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        cls.browser = webdriver.Chrome(service=Service(shutil.which("chromedriver")),
                                       options=options)
        cls.browser.execute_cdp_cmd("Browser.grantPermissions", {
            "origin": cls.origin,
            "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.server.stop()
        shutil.rmtree(cls.profile, ignore_errors=True)

    def setUp(self):
        # A fresh page, and the program in it, for every test.
        for handle in self.browser.window_handles[1:]:
            self.browser.switch_to.window(handle)
            self.browser.close()
        self.browser.switch_to.window(self.browser.window_handles[0])
        self.browser.get(self.origin + "/")
        self.main = wait_until(lambda: self.window(MAIN_TITLE), 60, what="the main window")
        self.browser.get_log("browser")  # what loading said is the load test's

    # What the page shows.
    def js(self, script, *args):
        return self.browser.execute_script(QT + script, *args)

    def windows(self):
        """Qt's visible windows: title, and the frame's rectangle on the page."""
        return self.js("""return qt ? [...qt.querySelectorAll('.qt-window')]
            .filter(w => getComputedStyle(w).display != 'none')
            .map(w => { const r = w.getBoundingClientRect();
                        return {title: w.querySelector('.window-name').textContent,
                                x: r.x, y: r.y, width: r.width, height: r.height}; }) : []""")

    def window(self, title):
        return next((w for w in self.windows() if w["title"] == title), None)

    def close_button(self, title):
        """The rectangle of the close button in the title bar of the window with this title."""
        return self.js("""const w = [...qt.querySelectorAll('.qt-window')].find(w =>
                w.querySelector('.window-name').textContent == arguments[0]);
            const b = [...w.querySelectorAll('.title-bar .action-button')]
                .filter(b => getComputedStyle(b).display != 'none').pop();
            return JSON.parse(JSON.stringify(b.getBoundingClientRect()))""", title)

    def enable_screen_reader(self):
        """As a screen reader user does: the hidden button Qt puts first on the page."""
        self.js("qt.querySelector('button.hidden-visually-read-by-screen-reader').click()")
        wait_until(lambda: self.js("return qt.querySelector('button[role=menuitem]') !== null"),
                   10, what="the accessibility elements")

    def accessible(self, tag, text):
        """The rectangle of the accessibility element of this tag and text (its value, its
        title, or its text), which Qt lays over its control."""
        return self.js("""const [tag, text] = arguments;
            const e = [...qt.querySelectorAll(tag)].find(e =>
                (e.value || e.title || e.innerText || '').trim() == text);
            return e ? JSON.parse(JSON.stringify(e.getBoundingClientRect())) : null""", tag, text)

    def label_texts(self):
        """The main window's two result labels, as their accessibility elements have them."""
        return self.js("return [...qt.querySelectorAll('textarea')].slice(0, 2)"
                       ".map(e => e.value.trim())")

    def announced(self):
        return self.browser.execute_script(
            "return document.getElementById('array-exercise-announcement')?.textContent ?? ''")

    def clipboard(self):
        return self.browser.execute_async_script(
            "const done = arguments[0];"
            " navigator.clipboard.readText().then(done, () => done(null))")

    def capture(self):
        return base64.b64decode(self.browser.execute_cdp_cmd(
            "Page.captureScreenshot", {"format": "png"})["data"])

    def screenshot(self, settled=True):
        """The page as the browser draws it: a function from a point to its (r, g, b). Settled:
        taken once two in a row are the same, so that what was still being drawn (a window
        opening, a scroll running out, a text cursor mid-blink) has been drawn."""
        png = self.capture()
        if settled:
            previous = [png]

            def same_twice():
                latest = self.capture()
                if latest == previous[0]:
                    return latest
                previous[0] = latest
                return None
            png = wait_until(same_twice, 30, interval=0, what="the page to stop changing")
        width = int.from_bytes(png[16:20], "big")
        raw = subprocess.run(["convert", "png:-", "-depth", "8", "rgb:-"], input=png,
                             capture_output=True, check=True).stdout
        # Points are CSS pixels; a phone's screenshot has several device pixels to each.
        ratio = round(width / self.browser.execute_script("return window.innerWidth"))

        def pixel(x, y):
            at = ((y * ratio) * width + x * ratio) * 3
            return tuple(raw[at:at + 3])
        return pixel

    # What a person does.
    def click(self, x, y):
        action = ActionBuilder(self.browser)
        action.pointer_action.move_to_location(int(x), int(y)).click()
        action.perform()

    def click_window(self, window, x, y):
        """A click at (x, y) of the window's frame."""
        self.click(window["x"] + x, window["y"] + y)

    def click_centre(self, rect):
        self.click(rect["x"] + rect["width"] / 2, rect["y"] + rect["height"] / 2)

    def keys(self, *keys):
        chain = ActionChains(self.browser)
        for key in keys:
            chain.send_keys(key)
        chain.perform()

    def copy_all(self):
        """Ctrl+A, Ctrl+C, in whatever has the keyboard."""
        ActionChains(self.browser).key_down(Keys.CONTROL).send_keys("a").send_keys("c") \
            .key_up(Keys.CONTROL).perform()

    def copy_list(self):
        """The element list's text, as Ctrl+A, Ctrl+C in it copy it."""
        self.click_window(self.main, *LIST)
        self.copy_all()
        return wait_until(self.clipboard, 10, what="the list on the clipboard")

    def press_start(self):
        self.click_window(self.main, *START)

    def choose(self, item):
        self.click_window(self.main, *MENU[item])

    def assert_outcome(self, lines, results):
        """15 lines, numbered 1 to 15, each element in −15..119, and the two results (a
        function that reads them) naming the smallest element and its first index."""
        parsed = [LINE.match(line) for line in lines]
        self.assertTrue(all(parsed), lines)
        self.assertEqual([int(m.group(1)) for m in parsed], list(range(1, 16)))
        values = [int(m.group(2)) for m in parsed]
        self.assertTrue(all(-15 <= v <= 119 for v in values), values)
        smallest = min(values)
        expected = [f"Наименьший элемент массива: {smallest}",
                    f"Номер этого элемента: {values.index(smallest) + 1}"]
        wait_until(lambda: results() == expected, 10, what=f"the results {expected}")
        return expected

    def announced_results(self):
        return self.announced().split(". ")

    # The tests.
    def test_loads_without_a_console_error_and_shows_the_main_window_at_its_place(self):
        self.browser.get(self.origin + "/")
        wait_until(lambda: self.window(MAIN_TITLE), 60, what="the main window")
        self.assertEqual(self.browser.title, MAIN_TITLE)
        # What a search engine shows under the title: a sentence or two, in Russian.
        self.assertRegex(self.browser.execute_script(
            "return document.querySelector('meta[name=description]')?.content ?? ''"),
            r"^[А-ЯЁ][А-Яа-яЁё0-9 ,.:;«»—-]{49,159}$")
        # The program's module is downloaded once, however early the page asks for it.
        self.assertEqual(self.browser.execute_script(
            "return performance.getEntriesByType('resource')"
            ".filter(r => r.name.endsWith('/array-exercise.wasm')).length"), 1)
        errors = [entry for entry in self.browser.get_log("browser")
                  if entry["level"] == "SEVERE"]
        self.assertEqual(errors, [])
        self.assertEqual([w["title"] for w in self.windows()], [MAIN_TITLE])
        main = self.window(MAIN_TITLE)
        # The frame where the design puts the window, around the client area at its designed
        # size with the menu bar.
        self.assertEqual((main["x"], main["y"]), FRAMES[MAIN_TITLE])
        self.assertEqual((main["width"], main["height"]),
                         (CLIENT[0] + MAIN_CLIENT[0] + CLIENT[0],
                          CLIENT[1] + MAIN_CLIENT[1] + CLIENT[0]))
        self.assertEqual(self.browser.execute_script(
            "return document.querySelector('link[rel=icon]').href"),
            self.origin + "/array-exercise.png")
        footer = self.browser.execute_script("return document.querySelector('footer').innerText")
        self.assertIn("GNU GPL", footer)
        self.assertIn("Исходный код", footer)

    def test_a_browser_without_webassembly_is_told_so(self):
        hide = self.browser.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {
            "source": "delete globalThis.WebAssembly;"})["identifier"]
        try:
            self.browser.get(self.origin + "/")
            status = wait_until(lambda: (lambda text: text if "WebAssembly" in text else None)(
                self.browser.execute_script(
                    "return document.getElementById('status')?.textContent ?? ''")), 10,
                what="the message that WebAssembly is missing")
            self.assertIn("Этот браузер не поддерживает WebAssembly", status)
            self.assertEqual(self.windows(), [])
        finally:
            self.browser.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument",
                                         {"identifier": hide})

    def test_each_press_lists_fifteen_elements_and_shows_the_smallest(self):
        self.enable_screen_reader()
        self.press_start()
        first = self.copy_list().splitlines()
        self.assert_outcome(first, self.label_texts)
        self.press_start()
        # A new list, not the first one read again.
        second = wait_until(lambda: (lambda lines: lines != first and lines)(
            self.copy_list().splitlines()), 10, what="a new list")
        results = self.assert_outcome(second, self.label_texts)
        self.assertEqual(self.announced(), ". ".join(results))

    def test_the_designed_colours_and_the_photograph_unscaled(self):
        self.enable_screen_reader()
        pixel = self.screenshot()
        x0, y0 = (a + b for a, b in zip(FRAMES[MAIN_TITLE], CLIENT))
        # The main window's background, below «Запустить».
        self.assertEqual(pixel(x0 + 700, y0 + 19 + 315), (192, 220, 192))
        # The captions in maroon: the inside of their bold strokes.
        label = self.accessible("textarea", "Наименьший элемент массива:")
        inside = {pixel(x, y) for x in range(int(label["x"]), int(label["x"] + label["width"]))
                  for y in range(int(label["y"]), int(label["y"] + label["height"]))}
        self.assertIn((128, 0, 0), inside)

        self.choose("Об авторе")
        wait_until(lambda: self.window(ABOUT_TITLE), 10, what="the About window")
        action = ActionBuilder(self.browser)  # the pointer off the picture: no tooltip on it
        action.pointer_action.move_to_location(0, 0)
        action.perform()
        pixel = self.screenshot()
        x0, y0 = (a + b + 8 for a, b in zip(FRAMES[ABOUT_TITLE], CLIENT))
        for x, y in ((0, 0), (289, 0), (0, 328), (289, 328), (196, 150), (100, 250)):
            want = tuple(subprocess.run(
                ["convert", PHOTO, "-crop", f"1x1+{x}+{y}", "-depth", "8", "rgb:-"],
                capture_output=True, check=True).stdout[:3])
            got = pixel(x0 + x, y0 + y)
            self.assertTrue(all(abs(g - w) <= 3 for g, w in zip(got, want)), (x, y, got, want))

    def test_only_the_element_list_has_a_tooltip_and_it_hides_soon(self):
        def tooltips():
            # Qt's windows without a title bar: its tooltips, with where each stands.
            return self.js("""return [...qt.querySelectorAll('.qt-window:not(.has-title)')]
                .filter(w => getComputedStyle(w).display != 'none')
                .map(w => { const r = w.getBoundingClientRect(); return [r.x, r.y]; })""")

        def rest_at(x, y):
            action = ActionBuilder(self.browser)
            action.pointer_action.move_to_location(x, y).move_to_location(x + 3, y + 2)
            action.perform()

        main = self.window(MAIN_TITLE)
        rest_at(main["x"] + LIST[0], main["y"] + LIST[1])
        tip = wait_until(tooltips, 8, what="the list's tooltip")
        # Just after a tip, Qt shows the next control's at once (within 20 ms), while the tip
        # the pointer left hides 300 ms later: once the list's is gone, the button's would
        # have come, and it would have taken the list's place or stood beside it.
        rest_at(main["x"] + START[0], main["y"] + START[1])
        seen = []
        wait_until(lambda: seen.append(tooltips()) or not seen[-1], 8,
                   what="the list's tooltip to go")
        self.assertEqual([t for t in seen if t and t != tip], [], "the button has a tooltip")
        self.assertEqual(tooltips(), [], "the button has a tooltip")
        rest_at(main["x"] + LIST[0], main["y"] + LIST[1])
        wait_until(tooltips, 8, what="the list's tooltip")
        # Hidden after about 2.5 s: before Qt's own ten seconds.
        wait_until(lambda: tooltips() == [], 8.5, what="the tooltip to hide")

    def test_the_menu_opens_each_window_modal_and_again_as_it_was_left(self):
        self.enable_screen_reader()
        for item, title in ((CODE_TITLE, CODE_TITLE), ("Об авторе", ABOUT_TITLE)):
            with self.subTest(item):
                self.choose(item)
                window = wait_until(lambda: self.window(title), 10, what=f"the window {title}")
                self.assertEqual((window["x"], window["y"]), FRAMES[title])
                # The main window takes no click meanwhile: its button does nothing. The
                # page handles the pointer in order: once the drag that follows the click
                # has moved the window, the click has been handled too.
                self.press_start()
                # Moved by its title bar, closed by its close button: it comes back there.
                start = (window["x"] + 100, window["y"] + 10)
                action = ActionBuilder(self.browser)
                action.pointer_action.move_to_location(*start).pointer_down() \
                    .move_to_location(start[0] + 40, start[1] + 30).pointer_up()
                action.perform()
                moved = wait_until(lambda: (lambda w: w if (w["x"], w["y"]) == (
                    window["x"] + 40, window["y"] + 30) else None)(self.window(title)), 10,
                    what="the window to move with the pointer")
                self.assertEqual(self.label_texts()[0], "Наименьший элемент массива:")
                self.assertEqual(self.announced(), "")
                self.click_centre(self.close_button(title))
                wait_until(lambda: self.window(title) is None, 10, what="the window to close")
                self.choose(item)
                again = wait_until(lambda: self.window(title), 10,
                                   what=f"the window {title} again")
                self.assertEqual((again["x"], again["y"]), (moved["x"], moved["y"]))
                self.keys(Keys.ESCAPE)
                wait_until(lambda: self.window(title) is None, 10, what="the window to close")
        self.press_start()
        self.assert_outcome(self.copy_list().splitlines(), self.label_texts)

    def test_the_listing_opens_again_scrolled_as_it_was_left(self):
        x0, y0 = (a + b for a, b in zip(FRAMES[CODE_TITLE], CLIENT))

        def listing():
            """The listing's client area as drawn: its rows of pixels."""
            pixel = self.screenshot()
            return [[pixel(x, y) for x in range(x0, x0 + 455)] for y in range(y0, y0 + 463)]

        def differing(a, b):
            return sum(p != q for row_a, row_b in zip(a, b) for p, q in zip(row_a, row_b))

        self.keys(Keys.TAB)  # the keyboard into the page
        self.keys(Keys.F10, Keys.ENTER)
        wait_until(lambda: self.window(CODE_TITLE), 10, what="the program-code window")
        top = listing()
        self.keys(Keys.PAGE_DOWN, Keys.PAGE_DOWN)
        scrolled = wait_until(lambda: (lambda now: now if differing(top, now) > 5000 else None)(
            listing()), 10, what="the listing to scroll")
        self.assertGreater(differing(top, scrolled), 5000, "the listing did not scroll")
        self.keys(Keys.ESCAPE)
        wait_until(lambda: self.window(CODE_TITLE) is None, 10, what="the window to close")
        self.keys(Keys.F10, Keys.ENTER)
        wait_until(lambda: self.window(CODE_TITLE), 10, what="the program-code window again")
        # The same picture, but for the text cursor's blinking.
        self.assertLess(differing(scrolled, listing()), 100)

    def test_links_open_their_address_and_the_picture_in_new_tabs(self):
        # Where the designed client areas put the controls: «Тык» 176 pixels right of the label
        # before it, the picture at (8, 8), 290 by 329.
        # A screen reader presses the page elements Qt puts over them instead: buttons, named
        # as the controls are.
        for where, target, name in (("link", CHANNEL, None), ("picture", "/ya.jpg", None),
                                    ("link", CHANNEL, "Тык"),
                                    ("picture", "/ya.jpg", "Горы над озером в сумерках")):
            with self.subTest(where, screen_reader=name is not None):
                self.setUp()
                self.enable_screen_reader()
                self.choose("Об авторе")
                wait_until(lambda: self.accessible("textarea", "Мой Youtube канал:"), 10,
                           what="the About window")
                label = self.accessible("textarea", "Мой Youtube канал:")
                before = set(self.browser.window_handles)
                if name is not None:
                    self.assertTrue(self.js(
                        "const b = [...qt.querySelectorAll('button')].find(b =>"
                        " b.innerText.trim() == arguments[0]); b?.click(); return !!b", name))
                elif where == "link":
                    self.click(label["x"] + 176 + 16, label["y"] + label["height"] / 2)
                else:
                    self.click(label["x"] - 312 + 8 + 145, label["y"] - 184 + 8 + 165)
                handle = wait_until(lambda: set(self.browser.window_handles) - before, 10,
                                    what=f"a new tab for the {where}").pop()
                self.browser.switch_to.window(handle)
                wait_until(lambda: self.browser.current_url not in ("", "about:blank"), 10,
                           what="the tab's address")
                if where == "picture":
                    self.assertEqual(self.browser.current_url, self.origin + target)
                    self.assertTrue(self.browser.execute_script(
                        "return document.images.length == 1 && "
                        "document.images[0].naturalWidth > 0"))
                else:
                    self.assertTrue(self.browser.current_url.startswith(target),
                                    self.browser.current_url)

    def test_the_whole_program_from_the_keyboard(self):
        # No pointer at all: Tab into the page reaches «Запустить», as on the desktop.
        self.keys(Keys.TAB, Keys.SPACE)
        wait_until(self.announced, 10, what="the outcome")
        self.keys(Keys.TAB)  # to the list
        self.copy_all()
        lines = wait_until(self.clipboard, 10, what="the list on the clipboard").splitlines()
        self.assert_outcome(lines, self.announced_results)
        for keys, title, text in (
                ([Keys.F10, Keys.ENTER], CODE_TITLE, "void TForm1::Button1Click"),
                ([Keys.F10, Keys.ARROW_RIGHT, Keys.ENTER], ABOUT_TITLE,
                 "Об авторе.\nСоздатель - velozar.")):
            self.keys(*keys)
            wait_until(lambda: self.window(title), 10, what=f"the window {title}")
            # The keyboard is on the window's text as it opens.
            self.copy_all()
            wait_until(lambda: text in (self.clipboard() or ""), 10,
                       what=f"the text of {title} on the clipboard")
            self.keys(Keys.ESCAPE)
            wait_until(lambda: self.window(title) is None, 10,
                       what=f"the window {title} to close")
        # «Выход», the last item: the program ends, and its windows go with it.
        self.keys(Keys.F10, Keys.ARROW_LEFT, Keys.ENTER)
        wait_until(lambda: not self.windows(), 10, what="the program to end")

    def test_f10_in_an_open_window_leaves_the_main_window_waiting(self):
        # The main window waits while a secondary window is open: F10 there does not reach its
        # menu bar, and once the window has closed, the keyboard is where it was, on
        # «Запустить» (Tab into the page reaches it), which Space then presses.
        self.keys(Keys.TAB)
        for keys, title in (([Keys.F10, Keys.ENTER], CODE_TITLE),
                            ([Keys.F10, Keys.ARROW_RIGHT, Keys.ENTER], ABOUT_TITLE)):
            with self.subTest(title):
                self.keys(*keys)
                wait_until(lambda: self.window(title), 10, what=f"the window {title}")
                self.keys(Keys.F10, Keys.ESCAPE)
                wait_until(lambda: self.window(title) is None, 10,
                           what=f"the window {title} to close")
                # Each press writes its outcome afresh into the live region.
                self.browser.execute_script(
                    "document.getElementById('array-exercise-announcement').textContent = ''")
                self.keys(Keys.SPACE)
                wait_until(self.announced, 10, what="Space to press «Запустить»")
                self.assertEqual([w["title"] for w in self.windows()], [MAIN_TITLE])

    def test_screen_readers_find_the_controls_by_name_and_hear_the_outcome(self):
        """As Chromium's accessibility tree, which screen readers read, has the page."""
        def value(node, key):
            return node.get(key, {}).get("value")

        def ax_tree():
            return self.browser.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]

        # What a screen reader meets first: the button that turns Qt's accessibility on, in
        # Russian, also the one a secondary window opened before it brings.
        self.assertIn(("button", ENABLE_SCREEN_READER),
                      {(value(n, "role"), value(n, "name")) for n in ax_tree()})
        self.keys(Keys.F10, Keys.ENTER)
        wait_until(lambda: self.window(CODE_TITLE), 10, what="the program-code window")
        texts = wait_until(lambda: (lambda t: t if len(t) == 2 else None)(self.js(
            "return [...qt.querySelectorAll('button.hidden-visually-read-by-screen-reader')]"
            ".map(b => b.textContent)")), 10, what="a button for each window")
        self.assertEqual(texts, [ENABLE_SCREEN_READER] * 2)
        self.keys(Keys.ESCAPE)
        wait_until(lambda: self.window(CODE_TITLE) is None, 10, what="the window to close")

        self.enable_screen_reader()
        self.press_start()
        wait_until(self.announced, 10, what="the announced outcome")
        tree = ax_tree()
        nodes = {node["nodeId"]: node for node in tree}
        named = {(value(n, "role"), value(n, "name")) for n in tree}
        for role, name in (("button", "Запустить"), ("menuitem", CODE_TITLE),
                           ("menuitem", "Об авторе"), ("menuitem", "Выход")):
            self.assertIn((role, name), named)
        # The live region, polite, with what the two results say.
        regions = [n for n in tree if value(n, "role") == "status"]
        self.assertEqual(len(regions), 1)
        properties = {p["name"]: p["value"].get("value") for p in regions[0]["properties"]}
        self.assertEqual(properties.get("live"), "polite")
        spoken = " ".join(value(nodes[c], "name") or "" for c in regions[0].get("childIds", [])
                          if c in nodes)
        self.assertEqual(spoken, ". ".join(self.label_texts()))
        self.assertRegex(spoken, r"^Наименьший элемент массива: -?\d+\. "
                                 r"Номер этого элемента: \d+$")

    # Every device a classroom has.
    def emulate(self, width, height, touch=False):
        """A screen of this many CSS pixels, a phone's or tablet's (three device pixels to one,
        touch) or a computer's, with the page loaded afresh on it."""
        self.browser.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 3 if touch else 1,
            "mobile": touch})
        self.browser.execute_cdp_cmd("Emulation.setTouchEmulationEnabled",
                                     {"enabled": touch, "maxTouchPoints": 5 if touch else 1})
        self.addCleanup(self.browser.execute_cdp_cmd, "Emulation.clearDeviceMetricsOverride", {})
        self.addCleanup(self.browser.execute_cdp_cmd, "Emulation.setTouchEmulationEnabled",
                        {"enabled": False})
        self.browser.get(self.origin + "/")
        self.main = wait_until(lambda: self.window(MAIN_TITLE), 60, what="the main window")

    def touch(self, kind, *points):
        self.browser.execute_cdp_cmd("Input.dispatchTouchEvent", {
            "type": kind, "touchPoints": [{"x": x, "y": y} for x, y in points]})

    def tap(self, x, y):
        self.touch("touchStart", (x, y))
        self.touch("touchEnd")

    def keyboard_target(self):
        """What has the page's keyboard, in Qt's shadow tree too: its tag, whether typing into
        it would bring up an on-screen keyboard, and its text (for a link)."""
        return self.browser.execute_script("""
            let e = document.activeElement;
            while (e?.shadowRoot?.activeElement) e = e.shadowRoot.activeElement;
            const typing = e.isContentEditable || e.tagName == 'TEXTAREA' ||
                (e.tagName == 'INPUT' && !e.readOnly);
            return {tag: e.tagName, keyboard: typing && e.inputMode != 'none',
                    text: e.tagName == 'A' ? e.textContent.trim() : ''}""")

    def test_every_screen_shows_every_window_whole(self):
        # (width, height, a touch screen): phones upright and on their side, a Chromebook in
        # split screen, tablets both ways, a laptop with its task bar, a desktop.
        screens = ((360, 640, True), (640, 360, True), (390, 844, True), (844, 390, True),
                   (683, 650, False), (820, 1180, True), (1180, 820, True),
                   (1366, 657, False), (1920, 1080, False))
        # The design's client areas (the main one with its menu bar) and Qt's web frame; the
        # largest window is the widest (the main one) or the tallest (the listing).
        clients = dict(CLIENTS, **{MAIN_TITLE: MAIN_CLIENT})
        frame = (2 * CLIENT[0], CLIENT[1] + CLIENT[0])
        for width, height, touch in screens:
            with self.subTest(f"{width}x{height}"):
                self.emulate(width, height, touch)
                area = self.browser.execute_script(
                    "return JSON.parse(JSON.stringify("
                    "document.getElementById('screen').getBoundingClientRect()))")
                footer = self.browser.execute_script(
                    "return document.querySelector('footer').getBoundingClientRect().top")
                self.assertLessEqual(area["y"] + area["height"], footer)
                # Smaller only as far as the largest window needs to fit (less the few pixels
                # the page keeps to spare for Qt's rounding), never larger.
                def scale(spare):
                    return min(1, (area["width"] - frame[0] - spare) / MAIN_CLIENT[0],
                               (area["height"] - frame[1] - spare) / CLIENTS[CODE_TITLE][1])
                low, high = scale(6), scale(0)
                for keys, title in (([], MAIN_TITLE), ([Keys.F10, Keys.ENTER], CODE_TITLE),
                                    ([Keys.F10, Keys.ARROW_RIGHT, Keys.ENTER], ABOUT_TITLE)):
                    if keys:
                        self.keys(Keys.TAB, *keys)
                    window = wait_until(lambda: self.window(title), 10, what=title)
                    size = (window["width"], window["height"])
                    for i in (0, 1):
                        self.assertGreaterEqual(size[i], frame[i] + clients[title][i] * low - 1,
                                                title)
                        self.assertLessEqual(size[i], frame[i] + clients[title][i] * high + 1,
                                             title)
                    # Whole on the screen, above the footer.
                    self.assertGreaterEqual(window["x"], area["x"], title)
                    self.assertGreaterEqual(window["y"], area["y"], title)
                    self.assertLessEqual(window["x"] + window["width"],
                                         area["x"] + area["width"] + 0.5, title)
                    self.assertLessEqual(window["y"] + window["height"], footer + 0.5, title)
                    # At its designed place where it fits there; else moved the least.
                    for i, along in enumerate(("x", "y")):
                        limit = area[("width", "height")[i]] - size[i]
                        where = window[along] - area[along]
                        self.assertGreaterEqual(where, max(0, min(FRAMES[title][i] * low,
                                                                  limit)) - 1, title)
                        self.assertLessEqual(where, max(0, min(FRAMES[title][i] * high,
                                                               limit)) + 1, title)
                    if keys:
                        self.keys(Keys.ESCAPE)
                        wait_until(lambda: self.window(title) is None, 10, what="closed")
                # Pressed where it is drawn, by a finger or the mouse: the program answers.
                main = self.window(MAIN_TITLE)
                factor = (main["width"] - frame[0]) / MAIN_CLIENT[0]
                point = (main["x"] + CLIENT[0] + (START[0] - CLIENT[0]) * factor,
                         main["y"] + CLIENT[1] + (START[1] - CLIENT[1]) * factor)
                if touch:
                    self.tap(*point)
                else:
                    self.click(*point)
                wait_until(self.announced, 10, what="the outcome of a press")
                # Drawn at the device's own pixels: as sharp as the screen, however small.
                ratio = self.js("""const c = qt.querySelector('.qt-window canvas');
                    return c.width / c.getBoundingClientRect().width""")
                self.assertAlmostEqual(ratio, 3 if touch else 1, delta=0.05)
        # The page can still be zoomed with two fingers.
        viewport = self.browser.execute_script(
            "return document.querySelector('meta[name=viewport]').content")
        self.assertNotRegex(viewport, r"user-scalable\s*=\s*(no|0)|maximum-scale")

    def test_a_finger_presses_and_scrolls_and_brings_up_no_keyboard(self):
        self.emulate(1180, 820, touch=True)
        main = self.window(MAIN_TITLE)
        self.tap(main["x"] + START[0], main["y"] + START[1])
        wait_until(self.announced, 10, what="the outcome of a tap on «Запустить»")
        self.assertFalse(self.keyboard_target()["keyboard"], self.keyboard_target())
        # The read-only list takes a tap without a keyboard either.
        self.tap(main["x"] + LIST[0], main["y"] + LIST[1])
        self.assertFalse(self.keyboard_target()["keyboard"], self.keyboard_target())

        self.tap(main["x"] + MENU[CODE_TITLE][0], main["y"] + MENU[CODE_TITLE][1])
        window = wait_until(lambda: self.window(CODE_TITLE), 10, what="the program-code window")
        x0, y0 = window["x"] + CLIENT[0], window["y"] + CLIENT[1]

        def listing(settled=True):
            pixel = self.screenshot(settled)
            return [pixel(x, y) for y in range(y0 + 20, y0 + 440, 3)
                    for x in range(x0 + 30, x0 + 420, 3)]

        before = listing()
        x, y = x0 + 200, y0 + 400
        self.touch("touchStart", (x, y))
        # A fling: 300 pixels up in about 0.4 s, a finger's speed (the pauses make the speed).
        for step in range(1, 21):
            self.touch("touchMove", (x, y - 15 * step))
            time.sleep(0.02)
        self.touch("touchEnd")
        # Once the scroll has run out, the screen stays the same.
        after = listing()
        # Scrolled: other lines of text where the first ones were.
        self.assertGreater(sum(p != q for p, q in zip(before, after)), 1000)
        # Nothing selected: no selection colour anywhere in the text.
        highlight = {p for p in after if p[2] > 150 and p[0] < 100}
        self.assertEqual(highlight, set())
        self.assertFalse(self.keyboard_target()["keyboard"], self.keyboard_target())

    def test_tab_reaches_the_pages_links_and_comes_back(self):
        links = self.browser.execute_script(
            "return [...document.querySelectorAll('footer a')].map(a => a.textContent.trim())")
        self.assertEqual(len(links), 3)
        # Tab into the program, through its controls and out to the footer's links in order.
        seen = []
        for _ in range(12):
            self.keys(Keys.TAB)
            target = self.keyboard_target()
            seen.append(target["text"] or target["tag"])
            if target["text"] == links[-1]:
                break
        self.assertEqual(seen[-3:], links, seen)
        self.assertLessEqual(len(seen), 8, seen)
        # Back into the program: Shift+Tab from the first link reaches it, and the keyboard
        # works there again (Space on «Запустить»).
        for _ in range(3):
            ActionChains(self.browser).key_down(Keys.SHIFT).send_keys(Keys.TAB) \
                .key_up(Keys.SHIFT).perform()
        for _ in range(6):
            ActionChains(self.browser).key_down(Keys.SHIFT).send_keys(Keys.TAB) \
                .key_up(Keys.SHIFT).perform()
            self.keys(Keys.SPACE)
            if self.announced():
                break
        self.assertRegex(self.announced(), r"^Наименьший элемент массива: -?\d+\.")

    def test_no_serious_accessibility_violation(self):
        with open(AXE, encoding="utf-8") as f:
            axe = f.read()

        def violations():
            self.browser.execute_script(axe)
            found = self.browser.execute_async_script(
                "const done = arguments[0]; axe.run(document).then("
                " r => done(r.violations.map(v => ({id: v.id, impact: v.impact,"
                " nodes: v.nodes.map(n => n.target.join(' '))}))), e => done(String(e)))")
            self.assertIsInstance(found, list, found)
            return [v for v in found if v["impact"] in ("serious", "critical")]

        self.assertEqual(violations(), [], "on load")
        self.enable_screen_reader()
        self.press_start()
        wait_until(self.announced, 10, what="the outcome")
        self.assertEqual(violations(), [], "with the screen reader's elements")
        # Every control by its name: the results, both text boxes.
        names = self.js("""return [...qt.querySelectorAll('textarea')]
            .map(e => e.getAttribute('aria-label') || e.labels?.[0]?.textContent || '')""")
        self.assertTrue(all(names), names)
        self.assertIn("Наименьший элемент массива:", " ".join(names))
        for title in (CODE_TITLE, ABOUT_TITLE):
            with self.subTest(title):
                self.choose(title)
                wait_until(lambda: self.window(title), 10, what=title)
                self.assertEqual(violations(), [], title)
                self.keys(Keys.ESCAPE)
                wait_until(lambda: self.window(title) is None, 10, what="closed")

    def test_after_the_first_visit_it_starts_without_the_server(self):
        server = Server()
        self.addCleanup(server.stop)
        self.browser.get(server.origin + "/")
        wait_until(lambda: self.window(MAIN_TITLE), 60, what="the main window")
        # Every file of the build kept, under its version.
        kept = wait_until(lambda: self.browser.execute_async_script("""
            const done = arguments[0];
            navigator.serviceWorker.ready.then(async () => {
              const names = (await caches.keys()).filter(n => n.startsWith('array-exercise-'));
              if (names.length != 1) return done(null);
              const keys = await (await caches.open(names[0])).keys();
              done(keys.map(r => new URL(r.url).pathname));
            }, () => done(null))"""), 60, what="the page's files kept")
        for name in ("/", "/index.html", "/array-exercise.wasm", "/array-exercise.js",
                     "/qtloader.js", "/page.js", "/ya.jpg"):
            self.assertIn(name, kept)
        server.stop()
        self.browser.refresh()
        wait_until(lambda: self.window(MAIN_TITLE), 60, what="the main window, offline")
        self.press_start()
        wait_until(self.announced, 10, what="the outcome, offline")

    def test_files_of_two_builds_are_never_kept_together(self):
        # A server in the middle of an update: the program's script is another build's.
        server = Server(altered("array-exercise.js", "text/javascript",
                                lambda data: data + b"\n// another build\n"))
        self.addCleanup(server.stop)
        # The states the page's service worker goes through, as the page registers it.
        watch = self.browser.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {
            "source": """window.workerStates = [];
                const register = navigator.serviceWorker.register.bind(navigator.serviceWorker);
                navigator.serviceWorker.register = (...args) => register(...args).then(r => {
                  const w = r.installing;
                  if (w) w.addEventListener('statechange', () => workerStates.push(w.state));
                  return r;
                });"""})["identifier"]
        self.addCleanup(self.browser.execute_cdp_cmd, "Page.removeScriptToEvaluateOnNewDocument",
                        {"identifier": watch})
        self.browser.get(server.origin + "/")
        wait_until(lambda: self.window(MAIN_TITLE), 60, what="the main window")
        # The install ends refused: nothing kept.
        states = wait_until(lambda: (lambda s: s if s and s[-1] in ("redundant", "activated")
                                     else None)(self.browser.execute_script(
                                         "return window.workerStates")), 60,
                            what="the service worker's install to end")
        self.assertEqual(states[-1], "redundant", states)
        kept = self.browser.execute_async_script(
            "const done = arguments[0]; caches.keys().then(k => done(k.filter("
            "n => n.startsWith('array-exercise-'))))")
        self.assertEqual(kept, [])

    def test_the_end_of_the_program_says_so_and_offers_a_new_start(self):
        for how in ("mouse", "keyboard", "touch"):
            with self.subTest(how):
                if how == "touch":
                    # On a phone, drawn smaller: «Выход» where it is drawn.
                    self.emulate(390, 844, touch=True)
                    factor = (self.main["width"] - 2 * CLIENT[0]) / MAIN_CLIENT[0]
                    x, y = MENU["Выход"]
                    self.tap(self.main["x"] + CLIENT[0] + (x - CLIENT[0]) * factor,
                             self.main["y"] + CLIENT[1] + (y - CLIENT[1]) * factor)
                else:
                    self.setUp()
                    self.choose("Выход")
                # Qt takes its windows away before the program's end reaches the page: the
                # message comes a moment after them.
                wait_until(lambda: not self.windows(), 10, what="the program to end")
                wait_until(lambda: self.browser.execute_script(
                    "const s = document.getElementById('status');"
                    "return !s.hidden && s.innerText.includes('Программа завершена')"),
                    10, what="the page to say that the program ended")
                if how == "mouse":
                    self.browser.find_element("id", "restart").click()
                elif how == "touch":
                    self.tap(*(lambda r: (r["x"] + r["width"] / 2, r["y"] + r["height"] / 2))(
                        self.browser.execute_script("return JSON.parse(JSON.stringify("
                                                    "document.getElementById('restart')"
                                                    ".getBoundingClientRect()))")))
                else:
                    # The button has the keyboard as the message appears.
                    self.keys(Keys.ENTER)
                self.main = wait_until(lambda: self.window(MAIN_TITLE), 60,
                                       what="the program again")
                if how != "touch":
                    self.press_start()
                    wait_until(self.announced, 10, what="an outcome after the new start")

    def test_loading_and_what_goes_wrong_said_in_russian(self):
        # The program is given as its size, read as it comes: a partial download is refused.
        truncated = altered("array-exercise.wasm", "application/wasm",
                            lambda data: data[:3_000_000])
        missing = altered("array-exercise.wasm", None, None)
        for handler, words in ((truncated, "загрузка прервалась"), (missing, "не загрузилась")):
            with self.subTest(words):
                server = Server(handler)
                self.addCleanup(server.stop)
                self.browser.get(server.origin + "/")
                status = wait_until(lambda: (lambda t: t if "не загрузилась" in t else None)(
                    self.browser.execute_script(
                        "return document.getElementById('status').innerText")), 30,
                    what="the message")
                self.assertIn(words, status)
                self.assertEqual(self.windows(), [])
                self.assertTrue(self.browser.find_element("id", "restart").is_displayed())
        # Opened from the disk, not from a server.
        self.browser.get("file://" + os.path.join(PAGE, "index.html"))
        status = wait_until(lambda: self.browser.execute_script(
            "return document.getElementById('status-text')?.textContent"), 10, what="a message")
        self.assertIn("через веб-сервер", status)

    def test_the_served_folder_holds_the_pages_files_and_their_compressed_twins(self):
        names = set(os.listdir(PAGE))
        self.assertNotIn("array-exercise.html", names)
        self.assertNotIn("qtlogo.svg", names)
        for name in ("array-exercise.wasm", "array-exercise.js", "qtloader.js"):
            with open(os.path.join(PAGE, name), "rb") as f:
                original = f.read()
            with self.subTest(name):
                with open(os.path.join(PAGE, name + ".gz"), "rb") as f:
                    self.assertEqual(gzip.decompress(f.read()), original)
                if shutil.which("brotli"):
                    self.assertEqual(subprocess.run(
                        ["brotli", "-d", "-c", os.path.join(PAGE, name + ".br")],
                        capture_output=True, check=True).stdout, original)
        # The page's policy is the strict one, with Qt's style blocks by hash and no more.
        meta, strict = page_policy()
        self.assertEqual(meta, strict)
        # Installable: the manifest in Russian, with its icons.
        with open(os.path.join(PAGE, "array-exercise.webmanifest"), encoding="utf-8") as f:
            manifest = json.load(f)
        self.assertEqual(manifest["name"], MAIN_TITLE)
        self.assertEqual(manifest["display"], "standalone")
        self.assertEqual({i["sizes"] for i in manifest["icons"]}, {"192x192", "512x512"})
        for icon in manifest["icons"]:
            with open(os.path.join(PAGE, icon["src"]), "rb") as f:
                png = f.read(24)
            size = int(icon["sizes"].split("x")[0])
            self.assertEqual((int.from_bytes(png[16:20], "big"), int.from_bytes(png[20:24], "big")),
                             (size, size))


if __name__ == "__main__":
    unittest.main()
