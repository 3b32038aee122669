#!/usr/bin/env python3
"""Cuts the CJK font down to the characters the game can show, for the web bundle.

The characters are every character of every text in the string tables (assets/strings/*.json,
every language), every non-ASCII character of the other data files (racers' names) and of the
sources (a text the code would show without the tables), plus printable ASCII and the full-width
punctuation the texts use. A text made at run time from these pieces (numbers, names, formatted
times) needs nothing else.
"""
import argparse
import json
import pathlib
import sys

from fontTools import subset
from fontTools.ttLib import TTCollection

SOURCE_FOLDERS = ("game", "engine", "assets")
SOURCE_SUFFIXES = {".cpp", ".h", ".json"}
# Punctuation that may be typed in a text without appearing elsewhere.
EXTRA = "，。！？、：；（）《》“”‘’…—·～【】％＋－×÷"


STRING_TABLES = "assets/strings"


def table_characters(source: pathlib.Path) -> set:
    """Every character of every text of the string tables (the keys are never shown)."""
    chars = set()
    for path in sorted((source / STRING_TABLES).glob("*.json")):
        table = json.loads(path.read_text(encoding="utf-8"))
        for key, text in table.items():
            if not key.startswith("_comment") and isinstance(text, str):
                chars.update(ch for ch in text if ch.isprintable())
    return chars


def characters(source: pathlib.Path) -> set:
    chars = {chr(c) for c in range(0x20, 0x7F)} | set(EXTRA) | table_characters(source)
    for folder in SOURCE_FOLDERS:
        for path in sorted((source / folder).rglob("*")):
            if path.suffix in SOURCE_SUFFIXES and path.is_file():
                text = path.read_text(encoding="utf-8", errors="ignore")
                chars.update(ch for ch in text if ord(ch) > 0x7F and ch.isprintable())
    return chars


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--source", required=True, help="the repository root")
    parser.add_argument("--font", required=True, help="a .ttf, or a .ttc whose first face is used")
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    font_path = pathlib.Path(args.font)
    if not font_path.is_file():
        print(f"subset_font: {font_path} not found (install fonts-wqy-microhei)", file=sys.stderr)
        return 1
    chars = characters(pathlib.Path(args.source))
    if font_path.suffix.lower() == ".ttc":
        font = TTCollection(str(font_path)).fonts[0]
    else:
        from fontTools.ttLib import TTFont
        font = TTFont(str(font_path))
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.hinting = False
    subsetter = subset.Subsetter(options)
    subsetter.populate(text="".join(sorted(chars)))
    subsetter.subset(font)
    out = pathlib.Path(args.out)
    out.parent.mkdir(parents=True, exist_ok=True)
    font.save(str(out))
    cmap = font.getBestCmap() or {}
    missing = sorted(ch for ch in chars if ord(ch) not in cmap and not ch.isspace())
    print(f"subset_font: {len(cmap)} characters, {out.stat().st_size} bytes -> {out}"
          + (f" ({len(missing)} not in the font)" if missing else ""))
    return 0


if __name__ == "__main__":
    sys.exit(main())
