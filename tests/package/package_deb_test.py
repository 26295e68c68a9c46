#!/usr/bin/python3
"""The Debian packages voxen-server and voxen: built by scripts/package.sh into a build directory of
its own, checked by Debian's tools (dpkg-deb, lintian, desktop-file-validate, systemd-analyze) and
run from an unpacked tree.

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
    debtree.SERVER: {
        "usr/bin/Vxsd",
        "usr/share/man/man1/Vxsd.1.gz",
        "usr/share/doc/voxen-server/copyright",
        "usr/share/doc/voxen-server/changelog.gz",
        "lib/systemd/system/voxen-server.service",
        "usr/lib/sysusers.d/voxen-server.conf",
    },
    debtree.DESKTOP: {
        "usr/bin/Vxs",
        "usr/bin/Vxc",
        "usr/share/icons/hicolor/scalable/apps/voxen-server.svg",
        "usr/share/icons/hicolor/scalable/apps/voxen-client.svg",
        "usr/share/applications/voxen-server.desktop",
        "usr/share/applications/voxen-client.desktop",
        "usr/share/man/man1/Vxs.1.gz",
        "usr/share/man/man1/Vxc.1.gz",
        "usr/share/doc/voxen/copyright",
        "usr/share/doc/voxen/changelog.gz",
    },
}
UNIT = "lib/systemd/system/voxen-server.service"
ENTRIES = ("usr/share/applications/voxen-server.desktop",
           "usr/share/applications/voxen-client.desktop")
# What a machine without a desktop must not be made to install for the server.
GUI_PACKAGE = re.compile(r"^(libqt6gui|libqt6widgets|libqt6svg|libx11|libxcb|libgl|libegl|"
                         r"libwayland|qt6-qpa-plugins|fonts-)")
# Loaded by the window programs at run time, where dpkg-shlibdeps cannot see them.
DESKTOP_RUNTIME = {"qt6-qpa-plugins", "libqt6svg6", "fonts-ipafont-gothic"}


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


def relation_names(field: str) -> set:
    """The package names of a relation field such as Depends, each alternative's too."""
    return {re.match(r"\s*([^\s(]+)", name).group(1)
            for item in field.split(",") if item.strip() for name in item.split("|")}


def linked_packages(program: str) -> set:
    """The packages of this machine that hold the shared libraries the program names."""
    dynamic = run(["objdump", "-p", program], check=True).stdout
    sonames = re.findall(r"^\s*NEEDED\s+(\S+)$", dynamic, re.M)
    multiarch = run(["dpkg-architecture", "-qDEB_HOST_MULTIARCH"], check=True).stdout.strip()
    owners = set()
    for soname in sonames:
        found = run(["dpkg", "--search", f"*/{multiarch}/{soname}"], check=True).stdout
        owners |= {line.split(":")[0] for line in found.splitlines()}
    return owners


class ScratchDpkg:
    """An empty dpkg database of its own, whose packages' dependencies go unchecked."""

    def __init__(self, root: str):
        self.root = root
        admin = os.path.join(root, "var", "lib", "dpkg")
        for directory in ("updates", "info"):
            os.makedirs(os.path.join(admin, directory))
        open(os.path.join(admin, "status"), "w").close()

    def dpkg(self, *argv) -> subprocess.CompletedProcess:
        return run(["dpkg", f"--root={self.root}", "--force-depends", "--log=/dev/null", *argv])

    def unpacked(self) -> set:
        """Each package unpacked and not yet configured, with its version."""
        shown = run(["dpkg-query", f"--root={self.root}", "--show",
                     "--showformat=${Package} ${Version} ${Status}\n"], check=True).stdout
        return {tuple(line.split()[:2]) for line in shown.splitlines()
                if line.endswith(" install ok unpacked")}


def combined_package_of_before(tree: str) -> str:
    """The one voxen package of 0.1, which held Vxsd and its unit beside the window programs."""
    for name in ("usr/bin/Vxsd", UNIT, "DEBIAN/control"):
        os.makedirs(os.path.dirname(os.path.join(tree, name)), exist_ok=True)
    for name in ("usr/bin/Vxsd", UNIT):
        with open(os.path.join(tree, name), "w", encoding="utf-8") as f:
            f.write("of 0.1\n")
    with open(os.path.join(tree, "DEBIAN", "control"), "w", encoding="utf-8") as f:
        f.write("Package: voxen\nVersion: 0.1\nArchitecture: all\n"
                "Maintainer: Voxen maintainers <maintainers@voxen.example>\n"
                "Description: chat server and client for the local network\n")
    deb = tree + ".deb"
    run(["dpkg-deb", "--root-owner-group", "--build", tree, deb], check=True)
    return deb


