#!/usr/bin/env python3
"""Writes assets/library/bowl2.json: the steps of the bowl's second form (recipe 5's egg, stirred and plain
bowls, and the bowl steps of recipes 6 and 4 that use the same template), their items, the egg box, the egg,
the stir progress clip and recipe 6's stove.

The bowls themselves are the bowl props of make_bowl.py but for the eggs' bowl, drawn here; their frames are the ones the game stops and
calls at (src/props/bowl_props.cpp). The steps' slots, item counts and kinds are the rows' (src/kessaup/
bowl_rows.cpp and the other recipes' bowl rows); a content test checks each step symbol against its row.
This script only decides what the step and its items look like. Run it from the repository root.
"""
from content_kit import add_press_pad, finger_area, kf, layer, pic, rect, sym, write_library

K = "kessa/"
U = "kessaup/"

# An item's look: picture, its size (w, h), scale, and for a bottle the height of the neck its cork sits on.
# A tint colours the light pictures (the bottle) per ingredient.
LOOKS = {
    "flour": ("flour_bag", (190, 240), 0.62, None, None),
    "sugar": (K + "sugar", (170, 220), 0.66, None, None),
    "cocoa": (K + "sugar", (170, 220), 0.66, None, "#b07a52"),
    "milk": (K + "milk", (140, 240), 0.62, None, None),
    "salt": (K + "shaker", (110, 190), 0.75, None, None),
    "butter": (K + "shop/butter", (100, 100), 1.7, None, None),
    "oil": (K + "oil", (110, 250), 0.6, 34, None),
    "milk_bottle": (U + "bottle", (100, 240), 0.62, 30, None),
    "vanilla": (U + "bottle", (100, 240), 0.55, 30, "#f2c893"),
    "syrup": (U + "bottle", (100, 240), 0.6, 30, "#f6a3b8"),
    "juice": (U + "bottle", (100, 240), 0.6, 30, "#ffd36b"),
    "honey": (U + "bottle", (100, 240), 0.6, 30, "#f4b042"),
    "cream": (U + "bottle", (100, 240), 0.6, 30, "#fff3df"),
    "mixer": (K + "mixer", (190, 250), 0.7, None, None),
    "whisk": ("whisk", (100, 256), 0.65, None, None),
    "spoon": ("shell/spoon", (60, 200), 0.8, None, None),
}

# The spoon while it stirs (its frame 3, after the press areas are made, so they cover its resting look only):
# head down, the middle of its head where the finger holds it, the handle leaning up out of the bowl.
SPOON_HEAD = (30, 40)
STIR_LEAN = 195

# Looks whose drawing stops short of its picture's bottom (the mixer's beaters end 20 px above it): the shadow
# goes under what is drawn, not under the picture, or the item floats above it.
FOOT = {"mixer": 20}

# Per step: its bowl prop, where the bowl stands (the egg bowl slides in from the left), the items in order,
# whether it stirs, and for recipe 5's step 2 the egg box. Bowls whose tilt items wait 150 px above them stand
# lower, so the waiting item stays clear of the gesture card at the top.
STEPS = {
    "kessaup.level2": dict(bowl="cfv_4036", at=(-300, 487), items=["egg_box"], eggs=True),
    "kessaup.level3": dict(bowl="zxsdBNVNV_4057", at=(380, 530),
                           items=["flour", "sugar", "cocoa", "salt", "mixer", "spoon"], stir=True),
    "kessaup.level4": dict(bowl="swr_4086", at=(400, 530),
                           items=["butter", "sugar", "milk_bottle", "oil", "vanilla", "syrup", "juice", "mixer",
                                  "spoon"], stir=True),
    "kessaup.level5": dict(bowl="swcvb_4121", at=(400, 470), items=["sugar", "mixer"]),
    "kessaup.level10": dict(bowl="ggh_4195", at=(420, 470), items=["oil", "mixer"]),
    "kessaup.level11": dict(bowl="fdfgg_4212", at=(420, 470), items=["flour", "sugar", "milk", "mixer"]),
    # Recipe 6.
    "kessaup1.level2": dict(bowl="zdxggg_4617", at=(390, 530), items=["flour", "oil", "whisk"]),
    "kessaup1.level3": dict(bowl="hjk_4642", at=(390, 530), items=["milk", "sugar", "whisk"]),
    "kessaup1.level10": dict(bowl="cxv_4805", at=(330, 530), items=["flour", "milk", "whisk"]),
    "kessaup1.level4": dict(bowl="szfgj_4658", at=(380, 530),
                            items=["milk", "cream", "syrup", "mixer", "flour", "sugar", "mixer", "spoon"], stir=True),
    "kessaup1.level13": dict(bowl="zase_4893", at=(380, 530),
                             items=["milk_bottle", "vanilla", "sugar", "juice", "honey", "mixer", "spoon"], stir=True),
    "kessaup1.level11": dict(bowl="czf_4814", at=(400, 530), items=["butter", "oil", "spoon", "butter", "milk"],
                             stir=True, fade=True),
    "kessaup1.level9": dict(bowl="zxdfg_4779", at=(420, 470), items=["butter", "milk", "oil", "sugar", "whisk"],
                            stove=True),
    # Recipe 4: the bowl slides in from the left (step 10's stands where the player taps it first).
    "kessanew.level3": dict(bowl="vcfgfg_3579", at=(-300, 470), items=["butter", "sugar", "milk", "tap:whisk"]),
    "kessanew.level4": dict(bowl="hghng_3606", at=(-300, 470),
                            items=["tap:butter", "oil", "sugar", "tap:milk", "tap:butter", "flour", "mixer"]),
    "kessanew.level8": dict(bowl="hghngcopy_3718", at=(-300, 470), items=["tap:butter", "sugar", "tap:milk", "mixer"]),
    "kessanew.level10": dict(bowl="hghbg_3748", at=(600, 480),
                             items=["butter", "oil", "sugar", "flour", "tap:milk", "whisk"]),
}
# Tap items whose opened part plays the bowl on by itself (the bowl-advance prop stands in it).
OPENS_ITSELF = {("kessanew.level4", 4), ("kessanew.level4", 5), ("kessanew.level8", 3)}
BOWL_SCALE = 1.2


