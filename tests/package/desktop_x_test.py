#!/usr/bin/python3
"""Both applications menu entries of the unpacked voxen package, launched with dex on a real X
display by a user who cannot write the program folder, with no VOXEN_HOME: each program shows its
window and keeps its files in ~/.local/share/voxen, and nothing lands beside the programs.

    /usr/bin/python3 desktop_x_test.py <package build dir>

Run as root (as CI does), the programs run as nobody; otherwise the bin folder is made read-only.
Exits 77 (skipped) with the reason when Xvfb or another tool of the desktop is missing.
"""
import ctypes
import os
import pwd
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "gui", "guidriver"))
import debtree  # noqa: E402
import waiting  # noqa: E402

SKIPPED = 77
TOOLS = ("Xvfb", "xdotool", "xprop", "dex", "dbus-daemon", "import")
PR_SET_CHILD_SUBREAPER = 36
AS_ROOT = os.geteuid() == 0
WAIT = 15.0


def missing_tools() -> list:
    missing = [tool for tool in TOOLS + (("setpriv",) if AS_ROOT else ()) if not shutil.which(tool)]
    try:
        import dbus  # noqa: F401
        import pyatspi  # noqa: F401
    except ImportError as e:
        missing.append(f"python module ({e.name})")
    return missing


def wait_for(predicate, what: str):
    return waiting.wait_for(predicate, what, WAIT)


def xdotool(*args) -> str:
    return subprocess.run(["xdotool", *args], capture_output=True, text=True, timeout=10).stdout


def window_named(pattern: str) -> str:
    ids = xdotool("search", "--onlyvisible", "--name", pattern).split()
    return ids[0] if ids else ""


def other_window(pid: int, known: str) -> str:
    """A visible window of the process besides the known one (a dialog it opened)."""
    ids = [wid for wid in xdotool("search", "--onlyvisible", "--pid", str(pid)).split()
           if wid != known]
    return ids[0] if ids else ""


def wm_class(wid: str) -> str:
    out = subprocess.run(["xprop", "-id", wid, "WM_CLASS"], capture_output=True, text=True,
                         timeout=10).stdout
    return re.findall(r'"([^"]*)"', out)[-1]


def desktop_key(entry: str, key: str) -> str:
    with open(entry, encoding="utf-8") as f:
        return re.search(rf"^{key}=(.*)$", f.read(), re.M).group(1)


def gone(pid: int) -> bool:
    """True once the process has ended; the test is their subreaper, so it reaps them."""
    try:
        return os.waitpid(pid, os.WNOHANG)[0] == pid
    except ChildProcessError:
        return not os.path.exists(f"/proc/{pid}")


def focus_and_key(wid: str, chord: str) -> None:
    # No window manager: the focus is moved by hand before each key.
    xdotool("windowraise", wid, "windowfocus", wid)
    wait_for(lambda: xdotool("getwindowfocus").strip() == wid, f"X focus on window {wid}")
    xdotool("key", "--clearmodifiers", chord)


class DesktopEntryTest(unittest.TestCase):
    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="voxen-root-")
        os.chmod(self.root, 0o755)
        self.addCleanup(shutil.rmtree, self.root, True)
        debtree.extract(debtree.built_package(sys.argv[1], debtree.DESKTOP), self.root)
        self.bin = os.path.join(self.root, "usr", "bin")
        self.home = tempfile.mkdtemp(prefix="voxen-user-")
        self.addCleanup(shutil.rmtree, self.home, True)
        self.runtime = os.path.join(self.home, "run")
        os.mkdir(self.runtime, 0o700)
        if AS_ROOT:
            nobody = pwd.getpwnam("nobody")
            for path in (self.home, self.runtime):
                os.chown(path, nobody.pw_uid, nobody.pw_gid)
            self.as_user = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"]
        else:
            os.chmod(self.bin, 0o555)
            self.addCleanup(os.chmod, self.bin, 0o755)
            self.as_user = []
        self.pids = []
        self.addCleanup(self.kill_programs)
        libc = ctypes.CDLL(None, use_errno=True)
        libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)

    def kill_programs(self):
        for pid in self.pids:
            if not gone(pid):
                os.kill(pid, 9)
                wait_for(lambda: gone(pid), f"process {pid} to end")

    def entry(self, name: str) -> str:
        return os.path.join(self.root, "usr", "share", "applications", name)

    def launch(self, entry: str, title: str, desk) -> str:
        """Starts the entry as the menu would and returns its window once it shows."""
        env = {
            "PATH": f"{self.bin}:/usr/bin:/bin",
            "XDG_DATA_DIRS": f"{self.root}/usr/share:/usr/share",
            "HOME": self.home,
            "XDG_RUNTIME_DIR": self.runtime,
            "DISPLAY": desk.display,
            "LANG": "C.UTF-8",
            # The desktop's session bus is root's; the user has none, as on a bare X session.
            "DBUS_SESSION_BUS_ADDRESS": "unix:path=/nonexistent",
        }
        subprocess.run(self.as_user + ["dex", entry], env=env, check=True, timeout=WAIT,
                       stdout=subprocess.DEVNULL)
        wid = wait_for(lambda: window_named(title), f"window {title!r} from {entry}")
        pid = int(xdotool("getwindowpid", wid))
        self.pids.append(pid)
        program = os.path.join(self.bin, desktop_key(entry, "Exec"))
        self.assertEqual(os.readlink(f"/proc/{pid}/exe"), program)
        self.assertEqual(wm_class(wid), desktop_key(entry, "StartupWMClass"))
        artifacts = os.environ.get("VOXEN_GUI_ARTIFACTS")
        if artifacts:
            desk.screenshot(os.path.join(artifacts, f"package-{os.path.basename(program)}.png"))
        return wid

    def test_menu_entries_start_the_programs_with_their_files_in_the_data_home(self):
        import guidriver as gd  # here: it needs pyatspi, which missing_tools() checks first

        before = sorted(os.listdir(self.bin))
        data = os.path.join(self.home, ".local", "share", "voxen")
        with gd.Desktop(tray=False) as desk:
            server = self.launch(self.entry("voxen-server.desktop"), "^Voxen - Server$", desk)
            client = self.launch(self.entry("voxen-client.desktop"), "^Voxen - Client", desk)
            for lock in ("Vxs.lock", "Vxc.lock"):
                wait_for(lambda: os.path.exists(os.path.join(data, lock)), f"{lock} in {data}")

            server_pid, client_pid = self.pids
            focus_and_key(client, "Escape")
            wait_for(lambda: gone(client_pid), "Vxc to close on Esc")
            gd._send_wm_delete(int(server))
            question = wait_for(lambda: other_window(server_pid, server), "the shutdown question")
            focus_and_key(question, "alt+y")
            wait_for(lambda: gone(server_pid), "Vxs to close after the shutdown question")

        for saved in ("Vxs.ini", "vxc.ini"):
            self.assertTrue(os.path.isfile(os.path.join(data, saved)), saved)
        if AS_ROOT:
            self.assertEqual(os.stat(data).st_uid, pwd.getpwnam("nobody").pw_uid)
        self.assertEqual(sorted(os.listdir(self.bin)), before)


if __name__ == "__main__":
    missing = missing_tools()
    if missing:
        print("skipped: missing " + ", ".join(missing))
        sys.exit(SKIPPED)
    unittest.main(argv=sys.argv[:1], verbosity=2)
