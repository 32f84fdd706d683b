#!/usr/bin/env python3
"""Writes the cup-tray step of every recipe, and the cups, cells, tins and jars that fill, the scoop bowls and
the muffin-tray slots: assets/library/kessa_cuptray.json (recipe 1 and the props) and
assets/library/<package>_cuptray.json (the later recipes' cup-tray steps).

The frame numbers here are the ones the game's behaviour (src/props/cup_props.cpp) stops and calls at; this
script only decides what each frame looks like. Run it from the repository root after changing either.
"""
import json
from content_kit import add_press_pad, kf, layer, pic, rect

P = "kessa/cuptray/"

# The batters of recipe 1's three scoop steps, in the order they go into the same six cups: vanilla, then
# chocolate on top of it, then strawberry on top of both. Each batter's pictures are the vanilla pictures in
# its own colours: (fill, outline, shine, second shine) of the vanilla art -> of this batter.
VANILLA_COLOURS = ("#ffd36b", "#e8a93a", "#fff0b8", "#ffe9a8")
FLAVOURS = {
    "vanilla": VANILLA_COLOURS,
    "chocolate": ("#a0643c", "#6e3f22", "#cf9a72", "#b97b52"),
    "strawberry": ("#f7a3c6", "#d8628f", "#fde1ed", "#fbc8dc"),
    # Recipe 2's batter: its bowls brown the cream batter with cocoa and syrup into a milk chocolate.
    "milk_chocolate": ("#b88b5f", "#7d5632", "#dcb68e", "#c99d70"),
}
# The batter pictures that come in every flavour.
FLAVOURED = ["kessa/batter", P + "cup_batter", P + "batter_stream"]
# The layers in a cup, bottom up: the flavour, and where its top comes to rest (y of its base in the cup,
# scale). Each layer sits on the one below, smaller, so a cup shows all the layers it has.
CUP_LAYERS = [("vanilla", -32, 0.9), ("chocolate", -46, 0.72), ("strawberry", -58, 0.52)]


def flavoured(picture, flavour):
    """The picture of a batter in the flavour's colours (vanilla is the picture itself)."""
    assert picture in FLAVOURED, picture
    return picture if flavour == "vanilla" else "%s_%s" % (picture, flavour)


def write_flavoured_pictures():
    for picture in FLAVOURED:
        with open("assets/pictures/%s.svg" % picture) as f:
            art = f.read()
        for flavour, colours in FLAVOURS.items():
            if flavour == "vanilla":
                continue
            out = art
            for a, b in zip(VANILLA_COLOURS, colours):
                out = out.replace(a, b)
            with open("assets/pictures/%s.svg" % flavoured(picture, flavour), "w") as f:
                f.write(out)

# Cups and cells: (symbol, stop frames that end a filling, last frame, children, look)
FILLS = [
    ("fgh_4728", [15], 15, ["hit"], "cup"),
    ("m_kl_4761", [18], 18, ["hit"], "cup"),
    ("xzzdff_4762", [17], 17, ["hit"], "cup"),
    ("swcdzasdzfvcxgbvfc_4134", [25], 25, ["hit"], "cup"),
    ("hhrhrcopy26_3674", [20], 20, ["hit"], "cup"),
    ("hhrhrcopy31_3794", [10], 10, ["hit"], "cup"),
    ("hhrhrcopy11_2122", [20], 20, ["hit"], "cup"),
    ("hhrhrcopy16_2731", [20], 20, ["hit"], "cup"),
    ("hhrhrcopy17_2851", [20], 20, ["hit"], "cup"),
    ("hbjhjuycopy2_944", [21], 21, [], "portion"),
    ("hbjhjuycopy3_940", [22], 22, [], "portion"),
    ("hbjhjuycopy_942", [23], 23, [], "jar"),
    ("fgfgvfg_2774", [23], 23, ["shadow3"], "jar"),
    ("cxzff_4235", [19, 39, 59, 79, 100], 102, ["hit"], "tin"),
    ("dert_4716", [19, 39, 59, 79, 100], 152, ["hit"], "tin"),
    # A box cell that takes a tool on frame 2, 3 or 4 starts at 2, 22 or 42.
]
THREE_FLAVOUR_CELLS = {"cxzff_4235"}