def tap_item_symbols(step, n, key):
    """A tap item: its look lives in its opened part `it`, which tips over on frame 2 (with the bowl-advance
    prop where that part plays the bowl on)."""
    picture, (w, h), scale, neck, tint = LOOKS[key]
    body = pic(picture, (w / 2, h / 2), name="art", scale=scale, tint=tint)
    opened = [dict(body, rotation=-35, x=-10, y=-12)]
    if (step, n) in OPENS_ITSELF:
        opened.append(sym("dfvg_3651", "advance", x=-40, y=-20))
    it = {"name": "%s.item%d.it" % (step, n), "frames": 2,
          "layers": [layer("art", [kf(1, [body]), kf(2, opened)])]}
    shadow = pic(K + "shadow", (80, 15), name="shadowobj", y=h * scale / 2 + 4, scale=w * scale / 150)
    item = {"name": "%s.item%d" % (step, n), "frames": 2, "layers": [
        layer("shadow", [kf(1, [shadow], 2)]),
        layer("it", [kf(1, [sym(it["name"], "it")], 2)])]}
    return [it, item]


def stove_symbols():
    # The switch: frame 1 off; played from 2 the knob turns and the flame comes up, and it rests on its last.
    frames = 8
    knob = [kf(f, [pic(U + "stove_knob", (35, 35), name="knob", rotation=min(90, (f - 1) * 15))], 1)
            for f in range(1, frames + 1)]
    flame = [kf(1, [], 1)] + [kf(f, [pic(U + "flame", (130, 34), name="flame", x=4, y=-72,
                                         scaleY=0.3 + 0.7 * (f - 1) / (frames - 1), alpha=0.9)], 1)
                              for f in range(2, frames + 1)]
    switch = {"name": "kessaup1.stove_switch", "frames": frames, "layers": [
        layer("flame", flame), layer("knob", knob)]}
    # The stove's front with its switch stands before the pot; the hob behind it is the step's own picture.
    stove = {"name": "kessaup1.stove", "frames": 1, "layers": [
        layer("front", [kf(1, [pic(U + "stove_front", (210, 45), name="front")])]),
        layer("switch", [kf(1, [sym("kessaup1.stove_switch", "staon", x=-4, y=0)])])]}
    return [switch, stove]


def item_symbol(step, n, key):
    picture, (w, h), scale, neck, tint = LOOKS[key]
    body = pic(picture, (w / 2, h / 2), name="art", scale=scale, tint=tint)
    shadow = pic(K + "shadow", (80, 15), name="shadowobj", y=(h / 2 - FOOT.get(key, 0)) * scale + 4,
                 scale=w * scale / 150)
    used = dict(body, alpha=0.6)
    layers = [
        layer("shadow", [kf(1, [shadow], 2)]),
        # A bottle is the same bottle open or closed; anything else looks used on frame 2.
        layer("art", [kf(1, [body]), kf(2, [body if neck else used])]),
    ]
    if neck:
        # Opened (frame 2, in the hand and over the bowl) the cork is off: the item moves as one, so a cork
        # drawn lying beside the bottle's foot flew along with it and turned with it through the pour.
        top = -h * scale / 2 + neck * scale
        layers.append(layer("cork", [
            kf(1, [pic(U + "cork", (20, 20), name="cork", y=top - 4, scale=0.9)]),
            kf(2, [])]))
    return {"name": "%s.item%d" % (step, n), "frames": 2, "layers": layers}


