#!/usr/bin/env python3
"""The PE headers of the two shipped binaries say what the build means them to: the program and
the skin library it carries (the very library inside the program), each with its subsystem
and OS version, its DllCharacteristics flags and no section both writable and executable.

  pe_header_check.py <Zelvotap.exe> <SkinH_EL.dll>
"""

import pathlib
import struct
import sys

DYNAMIC_BASE = 0x0040
NX_COMPAT = 0x0100
TERMINAL_SERVER_AWARE = 0x8000
FLAG_NAMES = {0x0020: "HIGH_ENTROPY_VA", DYNAMIC_BASE: "DYNAMIC_BASE", 0x0080: "FORCE_INTEGRITY",
              NX_COMPAT: "NX_COMPAT", 0x0200: "NO_ISOLATION", 0x0400: "NO_SEH", 0x0800: "NO_BIND",
              0x1000: "APPCONTAINER", 0x2000: "WDM_DRIVER", 0x4000: "GUARD_CF",
              TERMINAL_SERVER_AWARE: "TERMINAL_SERVER_AWARE"}
SCN_MEM_EXECUTE = 0x20000000
SCN_MEM_WRITE = 0x80000000
SUBSYSTEM_WINDOWS_GUI = 2
FILE_DLL = 0x2000

# What each binary's header must hold.
EXPECTED = {
    "Zelvotap.exe": dict(dll=False, flags=DYNAMIC_BASE | NX_COMPAT | TERMINAL_SERVER_AWARE),
    "SkinH_EL.dll": dict(dll=True, flags=DYNAMIC_BASE | NX_COMPAT),
}


def flag_names(flags: int) -> str:
    names = [n for bit, n in sorted(FLAG_NAMES.items()) if flags & bit]
    names += [f"0x{bit:04x}" for bit in (1 << i for i in range(16)) if flags & bit and bit not in FLAG_NAMES]
    return " ".join(names) or "none"


class Header:
    """A 32-bit PE header read as the loader reads it; raises ValueError on what it is not."""

    def __init__(self, image: bytes):
        def read(fmt, at):
            if at < 0 or at + struct.calcsize(fmt) > len(image):
                raise ValueError(f"the image ends before offset {at}")
            return struct.unpack_from(fmt, image, at)

        if image[:2] != b"MZ":
            raise ValueError("no MZ header")
        (pe,) = read("<I", 0x3C)
        if read("<4s", pe)[0] != b"PE\0\0":
            raise ValueError("no PE signature")
        _, sections, _, _, _, optional_size, self.characteristics = read("<HHIIIHH", pe + 4)
        optional = pe + 24
        (magic,) = read("<H", optional)
        if magic != 0x10B:
            raise ValueError(f"optional header magic 0x{magic:x}, not PE32")
        (self.os_major, self.os_minor, _, _, self.subsystem_major, self.subsystem_minor,
         _, _, _, _, self.subsystem, self.dll_characteristics) = read("<HHHHHHIIIIHH", optional + 40)
        self.sections = []
        for i in range(sections):
            at = optional + optional_size + 40 * i
            name, = read("<8s", at)
            (flags,) = read("<I", at + 36)
            self.sections.append((name.rstrip(b"\0").decode("ascii", "replace"), flags))


def faults_of(name: str, image: bytes) -> list:
    expected = EXPECTED[name]
    try:
        h = Header(image)
    except ValueError as e:
        return [f"{name}: not a 32-bit PE image: {e}"]
    faults = []
    if bool(h.characteristics & FILE_DLL) != expected["dll"]:
        faults.append(f"{name}: {'not ' if expected['dll'] else ''}marked a DLL")
    if h.subsystem != SUBSYSTEM_WINDOWS_GUI:
        faults.append(f"{name}: subsystem {h.subsystem}, not the Windows GUI")
    # 4.0: Windows Vista and later give the program the frame metrics its layout was drawn for.
    for what, version in (("subsystem", (h.subsystem_major, h.subsystem_minor)),
                          ("OS", (h.os_major, h.os_minor))):
        if version != (4, 0):
            faults.append(f"{name}: {what} version {version[0]}.{version[1]}, not 4.0")
    if h.dll_characteristics != expected["flags"]:
        faults.append(f"{name}: DllCharacteristics {flag_names(h.dll_characteristics)}, "
                      f"not {flag_names(expected['flags'])}")
    if not h.sections:
        faults.append(f"{name}: no sections read")
    for section, flags in h.sections:
        if flags & SCN_MEM_WRITE and flags & SCN_MEM_EXECUTE:
            faults.append(f"{name}: section {section} is both writable and executable")
    if not faults:
        print(f"{name}: subsystem {h.subsystem_major}.{h.subsystem_minor}, OS {h.os_major}.{h.os_minor}, "
              f"{flag_names(h.dll_characteristics)}; {len(h.sections)} sections, none writable and executable")
    return faults


def main() -> int:
    exe, dll = (pathlib.Path(p).read_bytes() for p in sys.argv[1:3])
    faults = faults_of("Zelvotap.exe", exe) + faults_of("SkinH_EL.dll", dll)
    # The library checked is the one the program carries and writes beside itself.
    if exe.find(dll) < 0:
        faults.append("Zelvotap.exe does not carry this SkinH_EL.dll")
    for f in faults:
        print("FAIL:", f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
