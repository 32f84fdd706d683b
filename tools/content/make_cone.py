#!/usr/bin/env python3
"""Writes assets/library/cone.json and assets/pictures/cone/: the piping cone, its progress strip, the cupcake
box of recipe 2 and every piping-cone step of every recipe (recipe 3's steps 9, 10 and 12, recipe 2's steps 10
and 11, recipe 0's level10).

The cups are the cone-cup props (drawn with the bowl props) and the box cups (drawn with the nested props);
which cup stands in which step, and where, is decided here. The steps that pipe again into cups a step before
piped place cups drawn here, of those props' classes, that wait with the creams piped before; each step's
progress strip shows on its cupcakes what is already on the cups. The step's behaviour is src/steps/cone_step.cpp;
the progress strips' stop frames are props::segmentProgressTable(6). Run it from the repository root.
"""
import copy
import json
import os

from content_kit import kf, layer, pic, rect, sym
from make_bowl import cone_cup_symbol
from make_kessa_topping import cup_symbol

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
    # Recipe 2's first round of cream: the lower ring of the swirl (kessa/topping/cream_swirl, whose frame and
    # place it shares), flat on top, without the peak and the cherry that the second round brings.
    "swirl_base": (100, 90, '''
<path d="M10 78 C4 62 18 54 28 56 C42 50 58 50 70 50 C84 48 92 60 86 70 C92 80 80 86 70 84 L22 86 C14 86 10 82 10 78 Z" fill="#fff0f3" stroke="#7a4b2a" stroke-width="5" stroke-linejoin="round"/>
<path d="M26 66 C40 60 58 62 72 66" fill="none" stroke="#f7c6d0" stroke-width="5" stroke-linecap="round"/>
'''),
    "strip": (460, 84, f'<rect x="4" y="4" width="452" height="76" rx="38" fill="#fde9c9" {OUTLINE}/>'),
}

# The cone is carried by a point low in the bag, so the nozzle's tip shows 62 px below the finger and the hint
# that stands 230 px above that point touches the bag's top.
BAG_ORIGIN = (90, 230)
NOZZLE = (-24, 40, 48, 44)  # `hit`, around the tip, in the cone's own units
SEGMENT = 20             # progress strip: six segments of 20 frames, starting at 2, 21, 41, 61, 81, 101
DOTS = 6


# The cone of a step that pipes another cream than the white one shows that cream in its bag and at its nozzle:
# per cream, the colours that stand for the white cream's fill, outline and lines in the bag's and the blob's
# pictures.
CREAM_COLOURS = ("#fff6ec", "#d9a7a0", "#f3c6cf")
BAG_CREAMS = {"pink": ("#ffb0b9", "#d9787e", "#f7c6d0"), "chocolate": ("#b0714a", "#954d32", "#c98a60")}


def cream_pictures():
    out = {}
    for cream, colours in BAG_CREAMS.items():
        for name in ("bag", "blob"):
            w, h, body = PICTURES[name]
            for a, b in zip(CREAM_COLOURS, colours):
                body = body.replace(a, b)
            out["%s_%s" % (name, cream)] = (w, h, body)
    return out


def cone(cream=None):
    bag, blob = ("bag_" + cream, "blob_" + cream) if cream else ("bag", "blob")
    return {"name": "cone.piping" + ("." + cream if cream else ""), "frames": 2, "layers": [
        layer("bag", [kf(1, [pic(PIC + bag, BAG_ORIGIN, name="art")], duration=1),
                      kf(2, [pic(PIC + bag, BAG_ORIGIN, name="art", scaleX=0.94)], duration=1)]),
        layer("blob", [kf(2, [pic(PIC + blob, (30, 10), name="blob", y=66, scale=0.6)], duration=1)]),
        layer("hit", [kf(1, [rect("hit", list(NOZZLE))], duration=2)]),
    ]}


# The progress strips of the steps that pipe on the same cups: each cupcake shows what is already on the cups
# in colour and the cream this step pipes grey until its cup is done, then all in colour. Per strip: the
# creams (fill, outline, path) bottom up, and how many of them the steps before piped.
ICON_CUP = ('<path d="M18 46 L24 61 L40 61 L46 46 Z" fill="#f4a261" stroke="#7a4b2a" stroke-width="3" '
            'stroke-linejoin="round"/><path d="M16 46 Q16 34 32 33 Q48 34 48 46 Z" fill="#d9893b" '
            'stroke="#7a4b2a" stroke-width="3" stroke-linejoin="round"/>')
ICON_TIERS = ["M13 45 Q11 33 21 32 Q21 22 32 22 Q43 22 43 32 Q53 33 51 45 Z",
              "M19 31 Q17 23 25 22 Q26 13 32 13 Q38 13 39 22 Q47 23 45 31 Z",
              "M23 19 Q22 13 27 12 Q28 5 32 5 Q36 5 37 12 Q42 13 41 19 Z"]