# Recipe 1's scoop steps 12, 13 and 14 each pour one layer into the same six cups: the cell of each shows the
# layers of the steps before it from the start (the cup the child filled last time) and fills its own. Per
# cell, its layers bottom up, the last the one it fills.
LAYERED_CELLS = {"fgh_4728": CUP_LAYERS[:1], "m_kl_4761": CUP_LAYERS[:2], "xzzdff_4762": CUP_LAYERS[:3]}
# Recipe 3's step 7 pours the chocolate batter of step 5 onto the plain batter step 4 left in the cups (a
# plain cell fills to y -34 at 0.95).
CAKE_SECOND_LAYER = [("vanilla", -34, 0.95), ("chocolate", -48, 0.74)]
LAYERED_CELLS["swcdzasdzfvcxgbvfc_4134"] = CAKE_SECOND_LAYER
# The batter each of their bowls holds.
BOWL_FLAVOUR = {"fdff_4155": "vanilla", "fdff_4943": "chocolate", "ffgg_4171": "strawberry",
                # recipe 3's step 7, the batter of step 5 (its step 4 scoops the plain batter of step 2)
                "gjnjmhkcopy_2107": "chocolate"}

# Scoop bowls: (symbol, stop frames, children, shrinking batter)
SCOOPS = [
    ("fdff_4155", [25], ["bowlhit"], False),
    ("fdff_4943", [14], ["bowlhit"], False),
    ("ffgg_4171", [11], ["bowlhit"], False),
    ("gjnjmhkcopy4_1234", [20], ["bowlhit"], False),
    ("jhjnhgjcopy2_3804", [10], ["bowlhit"], False),
    ("hbjhjuycopy5_931", [20], [], False),
    ("hbjhjuycopy6_934", [11], [], False),
    ("vfdgfd_4225", [19, 38, 57, 76, 95], ["bowlhit"], True),
]

# Muffin-tray slots: (symbol, sound frame, last frame, children)
SLOTS = [
    ("hhrhrcopy10_2098", 11, 17, ["item1", "toy"]),
    ("hhrhrcopy15_2711", 10, 17, ["item1", "toy"]),
    ("hhrhrcopy25_3664", 17, 20, ["item1"]),
    ("hhrhrcopy30_3735", 4, 6, []),
]


def segments(stops):
    """(first, last) frame of each segment: a segment starts on the frame after the one the prop rests on."""
    out, rest = [], 1
    for s in stops:
        out.append((rest + 1, s))
        rest = s
    return out


def rising(name, picture, origin, segs, last, y_empty, y_full, scale_empty, scale_full, x=0):
    """A fill that grows one step per segment and holds between segments."""
    n = len(segs)
    keys = [kf(1, [pic(picture, origin, name=name, x=x, y=y_empty, scale=scale_empty, alpha=0)], segs[0][0] - 1)]
    for i, (a, b) in enumerate(segs):
        f0, f1 = i / n, (i + 1) / n
        y0 = y_empty + (y_full - y_empty) * f0
        y1 = y_empty + (y_full - y_empty) * f1
        s0 = scale_empty + (scale_full - scale_empty) * f0
        s1 = scale_empty + (scale_full - scale_empty) * f1
        keys.append(kf(a, [pic(picture, origin, name=name, x=x, y=y0, scale=max(s0, 0.2), alpha=1)], b - a, True))
        end = segs[i + 1][0] - b if i + 1 < n else last - b + 1
        keys.append(kf(b, [pic(picture, origin, name=name, x=x, y=y1, scale=s1, alpha=1)], end))
    return layer(name, keys)


