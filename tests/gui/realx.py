"""What the real-X test scripts share: the tools they need, one private desktop (guidriver) with
openbox as the window manager where one matters, and a run of unittest cases on it."""
import contextlib
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "guidriver"))

# Beside no daemon of the sandbox (tests/support/avahi_sandbox.py) the programs see no system
# bus, so that no test announces a server on the machine's real network or finds one there.
if "VOXEN_AVAHI_CONFIG" not in os.environ:
    os.environ["DBUS_SYSTEM_BUS_ADDRESS"] = "unix:path=/nonexistent/system_bus"

SKIPPED = 77  # ctest's SKIP_RETURN_CODE
ARTIFACTS = os.environ.get("VOXEN_GUI_ARTIFACTS", "")  # screenshots go here, when set
PROMPT = "Voxen - Client ([Host[:Port[:HandleName]]]を入力後Enterで接続 []内省略可)"


def missing_tools(tools) -> list:
    missing = [tool for tool in tools if shutil.which(tool) is None]
    try:
        import dbus  # noqa: F401
        import pyatspi  # noqa: F401
    except ImportError as e:
        missing.append(f"python module ({e.name})")
    return missing


def write_ini(path: str, **values):
    """A settings file of one section, as the programs store it."""
    with open(path, "w", encoding="cp932", newline="") as f:
        f.write("[Settings]\r\n" + "".join(f"{k}={v}\r\n" for k, v in values.items()))


def wait_until(predicate, what: str, state=lambda: ""):
    """gd.wait_for, saying on a time-out what `state` reads by then."""
    import guidriver as gd
    try:
        return gd.wait_for(predicate, what=what)
    except gd.ProgramExited:
        raise
    except gd.GuiError as e:
        raise AssertionError(f"{e}; now {state()}") from None


def run(argv) -> str:
    import guidriver as gd
    return subprocess.run(argv, capture_output=True, text=True, timeout=gd.DEFAULT_TIMEOUT).stdout


@contextlib.contextmanager
def openbox():
    """The window manager on the desktop's display, with a configuration of its own."""
    import guidriver as gd
    home = tempfile.mkdtemp(prefix="voxen-openbox-")
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"))
    proc = subprocess.Popen(["openbox", "--sm-disable"], env=env, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    try:
        gd.wait_for(lambda: "window id #" in run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"]),
                    gd.START_TIMEOUT, "openbox to manage the display")
        yield
    finally:
        proc.terminate()
        try:
            proc.wait(3)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait(3)
        shutil.rmtree(home, ignore_errors=True)


def program_paths(usage: str, count: int):
    """The programs named on the command line, made absolute; None, after the usage, for another
    count."""
    if len(sys.argv) != count + 1:
        print(usage)
        return None
    return [os.path.abspath(a) for a in sys.argv[1:]]


def run_cases(cases, tools, *, window_manager: bool, into: dict, **desktop) -> int:
    """Runs the case classes on one private desktop, bound as DESK in the namespace into; SKIPPED
    where a tool is missing. desktop goes to guidriver's Desktop."""
    missing = missing_tools(tools)
    if missing:
        print(f"SKIP: the real-X tests need {', '.join(missing)} (scripts/install-deps.sh)")
        return SKIPPED
    import guidriver as gd
    with gd.Desktop(**desktop) as desk:
        with openbox() if window_manager else contextlib.nullcontext():
            into["DESK"] = desk
            suite = unittest.TestSuite(unittest.defaultTestLoader.loadTestsFromTestCase(case)
                                       for case in cases)
            result = unittest.TextTestRunner(verbosity=2).run(suite)
    return 0 if result.wasSuccessful() else 1
