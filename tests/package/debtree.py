"""The Debian package that scripts/package.sh builds, found and unpacked for a test."""
import glob
import os
import subprocess


def built_package(build_dir: str) -> str:
    found = glob.glob(os.path.join(build_dir, "voxen_*.deb"))
    if len(found) != 1:
        raise AssertionError(f"expected one voxen_*.deb in {build_dir}, found {found}")
    return found[0]


def extract(deb: str, root: str) -> None:
    """Unpacks the package's files into root, as dpkg would install them under /."""
    subprocess.run(["dpkg-deb", "-x", deb, root], check=True, timeout=60)
