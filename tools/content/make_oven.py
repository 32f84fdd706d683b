#!/usr/bin/env python3
"""Writes assets/library/oven.json and assets/pictures/kessa/oven/: the ovens, their buttons, the trays and the
oven steps of every recipe (recipe 1's steps 3 and 15, recipe 3's 8 and 14, recipe 2's 12, recipe 5's 7 and 9).

The ovens' frame numbers are read from the game's behaviour (the kOvens table of src/props/oven_props.cpp, which
stops, sounds and arms at them); this script only decides what each frame looks like and where each step places
its oven, so that the hints of its row (src/<recipe>/oven_rows.cpp) land on the door, the knob, the switch and the
baked tray's place. Run it from the repository root after changing either.
"""
import json
import os
import re

from content_kit import kf, rect

PIC = "kessa/oven/"
OUT = "assets/pictures/kessa/oven/"
OUTLINE = 'stroke="#7a4b2a" stroke-width="6" stroke-linejoin="round"'

# The swirl of cream recipe 2's cone pipes on each cup (its picture kessa/topping/cream_swirl, 100 by 90),
# drawn half size on the oven's cups with its outline as thick as theirs.
CREAM = '''<path d="M10 78 C4 62 18 54 28 56 C20 42 34 30 46 34 C44 20 60 12 66 24 C76 26 78 40 70 46 C84 46 92 60 86 70 \
C92 80 80 86 70 84 L22 86 C14 86 10 82 10 78 Z" fill="#fff0f3" stroke="#7a4b2a" stroke-width="8" stroke-linejoin="round"/>
<path d="M26 66 C40 60 58 62 72 66 M38 48 C48 44 58 46 64 50" fill="none" stroke="#f7c6d0" stroke-width="8" stroke-linecap="round"/>
<circle cx="58" cy="20" r="8" fill="#e76f51" stroke="#7a4b2a" stroke-width="5"/>'''


def dome(d, fill, width=4, stroke="#7a4b2a"):
    """What fills a paper cup: batter, or a baked cake, outlined."""
    return f'<path d="{d}" fill="{fill}" stroke="{stroke}" stroke-width="{width}" stroke-linejoin="round"/>'


def shine(d, colour, width):
    return f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="{width}" stroke-linecap="round"/>'


# The creams recipe 3's cone steps pipe on its cakes, one tier on another (white, pink, chocolate; the cone
# cups' cream picture kessa/bowlprops/cream in their tints): fill, outline, lines.
TIER_CREAMS = [("#fff6ec", "#d9a7a0", "#f2cfc8"), ("#ffb0b9", "#d9787e", "#f7c6d0"), ("#b0714a", "#954d32", "#c98a60")]


def cream_tier(colours, middle, bottom, scale):
    """One tier of piped cream (the cream picture, 110 by 90, its foot at y 84) with its foot's middle at
    (middle, bottom) of a cup picture, `scale` times its size."""
    fill, line, lines = colours
    w = round(4 / scale, 1)  # 4 px drawn, as the paper cups' stripes
    return (f'<g transform="translate({middle - 55 * scale:.1f} {bottom - 84 * scale:.1f}) scale({scale})">'
            f'<path d="M8 84 Q2 66 22 62 Q12 44 34 40 Q30 22 52 20 Q50 4 62 4 Q66 18 76 22 Q96 26 88 42 Q106 46 96 62 '
            f'Q110 68 102 84 Z" fill="{fill}" stroke="{line}" stroke-width="{w}" stroke-linejoin="round"/>'
            f'<path d="M24 70 Q54 60 86 70 M36 50 Q56 42 78 50" fill="none" stroke="{lines}" '
            f'stroke-width="{round(w * 0.75, 1)}" stroke-linecap="round"/></g>')


def tiered(top, middle):
    """The three tiers of cream on a cake whose top is at `top`, each smaller and higher."""
    return "\n".join(cream_tier(c, middle, top - lift, s) for c, lift, s in
                     zip(TIER_CREAMS, (-8, 22, 46), (0.56, 0.42, 0.3)))


# A baked cupcake of recipe 3: a golden cake rising out of the paper cup, its top domed, and the chocolate
# batter poured on it baked into a cap over the top of the dome (its edge a little wavy), so that the
# golden cake shows all round under it.
GOLDEN, BAKED_CHOC, BAKED_CHOC_LINE = "#d9893b", "#7b4a2a", "#5a3519"


