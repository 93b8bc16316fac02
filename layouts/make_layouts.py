#!/usr/bin/env python3
"""Writes the reference layouts of this folder (gojuon.vy1, jis-kana.vy1).

Each layout is given below as three physical rows of 11 keys, every key as
"unshifted kana / shifted kana" in the order of the Dvorak keys

    top     ' , . p y f g c r l /      (shifted  " < > P Y F G C R L ?)
    home    a o e u i d h t n s -      (shifted  A O E U I D H T N S _)
    bottom  ; q j k x b m w v z \\     (shifted  : Q J K X B M W V Z |)

and written as the BEST section of a layout file: alive, score 0 (every
program scores it under its own settings when it reads it), six KEY lines of
part codes (half-width katakana in Shift-JIS; $ and * the shift parts on e and
t, _ the blank), CR LF line ends. The fixed parts sit where every layout has
them: e ★, t ☆, v 。, w 、, | blank, " ぁ, A ぃ, : ぅ, L ぇ, Z ぉ, - ー, ? 「,
_ 」, n ゛, z ゜, \\ ・.

Usage: make_layouts.py [FOLDER]   (default: the folder of this script)
"""
import os
import sys

PARTS = ("。「」、・をぁぃぅぇぉゃゅょっーあいうえおかきくけこさしすせそたちつてとなにぬねの"
         "はひふへほまみむめもやゆよらりるれろわん゛゜")
SPECIAL = {"★": "$", "☆": "*", "＿": "_"}

# Unshifted / shifted kana of each physical key, rows top, home, bottom.
LAYOUTS = {
    # The 50 free kana in the order of the 50-sound table (あいうえお ... わをん,
    # then ゃゅょっ): the unshifted keys first, row by row from the top left,
    # then the shifted keys in the same order.
    "gojuon.vy1": [
        "あ/ぁ い/は う/ひ え/ふ お/へ か/ほ き/ま く/み け/む こ/ぇ さ/「",
        "し/ぃ す/め ★/も せ/や そ/ゆ た/よ ち/ら ☆/り ゛/る つ/れ ー/」",
        "て/ぅ と/ろ な/わ に/を ぬ/ん ね/ゃ の/ゅ 、/ょ 。/っ ゜/ぉ ・/＿",
    ],
    # The kana of the Japanese JIS keyboard on the same physical keys (see
    # README.md for what had to move and why).
    "jis-kana.vy1": [
        "た/ぁ て/ふ い/あ す/う か/え ん/お な/や に/ゆ ら/よ せ/ぇ け/「",
        "ち/ぃ と/ぬ ★/し は/ほ き/へ く/わ ま/を ☆/の ゛/り れ/め ー/」",
        "つ/ぅ さ/っ そ/ゃ ひ/ゅ こ/ょ み/ろ も/む 、/ね 。/る ゜/ぉ ・/＿",
    ],
}


def code(kana):
    if kana in SPECIAL:
        return SPECIAL[kana].encode("ascii")
    return bytes([0xA1 + PARTS.index(kana)])


def section(rows):
    shifted, plain = [], []
    for row in rows:
        keys = [k.split("/") for k in row.split()]
        assert len(keys) == 11, row
        shifted.append(b"".join(code(s) for _, s in keys))
        plain.append(b"".join(code(u) for u, _ in keys))
    assert len(set(b"".join(shifted + plain))) == 66, "every part on exactly one key"
    lines = [b"<BEST>", b"alive = 1", b"birth = 0", b"score = 0", b"penalty = 0"]
    for r in range(3):
        lines.append(b"KEY = " + shifted[r])
        lines.append(b"KEY = " + plain[r])
    lines.append(b"</BEST>")
    return b"".join(line + b"\r\n" for line in lines)


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(os.path.abspath(__file__))
    for name, rows in LAYOUTS.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(section(rows))


if __name__ == "__main__":
    main()
