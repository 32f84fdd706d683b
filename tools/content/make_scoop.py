#!/usr/bin/env python3
"""Writes the scoop steps of every recipe, one library file per recipe (assets/library/<package>_scoop.json):
the steps, their boxes and bowls, and the tools (a ladle or a spoon: frame 1 empty, frame 2 full).

The template is src/steps/scoop_step.cpp; each recipe's rows are src/<package>/scoop_rows.cpp. The props the
steps hold are the scoop bowls and cup-fill cells of kessa_cuptray.json and the clicktoy bowls written here,
whose frame numbers and points are src/props/clicktoy_props.cpp's (the content tests compare them). Run it
from the repository root.
"""
import json
import math
import re
from content_kit import add_press_pad, finger_area, kf, layer, pic, rect, sym
import make_cuptray
from make_cuptray import BOWL_FLAVOUR, CAKE_SECOND_LAYER, CUP_LAYERS, FLAVOURS, flavoured, progress_loader

CUPS = "kessa/cuptray/"
SLOT_AT = [(-150, -65), (0, -65), (150, -65), (-150, 65), (0, 65), (150, 65)]


def write(package, symbols):
    name = package if package.endswith("_props") else package + "_scoop"
    with open("assets/library/%s.json" % name, "w") as out:
        out.write('{"symbols": [\n')
        out.write(",\n".join(json.dumps(s) for s in symbols))
        out.write("\n]}\n")


# ---- tools

# The steps lay their tool on the counter turned by this much (the carry turns it otherwise, its shadow hidden).
TOOL_TURN = -30


def counter_shadow(at, scale):
    """The tool's shadow as it waits on the counter: flat on the counter, its middle at `at` from the tool's
    origin as the tool lies turned (the shadow is drawn inside the tool, so it is turned back)."""
    a = math.radians(-TOOL_TURN)
    x, y = at
    return pic("kessa/shadow", (80, 15), name="sh", x=round(x * math.cos(a) - y * math.sin(a), 1),
               y=round(x * math.sin(a) + y * math.cos(a), 1), rotation=-TOOL_TURN, scale=scale)


def ladle_symbol(flavour):
    return "kessa.scoop.ladle" if flavour == "vanilla" else "kessa.scoop.ladle_" + flavour


def ladle(flavour="vanilla"):
    # Held by its middle; the ladle's cup at the bottom is what meets a cup. Full, it shows the bowl's batter.
    # Lying turned, the lowest point is the cup's lower corner: the shadow lies under the cup.
    return {"name": ladle_symbol(flavour), "frames": 2, "layers": [
        layer("shadow", [kf(1, [counter_shadow((24, 76), 0.5)])]),
        layer("ladle", [kf(1, [pic(CUPS + "ladle", (40, 75), name="art")])]),
        layer("batter", [kf(2, [pic(flavoured(CUPS + "cup_batter", flavour), (55, 46), name="batter", y=40,
                                    scale=0.55)])]),
        layer("hit", [kf(1, [rect("hit", [-34, 12, 68, 62])])]),
    ]}


def spoon():
    # A big wooden spoon, bowl end down; frame 2 carries a spoonful of batter. Lying turned, it stands on its
    # bowl's lower edge: the shadow lies under the bowl.
    return {"name": "scoop.spoon", "frames": 2, "layers": [
        layer("shadow", [kf(1, [counter_shadow((32, 86), 0.5)])]),
        layer("spoon", [kf(1, [pic("shell/spoon", (30, 100), name="art", rotation=180)])]),
        layer("batter", [kf(2, [pic("scoop/spoon_batter", (25, 32), name="batter", y=58, scale=0.9)])]),
        layer("hit", [kf(1, [rect("hit", [-30, 20, 60, 80])])]),
    ]}


# ---- boxes

