# SPDX-FileCopyrightText: 2026 The array-exercise developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""The Windows program, array-exercise.exe, under Wine on Xvfb with openbox, driven from outside
as a person at the screen would: its main window, a press of «Запустить» (the list read through
the clipboard, the two results read off the screen), the About window's photograph and its
links handed to the Windows shell, «Выход»; and the installer, silent, for one user and for
all, with the installed program started and the uninstaller run.

ARRAY_EXERCISE names the .exe, ARRAY_EXERCISE_INSTALLER the installer; WINEPREFIX a Wine
prefix made by `wineboot --init`."""
import glob
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile
import unittest
import urllib.parse

from design import ABOUT_TITLE, CODE_TITLE, FRAMES, IMAGE1, LABEL4, MAIN_TITLE
from main_window import (CHANNEL, CLIENT, MENU_ITEMS, MainWindow, OnScreenTestCase,
                         assert_element_lines, logged_lines, write_opener)
from test_about_window import photo_pixel
from xsession import wait_until

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "executable"))
from pe_image import (KNOWN_DLLS, PeImage,  # noqa: E402
                      never_searched_for)

PREFIX = os.environ.get("WINEPREFIX", "")
# Wine's loader for the programs' architecture (tests/windows.cmake), for every Windows program
# the suite runs, its own tools and Wine's.
WINE = shlex.split(os.environ.get("ARRAY_EXERCISE_RUNNER", "wine"))
UNINSTALL_KEY = r"Software\Microsoft\Windows\CurrentVersion\Uninstall\ArrayExercise"
SHORTCUT = "Задача 5. Массив.lnk"
# The two results under the button's row: client-area left, top of Label1 and Label2, and a
# strip wide enough for the longest caption.
RESULT_LABELS = ((248, 136), (248, 184))
RESULT_STRIP = (440, 24)


def ocr_line(session, x, y, w, h):
    """One line of Russian text on the screen, read by tesseract from an enlarged grey copy."""
    with tempfile.TemporaryDirectory() as tmp:
        shot, png = os.path.join(tmp, "shot.png"), os.path.join(tmp, "line.png")
        session.run("import", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}", "+repage", shot,
                    check=True)
        subprocess.run(["convert", shot, "-resize", "400%", "-colorspace", "gray", "-normalize",
                        png], check=True)
        text = subprocess.run(["tesseract", png, "-", "-l", "rus", "--psm", "7"],
                              capture_output=True, text=True, check=True).stdout
    # Whatever dash tesseract sees, the program writes a hyphen-minus.
    return re.sub("[\u2010-\u2015\u2212]", "-", text).strip()


class WindowsProgram(OnScreenTestCase):
    # Wine starts a program in one to three seconds; the first start of a fresh prefix, more.
    START_TIMEOUT = 60.0

    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        cls.bin = tempfile.mkdtemp(prefix="fake-opener-")
        write_opener(cls.bin)
        # Wine's shell sends web addresses to winebrowser, which runs the desktop's opener.
        # Pictures get the same treatment here, so that the shell call for ya.jpg shows too.
        reg("add", r"HKCR\.jpg", "/ve", "/d", "jpegfile", "/f")
        reg("add", r"HKCR\jpegfile\shell\open\command", "/ve", "/d", 'winebrowser "%1"', "/f")

    @classmethod
    def tearDownClass(cls):
        super().tearDownClass()
        shutil.rmtree(cls.bin, ignore_errors=True)

    def start_in(self, cwd, program=None, env=None):
        self.log = os.path.join(cwd, "opener.log")
        return self.start_main(cwd=cwd, program=program, env={
            "PATH": self.bin + os.pathsep + os.environ.get("PATH", ""),
            "OPENER_LOG": self.log,
            **(env or {}),
        })

    def test_start_lists_fifteen_elements_and_shows_the_smallest(self):
        main = self.start_in(self.session.tmp)
        _, _, w, h = self.session.client_geometry(main.window)
        self.assertEqual(w, CLIENT[0])
        self.assertTrue(15 <= h - CLIENT[1] <= 40, f"menu bar of {h - CLIENT[1]} px")
        main.press_start()
        lines = main.list_text().splitlines()
        assert_element_lines(self, lines)
        values = [int(line.rsplit("= ", 1)[1]) for line in lines]
        smallest = min(values)
        ox, oy = main.client_origin()
        shown = [ocr_line(self.session, ox + x, oy + y - 2, *RESULT_STRIP)
                 for x, y in RESULT_LABELS]
        self.assertRegex(shown[0], r"элемент\s+массива:\s*" + re.escape(str(smallest)) + "$")
        self.assertRegex(shown[1], r"элемента:\s*" + str(values.index(smallest) + 1) + "$")

    def test_about_window_shows_the_photograph_and_hands_targets_to_the_shell(self):
        # The program copied into a folder named in Cyrillic and started there: it runs from
        # anywhere, and the shell call must carry the folder's name intact.
        cwd = os.path.join(self.session.tmp, "Уроки информатики")
        os.makedirs(cwd, exist_ok=True)
        with open(os.path.join(cwd, "ya.jpg"), "wb") as f:
            f.write(b"not really a picture; the opener only logs its name")
        program = shutil.copy(os.environ["ARRAY_EXERCISE"], cwd)
        main = self.start_in(cwd, program)
        main.choose("Об авторе")
        window = self.session.find_window(ABOUT_TITLE, 20)
        x, y, _, _ = self.session.client_geometry(window)
        self.session.run("xdotool", "mousemove", "0", "0")  # no tooltip over the picture
        # Wine maps the window before the program's first painting reaches the screen, which
        # until then shows black: the photograph is looked for until it is there, as a person
        # looks at the window once it is drawn.
        spots = ((0, 0), (289, 0), (0, 328), (289, 328), (196, 150), (100, 250))
        seen = []

        def photograph_shown():
            rows = self.session.pixels(x + IMAGE1[0], y + IMAGE1[1], IMAGE1[2], IMAGE1[3])
            seen[:] = [(px, py, rows[py][px]) for px, py in spots]
            return all(abs(got - want) <= 3 for px, py, pixel in seen
                       for got, want in zip(pixel, photo_pixel(px, py)))

        try:
            wait_until(photograph_shown, 10, interval=0.1, what="the photograph")
        except TimeoutError:
            self.fail(f"the photograph's pixels (x, y, colour): {seen}")

        self.session.click(x + LABEL4[0] + 10, y + LABEL4[1] + 10)
        wait_until(lambda: logged_lines(self.log), 20, what="«Тык» to reach the opener")
        self.session.click(x + IMAGE1[0] + IMAGE1[2] // 2, y + IMAGE1[1] + IMAGE1[3] // 2)
        wait_until(lambda: len(logged_lines(self.log)) == 2, 20,
                   what="the photograph's file to reach the opener")
        link, picture = logged_lines(self.log)
        self.assertEqual(link, CHANNEL)
        self.assertEqual(urllib.parse.unquote(picture),
                         "file://" + os.path.realpath(os.path.join(cwd, "ya.jpg")))
        self.assertTrue(self.session.is_viewable(window))

    def test_keyboard_alone_runs_the_whole_program(self):
        self.start_in(self.session.tmp)
        wait_until(lambda: len(self.main.menu_items()) == 3, what="the window to paint")
        s = self.session
        s.key("Tab")  # from the task text to «Запустить»
        s.key("Return")
        s.key("Tab")  # to the list
        assert_element_lines(self, s.copy_all().splitlines())
        for keys, title in ((["F10"], CODE_TITLE), (["alt", "Right"], ABOUT_TITLE)):
            with self.subTest(keys=keys):
                for key in keys:
                    s.key(key)
                s.key("Return")
                window = s.find_window(title, 20)
                s.key("Escape")
                wait_until(lambda: not s.is_viewable(window), 10, what=f"{title} to close")
                # As a person would, wait until the main window has the keyboard again.
                wait_until(lambda: s.run("xdotool", "getactivewindow").strip() ==
                           self.main.window, 10, what="the main window to be active")
        s.key("alt")
        s.key("Left")  # from the first item round to «Выход»
        s.key("Return")
        self.assertEqual(self.app.wait(30), 0)

    def test_windows_have_a_fixed_frame_at_their_designed_places_and_only_hide(self):
        main = self.start_in(self.session.tmp)
        s = self.session

        def check_style_and_hints(title, x_window):
            w = win32(title)
            self.assertIsNotNone(w, title)
            style = w["style"]
            self.assertEqual(style & (WS_CAPTION | WS_SYSMENU), WS_CAPTION | WS_SYSMENU, title)
            self.assertFalse(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX),
                             f"{title}: style {style:#x}")
            # The window manager is told that the size is fixed: minimum = maximum.
            hints = s.prop(x_window, "WM_NORMAL_HINTS")
            sizes = re.findall(r"program specified (minimum|maximum) size: (\d+) by (\d+)", hints)
            self.assertEqual(len(sizes), 2, hints)
            self.assertEqual(sizes[0][1:], sizes[1][1:], hints)
            return w

        w = check_style_and_hints(MAIN_TITLE, main.window)
        self.assertEqual(w["rect"][:2], FRAMES[MAIN_TITLE])

        def moves_and_comes_back(title, x_window):
            first = check_style_and_hints(title, x_window)
            self.assertEqual(first["rect"][:2], FRAMES[title])
            # The user moves it, and closes it with the close button of the window menu
            # (Alt+F4); the next showing is the same native window, where the user left it.
            s.run("xdotool", "windowmove", x_window, "100", "90")
            moved = wait_until(lambda: (w := win32(title)) and w["rect"][:2] !=
                               first["rect"][:2] and w, 10, what="the window to move")
            s.run("xdotool", "windowactivate", "--sync", x_window)
            s.key("alt+F4")
            wait_until(lambda: not s.is_viewable(x_window), 10, what=f"{title} to close")
            hidden = win32(title)
            self.assertIsNotNone(hidden, "the native window is gone")
            self.assertEqual(hidden["hwnd"], first["hwnd"])
            self.assertFalse(hidden["visible"])
            wait_until(lambda: s.run("xdotool", "getactivewindow").strip() == main.window,
                       10, what="the main window to be active")
            main.choose(title)
            s.find_window(title, 20)
            again = win32(title)
            self.assertEqual(again["hwnd"], first["hwnd"])
            self.assertEqual(again["rect"], moved["rect"])
            s.key("Escape")
            wait_until(lambda: not win32(title)["visible"], 10, what=f"{title} to close")

        for title in ("Код программы", ABOUT_TITLE):
            with self.subTest(title):
                main.choose(title)
                x_window = s.find_window(title, 20)
                try:
                    moves_and_comes_back(title, x_window)
                finally:
                    # One fault, one failure: the next window opens from a main window that
                    # no window left open covers.
                    if s.is_viewable(x_window):
                        s.close_window(x_window)
                        wait_until(lambda: not s.is_viewable(x_window), 10,
                                   what=f"{title} to close")

    def test_screen_readers_find_every_control_and_are_told_the_outcome(self):
        client = os.environ.get("ARRAY_EXERCISE_UIA_CLIENT")
        if not client:
            self.skipTest("no UI Automation client: mingw-w64 before 11 lacks its interfaces")
        # Wine's trace of the UI Automation calls the program makes, where the client cannot
        # watch notifications itself.
        main = self.start_in(self.session.tmp, env={"WINEDEBUG": "+uiautomation"})
        wait_until(lambda: len(main.menu_items()) == 3, what="the window to paint")
        done = wine(client, MAIN_TITLE, "--press", "Запустить", "--wait", "10", check=False)
        self.assertEqual(done.returncode, 0, done.stderr.decode())
        out = done.stdout.decode()
        before, after = out.split("\npressed\t")

        def elements(text):
            return re.findall(r"^element\t(\d+)\t(.*)\t", text, re.MULTILINE)

        seen = set(elements(before))
        for control in ((UIA_WINDOW, MAIN_TITLE), (UIA_BUTTON, "Запустить"),
                        (UIA_EDIT, "Условие задачи"), (UIA_EDIT, "Все элементы массива"),
                        (UIA_TEXT, "Наименьший элемент массива: "),
                        (UIA_TEXT, "Номер этого элемента:"), (UIA_SEPARATOR, "Разделитель"),
                        (UIA_MENU_BAR, ""), *((UIA_MENU_ITEM, item) for item in MENU_ITEMS)):
            self.assertIn((str(control[0]), control[1]), seen)

        # The press at the button's rectangle filled the array; the labels' names say the
        # outcome, and the notification says the same.
        values = [int(line.rsplit("= ", 1)[1]) for line in main.list_text().splitlines()]
        self.assertEqual(len(values), 15)
        smallest = min(values)
        texts = [name for kind, name in elements(after) if kind == str(UIA_TEXT)]
        self.assertEqual(texts, [f"Наименьший элемент массива: {smallest}",
                                 f"Номер этого элемента: {values.index(smallest) + 1}"])
        outcome = ". ".join(texts)
        heard = re.findall(r"^notification\t(\d+)\t(\d+)\t(.*)\t", after, re.MULTILINE)
        if not heard:
            self.assertRegex(before, r"(?m)^unwatched\t", "no notification reached the client")
            heard = [(kind, processing, wine_string(text)) for kind, processing, text in
                     re.findall(r"UiaRaiseNotificationEvent \(\w+, (\d+), (\d+), "
                                r'L"((?:[^"\\]|\\.)*)"', self.session.output(self.app))]
        self.assertEqual(heard, [(str(NOTIFICATION_OTHER), str(PROCESSING_ALL), outcome)])

    def test_loads_no_dll_planted_beside_it(self):
        """A copy of the program on a USB stick, with a DLL planted beside it under the name of
        every system DLL the program uses that is not one of Windows' KnownDLLs (and of UI
        Automation's, which Qt loads by name), and Wine told to prefer such a DLL to its own,
        as Windows does: the program runs through, and none of them is ever loaded.

        Wine's own system DLLs import some of those names too, and Wine 8 looks for them beside
        the program as it loads them (Windows takes a KnownDLL's imports from the system
        folder): a control program that imports the same KnownDLLs and nothing else, run beside
        the same DLLs, shows which. Those are Wine's doing, not the program's, and are left
        out."""
        image = PeImage(os.environ["ARRAY_EXERCISE"])
        names = sorted({name.lower() for name in image.imports() + image.delay_imports()
                        if not never_searched_for(name)} | {"uiautomationcore.dll"})
        self.assertIn("version.dll", names)
        control = PeImage(os.environ["ARRAY_EXERCISE_KNOWN_DLLS_CONTROL"])
        self.assertEqual([n for n in control.imports() + control.delay_imports()
                          if not never_searched_for(n)], [])
        self.assertLessEqual({n.lower() for n in image.imports() if n.lower() in KNOWN_DLLS},
                             {n.lower() for n in control.imports()})
        # A planted DLL that Wine's libraries load can stop the control before the next one
        # is reached: again without those, until it loads none.
        for run in range(len(names)):
            folder, env = self.plant(f"control-{run}", names)
            subprocess.run([*WINE, shutil.copy(os.environ["ARRAY_EXERCISE_KNOWN_DLLS_CONTROL"],
                                                folder)],
                           env={**self.session.env, **env}, capture_output=True, timeout=120)
            wines_own = {name[:-len(".loaded")]
                         for name in os.listdir(os.path.join(folder, "loaded"))}
            if not wines_own:
                break
            names = [name for name in names if name not in wines_own]
        self.assertIn("dwmapi.dll", names)

        folder, env = self.plant("usb-stick", names)
        program = shutil.copy(os.environ["ARRAY_EXERCISE"], folder)
        main = self.start_in(folder, program, env=env)
        main.press_start()
        assert_element_lines(self, main.list_text().splitlines())
        main.choose("Об авторе")
        window = self.session.find_window(ABOUT_TITLE, 20)
        self.session.key("Escape")
        wait_until(lambda: not self.session.is_viewable(window), 10, what="the About window to close")
        main.choose("Выход")
        self.assertEqual(self.app.wait(30), 0)
        self.assertEqual(sorted(os.listdir(os.path.join(folder, "loaded"))), [])

    def plant(self, name, dlls):
        """A new folder with the decoy in it under each of these names, and the environment
        that has Wine prefer them to its own DLLs and the decoy say when it is loaded."""
        folder = os.path.join(self.session.tmp, name)
        os.makedirs(os.path.join(folder, "loaded"))
        for dll in dlls:
            shutil.copy(os.environ["ARRAY_EXERCISE_DECOY"], os.path.join(folder, dll))
        return folder, {
            "WINEDLLOVERRIDES": (os.environ.get("WINEDLLOVERRIDES", "") + ";" +
                                 ",".join(dll[:-len(".dll")] for dll in dlls) + "=n,b"),
            "ARRAY_EXERCISE_DECOY_LOG": windows_path(os.path.join(folder, "loaded"))}

    def test_exit_ends_the_program_with_status_zero(self):
        main = self.start_in(self.session.tmp)
        main.choose("Выход")
        self.assertEqual(self.app.wait(30), 0)


# Window styles (winuser.h).
WS_CAPTION, WS_SYSMENU, WS_THICKFRAME = 0x00C00000, 0x00080000, 0x00040000
WS_MINIMIZEBOX, WS_MAXIMIZEBOX = 0x00020000, 0x00010000
# UI Automation's control types (uiautomationclient.h) and the notification the program raises:
# NotificationKind_Other, NotificationProcessing_All.
UIA_BUTTON, UIA_EDIT, UIA_MENU_BAR, UIA_MENU_ITEM = 50000, 50004, 50010, 50011
UIA_TEXT, UIA_WINDOW, UIA_SEPARATOR = 50020, 50032, 50038
NOTIFICATION_OTHER, PROCESSING_ALL = 4, 2


def win32(title):
    """The top-level window with this title as Win32 sees it (tests/e2e/win32_probe.cpp): a
    dict of hwnd, style, exstyle, rect (left, top, right, bottom), visible, and the file names
    and ids of its process and of the process that started it; None if there is none."""
    probe = os.environ["ARRAY_EXERCISE_WIN32_PROBE"]
    done = wine(probe, title, check=False)
    if done.returncode != 0:
        # The probe ends with 0 whatever it finds: anything else is Wine failing to run it,
        # which one more run tells apart from a failure that stays.
        done = wine(probe, title)
    out = done.stdout.decode()
    fields = dict(re.findall(r"(\w+)=(\S+)", out))
    if "hwnd" not in fields:
        return None
    return {"hwnd": fields["hwnd"], "style": int(fields["style"], 16),
            "exstyle": int(fields["exstyle"], 16),
            "rect": tuple(int(n) for n in fields["rect"].split(",")),
            "visible": fields["visible"] == "1",
            "process": fields["process"].lower(), "pid": int(fields["pid"]),
            "parent": fields["parent"].lower(), "parent_pid": int(fields["parent_pid"])}


def wine_string(traced):
    """A string as Wine's trace writes it (debugstr_w): characters beyond ASCII as \\hhhh."""
    return re.sub(r"\\([0-9a-f]{4})|\\(.)", lambda m: chr(int(m.group(1), 16)) if m.group(1)
                  else {"n": "\n", "t": "\t", "r": "\r"}.get(m.group(2), m.group(2)), traced)