def stop(process: subprocess.Popen) -> None:
    if process.poll() is None:
        process.kill()
    process.wait()
    process.stdout.close()
    process.stderr.close()


class PackageTest(unittest.TestCase):
    debs = {}
    roots = {}

    @classmethod
    def setUpClass(cls):
        started = time.monotonic()
        built = run([os.path.join(SOURCE_DIR, "scripts", "package.sh"), BUILD_DIR],
                    timeout=BUILD_TIMEOUT)
        if built.returncode != 0:
            raise AssertionError(f"scripts/package.sh failed:\n{built.stdout}\n{built.stderr}")
        printed = built.stdout.strip().splitlines()[-len(debtree.PACKAGES):]
        print(f"built {printed} in {time.monotonic() - started:.0f} s", flush=True)
        cls.debs = {name: debtree.built_package(BUILD_DIR, name) for name in debtree.PACKAGES}
        if printed != list(cls.debs.values()):
            raise AssertionError(f"scripts/package.sh printed {printed!r}, not {cls.debs!r}")
        for name, deb in cls.debs.items():
            cls.roots[name] = tempfile.mkdtemp(prefix=f"{name}-deb-")
            debtree.extract(deb, cls.roots[name])

    @classmethod
    def tearDownClass(cls):
        for root in cls.roots.values():
            shutil.rmtree(root, ignore_errors=True)

    def path(self, package: str, relative: str) -> str:
        return os.path.join(self.roots[package], relative)

    def field(self, package: str, name: str) -> str:
        return run(["dpkg-deb", "--field", self.debs[package], name], check=True).stdout.strip()

    def test_lintian_reports_no_error(self):
        for deb in self.debs.values():
            with self.subTest(deb):
                result = run(["lintian", "--fail-on", "error", "--display-info", deb])
                print(result.stdout, end="", flush=True)
                self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
                self.assertNotRegex(result.stdout, re.compile(r"^E: ", re.M))

    def test_each_package_holds_exactly_its_files(self):
        for package, deb in self.debs.items():
            with self.subTest(package):
                archive = subprocess.run(["dpkg-deb", "--fsys-tarfile", deb], capture_output=True,
                                         check=True, timeout=TOOL_TIMEOUT).stdout
                with tarfile.open(fileobj=io.BytesIO(archive)) as tar:
                    members = tar.getmembers()
                files = {m.name.removeprefix("./"): m for m in members if not m.isdir()}
                self.assertEqual(set(files), EXPECTED_FILES[package])
                for member in members:
                    executable = member.isdir() or member.name.startswith("./usr/bin/")
                    self.assertEqual((member.uid, member.gid, member.mode),
                                     (0, 0, 0o755 if executable else 0o644), member.name)

    def test_control_fields_name_each_package_of_the_one_source(self):
        changelog = run(["dpkg-parsechangelog", "-l",
                         os.path.join(SOURCE_DIR, "packaging", "debian", "changelog"),
                         "-S", "Version"]).stdout.strip()
        for package in debtree.PACKAGES:
            with self.subTest(package):
                self.assertEqual(
                    [self.field(package, name) for name in ("Package", "Source", "Version")],
                    [package, "voxen", changelog])
                self.assertIn("avahi-daemon", relation_names(self.field(package, "Recommends")))

    def test_server_depends_only_on_the_libraries_vxsd_links(self):
        depends = relation_names(self.field(debtree.SERVER, "Depends"))
        self.assertEqual(depends, linked_packages(self.path(debtree.SERVER, "usr/bin/Vxsd")))
        self.assertTrue({"libqt6core6", "libqt6network6"} <= depends, depends)
        self.assertEqual({name for name in depends if GUI_PACKAGE.match(name)}, set())

    @unittest.skipUnless(os.geteuid() == 0, "dpkg unpacks into a scratch root as root only")
    def test_server_takes_vxsd_over_from_the_combined_package_of_before(self):
        scratch = tempfile.mkdtemp(prefix="voxen-dpkg-")
        self.addCleanup(shutil.rmtree, scratch, True)
        installed = ScratchDpkg(os.path.join(scratch, "root"))
        old = combined_package_of_before(os.path.join(scratch, "old"))
        self.assertEqual(installed.dpkg("--install", old).returncode, 0)

        # Unpacked only: the postinst would run in a root with no shell. Both the refusal and the
        # taking over of files happen as a package is unpacked.
        alone = installed.dpkg("--unpack", self.debs[debtree.SERVER])
        self.assertNotEqual(alone.returncode, 0, alone.stdout)
        self.assertIn("voxen-server breaks voxen (<< 0.2)", alone.stdout + alone.stderr)
        # What apt does once it has both: the old files go over to voxen-server.
        both = installed.dpkg("--auto-deconfigure", "--unpack", *self.debs.values())
        self.assertEqual(both.returncode, 0, both.stdout + both.stderr)
        for name in ("/usr/bin/Vxsd", "/" + UNIT):
            self.assertEqual(installed.dpkg("--search", name).stdout,
                             f"{debtree.SERVER}: {name}\n")
        version = self.field(debtree.SERVER, "Version")
        self.assertEqual(installed.unpacked(), {(name, version) for name in debtree.PACKAGES})

    def test_desktop_depends_on_what_the_windows_load_at_run_time(self):
        depends = relation_names(self.field(debtree.DESKTOP, "Depends"))
        self.assertTrue(DESKTOP_RUNTIME <= depends, depends)
        self.assertEqual(relation_names(self.field(debtree.DESKTOP, "Recommends")),
                         {"qt6-translations-l10n", "avahi-daemon"})

    def test_copyright_states_the_licence_of_the_sources(self):
        with open(os.path.join(SOURCE_DIR, "LICENSE"), encoding="utf-8") as f:
            title, notice, permission = f.read().split("\n\n", 2)
        self.assertEqual((title, notice), ("MIT License", "Copyright the Voxen developers"))
        for package in debtree.PACKAGES:
            with self.subTest(package):
                with open(self.path(package, f"usr/share/doc/{package}/copyright"),
                          encoding="utf-8") as f:
                    header, files = f.read().split("\n\n")
                self.assertRegex(header, r"^Format: https://www.debian.org/doc/packaging-manuals/"
                                         r"copyright-format/1.0/\n")
                fields = re.match(r"Files: \*\nCopyright: (.*)\nLicense: (\S+)\n((?: .*\n)+)$",
                                  files)
                self.assertTrue(fields, files)
                self.assertRegex(fields.group(1), r"^\d{4}(-\d{4})? the Voxen developers$")
                self.assertEqual(fields.group(2), "Expat")
                text = re.sub(r"^ \.?", "", fields.group(3), flags=re.M)
                self.assertEqual(text, permission)

    def test_desktop_entries_are_valid(self):
        for entry in ENTRIES:
            result = run(["desktop-file-validate", self.path(debtree.DESKTOP, entry)])
            self.assertEqual((result.returncode, result.stdout + result.stderr), (0, ""), entry)

    def test_systemd_unit_verifies(self):
        root = self.roots[debtree.SERVER]
        with open(self.path(debtree.SERVER, UNIT), encoding="utf-8") as f:
            unit = f.read()
        self.assertIn("ExecStart=/usr/bin/Vxsd\n", unit)
        # The unit names /usr/bin/Vxsd and man:Vxsd(1); the check reads both from the unpacked
        # tree, as no package is installed here.
        copy = os.path.join(root, "voxen-server.service")
        with open(copy, "w", encoding="utf-8") as f:
            f.write(unit.replace("ExecStart=/usr/bin/", f"ExecStart={root}/usr/bin/"))
        env = dict(os.environ, MANPATH=os.path.join(root, "usr/share/man"))
        result = run(["systemd-analyze", "verify", copy], env=env)
        self.assertEqual((result.returncode, result.stdout + result.stderr), (0, ""))

    def test_systemd_unit_exposes_little(self):
        # A network daemon that keeps its files in its state directory needs little of the system;
        # 10 would be a service with no confinement at all.
        result = run(["systemd-analyze", "security", "--offline=yes",
                      self.path(debtree.SERVER, UNIT)])
        score = re.search(r"Overall exposure level for \S+: (\d+\.\d+)", result.stdout)
        self.assertTrue(score, result.stdout + result.stderr)
        self.assertLessEqual(float(score.group(1)), 1.5, result.stdout)

    def test_unpacked_vxsd_serves_and_stops_on_sigterm(self):
        home = tempfile.mkdtemp(prefix="voxen-home-")
        self.addCleanup(shutil.rmtree, home, True)
        # Kept off a developer's network; not announcing, it has no line about a missing system
        # bus to print either, only its address line.
        ini = b"[Settings]\r\nPort=0\r\nConnection=500\r\nAnnounce=0\r\n"
        with open(os.path.join(home, "Vxs.ini"), "wb") as f:
            f.write(ini)
        env = dict(os.environ, VOXEN_HOME=home)
        server = subprocess.Popen([self.path(debtree.SERVER, "usr/bin/Vxsd")], env=env,
                                  stdout=subprocess.PIPE, stderr=subprocess.PIPE)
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