def muffin_box(name, cell, frames=1, mix=False):
    """The muffin tray holding six cells. With `mix`, a heap of cake mix lies on it from frame 2 and is
    stirred into the cups by frame `frames` (the box-mix-first form): the heap shrinks while each cup in turn
    fills with mix to its rim, and the mix stays in them; the cells stay the same instances throughout."""
    layers = [layer("tray", [kf(1, [pic(CUPS + "muffin_tray", (250, 165), name="art")])]),
              layer("cups", [kf(1, [sym(cell, "c%d" % (i + 1), x=x, y=y) for i, (x, y) in enumerate(SLOT_AT)])])]
    if mix:
        half = 2 + (frames - 2) // 2
        layers.append(layer("powder", [
            kf(2, [pic("scoop/mix_powder", (150, 70), name="powder", scale=1.3)], half - 2, True),
            kf(half, [pic("scoop/mix_powder", (150, 70), name="powder", scale=1.0, alpha=0.6)], frames - half, True),
            kf(frames, [pic("scoop/mix_powder", (150, 70), name="powder", scale=0.6, alpha=0)])]))
        for i, (x, y) in enumerate(SLOT_AT):
            # Cup by cup, in the order the spoon reaches them, each full before the mix is done.
            start = 4 + i * (frames - 14) // 6
            layers.append(layer("mix%d" % (i + 1), [
                kf(1, [pic("scoop/mix_in_cup", (52, 28), name="mix%d" % (i + 1), x=x, y=y - 30, scale=0.4, alpha=0)],
                   start - 1),
                kf(start, [pic("scoop/mix_in_cup", (52, 28), name="mix%d" % (i + 1), x=x, y=y - 30, scale=0.4, alpha=0)],
                   10, True),
                kf(start + 10, [pic("scoop/mix_in_cup", (52, 28), name="mix%d" % (i + 1), x=x, y=y - 30)])]))
        layers.append(layer("stir", [
            kf(2, [pic("shell/spoon", (30, 150), name="stir", x=-40, y=-20, rotation=-30)], half - 2, True),
            kf(half, [pic("shell/spoon", (30, 150), name="stir", x=40, y=-20, rotation=30)], frames - half, True),
            kf(frames, [pic("shell/spoon", (30, 150), name="stir", x=-40, y=-20, rotation=-30, alpha=0)])]))
    return {"name": name, "frames": frames, "layers": layers}


def tin_box(name, tin):
    return {"name": name, "frames": 1, "layers": [layer("tin", [kf(1, [sym(tin, "c1", scale=1.3)])])]}


# ---- clicktoy bowls: the batter bowl with a push pump beside it

TOY_PRESS = 60  # how far the pump's knob goes down when tapped (its rest stands this far above the open place)
KNOB_IN_TOY = 60  # the knob's centre in the toy's own coordinates: the toy's place plus this is the knob


def pump_handle():
    return {"name": "scoop.pump.handle", "frames": 1, "layers": [
        layer("art", [kf(1, [pic("scoop/pump_handle", (55, 48), name="art", y=KNOB_IN_TOY)])])]}


