#!/usr/bin/env python3
"""Every public name appears in the documentation. The names are found apart from Doxygen:
clang's syntax tree of the installed headers gives the C++ namespaces, classes, enumerations
and their values, and the public members, functions, variables and type aliases (the Win32
headers parsed for the MinGW-w64 target); the C headers' structures, function types and
functions and every header's macros are read from their text. Each must be a compound, or a
member of its compound, in the reference Doxygen wrote (its XML index). The type library's
classes, interfaces, members, events and enumerations (`movarix describe --json`) and the
names that tavrin-slider.d.ts declares must appear on the element's page.

  docs_names.py ROOT MOVARIX_TOOL DOCS_FOLDER XML_FOLDER
"""
import html
import json
import re
import subprocess
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

root, tool, docs, xml_dir = (Path(a).resolve() for a in sys.argv[1:5])
NATIVE = ["movarix", "hosts/headless/include", "hosts/desktop/include", "hosts/qt/include"]
WIN32 = ["hosts/win32/include"]
GENERATED = root / "build/default/generated"


def headers(folders):
    return sorted(p for f in folders for p in (root / f).rglob("*.h"))


def ast(files, flags):
    """The syntax tree of the declarations whose qualified names hold "ovarix" (movarix::...
    and the Movarix... C functions), as clang dumps them one after the other."""
    source = "".join(f'#include "{f}"\n' for f in files)
    out = subprocess.run(
        [
            "clang++",
            "-std=c++20",
            "-fsyntax-only",
            "-fPIC",
            "-x",
            "c++",
            "-",
            f"-I{root}",
            f"-I{GENERATED}",
            *flags,
            "-Xclang",
            "-ast-dump=json",
            "-Xclang",
            "-ast-dump-filter",
            "-Xclang",
            "ovarix",
        ],
        input=source,
        capture_output=True,
        text=True,
    )
    if out.returncode != 0:
        sys.exit(f"docs: clang cannot parse the headers:\n{out.stderr}")
    out = out.stdout
    decoder = json.JSONDecoder()
    at = 0
    while True:
        while at < len(out) and out[at] != "{":
            at += 1
        if at >= len(out):
            return
        node, at = decoder.raw_decode(out, at)
        yield node


def from_macro(node):
    loc = node.get("loc", {})
    return "expansionLoc" in loc or "spellingLoc" in loc


# (scope, name): a compound when scope is None, else a member of the compound `scope` ('' for
# the global scope, whose names Doxygen lists under their files).
wanted = set()


def walk(node, scope, access="public"):
    kind = node.get("kind", "")
    name = node.get("name", "")
    if node.get("isImplicit") or from_macro(node):
        return
    inner = node.get("inner", [])
    if kind == "NamespaceDecl":
        if not name or name == "detail":
            return
        qualified = f"{scope}::{name}" if scope else name
        wanted.add((None, qualified))
        for child in inner:
            walk(child, qualified)
        return
    if kind in ("ClassTemplateDecl",):
        for child in inner:
            walk(child, scope, access)
        return
    if kind == "LinkageSpecDecl":
        for child in inner:
            walk(child, scope, access)
        return
    if access != "public":
        return
    if kind == "CXXRecordDecl":
        if not name or not node.get("completeDefinition"):
            return
        qualified = f"{scope}::{name}" if scope else name
        wanted.add((None, qualified))
        member_access = "private" if node.get("tagUsed") == "class" else "public"
        for child in inner:
            if child.get("kind") == "AccessSpecDecl":
                member_access = child.get("access", member_access)
            else:
                walk(child, qualified, member_access)
        return
    if kind == "EnumDecl":
        if name:
            wanted.add((scope, name) if scope else (None, name))
        for child in inner:
            if child.get("kind") == "EnumConstantDecl":
                wanted.add((scope, child["name"]))
        return
    if kind in (
        "FunctionDecl",
        "CXXMethodDecl",
        "CXXConstructorDecl",
        "FunctionTemplateDecl",
        "FieldDecl",
        "VarDecl",
        "TypedefDecl",
        "TypeAliasDecl",
        "TypeAliasTemplateDecl",
    ):
        if name and not name.startswith("operator") and not name.startswith("~"):
            wanted.add((scope or "", name))


def mingw_includes():
    """The MinGW-w64 C++ compiler's header folders, for clang to parse Windows headers."""
    text = subprocess.run(
        ["x86_64-w64-mingw32-g++-posix", "-xc++", "-E", "-v", "-"],
        input="",
        capture_output=True,
        text=True,
    ).stderr
    block = text.split("#include <...> search starts here:")[1].split("End of search list.")[0]
    folders = [line.strip() for line in block.splitlines() if line.strip()]
    # GCC's own folders (its intrinsics) stay out: clang brings its own.
    return [f"-isystem{f}" for f in folders if not re.search(r"/gcc/.*/include(-fixed)?$", f)]


