#!/usr/bin/env python3
"""Writes assets/library/kessa_roll.json and the pictures in assets/pictures/kessa/roll/: the three roll steps
(dough on a pastry board, a rolling pin, a flour sack, the progress bar).

The dough has one frame per stroke that rolls it (60); the step moves it on, so this script only decides what
each frame looks like: a thick lump that spreads into a wide, smooth sheet. Run it from the repository root.
"""
import json
import os
from content_kit import kf, layer, pic, sym

P = "kessa/roll/"
PIC_DIR = "assets/pictures/kessa/roll"
OUTLINE = 'stroke="#7a4b2a" stroke-width="5" stroke-linejoin="round" stroke-linecap="round"'

# Each step rolls its own dough: (step, body colour, shade, highlight, speckles)
DOUGHS = [
    ("kessa.level16", "#fff6e4", "#ecd3a8", "#ffffff", "#d9b27a"),   # pastry
    ("kessa.level17", "#9a5b34", "#74411f", "#bd7e52", "#5e3318"),   # chocolate
    ("kessa.level18", "#f6b7c4", "#e08ea0", "#ffdbe3", "#e47b93"),   # strawberry
]
FRAMES = 60


def svg(name, w, h, body):
    with open(os.path.join(PIC_DIR, name + ".svg"), "w") as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n' % (w, h, w, h))
        f.write(body.strip() + "\n</svg>\n")


def pictures():
    svg("board", 600, 330, """
<rect x="8" y="18" width="584" height="304" rx="60" fill="#c48a55" %s/>
<rect x="8" y="8" width="584" height="294" rx="60" fill="#efcf9f" %s/>
<path d="M70 90 Q300 70 530 95 M60 170 Q300 150 540 175 M75 245 Q300 230 525 250" fill="none" stroke="#dcb07a" stroke-width="6" stroke-linecap="round"/>
<circle cx="548" cy="60" r="14" fill="#a8683a" %s/>
""" % (OUTLINE, OUTLINE, OUTLINE))
    for step, body, shade, light, dots in DOUGHS:
        tag = step.split(".")[1]
        svg("lump_" + tag, 250, 180, """
<path d="M30 120 Q10 70 55 45 Q80 12 125 22 Q170 8 200 40 Q244 62 228 115 Q222 160 170 166 Q125 176 80 166 Q36 160 30 120 Z" fill="%s" %s/>
<path d="M45 128 Q60 158 120 160 Q190 162 212 122 Q200 150 125 152 Q65 152 45 128 Z" fill="%s"/>
<ellipse cx="95" cy="60" rx="34" ry="16" fill="%s" transform="rotate(-18 95 60)"/>
<circle cx="150" cy="95" r="5" fill="%s"/><circle cx="110" cy="115" r="4" fill="%s"/><circle cx="175" cy="70" r="4" fill="%s"/>
""" % (body, OUTLINE, shade, light, dots, dots, dots))
        svg("sheet_" + tag, 470, 250, """
<path d="M20 128 Q18 40 130 24 Q235 8 340 22 Q452 40 450 128 Q450 214 340 228 Q235 242 130 228 Q22 214 20 128 Z" fill="%s" %s/>
<path d="M40 150 Q60 210 140 216 Q235 228 330 216 Q420 206 434 150 Q420 196 330 204 Q235 214 140 204 Q58 196 40 150 Z" fill="%s"/>
<path d="M95 70 Q235 48 370 70" fill="none" stroke="%s" stroke-width="12" stroke-linecap="round"/>
<circle cx="180" cy="120" r="5" fill="%s"/><circle cx="300" cy="150" r="5" fill="%s"/><circle cx="240" cy="95" r="4" fill="%s"/><circle cx="120" cy="160" r="4" fill="%s"/>
""" % (body, OUTLINE, shade, light, dots, dots, dots, dots))
    svg("rolling_pin", 340, 80, """
<rect x="8" y="30" width="62" height="22" rx="11" fill="#b87443" %s/>
<rect x="270" y="30" width="62" height="22" rx="11" fill="#b87443" %s/>
<rect x="62" y="8" width="216" height="64" rx="26" fill="#e8b57c" %s/>
<rect x="82" y="20" width="176" height="10" rx="5" fill="#f8d9ac"/>
<path d="M120 58 L220 58" stroke="#cf9a62" stroke-width="5" stroke-linecap="round"/>
""" % (OUTLINE, OUTLINE, OUTLINE))
    svg("flour_sack", 170, 200, """
<path d="M40 52 Q20 120 26 170 Q30 192 85 192 Q140 192 144 170 Q150 120 130 52 Z" fill="#fde9c9" %s/>
<path d="M48 56 Q60 30 50 14 Q85 26 120 14 Q110 30 122 56 Z" fill="#fff7e8" %s/>
<path d="M50 52 L120 52" stroke="#e76f51" stroke-width="8" stroke-linecap="round"/>
<path d="M85 160 L85 95 M85 110 Q70 100 68 88 M85 110 Q100 100 102 88 M85 130 Q70 120 68 108 M85 130 Q100 120 102 108" fill="none" stroke="#f4a261" stroke-width="6" stroke-linecap="round"/>
<ellipse cx="85" cy="80" rx="8" ry="12" fill="#ffc53d" %s/>
""" % (OUTLINE, OUTLINE, OUTLINE))
    svg("progress_fill", 420, 52, """
<rect x="2" y="2" width="416" height="48" rx="24" fill="#ffc53d"/>
<rect x="18" y="10" width="380" height="10" rx="5" fill="#ffe08a"/>
""")
    svg("pin_icon", 90, 40, """
<rect x="4" y="15" width="20" height="10" rx="5" fill="#b87443" stroke="#7a4b2a" stroke-width="3"/>
<rect x="66" y="15" width="20" height="10" rx="5" fill="#b87443" stroke="#7a4b2a" stroke-width="3"/>
<rect x="20" y="4" width="50" height="32" rx="13" fill="#e8b57c" stroke="#7a4b2a" stroke-width="3"/>
""")