def egg_box_symbol():
    # Frame k shows 4 - k eggs standing in the box's cups; the front of the box hides their lower halves.
    cups = [(-58, -40), (0, -40), (58, -40)]
    eggs = []
    for f in range(1, 5):
        left = 4 - f
        eggs.append(kf(f, [pic("egg", (48, 60), name="egg%d" % i, x=x, y=y, scale=0.62)
                           for i, (x, y) in enumerate(cups[:left])], 1))
    return {"name": "kessaup.egg_box", "frames": 4, "layers": [
        layer("shadow", [kf(1, [pic(K + "shadow", (80, 15), name="shadowobj", y=52, scale=1.6)])]),
        layer("back", [kf(1, [pic(U + "egg_box", (130, 75), name="back", y=-8, scale=0.8)])]),
        layer("eggs", eggs),
        layer("front", [kf(1, [pic(U + "egg_box_front", (130, 50), name="front", y=18, scale=0.8)])]),
    ]}


def egg_symbol():
    return {"name": "kessaup.egg", "frames": 1, "layers": [
        layer("egg", [kf(1, [pic("egg", (48, 60), name="art", scale=0.7)])])]}


def egg_bowl_symbol():
    """The bowl of recipe 5's eggs (its frames are the bowl prop cfv_4036's): each egg is held cracked over
    the rim on its first rest (2, 44, 86); the second shake opens the shell in two halves, the egg drops and
    lies in the bowl, yolk up, by the call frame (43, 85, 130)."""
    eggs = [(1, 2, 43, (-45, -6)), (43, 44, 85, (40, -2)), (85, 86, 130, (0, 8))]
    layers = [layer("bowl", [kf(1, [pic("bowl", (150, 60), name="art")])])]
    for k, (a, rest, end, (x, y)) in enumerate(eggs):
        top = -100
        lying = pic("yolk", (45, 25), name="yolk%d" % (k + 1), x=x, y=y, scale=1.1)
        falling = [kf(1, [], rest + 1)]
        falling.append(kf(rest + 2, [dict(lying, y=top + 20, scale=0.5, alpha=0.9)], 8, True))
        falling.append(kf(rest + 10, [lying]))
        layers.append(layer("egg%d" % (k + 1), falling))
        shell = [kf(1, [], rest - 1)]
        shell.append(kf(rest, [pic(U + "egg_cracked", (48, 60), name="cracked", x=x + 20, y=top, scale=0.7)], 2))
        shell.append(kf(rest + 2, [pic(U + "shell_half", (35, 30), name="left", x=x, y=top, rotation=-20, scale=0.7),
                                   pic(U + "shell_half", (35, 30), name="right", x=x + 40, y=top, rotation=20,
                                       scale=0.7)], 6, True))
        shell.append(kf(rest + 8, [pic(U + "shell_half", (35, 30), name="left", x=x - 40, y=top - 20, rotation=-70,
                                       scale=0.6, alpha=0),
                                   pic(U + "shell_half", (35, 30), name="right", x=x + 80, y=top - 20, rotation=70,
                                       scale=0.6, alpha=0)], 1))
        shell.append(kf(rest + 9, []))
        layers.append(layer("shell%d" % (k + 1), shell))
    layers.append(layer("children", [kf(1, [pic("egg", (30, 20), name="egg1", x=-200, y=-40, alpha=0)])]))
    layers.append(layer("hit", [kf(1, [rect("bowlhit", [-150, -130, 300, 170])])]))
    return {"name": "cfv_4036", "frames": 130, "layers": layers}


def fade_symbol(frames=10):
    # A soft white puff over the bowl: its timeline jumps on behind it.
    return {"name": "kessaup1.fade", "frames": frames, "layers": [layer("puff", [
        kf(1, [], 1),
        kf(2, [pic("shell/burst", (60, 60), name="puff", scale=1.0, alpha=0.9)], frames - 2, True),
        kf(frames, [pic("shell/burst", (60, 60), name="puff", scale=3.0, alpha=0)])])]}


def stir_loader_symbol(frames=100):
    return {"name": "kessaup.stir_loader", "frames": frames, "layers": [
        layer("frame", [kf(1, [pic("shell/loader_frame", (320, 42))])]),
        layer("fill", [
            kf(1, [pic("shell/loader_fill", (0, 22), name="fill", x=-294, y=-3, scaleX=0.02)], frames - 2, True),
            kf(frames - 1, [pic("shell/loader_fill", (0, 22), name="fill", x=-294, y=-3, scaleX=1)])]),
        layer("spoon", [kf(1, [pic("shell/spoon", (30, 100), name="icon", x=-340, y=0, scale=0.45,
                                   rotation=-30)])]),
    ]}


