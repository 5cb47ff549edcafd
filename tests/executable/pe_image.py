# SPDX-FileCopyrightText: 2026 The array-exercise developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What Windows reads from a 64-bit program file (PE32+) before the program runs: the DLLs of
its import table, the DLLs it delay-loads, its header's security flags and its manifest."""
import os
import struct

# IMAGE_DLLCHARACTERISTICS_*
HIGH_ENTROPY_VA, DYNAMIC_BASE, NX_COMPAT = 0x0020, 0x0040, 0x0100
# Data directories
IMPORT, RESOURCE, LOAD_CONFIG, DELAY_IMPORT = 1, 2, 10, 13
RT_MANIFEST = 24
# IMAGE_SCN_MEM_WRITE
SCN_MEM_WRITE = 0x80000000

# The KnownDLLs of Windows 10 and 11 (HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\
# KnownDLLs), which Windows maps from the system folder whatever lies beside a program, and
# ntdll.dll, which every process has before anything else is loaded.
KNOWN_DLLS = frozenset(name.lower() for name in (
    "advapi32.dll", "clbcatq.dll", "combase.dll", "comdlg32.dll", "coml2.dll", "difxapi.dll",
    "gdi32.dll", "gdiplus.dll", "imagehlp.dll", "imm32.dll", "kernel32.dll", "msctf.dll",
    "msvcrt.dll", "normaliz.dll", "nsi.dll", "ole32.dll", "oleaut32.dll", "psapi.dll",
    "rpcrt4.dll", "sechost.dll", "setupapi.dll", "shcore.dll", "shell32.dll", "shlwapi.dll",
    "user32.dll", "wldap32.dll", "ws2_32.dll", "ntdll.dll"))


# Set by the build (cmake/DelayLoad.cmake): OFF where the linker makes the import table
# read-only, so that nothing is delay-loaded and the system DLLs stay in the import table.
DELAY_LOADED = os.environ.get("ARRAY_EXERCISE_DELAY_LOADED", "ON") != "OFF"
NOT_DELAY_LOADED = ("this linker makes the import table read-only (GNU ld 2.44), which breaks "
                    "delay-loading: the program imports the system DLLs directly "
                    "(cmake/DelayLoad.cmake)")


def never_searched_for(name):
    """Whether Windows 10 and 11 map a DLL of this name without looking in any folder: a
    KnownDLL, or an API set contract (api-ms-win-*), which the loader resolves through its API
    set schema to the system DLL that implements it before any search."""
    name = name.lower()
    return name in KNOWN_DLLS or name.startswith("api-ms-win-")


class PeImage:
    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = f.read()
        if self.data[:2] != b"MZ":
            raise ValueError(f"{path}: not a Windows program")
        pe = struct.unpack_from("<I", self.data, 0x3C)[0]
        if self.data[pe:pe + 4] != b"PE\0\0":
            raise ValueError(f"{path}: no PE header")
        sections, optional_size = struct.unpack_from("<2xH12xH", self.data, pe + 4)
        optional = pe + 24
        if struct.unpack_from("<H", self.data, optional)[0] != 0x20B:
            raise ValueError(f"{path}: not a 64-bit program")
        self.dll_characteristics = struct.unpack_from("<H", self.data, optional + 70)[0]
        count = struct.unpack_from("<I", self.data, optional + 108)[0]
        self.directories = [struct.unpack_from("<II", self.data, optional + 112 + 8 * i)
                            for i in range(count)]
        self.sections = []
        table = optional + optional_size
        self.characteristics = []
        for i in range(sections):
            name, vsize, rva, raw_size, raw = struct.unpack_from("<8sIIII", self.data,
                                                                 table + 40 * i)
            self.sections.append((name.rstrip(b"\0").decode(), rva, max(vsize, raw_size), raw,
                                  raw_size))
            self.characteristics.append(struct.unpack_from("<I", self.data, table + 40 * i + 36)[0])

    def offset(self, rva):
        for _, start, size, raw, raw_size in self.sections:
            if start <= rva < start + size:
                if rva - start >= raw_size:
                    return None  # in memory only (zero-filled)
                return raw + rva - start
        return None

    def string(self, rva):
        at = self.offset(rva)
        return self.data[at:self.data.index(b"\0", at)].decode("ascii")

    def imports(self):
        """The DLLs of the import table, which Windows loads before the program runs."""
        rva, _ = self.directories[IMPORT]
        names, at = [], self.offset(rva)
        while at is not None:
            lookup, _, _, name, first = struct.unpack_from("<IIIII", self.data, at)
            if not (lookup or name or first):
                break
            names.append(self.string(name))
            at += 20
        return names

    def section_of(self, rva):
        """The name of the section holding rva, and whether the program may write to it."""
        for (name, start, size, _, _), flags in zip(self.sections, self.characteristics):
            if start <= rva < start + size:
                return {"name": name, "writable": bool(flags & SCN_MEM_WRITE)}
        return None

    def delay_imports(self):
        """The DLLs loaded at their first call."""
        return sorted({name for name, _ in self.delay_descriptors()}, key=str.lower)

    def delay_address_tables(self):
        """Where the addresses of the delay-loaded functions go, one table a DLL."""
        return sorted({iat for _, iat in self.delay_descriptors()})

    def delay_descriptors(self):
        """(DLL name, address table's RVA) of each delay-load descriptor. GNU ld links them
        without naming them in the data directory, so they are found as what they are: 32-byte
        records (attributes 1, then the RVAs of the DLL's name, its handle, address table and
        name table) whose name is a DLL's."""
        found = []
        for _, start, size, raw, raw_size in self.sections:
            for at in range(raw, raw + raw_size - 32, 4):
                attributes, name, handle, iat, lookup = struct.unpack_from("<IIIII", self.data,
                                                                           at)
                if attributes != 1 or not (name and handle and iat and lookup):
                    continue
                text_at = self.offset(name)
                if text_at is None or self.offset(iat) is None or self.offset(lookup) is None:
                    continue
                end = self.data.find(b"\0", text_at, text_at + 64)
                text = self.data[text_at:end]
                if end > text_at and text.lower().endswith(b".dll") and text.isascii():
                    found.append((text.decode(), iat))
        return found

    def load_config_size(self):
        return self.directories[LOAD_CONFIG][1] if len(self.directories) > LOAD_CONFIG else 0

    def resource(self, kind, ident):
        """The data of the first language of resource kind/ident, or None."""
        rva, _ = self.directories[RESOURCE]
        base = self.offset(rva)
        if base is None:
            return None

        def entry(directory, wanted):
            named, numbered = struct.unpack_from("<12xHH", self.data, directory)
            for i in range(named + numbered):
                key, target = struct.unpack_from("<II", self.data, directory + 16 + 8 * i)
                if wanted is None or (not key & 0x80000000 and key == wanted):
                    return target
            return None

        target = entry(base, kind)
        for wanted in (ident, None):
            if target is None or not target & 0x80000000:
                return None
            target = entry(base + (target & 0x7FFFFFFF), wanted)
        if target is None or target & 0x80000000:
            return None
        data_rva, size = struct.unpack_from("<II", self.data, base + target)
        at = self.offset(data_rva)
        return self.data[at:at + size]

    def manifest(self):
        return self.resource(RT_MANIFEST, 1)
