#!/usr/bin/env python3
"""Writes assets/library/kessa_topping.json: recipe 1's topping steps (kessa.level19 .. kessa.level21) with their
cakes, toppings, plates and progress clips, and the other nested segment and auto-advance props (the plate cake,
the plate and box cups, the containers and their tool bowls).

The stop and sound frames are the ones the game's behaviour (src/props/topping_props.cpp) stops, calls and sounds
at; this script only decides what each frame looks like. Run it from the repository root after changing either.
"""
import json
from content_kit import add_press_pad, kf, layer, pic, rect, sym

T = "kessa/topping/"
S = "kessa/shop/"


# What each topping looks like: the picture, its scale as a piece on the cake, and whether it lies flat.
LOOKS = {
    "strawberry": (S + "strawberry", (50, 50), 0.55, 1.0),
    "chocolate": (S + "chocolate", (50, 50), 0.45, 0.8),
    "banana": (T + "banana_slice", (35, 35), 0.78, 0.55),
    "kiwi": (T + "kiwi_slice", (38, 38), 0.72, 0.55),
    "cherry": (S + "cherry", (50, 50), 0.6, 1.0),
    "sprinkles": (T + "sprinkle", (30, 20), 0.9, 0.8),
    "cream": (T + "cream_swirl", (50, 80), 0.45, 1.0),
}
# Where pieces land on the cake's top (cake coordinates: the cake stands on (0, 0), its top is about y -120).
RING_BACK = [(-95, -128), (-45, -140), (0, -144), (45, -140), (95, -128)]
RING_FRONT = [(-105, -106), (-55, -98), (0, -96), (55, -98), (105, -106), (0, -122)]


def appear(name, look, x, y, at, last):
    """A piece that pops onto the cake at frame `at` and stays to the end."""
    p, origin, scale, flat = LOOKS[look]
    return layer(name, [
        kf(at, [pic(p, origin, name=name, x=x, y=y - 30, scaleX=scale * 0.3, scaleY=scale * flat * 0.3, alpha=0)],
           4, True),
        kf(at + 4, [pic(p, origin, name=name, x=x, y=y, scaleX=scale, scaleY=scale * flat)], last - at - 3),
    ])