def step_symbol(step, d):
    bx, by = d["at"]
    layers = []
    if d.get("stove"):
        layers.append(layer("hob", [kf(1, [pic(U + "stove", (210, 40), name="hob", x=420, y=560)])]))
    layers.append(layer("bowl", [kf(1, [sym(d["bowl"], "bowl", x=bx, y=by, scale=BOWL_SCALE)])]))
    if d.get("fade"):
        layers.append(layer("fade", [kf(1, [sym("kessaup1.fade", "fade", x=bx, y=by - 40)])]))
    if d.get("stove"):
        # The switch sits under the hint hand the step points at it with.
        layers.append(layer("stove", [kf(1, [sym("kessaup1.stove", "sty", x=420, y=612)])]))
    if d.get("stir"):
        # The bowl's front wall, shown over the spoon while it stirs: the spoon stirs in the bowl, behind it.
        layers.append(layer("front", [kf(1, [sym("kessaup.bowl_front", "bowlfront", x=bx, y=by, scale=BOWL_SCALE,
                                                 visible=False)])]))
    if d.get("stir"):
        # Beside the gesture card, not under it: the child watches it fill while stirring.
        layers.append(layer("loader", [kf(1, [sym("kessaup.stir_loader", "loader", x=850, y=380, scale=0.5)])]))
    placed = []
    for i, key in enumerate(d["items"]):
        symbol = "kessaup.egg_box" if key == "egg_box" else "%s.item%d" % (step, i + 1)
        # Items wait off the right edge until they slide in.
        placed.append(sym(symbol, "item%d" % (i + 1), x=1480 + 160 * i, y=520))
    if d.get("eggs"):
        placed.append(sym("kessaup.egg", "obj", x=1480, y=420))
    layers.append(layer("items", [kf(1, placed)]))
    # Recipe 5's hints stand 100 px above an item: its hand touches the item's upper half instead
    # of covering it.
    hand = "kessa.hand_above" if step.startswith("kessaup.") else "kessa.hand"
    layers.append(layer("hand", [kf(1, [sym(hand, "hand_mc", x=-200, y=-200)])]))
    layers.append(layer("blocker", [kf(1, [rect("stop_mc", [0, 0, 1280, 768])])]))
    return {"name": step, "frames": 1, "layers": layers}


def bowl_front_symbol():
    # The front of the bowl picture, drawn over the bowl at its place: from the rim's front edge down.
    return {"name": "kessaup.bowl_front", "frames": 1, "layers": [
        layer("front", [kf(1, [pic("bowl_front", (150, 60), name="art")])])]}


def stir_pose(symbols):
    """The stirring steps' spoons get their stirring look as frame 3 (the rows' `toolFrame`)."""
    for step, d in STEPS.items():
        if not d.get("stir"):
            continue
        name = "%s.item%d" % (step, d["items"].index("spoon") + 1)
        s = next(x for x in symbols if x["name"] == name)
        picture, _, scale, _, _ = LOOKS["spoon"]
        s["frames"] = 3
        s["layers"].append(layer("stir", [kf(1, [], 2), kf(3, [pic(picture, SPOON_HEAD, name="stirring",
                                                                    rotation=STIR_LEAN, scale=scale)])]))
        for l in s["layers"]:
            if l["name"] == "art":
                l["keyframes"][-1]["duration"] = 1
                l["keyframes"].append(kf(3, []))
    return symbols


def recipe5_press_areas(symbols):
    """Recipe 5's items are pressed only inside a press area of a finger's size over all they draw (see
    props/prop.h): the thin bottles and the spoon are narrower than a finger."""
    for step, d in STEPS.items():
        if not step.startswith("kessaup."):
            continue
        for i, key in enumerate(d["items"]):
            if key != "egg_box" and not key.startswith("tap:"):
                name = "%s.item%d" % (step, i + 1)
                add_press_pad(symbols, name, finger_area(next(x for x in symbols if x["name"] == name)),
                              pad_name="hit_area")
    return symbols


def main():
    symbols = [egg_bowl_symbol(), egg_box_symbol(), egg_symbol(), stir_loader_symbol(), fade_symbol(),
               bowl_front_symbol()] + stove_symbols()
    for step, d in STEPS.items():
        for i, key in enumerate(d["items"]):
            if key.startswith("tap:"):
                symbols += tap_item_symbols(step, i + 1, key[4:])
            elif key != "egg_box":
                symbols.append(item_symbol(step, i + 1, key))
        symbols.append(step_symbol(step, d))

    write_library("assets/library/bowl2.json", stir_pose(recipe5_press_areas(symbols)))


if __name__ == "__main__":
    main()
