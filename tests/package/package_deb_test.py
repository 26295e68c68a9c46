#!/usr/bin/python3
"""The Debian package: built by scripts/package.sh into a build directory of its own, checked by
Debian's tools (lintian, desktop-file-validate, systemd-analyze) and run from an unpacked tree.

    /usr/bin/python3 package_deb_test.py <source dir> <package build dir>

The build is incremental: a rerun only rebuilds what changed and packs again.
"""
import io
import os
import select
import re
import shutil
import signal
import subprocess
import sys
import tarfile
import tempfile
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, HERE)
import debtree  # noqa: E402
from loopback import SHUTDOWN_NOTICE, LoopbackClient  # noqa: E402

SOURCE_DIR, BUILD_DIR = sys.argv[1], sys.argv[2]
BUILD_TIMEOUT = 1500
TOOL_TIMEOUT = 120
WAIT = 10.0

EXPECTED_FILES = {
    "usr/bin/Vxs",
    "usr/bin/Vxsd",
    "usr/bin/Vxc",
    "usr/share/icons/hicolor/scalable/apps/voxen-server.svg",
    "usr/share/icons/hicolor/scalable/apps/voxen-client.svg",
    "usr/share/applications/voxen-server.desktop",
    "usr/share/applications/voxen-client.desktop",
    "usr/share/man/man1/Vxs.1.gz",
    "usr/share/man/man1/Vxsd.1.gz",
    "usr/share/man/man1/Vxc.1.gz",
    "usr/share/doc/voxen/copyright",
    "usr/share/doc/voxen/changelog.gz",
    "lib/systemd/system/voxen-server.service",
}
UNIT = "lib/systemd/system/voxen-server.service"
ENTRIES = ("usr/share/applications/voxen-server.desktop",
           "usr/share/applications/voxen-client.desktop")


def run(argv, timeout=TOOL_TIMEOUT, **kwargs) -> subprocess.CompletedProcess:
    return subprocess.run(argv, capture_output=True, text=True, timeout=timeout, **kwargs)


def read_line(pipe) -> str:
    """One line of a child's output, waited for within the bound."""
    line = b""
    deadline = time.monotonic() + WAIT
    while not line.endswith(b"\n"):
        if not select.select([pipe], [], [], max(0.0, deadline - time.monotonic()))[0]:
            raise AssertionError(f"no line within {WAIT} s; got {line!r}")
        byte = os.read(pipe.fileno(), 1)
        if not byte:
            raise AssertionError(f"output ended; got {line!r}")
        line += byte
    return line.decode()


def stop(process: subprocess.Popen) -> None:
    if process.poll() is None:
        process.kill()
    process.wait()
    process.stdout.close()
    process.stderr.close()


