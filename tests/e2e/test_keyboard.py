"""The program driven from the keyboard alone, as by someone who cannot use a mouse."""
import unittest

from main_window import MainWindow
from xsession import XSession, wait_until

TASK = ("Задача 5. \nСформировать массив, состоящий из 15 \nэлементов, с помощью функции "
        "случайных чисел в \nдиапазоне значений от -15 до 120. Определить \nминимальный "
        "(наименьший) элемент массива.")
AUTHOR = ("Об авторе.\nСоздатель - velozar.\nЯ учусь в Вербинской Школе \nГрафики и \n"
          "Информатики (ВШГИ).")


class Keyboard(unittest.TestCase):
    def setUp(self):
        self.session = XSession()
        self.addCleanup(self.session.close)
        self.app = self.session.start_program()
        self.main = MainWindow(self.session, self.session.find_window(MainWindow.TITLE))
        self.session.run("xdotool", "windowactivate", "--sync", self.main.window)

    def test_tab_walks_the_controls_and_space_presses_the_button(self):
        s = self.session
        self.assertEqual(s.copy_all(), TASK)  # the task text has the focus at start
        s.key("Tab")  # to «Запустить»; the strip takes no focus
        s.key("space")
        s.key("Tab")  # to the list
        lines = wait_until(lambda: s.copy_all().splitlines(), what="the list")
        self.assertEqual(len(lines), 15)
        self.assertTrue(lines[0].startswith("1-й элемент = "), lines[0])
        s.key("Tab")  # round again to the task text
        self.assertEqual(s.copy_all(), TASK)

    def test_about_window_opens_with_focus_in_its_text(self):
        s = self.session
        self.main.choose("Об авторе")
        about = s.find_window("Об авторе")
        s.run("xdotool", "windowactivate", "--sync", about)
        self.assertEqual(s.copy_all(), AUTHOR)


if __name__ == "__main__":
    unittest.main()