def pourer(segs, x, y, drop, flavour="vanilla"):
    """The ladle tips over the container and batter runs from its lip while a portion goes in; `drop` is how far
    the batter falls, from the lip to what it lands on."""
    ladle, stream = [], []
    for a, b in segs:
        tip = min(a + 3, b - 1)
        ladle.append(kf(a, [pic(P + "ladle", (40, 124), name="pour", x=x, y=y, rotation=-20, scale=0.7)], max(1, tip - a), True))
        ladle.append(kf(tip, [pic(P + "ladle", (40, 124), name="pour", x=x, y=y, rotation=-75, scale=0.7)], max(1, b - tip)))
        if b - 1 > tip:
            stream.append(kf(tip, [pic(flavoured(P + "batter_stream", flavour), (20, 4), name="stream", x=x - 26, y=y - 6,
                                       scaleX=0.7, scaleY=drop / 166.0)], b - 1 - tip))
    return [layer("pour", ladle), layer("stream", stream)]


# The jar's open top, in the jar's coordinates: the spoon behind the jar shows only above it.
JAR_RIM_Y = -60


def jar_scoop(segs):
    """The spoon goes into the jar head first, behind the glass, so that only its handle stands out of the
    opening; it digs in the spread and is lifted till its head shows over the rim."""
    keys = []
    for a, b in segs:
        a = max(a, 3)
        down, up = a + (b - a) // 3, a + 2 * (b - a) // 3
        spoon = lambda x, y, turn, **kw: [pic("shell/spoon", (30, 40), name="scoop", x=x, y=y, rotation=turn, **kw)]
        keys.append(kf(a, spoon(30, JAR_RIM_Y - 20, 165), down - a, True))
        keys.append(kf(down, spoon(10, JAR_RIM_Y + 70, 175), up - down, True))
        keys.append(kf(up, spoon(20, JAR_RIM_Y + 50, 190), b - 1 - up, True))
        # Lifted out, its head over the rim, on the segment's last frame but one; at its end the step hands the
        # loaded spoon over.
        keys.append(kf(b - 1, spoon(25, JAR_RIM_Y - 30, 180), 1))
        keys.append(kf(b, spoon(25, JAR_RIM_Y - 30, 180, alpha=0)))
    return keys