def choc_topped_cake(width, top, golden=GOLDEN, choc=BAKED_CHOC, rise=30, cap=0.45):
    """The cake of a cup picture `width` wide whose rim is `top` px down: the dome overhangs the rim a little
    and rises `rise` px above it; the chocolate covers its upper `cap` part. Returns (fills, the dome's top)."""
    mid, rx = width / 2, width / 2 - 3
    foot = top + 3
    dome_d = f"M{mid - rx:.1f} {foot} A{rx:.1f} {rise + 3} 0 0 1 {mid + rx:.1f} {foot} Z"
    # Where the cap's edge meets the dome's outline, `cap` of the way down from its top.
    ry = rise + 3
    edge = foot - ry * (1 - cap)
    half = rx * (1 - ((foot - edge) / ry) ** 2) ** 0.5
    waves, n = [], 5
    for i in range(n, 0, -1):
        x0 = mid - half + (i - 0.5) * 2 * half / n
        x1 = mid - half + (i - 1) * 2 * half / n
        waves.append(f"Q{x0:.1f} {edge + 6:.1f} {x1:.1f} {edge:.1f}")
    cap_d = f"M{mid - half:.1f} {edge:.1f} A{rx:.1f} {ry} 0 0 1 {mid + half:.1f} {edge:.1f} " + " ".join(waves) + " Z"
    top_y = foot - ry
    shine_d = f"M{mid - half * 0.45:.1f} {top_y + 9:.1f} Q{mid:.1f} {top_y + 4:.1f} {mid + half * 0.45:.1f} {top_y + 9:.1f}"
    return [dome(dome_d, golden, 5), dome(cap_d, choc, 5, BAKED_CHOC_LINE), shine(shine_d, "#a0643c", 5)], top_y


def cup_picture(width, top, fills, topping=""):
    """A paper cup of the muffin tray (72 px wide raw, 76 baked) whose rim is `top` px down the picture and whose
    foot 36 px below that, with what fills it (bottom up), its stripes and what lies on top."""
    x = 6 if width == 72 else 8
    paper = dome(f"M{x} {top} L{x + 10} {top + 36} L{x + 50} {top + 36} L{x + 60} {top} Z", "#f4a261", 5)
    stripes = (f'<path d="M{x + 20} {top + 7} L{x + 23} {top + 31} M{x + 40} {top + 7} L{x + 37} {top + 31}" '
               'stroke="#e76f51" stroke-width="4" stroke-linecap="round"/>')
    return (width, top + 40, "\n" + "\n".join([paper] + fills + [stripes] + ([topping] if topping else [])) + "\n")


