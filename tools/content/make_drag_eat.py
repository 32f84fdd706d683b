#!/usr/bin/env python3
"""Writes the drag-decorate-and-eat steps of every recipe that has one: a plate of cakes decorated freely by
dragging choices of a category onto them, then eaten bite by bite, then the end screen.

  recipe 5 (kessaup.level15)   assets/library/kessaup_eat.json, assets/pictures/kessaup/eat/
  recipe 6 (kessaup1.level19)  assets/library/kessaup1_eat.json

The cakes are recipe 3's layer cakes (its board, sponges, icing, sprinkles and fruit, tinted per choice), so
run make_eat.py first. Every decoration clip shows choice k on frame k and nothing on frame 6; the carrier
`desup<n>` of category n shows the same choices on its child `c`. The counts and names come from the rows in
src/kessaup/eat_rows.cpp and src/kessaup1/eat_rows.cpp; the content test compares them. Run it from the
repository root.
"""
import json
import math
import os
import re

import make_eat as E
import make_three_container as T
from content_kit import layer, rect, sym

P = "kessaup/eat/"
OUT = "assets/pictures/" + P
CAKE = "kessaCake/eat/"
LINE = E.LINE
TINTS = ["#ffd1dc", "#a9dcf5", "#fff07a", "#b5e48c", "#c89bf0"]


def stroke(w=5):
    return E.stroke(w)


def write_pictures():
    os.makedirs(OUT, exist_ok=True)
    E.write_tintable(OUT, "ribbon", (26, 176, 148, 30),
                f'<path d="M28 180 A72 20 0 0 0 172 180 L172 194 A72 20 0 0 1 28 194 Z" fill="#ffffff" {stroke(3)}/>'
                f'<path d="M92 196 L82 204 L100 200 L118 204 L108 196 Z" fill="#ffffff" {stroke(2)}/>')
    E.write_svg(OUT, "cloth", (0, 0, 760, 300),
                f'<path d="M20 40 Q380 0 740 40 L760 280 Q380 300 0 280 Z" fill="#ffffff" {stroke(6)}/>'
                + "".join(f'<circle cx="{x}" cy="{y}" r="12" fill="#000000" fill-opacity="0.07"/>'
                          for x in range(70, 720, 80) for y in (90, 170, 240)))
    flags = ["#e76f51", "#ffc53d", "#6cb4e4", "#8fcf6f", "#c89bf0", "#ff8fa3"]
    for k in range(1, 6):
        body = f'<path d="M10 30 Q350 {90 + 10 * k} 690 30" fill="none" {stroke(4)}/>'
        for i in range(9):
            t = (i + 0.5) / 9
            x = 10 + 680 * t
            y = 30 + (60 + 10 * k) * 4 * t * (1 - t) * 0.75
            c = flags[(i + k) % len(flags)]
            if k % 2:
                body += f'<path d="M{x - 24:.0f} {y:.0f} L{x + 24:.0f} {y:.0f} L{x:.0f} {y + 44:.0f} Z" fill="{c}" {stroke(3)}/>'
            else:
                body += f'<circle cx="{x:.0f}" cy="{y + 20:.0f}" r="20" fill="{c}" {stroke(3)}/>'
        E.write_svg(OUT, f"bunting{k}", (0, 0, 700, 170), body)
    E.write_svg(OUT, "chip", (0, 0, 120, 120), f'<circle cx="60" cy="60" r="54" fill="#fff8ee" {stroke(5)}/>')
    E.write_svg(OUT, "strip", (0, 0, 660, 150),
                f'<rect x="5" y="5" width="650" height="140" rx="40" fill="#f9dcb0" {stroke(6)}/>')
    E.write_svg(OUT, "tray", (0, 0, 330, 330),
                f'<rect x="5" y="5" width="320" height="320" rx="40" fill="#f9dcb0" {stroke(6)}/>')
    E.write_svg(OUT, "tray5", (0, 0, 130, 560),
                f'<rect x="5" y="5" width="120" height="550" rx="40" fill="#f9dcb0" {stroke(6)}/>')
    write_sponges()


# The cakes of the step before (kessa/topping/cake, 300 x 190): a round golden cake with a red band of jam
# round its middle and a white icing top running down its side. Recipe 5's plate brings those cakes, drawn in
# the layer cakes' sponge box (the decorations sit on them as on recipe 3's): each sponge choice is that cake
# in its flavour, the band in it. A ribbon, if the child chooses one, goes round its foot.
SPONGE_BOX = (22, 106, 156, 122)
SPONGES = [("vanilla", "#f4c27a"), ("chocolate", "#8b5a3c"), ("strawberry", "#f7a1b5"), ("lemon", "#ffe066"),
           ("mint", "#9be3c1")]
