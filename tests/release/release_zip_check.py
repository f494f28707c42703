#!/usr/bin/env python3
"""The release zip as a user gets it: the program, a user's guide Notepad shows right on any
Windows, the licence; and the same bytes from two packings.

  release_zip_check.py <make-release.py> <Zelvotap.exe> <README.md> <LICENSE> <version> <work dir>
"""

import hashlib
import os
import pathlib
import shutil
import subprocess
import sys
import zipfile


def main() -> int:
    make, exe, readme, licence, version, work = sys.argv[1:7]
    work = pathlib.Path(work)
    shutil.rmtree(work, ignore_errors=True)
    env = dict(os.environ, SOURCE_DATE_EPOCH="1766102400")
    dists = []
    for name in ("one", "two"):
        dist = work / name
        subprocess.run([sys.executable, make, "--version", version, "--exe", exe, "--readme", readme,
                        "--license", licence, "--dist", str(dist)], check=True, env=env, stdout=subprocess.DEVNULL)
        dists.append(dist)
    zip_name = f"Zelvotap-{version}.zip"
    faults = []
    for f in (zip_name, "SHA256SUMS"):
        if (dists[0] / f).read_bytes() != (dists[1] / f).read_bytes():
            faults.append(f"{f}: two packings of the same inputs differ")

    archive = (dists[0] / zip_name).read_bytes()
    program = pathlib.Path(exe).read_bytes()
    sums = (dists[0] / "SHA256SUMS").read_text(encoding="ascii")
    if sums != (f"{hashlib.sha256(archive).hexdigest()}  {zip_name}\n"
                f"{hashlib.sha256(program).hexdigest()}  Zelvotap.exe\n"):
        faults.append("SHA256SUMS does not list the zip and the program")

    with zipfile.ZipFile(dists[0] / zip_name) as z:
        names = z.namelist()
        if names != ["Zelvotap.exe", "README.txt", "LICENSE"]:
            faults.append(f"the zip holds {names}")
        entries = {n: z.read(n) for n in names}
    if entries.get("Zelvotap.exe") != program:
        faults.append("the zip's Zelvotap.exe is not the program")

    guide = entries.get("README.txt", b"")
    if not guide.startswith(b"\xef\xbb\xbf"):
        faults.append("README.txt has no UTF-8 byte-order mark: Notepad before Windows 10 version 1903 garbles its Chinese")
    for name in ("README.txt", "LICENSE"):
        data = entries.get(name, b"")
        if data.count(b"\n") != data.count(b"\r\n") or data.count(b"\r") != data.count(b"\r\n"):
            faults.append(f"{name} has line ends other than CR LF")
    try:
        text = guide[3:].decode("utf-8")
    except UnicodeDecodeError as e:
        faults.append(f"README.txt is not UTF-8: {e}")
        text = ""
    # Plain text: nothing of Markdown left, no picture or page it cannot show.
    for mark in ("![", "](", "<!--", "**", "`", "docs/", ".png", "&nbsp;"):
        if mark in text:
            faults.append(f"README.txt shows {mark!r}")
    # The user's sections, their Chinese intact.
    for needed in (zip_name, "SHA256SUMS", "certutil -hashfile Zelvotap.exe SHA256", "Windows protected your PC",
                   "More info", "Run anyway", "已经运行：2秒", "运行时间，按秒计算", "设置", "完成", "F10 暂停"):
        if needed not in text:
            faults.append(f"README.txt does not say {needed!r}")
    # Not the developer's.
    for developers in ("scripts/test", "Wine", "ctest"):
        if developers in text:
            faults.append(f"README.txt speaks of {developers!r}, a developer's matter")
    if b"MIT" not in entries.get("LICENSE", b""):
        faults.append("LICENSE is not the licence")

    for f in faults:
        print("FAIL:", f)
    if not faults:
        print(f"{zip_name}: {', '.join(names)}; README.txt {len(guide)} bytes; the same from two packings")
        shutil.rmtree(work, ignore_errors=True)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
