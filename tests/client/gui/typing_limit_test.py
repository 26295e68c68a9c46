#!/usr/bin/python3
"""The one-line box's limit on a real X display: Vxc under Xvfb, typed into by real keys.

    /usr/bin/python3 typing_limit_test.py build/bin/Vxsd build/bin/Vxc

The user's typing stops at 150 characters; what the client puts into the box itself (a list
row's prefix, the text Ctrl+M brings over, a draft that Shift+Enter hands back while not
connected, the clipboard's text at start-up) arrives whole. Exits 77 (skipped) with the reason
when Xvfb or another tool of the desktop is missing.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(HERE, "..", "..", "gui"))

import realx  # noqa: E402  (puts guidriver on the path)
import guidriver as gd  # noqa: E402
from loopback_chat import Peer, Server  # noqa: E402
from realx import ARTIFACTS, PROMPT, wait_until  # noqa: E402

TOOLS = ("Xvfb", "xdotool", "xclip", "import", "dbus-daemon")
DESK = None  # the private desktop, bound by realx.run_cases
CLIENT_TITLE = "Voxen - Client"
LIMIT = 150
CLIENT_ADDRESS, PEER_ADDRESS = "127.0.0.2", "127.0.0.3"
PEER_ROW = f"1 Peer({PEER_ADDRESS})"


class TypingLimitCase(unittest.TestCase):
    """One Vxc per test, with its own program directory."""

    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="vxc-typing-")
        self.helpers = []

    def tearDown(self):
        if self._outcome.success is False and ARTIFACTS:
            DESK.screenshot(os.path.join(ARTIFACTS, f"FAIL-{self._testMethodName}.png"))
        for stop in reversed(self.helpers):
            stop()
        shutil.rmtree(self.work, ignore_errors=True)

    def launch(self):
        home = tempfile.mkdtemp(prefix="vxc-", dir=self.work)
        app = DESK.launch([VXC], env={"HOME": home, "VOXEN_HOME": home,
                                      "VOXEN_LOCAL_ADDRESS": CLIENT_ADDRESS})
        self.helpers.append(app.close)
        window = app.window(PROMPT)
        return app, window, app.find("入力", role="text", root=window)

    def multi_line_box(self, app, window):
        return gd.wait_for(lambda: [w for w in app.find_all("複数行入力", role="text", root=window)
                                    if "showing" in app.states(w)],
                           what="the multi-line box shown")[0]

    def wait_text(self, app, box, expected: str, what: str):
        wait_until(lambda: app.text(box) == expected, f"{what}: {expected!r}",
                   lambda: repr(app.text(box)))

    def test_typing_stops_at_the_limit(self):
        app, window, box = self.launch()
        view = app.find("会話", role="text", root=window)
        # Enter tries the text as a connect line: its answer comes after every key before it.
        app.type_text(box, "a" * 170 + "\n")
        wait_until(lambda: "*** Hostの設定が不正です ***" in app.text(view), "the connect answer")
        self.assertEqual(app.text(box), "a" * LIMIT)

    def test_a_row_prefix_in_front_of_149_typed_characters_keeps_them_all(self):
        server = Server(VXSD, self.work)
        self.helpers.append(server.stop)
        peer = Peer(server.port, PEER_ADDRESS, "Peer")
        self.helpers.append(peer.close)
        peer.wait_body(rf"^com;1;{re.escape(PEER_ADDRESS)};Peer$")
        app, window, box = self.launch()
        app.type_text(box, f"127.0.0.1:{server.port}:Taro\n")
        app.window(CLIENT_TITLE)
        rows = lambda: [r.name for r in app.rows(app.find("参加者", role="list"))]  # noqa: E731
        wait_until(lambda: PEER_ROW in rows(), "the peer's row", lambda: f"the rows {rows()}")
        typed = "b" * (LIMIT - 1)
        app.type_text(box, typed)
        self.wait_text(app, box, typed, "149 typed characters")
        app.activate_row(app.find("参加者", role="list"), PEER_ROW)
        self.wait_text(app, box, "/p 1 " + typed, "the prefix before every typed character")
        # Nothing typed gets past the text the client set; Enter sends that text whole.
        app.type_text(box, "zz\n")
        peer.wait_body(rf"^pri;\d\d:\d\d +Taro >>> {typed} >>> Peer$")

    def test_ctrl_m_brings_300_characters_back_whole(self):
        app, window, box = self.launch()
        app.focus(box)
        app.key("ctrl+m", window=window)
        multi = self.multi_line_box(app, window)
        app.type_text(multi, "m" * 300)
        self.wait_text(app, multi, "m" * 300, "300 characters in the multi-line box")
        app.key("ctrl+m", window=window)
        self.wait_text(app, box, "m" * 300, "all 300 in the one-line box")

    def test_shift_enter_while_closed_hands_a_long_draft_with_a_break_back_whole(self):
        app, window, box = self.launch()
        view = app.find("会話", role="text", root=window)
        app.focus(box)
        app.key("ctrl+m", window=window)
        multi = self.multi_line_box(app, window)
        draft = "d" * LIMIT + "\n" + "e" * 20
        app.type_text(multi, draft)
        self.wait_text(app, multi, draft, "the draft in the multi-line box")
        app.key("shift+Return", window=window)
        gd.wait_for(lambda: "*** 改行は指定できません ***" in app.text(view),
                    what="the line break notice")
        self.wait_text(app, multi, draft, "the whole draft back in the multi-line box")
        self.assertNotIn("*** Hostの設定が不正です ***", app.text(view))
        self.assertEqual(app.titles()[:1], [PROMPT], "nothing connects")

    def test_clipboard_text_with_a_line_break_opens_the_multi_line_box(self):
        offered = "127.0.0.1:2000\nTaro"
        owner = subprocess.Popen(["xclip", "-selection", "clipboard", "-quiet"],
                                 stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
        self.helpers.append(lambda: (owner.terminate(), owner.wait(5)))
        owner.stdin.write(offered.encode())
        owner.stdin.close()
        gd.wait_for(lambda: subprocess.run(["xclip", "-selection", "clipboard", "-o"],
                                           capture_output=True, timeout=gd.DEFAULT_TIMEOUT)
                    .stdout.decode() == offered, what="xclip to own the clipboard")
        app, window, box = self.launch()
        multi = self.multi_line_box(app, window)
        self.wait_text(app, multi, offered, "the clipboard's text in the multi-line box")
        self.assertNotIn("showing", app.states(box))
        view = app.find("会話", role="text", root=window)
        self.assertIn("*** クリップボードからテキストを読み込みました ***", app.text(view))


def main() -> int:
    global VXSD, VXC
    programs = realx.program_paths(__doc__, 2)
    if programs is None:
        return 2
    VXSD, VXC = programs
    return realx.run_cases([TypingLimitCase], TOOLS, window_manager=False, into=globals(),
                           screen="1400x850x24", tray=False)


if __name__ == "__main__":
    sys.exit(main())