def topping_layers(tag, look, seg, cuts, spots, last):
    """One topping going on: the whole topping hovers over the cake, the knife cuts it at each cut frame and the
    pieces drop onto the cake after each cut."""
    a, b = seg
    p, origin, scale, flat = LOOKS[look]
    layers = []
    # Held in full view over the cake while it is cut, then it shrinks away as its last pieces land.
    whole = dict(name=tag + "_whole", x=150, y=-230)
    hover = [kf(a, [pic(p, origin, scale=0.4, alpha=0, **whole)], 4, True),
             kf(a + 4, [pic(p, origin, scale=1.1, **whole)], max(1, b - a - 10)),
             kf(b - 6, [pic(p, origin, scale=1.1, **whole)], 6, True),
             kf(b, [pic(p, origin, scale=0.3, alpha=0, **whole)], 1)]
    layers.append(layer(tag + "_whole", hover))
    knife = []
    for c in cuts:
        knife.append(kf(c - 6, [pic(S + "knife", (290, 40), name=tag + "_knife", x=260, y=-300, scale=0.45, rotation=-30)], 6, True))
        knife.append(kf(c, [pic(S + "knife", (290, 40), name=tag + "_knife", x=250, y=-230, scale=0.45, rotation=-5)], 6, True))
        knife.append(kf(c + 6, [pic(S + "knife", (290, 40), name=tag + "_knife", x=260, y=-300, scale=0.45, rotation=-30, alpha=0)], 1))
    layers.append(layer(tag + "_knife", knife))
    # After each cut a share of the pieces drops; the last ones land before the segment's stop frame.
    groups = len(cuts) or 1
    per = -(-len(spots) // groups)
    for i, (x, y) in enumerate(spots):
        g = i // per
        at = (cuts[g] + 2) if cuts else a + 2
        at = min(at + (i % per) * 2, b - 5)
        layers.append(appear(tag + str(i + 1), look, x, y, at, last))
    return layers


# Each topping step tops one of the three cakes rolled before it (make_kessa_roll.py: pastry, chocolate,
# strawberry), so the next step shows a new cake and not the last one with its toppings gone: the cake's
# sponge in that dough's colour, or the golden pastry as drawn.
SPONGE = "#f4c27a"
SPONGES = {"chocolate": "#9a5b34", "strawberry": "#f6b7c4"}


def cake_picture(sponge):
    return T + "cake" if sponge is None else T + "cake_" + sponge


def write_cake_pictures():
    with open("assets/pictures/%s.svg" % cake_picture(None)) as f:
        art = f.read()
    for sponge, colour in SPONGES.items():
        with open("assets/pictures/%s.svg" % cake_picture(sponge), "w") as f:
            f.write(art.replace(SPONGE, colour))


def cake_symbol(symbol, toppings, last, with_hit=True, sponge=None):
    """toppings: [(look, (first, stop), cut frames, spots)]"""
    layers = [layer("cake", [kf(1, [pic(cake_picture(sponge), (150, 168), name="art")])])]
    for i, (look, seg, cuts, spots) in enumerate(toppings):
        layers += topping_layers("t%d" % (i + 1), look, seg, cuts, spots, last)
    if with_hit:
        layers.append(layer("hit", [kf(1, [rect("bowlhit", [-145, -175, 290, 175])])]))
    return {"name": symbol, "frames": last, "layers": layers}


def cup_symbol(symbol, hit, stop):
    """A paper cup that gets a swirl of cream (and sprinkles) in its one segment."""
    layers = [layer("cup", [kf(1, [pic("kessa/cuptray/paper_cup", (60, 48), name="art")])])]
    layers.append(layer("cream", [
        kf(2, [pic(T + "cream_swirl", (50, 80), name="cream", y=-36, scale=0.2, alpha=0)], stop - 2, True),
        kf(stop, [pic(T + "cream_swirl", (50, 80), name="cream", y=-36, scale=0.95)], 1)]))
    layers.append(layer("hit", [kf(1, [rect(hit, [-50, -60, 100, 100])])]))
    return {"name": symbol, "frames": stop, "layers": layers}


def fill_symbol(symbol, states, last, hit):
    """A container whose filling rises one state after another."""
    layers = [layer("jar", [kf(1, [pic("kessa/jar", (80, 100), name="art")])])]
    keys = []
    n = len(states)
    frames = [1] + states + ([last] if states[-1] != last else [])
    for i in range(len(frames) - 1):
        f0, f1 = frames[i], frames[i + 1]
        h0, h1 = i / n, min(1.0, (i + 1) / n)
        keys.append(kf(f0, [pic("kessa/batter", (125, 28), name="fill", y=60 - 90 * h0, scale=0.2 + 0.35 * h0,
                                alpha=0 if i == 0 else 1)], f1 - f0, True))
    keys.append(kf(last, [pic("kessa/batter", (125, 28), name="fill", y=-30, scale=0.55)], 1))
    layers.append(layer("fill", keys))
    if hit:
        layers.append(layer("hit", [kf(1, [rect(hit, [-80, -110, 160, 210])])]))
    return {"name": symbol, "frames": last, "layers": layers}


def tool_bowl_symbol(symbol, stop):
    """A small bowl where the spoon dips in and comes out full."""
    mid = 2 + (stop - 2) // 2
    spoon = [kf(2, [pic("shell/spoon", (30, 40), name="spoon", x=40, y=-120, rotation=30)], mid - 2, True),
             kf(mid, [pic("shell/spoon", (30, 40), name="spoon", x=10, y=-50, rotation=0)], stop - mid, True),
             kf(stop, [pic("shell/spoon", (30, 40), name="spoon", x=40, y=-120, rotation=30, alpha=0)], 1)]
    return {"name": symbol, "frames": stop, "layers": [
        layer("bowl", [kf(1, [pic("bowl", (150, 60), name="art", scale=0.6)])]),
        layer("cream", [kf(1, [pic("kessa/batter", (125, 28), name="batter", y=0, scale=0.5)])]),
        layer("spoon", spoon)]}


def loader_symbol(symbol, last):
    return {"name": symbol, "frames": last, "layers": [
        layer("frame", [kf(1, [pic("shell/loader_frame", (320, 42))])]),
        layer("fill", [kf(1, [pic("shell/loader_fill", (0, 22), name="fill", x=-294, y=-3, scaleX=0.02)], last - 1, True),
                       kf(last, [pic("shell/loader_fill", (0, 22), name="fill", x=-294, y=-3, scaleX=1)])])]}


def item_symbol(symbol, look, pile):
    """A topping as it waits on its plate: a small pile of it."""
    p, origin, scale, flat = LOOKS[look]
    items = [pic(p, origin, name="art%d" % (i + 1), x=x, y=y, scaleX=s, scaleY=s * (0.8 if flat < 1 else 1))
             for i, (x, y, s) in enumerate(pile)]
    return {"name": symbol, "frames": 1, "layers": [layer("art", [kf(1, items)])]}


PILES = {
    "strawberry": [(-34, -20, 0.8), (34, -20, 0.8), (0, -44, 0.85)],
    "chocolate": [(-10, -26, 1.1), (14, -44, 1.0)],
    "banana": [(-36, -18, 1.0), (0, -22, 1.0), (36, -18, 1.0), (-18, -44, 1.0), (18, -44, 1.0)],
    "kiwi": [(-34, -20, 0.95), (34, -20, 0.95), (0, -40, 1.0)],
    "cherry": [(-30, -30, 0.9), (30, -30, 0.9), (0, -50, 0.95)],
}

# The topping steps: (level, cake prop, [(look, segment, cuts, spots)], last frame)
STEPS = [
    (19, "xwsdsddxcopy_1340", [("strawberry", (2, 71), [23, 48], RING_BACK),
                                ("chocolate", (72, 144), [83, 129], RING_FRONT)], 144),
    (20, "vrfg2vfgvcopy_1356", [("banana", (2, 71), [14, 56], RING_BACK + [(0, -122)]),
                                 ("kiwi", (72, 141), [90, 125], RING_FRONT[:5])], 141),
    (21, "wd4swdxs54d54copy_1367", [("cherry", (2, 72), [22, 56], RING_BACK + RING_FRONT[1:4])], 72),
]
STEP_SPONGE = {19: None, 20: "chocolate", 21: "strawberry"}


def step_symbol(level, cake, toppings, last):
    n = "kessa.level%d" % level
    out = [cake_symbol(cake, toppings, last, sponge=STEP_SPONGE[level]),
           {"name": n + ".bowl", "frames": 1, "layers": [
               layer("stand", [kf(1, [pic(T + "stand", (190, 38), name="art")])]),
               layer("cake", [kf(1, [sym(cake, "cake", y=12)])])]},
           loader_symbol(n + ".loader", last)]
    plates, items = [], []
    one = len(toppings) == 1
    # The plates wait off the right edge of the screen; their toppings sit on them.
    plates.append(sym("kessa.topping.plate", "pl", x=1459 if not one else 1472, y=531))
    items.append(sym(n + ".item1", "item1", x=1457 if not one else 1470, y=519 if not one else 521))
    if not one:
        plates.append(sym("kessa.topping.plate", "pl1", x=1471, y=531))
        items.append(sym(n + ".item2", "item2", x=1470, y=521))
    for i, (look, _, _, _) in enumerate(toppings):
        out.append(item_symbol(n + ".item%d" % (i + 1), look, PILES[look]))
    out.append({"name": n, "frames": 1, "layers": [
        layer("bowl", [kf(1, [sym(n + ".bowl", "bowl", x=-300, y=529)])]),
        layer("loader", [kf(1, [sym(n + ".loader", "loader_mc", x=640, y=110, scale=0.6)])]),
        layer("plates", [kf(1, plates)]),
        layer("items", [kf(1, items)]),
        layer("hand", [kf(1, [sym("kessa.hand_near", "hand_mc", x=-200, y=-200)])]),
    ]})
    return out


def press_areas(symbols):
    """Each topping waiting on its plate takes a press over the whole pile and around it, 160 by 120 px:
    a finger finds it between the pieces and on the plate's rim under them."""
    for level, _, toppings, _ in STEPS:
        for i in range(len(toppings)):
            add_press_pad(symbols, "kessa.level%d.item%d" % (level, i + 1), [-80, -96, 160, 120])


def main():
    write_cake_pictures()
    symbols = [{"name": "kessa.topping.plate", "frames": 1,
                "layers": [layer("art", [kf(1, [pic(T + "plate", (115, 44), name="art")])])]}]
    for level, cake, toppings, last in STEPS:
        symbols += step_symbol(level, cake, toppings, last)
    # The plate cake: two items, two pours each.
    symbols.append(cake_symbol("vrfg2vfgvcopy_452", [
        ("sprinkles", (2, 36), [], RING_BACK[:3]), ("sprinkles", (37, 71), [], RING_BACK[3:] + [(0, -122)]),
        ("cream", (72, 106), [], RING_FRONT[:3]), ("cream", (107, 141), [], RING_FRONT[3:])], 141, with_hit=False))
    symbols.append(cup_symbol("clip_4440_275", "hit", 15))
    symbols.append(cup_symbol("clip_see11_287", "hit", 30))
    symbols.append(cup_symbol("hhrhrcopy12_2133", "hitk", 10))
    symbols.append(fill_symbol("vcghg_4958", [2, 10, 20, 30, 40, 60], 60, None))
    symbols.append(fill_symbol("xsdsf_4993", [20, 34, 50, 66], 66, "bowlhit"))
    symbols.append(tool_bowl_symbol("bghyu_5028", 11))
    symbols.append(tool_bowl_symbol("vxss_5042", 18))
    press_areas(symbols)
    with open("assets/library/kessa_topping.json", "w") as f:
        json.dump({"symbols": symbols}, f, indent=None, separators=(", ", ": "))
        f.write("\n")


if __name__ == "__main__":
    main()