# The step before's band: its red over the sponge, and from where to where it runs down the side (the side
# from y 50 to 150 there, 132 to 200 here).
BAND = ("#e76f51", 0.85)
BAND_FROM, BAND_TO = round(132 + 50 * 68 / 100, 1), round(132 + 62 * 68 / 100, 1)
# The cake's side, its band drawn over it inside the outline.
SIDE = "M28 132 L28 200 A72 20 0 0 0 172 200 L172 132 Z"
# The step before's icing drips, in its picture's coordinates, and how its picture maps onto the sponge box:
# its top's middle (150, 50) and half width 138 and half height 34 onto (100, 132), 72 and 20.
BEFORE_DRIPS = ("M14 54 C20 80 34 80 38 60 C44 86 58 88 64 66 C74 92 90 90 96 72 C110 96 128 94 134 78 "
                "C146 98 166 98 172 80 C182 96 200 96 206 76 C216 92 234 90 240 68 C250 86 266 84 270 62 "
                "C276 76 284 72 286 54")


def from_before(x, y):
    return round(100 + (x - 150) * 72 / 138, 1), round(132 + (y - 50) * 20 / 34, 1)


def write_sponges():
    nums = iter(float(v) for v in re.findall(r"-?[\d.]+", BEFORE_DRIPS))
    drips, points = "", list(zip(nums, nums))
    for i, (x, y) in enumerate(points):
        u, v = from_before(x, y)
        drips += ("M" if i == 0 else "C" if i % 3 == 1 else " ") + f"{u:g} {v:g}"
    for name, side in SPONGES:
        E.write_svg(OUT, f"sponge_{name}", SPONGE_BOX,
                    f'<path d="{SIDE}" fill="{side}"/>'
                    f'<path d="M28 {BAND_FROM:g} A72 20 0 0 0 172 {BAND_FROM:g} L172 {BAND_TO:g} '
                    f'A72 20 0 0 1 28 {BAND_TO:g} Z" fill="{BAND[0]}" opacity="{BAND[1]}"/>'
                    f'<path d="{SIDE}" fill="none" {stroke()}/>'
                    f'<ellipse cx="100" cy="132" rx="72" ry="20" fill="#fff8ee" {stroke()}/>'
                    f'<path d="{drips}" fill="#fff8ee" {stroke(3)}/>'
                    '<ellipse cx="79" cy="126" rx="21" ry="5" fill="#ffffff" fill-opacity="0.8"/>')


# ---- the looks of each kind of decoration: five choices, each a list of items (the cake's registration point
# at the cake's centre bottom, as in recipe 3's pictures)

def cake_item(name, box, **kw):
    return E.cake_pic(CAKE, name, box, **kw)


def looks(kind):
    if kind == "board":
        return [E.tinted(CAKE, "board", (4, 192, 192, 44), t) for t in ["#ffffff"] + TINTS[:4]]
    if kind == "sponge":
        return [[E.cake_pic(P, f"sponge_{n}", SPONGE_BOX)] for n, _ in SPONGES]
    if kind == "ribbon":
        return [[{"type": "picture", "picture": P + "ribbon", "origin": [74, -16], "tint": t},
                 {"type": "picture", "picture": P + "ribbon_line", "origin": [74, -16]}]
                for t in ["#e76f51", "#6cb4e4", "#8fcf6f", "#ffc53d", "#c89bf0"]]
    if kind == "icing":
        return [E.tinted(CAKE, "icing", (18, 100, 164, 78), t)
                for t in ["#ffffff", "#f7a1b5", "#8b5a3c", "#a9dcf5", "#fff07a"]]
    if kind == "sprinkles":
        sbox = (34, 105, 132, 50)
        return [[cake_item(f"sprinkles_{p}", sbox, tint=t)]
                for p, t in (("strands", "#ff5d73"), ("dots", "#ffc53d"), ("stars", "#6cb4e4"),
                             ("hearts", "#ff8fa3"), ("strands", "#8fcf6f"))]
    if kind == "fruit":
        fbox = (42, 93, 116, 59)
        return [[cake_item(f"fruit_{k}{n}", fbox)]
                for k, n in (("strawberry", 3), ("cherry", 2), ("blueberry", 3), ("kiwi", 2), ("orange", 3))]
    if kind == "topper":
        return [it for it in E.topper_looks(40)] + [[cake_item("fruit_choc2", (42, 93, 116, 59), y=-20)]]
    if kind == "bunting":
        return [[{"type": "picture", "picture": P + f"bunting{k}", "origin": [350, 0]}] for k in range(1, 6)]
    if kind == "cloth":
        return [[{"type": "picture", "picture": P + "cloth", "origin": [380, 150], "tint": t}]
                for t in ["#ffffff", "#ffd1dc", "#b8e0f6", "#c9f2c7", "#ffe9a8"]]
    raise ValueError(kind)