PICTURES = {
    # The oven's body: local x -290..310, y -260..200 (origin at picture (290, 260)); the cavity behind the door;
    # the control panel on the right with the knob at (206, -44) and the switch at (238, -44).
    "body": (600, 470, f'''
<rect x="10" y="440" width="60" height="24" rx="8" fill="#7a4b2a"/><rect x="530" y="440" width="60" height="24" rx="8" fill="#7a4b2a"/>
<rect x="6" y="20" width="588" height="430" rx="34" fill="#e76f51" {OUTLINE}/>
<rect x="20" y="30" width="560" height="22" rx="11" fill="#f08a6c"/>
<rect x="40" y="52" width="400" height="346" rx="20" fill="#5a3519" {OUTLINE}/>
<rect x="60" y="70" width="360" height="300" rx="14" fill="#3d2413"/>
<line x1="62" y1="330" x2="418" y2="330" stroke="#a87a55" stroke-width="6" stroke-linecap="round"/>
<line x1="62" y1="300" x2="418" y2="300" stroke="#8a5f3f" stroke-width="3"/>
<rect x="458" y="52" width="122" height="346" rx="18" fill="#fde9c9" {OUTLINE}/>
<circle cx="515" cy="105" r="30" fill="#ffffff" {OUTLINE}/>
<line x1="515" y1="105" x2="515" y2="84" stroke="#7a4b2a" stroke-width="5" stroke-linecap="round"/>
<line x1="515" y1="105" x2="530" y2="112" stroke="#7a4b2a" stroke-width="5" stroke-linecap="round"/>
<rect x="466" y="186" width="106" height="60" rx="14" fill="#f4d2a6" stroke="#7a4b2a" stroke-width="4"/>
<path d="M480 292 q10 -22 20 0 q10 -22 20 0 q10 -22 20 0" fill="none" stroke="#e76f51" stroke-width="6" stroke-linecap="round"/>
'''),
    # The door, hinged at its bottom edge (origin at the hinge's middle): a window and a handle along the top.
    "door": (400, 340, f'''
<path fill-rule="evenodd" d="M26 4 H374 Q396 4 396 26 V314 Q396 336 374 336 H26 Q4 336 4 314 V26 Q4 4 26 4 Z M66 70 Q50 70 50 86 V264 Q50 280 66 280 H334 Q350 280 350 264 V86 Q350 70 334 70 Z" fill="#f4a261" {OUTLINE}/>
<rect x="50" y="70" width="300" height="210" rx="16" fill="#ffffff" fill-opacity="0.12" stroke="#7a4b2a" stroke-width="5"/>
<path d="M80 100 L140 100 L90 160 Z" fill="#ffffff" fill-opacity="0.35"/>
<rect x="70" y="20" width="260" height="26" rx="13" fill="#c98b55" {OUTLINE}/>
'''),
    "glow": (380, 320, '''
<defs><radialGradient id="g" cx="50%" cy="55%" r="55%"><stop offset="0" stop-color="#ffe08a" stop-opacity="1"/>
<stop offset="0.6" stop-color="#ffb347" stop-opacity="0.7"/><stop offset="1" stop-color="#ff8c42" stop-opacity="0"/></radialGradient></defs>
<rect x="0" y="0" width="380" height="320" rx="30" fill="url(#g)"/>
'''),
    "lamp": (30, 30, '<circle cx="15" cy="15" r="11" fill="#ff5a3c" stroke="#7a4b2a" stroke-width="3"/>'
                     '<circle cx="11" cy="11" r="3" fill="#ffffff" opacity="0.8"/>'),
    "lamp_glow": (60, 60, '''<defs><radialGradient id="l" cx="50%" cy="50%" r="50%"><stop offset="0" stop-color="#ffd166"/>
<stop offset="1" stop-color="#ff7b54" stop-opacity="0"/></radialGradient></defs><circle cx="30" cy="30" r="30" fill="url(#l)"/>'''),
    "knob": (36, 36, '<circle cx="18" cy="18" r="16" fill="#fde9c9" stroke="#7a4b2a" stroke-width="4"/>'
                     '<rect x="15" y="3" width="6" height="16" rx="3" fill="#7a4b2a"/>'),
    "switch": (28, 28, '<circle cx="14" cy="14" r="12.5" fill="#e63946" stroke="#7a4b2a" stroke-width="3"/>'
                       '<path d="M9 10 A7 7 0 1 0 19 10" fill="none" stroke="#ffffff" stroke-width="2.5" stroke-linecap="round"/>'
                       '<line x1="14" y1="6" x2="14" y2="13" stroke="#ffffff" stroke-width="2.5" stroke-linecap="round"/>'),
    "push": (48, 48, '<circle cx="24" cy="24" r="20" fill="#e63946" stroke="#7a4b2a" stroke-width="4"/>'
                     '<path d="M16 18 A11 11 0 1 0 32 18" fill="none" stroke="#ffffff" stroke-width="3.5" stroke-linecap="round"/>'
                     '<line x1="24" y1="11" x2="24" y2="23" stroke="#ffffff" stroke-width="3.5" stroke-linecap="round"/>'),
    # A baking tin with pale batter, and the same tin with a golden, risen cake.
    "tray_raw": (230, 110, f'''
<rect x="8" y="40" width="214" height="60" rx="12" fill="#9aa3ad" {OUTLINE}/>
<rect x="22" y="50" width="186" height="12" rx="6" fill="#c4ccd4"/>
<path d="M26 44 Q115 30 204 44 L204 52 Q115 44 26 52 Z" fill="#fff2c8" stroke="#7a4b2a" stroke-width="3"/>
'''),
    "tray_baked": (230, 130, f'''
<path d="M24 64 Q30 8 115 6 Q200 8 206 64 Z" fill="#d9893b" {OUTLINE}/>
<path d="M48 44 Q115 14 182 44" fill="none" stroke="#f2b45c" stroke-width="8" stroke-linecap="round"/>
<rect x="8" y="60" width="214" height="60" rx="12" fill="#9aa3ad" {OUTLINE}/>
<rect x="22" y="70" width="186" height="12" rx="6" fill="#c4ccd4"/>
'''),
    # The muffin tray the later recipes bake: a tin of two rows of three holes, and one paper cup (of pale
    # batter, or risen and golden) that the tray symbols place in every hole.
    "muffin_tin": (240, 84, f'''
<path d="M30 6 H210 L234 40 V66 Q234 78 222 78 H18 Q6 78 6 66 V40 Z" fill="#9aa3ad" {OUTLINE}/>
<path d="M30 6 H210 L234 40 H6 Z" fill="#c4ccd4" stroke="#7a4b2a" stroke-width="4" stroke-linejoin="round"/>
<rect x="18" y="50" width="204" height="10" rx="5" fill="#b3bcc5"/>
'''),
    "cup_raw": cup_picture(72, 24, [dome("M4 26 Q36 2 68 26 Z", "#ffe9a0")]),
    "cup_baked": cup_picture(76, 40, [dome("M4 42 Q4 4 38 3 Q72 4 72 42 Z", "#d9893b", 5),
                                      shine("M20 22 Q38 12 56 22", "#f2b45c", 6)]),
    # Recipe 1's cups, filled with three batters one on another (vanilla, chocolate, strawberry, as the
    # scoop steps pour them), and baked: three risen layers.
    "cup_raw_layered": cup_picture(72, 52, [dome("M4 54 Q36 30 68 54 Z", "#ffd36b"), dome("M11 44 Q36 22 61 44 Z", "#a0643c"),
                                            dome("M18 34 Q36 14 54 34 Z", "#f7a3c6"), shine("M29 27 q6 -4 13 -2", "#fde1ed", 4)]),
    "cup_baked_layered": cup_picture(76, 60, [dome("M4 62 Q4 40 38 38 Q72 40 72 62 Z", "#d9893b", 5),
                                              dome("M10 50 Q12 26 38 24 Q64 26 66 50 Z", "#7b4a2a", 5, "#5a3519"),
                                              dome("M16 36 Q18 8 38 7 Q58 8 60 36 Z", "#e07a98", 5),
                                              shine("M27 20 Q38 13 49 20", "#f7b6c8", 5)]),
    # Recipe 3's first oven: the plain batter of step 4 with step 7's chocolate batter on it, and baked: a
    # golden cake with a chocolate top.
    "cup_raw_choc": cup_picture(72, 40, [dome("M4 42 Q36 18 68 42 Z", "#ffd36b"), dome("M11 32 Q36 10 61 32 Z", "#a0643c"),
                                         shine("M27 22 q8 -5 17 -2", "#cf9a72", 4)]),
    "cup_baked_choc": cup_picture(76, 50, choc_topped_cake(76, 50)[0]),
    # Recipe 3's second oven: the baked cakes (golden, with the chocolate tops the first oven baked) with the
    # three creams steps 9, 10 and 12 piped on them, going in and coming out.
    "cup_raw_tiered": cup_picture(72, 92, choc_topped_cake(72, 92)[0], tiered(choc_topped_cake(72, 92)[1] + 2, 36)),
    "cup_baked_tiered": cup_picture(76, 96, choc_topped_cake(76, 96)[0], tiered(choc_topped_cake(76, 96)[1] + 2, 38)),
    # Recipe 2's cups: the milk chocolate batter of its spoon fill (make_cuptray.py's "milk_chocolate") with
    # the swirl of cream (and its cherry) piped on it, raw and baked.
    "cup_raw_cream": cup_picture(72, 60, [dome("M4 62 Q36 38 68 62 Z", "#b88b5f")], f'<g transform="translate(11 8) scale(0.5)">{CREAM}</g>'),
    "cup_baked_cream": cup_picture(76, 68, [dome("M4 70 Q4 32 38 31 Q72 32 72 70 Z", "#7b4a2a", 5, "#5a3519")],
                                   f'<g transform="translate(13 4) scale(0.5)">{CREAM}</g>'),
    "counter": (1280, 170, '''
<rect x="0" y="0" width="1280" height="170" fill="#c98b55"/>
<rect x="0" y="0" width="1280" height="22" fill="#e0a56e"/>
<line x1="0" y1="22" x2="1280" y2="22" stroke="#7a4b2a" stroke-width="5"/>
<path d="M0 80 Q320 70 640 84 T1280 78" fill="none" stroke="#b57845" stroke-width="4"/>
'''),
    # The cooling board the baked tray goes on, on its little stand.
    "board": (250, 190, f'''
<rect x="40" y="40" width="22" height="146" rx="6" fill="#a86b3c" stroke="#7a4b2a" stroke-width="4"/>
<rect x="188" y="40" width="22" height="146" rx="6" fill="#a86b3c" stroke="#7a4b2a" stroke-width="4"/>
<rect x="6" y="24" width="238" height="26" rx="10" fill="#e0a56e" {OUTLINE}/>
'''),
    "mitt": (70, 100, f'<path d="M14 20 Q14 4 34 4 Q54 4 54 24 L54 60 Q66 52 66 66 Q60 90 34 94 Q10 92 12 70 Z" fill="#2a9d8f" {OUTLINE}/>'
                      '<rect x="12" y="80" width="44" height="14" rx="6" fill="#fde9c9"/>'),
    # The peg a mitt hangs from on the wall.
    "peg": (20, 20, '<circle cx="10" cy="10" r="7" fill="#a86b3c" stroke="#7a4b2a" stroke-width="4"/>'),
    "shadow": (500, 40, '<ellipse cx="250" cy="20" rx="240" ry="16" fill="#5a3519" opacity="0.3"/>'),
}

