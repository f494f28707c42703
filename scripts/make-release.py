#!/usr/bin/env python3
"""Packs a built program into a release: DIST/Zelvotap-<version>.zip holding Zelvotap.exe,
README.txt and LICENSE; DIST/Zelvotap-<version>-src.zip, the sources it was built from, all in
a folder Zelvotap-<version>; and DIST/SHA256SUMS with the SHA-256 of both zips and of the
program.

  scripts/make-release.py --version X.Y.Z --exe EXE --readme README.md --license LICENSE \
                          --sources SOURCES.tar --dist DIR

SOURCES.tar is the commit's tree as `git archive --format=tar` writes it; its files keep their
bytes and whether they are executable, nothing else of the tar.

README.txt is the user's guide of README.md (between its two marks, less the blocks marked as
the sources' own) as plain text, for someone who opens it in Notepad: UTF-8 with a byte-order mark (Notepad before Windows 10 version 1903
takes a file without one for the ANSI code page and garbles the Chinese) and CR LF line ends
(Notepad before version 1809 shows a file of LF ends as one line); LICENSE gets CR LF too.

The same inputs and SOURCE_DATE_EPOCH give the same bytes: the entries are written in a fixed
order (the sources' sorted by name) with the commit's date, fixed permissions and no extra fields, and stored, not deflated,
so that the zip does not depend on the zlib that packs it. scripts/release calls this; it is
also what anyone rebuilding a release runs.

Python standard library only.
"""

import argparse
import hashlib
import io
import os
import pathlib
import re
import struct
import sys
import tarfile
import time
import unicodedata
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


GUIDE_START = "<!-- user's guide:"
GUIDE_END = "<!-- end of the user's guide -->"
# A block of the guide that only someone with the sources meets: README.md shows it, README.txt
# leaves it out.
SOURCES_START = "<!-- sources only:"
SOURCES_END = "<!-- end of sources only -->"


def without_sources_blocks(lines: list) -> list:
    out, inside = [], False
    for line in lines:
        if line.startswith(SOURCES_START) or line.strip() == SOURCES_END:
            if inside == line.startswith(SOURCES_START):
                raise SystemExit("README.md's sources-only marks do not pair up")
            inside = not inside
        elif not inside:
            out.append(line)
    if inside:
        raise SystemExit("README.md's sources-only block has no end mark")
    return out


def width(text: str) -> int:
    """Columns the text takes in a fixed-width font: the Chinese characters take two."""
    return sum(2 if unicodedata.east_asian_width(c) in "WF" else 1 for c in text)


def inline(text: str) -> str:
    """Markdown's inline marks taken out: links keep their text (and an outside address),
    emphasis and code marks go, entities become their characters."""
    text = re.sub(r"\[([^\]]*)\]\((https?://[^)]*)\)", r"\1 (\2)", text)
    text = re.sub(r"\[([^\]]*)\]\([^)]*\)", r"\1", text)
    text = re.sub(r"(?<![\w*])\*([^*\s][^*]*)\*(?![\w*])", r"\1", text)
    # Strong emphasis may span lines: its marks go wherever they are.
    text = text.replace("**", "").replace("`", "").replace("&nbsp;", " ")
    return text


def table(rows) -> list:
    cells = [[inline(c.strip()) for c in r.strip().strip("|").split("|")] for r in rows]
    cells = [r for r in cells if not all(re.fullmatch(r":?-+:?", c) for c in r)]
    widths = [max(width(r[i]) for r in cells) for i in range(len(cells[0]))]
    out = []
    for n, r in enumerate(cells):
        line = "   ".join(c + " " * (widths[i] - width(c)) for i, c in enumerate(r)).rstrip()
        out.append("  " + line)
        if n == 0:
            out.append("  " + "   ".join("-" * w for w in widths))
    return out


def user_guide(readme: str, version: str) -> bytes:
    """The user's guide of README.md as Notepad's plain text."""
    lines = readme.splitlines()
    starts = [i for i, l in enumerate(lines) if l.startswith(GUIDE_START)]
    ends = [i for i, l in enumerate(lines) if l.strip() == GUIDE_END]
    if len(starts) != 1 or len(ends) != 1 or ends[0] < starts[0]:
        raise SystemExit("README.md needs one start and one end mark of its user's guide")
    title = f"Zelvotap {version}"
    out = [title, "=" * len(title), ""]
    body = without_sources_blocks(lines[starts[0] + 1:ends[0]])
    i = 0
    while i < len(body):
        line = body[i]
        if re.match(r"\s*!\[", line):  # a picture: not in the zip
            i += 1
            continue
        if line.startswith("|"):
            rows = []
            while i < len(body) and body[i].startswith("|"):
                rows.append(body[i])
                i += 1
            out.extend(table(rows))
            continue
        heading = re.match(r"(#+)\s+(.*)", line)
        if heading:
            text = inline(heading.group(2))
            out.extend([text, ("=" if len(heading.group(1)) <= 2 else "-") * width(text)])
        else:
            out.append(inline(line).rstrip())
        i += 1
    # One blank line between parts, none at either end.
    text = re.sub(r"\n{3,}", "\n\n", "\n".join(out)).strip("\n") + "\n"
    return "\ufeff".encode("utf-8") + text.replace("\n", "\r\n").encode("utf-8")


def crlf(data: bytes) -> bytes:
    return data.replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")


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


def source_files(tar_path: str, folder: str) -> list:
    """The tar's files under the folder, sorted by name: executable or not, as git keeps them."""
    files = []
    with tarfile.open(tar_path) as tar:
        for member in tar:
            name = member.name.removeprefix("./")
            if member.isdir() or member.type == tarfile.XGLTYPE or not name:
                continue
            if not member.isfile():
                raise SystemExit(f"{member.name} in the sources is not a plain file or folder")
            files.append((folder + name, tar.extractfile(member).read(), 0o755 if member.mode & 0o111 else 0o644))
    files.sort(key=lambda f: f[0])
    if not files or len({f[0] for f in files}) != len(files):
        raise SystemExit(f"{tar_path}: no sources, or a name twice")
    return files


def write_atomically(path: pathlib.Path, data: bytes) -> None:
    tmp = path.with_name(path.name + ".tmp")
    tmp.write_bytes(data)
    os.replace(tmp, path)


def main() -> int:
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    for opt in ("--version", "--exe", "--readme", "--license", "--sources", "--dist"):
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
        ("README.txt", user_guide(pathlib.Path(a.readme).read_text(encoding="utf-8"), a.version), 0o644),
        ("LICENSE", crlf(pathlib.Path(a.license).read_bytes()), 0o644),
    ]
    zip_name = f"Zelvotap-{a.version}.zip"
    archive = pack(files, date_time)
    sources_name = f"Zelvotap-{a.version}-src.zip"
    sources = pack(source_files(a.sources, f"Zelvotap-{a.version}/"), date_time)

    dist = pathlib.Path(a.dist)
    dist.mkdir(parents=True, exist_ok=True)
    write_atomically(dist / zip_name, archive)
    write_atomically(dist / sources_name, sources)
    sums = "".join(f"{hashlib.sha256(data).hexdigest()}  {name}\n"
                   for name, data in ((zip_name, archive), (sources_name, sources), ("Zelvotap.exe", exe)))
    write_atomically(dist / "SHA256SUMS", sums.encode("ascii"))
    sys.stdout.write(sums)
    return 0


if __name__ == "__main__":
    sys.exit(main())
