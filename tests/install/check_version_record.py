#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks the Windows version record and icon: the version fields, the string table, the
translation and the single icon image. It reads them either from the resource script, compiled
with the MinGW-w64 resource compiler, or from the resources of a built program (.exe). The script
is generated from the project's version, which the record must carry.

Usage: check_version_record.py WINDRES RC_FILE OUT_RES VERSION
       check_version_record.py --exe PROGRAM.exe VERSION
"""
import os
import struct
import subprocess
import sys

RT_ICON, RT_GROUP_ICON, RT_VERSION = 3, 14, 16
FIXED_SIGNATURE = 0xFEEF04BD


def expected_strings(version):
    return {
        "FileDescription": "",
        "FileVersion": version,
        "InternalName": "",
        "LegalTrademarks": "",
        "ProductName": "Nebokal",
        "ProductVersion": version,
        "Comments": "",
    }


def align4(n):
    return (n + 3) & ~3


def read_id(data, at):
    """A resource type or name: an ordinal (0xFFFF, n) or a NUL-terminated UTF-16 string."""
    if struct.unpack_from("<H", data, at)[0] == 0xFFFF:
        return struct.unpack_from("<H", data, at + 2)[0], at + 4
    end = at
    while struct.unpack_from("<H", data, end)[0] != 0:
        end += 2
    return data[at:end].decode("utf-16-le"), end + 2


def resources(data):
    """(type, name, language, bytes) of every entry of a .res file."""
    at = 0
    while at < len(data):
        size, header = struct.unpack_from("<II", data, at)
        kind, p = read_id(data, at + 8)
        name, p = read_id(data, p)
        p = align4(p)
        _, _, language = struct.unpack_from("<IHH", data, p)
        body = data[at + header:at + header + size]
        if size:
            yield kind, name, language, body
        at = align4(at + header + size)


def version_node(data, at):
    """One node of the version tree: (key, value bytes, value type, children, end)."""
    length, value_length, kind = struct.unpack_from("<HHH", data, at)
    end = at + length
    key_end = at + 6
    while struct.unpack_from("<H", data, key_end)[0] != 0:
        key_end += 2
    key = data[at + 6:key_end].decode("utf-16-le")
    p = align4(key_end + 2)
    value_bytes = value_length * 2 if kind == 1 else value_length
    value = data[p:p + value_bytes]
    p = align4(p + value_bytes)
    children = []
    while p < end:
        child = version_node(data, p)
        children.append(child)
        p = align4(child[4])
    return key, value, kind, children, end


def check(condition, message):
    if not condition:
        raise SystemExit("version record: " + message)


def pe_resources(data):
    """(type, name, language, bytes) of every resource of a PE program (32- or 64-bit)."""
    check(data[:2] == b"MZ", "not a Windows program")
    pe = struct.unpack_from("<I", data, 0x3C)[0]
    check(data[pe:pe + 4] == b"PE\0\0", "no PE header")
    sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
    optional = pe + 24
    magic = struct.unpack_from("<H", data, optional)[0]
    check(magic in (0x10B, 0x20B), f"optional header {magic:#x}")
    directories = optional + (96 if magic == 0x10B else 112)
    rsrc_rva, rsrc_size = struct.unpack_from("<II", data, directories + 2 * 8)
    check(rsrc_rva != 0 and rsrc_size != 0, "no resources")
    table = optional + optional_size
    spans = []
    for i in range(sections):
        virtual_size, rva, raw_size, raw = struct.unpack_from("<IIII", data, table + 40 * i + 8)
        spans.append((rva, max(virtual_size, raw_size), raw))

    def offset(rva):
        for start, size, raw in spans:
            if start <= rva < start + size:
                return raw + rva - start
        raise SystemExit(f"version record: address {rva:#x} in no section")

    base = offset(rsrc_rva)

    def directory(at):
        named, numbered = struct.unpack_from("<HH", data, base + at + 12)
        for i in range(named + numbered):
            name, target = struct.unpack_from("<II", data, base + at + 16 + 8 * i)
            if name & 0x80000000:
                length = struct.unpack_from("<H", data, base + (name & 0x7FFFFFFF))[0]
                start = base + (name & 0x7FFFFFFF) + 2
                name = data[start:start + 2 * length].decode("utf-16-le")
            yield name, target

    for kind, kinds in directory(0):
        check(kinds & 0x80000000, "resource type without a directory")
        for name, names in directory(kinds & 0x7FFFFFFF):
            check(names & 0x80000000, "resource name without a directory")
            for language, entry in directory(names & 0x7FFFFFFF):
                rva, size = struct.unpack_from("<II", data, base + entry)
                yield kind, name, language, data[offset(rva):offset(rva) + size]


def main():
    if sys.argv[1] == "--exe":
        program, version = sys.argv[2:4]
        with open(program, "rb") as f:
            entries = list(pe_resources(f.read()))
    else:
        windres, rc, out, version = sys.argv[1:5]
        # The system C preprocessor is enough: the script includes no header.
        subprocess.run([windres, "--preprocessor=cpp", "-O", "res", os.path.basename(rc), "-o",
                        os.path.abspath(out)], check=True,
                       cwd=os.path.dirname(os.path.abspath(rc)))
        with open(out, "rb") as f:
            entries = list(resources(f.read()))
    parts = [int(p) for p in version.split(".")]
    check(len(parts) == 4, f"version {version} has not four parts")
    packed = ((parts[0] << 16) | parts[1], (parts[2] << 16) | parts[3])

    versions = [body for kind, _, _, body in entries if kind == RT_VERSION]
    check(len(versions) == 1, f"{len(versions)} version records")
    key, fixed, _, children, _ = version_node(versions[0], 0)
    check(key == "VS_VERSION_INFO", key)
    (signature, _, file_ms, file_ls, product_ms, product_ls, flags_mask, flags, os_, type_,
     subtype, _, _) = struct.unpack("<13I", fixed)
    check(signature == FIXED_SIGNATURE, "no fixed file information")
    check((file_ms, file_ls) == packed, f"file version is not {version}")
    check((product_ms, product_ls) == packed, f"product version is not {version}")
    check(flags & flags_mask == 0, f"file flags {flags:#x}")
    check(os_ == 0x4, f"operating system {os_:#x}, not 32-bit Windows")
    check(type_ == 0x1 and subtype == 0, f"file type {type_:#x}, not an application")

    blocks = {child[0]: child for child in children}
    check(set(blocks) == {"StringFileInfo", "VarFileInfo"}, f"blocks {sorted(blocks)}")
    tables = blocks["StringFileInfo"][3]
    check([t[0] for t in tables] == ["040904E4"], f"string tables {[t[0] for t in tables]}")
    strings = {s[0]: s[1].decode("utf-16-le").rstrip("\0") for s in tables[0][3]}
    check(strings == expected_strings(version), f"strings {strings}")
    translation = blocks["VarFileInfo"][3]
    check([v[0] for v in translation] == ["Translation"], "no translation")
    check(struct.unpack("<HH", translation[0][1]) == (0x0409, 0x04E4),
          f"translation {translation[0][1].hex()}")

    groups = [body for kind, _, _, body in entries if kind == RT_GROUP_ICON]
    check(len(groups) == 1, f"{len(groups)} icon groups")
    _, group_kind, count = struct.unpack_from("<HHH", groups[0], 0)
    check(group_kind == 1 and count == 1, f"icon group of {count} images")
    width, height, colours, _, planes, bits, size, image_id = struct.unpack_from(
        "<BBBBHHIH", groups[0], 6)
    check((width, height, colours, bits) == (32, 32, 0, 8),
          f"icon image {width}x{height}, {bits} bits, {colours} colours")
    images = {name: body for kind, name, _, body in entries if kind == RT_ICON}
    check(list(images) == [image_id], f"icon images {list(images)}")
    header = struct.unpack_from("<IiiHHIIiiII", images[image_id], 0)
    check(header[1:5] == (32, 64, 1, 8) and len(images[image_id]) == size,
          f"icon bitmap {header}")
    check(header[9] in (0, 256), f"palette of {header[9]} colours")

    print(f"version record {version}, Nebokal, 0x0409/0x04E4, one 32x32 256-colour icon: ok")


if __name__ == "__main__":
    main()