def clicktoy_bowl(symbol, toy_open, tool):
    """The tool (`ladle` or `spoon`) dips into the bowl up to the wait frame and comes out full after the tap,
    with a scoopful of the batter the bowl holds."""
    ox, oy = toy_open
    flavour = CLICKTOY_FLAVOUR.get(symbol, BOWL_FLAVOUR.get(symbol, "vanilla"))
    batter, scoop = flavoured("kessa/batter", flavour), flavoured(CUPS + "cup_batter", flavour)
    # Both hang from the top of their handle; the spoon's picture stands bowl up, so it is turned over.
    art, origin, turn = (CUPS + "ladle", (40, 20), 0) if tool == "ladle" else ("shell/spoon", (30, 190), 180)
    rest = (ox, oy - TOY_PRESS)
    knob = (ox, oy - TOY_PRESS + KNOB_IN_TOY)
    wait, play_on, call = WAIT_FRAME, PLAY_ON_FRAME, CALL_FRAME
    ladle_in = [
        kf(2, [pic(art, origin, name="ladle", x=-10, y=-200, rotation=turn + 25, scale=0.8)], wait - 2, True),
        kf(wait, [pic(art, origin, name="ladle", x=-20, y=-110, rotation=turn + 0, scale=0.8)], 1),
        kf(play_on, [pic(art, origin, name="ladle", x=-20, y=-110, rotation=turn + 0, scale=0.8)], call - play_on, True),
        kf(call, [pic(art, origin, name="ladle", x=-200, y=-220, rotation=turn - 30, scale=0.8, alpha=0)])]
    scoopful = [
        kf(play_on, [pic(scoop, (55, 46), name="full", x=-20, y=-12, scale=0.45)], call - play_on, True),
        kf(call, [pic(scoop, (55, 46), name="full", x=-200, y=-122, scale=0.45, alpha=0)])]
    return {"name": symbol, "frames": call, "layers": [
        layer("toy", [kf(1, [sym("scoop.pump.handle", "toyy", x=rest[0], y=rest[1])])]),
        layer("pump", [kf(1, [pic("scoop/pump_base", (45, 14), name="pump", x=ox, y=-64, scaleY=0.72)])]),
        layer("bowl", [kf(1, [pic("bowl", (150, 60), name="art")])]),
        layer("batter", [kf(1, [pic(batter, (125, 28), name="batter", y=2, scale=0.9)])]),
        layer("ladle", ladle_in),
        layer("scoopful", scoopful),
        # The empty tool is handed back hanging from the finger, its cup well below it: the drop area reaches
        # that far under the bowl's foot, so that a click anywhere on the bowl puts the tool in.
        layer("hit", [kf(1, [rect("bowlhit", [-150, -130, 300, 280])])]),
        # A finger-sized tap area round the knob at rest.
        layer("tap", [kf(1, [rect("clicktoy", [knob[0] - 60, knob[1] - 60, 120, 120])])]),
    ]}


def clicktoy_table():
    """The clicktoy bowls as the game's behaviour has them (src/props/clicktoy_props.*): each bowl's hint point
    (step coordinates) and its toy's open place (the bowl's), and the frames the bowls wait, play on and call
    at. Read from the C++ so that they are written once."""
    src = open("src/props/clicktoy_props.cpp").read()
    def num(t):
        v = float(t)
        return int(v) if v.is_integer() else v

    bowls = {m[0]: ((num(m[1]), num(m[2])), (num(m[3]), num(m[4]))) for m in re.findall(
        r'\{"(\w+)", \{([-\d.]+), ([-\d.]+)\}, \{([-\d.]+), ([-\d.]+)\}\}', src)}
    header = open("src/props/clicktoy_props.h").read()
    frames = {name: int(v) for name, v in re.findall(r"kClicktoy(\w+)Frame = (\d+);", header)}
    return bowls, frames["Wait"], frames["PlayOn"], frames["Call"]


CLICKTOY, WAIT_FRAME, PLAY_ON_FRAME, CALL_FRAME = clicktoy_table()
# The tool each bowl shows dipping in: the third bowl stands in recipe 2's spoon fill.
CLICKTOY_TOOL = {"nhbbghcopy_2840": "spoon"}
# Recipe 2's spoon fill scoops the milk chocolate batter its steps 4 and 5 mixed (steps 6 and 7 pour the cream
# and the pink syrup into it).
CUP_FILL_FLAVOUR = "milk_chocolate"
CLICKTOY_FLAVOUR = {"nhbbghcopy_2840": CUP_FILL_FLAVOUR}


def bowl_under_hint(symbol):
    """Where the bowl stands so that the hint hand's fingertip lands on the pump's knob."""
    (hx, hy), (ox, oy) = CLICKTOY[symbol]
    return hx - ox, hy - (oy - TOY_PRESS + KNOB_IN_TOY)


