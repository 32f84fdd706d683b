#!/usr/bin/env python3
"""Writes assets/library/cone.json and assets/pictures/cone/: the piping cone, its progress strip, the cupcake
box of recipe 2 and every piping-cone step of every recipe (recipe 3's steps 9, 10 and 12, recipe 2's steps 10
and 11, recipe 0's level10).

The cups are the cone-cup props (drawn with the bowl props) and the box cups (drawn with the nested props);
which cup stands in which step, and where, is decided here. The step's behaviour is src/steps/cone_step.cpp;
the progress strips' stop frames are props::segmentProgressTable(6). Run it from the repository root.
"""
import json
import os

from content_kit import kf, layer, pic, rect, sym

PIC = "cone/"
OUT = "assets/pictures/cone/"
OUTLINE = 'stroke="#7a4b2a" stroke-width="6" stroke-linejoin="round"'

PICTURES = {
    # A piping bag: a see-through blue bag full of cream, twisted shut at the top, a silver star nozzle at the
    # bottom. 180 by 300; the nozzle's tip at (90, 292).
    "bag": (180, 300, f'''
<path d="M14 70 Q90 52 166 70 L98 258 Q90 270 82 258 Z" fill="#cfe8ff" {OUTLINE}/>
<path d="M30 104 Q90 90 150 104 L96 250 Q90 258 84 250 Z" fill="#fff6ec" stroke="#d9a7a0" stroke-width="5" stroke-linejoin="round"/>
<path d="M52 120 Q70 112 86 122 M104 124 Q120 114 136 122" fill="none" stroke="#f3c6cf" stroke-width="6" stroke-linecap="round"/>
<path d="M40 86 L68 232" stroke="#ffffff" stroke-width="8" stroke-linecap="round" opacity="0.7"/>
<path d="M60 64 Q56 30 74 14 Q90 30 90 56 Q96 26 112 16 Q124 36 118 64 Z" fill="#cfe8ff" {OUTLINE}/>
<rect x="58" y="54" width="64" height="18" rx="9" fill="#e76f51" {OUTLINE}/>
<path d="M74 252 L106 252 L100 290 L90 296 L80 290 Z" fill="#c4ccd4" {OUTLINE}/>
<path d="M84 258 L86 286 M96 258 L94 286" stroke="#eef2f5" stroke-width="4" stroke-linecap="round"/>
'''),
    # The blob of cream that shows at the nozzle while the cone is held.
    "blob": (60, 44, '<path d="M6 38 Q0 22 16 20 Q14 4 30 4 Q46 4 44 20 Q60 22 54 38 Z" fill="#fff6ec" '
                     'stroke="#d9a7a0" stroke-width="5" stroke-linejoin="round"/>'),
    # The kitchen counter the cups stand on.
    "counter": (1280, 260, '''
<rect x="0" y="0" width="1280" height="260" fill="#c98b55"/>
<rect x="0" y="0" width="1280" height="26" fill="#e0a56e"/>
<line x1="0" y1="26" x2="1280" y2="26" stroke="#7a4b2a" stroke-width="5"/>
<path d="M0 110 Q320 96 640 112 T1280 104" fill="none" stroke="#b57845" stroke-width="4"/>
<path d="M0 190 Q300 180 620 196 T1280 186" fill="none" stroke="#b57845" stroke-width="4"/>
'''),
    # A cupcake box for six, open, seen from the front: a pink card tray with six round holes in a row.
    "box": (1020, 170, f'''
<rect x="14" y="30" width="996" height="136" rx="26" fill="#5a3519" opacity="0.2"/>
<rect x="8" y="20" width="1000" height="136" rx="26" fill="#f7a1b6" {OUTLINE}/>
<rect x="26" y="36" width="964" height="30" rx="15" fill="#fbc4d2"/>
<path d="M40 120 H980" stroke="#e57c98" stroke-width="6" stroke-linecap="round" stroke-dasharray="2 22"/>
'''),
    "box_front": (1020, 90, f'''
<path d="M8 8 H1008 V60 Q1008 84 984 84 H32 Q8 84 8 60 Z" fill="#f48aa6" {OUTLINE}/>
<path d="M40 46 H980" stroke="#fbc4d2" stroke-width="8" stroke-linecap="round"/>
'''),
    # One step of the progress strip: a small cupcake, grey while waiting, coloured once piped.
    "dot_empty": (64, 64, '<path d="M12 34 L20 58 L44 58 L52 34 Z" fill="#e9dccb" stroke="#b9a58f" stroke-width="4" '
                          'stroke-linejoin="round"/><path d="M10 34 Q12 14 32 12 Q52 14 54 34 Z" fill="#f3ece2" '
                          'stroke="#b9a58f" stroke-width="4" stroke-linejoin="round"/>'),
    "dot_full": (64, 64, '<path d="M12 34 L20 58 L44 58 L52 34 Z" fill="#f4a261" stroke="#7a4b2a" stroke-width="4" '
                         'stroke-linejoin="round"/><path d="M10 34 Q12 14 32 12 Q52 14 54 34 Z" fill="#fff6ec" '
                         'stroke="#d9a7a0" stroke-width="4" stroke-linejoin="round"/>'
                         '<circle cx="32" cy="10" r="6" fill="#e63946" stroke="#7a4b2a" stroke-width="3"/>'),
    "strip": (460, 84, f'<rect x="4" y="4" width="452" height="76" rx="38" fill="#fde9c9" {OUTLINE}/>'),
}