BODY_ORIGIN = (290, 260)
DOOR_HINGE = (-50, 140)  # the door's origin in the oven: the middle of its bottom edge
KNOB, SWITCH, PUSH = (206, -44), (238, -44), (222, -44)
CAVITY = (-240, -200, 380, 330)
PLACE = (486, 11)  # the baked tray's place, in the oven, when the oven stands at (600, 430)
OPEN = -0.3  # the door's y scale when open: it hangs below its hinge


def pic(picture, origin, **kw):
    item = {"type": "picture", "picture": PIC + picture, "origin": list(origin)}
    item.update(kw)
    return item


# The knob's and the switch's tap areas: a finger's size (95 stage px) and a little more, around the control.
FINGER = 104


def around(p, size=76):
    return (p[0] - size / 2, p[1] - size / 2, size, size)


OVEN_TABLE = "src/props/oven_props.cpp"


def read_ovens():
    """Each oven's frames from the C++ table: open sound, open, tray in, close sound, knob, loop, loop stop, switch
    off, reopen sound, reopen, tray out, closed sound, closed; push button."""
    with open(OVEN_TABLE) as fh:
        text = fh.read()
    body = text[text.index("kOvens = {"):]
    body = body[:body.index("};")]
    ovens = {}
    for name, rest in re.findall(r'\{"(\w+)",\s*([^}]*)\}', body):
        fields = [f.strip() for f in rest.split(",")]
        numbers = tuple(int(f) for f in fields[:13])
        push = len(fields) > 13 and fields[13] == "true"
        ovens[name] = numbers + (push,)
    if len(ovens) != 7:
        raise SystemExit(f"expected seven ovens in {OVEN_TABLE}, read {len(ovens)}")
    return ovens


