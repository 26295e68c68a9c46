#!/usr/bin/python3
"""The client window on a real X display: Vxc under Xvfb with openbox as the window manager.

    /usr/bin/python3 client_window_test.py build/bin/Vxc

Exits 77 (skipped) with the reason when Xvfb or another tool of the desktop is missing.
"""
import os
import shutil
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(HERE, "..", "..", "gui"))

import realx  # noqa: E402  (puts guidriver on the path)
import guidriver as gd  # noqa: E402
from realx import ARTIFACTS, PROMPT, run  # noqa: E402

TOOLS = ("Xvfb", "openbox", "xdotool", "xwininfo", "xprop", "import", "dbus-daemon")
DESK = None  # the private desktop, bound by realx.run_cases
YELLOW, GREEN = "#ffff00", "#00ff00"


def frame_geometry(wid: str) -> tuple:
    """x, y, width, height of the window with the window manager's frame around it."""
    info = {}
    for line in run(["xwininfo", "-id", wid]).splitlines():
        key, _, value = line.strip().partition(":")
        info[key] = value.strip()
    extents = run(["xprop", "-id", wid, "_NET_FRAME_EXTENTS"]).partition("=")[2]
    left, right, top, bottom = (int(v) for v in extents.split(",")) if extents else (0, 0, 0, 0)
    return (int(info["Absolute upper-left X"]) - left, int(info["Absolute upper-left Y"]) - top,
            int(info["Width"]) + left + right, int(info["Height"]) + top + bottom)


def read_settings(home: str) -> dict:
    path = os.path.join(home, "vxc.ini")
    if not os.path.exists(path):
        return {}
    with open(path, encoding="cp932") as f:
        return dict(line.strip().split("=", 1) for line in f if "=" in line)


