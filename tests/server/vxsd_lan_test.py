#!/usr/bin/python3
"""Vxsd on the local network, as avahi-browse and a raw participant see it.

    vxsd_lan_test.py VXSD            beside a real avahi-daemon: run it under avahi_sandbox.py
    vxsd_lan_test.py --no-bus VXSD   with a system bus that is not there

Beside the daemon: the service with its port and TXT record, users= following a registration
and a departure, withdrawn on SIGTERM before the shutdown notice, nothing with Announce=0, and
with the daemon stopped the one line at start and a server that serves. Without a bus: the one
line, and a server that serves.
"""
import os
import re
import signal
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "package"))
import dnssd  # noqa: E402
from loopback import SHUTDOWN_NOTICE, LoopbackClient  # noqa: E402

SANDBOX = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support",
                       "avahi_sandbox.py")
WAIT = 15.0
ADDRESS_LINE = re.compile(r"^Voxen - Server (\d+\.\d+\.\d+\.\d+):(\d+)$")
UNAVAILABLE_LINE = re.compile(r"\*\*\* LANにサーバを告知できません \(.+\) \*\*\*")
NOTICE_END = " *** サーバが落とされました ***\r\n".encode("cp932")
INSTANCE_NAME = "Voxen - Server on " + os.uname().nodename

VXSD = ""


class Vxsd:
    """A Vxsd of its own directory, its standard output read line by line."""

    def __init__(self, settings: str, env: dict = None):
        self.home = tempfile.TemporaryDirectory(prefix="voxen-lan-")
        with open(os.path.join(self.home.name, "Vxs.ini"), "wb") as f:
            f.write(("[Settings]\r\n" + settings.replace("\n", "\r\n")).encode("cp932"))
        self.process = subprocess.Popen([VXSD], env=dict(env or os.environ,
                                                         VOXEN_HOME=self.home.name),
                                        stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE, text=True, encoding="utf-8")
        match = ADDRESS_LINE.match(self.process.stdout.readline().rstrip("\n"))
        if not match:
            self.stop()
            raise AssertionError("no address line; stderr: " + self.process.stderr.read())
        self.port = int(match.group(2))

    def terminate(self) -> None:
        self.process.send_signal(signal.SIGTERM)

    def stop(self) -> str:
        """What it wrote after its address line."""
        if self.process.poll() is None:
            self.terminate()
        try:
            rest, _ = self.process.communicate(timeout=WAIT)
        except subprocess.TimeoutExpired:
            self.process.kill()
            rest, _ = self.process.communicate()
        self.home.cleanup()
        return rest

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.stop()


def browse() -> dict:
    """Every _voxen._tcp instance on IPv4 that a fresh avahi-browse ends with."""
    return dnssd.services(subprocess.run([*dnssd.BROWSE, "_voxen._tcp"], capture_output=True,
                                         text=True, timeout=WAIT).stdout)


def wait_for_browse(test, until, what: str):
    deadline = time.monotonic() + WAIT
    while True:
        found = browse()
        if until(found):
            return found
        if time.monotonic() > deadline:
            test.fail(f"avahi-browse never showed {what}; last: {found}")


def txt(users: int, max_clients: int, str_max: int) -> dict:
    return {"txtvers": "1", "users": str(users), "max": str(max_clients), "strmax": str(str_max)}


def register(port: int, name: str, address: str = "127.0.0.1") -> LoopbackClient:
    """A participant that registered; the server refuses a second one with the same address."""
    client = LoopbackClient(port)
    entry = f";{address};{name}".encode()
    client.send(b"com" + entry)
    client.wait_for(entry + b"\r\n")
    return client


class BesideTheDaemon(unittest.TestCase):
    def test_the_service_follows_the_participants_and_goes_before_the_notice(self):
        with Vxsd("Port=0\nClientMax=7\nstrMax=200\n") as server:
            found = wait_for_browse(self, lambda f: server.port in f, "the service")
            self.assertEqual(found[server.port], (INSTANCE_NAME, txt(0, 7, 200)))

            def shows(users):
                return lambda f: f.get(server.port, ("", {}))[1] == txt(users, 7, 200)

            taro = register(server.port, "taro")
            wait_for_browse(self, shows(1), "users=1")
            hanako = register(server.port, "hanako", "127.0.0.2")
            wait_for_browse(self, shows(2), "users=2")
            hanako.close()
            wait_for_browse(self, shows(1), "users=1 after a departure")

            # Frozen as soon as the notice is in, the server can tell the daemon nothing more.
            server.terminate()
            taro.wait_for(NOTICE_END)
            server.process.send_signal(signal.SIGSTOP)
            try:
                self.assertNotIn(server.port, browse())
            finally:
                server.process.send_signal(signal.SIGCONT)
            received = taro.read_until_closed()
            self.assertRegex(received[received.rindex(b"\r\nsyst;"):], SHUTDOWN_NOTICE)
            self.assertEqual(server.stop(), "")

    def test_announce_zero_announces_nothing(self):
        with Vxsd("Port=0\nAnnounce=0\n") as silent, Vxsd("Port=0\n") as announced:
            wait_for_browse(self, lambda f: announced.port in f, "the announcing server")
            self.assertNotIn(silent.port, browse())
            self.assertEqual(silent.stop(), "")

    def test_without_the_daemon_one_line_tells_and_the_server_serves(self):
        subprocess.run([sys.executable, SANDBOX, "stop"], check=True)
        try:
            with Vxsd("Port=0\n") as server:
                register(server.port, "taro").close()
                lines = server.stop().splitlines()
                self.assertEqual(len(lines), 1, lines)
                self.assertTrue(UNAVAILABLE_LINE.fullmatch(lines[0]), lines)
        finally:
            subprocess.run([sys.executable, SANDBOX, "start"], check=True)


class WithoutABus(unittest.TestCase):
    ENV = dict(os.environ, DBUS_SYSTEM_BUS_ADDRESS="unix:path=/nonexistent/voxen-no-bus")

    def test_one_line_tells_and_the_server_serves(self):
        with Vxsd("Port=0\n", self.ENV) as server:
            taro = register(server.port, "taro")
            server.terminate()
            self.assertTrue(taro.read_until_closed().endswith(NOTICE_END))
            lines = server.stop().splitlines()
            self.assertEqual(len(lines), 1, lines)
            self.assertTrue(UNAVAILABLE_LINE.fullmatch(lines[0]), lines)

    def test_announce_zero_says_nothing(self):
        with Vxsd("Port=0\nAnnounce=0\n", self.ENV) as server:
            register(server.port, "taro").close()
            self.assertEqual(server.stop(), "")


if __name__ == "__main__":
    no_bus = sys.argv[1] == "--no-bus"
    VXSD = sys.argv[-1]
    suite = WithoutABus if no_bus else BesideTheDaemon
    result = unittest.TextTestRunner(verbosity=2).run(
        unittest.defaultTestLoader.loadTestsFromTestCase(suite))
    sys.exit(0 if result.wasSuccessful() else 1)
