#!/usr/bin/env python3
"""The resources of a built Windows program, read back from the file with windres: its icon holds
every PNG size of dist/icons as it is there, its version block names the version the program
prints for --version, and its manifest declares the supported Windows versions, long paths,
per-monitor DPI awareness (v2), the common controls 6 and asInvoker.

Usage: resources_check.py WINDRES PROGRAM ICON_FOLDER VERSION
Prints a PASS or FAIL line for each check; exit 1 when one fails.
"""
import glob
import os
import struct
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ElementTree

RT_ICON, RT_GROUP_ICON, RT_VERSION, RT_MANIFEST = 3, 14, 16, 24

SUPPORTED_OS = {
    "{e2011457-1546-43c5-a5fe-008deee3d3f0}": "Windows Vista",
    "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}": "Windows 7",
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}": "Windows 8",
    "{1f676c76-80e1-4239-95bb-83d0f6d0da78}": "Windows 8.1",
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}": "Windows 10 and 11",
}

failures = []


def check(passed, what):
    print(("PASS  " if passed else "FAIL  ") + what)
    if not passed:
        failures.append(what)


def name_or_id(data, at):
    """A .res header's type or name: a number after 0xFFFF, else a NUL-ended UTF-16 text."""
    if struct.unpack_from("<H", data, at)[0] == 0xFFFF:
        return struct.unpack_from("<H", data, at + 2)[0], at + 4
    end = at
    while struct.unpack_from("<H", data, end)[0] != 0:
        end += 2
    return data[at:end].decode("utf-16-le"), end + 2


def resources(windres, program):
    """Every resource of `program`, as {(type, name): data}, through windres' .res output."""
    with tempfile.TemporaryDirectory() as scratch:
        res = os.path.join(scratch, "program.res")
        subprocess.run([windres, "-i", program, "-O", "res", "-o", res], check=True)
        with open(res, "rb") as f:
            data = f.read()
    found = {}
    at = 0
    while at < len(data):
        size, header = struct.unpack_from("<II", data, at)
        kind, after = name_or_id(data, at + 8)
        name, _ = name_or_id(data, after)
        if size:
            found[(kind, name)] = data[at + header:at + header + size]
        at = (at + header + size + 3) & ~3
    return found


def version_strings(block):
    """The StringFileInfo values of a VS_VERSIONINFO block, as {key: value}."""
    values = {}

    def walk(at, end):
        while at < end:
            length, value_length, is_text = struct.unpack_from("<HHH", block, at)
            key_end = at + 6
            while struct.unpack_from("<H", block, key_end)[0] != 0:
                key_end += 2
            key = block[at + 6:key_end].decode("utf-16-le")
            value_at = (key_end + 2 + 3) & ~3
            if is_text and value_length:
                raw = block[value_at:value_at + 2 * value_length]
                values[key] = raw.decode("utf-16-le").rstrip("\0")
                children = (value_at + 2 * value_length + 3) & ~3
            else:
                children = (value_at + value_length + 3) & ~3
            walk(children, at + length)
            at = (at + length + 3) & ~3

    walk(0, len(block))
    return values


def check_icon(found, icon_folder):
    groups = [data for (kind, _), data in found.items() if kind == RT_GROUP_ICON]
    check(len(groups) == 1, "the program has one icon")
    if len(groups) != 1:
        return
    group = groups[0]
    count = struct.unpack_from("<H", group, 4)[0]
    images = set()
    for entry in range(count):
        icon_id = struct.unpack_from("<H", group, 6 + 14 * entry + 12)[0]
        images.add(found.get((RT_ICON, icon_id), b""))
    for png in sorted(glob.glob(os.path.join(icon_folder, "*.png"))):
        with open(png, "rb") as f:
            check(f.read() in images, "the icon holds " + os.path.basename(png) + " as it is")


def check_version(found, version, file_name):
    blocks = [data for (kind, _), data in found.items() if kind == RT_VERSION]
    check(len(blocks) == 1, "the program has one version block")
    if len(blocks) != 1:
        return
    values = version_strings(blocks[0])
    for key in ("FileVersion", "ProductVersion"):
        check(values.get(key) == version,
              "%s is %r, the version --version prints (%r)" % (key, values.get(key), version))
    check(values.get("OriginalFilename") == file_name,
          "OriginalFilename is %r" % values.get("OriginalFilename"))
    for key in ("ProductName", "FileDescription", "CompanyName", "LegalCopyright"):
        check(bool(values.get(key)), "%s is %r" % (key, values.get(key)))


def check_manifest(found):
    manifests = [data for (kind, name), data in found.items() if kind == RT_MANIFEST and name == 1]
    check(len(manifests) == 1, "the program has its manifest (RT_MANIFEST 1)")
    if len(manifests) != 1:
        return
    root = ElementTree.fromstring(manifests[0])
    named = {}
    for element in root.iter():
        named.setdefault(element.tag.split("}")[-1], []).append(element)
    ids = {element.get("Id").lower() for element in named.get("supportedOS", [])}
    for guid, system in SUPPORTED_OS.items():
        check(guid in ids, "the manifest declares " + system)
    texts = lambda tag: [(element.text or "").strip() for element in named.get(tag, [])]
    check(texts("longPathAware") == ["true"], "the manifest is long-path aware")
    check(texts("dpiAwareness") == ["PerMonitorV2"], "the manifest is per-monitor DPI aware (v2)")
    controls = [element for element in named.get("assemblyIdentity", [])
                if element.get("name") == "Microsoft.Windows.Common-Controls"]
    check(len(controls) == 1 and controls[0].get("version") == "6.0.0.0",
          "the manifest asks for the common controls 6")
    levels = [element.get("level") for element in named.get("requestedExecutionLevel", [])]
    check(levels == ["asInvoker"], "the manifest runs the program as its invoker")


def main(windres, program, icon_folder, version):
    found = resources(windres, program)
    file_name = os.path.basename(program)
    print("=== the resources of " + file_name)
    check_icon(found, icon_folder)
    check_version(found, version, file_name)
    check_manifest(found)
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) != 5:
        raise SystemExit(__doc__)
    sys.exit(main(*sys.argv[1:]))
