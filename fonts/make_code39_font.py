#!/usr/bin/python3
"""Writes the Code 39 barcode font "3 of 9 Barcode" used for the job sheet's
production number: one glyph per Code 39 character, drawn as its five bars
(narrow:wide 1:3), with one narrow gap closing each advance; lower case maps
to upper case. The file is the same on every run (fixed timestamps).

usage: make_code39_font.py OUTPUT.ttf
"""
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

# Nine elements per character, bar first and alternating: 1 wide, 0 narrow.
PATTERNS = {
    "0": "000110100", "1": "100100001", "2": "001100001", "3": "101100000",
    "4": "000110001", "5": "100110000", "6": "001110000", "7": "000100101",
    "8": "100100100", "9": "001100100", "A": "100001001", "B": "001001001",
    "C": "101001000", "D": "000011001", "E": "100011000", "F": "001011000",
    "G": "000001101", "H": "100001100", "I": "001001100", "J": "000011100",
    "K": "100000011", "L": "001000011", "M": "101000010", "N": "000010011",
    "O": "100010010", "P": "001010010", "Q": "000000111", "R": "100000110",
    "S": "001000110", "T": "000010110", "U": "110000001", "V": "011000001",
    "W": "111000000", "X": "010010001", "Y": "110010000", "Z": "011010000",
    "-": "010000101", ".": "110000100", " ": "011000100", "$": "010101000",
    "/": "010100010", "+": "010001010", "%": "000101010", "*": "010010100",
}

UNITS_PER_EM = 1024
NARROW = 40
WIDE = 3 * NARROW
ADVANCE = 6 * NARROW + 3 * WIDE + NARROW  # the nine elements and the gap
BAR_HEIGHT = 717
ASCENT = 820
DESCENT = -204
FIXED_TIME = 3692217600  # 2017-01-01, seconds since 1904


def glyph_name(char):
    return "bar_%04X" % ord(char)


def draw(pattern):
    pen = TTGlyphPen(None)
    x = 0
    for index, element in enumerate(pattern):
        width = WIDE if element == "1" else NARROW
        if index % 2 == 0:  # a bar; drawn clockwise as TrueType's outer contours are
            pen.moveTo((x, 0))
            pen.lineTo((x, BAR_HEIGHT))
            pen.lineTo((x + width, BAR_HEIGHT))
            pen.lineTo((x + width, 0))
            pen.closePath()
        x += width
    return pen.glyph()


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    names = [".notdef"] + [glyph_name(c) for c in PATTERNS]
    glyphs = {".notdef": TTGlyphPen(None).glyph()}
    metrics = {".notdef": (ADVANCE, 0)}
    cmap = {}
    for char, pattern in PATTERNS.items():
        name = glyph_name(char)
        glyphs[name] = draw(pattern)
        metrics[name] = (ADVANCE, 0)
        cmap[ord(char)] = name
        if char.isalpha():
            cmap[ord(char.lower())] = name

    builder = FontBuilder(UNITS_PER_EM, isTTF=True)
    builder.font.recalcTimestamp = False
    builder.setupGlyphOrder(names)
    builder.setupCharacterMap(cmap)
    builder.setupGlyf(glyphs)
    builder.setupHorizontalMetrics(metrics)
    builder.setupHorizontalHeader(ascent=ASCENT, descent=DESCENT)
    builder.setupNameTable({"familyName": "3 of 9 Barcode", "styleName": "Regular",
                            "uniqueFontIdentifier": "KxCode39-Regular", "fullName": "3 of 9 Barcode",
                            "psName": "3of9Barcode", "version": "Version 1.0"})
    builder.setupOS2(sTypoAscender=ASCENT, sTypoDescender=DESCENT, usWinAscent=ASCENT,
                     usWinDescent=-DESCENT, sxHeight=BAR_HEIGHT, sCapHeight=BAR_HEIGHT)
    builder.setupPost()
    head = builder.font["head"]
    head.created = FIXED_TIME
    head.modified = FIXED_TIME
    builder.save(sys.argv[1])


if __name__ == "__main__":
    main()
