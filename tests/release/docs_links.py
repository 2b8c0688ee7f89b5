#!/usr/bin/env python3
"""Every picture, style sheet and link of the documentation's own pages (the guide, the
element's page, the index) leads to a file of the site, and every picture is a PNG.

  docs_links.py DOCS_FOLDER
"""
import re
import sys
from pathlib import Path

docs = Path(sys.argv[1]).resolve()
broken = []
for page in sorted(docs.glob("*.html")):
    text = page.read_text(encoding="utf-8")
    for target in re.findall(r'(?:src|href)="([^"#]+)', text):
        if re.match(r"[a-z]+:", target) or target == "../":
            continue  # another site, or the playground beside this folder
        file = (page.parent / target).resolve()
        if not file.is_file():
            broken.append(f"{page.name}: {target}")
        elif target.endswith(".png") and not file.read_bytes().startswith(b"\x89PNG\r\n\x1a\n"):
            broken.append(f"{page.name}: {target} is no PNG")
if broken:
    print("docs: broken links:\n  " + "\n  ".join(broken), file=sys.stderr)
    sys.exit(1)
print(f'docs: every link and picture of {len(list(docs.glob("*.html")))} pages is there')