OVENS = read_ovens()
# Where the baked tray's place stands in each oven (its own coordinates); the steps that hold an oven put it
# where their hints expect it.
PLACES = {"dvvff_2155": (507, 9), "dvvff_3007": (507, 9), "cxgff_4162": (475, -24), "xzfdf_4744": (475, -24)}
# What each oven bakes: the muffin tray of the cups just filled, or, in recipe 1's first oven (before any cup is
# filled), its cake tin. The cups look as the steps before left them (LOOKS); a step whose cups look otherwise
# than its oven's places the oven under a name of its own (step(look=...)).
KIND = {"jhjhjhbjcopy2_1275": "layered", "dvvff_2155": "choc", "dvvff_3007": "tiered", "cxgff_4162": "cups", "xzfdf_4744": "cups"}
# Each look of the muffin tray's cups: the raw cup and the baked one, each with its origin at its bottom middle.
LOOKS = {
    "cups": (("cup_raw", (36, 60)), ("cup_baked", (38, 76))),  # plain batter
    "layered": (("cup_raw_layered", (36, 88)), ("cup_baked_layered", (38, 96))),  # recipe 1's three batters
    "cream": (("cup_raw_cream", (36, 96)), ("cup_baked_cream", (38, 104))),  # recipe 2's batter and cream
    "choc": (("cup_raw_choc", (36, 76)), ("cup_baked_choc", (38, 86))),  # recipe 3's plain and chocolate batters
    "tiered": (("cup_raw_tiered", (36, 128)), ("cup_baked_tiered", (38, 132))),  # recipe 3's creamed cakes
}


def cups_symbol(stem, look):
    """The name of a muffin-tray symbol (stem "oven.rawCups", "oven.bakedCupsArt", ...) in a look."""
    return stem if look == "cups" else stem + "." + look
# The muffin tray's holes, back row first (drawn behind and a little smaller), from the tray's bottom middle.
HOLES = [(x, -38, 0.9) for x in (-70, 0, 70)] + [(x, -8, 1.0) for x in (-74, 0, 74)]


def tray_art(kind, baked, name, **kw):
    """What an oven bakes, raw or baked, placed with the middle of the tray's bottom at (x, y)."""
    if kind in LOOKS:
        return dict({"type": "symbol", "symbol": cups_symbol("oven.bakedCupsArt" if baked else "oven.rawCupsArt", kind),
                     "name": name}, **kw)
    return pic("tray_baked" if baked else "tray_raw", (115, 120) if baked else (115, 100), name=name, **kw)


def muffin_tray_art():
    """The muffin tray, raw and baked, as symbols with one child per cup (cup1.., cake1..): the tray shows as
    many cups as its recipe filled."""
    def tray(name, cup, origin, child):
        cups = [pic(cup, origin, name=f"{child}{i + 1}", x=x, y=y, **({"scale": s} if s != 1 else {}))
                for i, (x, y, s) in enumerate(HOLES)]
        return {"name": name, "frames": 1, "layers": [
            {"name": "tin", "keyframes": [kf(1, [pic("muffin_tin", (120, 76), name="tin")])]},
            {"name": "cups", "keyframes": [kf(1, cups)]}]}
    out = []
    for look, ((raw, raw_origin), (baked, baked_origin)) in LOOKS.items():
        out += [tray(cups_symbol("oven.rawCupsArt", look), raw, raw_origin, "cup"),
                tray(cups_symbol("oven.bakedCupsArt", look), baked, baked_origin, "cake")]
    return out
# Children no code touches. The second oven's mitt hangs on its right side (where the oven has it, under
# the body's corner, only its thumb showed, stuck out from under the oven).
EXTRAS = {
    "dvvff_3007": {"type": "picture", "picture": PIC + "mitt", "origin": [35, 10], "name": "item1", "x": 330, "y": -70, "rotation": -8},
    "hgh_3700": {"type": "picture", "picture": PIC + "lamp_glow", "origin": [30, 30], "name": "box", "x": 222, "y": -150, "alpha": 0.0},
    "xzfdf_4744": {"type": "picture", "picture": PIC + "shadow", "origin": [250, 20], "name": "sh", "x": 10, "y": 205},
}


def door_layer(f):
    o_snd, o, tin, c_snd, knob, loop, lstop, off, r_snd, ro, tout, cl_snd, cl, push = f

    def door(scale):
        return [pic("door", (200, 340), name="door", x=DOOR_HINGE[0], y=DOOR_HINGE[1], scaleY=scale)]

    keys = [kf(1, door(1.0), duration=1)]

    def move(after, to, to_scale, from_scale):
        # Frames after+1 .. to-1 turn the door; it arrives on `to`.
        if to - after > 1:
            keys.append(kf(after + 1, door(from_scale), duration=to - after - 1, tween=True))

    move(1, o, OPEN, 1.0)
    keys.append(kf(o, door(OPEN), duration=tin - o + 1))
    move(tin, knob, 1.0, OPEN)
    keys.append(kf(knob, door(1.0), duration=off - knob + 1))
    move(off, ro, OPEN, 1.0)
    keys.append(kf(ro, door(OPEN), duration=tout - ro + 1))
    move(tout, cl, 1.0, OPEN)
    keys.append(kf(cl, door(1.0), duration=1))
    return {"name": "door", "keyframes": keys}