qt = subprocess.run(
    ["pkg-config", "--cflags", "Qt6Widgets"], capture_output=True, text=True, check=True
).stdout.split()
native_flags = [f"-I{root / f}" for f in NATIVE[1:]] + qt
for node in ast(headers(NATIVE), native_flags):
    walk(node, None)
win_flags = [
    "--target=x86_64-w64-mingw32",
    "-nostdinc++",
    *mingw_includes(),
    f"-I{root / WIN32[0]}",
    "-DNOMINMAX",
    "-DWIN32_LEAN_AND_MEAN",
    "-DUNICODE",
]
for node in ast(headers(WIN32), win_flags):
    walk(node, None)

# The C parts and the macros, from the headers' text.
c_names = set()
for header in headers(NATIVE + WIN32):
    text = header.read_text(encoding="utf-8")
    for m in re.finditer(r"^#define (\w+)", text, re.M):
        if not m.group(1).endswith("_H"):
            c_names.add(m.group(1))
    if 'extern "C"' in text:
        c_names.update(re.findall(r"typedef struct (\w+)", text))
        c_names.update(re.findall(r"typedef [^;]*?\(\s*\w*\s*\*\s*(\w+)\)", text))
        c_names.update(re.findall(r"^\w+\s+\w+\s+WINAPI\s+(\w+)\(", text, re.M))

# The reference.
index = ET.parse(xml_dir / "index.xml").getroot()
compounds = {}
members_anywhere = set()
for compound in index.findall("compound"):
    members = {m.findtext("name") for m in compound.findall("member")}
    compounds.setdefault(compound.findtext("name"), set()).update(members)
    members_anywhere.update(members)
    members_anywhere.add(compound.findtext("name"))

missing = []
for scope, name in sorted(wanted, key=lambda w: (w[0] or "", w[1])):
    if scope is None:
        if name not in compounds:
            missing.append(f"the compound {name}")
    elif scope in compounds:
        # A class or namespace lists its members; an enumeration's values are listed by
        # the enumeration's scope.
        if name not in compounds[scope]:
            missing.append(f"{scope}::{name}")
    elif name not in members_anywhere:
        missing.append(f"{scope}::{name}")
for name in sorted(c_names):
    if name not in members_anywhere:
        missing.append(f"the C name {name}")

# The element's page.
page = html.unescape(re.sub(r"<[^>]+>", " ", (docs / "element.html").read_text(encoding="utf-8")))
words = set(re.findall(r"[A-Za-z_][A-Za-z0-9_]*", page))
library = json.loads(
    subprocess.run(
        [str(tool), "describe", "--json"], capture_output=True, text=True, check=True
    ).stdout
)
element_names = set()
for cls in library["classes"]:
    element_names.update([cls["name"], cls["interface"]["name"]])
    element_names.update(m["name"] for m in cls["interface"]["members"])
    if cls.get("events"):
        element_names.add(cls["events"]["name"])
        element_names.update(e["name"] for e in cls["events"]["members"])
for enum in library["enumerations"]:
    element_names.add(enum["name"])
    element_names.update(m["name"] for m in enum["members"])
dts = (root / "hosts/web/js/tavrin-slider.d.ts").read_text(encoding="utf-8")
element_names.update(
    re.findall(r"^export (?:declare )?(?:type|interface|class|const|function) (\w+)", dts, re.M)
)
body = dts[dts.index("export declare class TavrinSlider") :]
body = body[: body.index("\n}\n")]
element_names.update(re.findall(r"^  (?:static )?(?:readonly )?(\w+)\??[(:<]", body, re.M))
events = dts[dts.index("interface TavrinSliderEventMap") :]
element_names.update(re.findall(r"^  (\w+): CustomEvent", events[: events.index("\n}\n")], re.M))
for name in sorted(element_names - words):
    missing.append(f"{name} on the element page")

checked = len(wanted) + len(c_names) + len(element_names)
if missing or checked < 100:
    print(
        f"docs: {len(missing)} of {checked} public names are not in the documentation:",
        file=sys.stderr,
    )
    for m in missing:
        print(f"  {m}", file=sys.stderr)
    sys.exit(1)
print(
    f"docs: all {checked} public names are in the documentation "
    f"({len(wanted)} C++, {len(c_names)} C and macros, {len(element_names)} of the element and the type library)"
)