class ClientWindowCase(unittest.TestCase):
    """One Vxc per test, with its own program directory."""

    def setUp(self):
        self.home = tempfile.mkdtemp(prefix="vxc-gui-")

    def tearDown(self):
        if self._outcome.success is False and ARTIFACTS:
            DESK.screenshot(os.path.join(ARTIFACTS, f"FAIL-{self._testMethodName}.png"))
        shutil.rmtree(self.home, ignore_errors=True)

    def launch(self, windows: int = 1):
        return DESK.launch([VXC], env={"HOME": self.home, "VOXEN_HOME": self.home},
                           windows=windows)

    def main_window_id(self, app) -> str:
        return gd.wait_for(lambda: DESK.xdotool("search", "--pid", app.pid, "--name",
                                                "^Voxen - Client").split()[:1],
                           what="the main window's X id")[0]

    def test_start_up_draws_the_banner_in_yellow_and_the_notices_in_green(self):
        with self.launch() as app:
            window = app.window(PROMPT)
            view = app.find("会話", role="text", root=window)
            self.assertIsNotNone(app.find("入力", role="text", root=window))
            text = app.text(view)
            lines = [line for line in text.splitlines() if line]
            self.assertEqual(lines[0], "/" * 59)
            self.assertEqual(lines[3], "*** 色定義 ColorNo=0 を読み込みました ***")
            self.assertEqual(lines[-1], "*** 接続コマンドを入力してください ***")
            runs = [r for r in app.rich_runs(view) if r.text.strip()]
            banner = [r for r in runs if r.text.strip().startswith("/")]
            notices = [r for r in runs if not r.text.strip().startswith("/")]
            self.assertEqual({r.colour for r in banner}, {YELLOW})
            self.assertEqual({r.colour for r in notices}, {GREEN})
            self.assertEqual(len(notices), 7)
            if ARTIFACTS:
                app.screenshot(os.path.join(ARTIFACTS, "vxc-start.png"), window=window)

    def test_the_stored_outer_size_includes_the_frame_and_esc_stores_it_back(self):
        with open(os.path.join(self.home, "vxc.ini"), "w", encoding="cp932", newline="") as f:
            f.write("[Settings]\r\nMainLeft=1500\r\nMainTop=1500\r\n"
                    "MainHeight=6000\r\nMainWidth=9000\r\n")
        with self.launch() as app:
            app.window(PROMPT)
            wid = self.main_window_id(app)
            gd.wait_for(lambda: frame_geometry(wid) == (100, 100, 600, 400),
                        what=f"the frame at 100,100 sized 600x400; is {frame_geometry(wid)}")
            DESK.xdotool("windowactivate", "--sync", wid)
            DESK.xdotool("key", "Escape")
            gd.wait_for(lambda: app.proc.poll() is not None, what="Esc to end the program")
        settings = read_settings(self.home)
        self.assertEqual((settings["MainLeft"], settings["MainTop"], settings["MainWidth"],
                          settings["MainHeight"]), ("1500", "1500", "9000", "6000"))
        self.assertEqual(settings["pFixed"], "0")

    def test_a_second_client_in_the_same_directory_only_says_so(self):
        with self.launch() as first:
            first.window(PROMPT)
            with self.launch() as second:
                box = second.window("Voxen - Client")
                self.assertIsNotNone(second.find("すでに起動されています。", root=box))
                second.press(second.find("OK", role="push button", root=box))
                gd.wait_for(lambda: second.proc.poll() is not None, what="the second to end")
            self.assertIsNone(first.proc.poll())

    def test_the_list_window_sits_beside_the_main_window_and_the_multi_line_box_shows(self):
        # Front on shows the list window at start, without a server to connect to.
        with open(os.path.join(self.home, "vxc.ini"), "w", encoding="cp932", newline="") as f:
            f.write("[Settings]\r\nMainLeft=1500\r\nMainTop=1500\r\n"
                    "MainHeight=6000\r\nMainWidth=9000\r\nFront=0\r\n")
        with self.launch(windows=2) as app:
            window = app.window(PROMPT)
            app.window("参加者リスト")
            wid = self.main_window_id(app)
            list_wid = gd.wait_for(lambda: [w for w in DESK.xdotool("search", "--onlyvisible",
                                                                    "--pid", app.pid).split()
                                            if "参加者リスト" in run(["xprop", "-id", w,
                                                                   "_NET_WM_NAME"])][:1],
                                   what="the list window's X id")[0]
            # 10500 twips right of the left edge, a client area of 2385 x 2250 twips inside the
            # frame: 700 px, 159 x 150 px.
            def list_client_size():
                info = run(["xwininfo", "-id", list_wid])
                return tuple(int(line.split(":")[1]) for line in info.splitlines()
                             if line.strip().startswith(("Width:", "Height:")))
            gd.wait_for(lambda: frame_geometry(list_wid)[:2] == (700, 100)
                        and list_client_size() == (159, 150),
                        what=f"the list frame at 700,100 around 159x150; is "
                             f"{frame_geometry(list_wid)} around {list_client_size()} "
                             f"beside {frame_geometry(wid)}")
            self.assertIn("_NET_WM_STATE_ABOVE", run(["xprop", "-id", list_wid,
                                                      "_NET_WM_STATE"]))

            one_line = app.find("入力", role="text", root=window)
            one_line_height = app.extents(one_line)[3]
            # The frame moves AT-SPI's and X's places apart, so keys go to the X window.
            DESK.xdotool("windowactivate", "--sync", wid)
            DESK.xdotool("type", "first")
            DESK.xdotool("key", "--clearmodifiers", "ctrl+m")
            multi = gd.wait_for(lambda: [w for w in app.find_all("複数行入力", role="text",
                                                                 root=window)
                                         if "showing" in app.states(w)],
                                what="the multi-line box shown")[0]
            self.assertEqual(app.extents(multi)[3], 3 * one_line_height)
            self.assertEqual(app.text(multi), "first")
            DESK.xdotool("key", "--clearmodifiers", "Return")
            DESK.xdotool("type", "second")
            gd.wait_for(lambda: app.text(multi) == "first\nsecond",
                        what=f"two lines in the box; has {app.text(multi)!r}")
            if ARTIFACTS:
                app.screenshot(os.path.join(ARTIFACTS, "vxc-multiline.png"))


def main() -> int:
    global VXC
    programs = realx.program_paths(__doc__, 1)
    if programs is None:
        return 2
    VXC, = programs
    return realx.run_cases([ClientWindowCase], TOOLS, window_manager=True, into=globals())


if __name__ == "__main__":
    sys.exit(main())
