#!/usr/bin/env python3
"""Packs a built program into a release: DIST/Zelvotap-<version>.zip holding Zelvotap.exe,
README.md and LICENSE, and DIST/SHA256SUMS with the SHA-256 of the zip and of the program.

  scripts/make-release.py --version X.Y.Z --exe EXE --readme README.md --license LICENSE --dist DIR

The same inputs and SOURCE_DATE_EPOCH give the same bytes: the entries are written in a fixed
order with the commit's date, fixed permissions and no extra fields, and stored, not deflated,
so that the zip does not depend on the zlib that packs it. scripts/release calls this; it is
also what anyone rebuilding a release runs.

Python standard library only.
"""

import argparse
import hashlib
import io
import os
import pathlib
import struct
import sys
import time
import zipfile

ZIP_EPOCH = 315532800  # 1980-01-01, the earliest date a zip entry can hold


def fixed_file_version(exe: bytes) -> str:
    """The version in the program's version resource (its fixed part), as X.Y.Z."""
    signature = struct.pack("<I", 0xFEEF04BD)
    at = exe.find(signature)
    if at < 0 or exe.find(signature, at + 1) >= 0:
        raise SystemExit("expected exactly one version resource in the program")
    _, _, ms, ls = struct.unpack_from("<IIII", exe, at)
    if ls & 0xFFFF:
        raise SystemExit("the program's version has a fourth part")
    return f"{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}"


def entry(name: str, date_time, mode: int) -> zipfile.ZipInfo:
    info = zipfile.ZipInfo(name, date_time)
    info.compress_type = zipfile.ZIP_STORED
    info.create_system = 3  # Unix, so the permissions below are what unpacking sees
    info.external_attr = (0o100000 | mode) << 16
    return info


def pack(files, date_time) -> bytes:
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w") as z:
        for name, data, mode in files:
            z.writestr(entry(name, date_time, mode), data)
    return out.getvalue()


def write_atomically(path: pathlib.Path, data: bytes) -> None:
    tmp = path.with_name(path.name + ".tmp")
    tmp.write_bytes(data)
    os.replace(tmp, path)


def main() -> int:
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    for opt in ("--version", "--exe", "--readme", "--license", "--dist"):
        p.add_argument(opt, required=True)
    a = p.parse_args()

    epoch = os.environ.get("SOURCE_DATE_EPOCH")
    if not epoch or not epoch.isdigit():
        raise SystemExit("SOURCE_DATE_EPOCH must hold the commit time (seconds since 1970)")
    date_time = time.gmtime(max(int(epoch), ZIP_EPOCH))[:6]

    exe = pathlib.Path(a.exe).read_bytes()
    built = fixed_file_version(exe)
    if built != a.version:
        raise SystemExit(f"the program says version {built}, the release is {a.version}")

    files = [
        ("Zelvotap.exe", exe, 0o755),
        ("README.md", pathlib.Path(a.readme).read_bytes(), 0o644),
        ("LICENSE", pathlib.Path(a.license).read_bytes(), 0o644),
    ]
    zip_name = f"Zelvotap-{a.version}.zip"
    archive = pack(files, date_time)

    dist = pathlib.Path(a.dist)
    dist.mkdir(parents=True, exist_ok=True)
    write_atomically(dist / zip_name, archive)
    sums = "".join(f"{hashlib.sha256(data).hexdigest()}  {name}\n"
                   for name, data in ((zip_name, archive), ("Zelvotap.exe", exe)))
    write_atomically(dist / "SHA256SUMS", sums.encode("ascii"))
    sys.stdout.write(sums)
    return 0


if __name__ == "__main__":
    sys.exit(main())
