#!/usr/bin/python3
"""The client's windows under a window manager: Vxc under Xvfb with openbox.

    /usr/bin/python3 window_manager_test.py build/bin/Vxc

The list window's client area and stored frame, and the title after a failed connect, typed
with real keys while the pointer stays away. Exits 77 (skipped) with the reason when Xvfb or
another tool of the desktop is missing.
"""
import os
import shutil
import socket
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "gui"))

import realx  # noqa: E402  (puts guidriver on the path)
import guidriver as gd  # noqa: E402
from realx import ARTIFACTS, PROMPT, run  # noqa: E402

from client_window_test import TOOLS, read_settings  # noqa: E402
DESK = None  # the private desktop, bound by realx.run_cases

TWIPS = 15  # per pixel at 96 dpi
LIST_TITLE = "参加者リスト"
# The main window's frame at 100,100 sized 600 x 400 px, the list window shown at start.
MAIN_AT_100_100 = "MainLeft=1500\r\nMainTop=1500\r\nMainHeight=6000\r\nMainWidth=9000\r\n"


def geometry(wid: str) -> tuple:
    """The client area (width, height) and the frame (x, y, width, height) of an X window."""
    info = {}
    for line in run(["xwininfo", "-id", wid]).splitlines():
        key, _, value = line.strip().partition(":")
        info[key] = value.strip()
    extents = run(["xprop", "-id", wid, "_NET_FRAME_EXTENTS"]).partition("=")[2]
    left, right, top, bottom = (int(v) for v in extents.split(",")) if extents else (0, 0, 0, 0)
    width, height = int(info["Width"]), int(info["Height"])
    return ((width, height),
            (int(info["Absolute upper-left X"]) - left, int(info["Absolute upper-left Y"]) - top,
             width + left + right, height + top + bottom))


def window_name(wid: str) -> str:
    value = run(["xprop", "-id", wid, "_NET_WM_NAME"]).partition("=")[2].strip()
    return value[1:-1] if value.startswith('"') else value


def refused_port() -> int:
    """A loopback port of at most four digits that refuses a connection."""
    for port in range(7301, 7401):
        with socket.socket() as probe:
            probe.settimeout(1)
            try:
                probe.connect(("127.0.0.1", port))
            except ConnectionRefusedError:
                return port
            except OSError:
                continue
    raise RuntimeError("every probed port answers")


class WindowManagerCase(unittest.TestCase):
    """One Vxc per test, with its own program directory and the pointer in a far corner."""

    def setUp(self):
        self.home = tempfile.mkdtemp(prefix="vxc-wm-")
        DESK.xdotool("mousemove", "1279", "799")

    def tearDown(self):
        if self._outcome.success is False and ARTIFACTS:
            DESK.screenshot(os.path.join(ARTIFACTS, f"FAIL-{self._testMethodName}.png"))
        shutil.rmtree(self.home, ignore_errors=True)

    def write_settings(self, lines: str):
        with open(os.path.join(self.home, "vxc.ini"), "w", encoding="cp932", newline="") as f:
            f.write("[Settings]\r\n" + lines)

    def launch(self, windows: int = 1):
        return DESK.launch([VXC], env={"HOME": self.home, "VOXEN_HOME": self.home},
                           windows=windows)

    def x_window(self, app, name: str) -> str:
        """The visible X window of the program whose name begins with name."""
        def found():
            return [w for w in DESK.xdotool("search", "--onlyvisible", "--pid", app.pid).split()
                    if window_name(w).startswith(name)][:1]
        return gd.wait_for(found, what=f"the X window {name!r}")[0]

    def end_by_escape(self, app, main_wid: str):
        DESK.xdotool("windowactivate", "--sync", main_wid)
        DESK.xdotool("key", "Escape")
        gd.wait_for(lambda: app.proc.poll() is not None, what="Esc to end the program")

    def list_placement_after_close(self, settings: str, placed, what: str) -> tuple:
        """Starts with the list window shown, waits until placed(client, frame) holds for the
        list window and ends the program; its frame at the end and the four keys stored."""
        self.write_settings(MAIN_AT_100_100 + "Front=0\r\n" + settings)
        with self.launch(windows=2) as app:
            app.window(PROMPT)
            main_wid = self.x_window(app, "Voxen - Client")
            list_wid = self.x_window(app, LIST_TITLE)
            gd.wait_for(lambda: placed(*geometry(list_wid)),
                        what=f"{what}; client area and frame are {geometry(list_wid)}")
            frame = geometry(list_wid)[1]
            self.end_by_escape(app, main_wid)
        stored = read_settings(self.home)
        return frame, tuple(int(stored[k]) for k in ("ListLeft", "ListTop", "ListWidth",
                                                      "ListHeight"))

    def test_without_stored_keys_the_list_client_area_has_the_design_size(self):
        # 2385 x 2250 twips inside the frame, which touches the main window's right edge.
        frame, stored = self.list_placement_after_close(
            "", lambda client, frame: client == (159, 150) and frame[:2] == (700, 100),
            "the list's client area 159x150 with the frame at 700,100")
        self.assertGreater(frame[3], 150, "openbox puts a title bar on it")
        self.assertEqual(stored, tuple(TWIPS * v for v in frame))

    def test_a_stored_list_placement_is_its_frame_and_is_stored_back(self):
        placed = (3000, 3000, 4500, 3750)  # x, y, width, height: 200,200 sized 300 x 250 px
        frame, stored = self.list_placement_after_close(
            "ListLeft=3000\r\nListTop=3000\r\nListHeight=3750\r\nListWidth=4500\r\n",
            lambda client, frame: frame == (200, 200, 300, 250) and client[1] < 250,
            "the list's frame at 200,200 sized 300x250, the title bar inside it")
        self.assertEqual(stored, placed)

    def test_a_refused_connect_typed_by_keys_gives_the_connect_prompt_at_once(self):
        port = refused_port()
        # With the list kept hidden no window appears or goes, so no focus moves either.
        for list_hidden in ("1", "0"):
            with self.subTest(list_hidden=list_hidden):
                self.write_settings(MAIN_AT_100_100 + f"ListVisible={list_hidden}\r\n")
                with self.launch() as app:
                    window = app.window(PROMPT)
                    view = app.find("会話", role="text", root=window)
                    wid = self.x_window(app, "Voxen - Client")
                    DESK.xdotool("windowactivate", "--sync", wid)
                    DESK.xdotool("type", f"127.0.0.1:{port}:Taro")
                    DESK.xdotool("key", "Return")
                    gd.wait_for(lambda: "*** Error(10061): " in app.text(view),
                                what=f"the refusal shown; the view ends {app.text(view)[-200:]!r}")
                    gd.wait_for(lambda: window_name(wid) == PROMPT,
                                what=f"the connect prompt; the title is {window_name(wid)!r}")
                    self.assertEqual(app.text(app.find("入力", role="text", root=window)), "")


def main() -> int:
    global VXC
    programs = realx.program_paths(__doc__, 1)
    if programs is None:
        return 2
    VXC, = programs
    return realx.run_cases([WindowManagerCase], TOOLS, window_manager=True, into=globals())


if __name__ == "__main__":
    sys.exit(main())
