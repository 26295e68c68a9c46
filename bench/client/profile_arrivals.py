#!/usr/bin/python3
"""Where Vxc's instructions go for lines arriving one at a time, under callgrind.

    bench/client/profile_arrivals.py VXC OUT [--lines N] [--pace MS] [--depth D]

Vxc starts under valgrind's callgrind, with instrumentation off, on the HexChat comparison's
private desktop, and connects to its scripted server; after 20 lines unmeasured, instrumentation
is on for N lines (300), one per arrival, then the profile is dumped. With a depth, D lines go in as
one burst first, so that the profile is of a long conversation whose scroll bar has settled. The program runs some 50 times slower
under callgrind, so the lines come PACE ms apart (50) for each to arrive alone. OUT is
callgrind's output file, for `callgrind_annotate --inclusive=yes OUT`.
"""
import argparse
import glob
import os
import shutil
import subprocess
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import hexchat  # noqa: E402

WARM_UP = 20
VALGRIND_BOUND = 120.0


def callgrind_control(pid: int, command: str):
    subprocess.run(["callgrind_control", command, str(pid)], check=True,
                   stdout=subprocess.DEVNULL, timeout=VALGRIND_BOUND)


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("vxc")
    parser.add_argument("out")
    parser.add_argument("--lines", type=int, default=300)
    parser.add_argument("--pace", type=float, default=50.0, help="milliseconds between lines")
    parser.add_argument("--depth", type=int, default=0, help="lines of a burst before the warm-up")
    args = parser.parse_args()
    try:
        with hexchat.PrivateDesktop("") as desk:
            # As the user who runs this: callgrind_control reaches no other user's program.
            me = (os.getuid(), os.getgid())
            vxc = hexchat.Vxc(os.path.abspath(args.vxc), me, desk.client_cpu, desk.bus)
            written = os.path.join(desk.work, "callgrind")
            os.mkdir(written)
            wrapper = ["valgrind", "--tool=callgrind", "--dump-instr=no", "--instr-atstart=no",
                       f"--callgrind-out-file={written}/out"]
            with hexchat.Session(vxc, desk.display, desk.name, desk.work, wrapper,
                                 VALGRIND_BOUND) as session:

                def paced(first, count):
                    session.peer.send_paced(first, count, args.pace / 1000)

                if args.depth:
                    session.phase(args.depth, session.peer.send_burst)
                session.phase(WARM_UP, paced)
                callgrind_control(session.proc.pid, "--instr=on")
                session.phase(args.lines, paced)
                callgrind_control(session.proc.pid, "--dump")
                # The dump is the file's first part; what follows until the end is not wanted.
                dumped = sorted(glob.glob(os.path.join(written, "out.*")))
                if not dumped:
                    raise RuntimeError("callgrind wrote no profile")
                shutil.copyfile(dumped[0], args.out)
        print(f"{args.lines} lines one per arrival: callgrind_annotate --inclusive=yes {args.out}")
        return 0
    except (RuntimeError, subprocess.SubprocessError, OSError) as e:
        print(f"no profile: {e}", file=sys.stderr)
        return hexchat.NO_MEASUREMENT

if __name__ == "__main__":
    sys.exit(main())