# The cone is carried by a point low in the bag, so the nozzle's tip shows 62 px below the finger and the hint
# that stands 230 px above that point touches the bag's top.
BAG_ORIGIN = (90, 230)
NOZZLE = (-24, 40, 48, 44)  # `hit`, around the tip, in the cone's own units
SEGMENT = 20             # progress strip: six segments of 20 frames, starting at 2, 21, 41, 61, 81, 101
DOTS = 6


def cone():
    return {"name": "cone.piping", "frames": 2, "layers": [
        layer("bag", [kf(1, [pic(PIC + "bag", BAG_ORIGIN, name="art")], duration=1),
                      kf(2, [pic(PIC + "bag", BAG_ORIGIN, name="art", scaleX=0.94)], duration=1)]),
        layer("blob", [kf(2, [pic(PIC + "blob", (30, 10), name="blob", y=66, scale=0.6)], duration=1)]),
        layer("hit", [kf(1, [rect("hit", list(NOZZLE))], duration=2)]),
    ]}


def progress(name="cone.loader", dots=DOTS):
    # Frame 1 shows a grey cupcake per cup; segment n colours cupcake n in, growing from small. A strip of fewer
    # cupcakes keeps all six segments' frames (the same stop frames serve every strip).
    x0 = -(dots - 1) * 35
    layers = [layer("strip", [kf(1, [pic(PIC + "strip", (230, 42), name="strip", scaleX=(dots * 70 + 40) / 460)])]),
              layer("empty", [kf(1, [pic(PIC + "dot_empty", (32, 32), name="e%d" % (i + 1), x=x0 + 70 * i)
                                     for i in range(dots)])])]
    total = SEGMENT * DOTS
    for i in range(dots):
        start = SEGMENT * i + 1 if i else 2
        end = SEGMENT * (i + 1)
        dot = "d%d" % (i + 1)
        layers.append(layer("dot%d" % (i + 1), [
            kf(start, [pic(PIC + "dot_full", (32, 32), name=dot, x=x0 + 70 * i, scale=0.2, alpha=0.3)],
               duration=end - start, tween=True),
            kf(end, [pic(PIC + "dot_full", (32, 32), name=dot, x=x0 + 70 * i, scale=1.0)],
               duration=total - end + 1)]))
    return {"name": name, "frames": total, "layers": layers}


