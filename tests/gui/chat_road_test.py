#!/usr/bin/python3
"""The whole road on a real X display: Vxs and three Vxc under Xvfb, driven by real X input.

    /usr/bin/python3 chat_road_test.py build/bin/Vxs build/bin/Vxc

The server starts and three clients connect by typing the connect command. Two of them chat
publicly and privately (the third must see only the public lines), fix a target with
Ctrl+digit, address a participant by a double-click on the list, send three lines from the
multi-line box and open a link (through a stand-in xdg-open); then one disconnects and the
server is closed. Exits 77 (skipped) with the reason when Xvfb or another tool of the desktop
is missing; screenshots go to $VOXEN_GUI_ARTIFACTS.
"""
import os
import random
import shutil
import socket
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(HERE, "."))

import realx  # noqa: E402  (puts guidriver on the path)
import guidriver as gd  # noqa: E402
from realx import ARTIFACTS, PROMPT, wait_until, write_ini  # noqa: E402

TOOLS = ("Xvfb", "xdotool", "import", "dbus-daemon")
DESK = None  # the private desktop, bound by realx.run_cases
SERVER_TITLE = "Voxen - Server"
CLIENT_TITLE = "Voxen - Client"
FIXED_ON_2 = "Voxen - Client ***プライベートメッセージをソケット2で固定しています***"
PRIVATE_COLOUR = "#ff00ff"
LINK_COLOUR = "#0099ff"
TWIPS = 15  # per pixel at 96 dpi
HEIGHT = 260  # of each client's main window, stacked down the left of the screen
URL = "http://example.com/road?q=1"
OPENER = '#!/bin/sh\nprintf "%s\\n" "$@" > "$(dirname "$0")/opened"\n'


def free_short_port() -> int:
    """A free port of four digits: the connect command takes no more."""
    for _ in range(50):
        port = random.randint(2000, 9999)
        with socket.socket() as probe:
            try:
                probe.bind(("0.0.0.0", port))
                return port
            except OSError:
                continue
    raise RuntimeError("no four-digit port is free")


def wait_equal(read, expected, what: str):
    return wait_until(lambda: read() == expected, f"{what} to read {expected!r}",
                      lambda: repr(read()))


class Client:
    """One Vxc with its own program directory, leaving from its own loopback address."""

    def __init__(self, case, name: str, address: str, top: int):
        self.name = name
        self.home = tempfile.mkdtemp(prefix=f"vxc-road-{name}-", dir=case.work)
        # Side by side with the server, the list window right of the main window.
        write_ini(os.path.join(self.home, "vxc.ini"), MainLeft=0, MainTop=top * TWIPS, MainWidth=600 * TWIPS,
                  MainHeight=HEIGHT * TWIPS)
        env = {"HOME": self.home, "VOXEN_HOME": self.home, "VOXEN_LOCAL_ADDRESS": address,
               "PATH": case.opener_dir + os.pathsep + os.environ.get("PATH", "/usr/bin:/bin")}
        self.app = DESK.launch([VXC], env=env)
        self.window = self.app.window(PROMPT)
        self.view = self.app.find("会話", role="text", root=self.window)
        self.input = self.app.find("入力", role="text", root=self.window)

    def type(self, text: str, box=None):
        self.app.type_text(box if box is not None else self.input, text)

    def say(self, text: str):
        self.type(text + "\n")
        wait_equal(lambda: self.app.text(self.input), "", f"{self.name}'s input after {text!r}")

    def wait_line(self, needle: str) -> str:
        """The last line of the view holding needle, once it is there."""
        def line():
            found = [ln for ln in self.app.text(self.view).splitlines() if needle in ln]
            return found[-1] if found else None
        return wait_until(line, f"{needle!r} in {self.name}'s view",
                          lambda: f"it ends {self.app.text(self.view)[-300:]!r}")

    def runs_of(self, needle: str) -> list:
        return [r for r in self.app.rich_runs(self.view) if needle in r.text]

    def list_rows(self) -> list:
        lists = self.app.find_all("参加者", role="list")
        return [r.name for r in self.app.rows(lists[0])] if lists else []

    def wait_title(self, title: str):
        wait_until(lambda: self.app.window(title, timeout=0.2), f"{self.name}'s title {title!r}",
                   lambda: f"the titles are {self.app.titles()}")