def button_layer(push):
    """The knob and switch, or the push button, as `button1`. The oven's light (its glow through the door's window
    and the lamp on the panel) is drawn by the button itself, on its frames that mean "on": it goes on when the
    knob is turned and off when the switch turns the button back, wherever the oven's own timeline rests. The
    layer lies under the door and the trays, so the glow lights the cavity from behind."""
    if push:
        return {"name": "button", "keyframes": [kf(1, [{"type": "symbol", "symbol": "oven.button", "name": "button1",
                                                        "x": PUSH[0], "y": PUSH[1]}])]}
    return {"name": "button", "keyframes": [kf(1, [
        pic("switch", (14, 14), name="switch", x=SWITCH[0], y=SWITCH[1]),
        {"type": "symbol", "symbol": "oven.knob", "name": "button1", "x": KNOB[0], "y": KNOB[1]}])]}


LAMP = (222, -100)  # the panel's lamp, in the oven


def oven_light(at):
    """The light of an oven whose button stands at `at` (in the oven), in the button's own coordinates."""
    cavity_mid = (CAVITY[0] + CAVITY[2] / 2, CAVITY[1] + CAVITY[3] / 2)
    return [{"type": "symbol", "symbol": "oven.glow", "name": "glow",
             "x": cavity_mid[0] - 190 - at[0], "y": cavity_mid[1] - 160 - at[1]},
            pic("lamp_glow", (30, 30), name="lampGlow", x=LAMP[0] - at[0], y=LAMP[1] - at[1]),
            pic("lamp", (15, 15), name="lamp", x=LAMP[0] - at[0], y=LAMP[1] - at[1])]


# The lamp lights red over the button while the oven bakes, and a child taps it for the button: the
# button's tap area reaches up over it.
LAMP_TAP = 60


def with_lamp(area):
    lamp = around(LAMP, LAMP_TAP)
    x, y = min(area[0], lamp[0]), min(area[1], lamp[1])
    return (x, y, max(area[0] + area[2], lamp[0] + lamp[2]) - x, max(area[1] + area[3], lamp[1] + lamp[3]) - y)


def oven_symbol(name, f, look=None):
    """The oven `name`; with a look other than its own, the same oven baking cups of that look, as the symbol
    "name.look" of the oven's class."""
    o_snd, o, tin, c_snd, knob, loop, lstop, off, r_snd, ro, tout, cl_snd, cl, push = f
    cavity_mid = (CAVITY[0] + CAVITY[2] / 2, CAVITY[1] + CAVITY[3] / 2)
    place = PLACES.get(name, PLACE)
    kind = look or KIND.get(name, "cake")
    held = cups_symbol("oven.bakedCups", kind) if kind in LOOKS else "oven.bakedTray"
    tray_at = dict(x=cavity_mid[0], y=68)
    held_at = dict(x=cavity_mid[0], y=68 - 55)  # the baked tray symbol stands on its middle
    layers = [
        # Drop areas first: below everything, so they never take a tap.
        {"name": "drops", "keyframes": [kf(1, [rect("bowlhit", CAVITY), rect("place", (place[0] - 120, place[1] - 70, 240, 140))])]},
        {"name": "body", "keyframes": [kf(1, [pic("body", BODY_ORIGIN, name="body"),
                                              # the panel's lamp while the oven is off; the button lights it
                                              pic("lamp", (15, 15), name="lampOff", x=LAMP[0], y=LAMP[1], tint="#8c8c8c")])]},
        button_layer(push),
        {"name": "raw", "keyframes": [
            kf(tin, [tray_art(kind, False, "raw", **tray_at)], duration=loop - tin),
            kf(loop, [tray_art(kind, False, "raw", **tray_at)], duration=off - loop, tween=True),
            kf(off, [tray_art(kind, False, "raw", alpha=0.0, **tray_at)], duration=1)]},
        {"name": "baked", "keyframes": [
            kf(loop, [tray_art(kind, True, "cake", alpha=0.0, scaleY=0.8, **tray_at)], duration=off - loop, tween=True),
            kf(off, [tray_art(kind, True, "cake", **tray_at)], duration=ro - off),
            kf(ro, [{"type": "symbol", "symbol": held, "name": "item2", **held_at}], duration=1)]},
        door_layer(f),
    ]
    if name in EXTRAS:
        layers.insert(1, {"name": "extra", "keyframes": [kf(1, [EXTRAS[name]])]})
    door_closed = (DOOR_HINGE[0] - 200, -200, 400, 340)
    door_open = (DOOR_HINGE[0] - 200, -200, 400, 450)
    knob_at, switch_at = (PUSH, PUSH) if push else (KNOB, SWITCH)
    # Each stage's tap area is its own instance, there only on the frame it waits on.
    layers.append({"name": "door taps", "keyframes": [
        kf(1, [rect("hit", door_closed)], duration=1),
        kf(tin, [rect("hit", door_open)], duration=1),
        kf(off, [rect("hit", door_closed)], duration=1)]})
    layers.append({"name": "knob taps", "keyframes": [
        kf(knob, [rect("hit1", with_lamp(around(knob_at, FINGER)))], duration=1),
        kf(tout, [rect("hit1", door_open)], duration=1)]})
    layers.append({"name": "switch taps", "keyframes": [
        kf(off, [rect("hit121", with_lamp(around(switch_at, FINGER)))], duration=1)]})
    if look and look != KIND.get(name, "cake"):
        return {"name": name + "." + look, "class": name, "frames": cl, "layers": layers}
    return {"name": name, "frames": cl, "layers": layers}


