#!/usr/bin/python3
"""Writes the part of a font file that covers the given Unicode ranges, under a family
name of its own (a font's licence may reserve its name for the unmodified font).

Usage: subset_font.py SOURCE.ttf OUTPUT.ttf FAMILY UNICODES
UNICODES as pyftsubset takes them, for example "U+AC00-D7A3,U+3131-318E".
"""
import logging
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

NAME_IDS_OF_FAMILY = (1, 3, 4, 6, 16, 21)


def main(source, output, family, unicodes):
    # Tables the subsetter does not know (a font tool's private ones) are dropped, as they should be.
    logging.getLogger("fontTools").setLevel(logging.ERROR)
    options = subset.Options()
    options.layout_features = []
    options.hinting = False
    options.notdef_outline = True
    font = TTFont(source)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=subset.parse_unicodes(unicodes))
    subsetter.subset(font)

    style = font["name"].getDebugName(2) or "Regular"
    for record in font["name"].names:
        if record.nameID in NAME_IDS_OF_FAMILY:
            whole = family if record.nameID in (1, 16, 21) else family + " " + style
            record.string = whole.replace(" ", "") if record.nameID == 6 else whole
    font.save(output)


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    main(*sys.argv[1:])