def fill_symbol(symbol, stops, last, children, look):
    segs = segments(stops[:4] if look == "tin" else stops)
    if symbol in THREE_FLAVOUR_CELLS:
        segs = segments([19, 39, 59, 79])
    layers = []
    if look == "cup" and symbol in LAYERED_CELLS:
        layers.append(layer("cup", [kf(1, [pic(P + "paper_cup", (60, 48), name="art")])]))
        cup_layers = LAYERED_CELLS[symbol]
        k = len(cup_layers)
        for i, (flavour, y, scale) in enumerate(cup_layers[:k - 1]):
            layers.append(layer("layer%d" % (i + 1), [kf(1, [pic(flavoured(P + "cup_batter", flavour), (55, 46),
                                                               name="layer%d" % (i + 1), y=y, scale=scale)], last)]))
        flavour, y, scale = cup_layers[k - 1]
        layers.append(rising("batter", flavoured(P + "cup_batter", flavour), (55, 46), segs, last, y + 4, y,
                             scale / 3, scale))
        # Each layer is poured from higher up, onto the layers below it.
        layers += pourer(segs, 50, -78 - 12 * (k - 1), 44, flavour)
    elif look == "cup":
        layers.append(layer("cup", [kf(1, [pic(P + "paper_cup", (60, 48), name="art")])]))
        layers.append(rising("batter", P + "cup_batter", (55, 46), segs, last, -30, -34, 0.3, 0.95))
        layers += pourer(segs, 50, -78, 44)
    elif look == "portion":
        layers.append(rising("batter", "kessa/batter", (125, 28), segs, last, 0, -6, 0.2, 0.7))
        layers += pourer(segs, 50, -60, 54)
    elif look == "jar":
        # Closed on frame 1; the lid lies beside it from frame 2 (tapped open); the spoon scoops in the segment.
        shadow = "shadow3" if "shadow3" in children else "shadow"
        layers.append(layer("shadow", [kf(1, [pic("kessa/shadow", (80, 15), name=shadow, y=100, scale=1.0)])]))
        layers.append(layer("scoop", jar_scoop(segs)))
        layers.append(layer("jar", [kf(1, [pic("kessa/jar", (80, 100), name="art")])]))
        layers.append(layer("lid", [kf(1, [pic("kessa/jar_lid", (85, 22), name="lid", y=-56)], 1),
                                    kf(2, [pic("kessa/jar_lid", (85, 22), name="lid", x=-40, y=90, scale=0.6)])]))
    else:  # tin
        layers.append(layer("tin", [kf(1, [pic(P + "tin", (120, 34), name="art", y=-10)])]))
        tin_segs = segments([19, 39, 59, 79, 100])
        layers.append(rising("batter", "kessa/batter", (125, 28), tin_segs, 100, 50, 14, 0.3, 0.86))
        layers += pourer(tin_segs, 60, -80, 70)
        # After the fill: taps smooth the top (101, 102); one tin is stirred (103 to 152).
        smooth = [kf(101, [pic("kessa/batter", (125, 28), name="smooth", y=16, scaleX=0.88, scaleY=0.7)], 1),
                  kf(102, [pic("kessa/batter", (125, 28), name="smooth", y=16, scaleX=0.9, scaleY=0.5)], last - 101)]
        layers.append(layer("smooth", smooth))
        if last > 102:
            stir = [kf(103, [pic("kessa/swirl", (80, 80), name="swirl", y=14, scaleY=0.3, rotation=0, alpha=0.8)], 49, True),
                    kf(152, [pic("kessa/swirl", (80, 80), name="swirl", y=14, scaleY=0.3, rotation=170, alpha=0.8)])]
            layers.append(layer("stir", stir))
    if "hit" in children:
        layers.append(layer("hit", [kf(1, [rect("hit", [-50, -40, 100, 80] if look == "cup" else [-100, -40, 200, 100])])]))
    return {"name": symbol, "frames": last, "layers": layers}