# The batter that the spoon put in each cup the step before: a dome on the cup's rim, as that step left it,
# standing behind the cup (the cup's rim overlaps its foot, and the piped cream goes on top of it).
CUP_BATTER = ("kessa/cuptray/cup_batter", (55, 46), -34, 0.95)


def box(name, cup, count=6):
    x0 = -(count - 1) * 80
    batter, origin, dy, scale = CUP_BATTER
    return {"name": name, "frames": 1, "layers": [
        layer("box", [kf(1, [pic(PIC + "box", (510, 100), name="art")])]),
        layer("batter", [kf(1, [pic(batter, origin, name="batter%d" % (i + 1), x=x0 + 160 * i, y=-10 + dy,
                                    scale=scale) for i in range(count)])]),
        layer("cups", [kf(1, [sym(cup, "cup%d" % (i + 1), x=x0 + 160 * i, y=-10) for i in range(count)])]),
        layer("front", [kf(1, [pic(PIC + "box_front", (510, 20), name="front", y=44)])]),
    ]}


# The offer hint stands `hintAboveCone` over the cone's origin, just above its nozzle: 230 px in recipe 3, where
# the long-reaching hand touches the bag; 100 px in recipes 2 and 0, where that hand would touch the counter
# under the nozzle, so those steps draw the hand whose finger rests on the bag's lower part.
def step(cls, cups, cone_at, box_symbol=None, blocker=True, hand="kessa.hand"):
    layers = [layer("counter", [kf(1, [pic(PIC + "counter", (0, 0), name="counter", y=520)])])]
    if box_symbol:
        layers.append(layer("box", [kf(1, [sym(box_symbol, "box", x=600, y=590)])]))
    else:
        x0 = 560 - (len(cups) - 1) * 80
        layers.append(layer("cups", [kf(1, [sym(c, "cup%d" % (i + 1), x=x0 + 160 * i, y=600, scale=1.15)
                                            for i, c in enumerate(cups)])]))
    layers += [
        layer("loader", [kf(1, [sym("cone.loader" if len(cups or [0] * 6) == 6 else "cone.loader5", "loader_mc",
                                    x=560, y=80)])]),
        layer("cone", [kf(1, [sym("cone.piping", "cone", x=cone_at[0], y=cone_at[1])])]),
        layer("hand", [kf(1, [sym(hand, "hand_mc", x=-200, y=-200)])]),
    ]
    if blocker:
        layers.append(layer("blocker", [kf(1, [rect("stop_mc", [0, 0, 1280, 768])])]))
    return {"name": cls, "frames": 1, "layers": layers}


# Which cone cups stand in which step (their piping takes 20, 40 or 45 frames).
SIX = ["hhrhrcopy20_2887", "hhrhrcopy21_2898"] * 3
STEPS = [
    step("kessaCake.level9", SIX, (1150, 505)),
    step("kessaCake.level10", ["xawsdsdszdx_376"] * 6, (1150, 505)),
    step("kessaCake.level12", ["xwsdsAdsdsdxcopy_378"] * 6, (1150, 505)),
    step("kessaCup.level10", None, (1160, 505), box_symbol="kessaCup.cone.box", hand="kessa.hand_above"),
    step("kessaCup.level11", None, (1160, 505), box_symbol="kessaCup.cone.box", hand="kessa.hand_above"),
    step("level10", ["hhrhrcopy20_2887"] * 5, (1146, 513), blocker=False, hand="kessa.hand_above"),
]


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, (w, h, body) in PICTURES.items():
        with open(OUT + name + ".svg", "w") as fh:
            fh.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
                     f'viewBox="0 0 {w} {h}">{body.strip()}\n</svg>\n')
    symbols = [cone(), progress(), progress("cone.loader5", 5), box("kessaCup.cone.box", "hhrhrcopy12_2133")] + STEPS
    with open("assets/library/cone.json", "w") as fh:
        fh.write('{"symbols": [\n' + ",\n".join(json.dumps(s) for s in symbols) + "\n]}\n")


if __name__ == "__main__":
    main()