# How a look is shown small on a button or a carrier: its scale and where it sits.
ICON = {"board": (0.5, 0, -5), "sponge": (0.5, 0, 25), "ribbon": (0.55, 0, -12), "icing": (0.5, 0, 30),
        "sprinkles": (0.6, 0, 40), "fruit": (0.6, 0, 40), "topper": (0.5, 0, 45), "bunting": (0.15, 0, -10),
        "cloth": (0.14, 0, 0)}


def icon(kind, items, fit=1.0):
    """The look of `kind` made small; `fit` shrinks it further, about the chip's middle, for a smaller chip."""
    s, dx, dy = (v * fit for v in ICON[kind])
    out = []
    for it in items:
        d = dict(it, scale=s)
        d["x"] = dx + it.get("x", 0) * s
        d["y"] = dy + it.get("y", 0) * s
        out.append(d)
    return out


# ---- the recipes

RECIPE5 = {
    "cls": "kessaup.level15", "library": "kessaup_eat.json", "carrier_base": 0,
    # category: (kind, where: "cake" or the plate-wide clip's parent "step"/"plate")
    "categories": [("icing", "cake"), ("sponge", "cake"), ("sprinkles", "cake"), ("board", "cake"),
                   ("topper", "cake"), ("ribbon", "cake"), ("fruit", "cake"), ("bunting", "step"),
                   ("cloth", "step")],
    "cake_order": [4, 2, 6, 1, 3, 7, 5],
    "buttons_in": "pann", "panel_at": (65, 383), "choice_in": (617, 80), "choices": 5,
    # Step 14 has just put its six toppings on each of the three cakes: they come on the cakes, over the icing
    # (category 1) and under the rest; the cherry over all.
    "toppings_over": 1,
}
RECIPE6 = {
    "cls": "kessaup1.level19", "library": "kessaup1_eat.json", "carrier_base": 10,
    "categories": [("icing", "cake"), ("fruit", "cake"), ("bunting", "step"), ("cloth", "step"),
                   ("board", "plate")],
    "cake_order": [1, 2],
    # Its cakes have no sponge or board of their own to choose: a plain layer cake under the icing and fruit.
    "cake_base": E.tinted(CAKE, "board", (4, 192, 192, 44), "#ffffff")
    + [E.cake_pic(CAKE, "sponge_vanilla", (22, 106, 156, 122))],
    "buttons_in": "", "panel_at": (95, 369), "choice_in": (597, 95), "choices": 4,
}
CAKE_AT = [(-150, -20), (0, -50), (150, -20)]
GRID = 100  # the category buttons' spacing in a grid of nine
CATEGORY_CHIP = 0.85  # a category button's chip, against a choice's
CAKE_SCALE = 0.8
# Where the toppings of the step before lie on a cake here: its top is 156 px wide at y -55, where the
# three-container step's cake top is 276 px wide at y -120. The pieces keep more of their size than their
# spread, so that a child knows them again; the cherry, on the middle of the top there, stands at the top's
# front here, before the topper that stands in the middle.
TOP_SCALE, PIECE_SCALE, TOP_Y, BEFORE_TOP_Y = 156 / 276, 0.8, -55, -120
CHERRY_AT = (0, -50)


def toppings_before(cherry):
    """The toppings step 14 put on its cakes (the cherry alone, or the others), on this step's cake top."""
    out = []
    for k, topping in enumerate(T.TOPPINGS):
        if (topping[0] == "cherry") != cherry:
            continue
        for it in T.pieces(k):
            x, y = (CHERRY_AT if cherry else
                    (it["x"] * TOP_SCALE, TOP_Y + (it["y"] - BEFORE_TOP_Y) * TOP_SCALE))
            out.append(dict(it, x=round(x * CAKE_SCALE, 2), y=round(y * CAKE_SCALE, 2),
                            scale=round(it["scale"] * PIECE_SCALE * CAKE_SCALE, 3)))
    return out