def windows_path(path):
    """A Linux path as Wine's programs see it, on drive Z:."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def wine(*args, check=True):
    done = subprocess.run([*WINE, *args], capture_output=True, timeout=120)
    if check and done.returncode != 0:
        # What Wine printed is the only account of why it failed.
        raise AssertionError(f"wine {' '.join(args)}: exit status {done.returncode}\n"
                             + done.stderr.decode(errors="replace"))
    return done


# The registry as Windows' own programs see it: the 64-bit view in a 64-bit Windows. Wine's
# reg.exe may be its 32-bit one (with wine32 installed), which sees the 32-bit programs' view.
NATIVE_VIEW = [] if os.environ.get("WINEARCH") == "win32" else ["/reg:64"]


def reg(command, *args, check=True):
    return wine("reg", command, *args, *NATIVE_VIEW, check=check)


def registry_value(root, name):
    """A value of the uninstall entry, or None when the entry is not there."""
    with tempfile.TemporaryDirectory() as tmp:
        exported = os.path.join(tmp, "key.reg")
        if reg("export", rf"{root}\{UNINSTALL_KEY}", exported, "/y",
               check=False).returncode != 0:
            return None
        with open(exported, encoding="utf-16") as f:
            text = f.read()
    match = re.search(rf'^"{name}"="(.*)"\r?$', text, re.MULTILINE)
    # .reg files escape backslashes and quotes with a backslash.
    return match and re.sub(r"\\(.)", r"\1", match.group(1))


def unix_path(windows_path):
    """Where a path on Wine's drive C: is on Linux."""
    drive, rest = windows_path.split(":", 1)
    assert drive.upper() == "C", windows_path
    return os.path.join(PREFIX, "drive_c", *filter(None, rest.split("\\")))


