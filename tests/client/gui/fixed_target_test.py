#!/usr/bin/python3
"""The fixed private target on a real X display: Vxc under Xvfb with openbox, typed to by real
X keys only, talking through a Vxsd to a participant that reads the wire itself.

    /usr/bin/python3 fixed_target_test.py build/bin/Vxsd build/bin/Vxc

The keys go to whatever has the focus in the activated window, at its caret, as a user's would.
Exits 77 (skipped) with the reason when Xvfb or another tool of the desktop is missing.
"""
import os
import re
import shutil
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(HERE, "..", "..", "gui"))

import realx  # noqa: E402  (puts guidriver on the path)
import guidriver as gd  # noqa: E402
from loopback_chat import Peer, Server  # noqa: E402
from realx import ARTIFACTS, PROMPT, wait_until, write_ini  # noqa: E402

TOOLS = ("Xvfb", "openbox", "xdotool", "xprop", "dbus-daemon")
DESK = None  # the private desktop, bound by realx.run_cases
PLAIN = "Voxen - Client"
FIXED_ON_2 = "Voxen - Client ***プライベートメッセージをソケット2で固定しています***"
CLIENT_ADDRESS, PEER_ADDRESS = "127.0.0.2", "127.0.0.3"


class FixedTargetCase(unittest.TestCase):
    """Alice's Vxc in slot 1 and the peer in slot 2 of a fresh server per test."""

    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="vxc-fixed-")
        self.addCleanup(shutil.rmtree, self.work, ignore_errors=True)  # after every program ends
        self.server = Server(VXSD, self.work)
        self.addCleanup(self.server.stop)
        home = tempfile.mkdtemp(prefix="vxc-", dir=self.work)
        # No hints, so the title holds the status alone; the list window stays hidden.
        write_ini(os.path.join(home, "vxc.ini"), Hint=1, ListVisible=1)
        self.app = DESK.launch([VXC], env={"HOME": home, "VOXEN_HOME": home,
                                           "VOXEN_LOCAL_ADDRESS": CLIENT_ADDRESS})
        self.addCleanup(self.app.close)
        self.window = self.app.window(PROMPT)
        self.input = self.app.find("入力", role="text", root=self.window)
        self.view = self.app.find("会話", role="text", root=self.window)
        wid = gd.wait_for(lambda: DESK.xdotool("search", "--pid", self.app.pid, "--name",
                                               "^Voxen - Client").split()[:1],
                          what="the main window's X id")[0]
        DESK.xdotool("windowactivate", "--sync", wid)
        self.type(f"127.0.0.1:{self.server.port}:Alice")
        self.press("Return")
        self.wait_title(PLAIN)
        self.peer = Peer(self.server.port, PEER_ADDRESS, "Peer")
        self.addCleanup(self.peer.close)
        self.wait_line("*** ソケット2に割り当てました ***")

    def tearDown(self):
        if self._outcome.success is False:
            if ARTIFACTS:
                DESK.screenshot(os.path.join(ARTIFACTS, f"FAIL-{self._testMethodName}.png"))
            print(f"--- Vxc:\n{self.app.output()[-2000:]}", file=sys.stderr)

    def type(self, text: str):
        DESK.xdotool("type", "--delay", "20", text)

    def press(self, chord: str):
        DESK.xdotool("key", "--clearmodifiers", chord)

    def enter(self, text: str):
        self.type(text)
        self.press("Return")

    def wait_title(self, title: str):
        wait_until(lambda: self.app.window(title, timeout=0.2), f"the title {title!r}",
                   lambda: f"the titles are {self.app.titles()}")

    def wait_text(self, box, expected: str, what: str):
        wait_until(lambda: self.app.text(box) == expected, f"{what} to read {expected!r}",
                   lambda: repr(self.app.text(box)))

    def wait_line(self, needle: str):
        wait_until(lambda: needle in self.app.text(self.view), f"{needle!r} in the view",
                   lambda: f"it ends {self.app.text(self.view)[-300:]!r}")

    def released_then_public(self, marker: str) -> list:
        """Releases the target and sends a public line; what reached the peer before it."""
        self.press("ctrl+n")
        self.wait_title(PLAIN)
        self.wait_text(self.input, "", "the input, released")
        self.enter(marker)
        self.peer.wait_body(rf"^\d\d:\d\d +Alice > {marker}$")
        return self.peer.bodies

    def test_the_line_typed_right_after_fixed_n_goes_to_the_target_alone(self):
        self.enter("/fixed 2")
        self.wait_title(FIXED_ON_2)
        self.wait_text(self.input, "/p 2 ", "the input after /fixed 2")
        self.enter("secret")
        self.peer.wait_body(r"^pri;\d\d:\d\d +Alice >>> secret >>> Peer$")
        self.wait_line("Alice >>> secret >>> Peer")
        self.wait_text(self.input, "/p 2 ", "the input after the send")
        bodies = self.released_then_public("public")
        self.assertFalse([b for b in bodies if re.search(r"Alice > secret", b)], bodies)

    def test_ctrl_digit_fixes_with_the_text_typed_so_far_behind_the_prefix(self):
        self.type("hello")
        self.press("ctrl+2")
        self.wait_title(FIXED_ON_2)
        self.wait_text(self.input, "/p 2 hello", "the input after Ctrl+2")
        self.press("Return")
        self.peer.wait_body(r"^pri;\d\d:\d\d +Alice >>> hello >>> Peer$")
        self.wait_text(self.input, "/p 2 ", "the input after the send")

    def test_a_command_typed_after_the_prefix_runs_and_reaches_nobody(self):
        self.press("ctrl+2")
        self.wait_text(self.input, "/p 2 ", "the input after Ctrl+2")
        self.enter("/state")
        self.wait_line("プライベートメッセージの固定: ソケット2")
        self.wait_text(self.input, "/p 2 ", "the input after /state")

        # From the multi-line box the same: the text goes over with Shift+Enter and runs.
        self.press("ctrl+m")
        multi = gd.wait_for(lambda: [w for w in self.app.find_all("複数行入力", role="text",
                                                                  root=self.window)
                                     if "showing" in self.app.states(w)],
                            what="the multi-line box shown")[0]
        self.wait_text(multi, "/p 2 ", "the multi-line box")
        self.type("/?")
        self.press("shift+Return")
        self.wait_line("/? /color /disconnect /exit /fixed")
        self.wait_text(multi, "/p 2 ", "the multi-line box after /?")
        self.press("ctrl+m")
        self.wait_text(self.input, "/p 2 ", "the one-line box again")

        # "/fixed" after the prefix releases, and no prefix comes back.
        self.enter("/fixed")
        self.wait_title(PLAIN)
        self.wait_line("プライベートメッセージ送信の固定を解除しました")
        self.wait_text(self.input, "", "the input after the release")
        self.enter("after")
        self.peer.wait_body(r"^\d\d:\d\d +Alice > after$")
        leaked = [b for b in self.peer.bodies if "/state" in b or "/?" in b or "/fixed" in b]
        self.assertFalse(leaked)


def main() -> int:
    global VXSD, VXC
    programs = realx.program_paths(__doc__, 2)
    if programs is None:
        return 2
    VXSD, VXC = programs
    return realx.run_cases([FixedTargetCase], TOOLS, window_manager=True, into=globals())


if __name__ == "__main__":
    sys.exit(main())
