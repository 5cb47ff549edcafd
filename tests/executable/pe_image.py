# SPDX-FileCopyrightText: 2026 The array-exercise developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What Windows reads from a program file (PE32 for 32-bit Windows, PE32+ for 64-bit) before
the program runs: the DLLs of its import table, the DLLs it delay-loads, its header's security
flags, its load configuration and its manifest. Offsets are those of Microsoft's description of
the format ("PE Format")."""
import os
import struct

# IMAGE_DLLCHARACTERISTICS_*
HIGH_ENTROPY_VA, DYNAMIC_BASE, NX_COMPAT = 0x0020, 0x0040, 0x0100
# IMAGE_FILE_LARGE_ADDRESS_AWARE, of the file header's characteristics
LARGE_ADDRESS_AWARE = 0x0020
# IMAGE_FILE_MACHINE_*
I386, AMD64 = 0x014C, 0x8664
# LOAD_LIBRARY_SEARCH_SYSTEM32
SEARCH_SYSTEM32 = 0x0800
# Data directories
IMPORT, RESOURCE, LOAD_CONFIG, DELAY_IMPORT = 1, 2, 10, 13
RT_MANIFEST = 24
# IMAGE_SCN_MEM_EXECUTE, IMAGE_SCN_MEM_WRITE
SCN_MEM_EXECUTE, SCN_MEM_WRITE = 0x20000000, 0x80000000

# The KnownDLLs of Windows 10 and 11 (HKLM\SYSTEM\CurrentControlSet\Control\Session Manager\
# KnownDLLs), which Windows maps from the system folder whatever lies beside a program, and
# ntdll.dll, which every process has before anything else is loaded.
KNOWN_DLLS = frozenset(name.lower() for name in (
    "advapi32.dll", "clbcatq.dll", "combase.dll", "comdlg32.dll", "coml2.dll", "difxapi.dll",
    "gdi32.dll", "gdiplus.dll", "imagehlp.dll", "imm32.dll", "kernel32.dll", "msctf.dll",
    "msvcrt.dll", "normaliz.dll", "nsi.dll", "ole32.dll", "oleaut32.dll", "psapi.dll",
    "rpcrt4.dll", "sechost.dll", "setupapi.dll", "shcore.dll", "shell32.dll", "shlwapi.dll",
    "user32.dll", "wldap32.dll", "ws2_32.dll", "ntdll.dll"))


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
        (self.machine, sections, optional_size,
         self.file_characteristics) = struct.unpack_from("<HH12xHH", self.data, pe + 4)
        optional = pe + 24
        magic = struct.unpack_from("<H", self.data, optional)[0]
        if magic not in (0x10B, 0x20B):
            raise ValueError(f"{path}: neither a 32-bit nor a 64-bit program ({magic:#x})")
        self.is_64_bit = magic == 0x20B
        self.subsystem_version = struct.unpack_from("<HH", self.data, optional + 48)
        self.image_base = (struct.unpack_from("<Q", self.data, optional + 24)[0] if self.is_64_bit
                           else struct.unpack_from("<I", self.data, optional + 28)[0])
        self.dll_characteristics = struct.unpack_from("<H", self.data, optional + 70)[0]
        # The data directories follow the sizes of the stack and heap: four 4- or 8-byte fields.
        directories = optional + (112 if self.is_64_bit else 96)
        count = struct.unpack_from("<I", self.data, directories - 4)[0]
        self.directories = [struct.unpack_from("<II", self.data, directories + 8 * i)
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
                return {"name": name, "writable": bool(flags & SCN_MEM_WRITE),
                        "executable": bool(flags & SCN_MEM_EXECUTE)}
        return None

    def delay_imports(self):
        """The DLLs loaded at their first call."""
        return sorted({name for name, _ in self.delay_descriptors()}, key=str.lower)

    def delay_address_tables(self):
        """Where the addresses of the delay-loaded functions go, one table a DLL."""
        return sorted({iat for _, iat in self.delay_descriptors()})

    def delay_descriptors(self, with_names=False):
        """(DLL name, address table's RVA) of each delay-load descriptor: 32-byte records
        (attributes, then the RVAs of the DLL's name, its handle, address table and name table,
        ...), up to one of zeros; with the names of the DLL's functions, from the name table,
        if asked (an ordinal as #N)."""
        width, form = (8, "<Q") if self.is_64_bit else (4, "<I")
        by_ordinal = 1 << (8 * width - 1)
        found = []
        rva, _ = self.directories[DELAY_IMPORT] if len(self.directories) > DELAY_IMPORT else (0, 0)
        at = self.offset(rva) if rva else None
        while at is not None:
            _, name, _, iat, lookup = struct.unpack_from("<IIIII", self.data, at)
            if not name:
                break
            if not with_names:
                found.append((self.string(name), iat))
            else:
                names, entry = [], self.offset(lookup)
                while value := struct.unpack_from(form, self.data, entry)[0]:
                    # A name's RVA points at a 2-byte hint, then the name.
                    names.append(f"#{value & 0xFFFF}" if value & by_ordinal
                                 else self.string(value + 2))
                    entry += width
                found.append((self.string(name), iat, names))
            at += 32
        return found

    def delay_address_slots(self):
        """(DLL name, function, address) for each delay-loaded function: the address its slot
        in the address table holds before the first call, which is where that call goes (code
        that loads the DLL and puts the function's own address in the slot)."""
        width, form = (8, "<Q") if self.is_64_bit else (4, "<I")
        slots = []
        for dll, iat, names in self.delay_descriptors(with_names=True):
            for i, name in enumerate(names):
                address = struct.unpack_from(form, self.data, self.offset(iat + width * i))[0]
                slots.append((dll, name, address - self.image_base if address else None))
        return slots

    def dependent_load_flags(self):
        """The load configuration's DependentLoadFlags: the search for the import table's DLLs
        (None without a load configuration that reaches the field)."""
        rva, _ = self.directories[LOAD_CONFIG] if len(self.directories) > LOAD_CONFIG else (0, 0)
        at = self.offset(rva) if rva else None
        if at is None:
            return None
        size = struct.unpack_from("<I", self.data, at)[0]
        field = 78 if self.is_64_bit else 54
        if size < field + 2:
            return None
        return struct.unpack_from("<H", self.data, at + field)[0]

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
