#!/usr/bin/env python3
"""Writes assets/library/kessa_scoop.json: recipe 1's scoop steps, where a ladle carries batter from the bowl
into six paper cups standing in the muffin tray, and the ladle itself (frame 1 empty, frame 2 full).

The bowls and cups are the scoop and cup-fill props of kessa_cuptray.json; the step's behaviour is
src/kessa/scoop_step.cpp. Run it from the repository root.
"""
import json
from content_kit import layer, pic, sym

P = "kessa/cuptray/"
SLOT_AT = [(-150, -65), (0, -65), (150, -65), (-150, 65), (0, 65), (150, 65)]

# (class, scoop bowl, cup-fill cell)
LEVELS = [
    ("kessa.level12", "fdff_4155", "fgh_4728"),
    ("kessa.level13", "fdff_4943", "m_kl_4761"),
    ("kessa.level14", "ffgg_4171", "xzzdff_4762"),
]


def kf(start, items, duration=None):
    d = {"start": start, "items": items}
    if duration:
        d["duration"] = duration
    return d


def tool():
    # Held by its middle; the ladle's cup at the bottom is what meets a cup.
    return {"name": "kessa.scoop.ladle", "frames": 2, "layers": [
        layer("shadow", [kf(1, [pic("kessa/shadow", (80, 15), name="sh", y=82, scale=0.5)])]),
        layer("ladle", [kf(1, [pic(P + "ladle", (40, 75), name="art")])]),
        layer("batter", [kf(2, [pic(P + "cup_batter", (55, 46), name="batter", y=40, scale=0.55)])]),
        layer("hit", [kf(1, [{"type": "rect", "name": "hit", "rect": [-34, 12, 68, 62], "color": "#00000000"}])]),
    ]}


def box(name, cell):
    return {"name": name, "frames": 1, "layers": [
        layer("tray", [kf(1, [pic(P + "muffin_tray", (250, 165), name="art")])]),
        layer("cups", [kf(1, [sym(cell, "c%d" % (i + 1), x=x, y=y) for i, (x, y) in enumerate(SLOT_AT)])]),
    ]}


def level(cls, bowl, cell):
    return {"name": cls, "frames": 1, "layers": [
        layer("bowl", [kf(1, [sym(bowl, "bowl", x=330, y=470, scale=1.2)])]),
        layer("box", [kf(1, [sym(cls + ".box", "box", x=920, y=500)])]),
        layer("loader", [kf(1, [sym("kessa.level11.loader", "loader_mc", x=640, y=110)])]),
        layer("tool", [kf(1, [sym("kessa.scoop.ladle", "item1", x=610, y=450, rotation=-30, scale=1.25)])]),
        layer("hand", [kf(1, [sym("kessa.hand", "hand_mc", x=-200, y=-200)])]),
    ]}


def level4():
    # Three bowl portions drawn over one another read as one bowl that gives three scoops; the box is a
    # baking tray where the three portions land side by side.
    bowl = {"name": "kessa.level4.bowl", "frames": 1, "layers": [
        layer("portions", [kf(1, [sym(s, "obj%d" % (i + 1)) for i, s in
                                  enumerate(["hbjhjuycopy5_931", "hbjhjuycopy6_934", "hbjhjuycopy5_931"])])]),
        layer("hit", [kf(1, [{"type": "rect", "name": "bowlhit", "rect": [-150, -130, 300, 170],
                              "color": "#00000000"}])]),
    ]}
    box = {"name": "kessa.level4.box", "frames": 1, "layers": [
        layer("tray", [kf(1, [pic(P + "muffin_tray", (250, 165), name="art", scaleY=0.7)])]),
        layer("portions", [kf(1, [sym(s, "obj%d" % (i + 1), x=-155 + 155 * i, y=10, scale=0.85) for i, s in
                                  enumerate(["hbjhjuycopy2_944", "hbjhjuycopy3_940", "hbjhjuycopy2_944"])])]),
        layer("hit", [kf(1, [{"type": "rect", "name": "hit", "rect": [-240, -110, 480, 220],
                              "color": "#00000000"}])]),
    ]}
    step = {"name": "kessa.level4", "frames": 1, "layers": [
        layer("bowl", [kf(1, [sym("kessa.level4.bowl", "bowl", x=330, y=470, scale=1.2)])]),
        layer("box", [kf(1, [sym("kessa.level4.box", "box", x=920, y=500)])]),
        layer("tool", [kf(1, [sym("kessa.scoop.ladle", "item1", x=610, y=450, rotation=-30, scale=1.25)])]),
        layer("hand", [kf(1, [sym("kessa.hand", "hand_mc", x=-200, y=-200)])]),
    ]}
    return [step, bowl, box]


def main():
    symbols = [tool()] + level4()
    for cls, bowl, cell in LEVELS:
        symbols += [level(cls, bowl, cell), box(cls + ".box", cell)]
    with open("assets/library/kessa_scoop.json", "w") as out:
        out.write('{"symbols": [\n')
        out.write(",\n".join(json.dumps(s) for s in symbols))
        out.write("\n]}\n")


if __name__ == "__main__":
    main()