ICON_BASE = "M13 45 Q11 35 21 34 Q32 31 43 34 Q53 35 51 45 Z"
WHITE, PINK_CREAM, CHOC_CREAM = ("#fff6ec", "#d9a7a0"), ("#ffb0b9", "#d9787e"), ("#b0714a", "#954d32")
CHERRY = '<circle cx="32" cy="12" r="6" fill="#e76f51" stroke="#7a4b2a" stroke-width="3"/>'
TODO = ("#f3ece2", "#b9a58f")
STRIPS = {
    "kessaCake.cone.loader9": ([(WHITE, ICON_TIERS[0], False)], 0),
    "kessaCake.cone.loader10": ([(WHITE, ICON_TIERS[0], False), (PINK_CREAM, ICON_TIERS[1], False)], 1),
    "kessaCake.cone.loader12": ([(WHITE, ICON_TIERS[0], False), (PINK_CREAM, ICON_TIERS[1], False),
                                 (CHOC_CREAM, ICON_TIERS[2], False)], 2),
    "kessaCup.cone.loader10": ([(WHITE, ICON_BASE, False)], 0),
    "kessaCup.cone.loader11": ([(WHITE, ICON_BASE, False), (WHITE, ICON_TIERS[1], True)], 1),
}


def icon(creams, coloured):
    """A cupcake icon: the cup and the first `coloured` creams in colour, the others grey."""
    body = ICON_CUP
    for i, ((fill, line), path, cherry) in enumerate(creams):
        if i >= coloured:
            fill, line = TODO
        body += f'<path d="{path}" fill="{fill}" stroke="{line}" stroke-width="3" stroke-linejoin="round"/>'
        if cherry:
            body += CHERRY if i < coloured else CHERRY.replace("#e76f51", TODO[0]).replace("#7a4b2a", TODO[1])
    return (64, 64, body)


def strip_pictures():
    out = {}
    for name, (creams, before) in STRIPS.items():
        short = name.replace(".cone.loader", "_")
        out["dot_empty_" + short] = icon(creams, before)
        out["dot_full_" + short] = icon(creams, len(creams))
    return out


def progress(name="cone.loader", dots=DOTS, empty="dot_empty", full="dot_full"):
    # Frame 1 shows a waiting cupcake per cup; segment n colours cupcake n in, growing from small. A strip of
    # fewer cupcakes keeps all six segments' frames (the same stop frames serve every strip).
    x0 = -(dots - 1) * 35
    layers = [layer("strip", [kf(1, [pic(PIC + "strip", (230, 42), name="strip", scaleX=(dots * 70 + 40) / 460)])]),
              layer("empty", [kf(1, [pic(PIC + empty, (32, 32), name="e%d" % (i + 1), x=x0 + 70 * i)
                                     for i in range(dots)])])]
    total = SEGMENT * DOTS
    for i in range(dots):
        start = SEGMENT * i + 1 if i else 2
        end = SEGMENT * (i + 1)
        dot = "d%d" % (i + 1)
        layers.append(layer("dot%d" % (i + 1), [
            kf(start, [pic(PIC + full, (32, 32), name=dot, x=x0 + 70 * i, scale=0.2, alpha=0.3)],
               duration=end - start, tween=True),
            kf(end, [pic(PIC + full, (32, 32), name=dot, x=x0 + 70 * i, scale=1.0)],
               duration=total - end + 1)]))
    return {"name": name, "frames": total, "layers": layers}


def strip(name):
    """A step's own progress strip, of the progress clip's class."""
    short = name.replace(".cone.loader", "_")
    return dict(progress(name, empty="dot_empty_" + short, full="dot_full_" + short), **{"class": "cone.loader"})


# The batter that the spoon put in each cup the step before: a dome on the cup's rim, as that step left it,
# standing behind the cup (the cup's rim overlaps its foot, and the piped cream goes on top of it): the
# chocolate batter of the spoon fill (make_scoop.py).
CUP_BATTER = ("kessa/cuptray/cup_batter_milk_chocolate", (55, 46), -34, 0.95)


# Recipe 2 pipes its swirl in two rounds into the same six cups: step 10 the lower ring, step 11 the peak with
# its cherry over it, so that the cups go into the oven with the whole swirl. Both cups are of the box cup's
# class (its frames and calls).
BOX_CUP = "hhrhrcopy12_2133"


def box_cup(name, round_):
    cup = cup_symbol(name, "hitk", 10)
    cup["class"] = BOX_CUP
    cream = next(l for l in cup["layers"] if l["name"] == "cream")
    if round_ == 1:
        for k in cream["keyframes"]:
            for it in k["items"]:
                it["picture"] = PIC + "swirl_base"
    else:
        full = cream["keyframes"][-1]["items"][0]
        cup["layers"].insert(cup["layers"].index(cream), layer("base", [kf(1, [
            dict(full, picture=PIC + "swirl_base", name="base")])]))
    return cup