class PackageTest(unittest.TestCase):
    deb = ""
    root = ""

    @classmethod
    def setUpClass(cls):
        started = time.monotonic()
        built = run([os.path.join(SOURCE_DIR, "scripts", "package.sh"), BUILD_DIR],
                    timeout=BUILD_TIMEOUT)
        if built.returncode != 0:
            raise AssertionError(f"scripts/package.sh failed:\n{built.stdout}\n{built.stderr}")
        cls.deb = built.stdout.strip().splitlines()[-1]
        print(f"built {cls.deb} in {time.monotonic() - started:.0f} s", flush=True)
        if cls.deb != debtree.built_package(BUILD_DIR):
            raise AssertionError(f"scripts/package.sh printed {cls.deb!r}")
        cls.root = tempfile.mkdtemp(prefix="voxen-deb-")
        debtree.extract(cls.deb, cls.root)

    @classmethod
    def tearDownClass(cls):
        if cls.root:
            shutil.rmtree(cls.root, ignore_errors=True)

    def path(self, relative: str) -> str:
        return os.path.join(self.root, relative)

    def test_lintian_reports_no_error(self):
        result = run(["lintian", "--fail-on", "error", "--display-info", self.deb])
        print(result.stdout, end="", flush=True)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertNotRegex(result.stdout, re.compile(r"^E: ", re.M))

    def test_package_holds_exactly_the_installed_files(self):
        archive = subprocess.run(["dpkg-deb", "--fsys-tarfile", self.deb], capture_output=True,
                                 check=True, timeout=TOOL_TIMEOUT).stdout
        with tarfile.open(fileobj=io.BytesIO(archive)) as tar:
            members = tar.getmembers()
        files = {m.name.removeprefix("./"): m for m in members if not m.isdir()}
        self.assertEqual(set(files), EXPECTED_FILES)
        for member in members:
            executable = member.isdir() or member.name.startswith("./usr/bin/")
            self.assertEqual((member.uid, member.gid, member.mode),
                             (0, 0, 0o755 if executable else 0o644), member.name)

    def test_changelog_names_the_package_version(self):
        version = run(["dpkg-deb", "-f", self.deb, "Version"]).stdout.strip()
        changelog = run(["dpkg-parsechangelog", "-l",
                         os.path.join(SOURCE_DIR, "packaging", "debian", "changelog"),
                         "-S", "Version"]).stdout.strip()
        self.assertEqual(changelog, version)

    def test_desktop_entries_are_valid(self):
        for entry in ENTRIES:
            result = run(["desktop-file-validate", self.path(entry)])
            self.assertEqual((result.returncode, result.stdout + result.stderr), (0, ""), entry)

    def test_systemd_unit_verifies(self):
        with open(self.path(UNIT), encoding="utf-8") as f:
            unit = f.read()
        self.assertIn("ExecStart=/usr/bin/Vxsd\n", unit)
        # The unit names /usr/bin/Vxsd and man:Vxsd(1); the check reads both from the unpacked
        # tree, as no package is installed here.
        copy = self.path("voxen-server.service")
        with open(copy, "w", encoding="utf-8") as f:
            f.write(unit.replace("ExecStart=/usr/bin/", f"ExecStart={self.root}/usr/bin/"))
        env = dict(os.environ, MANPATH=self.path("usr/share/man"))
        result = run(["systemd-analyze", "verify", copy], env=env)
        self.assertEqual((result.returncode, result.stdout + result.stderr), (0, ""))

    def test_systemd_unit_exposes_little(self):
        # A network daemon that keeps its files in its state directory needs little of the system;
        # 10 would be a service with no confinement at all.
        result = run(["systemd-analyze", "security", "--offline=yes", self.path(UNIT)])
        score = re.search(r"Overall exposure level for \S+: (\d+\.\d+)", result.stdout)
        self.assertTrue(score, result.stdout + result.stderr)
        self.assertLessEqual(float(score.group(1)), 1.5, result.stdout)

    def test_unpacked_vxsd_serves_and_stops_on_sigterm(self):
        home = tempfile.mkdtemp(prefix="voxen-home-")
        self.addCleanup(shutil.rmtree, home, True)
        ini = b"[Settings]\r\nPort=0\r\nConnection=500\r\n"
        with open(os.path.join(home, "Vxs.ini"), "wb") as f:
            f.write(ini)
        env = dict(os.environ, VOXEN_HOME=home)
        server = subprocess.Popen([self.path("usr/bin/Vxsd")], env=env, stdout=subprocess.PIPE,
                                  stderr=subprocess.PIPE)
        self.addCleanup(stop, server)
        first = read_line(server.stdout)
        match = re.match(r"Voxen - Server [0-9.]+:(\d+)\n", first)
        self.assertTrue(match, first)

        client = LoopbackClient(int(match.group(1)))
        self.addCleanup(client.close)
        client.send(b"com;127.0.0.1;pkgtest")
        client.wait_for(b"\r\ncom;1;127.0.0.1;pkgtest\r\n")
        client.received = b""
        server.send_signal(signal.SIGTERM)
        self.assertRegex(client.read_until_closed(), SHUTDOWN_NOTICE)
        self.assertEqual(server.wait(WAIT), 0, server.stderr.read())
        with open(os.path.join(home, "Vxs.ini"), "rb") as f:
            self.assertEqual(f.read(), ini)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
