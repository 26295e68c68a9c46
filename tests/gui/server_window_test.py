#!/usr/bin/python3
"""The server window on a real X display: Vxs under Xvfb with openbox as the window manager,
with or without a notification area, checked against the native window's map state.

    /usr/bin/python3 server_window_test.py --tray build/bin/Vxs
    /usr/bin/python3 server_window_test.py --no-tray build/bin/Vxs

Exits 77 (skipped) with the reason when Xvfb or another tool of the desktop is missing.
"""
import os
import shutil
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(HERE, "."))

import realx  # noqa: E402  (puts guidriver on the path)
import guidriver as gd  # noqa: E402
from realx import ARTIFACTS, run  # noqa: E402

TOOLS = ("Xvfb", "openbox", "xdotool", "xwininfo", "xprop", "import", "convert", "dbus-daemon")
DESK = None  # the private desktop, bound by realx.run_cases
TITLE = "Voxen - Server"


def xprop(*args) -> str:
    return run(["xprop", *args])


def map_state(wid: str) -> str:
    """IsViewable, IsUnMapped or IsUnviewable, as the X server sees the window."""
    for line in run(["xwininfo", "-id", wid]).splitlines():
        if "Map State:" in line:
            return line.split(":", 1)[1].strip()
    return ""


def wm_state(wid: str) -> str:
    """Normal or Iconic while the window manager manages the window; "" once withdrawn."""
    for line in xprop("-id", wid, "WM_STATE").splitlines():
        if "window state:" in line:
            return line.split(":", 1)[1].strip()
    return ""


def brightness(path: str) -> float:
    return float(run(["convert", path, "-colorspace", "Gray", "-format", "%[fx:mean]", "info:"]))


class ServerWindowCase(unittest.TestCase):
    """One Vxs per test, with its own home and program directory."""

    def setUp(self):
        self.home = tempfile.mkdtemp(prefix="vxs-gui-")
        self.app = DESK.launch([VXS], env={"HOME": self.home, "VOXEN_HOME": self.home})
        self.window = self.app.window(TITLE)
        # The first window of that title is the main window; message boxes come later.
        self.wid = gd.wait_for(lambda: DESK.xdotool("search", "--pid", self.app.pid, "--name",
                                                    f"^{TITLE}").split()[:1],
                               what="the main window's X id")[0]

    def tearDown(self):
        if self._outcome.success is False and ARTIFACTS:
            DESK.screenshot(os.path.join(ARTIFACTS, f"FAIL-{self._testMethodName}.png"))
        self.app.close()
        shutil.rmtree(self.home, ignore_errors=True)

    def wait_map_state(self, state: str):
        gd.wait_for(lambda: map_state(self.wid) == state, what=f"map state {state}; "
                    f"is {map_state(self.wid)}")

    def activate(self):
        DESK.xdotool("windowactivate", "--sync", self.wid)

    def box(self, text: str):
        """The text box that shows `text`."""
        return gd.wait_for(lambda: next((b for b in self.app.find_all(role="text", root=self.window)
                                         if self.app.text(b) == text), None),
                           what=f"a box reading {text!r}")

    def focused_box(self) -> str:
        """The text of the focused text box."""
        box = next((b for b in self.app.find_all(role="text", root=self.window)
                    if self.app.focused(b)), None)
        return self.app.text(box) if box is not None else ""

    def focus_box(self, text: str):
        self.activate()
        box = self.box(text)
        box.queryComponent().grabFocus()
        gd.wait_for(lambda: self.app.focused(box), what=f"focus on the box reading {text!r}")
        return box

    def press_key(self, key: str, to: str):
        DESK.xdotool("key", key)
        gd.wait_for(lambda: self.focused_box() == to,
                    what=f"{key} to the box reading {to!r}; focus on {self.focused_box()!r}")

    def assert_holds(self, condition, seconds: float, what: str):
        """Fails as soon as condition turns false within the given time."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            self.assertTrue(condition(), what)
            time.sleep(gd.POLL)

    def assert_shown_intact(self):
        self.wait_map_state("IsViewable")
        self.assertEqual(wm_state(self.wid), "Normal")
        self.assertNotIn("_NET_WM_STATE_HIDDEN", xprop("-id", self.wid, "_NET_WM_STATE"))
        gd.wait_for(lambda: DESK.xdotool("getactivewindow") == self.wid,
                    what="the window in front and active")
        # A dead frame stays black; the window's face is light once painted.
        shot = os.path.join(self.home, "shown.png")
        gd.wait_for(lambda: brightness(DESK.screenshot(shot, self.app.extents(self.window))) > 0.5,
                    what="the window painted")

    def visible_windows(self) -> set:
        try:
            return set(DESK.xdotool("search", "--onlyvisible", "--pid", self.app.pid).split())
        except gd.GuiError:  # xdotool fails when it finds none
            return set()

    def choose_from_popup(self, open_popup, mnemonic: str):
        """Opens a pop-up menu and chooses an item by its key, once the menu is on screen."""
        before = self.visible_windows()
        open_popup()
        popup = gd.wait_for(lambda: self.visible_windows() - before, what="the pop-up menu")
        DESK.xdotool("key", mnemonic)
        gd.wait_for(lambda: not popup & self.visible_windows(), what="the pop-up menu to close")

    def choose_from_window_menu(self, mnemonic: str):
        """Right-clicks the window's bare corner and chooses an item of its menu."""
        self.activate()
        _, _, width, height = self.app.extents(self.window)
        self.choose_from_popup(lambda: DESK.xdotool("mousemove", "--window", self.wid, width - 4,
                                                    height - 4, "click", 3), mnemonic)