# ---- steps

def hand(symbol="kessa.hand"):
    return layer("hand", [kf(1, [sym(symbol, "hand_mc", x=-200, y=-200)])])


def blocker():
    return layer("blocker", [kf(1, [rect("stop_mc", [0, 0, 1280, 768])])])


def step(cls, bowl, bowl_at, box, box_at, tool, tool_at, bowl_scale=1.2, loader="kessa.level11.loader", more=(),
         front=(), hand_symbol="kessa.hand"):
    layers = [layer("bowl", [kf(1, [sym(bowl, "bowl", x=bowl_at[0], y=bowl_at[1], scale=bowl_scale)])]),
              layer("box", [kf(1, [sym(box, "box", x=box_at[0], y=box_at[1])])])]
    layers += list(more)
    if loader:
        layers.append(layer("loader", [kf(1, [sym(loader, "loader_mc", x=640, y=110)])]))
    layers.append(layer("tool", [kf(1, [sym(tool, "item1", x=tool_at[0], y=tool_at[1], rotation=TOOL_TURN,
                                            scale=1.25)])]))
    layers += list(front) + [hand(hand_symbol), blocker()]
    return {"name": cls, "frames": 1, "layers": layers}


# Recipe 1: the ladle from a scoop bowl into six paper cups, one batter after another into the same cups (the
# cells show what the steps before put in: make_cuptray.py); level 4 has three bowl portions and a baking tray.
KESSA_CUPS = [
    ("kessa.level12", "fdff_4155", "fgh_4728"),
    ("kessa.level13", "fdff_4943", "m_kl_4761"),
    ("kessa.level14", "ffgg_4171", "xzzdff_4762"),
]
# The progress bar's cup, bottom up: the cup with the first batter, then a dab of each later one on top.
ICON_LAYERS = [(CUPS + "cup_icon", (30, 28), 0, 1.0), (None, (55, 46), -17, 0.36), (None, (55, 46), -27, 0.27)]


def kessa_loader(cls, layers):
    """The progress bar of a step that pours the `layers`-th batter: each cup shows the batters before as done
    and lights up with this one as it is filled."""
    icon = []
    for i, (picture, origin, y, scale) in enumerate(ICON_LAYERS[:layers]):
        picture = picture or flavoured(CUPS + "cup_batter", CUP_LAYERS[i][0])
        icon.append((picture, origin, y, scale, i + 1 < layers))
    return progress_loader(cls + ".loader", icon)


def kessa_level(cls, bowl, cell):
    s = step(cls, bowl, (330, 470), cls + ".box", (920, 500), ladle_symbol(BOWL_FLAVOUR[bowl]), (610, 450),
             loader=cls + ".loader")
    s["layers"] = [l for l in s["layers"] if l["name"] != "blocker"]
    return s


def kessa_level4():
    # Three bowl portions drawn over one another read as one bowl that gives three scoops; the box is a
    # baking tray where the three portions land side by side.
    bowl = {"name": "kessa.level4.bowl", "frames": 1, "layers": [
        layer("portions", [kf(1, [sym(s, "obj%d" % (i + 1)) for i, s in
                                  enumerate(["hbjhjuycopy5_931", "hbjhjuycopy6_934", "hbjhjuycopy5_931"])])]),
        layer("hit", [kf(1, [rect("bowlhit", [-150, -130, 300, 170])])]),
    ]}
    box = {"name": "kessa.level4.box", "frames": 1, "layers": [
        layer("tray", [kf(1, [pic(CUPS + "muffin_tray", (250, 165), name="art", scaleY=0.7)])]),
        layer("portions", [kf(1, [sym(s, "obj%d" % (i + 1), x=-155 + 155 * i, y=10, scale=0.85) for i, s in
                                  enumerate(["hbjhjuycopy2_944", "hbjhjuycopy3_940", "hbjhjuycopy2_944"])])]),
        layer("hit", [kf(1, [rect("hit", [-240, -110, 480, 220])])]),
    ]}
    s = {"name": "kessa.level4", "frames": 1, "layers": [
        layer("bowl", [kf(1, [sym("kessa.level4.bowl", "bowl", x=330, y=470, scale=1.2)])]),
        layer("box", [kf(1, [sym("kessa.level4.box", "box", x=920, y=500)])]),
        layer("tool", [kf(1, [sym("kessa.scoop.ladle", "item1", x=610, y=450, rotation=TOOL_TURN, scale=1.25)])]),
        hand(),
    ]}
    return [s, bowl, box]