def tray_out_oven():
    # Recipe 0's oven, shown frame by frame by its step: 1 closed, 2 open, 3 tray inside, 4 baking, 5 open with
    # the baked tray, 6 taken out, 7 closed.
    door_scale = {1: 1.0, 2: OPEN, 3: OPEN, 4: 1.0, 5: OPEN, 6: OPEN, 7: 1.0}
    tray_at = dict(x=-50, y=68)
    return {"name": "_6xa5sxs_294", "frames": 7, "layers": [
        {"name": "drop", "keyframes": [kf(1, [rect("hit", CAVITY)])]},
        {"name": "body", "keyframes": [kf(1, [pic("body", BODY_ORIGIN, name="body")])]},
        # Its switch `on_btn` (the knob) carries the light, as in the other ovens: on while the step shows it on.
        {"name": "switch", "keyframes": [kf(1, [{"type": "symbol", "symbol": "oven.knob", "name": "on_btn", "x": KNOB[0], "y": KNOB[1]}])]},
        {"name": "tray", "keyframes": [kf(3, [pic("tray_raw", (115, 100), name="raw", **tray_at)], duration=2),
                                       kf(5, [{"type": "symbol", "symbol": "oven.bakedTray", "name": "cup2", "x": -50, "y": 13}], duration=1)]},
        {"name": "door", "keyframes": [kf(f, [pic("door", (200, 340), name="art", x=-50, y=140, scaleY=s)], duration=1)
                                       for f, s in door_scale.items()]},
        {"name": "time", "keyframes": [kf(1, [{"type": "text", "name": "time_txt", "box": [120, 60], "x": 165, "y": -190, "text": "",
                                               "font": "NotoSans", "size": 40, "bold": True, "color": "#7a4b2a", "align": "center"}])]},
        {"name": "taps", "keyframes": [kf(1, [rect("door", (-250, -200, 400, 340)), rect("door2", (-250, -200, 400, 450))])]},
    ]}


def helpers():
    glow_keys = [kf(1, [pic("glow", (0, 0), name="light", alpha=0.55)], duration=8, tween=True),
                 kf(9, [pic("glow", (0, 0), name="light", alpha=0.95)], duration=8, tween=True),
                 kf(17, [pic("glow", (0, 0), name="light", alpha=0.55)], duration=1)]
    push_keys = [kf(1, [pic("push", (24, 24), name="art")], duration=1)]
    push_keys.append(kf(2, [pic("push", (24, 24), name="art", scale=0.8)], duration=4, tween=True))
    push_keys.append(kf(6, [pic("push", (24, 24), name="art"), pic("lamp_glow", (30, 30), name="lit", alpha=0.7)], duration=1))
    return [
        {"name": "oven.glow", "frames": 17, "layers": [{"name": "light", "keyframes": glow_keys}]},
        {"name": "oven.knob", "frames": 2, "layers": [
            {"name": "light", "keyframes": [kf(2, oven_light(KNOB), duration=1)]},
            {"name": "knob", "keyframes": [
                kf(1, [pic("knob", (18, 18), name="art")], duration=1),
                kf(2, [pic("knob", (18, 18), name="art", rotation=120)], duration=1)]}]},
        {"name": "oven.button", "frames": 6, "layers": [
            {"name": "light", "keyframes": [kf(2, oven_light(PUSH), duration=5)]},
            {"name": "button", "keyframes": push_keys}]},
    ] + muffin_tray_art() + tray_symbols("cake", "oven.rawTray", "oven.bakedTray") \
      + [s for look in LOOKS for s in tray_symbols(look, cups_symbol("oven.rawCups", look), cups_symbol("oven.bakedCups", look))]


def tray_symbols(kind, raw_sym, baked_sym):
    """A tray as the step offers it (with its floor shadow `sh`), and baked; each stands on its middle."""
    return [
        {"name": baked_sym, "frames": 1, "layers": [{"name": "art", "keyframes": [kf(1, [tray_art(kind, True, "art", y=55)])]}]},
        {"name": raw_sym, "frames": 1, "layers": [
            {"name": "shadow", "keyframes": [kf(1, [{"type": "picture", "picture": "kessa/shadow", "origin": [80, 15], "name": "sh", "y": 48, "scale": 1.5}])]},
            {"name": "art", "keyframes": [kf(1, [tray_art(kind, False, "art", y=30)])]}]},
    ]


# How far below its symbol's origin the raw tray's tin stands on what holds it (tray_symbols: the art at y 30,
# the tin's bottom 8 below its origin), and the board's top plank's front edge below the baked tray's place
# (the board stands 29 below it, its plank ends 26 below the board's origin).
RAW_BOTTOM, PLANK_FRONT = 30 + 8, 29 + 26


TOY_PEG = (1228, -270)  # the decorative mitt's peg, from the counter's top


# The ovens that bake cups of another look than their own, for a step: (oven, look).
VARIANTS = []