class WithNotificationArea(ServerWindowCase):
    def test_minimising_unmaps_the_window_and_the_icon_brings_it_back_intact(self):
        self.wait_map_state("IsViewable")
        DESK.xdotool("windowminimize", self.wid)
        gd.wait_for(lambda: not self.app.windows(), what="the window hidden into the tray")
        # The window manager unmaps an iconified window too; what counts is that it stays so.
        self.assert_holds(lambda: map_state(self.wid) == "IsUnMapped", 1.0,
                          "the hidden window's native window is mapped again")
        self.assertEqual(self.app.tray().status, "Active")
        self.choose_from_popup(self.app.tray().context_click, "s")  # フォームを表示する(&S)
        self.assert_shown_intact()

    def test_a_real_tab_moves_through_the_settings_boxes_and_back(self):
        self.focus_box("1103")  # Port
        self.press_key("Tab", "10")  # the client maximum
        self.press_key("Tab", "150")  # the message length
        self.press_key("shift+Tab", "10")

    def test_typed_keys_still_pass_the_digit_filter(self):
        box = self.focus_box("1200")  # Connection
        DESK.xdotool("key", "End", "BackSpace", "BackSpace", "BackSpace", "BackSpace")
        DESK.xdotool("type", "--delay", 20, "7a-x 5")
        DESK.xdotool("key", "Home", "Delete")
        gd.wait_for(lambda: self.app.text(box) == "5",
                    what=f"the box to read 5; reads {self.app.text(box)!r}")


class WithoutNotificationArea(ServerWindowCase):
    def test_the_hide_item_minimises_so_the_taskbar_still_reaches_the_window(self):
        self.wait_map_state("IsViewable")
        self.choose_from_window_menu("s")  # フォームを表示する(&S): it now offers to hide
        self.choose_from_window_menu("h")  # フォームを非表示にする(&H)
        gd.wait_for(lambda: wm_state(self.wid) == "Iconic",
                    what=f"the window minimised; WM_STATE {wm_state(self.wid)!r}, "
                         f"map state {map_state(self.wid)}")
        self.assertIn("_NET_WM_STATE_HIDDEN", xprop("-id", self.wid, "_NET_WM_STATE"))
        self.activate()  # as a click on its taskbar entry does
        self.assert_shown_intact()


def main() -> int:
    global VXS
    tray = "--no-tray" not in sys.argv[1:]
    args = [a for a in sys.argv[1:] if a not in ("--tray", "--no-tray")]
    if not args:
        print(__doc__)
        return 2
    VXS = os.path.abspath(args[0])
    case = WithNotificationArea if tray else WithoutNotificationArea
    return realx.run_cases([case], TOOLS, window_manager=True, into=globals(), tray=tray)


if __name__ == "__main__":
    sys.exit(main())
