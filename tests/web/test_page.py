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
import http.server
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
from xsession import wait_until  # noqa: E402

PAGE = os.environ.get("ARRAY_EXERCISE_PAGE", "")
MAIN_TITLE = "Задача 5. Массив"
CODE_TITLE = "Код программы"
ABOUT_TITLE = "Об авторе"
CHANNEL = "https://video.example.com/c/velozar"
ENABLE_SCREEN_READER = "Включить поддержку программ чтения с экрана"
LINE = re.compile(r"^(\d+)-й элемент = (-?\d+)$")
# Where a pointer finds things in the main window, from its frame's top-left corner: Qt's web
# frame (a 4-pixel border, a 26-pixel title bar) around the designed client area, whose menu
# bar is 19 pixels high; the menu items where Qt lays out their texts in the designed font.
START = (4 + 320 + 273 // 2, 26 + 19 + 256 + 49 // 2)
LIST = (4 + 3 + 50, 26 + 19 + 8 + 100)
MENU = {CODE_TITLE: (57, 35), "Об авторе": (144, 35), "Выход": (205, 35)}
PHOTO = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets",
                     "photo.jpg")
# Qt's web frame around a client area: a 4-pixel border, a 26-pixel title bar.
CLIENT = (4, 26)
# Where the design puts each window's frame, from the top-left corner of the page.
FRAMES = {MAIN_TITLE: (258, 128), CODE_TITLE: (172, 116), ABOUT_TITLE: (213, 125)}
# Qt's windows live in a shadow tree of the page.
QT = "const qt = document.getElementById('qt-shadow-container')?.shadowRoot;"


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class Page(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        handler = functools.partial(QuietHandler, directory=PAGE)
        cls.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        threading.Thread(target=cls.server.serve_forever, daemon=True).start()
        cls.origin = f"http://127.0.0.1:{cls.server.server_address[1]}"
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
        cls.server.shutdown()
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

    def screenshot(self):
        """The page as the browser draws it: a function from a point to its (r, g, b)."""
        png = base64.b64decode(self.browser.execute_cdp_cmd(
            "Page.captureScreenshot", {"format": "png"})["data"])
        width = int.from_bytes(png[16:20], "big")
        raw = subprocess.run(["convert", "png:-", "-depth", "8", "rgb:-"], input=png,
                             capture_output=True, check=True).stdout
        return lambda x, y: tuple(raw[(y * width + x) * 3:(y * width + x) * 3 + 3])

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
        errors = [entry for entry in self.browser.get_log("browser")
                  if entry["level"] == "SEVERE"]
        self.assertEqual(errors, [])
        self.assertEqual([w["title"] for w in self.windows()], [MAIN_TITLE])
        main = self.window(MAIN_TITLE)
        # The frame where the design puts the window, around the client area at its designed
        # size (728 by 353 with the menu bar).
        self.assertEqual((main["x"], main["y"]), FRAMES[MAIN_TITLE])
        self.assertEqual((main["width"], main["height"]), (4 + 728 + 4, 26 + 353 + 4))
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
        time.sleep(0.5)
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
            # Qt's windows without a title bar: its tooltips.
            return self.js("""return [...qt.querySelectorAll('.qt-window:not(.has-title)')]
                .filter(w => getComputedStyle(w).display != 'none').length""")

        def rest_at(x, y):
            action = ActionBuilder(self.browser)
            action.pointer_action.move_to_location(x, y).move_to_location(x + 3, y + 2)
            action.perform()

        main = self.window(MAIN_TITLE)
        rest_at(main["x"] + START[0], main["y"] + START[1])
        deadline = time.monotonic() + 1.5  # three times the wake-up delay
        while time.monotonic() < deadline:
            self.assertEqual(tooltips(), 0, "the button has no tooltip")
            time.sleep(0.1)
        rest_at(main["x"] + LIST[0], main["y"] + LIST[1])
        wait_until(tooltips, 8, what="the list's tooltip")
        # Hidden after about 2.5 s: before Qt's own ten seconds.
        wait_until(lambda: tooltips() == 0, 8.5, what="the tooltip to hide")

    def test_the_menu_opens_each_window_modal_and_again_as_it_was_left(self):
        self.enable_screen_reader()
        for item, title in ((CODE_TITLE, CODE_TITLE), ("Об авторе", ABOUT_TITLE)):
            with self.subTest(item):
                self.choose(item)
                window = wait_until(lambda: self.window(title), 10, what=f"the window {title}")
                self.assertEqual((window["x"], window["y"]), FRAMES[title])
                # The main window takes no click meanwhile: its button does nothing.
                self.press_start()
                time.sleep(0.5)
                self.assertEqual(self.label_texts()[0], "Наименьший элемент массива:")
                self.assertEqual(self.announced(), "")
                # Moved by its title bar, closed by its close button: it comes back there.
                start = (window["x"] + 100, window["y"] + 10)
                action = ActionBuilder(self.browser)
                action.pointer_action.move_to_location(*start).pointer_down() \
                    .move_to_location(start[0] + 40, start[1] + 30).pointer_up()
                action.perform()
                moved = wait_until(lambda: (lambda w: w if (w["x"], w["y"]) == (
                    window["x"] + 40, window["y"] + 30) else None)(self.window(title)), 10,
                    what="the window to move with the pointer")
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
        time.sleep(0.5)
        top = listing()
        self.keys(Keys.PAGE_DOWN, Keys.PAGE_DOWN)
        time.sleep(0.5)
        scrolled = listing()
        self.assertGreater(differing(top, scrolled), 5000, "the listing did not scroll")
        self.keys(Keys.ESCAPE)
        wait_until(lambda: self.window(CODE_TITLE) is None, 10, what="the window to close")
        self.keys(Keys.F10, Keys.ENTER)
        wait_until(lambda: self.window(CODE_TITLE), 10, what="the program-code window again")
        time.sleep(0.5)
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


if __name__ == "__main__":
    unittest.main()
