"""The Debian packages that scripts/package.sh builds, found and unpacked for a test."""
import glob
import os
import subprocess

# The headless server first, in the order scripts/package.sh prints them.
SERVER = "voxen-server"
DESKTOP = "voxen"
PACKAGES = (SERVER, DESKTOP)


def built_package(build_dir: str, name: str) -> str:
    found = glob.glob(os.path.join(build_dir, f"{name}_*.deb"))
    if len(found) != 1:
        raise AssertionError(f"expected one {name}_*.deb in {build_dir}, found {found}")
    return found[0]


def extract(deb: str, root: str) -> None:
    """Unpacks the package's files into root, as dpkg would install them under /."""
    subprocess.run(["dpkg-deb", "-x", deb, root], check=True, timeout=60)