BOX_CUPS = [box_cup("kessaCup.cone.cup_base", 1), box_cup("kessaCup.cone.cup_top", 2)]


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
def step(cls, cups, cone_at, box_symbol=None, blocker=True, hand="kessa.hand", loader=None, bag="cone.piping"):
    layers = [layer("counter", [kf(1, [pic(PIC + "counter", (0, 0), name="counter", y=520)])])]
    if box_symbol:
        layers.append(layer("box", [kf(1, [sym(box_symbol, "box", x=600, y=590)])]))
    else:
        x0 = 560 - (len(cups) - 1) * 80
        layers.append(layer("cups", [kf(1, [sym(c, "cup%d" % (i + 1), x=x0 + 160 * i, y=600, scale=1.15)
                                            for i, c in enumerate(cups)])]))
    layers += [
        layer("loader", [kf(1, [sym(loader or "cone.loader5", "loader_mc", x=560, y=80)])]),
        layer("cone", [kf(1, [sym(bag, "cone", x=cone_at[0], y=cone_at[1])])]),
        layer("hand", [kf(1, [sym(hand, "hand_mc", x=-200, y=-200)])]),
    ]
    if blocker:
        layers.append(layer("blocker", [kf(1, [rect("stop_mc", [0, 0, 1280, 768])])]))
    return {"name": cls, "frames": 1, "layers": layers}


# Recipe 3 pipes three creams onto the same six cakes, one a step, each a smaller tier on the ones before:
# step 9 the white cream, step 10 a pink one, step 12 the chocolate cream step 11 mixed. (tint, y, scale) of
# the cream picture each step pipes; the cone cups draw the first tier (kessa/bowlprops/cream at y -62).
TIERS = [(None, -62, 1.0), ("#ffb7c9", -116, 0.72), ("#b07650", -158, 0.5)]


def tiered_cup(name, cls, end, tier):
    """A cone cup of class `cls` (its frames and calls) that stands with the tiers the steps before piped on
    it and pipes tier number `tier` (from 0) over them."""
    cup = cone_cup_symbol(name, end, [])
    cup["class"] = cls
    layers = {l["name"]: l for l in cup["layers"]}
    full = copy.deepcopy(layers["cream"]["keyframes"][-1]["items"][0])
    tint, y, scale = TIERS[tier]
    for k in layers["cream"]["keyframes"]:
        for it in k["items"]:
            it["y"] = round(y + (it["y"] - TIERS[0][1]) * scale, 3)
            it["scaleX"] = round(it["scaleX"] * scale, 3)
            it["scaleY"] = round(it["scaleY"] * scale, 3)
            if tint:
                it["tint"] = tint
    before = []
    for i, (t, ty, ts) in enumerate(TIERS[:tier]):
        it = dict(full, name="tier%d" % (i + 1), y=ty, scaleX=ts, scaleY=ts)
        if t:
            it["tint"] = t
        before.append(layer("tier%d" % (i + 1), [kf(1, [it])]))
    cup["layers"] = [layers["cake"]] + before + [layers["cream"], layers["cup"]]
    return cup


# Which cone cups stand in which step (their piping takes 20, 40 or 45 frames). Steps 10 and 12 place their
# cups under symbols of their own, drawn with the creams piped before.
SIX = ["hhrhrcopy20_2887", "hhrhrcopy21_2898"] * 3
CUPS10 = tiered_cup("kessaCake.cone.cup10", "xawsdsdszdx_376", 40, 1)
CUPS12 = tiered_cup("kessaCake.cone.cup12", "xwsdsAdsdsdxcopy_378", 45, 2)
STEPS = [
    step("kessaCake.level9", SIX, (1150, 505), loader="kessaCake.cone.loader9"),
    step("kessaCake.level10", [CUPS10["name"]] * 6, (1150, 505), loader="kessaCake.cone.loader10",
         bag="cone.piping.pink"),
    step("kessaCake.level12", [CUPS12["name"]] * 6, (1150, 505), loader="kessaCake.cone.loader12",
         bag="cone.piping.chocolate"),
    step("kessaCup.level10", None, (1160, 505), box_symbol="kessaCup.cone.box", hand="kessa.hand_above",
         loader="kessaCup.cone.loader10"),
    step("kessaCup.level11", None, (1160, 505), box_symbol="kessaCup.cone.box11", hand="kessa.hand_above",
         loader="kessaCup.cone.loader11"),
    step("level10", ["hhrhrcopy20_2887"] * 5, (1146, 513), blocker=False, hand="kessa.hand_above"),
]


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, (w, h, body) in dict(PICTURES, **strip_pictures(), **cream_pictures()).items():
        with open(OUT + name + ".svg", "w") as fh:
            fh.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" '
                     f'viewBox="0 0 {w} {h}">{body.strip()}\n</svg>\n')
    symbols = ([cone()] + [cone(c) for c in BAG_CREAMS] + [progress(), progress("cone.loader5", 5)] + [strip(n) for n in STRIPS]
               + [box("kessaCup.cone.box", BOX_CUPS[0]["name"]), box("kessaCup.cone.box11", BOX_CUPS[1]["name"])]
               + BOX_CUPS + [CUPS10, CUPS12] + STEPS)
    with open("assets/library/cone.json", "w") as fh:
        fh.write('{"symbols": [\n' + ",\n".join(json.dumps(s) for s in symbols) + "\n]}\n")


if __name__ == "__main__":
    main()