def step(name, oven, at=(600, 430), scale=1.0, tray=(165, 575), counter=610, loader=False, toy=False, look=None):
    """An oven step; the baked tray's place (and the board under it) follows from the oven's place and scale.
    `tray` is where the tray waits, or "board": on the board, where the baked tray comes back to. `look` is how
    its cups look when they are not as its oven's (KIND)."""
    place = PLACES.get(oven, PLACE)
    kind = look or KIND.get(oven, "cake")
    if kind != KIND.get(oven, "cake"):
        if (oven, kind) not in VARIANTS:
            VARIANTS.append((oven, kind))
        oven = oven + "." + kind
    raw_sym, baked_sym = (cups_symbol("oven.rawCups", kind), cups_symbol("oven.bakedCups", kind)) if kind in LOOKS \
        else ("oven.rawTray", "oven.bakedTray")
    done = (round(at[0] + place[0] * scale, 1), round(at[1] + place[1] * scale, 1))
    if tray == "board":
        tray = (done[0], done[1] + PLANK_FRONT - RAW_BOTTOM)
    layers = [
        {"name": "counter", "keyframes": [kf(1, [pic("counter", (0, 0), name="counter", y=counter)])]},
        {"name": "board", "keyframes": [kf(1, [pic("board", (125, 24), name="board", x=done[0], y=done[1] + 29)])]},
        {"name": "oven", "keyframes": [kf(1, [dict({"type": "symbol", "symbol": oven, "name": "ovan", "x": at[0], "y": at[1]},
                                                    **({"scale": scale} if scale != 1 else {}))])]},
        {"name": "trays", "keyframes": [kf(1, [
            {"type": "symbol", "symbol": raw_sym, "name": "item1", "x": tray[0], "y": tray[1]},
            {"type": "symbol", "symbol": baked_sym, "name": "item3", "x": done[0], "y": done[1]}])]},
        {"name": "time", "keyframes": [kf(1, [{"type": "text", "name": "time_txt", "box": [260, 110], "x": at[0] - 130, "y": 40,
                                               "text": "20", "font": "NotoSans", "size": 96, "bold": True, "color": "#e76f51",
                                               "align": "center", "visible": False,
                                               "filters": [{"type": "glow", "color": "#ffffff", "alpha": 1, "blur": 8, "strength": 6}]}])]},
    ]
    if toy:
        # A mitt hanging from its peg on the wall, above the board: on the counter's front it lay on the floor.
        peg = (TOY_PEG[0], counter + TOY_PEG[1])
        layers.insert(1, {"name": "toy", "keyframes": [kf(1, [
            pic("mitt", (35, 10), name="toy", x=peg[0], y=peg[1], rotation=-8),
            pic("peg", (10, 10), name="peg", x=peg[0], y=peg[1])])]})
    if loader:
        # A progress clip the oven steps keep hidden (their oven shows how far the bake has got).
        layers.append({"name": "loader", "keyframes": [kf(1, [{"type": "symbol", "symbol": "cone.loader", "name": "loader_mc",
                                                               "x": 560, "y": 80}])]})
    layers += [
        {"name": "hand", "keyframes": [kf(1, [{"type": "symbol", "symbol": "kessa.hand", "name": "hand_mc", "x": -200, "y": -200}])]},
        {"name": "blocker", "keyframes": [kf(1, [rect("stop_mc", (0, 0, 1280, 768))])]},
    ]
    return {"name": name, "frames": 1, "layers": layers}


# Recipe 3's and 2's knob-and-switch oven stands so that its knob is at (785, 388) and its switch by (815, 391.5);
# recipe 5's push-button oven, larger, so that its button is at (720, 458), the baked tray's place at (1036, 483)
# and the hint after each drop (300 px left of the oven) on its door. That oven leaves no room on the counter
# beside the board, so its tray waits on the board (on the counter it stood in front of the board's legs, as
# if under the table) and comes back there baked.
KNOB_AND_SWITCH = dict(at=(579, 432), loader=True)
PUSH_BUTTON = dict(at=(442.5, 513), scale=1.25, tray="board", counter=660)
STEPS = [
    step("kessa.level3", "jhjhjhbj_904"),
    step("kessa.level15", "jhjhjhbjcopy2_1275"),
    step("kessaCake.level8", "dvvff_2155", **KNOB_AND_SWITCH),
    step("kessaCake.level14", "dvvff_3007", toy=True, **KNOB_AND_SWITCH),
    # Recipe 2's tray holds the cups its cone steps piped cream on; recipe 3's first oven (the same oven)
    # the plain and the chocolate batter of its scoop steps.
    step("kessaCup.level12", "dvvff_2155", look="cream", **KNOB_AND_SWITCH),
    step("kessaup.level7", "cxgff_4162", **PUSH_BUTTON),
    step("kessaup.level9", "xzfdf_4744", **PUSH_BUTTON),
]


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, (w, h, body) in PICTURES.items():
        with open(OUT + name + ".svg", "w") as fh:
            fh.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">{body.strip()}\n</svg>\n')
    symbols = helpers() + [oven_symbol(n, f) for n, f in OVENS.items()] + [tray_out_oven()] + STEPS \
        + [oven_symbol(n, OVENS[n], look) for n, look in VARIANTS]
    with open("assets/library/oven.json", "w") as fh:
        fh.write('{"symbols": [\n' + ",\n".join(json.dumps(s) for s in symbols) + "\n]}\n")


if __name__ == "__main__":
    main()
