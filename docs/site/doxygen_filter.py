#!/usr/bin/env python3
"""Doxygen's input filter for the public headers: their plain comments become documentation
as they are written. The comment that opens a file documents the file, a comment on its own
lines documents the declaration below it, and a comment after a declaration on the same line
documents that declaration. Characters that Doxygen would read as its own commands or as HTML
are escaped outside `code` spans, so the text shows as written.

  doxygen_filter.py HEADER   (prints the filtered header)
"""
import re
import sys

SPECIAL = re.compile(r"([\\@<>&$#%])")


def escape(text):
    """Escapes Doxygen's special characters outside backtick code spans."""
    parts = text.split("`")
    for i in range(0, len(parts), 2):
        parts[i] = SPECIAL.sub(r"\\\1", parts[i])
    return "`".join(parts) if len(parts) % 2 == 1 else "`".join(parts[:-1]) + "\\`" + parts[-1]


def code_part_ends_at(line, start):
    """True when the `//` at `start` is outside string and character literals."""
    quote = None
    i = 0
    while i < start:
        c = line[i]
        if quote:
            if c == "\\":
                i += 1
            elif c == quote:
                quote = None
        elif c in "\"'":
            quote = c
        i += 1
    return quote is None


def main(path):
    lines = open(path, encoding="utf-8").read().split("\n")
    out = []
    leading = True  # still in the comment that opens the file
    in_block = False  # inside a /* */ comment
    for line in lines:
        stripped = line.lstrip()
        indent = line[: len(line) - len(stripped)]
        if in_block:
            end = line.find("*/")
            body = line if end < 0 else line[:end]
            rest = "" if end < 0 else line[end:]
            out.append(escape(body) + rest)
            in_block = end < 0
            continue
        if stripped.startswith("//"):
            text = stripped[2:]
            if leading and not out:
                out.append("/// @file")
            out.append(indent + "///" + escape(text))
            continue
        if stripped.startswith("/*"):
            end = stripped.find("*/", 2)
            body = stripped[2:] if end < 0 else stripped[2:end]
            rest = "" if end < 0 else stripped[end:]
            if leading and not out:
                out.append("/** @file")
                out.append(" *" + escape(body) + rest)
            else:
                out.append(indent + "/**" + escape(body) + rest)
            in_block = end < 0
            continue
        if stripped:
            leading = False
        # A comment after code on the same line documents that code.
        m = re.search(r"\s//", line)
        if m and stripped and code_part_ends_at(line, m.start() + 1):
            at = m.start() + 1
            out.append(line[:at] + "///<" + escape(line[at + 2 :]))
            continue
        m = re.search(r"\s/\*", line)
        if m and stripped and code_part_ends_at(line, m.start() + 1) and "*/" in line[m.start() :]:
            at = m.start() + 1
            end = line.index("*/", at)
            out.append(line[:at] + "/**<" + escape(line[at + 2 : end]) + line[end:])
            continue
        out.append(line)
    sys.stdout.write("\n".join(out))


if __name__ == "__main__":
    main(sys.argv[1])
