#!/usr/bin/python3
"""Questions answered by keys, and the server's address box, on a real X display: Vxs and Vxc
under Xvfb with openbox as the window manager, driven by real X key events.

    /usr/bin/python3 dialog_keys_test.py build/bin/Vxs build/bin/Vxc

Exits 77 (skipped) with the reason when Xvfb or another tool of the desktop is missing.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(HERE, "."))

import realx  # noqa: E402  (puts guidriver on the path)
import guidriver as gd  # noqa: E402
from realx import ARTIFACTS, PROMPT as CLIENT_PROMPT  # noqa: E402

TOOLS = ("Xvfb", "openbox", "xdotool", "xprop", "import", "compare", "dbus-daemon")
DESK = None  # the private desktop, bound by realx.run_cases
SERVER_TITLE = "Voxen - Server"
QUIT_QUESTION = "サーバを終了しますか？"
LOG_QUESTION_TITLE = "/log Command"
OPENER = """#!/bin/sh
printf '%s\\n' "$@" >> "$(dirname "$0")/opened"
"""


def visible_windows(app) -> set:
    try:
        return set(DESK.xdotool("search", "--onlyvisible", "--pid", app.pid).split())
    except gd.GuiError:  # xdotool fails when it finds none
        return set()


def differing_pixels(a: str, b: str) -> str:
    """The count of pixels in which two pictures differ, as ImageMagick tells it."""
    return subprocess.run(["compare", "-metric", "AE", a, b, "null:"], capture_output=True,
                          text=True, timeout=gd.DEFAULT_TIMEOUT).stderr.strip()


def send_key(wid: str, chord: str):
    """A real key press to the X window, made active by the window manager first."""
    DESK.xdotool("windowactivate", "--sync", wid)
    DESK.xdotool("key", "--clearmodifiers", chord)


class DialogCase(unittest.TestCase):
    def setUp(self):
        self.home = tempfile.mkdtemp(prefix="voxen-keys-")
        self.app = None

    def tearDown(self):
        if self._outcome.success is False and ARTIFACTS:
            DESK.screenshot(os.path.join(ARTIFACTS, f"FAIL-{self._testMethodName}.png"))
            if self.app is not None:
                print(f"--- output:\n{self.app.output()[-2000:]}", file=sys.stderr)
        if self.app is not None:
            self.app.close()
        shutil.rmtree(self.home, ignore_errors=True)

    def launch(self, program: str, env=None):
        self.app = DESK.launch([program], env={"HOME": self.home, "VOXEN_HOME": self.home,
                                               **(env or {})})
        return self.app

    def open_dialog(self, ask) -> str:
        """The X id of the window that ask() opens."""
        before = visible_windows(self.app)
        ask()
        return gd.wait_for(lambda: sorted(visible_windows(self.app) - before)[:1],
                           what="the question's window")[0]

    def answer_by_key(self, dialog: str, chord: str):
        """Sends the key; where it leaves the question open, No is pressed for the next case."""
        send_key(dialog, chord)
        try:
            gd.wait_for(lambda: dialog not in visible_windows(self.app),
                        what=f"{chord} to close the question")
        except gd.GuiError:
            self.app.press(self.app.find("いいえ(N)", role="push button"))
            raise


class ServerQuestion(DialogCase):
    def setUp(self):
        super().setUp()
        self.launch(VXS)
        self.window = self.app.window(SERVER_TITLE)
        self.main = gd.wait_for(lambda: sorted(visible_windows(self.app))[:1],
                                what="the main window's X id")[0]

    def ask_to_quit(self) -> str:
        # Alt+F4 is the window manager's close, as the close box is.
        wid = self.open_dialog(lambda: send_key(self.main, "alt+F4"))
        self.assertIsNotNone(self.app.find(QUIT_QUESTION, role="label"))
        return wid

    def test_n_esc_and_alt_n_keep_the_server_and_y_ends_it(self):
        for chord in ("n", "shift+n", "Escape", "alt+n"):
            with self.subTest(key=chord):
                self.answer_by_key(self.ask_to_quit(), chord)
                self.assertTrue(self.app.alive())
                self.assertIn(self.main, visible_windows(self.app))
        send_key(self.ask_to_quit(), "y")
        gd.wait_for(lambda: not self.app.alive(), what="Y to end the server")

    def test_alt_y_still_answers_yes(self):
        send_key(self.ask_to_quit(), "alt+y")
        gd.wait_for(lambda: not self.app.alive(), what="Alt+Y to end the server")

    def test_the_address_box_shows_the_widest_address_whole(self):
        box = self.app.find("Host IP：", role="text", root=self.window)
        frame = self.app.find("設定", root=self.window)
        port = self.app.find("Port(1～9999)：", role="text", root=self.window)
        box_x, _, box_width, _ = self.app.extents(box)
        frame_x, _, frame_width, _ = self.app.extents(frame)
        self.assertLessEqual(box_x + box_width, frame_x + frame_width,
                             "the box sticks out of its frame")
        self.assertEqual(self.app.extents(port)[0], box_x, "the boxes' left edges part")
        DESK.xdotool("windowactivate", "--sync", self.main)
        box.queryComponent().grabFocus()
        gd.wait_for(lambda: self.app.focused(box), what="focus on the address box")
        for address in ("255.255.255.255", "192.168.100.200", "000.000.000.000"):
            with self.subTest(address=address):
                self.app.set_text(box, address, force=True)  # the caret ends up at the end
                end = self.shot(box, "end")
                send_key(self.main, "Home")
                # Text that fits is not scrolled, so the caret's place changes nothing shown.
                self.assertEqual(differing_pixels(end, self.shot(box, "start")), "0",
                                 f"the box scrolls to show {address}")
        if ARTIFACTS:
            DESK.screenshot(os.path.join(ARTIFACTS, "vxs-address.png"),
                            self.app.extents(self.window))

    def shot(self, box, name: str) -> str:
        return DESK.screenshot(os.path.join(self.home, f"box-{name}.png"), self.app.extents(box))


class ClientQuestion(DialogCase):
    def setUp(self):
        super().setUp()
        bin_dir = os.path.join(self.home, "bin")
        os.mkdir(bin_dir)
        self.opened = os.path.join(bin_dir, "opened")
        opener = os.path.join(bin_dir, "xdg-open")
        with open(opener, "w") as f:
            f.write(OPENER)
        os.chmod(opener, 0o755)
        self.launch(VXC, env={"PATH": bin_dir + os.pathsep + os.environ.get("PATH", "")})
        self.window = self.app.window(CLIENT_PROMPT)
        self.main = gd.wait_for(lambda: sorted(visible_windows(self.app))[:1],
                                what="the main window's X id")[0]

    def ask_about_the_folder(self) -> str:
        """/log with a name that no log has: the question offers the folder."""
        def ask():
            send_key(self.main, "ctrl+a")
            DESK.xdotool("type", "/log nosuch")
            DESK.xdotool("key", "--clearmodifiers", "Return")
        wid = self.open_dialog(ask)
        self.app.window(LOG_QUESTION_TITLE)
        return wid

    def test_n_esc_and_alt_n_answer_no_and_y_opens_the_folder(self):
        for chord in ("n", "shift+n", "Escape", "alt+n"):
            with self.subTest(key=chord):
                self.answer_by_key(self.ask_about_the_folder(), chord)
                self.assertFalse(os.path.exists(self.opened), "No opened the folder")
        send_key(self.ask_about_the_folder(), "y")
        gd.wait_for(lambda: os.path.exists(self.opened), what="Y to open the folder")
        with open(self.opened) as f:
            self.assertEqual(len(f.read().splitlines()), 1)

    def test_alt_y_still_answers_yes(self):
        send_key(self.ask_about_the_folder(), "alt+y")
        gd.wait_for(lambda: os.path.exists(self.opened), what="Alt+Y to open the folder")


def main() -> int:
    global VXS, VXC
    programs = realx.program_paths(__doc__, 2)
    if programs is None:
        return 2
    VXS, VXC = programs
    return realx.run_cases([ServerQuestion, ClientQuestion], TOOLS, window_manager=True,
                           into=globals())


if __name__ == "__main__":
    sys.exit(main())