def scoop_symbol(symbol, stops, children, shrinking):
    last = stops[-1]
    segs = segments(stops)
    layers = [layer("bowl", [kf(1, [pic("bowl", (150, 60), name="art")])])]
    batter = flavoured("kessa/batter", BOWL_FLAVOUR.get(symbol, "vanilla"))
    if shrinking:
        n = len(segs)
        keys = [kf(1, [pic(batter, (125, 28), name="batter", y=4, scale=0.9)], 1)]
        for i, (a, b) in enumerate(segs):
            keys.append(kf(a, [pic(batter, (125, 28), name="batter", y=4 + 4 * i, scale=0.9 - 0.12 * i)], b - a, True))
            keys.append(kf(b, [pic(batter, (125, 28), name="batter", y=4 + 4 * (i + 1), scale=0.9 - 0.12 * (i + 1))], 1))
        layers.append(layer("batter", keys))
    else:
        layers.append(layer("batter", [kf(1, [pic(batter, (125, 28), name="batter", y=2, scale=0.9)])]))
    dip = []
    for a, b in segs:
        mid = a + max(1, (b - a) // 2)
        dip.append(kf(a, [pic(P + "ladle", (40, 20), name="ladle", x=60, y=-150, rotation=20, scale=0.8)], mid - a, True))
        dip.append(kf(mid, [pic(P + "ladle", (40, 20), name="ladle", x=20, y=-90, rotation=0, scale=0.8)], b - mid, True))
        dip.append(kf(b, [pic(P + "ladle", (40, 20), name="ladle", x=60, y=-150, rotation=20, scale=0.8, alpha=0)], 1))
    layers.append(layer("ladle", dip))
    if "bowlhit" in children:
        layers.append(layer("hit", [kf(1, [rect("bowlhit", [-150, -130, 300, 170])])]))
    return {"name": symbol, "frames": last, "layers": layers}


def slot_symbol(symbol, sound, last, children):
    """Frame 1 an empty hole; from frame 2 a paper cup comes down into it and sits there from `sound` on."""
    def cup_item(**kw):
        if "item1" in children:
            return {"type": "symbol", "symbol": "kessa.cuptray.cupart", "name": "item1", **kw}
        return pic(P + "paper_cup", (60, 48), name="cupart", **kw)
    cup = [kf(2, [cup_item(y=-60, scale=1.05)], max(1, sound - 2), True),
           kf(sound, [cup_item(y=4, scale=0.92)], last - sound + 1)]
    layers = [layer("hole", [kf(1, [pic(P + "slot", (65, 48), name="art")])]), layer("item", cup)]
    if "toy" in children:
        layers.append(layer("toy", [kf(1, [pic("shell/star", (50, 48), name="toy", y=-70, scale=0.6)])]))
    return {"name": symbol, "frames": last, "layers": layers}


def progress_loader(name, icon):
    """The progress bar of six cups, one lit at each stage (5 frames, the step plays it on per cup). `icon` is
    what one cup shows, bottom up: (picture, origin, y, scale, done); a part done before the step is drawn
    lit throughout, the part this step adds shows faint until its stage lights it."""
    icons = []
    for k in range(1, 7):
        x = -175 + (k - 1) * 70
        a = 2 + (k - 1) * 5
        b = 1 + k * 5
        for j, (picture, origin, y, scale, done) in enumerate(icon):
            part = "%d" % k if j == 0 else "%d_%d" % (k, j)
            at = {"x": x, "y": y} if y else {"x": x}
            sized = dict(at, scale=scale) if scale != 1 else at
            if done:
                icons.append(layer("done" + part, [kf(1, [pic(picture, origin, name="done" + part, **sized)])]))
                continue
            icons.append(layer("dim" + part, [kf(1, [pic(picture, origin, name="dim" + part, **sized, alpha=0.3)])]))
            icons.append(layer("lit" + part, [
                kf(a, [pic(picture, origin, name="lit" + part, **at, scale=scale * 0.3, alpha=0.4)], b - a, True),
                kf(b, [pic(picture, origin, name="lit" + part, **at, scale=scale)]),
            ]))
    return {"name": name, "frames": 31, "layers": [
        layer("bar", [kf(1, [pic(P + "progress_bar", (220, 40), name="bar")])])] + icons}


CUP_AT = [(776, 476), (945, 476), (1120, 476), (776, 578), (945, 578), (1120, 578)]
SLOT_AT = [(-150, -65), (0, -65), (150, -65), (-150, 65), (0, 65), (150, 65)]


# The cup-tray step of each recipe: its class, the muffin-tray slot it holds, where the tray waits and whether
# the cups have a pad that takes a whole finger and a hint whose fingertip reaches what it points at.
TRAYS = [
    {"step": "kessa.level11", "slot": "hhrhrcopy25_3664", "tray_y": 511, "big": False},
    {"step": "kessaCake.level3", "slot": "hhrhrcopy10_2098", "tray_y": 523, "big": True},
    {"step": "kessaCup.level8", "slot": "hhrhrcopy10_2098", "tray_y": 523, "big": True},
]
# The later trays' hint stands 150 px above a cup and 200 px above a slot: the fingertip hangs 160 px below it.
FINGERTIP_BELOW = 160


def cup_tray_step(row):
    name, big = row["step"], row["big"]
    tray = {"name": name + ".tray", "frames": 1, "layers": [
        layer("tray", [kf(1, [pic(P + "muffin_tray", (250, 165), name="art")])]),
        layer("slots", [kf(1, [{"type": "symbol", "symbol": row["slot"], "name": "cup%d" % (i + 1), "x": x, "y": y}
                               for i, (x, y) in enumerate(SLOT_AT)])]),
    ]}
    cup_layers = [
        layer("shadow", [kf(1, [pic("kessa/shadow", (80, 15), name="sh", y=39 if big else 50, scale=0.7)])]),
        layer("art", [kf(1, [pic(P + "paper_cup", (60, 48), name="art")])]),
        layer("hit", [kf(1, [rect("hit", [-40, -30, 80, 60])])]),
    ]
    if big:
        # A finger anywhere on the cup takes it, not only on its paper; the pad stays clear of the shadow of
        # the cup behind.
        cup_layers.insert(0, layer("pad", [kf(1, [rect("pad", [-50, -46, 100, 96])])]))
    cup = {"name": name + ".cup", "frames": 1, "layers": cup_layers}
    loader = progress_loader(name + ".loader", [(P + "cup_icon", (30, 28), 0, 1.0, False)])
    hand_symbol = "kessa.hand"
    extra = []
    if big:
        hand_symbol = name + ".hand"
        tip = FINGERTIP_BELOW
        extra.append({"name": hand_symbol, "frames": 24, "layers": [layer("hand", [
            kf(1, [pic("shell/hand", (38, 8), name="hand", rotation=180, scale=0.8, y=tip)], 12, True),
            kf(13, [pic("shell/hand", (38, 8), name="hand", rotation=180, scale=0.8, y=tip - 24)], 12)])]})
    layers = [
        layer("tray", [kf(1, [{"type": "symbol", "symbol": name + ".tray", "name": "muffin_mc", "x": -400,
                               "y": row["tray_y"]}])]),
        layer("loader", [kf(1, [{"type": "symbol", "symbol": name + ".loader", "name": "loader_mc", "x": 640, "y": 120}])]),
        layer("cups", [kf(1, [{"type": "symbol", "symbol": name + ".cup", "name": "cup%d" % (i + 1),
                               "x": 1400 + 170 * (i % 3), "y": y}
                              for i, (x, y) in enumerate(CUP_AT)])]),
        layer("hand", [kf(1, [{"type": "symbol", "symbol": hand_symbol, "name": "hand_mc", "x": -200, "y": -200}])]),
    ]
    if big:
        layers.append(layer("blocker", [kf(1, [rect("stop_mc", [0, 0, 1280, 768])])]))
    step = {"name": name, "frames": 1, "layers": layers}
    return [step, tray, cup, loader] + extra


def cupart():
    return {"name": "kessa.cuptray.cupart", "frames": 1, "layers": [
        layer("art", [kf(1, [pic(P + "paper_cup", (60, 48), name="art")])])]}


def write(path, symbols):
    with open(path, "w") as out:
        out.write('{"symbols": [\n')
        out.write(",\n".join(json.dumps(s) for s in symbols))
        out.write("\n]}\n")


def kessa_press_areas(symbols):
    """Recipe 1's cups stand in two rows 102 px apart, each cup's rim reaching over the shadow of the one
    behind: each is pressed only inside its own area, 120 by 102, and the areas of the two rows meet edge to
    edge, so a press between the rows takes one cup and never the wrong one."""
    cup = next(s for s in symbols if s["name"] == TRAYS[0]["step"] + ".cup")
    cup["class"] = "press_area"
    rows = CUP_AT[3][1] - CUP_AT[0][1]
    add_press_pad(symbols, cup["name"], [-60, -54, 120, rows], pad_name="hit_area")
    return symbols


def main():
    write_flavoured_pictures()
    symbols = kessa_press_areas(cup_tray_step(TRAYS[0]) + [cupart()])
    symbols += [fill_symbol(*f) for f in FILLS]
    symbols += [scoop_symbol(*s) for s in SCOOPS]
    symbols += [slot_symbol(*s) for s in SLOTS]
    write("assets/library/kessa_cuptray.json", symbols)
    for row in TRAYS[1:]:
        write("assets/library/%s_cuptray.json" % row["step"].split(".")[0], cup_tray_step(row))


if __name__ == "__main__":
    main()