def recipe_symbols(r):
    cls, cats, n_choices = r["cls"], r["categories"], r["choices"]
    out = []
    for n, (kind, _) in enumerate(cats, 1):
        lk = looks(kind)[:n_choices]
        # Frames 1..choices show the choices; the frames after them show nothing (6 is "none").
        out.append(E.frames_symbol(f"{cls}.c{n}", lk + [[]] * (6 - len(lk))))
        out.append(E.frames_symbol(f"{cls}.carry{n}", [icon(kind, it) for it in lk]))
        out.append({"name": f"desup{r['carrier_base'] + n}", "frames": 1, "layers": [
            E.layer("look", [sym(f"{cls}.carry{n}", "c")]),
            E.layer("hit", [{"type": "rect", "name": "hit", "rect": [-30, -30, 60, 60], "color": "#00000000"}]),
        ]})
        for k, it in enumerate(lk, 1):
            out.append({"name": f"{cls}.choice{n}_{k}", "frames": 1, "layers": [
                E.layer("chip", [{"type": "picture", "picture": P + "chip", "origin": [60, 60]}]),
                E.layer("look", icon(kind, it)),
            ]})
        out.append({"name": f"{cls}.category{n}", "frames": 1, "layers": [
            E.layer("chip", [{"type": "picture", "picture": P + "chip", "origin": [60, 60], "scale": CATEGORY_CHIP}]),
            # The category's second choice (the first is often the plain look: white icing, a white board), as
            # small as its chip, so the widest looks (bunting, cloth) stay inside it.
            E.layer("look", icon(kind, lk[1], fit=CATEGORY_CHIP)),
        ]})
    cake_clips = [c for c in r["cake_order"]]
    base = [dict(it, scale=CAKE_SCALE, x=0, y=0) for it in r.get("cake_base", [])]
    base = [dict(it, origin=[it["origin"][0], it["origin"][1]]) for it in base]
    cake_layers = [E.layer(f"c{c}", [sym(f"{cls}.c{c}", f"c{c}", scale=CAKE_SCALE)]) for c in cake_clips]
    if "toppings_over" in r:
        cake_layers.insert(cake_clips.index(r["toppings_over"]) + 1, E.layer("toppings", toppings_before(False)))
        cake_layers.append(E.layer("cherry", toppings_before(True)))
    out.append({"name": f"{cls}.cake", "frames": 1, "layers": ([E.layer("base", base)] if base else []) + cake_layers})
    plate_items = [sym(f"{cls}.cake", f"ice{i}", x=x, y=y) for i, (x, y) in enumerate(CAKE_AT, 1)]
    plate_layers = [E.layer("plate", [E.pic("plate", (260, 100))])]
    plate_layers += [E.layer(f"c{n}", [sym(f"{cls}.c{n}", f"c{n}", y=60, scale=CAKE_SCALE * 1.8)])
                     for n, (_, where) in enumerate(cats, 1) if where == "plate"]
    plate_layers += [E.layer("cakes", plate_items), E.layer("mc", [sym(E.R1_SYMBOLS + "empty", "mc")])]
    out.append({"name": f"{cls}.plate", "frames": 1, "layers": plate_layers})

    # The category panel: its buttons in a grid (nine) or a column (five).
    buttons = []
    count = len(cats)
    for n in range(1, count + 1):
        if count > 5:
            col, rowi = (n - 1) % 3, (n - 1) // 3
            buttons.append(sym(f"{cls}.category{n}", f"c{n}", x=55 + GRID * col, y=-100 + GRID * rowi))
        else:
            buttons.append(sym(f"{cls}.category{n}", f"c{n}", x=60, y=-210 + 105 * (n - 1)))
    tray = ([E.layer("tray", [{"type": "picture", "picture": P + "tray", "origin": [10, 165]}])] if count > 5 else
            [E.layer("tray", [{"type": "picture", "picture": P + "tray5", "origin": [5, 280]}])])
    if r["buttons_in"]:
        out.append({"name": f"{cls}.pann", "frames": 1, "layers": [E.layer("buttons", buttons)]})
        panel_layers = tray + [E.layer("pann", [sym(f"{cls}.pann", "pann")])]
    else:
        panel_layers = tray + [E.layer("buttons", buttons)]
    out.append({"name": f"{cls}.panel", "frames": 1, "layers": panel_layers})

    # The choice panel: frame n shows category n's choices; the frame after the last category shows none.
    kfs = []
    for n in range(1, count + 1):
        items = [sym(f"{cls}.choice{n}_{k}", f"c{k}", x=-260 + 130 * (k - 1) + (65 if n_choices == 4 else 0), y=0)
                 for k in range(1, n_choices + 1)]
        kfs.append({"start": n, "duration": 1, "items": items})
    out.append({"name": f"{cls}.choices", "frames": 10, "layers": [
        E.layer("strip", [{"type": "picture", "picture": P + "strip", "origin": [330, 75]}]),
        {"name": "buttons", "keyframes": kfs}]})

    # The eat hint (in at y 138), with a hand whose fingertip points at the middle cake below it.
    out.append(E.yum_symbol(f"{cls}.yum", E.layer("hand", [sym("kessa.hand", "hand", x=0, y=470 - 138 - E.FINGERTIP)])))
    px, py = r["panel_at"]
    first_button = (buttons[0]["x"], buttons[0]["y"])
    cx, _ = r["choice_in"]
    step_wide = [E.layer(f"c{n}", [sym(f"{cls}.c{n}", f"c{n}", x=640, y=(560 if kind == "cloth" else 250))])
                 for n, (kind, where) in enumerate(cats, 1) if where == "step"]
    under = [l for l, (kind, where) in zip(step_wide, [c for c in cats if c[1] == "step"]) if kind == "cloth"]
    over = [l for l in step_wide if l not in under]
    step = ([E.layer("room", [E.pic("room", (0, 0))])] + under +
            [E.layer("plate", [sym(f"{cls}.plate", "plate", x=640, y=520)])] + over + [
        E.layer("panel", [sym(f"{cls}.panel", "panel", x=-400, y=py)]),
        E.layer("panel1", [sym(f"{cls}.choices", "panel1", x=cx, y=-150)]),
        E.layer("done", [sym(E.R1_SYMBOLS + "done", "done_bt", x=1130, y=1064)]),
        E.layer("end", [sym(E.R1_SYMBOLS + "again", "again_btn", x=1500, y=300),
                        sym(E.R1_SYMBOLS + "more", "more_btn", x=1500, y=470),
                        sym("RateUsBtn", "rateus_btn", x=1500, y=640, scale=0.8),
                        sym("Corvane", "corvaneMc", x=-800, y=600, scale=0.45)]),
        E.layer("eat", [sym(f"{cls}.yum", "eat_mc", x=640, y=-500)]),
        # Points at the first category button once the panel is in.
        E.layer("hint", [sym(f"{cls}.hand_up", "hint_ani1", x=px + first_button[0],
                             y=py + first_button[1] - E.FINGERTIP)]),
    ])
    out.insert(0, {"name": cls, "frames": 1, "layers": step})
    out += hand_reaching_up(cls)
    return out