def kessa():
    symbols = [ladle(f) for f, _, _ in CUP_LAYERS] + kessa_level4()
    for n, (cls, bowl, cell) in enumerate(KESSA_CUPS):
        symbols += [kessa_level(cls, bowl, cell), muffin_box(cls + ".box", cell), kessa_loader(cls, n + 1)]
    return symbols


def tap_to_fill(cls, bowl, cell, tool, more=(), tool_at=(640, 300), loader="kessa.level11.loader"):
    """The bowl with its pump on the right, under the hint point; the muffin tray on the left."""
    return [step(cls, bowl, bowl_under_hint(bowl), cls + ".box", (330, 500), tool, tool_at, bowl_scale=1,
                 more=more, loader=loader), muffin_box(cls + ".box", cell)]


def kessa_cake():
    # Steps 4 and 7 fill the paper cups that step 3 put into the muffin tray. The ladle waits on the counter
    # between the tray and the bowl, as recipe 2's spoon does. Step 4 scoops the plain batter of step 2; step
    # 7 the chocolate batter of step 5 onto it: its cups hold step 4's batter from the start and its progress
    # bar, recipe 1's second scoop step's (the same two batters), shows it done.
    return (tap_to_fill("kessaCake.level4", "gjnjmhkcopy2_2721", "hhrhrcopy26_3674", "kessa.scoop.ladle",
                        tool_at=(600, 460)) +
            tap_to_fill("kessaCake.level7", "gjnjmhkcopy_2107", "swcdzasdzfvcxgbvfc_4134", "kessa.scoop.ladle",
                        tool_at=(600, 460), loader=KESSA_CUPS[len(CAKE_SECOND_LAYER) - 1][0] + ".loader"))


def kessa_cup():
    # The spoon fill, with a toy the step never moves: a teddy sitting at the back of the table, out of the
    # way of the spoon, the bowl and the cups, so it reads as company and not as something to tap.
    toy = layer("toy", [kf(1, [pic("scoop/teddy", (50, 108), name="toy", x=1200, y=570, scale=0.85)])])
    # The spoon stands on the table between the tray and the bowl, its shadow on the table under its end
    # (higher up, it and its shadow hung in the air against the wall).
    cls = "kessaCup.level9"
    symbols = tap_to_fill(cls, "nhbbghcopy_2840", cls + ".cell", "scoop.spoon", more=[toy], tool_at=(625, 450),
                          loader=cls + ".loader")
    # Its progress bar is the cup tray's (a stage a cup, as recipe 3's), its cups with that batter.
    loader = progress_loader(cls + ".loader", [(CUP_ICON + "_" + CUP_FILL_FLAVOUR, (30, 28), 0, 1.0, False)])
    loader["class"] = "kessa.level11.loader"
    return symbols + [chocolate_cell(cls + ".cell", "hhrhrcopy31_3794", 10), loader]


def chocolate_cell(name, cls, stop):
    """The box cell `cls` (its frames and calls) filling with the chocolate batter, under a name of its own,
    poured from the spoon the child carries."""
    make_cuptray.LAYERED_CELLS[name] = [(CUP_FILL_FLAVOUR, -34, 0.95)]
    cell = make_cuptray.fill_symbol(name, [stop], stop, ["hit"], "cup")
    cell["class"] = cls
    return spoon_pour(cell, CUP_FILL_FLAVOUR)


