#!/usr/bin/python3
"""The servers of the local network in a real Vxc window: Vxc under Xvfb beside a real
avahi-daemon, which sees a Vxsd's service on loopback.

    tests/support/avahi_sandbox.py /usr/bin/python3 lan_servers_test.py build/bin/Vxsd build/bin/Vxc

Run inside the sandbox, which gives the script (the desktop included) a network of loopback only
and a system bus where the daemon serves. Exits 77 (skipped) with the reason when Xvfb, another
tool of the desktop or the daemon is missing.
"""
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(HERE, "..", "..", "gui"))

import realx  # noqa: E402  (puts guidriver on the path)
import guidriver as gd  # noqa: E402
from loopback_chat import Server  # noqa: E402
from realx import ARTIFACTS, PROMPT, wait_until, write_ini  # noqa: E402

TOOLS = ("Xvfb", "xdotool", "xclip", "import", "dbus-daemon", "avahi-browse")
DESK = None  # the private desktop, bound by realx.run_cases
SERVICE_NAME = "Voxen - Server on " + socket.gethostname()
SANDBOX = os.path.join(HERE, "..", "..", "support", "avahi_sandbox.py")


def published() -> list:
    """The services of the type the daemon knows, as avahi-browse lists them."""
    listed = subprocess.run(["avahi-browse", "-ptk", "_voxen._tcp"], capture_output=True,
                            text=True, timeout=gd.START_TIMEOUT).stdout
    return [line for line in listed.splitlines() if line.startswith("+")]


class LanServersCase(unittest.TestCase):
    """A fresh Vxsd per test, which announces itself through the daemon, and one Vxc with a
    directory of its own."""

    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="vxc-lan-")
        self.addCleanup(shutil.rmtree, self.work, ignore_errors=True)  # after every program ends
        self.home = tempfile.mkdtemp(prefix="vxc-", dir=self.work)
        self.server = None

    def tearDown(self):
        if self._outcome.success is False:
            if ARTIFACTS:
                DESK.screenshot(os.path.join(ARTIFACTS, f"FAIL-{self._testMethodName}.png"))
            if getattr(self, "app", None):
                print(f"--- Vxc:\n{self.app.output()[-2000:]}", file=sys.stderr)

    def publish(self):
        """Starts the server, which announces itself with the settings' defaults."""
        self.server = Server(VXSD, self.work)
        self.addCleanup(self.withdraw)
        self.address = f"127.0.0.1:{self.server.port}"
        self.found = f"*** LAN上のサーバ: {self.address} ({SERVICE_NAME} 0/10人) ***"

    def withdraw(self):
        self.server.stop()
        # The daemon keeps a withdrawn record for a second; the next test's client must not
        # find it.
        gd.wait_for(lambda: not published(), gd.START_TIMEOUT, "the service withdrawn")

    def launch(self):
        self.app = DESK.launch([VXC], env={"HOME": self.home, "VOXEN_HOME": self.home})
        self.addCleanup(self.app.close)
        self.window = self.app.window(PROMPT)
        self.input = self.app.find("入力", role="text", root=self.window)
        self.view = self.app.find("会話", role="text", root=self.window)

    def wait_line(self, needle: str):
        wait_until(lambda: needle in self.app.text(self.view), f"{needle!r} in the view",
                   lambda: f"it ends {self.app.text(self.view)[-300:]!r}")

    def wait_text(self, expected: str, what: str):
        wait_until(lambda: self.app.text(self.input) == expected, f"{what}: {expected!r}",
                   lambda: repr(self.app.text(self.input)))

    def test_the_server_found_fills_the_empty_input_and_enter_connects_to_it(self):
        self.publish()
        self.launch()
        self.wait_line(self.found)
        self.wait_text(self.address, "the input, filled")
        self.app.focus(self.input)
        self.app.key("Return", window=self.window)
        # The server's answer to the registration.
        self.wait_line("*** ソケット1に割り当てました ***")
        self.app.window("Voxen - Client")

    def test_the_filled_address_is_selected_so_typing_replaces_it(self):
        self.publish()
        self.launch()
        self.wait_text(self.address, "the input, filled")
        self.app.focus(self.input)
        self.app.key("9", window=self.window)
        self.wait_text("9", "the input after a key")

    def test_typed_text_stays_when_a_server_comes(self):
        self.launch()
        self.app.type_text(self.input, "hello")
        self.wait_text("hello", "the typed text")
        self.publish()
        self.wait_line(self.found)
        self.assertEqual(self.app.text(self.input), "hello")

    def test_the_clipboards_offer_stays(self):
        offered = "127.0.0.1:2000:Taro"
        owner = subprocess.Popen(["xclip", "-selection", "clipboard", "-quiet"],
                                 stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                 stderr=subprocess.DEVNULL)
        self.addCleanup(lambda: (owner.terminate(), owner.wait(5)))
        owner.stdin.write(offered.encode())
        owner.stdin.close()
        gd.wait_for(lambda: subprocess.run(["xclip", "-selection", "clipboard", "-o"],
                                           capture_output=True, timeout=gd.DEFAULT_TIMEOUT)
                    .stdout.decode() == offered, what="xclip to own the clipboard")
        self.publish()
        self.launch()
        self.wait_line(self.found)
        self.assertEqual(self.app.text(self.input), offered)

    def test_a_stored_host_leaves_the_input_empty(self):
        write_ini(os.path.join(self.home, "vxc.ini"), RemoteHost='"127.0.0.9"', Port=2000)
        self.publish()
        self.launch()
        self.wait_line(self.found)
        self.assertEqual(self.app.text(self.input), "")

    def test_a_server_that_goes_away_is_told_once(self):
        self.publish()
        self.launch()
        self.wait_line(self.found)
        self.withdraw()
        gone = f"*** LAN上のサーバがなくなりました: {self.address} ***"
        self.wait_line(gone)
        self.assertEqual(self.app.text(self.view).count(gone), 1)

    def test_without_the_daemon_nothing_is_told_and_the_window_starts_as_ever(self):
        subprocess.run([sys.executable, SANDBOX, "stop"], check=True, timeout=gd.DEFAULT_TIMEOUT)
        self.addCleanup(subprocess.run, [sys.executable, SANDBOX, "start"], check=True,
                        timeout=gd.START_TIMEOUT)
        self.launch()
        self.wait_line("*** 接続コマンドを入力してください ***")
        # With the daemon a server's notice comes well within this.
        time.sleep(2)
        self.assertNotIn("LAN", self.app.text(self.view))
        self.assertEqual(self.app.titles(), [PROMPT], "no box of an error")
        self.assertEqual(self.app.text(self.input), "")


def main() -> int:
    global VXSD, VXC
    programs = realx.program_paths(__doc__, 2)
    if programs is None:
        return 2
    VXSD, VXC = programs
    if "VOXEN_AVAHI_CONFIG" not in os.environ:
        print("SKIP: run inside tests/support/avahi_sandbox.py, beside a daemon of its own")
        return realx.SKIPPED
    return realx.run_cases([LanServersCase], TOOLS, window_manager=False, into=globals(),
                           screen="1400x850x24", tray=False)


if __name__ == "__main__":
    sys.exit(main())