class WindowsInstaller(OnScreenTestCase):
    START_TIMEOUT = 60.0

    def setUp(self):
        super().setUp()
        self.addCleanup(self.leave_nothing_installed)

    def leave_nothing_installed(self):
        """After each test, whatever it left if it failed midway: the program ended, and no
        installation, so that the next test installs afresh where it asks."""
        wine("taskkill", "/f", "/im", "array-exercise.exe", check=False)
        for root, _, shortcut in self.scopes().values():
            location = registry_value(root, "InstallLocation")
            if location is not None:
                reg("delete", rf"{root}\{UNINSTALL_KEY}", "/f", check=False)
                shutil.rmtree(unix_path(location), ignore_errors=True)
            if os.path.exists(shortcut):
                os.remove(shortcut)

    def scopes(self):
        user_dirs = glob.glob(os.path.join(PREFIX, "drive_c", "users", "*", "AppData"))
        user_dirs = [d for d in user_dirs if "/Public/" not in d]
        self.assertEqual(len(user_dirs), 1, user_dirs)
        appdata = user_dirs[0]
        return {
            "/CurrentUser": ("HKCU", os.path.join(appdata, "Local", "Programs", "ArrayExercise"),
                             os.path.join(appdata, "Roaming", "Microsoft", "Windows",
                                          "Start Menu", "Programs", SHORTCUT)),
            "/AllUsers": ("HKLM", os.path.join(PREFIX, "drive_c", "Program Files",
                                               "ArrayExercise"),
                          os.path.join(PREFIX, "drive_c", "ProgramData", "Microsoft", "Windows",
                                       "Start Menu", "Programs", SHORTCUT)),
        }

    def test_installs_silently_starts_and_uninstalls(self):
        installer = os.environ["ARRAY_EXERCISE_INSTALLER"]
        for scope, (root, folder, shortcut) in self.scopes().items():
            with self.subTest(scope):
                self.assertEqual(wine(installer, "/S", scope).returncode, 0)
                program = os.path.join(folder, "array-exercise.exe")
                self.assertTrue(os.path.isfile(program))
                self.assertTrue(os.path.isfile(shortcut))
                self.assertEqual(registry_value(root, "DisplayName"), "Задача 5. Массив")
                # "C:\...\uninstall.exe" /S, and the scope
                uninstall = re.fullmatch(r'"([^"]+uninstall\.exe)"(.*)',
                                         registry_value(root, "QuietUninstallString") or "")
                self.assertIsNotNone(uninstall)

                self.start_main(program=program)
                self.main.choose("Выход")
                self.assertEqual(self.app.wait(30), 0)

                # As Windows' list of apps runs it: the uninstaller copies itself away and
                # returns at once, then removes everything.
                wine(uninstall.group(1), *uninstall.group(2).split())
                wait_until(lambda: not os.path.exists(folder), 60,
                           what="the uninstaller to remove the program's folder")
                self.assertFalse(os.path.exists(shortcut))
                self.assertIsNone(registry_value(root, "DisplayName"))

    def test_finish_page_starts_the_program_through_the_users_shell(self):
        """The installer's finish page starts the installed program through Explorer, the
        user's shell, never as a process of its own: an installer with an administrator's rights
        would pass them on to the program, and on to the browser it opens."""
        setup = self.session.start_program(program=os.environ["ARRAY_EXERCISE_INSTALLER"])
        self.addCleanup(lambda: setup.poll() is None and setup.kill())
        s = self.session
        # The licence, the folder, the files being installed, then the finish page, whose
        # "run" box is ticked: Enter goes on through each, as a person pressing it when each
        # page shows would.
        installer = wait_until(lambda: s.run("xdotool", "search", "--onlyvisible", "--name",
                                             "Задача 5").split(), 60, what="the installer")[0]
        installer_pid = win32(s.run("xdotool", "getwindowname", installer).rstrip("\n"))["pid"]
        s.run("xdotool", "windowactivate", "--sync", installer)

        def program_started():
            s.key("Return")
            try:
                return wait_until(lambda: win32(MAIN_TITLE), 2, interval=0.2)
            except TimeoutError:
                return None

        wait_until(program_started, 90, interval=0, what="the finish page to start the program")
        self.main = MainWindow(s, s.find_window(MAIN_TITLE, self.START_TIMEOUT))
        started = win32(MAIN_TITLE)
        self.assertEqual(started["process"], "array-exercise.exe")
        # Not the installer's child, whether or not the installer has ended by now: started
        # by Explorer, which may have ended by now too (Wine 8's starts it and ends).
        self.assertNotEqual(started["parent_pid"], installer_pid)
        self.assertIn(started["parent"], ("explorer.exe", "-"))
        self.assertEqual(setup.wait(30), 0)
        self.main.choose("Выход")
        wait_until(lambda: win32(MAIN_TITLE) is None, 30, what="the program to end")
        # For all users where the installer has an administrator's rights (Wine 8 gives every
        # program those), for this user alone where not.
        self.uninstall(next(root for root, _, _ in self.scopes().values()
                            if registry_value(root, "InstallLocation") is not None))

    def uninstall(self, root):
        folder = unix_path(registry_value(root, "InstallLocation"))
        uninstall = re.fullmatch(r'"([^"]+uninstall\.exe)"(.*)',
                                 registry_value(root, "QuietUninstallString") or "")
        wine(uninstall.group(1), *uninstall.group(2).split())
        wait_until(lambda: not os.path.exists(folder), 60,
                   what="the uninstaller to remove the program's folder")
        self.assertIsNone(registry_value(root, "DisplayName"))

    def test_uninstalling_while_the_program_runs_removes_nothing(self):
        root, _, shortcut = self.scopes()["/CurrentUser"]
        windows_folder = "C:\\ArrayExerciseRunning"
        folder = unix_path(windows_folder)
        installed = [os.path.join(folder, name) for name in
                     ("array-exercise.exe", "NOTICES.txt", "uninstall.exe")] + [shortcut]
        installer = os.environ["ARRAY_EXERCISE_INSTALLER"]
        self.assertEqual(wine(installer, "/S", "/CurrentUser", "/D=" + windows_folder)
                         .returncode, 0)
        self.start_main(program=installed[0])
        # Run in place (_?=), so that its own exit code comes back: 2, nothing removed.
        uninstaller = [installed[2], "/S", "_?=" + windows_folder]
        self.assertEqual(wine(*uninstaller, check=False).returncode, 2)
        for path in installed:
            self.assertTrue(os.path.isfile(path), path)
        self.assertEqual(registry_value(root, "DisplayName"), "Задача 5. Массив")
        self.main.choose("Выход")
        self.assertEqual(self.app.wait(30), 0)
        self.assertEqual(wine(*uninstaller, check=False).returncode, 0)
        for path in (installed[0], installed[1], installed[3]):
            self.assertFalse(os.path.exists(path), path)
        self.assertIsNone(registry_value(root, "DisplayName"))
        shutil.rmtree(folder)

    def test_second_installation_goes_to_the_folder_of_the_first(self):
        root, _, _ = self.scopes()["/CurrentUser"]
        installer = os.environ["ARRAY_EXERCISE_INSTALLER"]
        first, second = "C:\\ArrayExerciseFirst", "C:\\ArrayExerciseSecond"
        for folder in (first, second):
            self.assertEqual(wine(installer, "/S", "/CurrentUser", "/D=" + folder).returncode,
                             0)
        self.assertFalse(os.path.exists(unix_path(second)))
        self.assertTrue(os.path.isfile(os.path.join(unix_path(first), "array-exercise.exe")))
        self.assertEqual(registry_value(root, "InstallLocation"), first)
        self.uninstall(root)

    def test_all_users_uninstall_without_rights_asks_for_them(self):
        """Run by a standard user (as Settings runs it), the uninstaller of an all-users install
        starts itself again with an administrator's rights: given them, it removes the program;
        refused them, it says so and removes nothing."""
        root, _, shortcut = self.scopes()["/AllUsers"]
        # A folder without spaces: _?= (run in place, so that the uninstaller's own exit code
        # comes back) takes no quotes.
        windows_folder = "C:\\ArrayExerciseTest"
        folder = os.path.join(PREFIX, "drive_c", "ArrayExerciseTest")
        program = os.path.join(folder, "array-exercise.exe")
        uninstaller = os.path.join(folder, "uninstall.exe")
        # 740 (elevation required), of which Wine hands on the low eight bits.
        for variable, code, removed in (("ARRAY_EXERCISE_STANDARD_USER_INSTALLER", 0, True),
                                        ("ARRAY_EXERCISE_REFUSED_INSTALLER", 740 & 0xFF, False)):
            with self.subTest(variable):
                self.assertEqual(wine(os.environ[variable], "/S", "/AllUsers",
                                      "/D=" + windows_folder).returncode, 0)
                done = wine(uninstaller, "/S", "/AllUsers", "_?=" + windows_folder, check=False)
                self.assertEqual(done.returncode, code)
                self.assertEqual(os.path.isfile(program), not removed)
                self.assertEqual(os.path.isfile(shortcut), not removed)
                self.assertEqual(registry_value(root, "DisplayName"),
                                 None if removed else "Задача 5. Массив")
                # Put right with the real installer, whose uninstaller has the rights.
                self.assertEqual(wine(os.environ["ARRAY_EXERCISE_INSTALLER"], "/S", "/AllUsers",
                                      "/D=" + windows_folder).returncode, 0)
                wine(uninstaller, "/S", "/AllUsers")
                wait_until(lambda: not os.path.exists(folder), 60,
                           what="the uninstaller to remove the program's folder")
                self.assertIsNone(registry_value(root, "DisplayName"))
                self.assertFalse(os.path.exists(shortcut))

if __name__ == "__main__":
    unittest.main()