# The spoon over a cup (the carried spoon, shell/spoon, held by the middle of its head): it comes in tipped a
# little, its handle up to the right, and tips further till the batter runs off the head's end into the cup.
SPOON_POUR_AT, SPOON_POUR_SCALE, SPOON_HEAD_END = (46, -88), 0.7, 34


# The spoonful the spoon brings from the bowl, lying in its head (SPOONFUL, 50 by 60, its middle at (25, 32),
# written in the batter's colours by write_icons()), at this size, and how far it runs towards the head's end
# while it pours off it.
SPOONFUL, SPOONFUL_SCALE, SPOONFUL_RUNS = "scoop/spoon_batter", 0.75, 12


def spoonful_layer(pour, flavour):
    """The spoonful in the head of the pouring spoon (the pour layer's keyframes), turned with it: whole while
    the spoon comes in and tips, then running off the head's end and shrinking away while the stream runs."""
    def at(k, run=0.0, **kw):
        it = k["items"][0]
        a = math.radians(it["rotation"])
        return [pic(SPOONFUL + "_" + flavour, (25, 32), name="spoonful", x=round(it["x"] + run * math.sin(a), 1),
                    y=round(it["y"] - run * math.cos(a), 1), rotation=it["rotation"], **kw)]
    coming, tipped = pour
    end = tipped["start"] + tipped["duration"] - 1  # the spoon's last frame
    return layer("spoonful", [
        kf(coming["start"], at(coming, scale=SPOONFUL_SCALE), coming["duration"], True),
        kf(tipped["start"], at(tipped, scale=SPOONFUL_SCALE), end - tipped["start"], True),
        kf(end, at(tipped, SPOONFUL_RUNS, scale=round(SPOONFUL_SCALE * 0.3, 3), alpha=0.4), 1)])


def spoon_pour(cell, flavour):
    """A cup-fill cell's pour with the spoon instead of the ladle; the stream runs from the end of its head,
    and the spoon brings the spoonful it pours."""
    x, y = SPOON_POUR_AT
    for l in cell["layers"]:
        for k in l["keyframes"]:
            for it in k["items"]:
                if it.get("name") == "pour":
                    # The ladle tips its opening to the left (rotation -20, then -75): the spoon, head down,
                    # tips the other way round its head, so the head's end comes down on the left.
                    tipped = it["rotation"] < -45
                    it.update(picture="shell/spoon", origin=[30, 40], x=x, y=y, scale=SPOON_POUR_SCALE,
                              rotation=255 if tipped else 200)
                elif it.get("name") == "stream":
                    a = math.radians(255)
                    end_x = x + SPOON_HEAD_END * SPOON_POUR_SCALE * math.sin(a)
                    end_y = y - SPOON_HEAD_END * SPOON_POUR_SCALE * math.cos(a)
                    fall = -34 - end_y  # to the batter's top in the cup
                    it.update(x=round(end_x, 1), y=round(end_y, 1), scaleY=round(fall / 166.0, 3))
    at = next(i for i, l in enumerate(cell["layers"]) if l["name"] == "pour")
    cell["layers"].insert(at + 1, spoonful_layer(cell["layers"][at]["keyframes"], flavour))
    return cell


# The progress bar's cup, and the same cup with another batter in it (written by write_icons()).
CUP_ICON = "scoop/cup_icon"