def hand_reaching_up(cls):
    """The step's hint hand reaches up from below what it shows: the choices stand at the top of the screen,
    and a hand reaching down to them stood mostly above it. Its fingertip lies where the common hand's does
    (FINGERTIP below its place), and it taps by dropping away from the thing and coming back up."""
    def at(y):
        return [{"type": "picture", "picture": "shell/hand", "origin": [38, 8], "name": "hand", "scale": 0.8,
                 "y": y}]
    bob = {"name": f"{cls}.hand_up_bob", "frames": 24, "layers": [
        layer("hand", [{"start": 1, "duration": 12, "tween": True, "items": at(E.FINGERTIP)},
                         {"start": 13, "duration": 12, "items": at(E.FINGERTIP + 24)}]),
        layer("fingertip", [{"start": 1, "items": [rect("fingertip", [-3, E.FINGERTIP - 3, 6, 6])]}])]}
    hand = {"name": f"{cls}.hand_up", "class": "steps.hint_hand", "frames": 1, "layers": [
        layer("tip", [{"start": 1, "items": [sym(f"{cls}.hand_up_bob", "tip")]}])]}
    return [bob, hand]


def category_press_areas(out, r):
    """In a grid of nine the category buttons stand closer than their chips are wide: each is pressed only
    inside its own cell of the grid, and the cells meet edge to edge."""
    if len(r["categories"]) <= 5:
        return out
    for n in range(1, len(r["categories"]) + 1):
        s = next(x for x in out if x["name"] == f"{r['cls']}.category{n}")
        s["class"] = "press_area"
        s["layers"].insert(0, E.layer("hit_area", [rect("hit_area", [-GRID / 2, -GRID / 2, GRID, GRID])]))
    return out


def main():
    write_pictures()
    for r in (RECIPE5, RECIPE6):
        E.write_library(r["library"], category_press_areas(recipe_symbols(r), r))


if __name__ == "__main__":
    main()