class ChatRoadCase(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="voxen-road-")
        self.opener_dir = os.path.join(self.work, "bin")
        os.mkdir(self.opener_dir)
        opener = os.path.join(self.opener_dir, "xdg-open")
        with open(opener, "w") as f:
            f.write(OPENER)
        os.chmod(opener, 0o755)
        self.apps = []

    def tearDown(self):
        if self._outcome.success is False and ARTIFACTS:
            DESK.screenshot(os.path.join(ARTIFACTS, "FAIL-chat-road.png"))
            for app in self.apps:
                print(f"--- output of pid {app.pid}:\n{app.output()[-2000:]}", file=sys.stderr)
        for app in reversed(self.apps):
            app.close()
        shutil.rmtree(self.work, ignore_errors=True)

    def shot(self, name: str):
        if ARTIFACTS:
            DESK.screenshot(os.path.join(ARTIFACTS, f"road-{name}.png"))

    def start_server(self) -> tuple:
        home = tempfile.mkdtemp(prefix="vxs-road-", dir=self.work)
        port = free_short_port()
        write_ini(os.path.join(home, "Vxs.ini"), Port=port, MainLeft=800 * TWIPS, MainTop=0)
        server = DESK.launch([VXS], env={"HOME": home, "VOXEN_HOME": home})
        self.apps.append(server)
        window = server.window(SERVER_TITLE)
        start = server.find("Start!", role="push button", root=window)
        server.click(start)
        # No address on the clipboard: each client types its connect command.
        server.click(server.find("いいえ(N)", role="push button"))
        gd.wait_for(lambda: not server.enabled(start), what="the server listening")
        return server, window, port

    def client(self, name: str, address: str, top: int) -> Client:
        c = Client(self, name, address, top)
        self.apps.append(c.app)
        return c

    def test_three_clients_chat_through_the_server_window(self):
        server, server_window, port = self.start_server()
        alice = self.client("Alice", "127.0.0.2", 0)
        bob = self.client("Bob", "127.0.0.3", HEIGHT + 10)
        carol = self.client("Carol", "127.0.0.4", 2 * (HEIGHT + 10))

        # Connecting by typing the connect command; each sees both rows in its list.
        alice.type(f"127.0.0.1:{port}:Alice\n")
        alice.wait_title(CLIENT_TITLE)
        bob.type(f"127.0.0.1:{port}:Bob\n")
        bob.wait_title(CLIENT_TITLE)
        carol.type(f"127.0.0.1:{port}:Carol\n")
        rows = {"1 Alice(127.0.0.2)", "2 Bob(127.0.0.3)", "3 Carol(127.0.0.4)"}
        for c in (alice, bob, carol):
            wait_until(lambda c=c: rows <= set(c.list_rows()), f"every row in {c.name}'s list",
                       lambda c=c: f"it has {c.list_rows()}")
        server_list = server.find(role="list", root=server_window)
        wait_until(lambda: rows <= {r.name for r in server.rows(server_list)},
                   "every row in the server's list",
                   lambda: f"it has {[r.name for r in server.rows(server_list)]}")
        self.shot("connected")

        # Public: the line reaches everyone, the sender's name right-aligned before " > ".
        alice.say("みなさん、こんにちは")
        for c in (alice, bob, carol):
            self.assertRegex(c.wait_line("みなさん、こんにちは"),
                             r"^\d\d:\d\d    Alice > みなさん、こんにちは$")

        # Private by prefix: drawn in the private colour, naming sender and receiver.
        alice.say("/p 2 ボブだけに")
        self.assertIn("Alice >>> ボブだけに >>>", bob.wait_line("ボブだけに"))
        self.assertEqual({r.colour for r in bob.runs_of("ボブだけに")}, {PRIVATE_COLOUR})

        # Ctrl+2 fixes Bob as the target: the title says so and plain lines go to him alone.
        alice.app.focus(alice.input)
        alice.app.key("ctrl+2", window=alice.window)
        alice.wait_title(FIXED_ON_2)
        wait_equal(lambda: alice.app.text(alice.input), "/p 2 ", "Alice's input")
        alice.type("固定した宛先へ\n")
        self.assertIn("Alice >>> 固定した宛先へ >>>", bob.wait_line("固定した宛先へ"))
        self.shot("fixed-target")
        alice.app.key("ctrl+n", window=alice.window)
        alice.wait_title(CLIENT_TITLE)
        wait_equal(lambda: alice.app.text(alice.input), "", "Alice's input, released")

        # A double-click on Alice's row in Bob's list addresses his next line to her.
        bob_list = bob.app.find("参加者", role="list")
        bob.app.activate_row(bob_list, "1 Alice(127.0.0.2)")
        wait_equal(lambda: bob.app.text(bob.input), "/p 1 ", "Bob's input")
        bob.say("アリスへ返事")
        self.assertIn("Bob >>> アリスへ返事 >>>", alice.wait_line("アリスへ返事"))
        self.assertEqual({r.colour for r in alice.runs_of("アリスへ返事")}, {PRIVATE_COLOUR})

        # Ctrl+M opens the multi-line box; Shift+Enter sends its three lines as three lines.
        bob.app.focus(bob.input)
        bob.app.key("ctrl+m", window=bob.window)
        multi = gd.wait_for(lambda: [w for w in bob.app.find_all("複数行入力", role="text",
                                                                 root=bob.window)
                                     if "showing" in bob.app.states(w)],
                            what="Bob's multi-line box shown")[0]
        three = ("一行目", "二行目", "三行目")
        bob.type("\n".join(three), box=multi)
        wait_equal(lambda: bob.app.text(multi), "\n".join(three), "Bob's multi-line box")
        bob.app.key("shift+Return", window=bob.window)
        for text in three:
            self.assertRegex(alice.wait_line(text), rf"^\d\d:\d\d      Bob > {text}$")
            carol.wait_line(f"Bob > {text}")
        shown = alice.app.text(alice.view)
        self.assertEqual(sorted(three, key=shown.rindex), list(three), "in the order typed")
        # Every private line went to its receiver only.
        for text in ("ボブだけに", "固定した宛先へ", "アリスへ返事"):
            self.assertNotIn(text, carol.app.text(carol.view))
        self.shot("multi-line")
        bob.app.key("ctrl+m", window=bob.window)

        # A click on an address in the view hands it to the desktop's opener.
        alice.say(f"資料は {URL} にあります")
        bob.wait_line(URL)
        self.assertEqual({r.colour for r in bob.app.rich_runs(bob.view) if r.text == URL},
                         {LINK_COLOUR})
        text = bob.view.queryText()
        offset = bob.app.text(bob.view).rindex(URL) + 5
        import pyatspi  # only once the tools are known to be there
        cx, cy, cw, ch = text.getCharacterExtents(offset, pyatspi.DESKTOP_COORDS)
        vx, vy, _, _ = bob.app.extents(bob.view)
        bob.app.click(bob.view, at=(cx - vx + cw // 2, cy - vy + ch // 2))
        record = os.path.join(self.opener_dir, "opened")
        gd.wait_for(lambda: os.path.exists(record) and open(record).read().strip(),
                    what="the stand-in xdg-open to run")
        with open(record) as f:
            self.assertEqual(f.read().splitlines(), [URL])

        # /disconnect: Alice is back at the prompt and her slot is free again in Bob's list.
        alice.say("/disconnect")
        alice.wait_line("*** 切断しました ***")
        alice.wait_title(PROMPT)
        wait_until(lambda: "1 ( Listen )" in bob.list_rows(), "Alice's slot free in Bob's list",
                   lambda: f"it has {bob.list_rows()}")
        self.shot("disconnected")

        # Closing the server window asks, then tells the remaining client and ends.
        server.close_window(server_window)
        server.click(server.find("はい(Y)", role="push button"))
        bob.wait_line("*** サーバが落とされました ***")
        gd.wait_for(lambda: not server.alive(), what="the server to end")
        self.assertTrue(alice.app.alive() and bob.app.alive())
        self.shot("server-closed")


def main() -> int:
    global VXS, VXC
    programs = realx.program_paths(__doc__, 2)
    if programs is None:
        return 2
    VXS, VXC = programs
    return realx.run_cases([ChatRoadCase], TOOLS, window_manager=False, into=globals(),
                           screen="1400x850x24", tray=False)


if __name__ == "__main__":
    sys.exit(main())