def write_icons():
    with open("assets/pictures/%s.svg" % (CUPS + "cup_icon")) as f:
        art = f.read()
    vanilla = "#ffc53d"  # the icon's batter
    assert vanilla in art
    with open("assets/pictures/%s_%s.svg" % (CUP_ICON, CUP_FILL_FLAVOUR), "w") as f:
        f.write(art.replace(vanilla, FLAVOURS[CUP_FILL_FLAVOUR][0]))
    # The spoonful: its fill, outline and shine in the batter's.
    with open("assets/pictures/%s.svg" % SPOONFUL) as f:
        art = f.read()
    for a, b in zip(("#f7d08a", "#c98b55", "#fff2cf"), FLAVOURS[CUP_FILL_FLAVOUR][:3]):
        assert a in art
        art = art.replace(a, b)
    with open("assets/pictures/%s_%s.svg" % (SPOONFUL, CUP_FILL_FLAVOUR), "w") as f:
        f.write(art)


MIX_FRAMES = 64


def mix_container():
    # Frame 1 standing, frame 2 tipped over to pour (it stays so once taken).
    return {"name": "scoop.mix_box", "frames": 2, "layers": [
        layer("shadow", [kf(1, [pic("kessa/shadow", (80, 15), name="sh", y=100, scale=0.9)])]),
        layer("art", [kf(1, [pic("scoop/mix_box", (75, 100), name="art")], 1),
                      kf(2, [pic("scoop/mix_box", (75, 100), name="art", rotation=-70)])]),
    ]}


def kessaup():
    # Recipe 5 plays as placed: the bowl on the left, the box on the right, and between them on the counter
    # the ladle, clear of the bowl (a release touching the bowl dips it); in step 8 the box mix stands in
    # front of it, offered first and revealing the ladle when it is poured, and clear of the tray even tipped
    # over in the hand (a release touching the tray pours it). The rows' hints stand 100 px above an item:
    # the hand reaching 100 px down rests its finger on the item's upper half and leaves it in view, and over
    # the box it touches the tray above the cups.
    def carried(cls, bowl, box, front=()):
        return step(cls, bowl, (300, 470), cls + ".box", (950, 480), "kessa.scoop.ladle", (600, 490),
                    loader=None, front=front, hand_symbol="kessa.hand_near")
    container = layer("container", [kf(1, [sym("scoop.mix_box", "item2", x=595, y=505, scale=0.8)])])
    return [
        carried("kessaup.level6", "gjnjmhkcopy4_1234", None), muffin_box("kessaup.level6.box", "hhrhrcopy11_2122"),
        carried("kessaup.level8", "jhjnhgjcopy2_3804", None, front=[container]),
        muffin_box("kessaup.level8.box", "hhrhrcopy16_2731", frames=MIX_FRAMES, mix=True),
        carried("kessaup.level12", "vfdgfd_4225", None), tin_box("kessaup.level12.box", "cxzff_4235"),
        carried("kessaup.level13", "vfdgfd_4225", None), tin_box("kessaup.level13.box", "cxzff_4235"),
    ]


def kessa_press_areas(symbols):
    """The ladle takes a press anywhere over it, handle and cup alike: one solid area a finger can find
    whichever way the ladle is turned (it lies at -30 degrees, 1.25 times its size)."""
    for flavour, _, _ in CUP_LAYERS:
        add_press_pad(symbols, ladle_symbol(flavour), [-56, -84, 112, 168])
    return symbols


def spoon_press_area(symbols):
    """The big spoon takes a press anywhere along it and its shadow, a finger wide: one solid area however it
    is turned."""
    spoon = next(s for s in symbols if s["name"] == "scoop.spoon")
    add_press_pad(symbols, "scoop.spoon", finger_area(spoon))
    return symbols


def main():
    write_icons()
    write("kessa", kessa_press_areas(kessa()))
    # The props and tools more than one recipe's steps hold.
    write("scoop_props", spoon_press_area([pump_handle(), spoon(), mix_container()] +
          [clicktoy_bowl(s, o, CLICKTOY_TOOL.get(s, "ladle")) for s, (h, o) in CLICKTOY.items()]))
    write("kessaCake", kessa_cake())
    write("kessaCup", kessa_cup())
    write("kessaup", kessaup())


if __name__ == "__main__":
    main()