def cake(step):
    """The lump spreads and fades away over the sheet beneath it, which grows to the board's size on the last frame."""
    tag = step.split(".")[1]
    return {"name": step + ".cake", "frames": FRAMES, "layers": [
        layer("sheet", [
            kf(1, [pic(P + "sheet_" + tag, (235, 125), name="sheet", scale=0.45)], FRAMES - 1, True),
            kf(FRAMES, [pic(P + "sheet_" + tag, (235, 125), name="sheet", scale=1.0)]),
        ]),
        layer("lump", [
            kf(1, [pic(P + "lump_" + tag, (125, 95), name="lump", scale=0.85)], 39, True),
            kf(40, [pic(P + "lump_" + tag, (125, 95), name="lump", scaleX=1.5, scaleY=0.8, alpha=0.0)], 1),
            kf(41, []),
        ]),
    ]}


def board(step):
    return {"name": step + ".board", "frames": 1, "layers": [
        layer("board", [kf(1, [pic(P + "board", (300, 165), name="art")])]),
        layer("cake", [kf(1, [sym(step + ".cake", "cake", y=-8)])]),
    ]}


def shared():
    pin = {"name": "kessa.roll.pin", "frames": 1, "layers": [
        layer("shadow", [kf(1, [pic("kessa/shadow", (80, 15), name="shadow2", y=46, scaleX=1.9, scaleY=0.6)])]),
        layer("art", [kf(1, [pic(P + "rolling_pin", (170, 40), name="art")])]),
    ]}
    sack = {"name": "kessa.roll.flour", "frames": 1, "layers": [
        layer("shadow", [kf(1, [pic("kessa/shadow", (80, 15), name="shadow1", y=96)])]),
        layer("art", [kf(1, [pic(P + "flour_sack", (85, 100), name="art")])]),
    ]}
    loader = {"name": "kessa.roll.loader", "frames": FRAMES, "layers": [
        layer("bar", [kf(1, [pic("kessa/cuptray/progress_bar", (220, 40), name="bar")])]),
        layer("fill", [
            kf(1, [pic(P + "progress_fill", (0, 26), name="fill", x=-210, scaleX=0.04)], FRAMES - 1, True),
            kf(FRAMES, [pic(P + "progress_fill", (0, 26), name="fill", x=-210, scaleX=1.0)]),
        ]),
        layer("icon", [kf(1, [pic(P + "pin_icon", (45, 20), name="icon", x=-250, rotation=-20)])]),
    ]}
    return [pin, sack, loader]


def step_symbol(step):
    return {"name": step, "frames": 1, "layers": [
        layer("counter", [kf(1, [pic("kessa/oven/counter", (0, 0), name="counter", y=610)])]),
        layer("bowl", [kf(1, [sym(step + ".board", "bowl", x=673, y=1000)])]),
        layer("item1", [kf(1, [sym("kessa.roll.flour", "item1", x=1480, y=387)])]),
        layer("item2", [kf(1, [sym("kessa.roll.pin", "item2", x=-260, y=499)])]),
        layer("loader", [kf(1, [sym("kessa.roll.loader", "loader_mc", x=640, y=700)])]),
        layer("hand", [kf(1, [sym("kessa.hand", "hand_mc", x=-200, y=-200)])]),
    ]}


def main():
    os.makedirs(PIC_DIR, exist_ok=True)
    pictures()
    symbols = []
    for step, *_ in DOUGHS:
        symbols += [step_symbol(step), board(step), cake(step)]
    symbols += shared()
    with open("assets/library/kessa_roll.json", "w") as out:
        out.write('{"symbols": [\n')
        out.write(",\n".join(json.dumps(s) for s in symbols))
        out.write("\n]}\n")


if __name__ == "__main__":
    main()
