#!/usr/bin/env python3
"""The release zip as a user gets it: the program, a user's guide Notepad shows right on any
Windows, the licence; the sources zip beside it, packed from a tar as git archive writes one;
and the same bytes from two packings.

  release_zip_check.py <make-release.py> <Zelvotap.exe> <README.md> <LICENSE> <version> <work dir>
"""

import hashlib
import io
import os
import pathlib
import shutil
import subprocess
import sys
import tarfile
import time
import zipfile

EPOCH = 1766102400  # 2025-12-19 00:00:00 UTC

# The sources' tar, out of order and with a folder entry, as a tar may come.
SOURCES = [("scripts/run", b"#!/bin/sh\n", 0o775), ("README.md", b"# x\n", 0o664), ("a/", None, 0o775),
           ("a/b.txt", b"b\n", 0o600)]


def sources_tar(path: pathlib.Path) -> None:
    with tarfile.open(path, "w") as tar:
        for name, data, mode in SOURCES:
            info = tarfile.TarInfo(name)
            info.mode = mode
            if data is None:
                info.type = tarfile.DIRTYPE
                tar.addfile(info)
            else:
                info.size = len(data)
                tar.addfile(info, io.BytesIO(data))


def packs(make, args, env) -> bool:
    return subprocess.run([sys.executable, make, *args], env=env, stdout=subprocess.DEVNULL,
                          stderr=subprocess.DEVNULL).returncode == 0


def main() -> int:
    make, exe, readme, licence, version, work = sys.argv[1:7]
    work = pathlib.Path(work)
    shutil.rmtree(work, ignore_errors=True)
    env = dict(os.environ, SOURCE_DATE_EPOCH=str(EPOCH))
    work.mkdir(parents=True)
    tar = work / "sources.tar"
    sources_tar(tar)
    dists = []
    for name in ("one", "two"):
        dist = work / name
        subprocess.run([sys.executable, make, "--version", version, "--exe", exe, "--readme", readme,
                        "--license", licence, "--sources", str(tar), "--dist", str(dist)],
                       check=True, env=env, stdout=subprocess.DEVNULL)
        dists.append(dist)
    zip_name = f"Zelvotap-{version}.zip"
    sources_name = f"Zelvotap-{version}-src.zip"
    faults = []
    for f in (zip_name, sources_name, "SHA256SUMS"):
        if (dists[0] / f).read_bytes() != (dists[1] / f).read_bytes():
            faults.append(f"{f}: two packings of the same inputs differ")

    archive = (dists[0] / zip_name).read_bytes()
    program = pathlib.Path(exe).read_bytes()
    sources = (dists[0] / sources_name).read_bytes()
    sums = (dists[0] / "SHA256SUMS").read_text(encoding="ascii")
    if sums != (f"{hashlib.sha256(archive).hexdigest()}  {zip_name}\n"
                f"{hashlib.sha256(sources).hexdigest()}  {sources_name}\n"
                f"{hashlib.sha256(program).hexdigest()}  Zelvotap.exe\n"):
        faults.append("SHA256SUMS does not list the zip, the sources zip and the program")

    # The sources: in a folder of the release's name, sorted, executable where git keeps them
    # so (what unzip restores), dated with the commit, stored.
    folder = f"Zelvotap-{version}/"
    with zipfile.ZipFile(io.BytesIO(sources)) as z:
        got = [(i.filename, z.read(i), (i.external_attr >> 16) & 0o777, i.date_time, i.compress_type)
               for i in z.infolist()]
    want = sorted((folder + n, d, 0o755 if m & 0o111 else 0o644, time.gmtime(EPOCH)[:6], zipfile.ZIP_STORED)
                  for n, d, m in SOURCES if d is not None)
    if got != want:
        faults.append(f"the sources zip holds {got}, not {want}")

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
                   "More info", "Run anyway", "已经运行：2秒", "运行时间，按秒计算", "设置", "完成", "F10 暂停",
                   "Zelvotap   By：Tolvey", "Controlled folder access", "C:\\Zelvotap", "Open SHA256SUMS with Notepad",
                   "Properties", sources_name, f"cd Zelvotap-{version}", "scripts/release"):
        if needed not in text:
            faults.append(f"README.txt does not say {needed!r}")
    # Not the developer's, nor what only someone with the sources meets, nor a page the user has not.
    for developers in ("scripts/test", "Wine", "ctest", "stand-in", "README.md", "DEVELOPING"):
        if developers in text:
            faults.append(f"README.txt speaks of {developers!r}, which a user of the release does not meet")
    if "HD-Frontend (stand-in target)" not in pathlib.Path(readme).read_text(encoding="utf-8"):
        faults.append("README.md no longer tells of the stand-in target's window")

    # A sources-only block without its end would take the rest of the guide out of README.txt.
    broken = work / "broken-README.md"
    broken.write_text("<!-- user's guide: -->\nkept\n<!-- sources only: -->\ngone\n<!-- end of the user's guide -->\n",
                      encoding="utf-8")
    if packs(make, ["--version", version, "--exe", exe, "--readme", str(broken), "--license", licence,
                    "--sources", str(tar), "--dist", str(work / "broken")], env):
        faults.append("a sources-only block with no end mark is packed without a word")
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
