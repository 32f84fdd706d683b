#!/usr/bin/env python3
"""Writes the bowl steps' content of every recipe: their bowls, progress clips, items and step symbols.

assets/library/kessa_bowl.json holds recipe 1's steps and the bowls of the recipes not drawn here yet;
kessaCake_bowl.json and kessaCup_bowl.json hold recipes 3 and 2 (their rows: src/kessaCake/bowl_rows.cpp,
src/kessaCup/bowl_rows.cpp). The bowls' frame numbers are the ones the game's behaviour
(src/props/bowl_props.cpp, src/props/pour_bowl_props.cpp) stops and calls at; this script only decides what
each frame looks like. Run it from the repository root after changing either.
"""
import math

from content_kit import FINGER, add_press_pad, finger_area, pic, sym, write_library as write

PIC = "kessa/"
# How far below the hint hands' places their fingers touch (see shared_symbols).
HAND_REACH = 180
HAND_REACH_NEAR = 100
# For hints that stand 100 px above an item of a bowl's second form: the finger rests on the item's upper
# half, so the child still sees the item under it, and a carry's finger ends inside the bowl.
HAND_REACH_ABOVE = 80
# How far the hand touching its place lifts its finger between presses: less than the smallest control's
# radius it is given at (an oven's switch, 12 px).
ON_PLACE_LIFT = 8
# Where the spoon (shell/spoon, 200 high, its bowl's middle at 40) is held and placed: near its handle's end.
SPOON_FOOT = 185
# How far the loaded spoon leans from upright (degrees, its head to the left).
SPOON_LEAN = -65

# Per bowl: end frame, pour segments (first, last frame), mix ranges, and the shake rests.
BOWLS = {
    "nhmjhmkh_991": dict(end=196, pours=[(1, 41, "flour", "tilt"), (41, 81, "sugar", "tilt"), (81, 91, None, "spoon"),
                                         (91, 105, "milk", "tilt"), (105, 145, "shaker", "shake")],
                         mixes=[(146, 196)], tool="mixer"),
    "kmnkukj_1061": dict(end=181, pours=[(1, 30, "flour", "tilt"), (61, 81, "sugar", "tilt"),
                                         (81, 101, "milk_cap", "tilt"), (101, 120, "oil_cap", "tilt")],
                         mixes=[(31, 61), (121, 181)], tool="mixer"),
    "jnhjkuhi_1101": dict(end=101, pours=[(1, 40, "flour", "tilt")], mixes=[(41, 101)], tool="mixer"),
    "mnmjk_1155": dict(end=151, pours=[(1, 30, "flour", "tilt"), (30, 50, "sugar", "tilt"),
                                       (50, 70, "milk_cap", "tilt"), (70, 90, "oil_cap", "tilt")],
                       mixes=[(91, 151)], tool="mixer"),
    "kjl_1188": dict(end=81, pours=[(1, 30, "milk", "tilt")], mixes=[(31, 81)], tool="whisk"),
}
STREAMS = {"milk": "stream_milk", "milk_cap": "stream_milk", "oil_cap": "stream_oil", "cream": "stream_milk",
           "syrup": "stream_milk", "pink": "stream_milk", "vanilla": "stream_oil", "jug": "stream_milk"}

# Items: picture, its size (w, h), scale, and for the ones a first touch opens the height of the neck their cap
# sits on.
ITEMS = {
    "flour": ("flour_bag", (190, 240), 0.72, False),
    "sugar": (PIC + "sugar", (170, 220), 0.75, False),
    "milk": (PIC + "milk", (140, 240), 0.72, False),
    "milk_cap": (PIC + "milk", (140, 240), 0.72, 14),
    "oil_cap": (PIC + "oil", (110, 250), 0.7, 34),
    "shaker": (PIC + "shaker", (110, 190), 0.8, False),
    "mixer": (PIC + "mixer", (190, 250), 0.8, False),
    "whisk": ("whisk", (100, 256), 0.75, False),
    # Recipes 3 and 2.
    "cocoa": ("bowls/cocoa", (140, 190), 0.75, False),
    "butter": ("bowls/butter", (190, 120), 0.7, False),
    "cream": ("bowls/cream_carton", (130, 190), 0.8, False),
    "vanilla": ("bowls/vanilla", (80, 170), 0.85, False),
    "syrup": ("bowls/bottle", (90, 210), 0.8, False),
    "pink": ("bowls/bottle", (90, 210), 0.8, False),
    "sprinkles": ("bowls/sprinkles", (110, 180), 0.75, False),
    "strawberry": ("bowls/strawberry", (130, 150), 0.7, False),
    "jug": ("bowls/jug", (170, 220), 0.8, False),
}
# Items whose second look is a picture of its own (opened while held), and colour variants of one picture.
OPEN = {"cocoa": "bowls/cocoa_open", "vanilla": "bowls/vanilla_open", "syrup": "bowls/bottle_open",
        "pink": "bowls/bottle_open"}
TINT = {"syrup": "#9a5b3a", "pink": "#ff8fb1"}
# Where what an item pours runs out of it, in its picture's px, where that is not the middle of its top: an
# opened bottle's or tin's mouth lies below where its cap stood, the jug pours from its spout, a bag or a
# carton from its drawn top.
MOUTH = {"bowls/bottle_open": (45, 30), "bowls/vanilla_open": (40, 32), "bowls/cocoa_open": (70, 36),
         "bowls/jug": (18, 10), PIC + "oil": (55, 34), PIC + "milk": (70, 30), "flour_bag": (95, 10)}


def stream_start(picture, at, d, scale, cx, cy):
    """Where the stream of an item tipped -60 degrees at (cx, cy) starts: its mouth, `d` above its registration
    point `at` when that is the middle of its top."""
    mx, my = MOUTH.get(picture, (at[0], at[1] - d / scale))
    dx, dy = (mx - at[0]) * scale, (my - at[1]) * scale
    return cx + 0.5 * dx + 0.866 * dy, cy - 0.866 * dx + 0.5 * dy
STREAM_TINT = {"syrup": "#7a4428", "pink": "#ff8fb1", "vanilla": "#8b5a3c", "cream": "#fff8e6",
               "cocoa": "#8a5a3c"}

STEPS = {
    "kessa.level6": ("nhmjhmkh_991", ["flour", "sugar", "milk", "shaker", "mixer"], True),
    "kessa.level7": ("kmnkukj_1061", ["flour", "mixer", "sugar", "milk_cap", "oil_cap"], False),
    "kessa.level8": ("jnhjkuhi_1101", ["flour", "mixer"], False),
    "kessa.level9": ("mnmjk_1155", ["flour", "sugar", "milk_cap", "oil_cap", "mixer"], False),
    "kessa.level10": ("kjl_1188", ["milk", "whisk"], False),
}

BOWL_X, BOWL_Y, BOWL_SCALE = 330, 450, 1.2
# Recipes 3 and 2 place their items lower, on the counter's front edge: their items stand on a point this far
# above their base (recipe 1's stand on their centre).
STAND = 24
HANG = 30
# Pictures whose drawing ends above the picture's bottom edge, by how far (picture px): the mixer's beaters
# end well above it, and on its base the mixer stood that far above its shadow and the counter.
FOOT = {"mixer": 23}


def origin(key, standing):
    """An item picture's registration point, and how far its top stands above that point (in the step).

    `standing` True: near its base; "hang": near its top, for the items that wait over the bowl right under
    the gesture card (the jug, the tap-to-pour items), so that they show below it."""
    _, (w, h), scale, _ = ITEMS[key]
    if standing == "hang":
        return (w / 2, HANG / scale), HANG
    if standing:
        drawn = h - FOOT.get(key, 0)
        return (w / 2, drawn - STAND / scale), drawn * scale - STAND
    return (w / 2, h / 2), h * scale / 2
# The bowl stands on its rim's centre, so "above the bowl" in the step is above its rim.
BOWL_ORIGIN = (150, 60)
RIM_Y = -12


def level_fn(points, end):
    """A piecewise value: points [(frame, value)], held after the last one."""
    return sorted(points)


def mixing_tool(name, mixes):
    """Keyframes of the mixer or whisk standing in the bowl, beaters in the batter, while each (first, last)
    frame range in mixes plays: the mixer shudders, the whisk swings side to side."""
    tpic, (tw, th), tscale, _ = ITEMS[name]
    keys = []
    for (a, z) in mixes:
        f = a
        k = 0
        while f < z:
            n = min(f + 2, z)
            wiggle = (6 if k % 2 else -6) if name == "mixer" else (-25 + 50 * ((k // 2) % 2))
            keys.append({"start": f, "duration": n - f, "items": [
                pic(tpic, (tw / 2, th / 2), name="tool", x=(3 if k % 2 else -3),
                    y=RIM_Y + 8 - th * tscale / 2 / BOWL_SCALE, rotation=wiggle, scale=tscale / BOWL_SCALE)]})
            f, k = n, k + 1
    return keys


def bowl_symbol(name, b):
    end = b["end"]
    pours, mixes = b["pours"], b["mixes"]
    mix_frames = sum(m[1] - m[0] for m in mixes)
    # Fill grows over each pour; mixing turns the dry heap into batter.
    fill_at = {1: 0.0}
    filled = 0.0
    for (a, z, _, _) in pours:
        fill_at[a] = filled
        filled += 1.0 / len(pours)
        fill_at[z] = filled
    mix_at = {1: 0.0}
    done = 0.0
    for (a, z) in mixes:
        mix_at[a] = done
        done += (z - a) / mix_frames
        mix_at[z] = done
    keys = sorted(set(fill_at) | set(mix_at) | {end})

    def value(table, f):
        ks = sorted(table)
        prev = ks[0]
        for k in ks:
            if k <= f:
                prev = k
        nxt = [k for k in ks if k > f]
        if not nxt:
            return table[prev]
        n = nxt[0]
        t = (f - prev) / (n - prev)
        return table[prev] + (table[n] - table[prev]) * t

    heap, batter, swirl, stream = [], [], [], []
    for i, f in enumerate(keys):
        nxt = keys[i + 1] if i + 1 < len(keys) else end + 1
        dur = nxt - f
        fl, mx = value(fill_at, f), value(mix_at, f)
        s = 0.15 + 0.85 * fl
        if b.get("liquid"):
            mx = fl
            fl = 0.0
        heap.append({"start": f, "duration": dur, "tween": nxt <= end, "items": [
            pic(PIC + "flour_heap", (120, 60), name="heap", y=RIM_Y + 16, scaleX=0.95 * s * (1 - 0.4 * mx), scaleY=s * (1 - 0.6 * mx),
                alpha=round(max(0.0, min(1.0, fl * 4)) * (1 - mx), 3), tint=b.get("heap"))]})
        # A bowl poured full of a batter shows it in that batter's colour (the pale picture takes any).
        batter.append({"start": f, "duration": dur, "tween": nxt <= end, "items": [
            pic(PIC + ("batter_pale" if b.get("liquid") and b.get("batter") else "batter"), (125, 28),
                name="batter", y=RIM_Y + 4 - 10 * mx, scaleX=0.5 + 0.5 * mx,
                scaleY=0.5 + 0.5 * mx, alpha=round(mx, 3), tint=b.get("batter"))]})
    # The swirl turns while the batter is mixed, a third of a turn every four frames.
    for (a, z) in mixes:
        f = a
        rot = 0
        while f < z:
            n = min(f + 4, z)
            swirl.append({"start": f, "duration": n - f, "tween": True, "items": [
                pic(PIC + "swirl", (80, 80), name="swirl", y=RIM_Y + 2, scaleY=0.3, scale=None, rotation=rot,
                    alpha=0.8)]})
            rot = (rot + 120) % 360
            f = n
        # Leave the swirl behind at the mix's end frame.
        swirl.append({"start": z, "duration": 1, "items": [
            pic(PIC + "swirl", (80, 80), name="swirl", y=RIM_Y + 2, scaleY=0.3, rotation=rot, alpha=0)]})
    for kf in swirl:
        for it in kf["items"]:
            it.pop("scale", None)
            it["scaleX"] = 1.0
    # What pours is shown tipped over the bowl while its segment plays (the step hides the real one), with its
    # stream; the mixing tool stands in the batter while the finger holds it.
    S = BOWL_SCALE
    pourer, tool = [], []
    for (a, z, key, pose) in pours:
        if z - a < 3:
            continue
        if pose == "spoon":
            pourer.append({"start": a + 1, "duration": z - a - 2, "tween": True, "items": [
                pic("shell/spoon", (30, 40), name="pourer", x=10, y=-70, rotation=-40, scale=0.75)]})
            pourer.append({"start": z - 1, "duration": 1, "items": [
                pic("shell/spoon", (30, 40), name="pourer", x=10, y=-70, rotation=-150, scale=0.75)]})
            continue
        picture, (w, h), scale, cap = ITEMS[key]
        picture = OPEN.get(key, picture)
        at, d = origin(key, b.get("standing", False))
        if pose == "tilt":
            cx, cy, rot = b.get("park", (50, -100)) + (-60,)
            ox, oy = stream_start(picture, at, d, scale, cx, cy)
            pourer.append({"start": a + 1, "duration": z - a - 1, "items": jug_batter(key, cx, cy, S) + [
                pic(picture, at, name="pourer", x=cx / S, y=cy / S, rotation=rot, scale=scale / S,
                    tint=TINT.get(key))]})
            stream.append({"start": a + 1, "duration": z - a - 1, "items": [
                pic(PIC + STREAMS.get(key, "stream"), (20, 4), name="stream", x=ox / S, y=oy / S,
                    scaleY=round((RIM_Y + 6 - oy / S) / 166, 3), scaleX=0.8, tint=STREAM_TINT.get(key))]})
        else:  # shaken upside down
            f = a + 1
            k = 0
            while f < z:
                n = min(f + 3, z)
                sx, sy, srot = b.get("shake", (50, -80, -120))
                pourer.append({"start": f, "duration": n - f, "items": [
                    pic(picture, at, name="pourer", x=sx / S, y=sy / S,
                        rotation=srot + (10 if k % 2 else -10), scale=scale / S)]})
                f, k = n, k + 1
    tool = mixing_tool(b.get("tool", "mixer"), mixes)
    layers = [
        {"name": "bowl", "keyframes": [{"start": 1, "items": [pic("bowl", BOWL_ORIGIN, name="art")]}]},
        {"name": "heap", "keyframes": heap},
        {"name": "batter", "keyframes": batter},
        {"name": "swirl", "keyframes": swirl or [{"start": 1, "items": []}]},
        {"name": "tool", "keyframes": tool or [{"start": 1, "items": []}]},
        {"name": "pourer", "keyframes": pourer or [{"start": 1, "items": []}]},
        {"name": "stream", "keyframes": stream or [{"start": 1, "items": []}]},
    ]
    # Plain children the game names in the bowl (nothing touches them).
    if b.get("children"):
        layers.append({"name": "children", "keyframes": [{"start": 1, "items": [
            pic(PIC + "spoonful", (30, 20), name=c, x=-200, y=-40, alpha=0) for c in b["children"]]}]})
    layers.append({"name": "hit", "keyframes": [{"start": 1, "items": [
        {"type": "rect", "name": "bowlhit", "rect": [-150, -130, 300, 170], "color": "#00000000"}]}]})
    return {"name": name, "frames": end, "layers": layers}


# What each of recipe 1's items brings to its bowl: whether it is dry (it joins the heap) or wet (a pool under
# it), its colour in the heap or pool, its colour once mixed into the batter, and how strongly it colours the
# mixture.
INGREDIENTS = {
    "flour": (True, "#ffffff", "#ffeab0", 1.0),
    "sugar": (True, "#fffdf7", "#fff3cf", 0.6),
    "spoon": (True, "#8f4a1c", "#8a4a1e", 3.0),  # a spoonful of cocoa from the jar
    "shaker": (True, "#9a5526", "#8a4a1e", 3.0),  # cocoa shaken in
    "milk": (False, "#ffffff", "#fffcf6", 0.8),
    "milk_cap": (False, "#ffffff", "#fffcf6", 0.8),
    "oil_cap": (False, "#ffe27a", "#ffd866", 0.4),
    # What recipes 3 and 2 pour besides.
    "cocoa": (True, "#8f4a1c", "#8a4a1e", 3.0),
    "butter": (True, "#fff1b0", "#ffe9a0", 0.5),
    "cream": (False, "#ffefc4", "#fff6e6", 0.6),
    "vanilla": (False, "#8b5a3c", "#f0d9b5", 0.15),
    "syrup": (False, "#7a4428", "#8a4a1e", 1.5),
    "pink": (False, "#ff8fb1", "#ffb7c9", 1.0),
}


# The same for the items of the bowl's second form (recipes 5 and 6, named as in make_bowl2.py): a bottle
# pours in the colour it is tinted, and the shaker with the brown label shakes cocoa in, as recipe 1's does.
SECOND_FORM_INGREDIENTS = dict(
    {k: INGREDIENTS[k] for k in ("flour", "sugar", "cocoa", "shaker", "butter", "milk")},
    milk_bottle=INGREDIENTS["milk"], oil=INGREDIENTS["oil_cap"], cream=(False, "#fff8e6", "#fff6e6", 0.6),
    vanilla=(False, "#f2c893", "#f6e2bd", 0.3),
    syrup=(False, "#f6a3b8", "#ffc2d1", 1.0),
    juice=(False, "#ffd36b", "#ffe08a", 1.0),
    honey=(False, "#f4b042", "#f8cc70", 0.6),
    egg=(False, "#fffdf6", "#ffd36b", 1.0),
)
# Where the eggs lie in a bowl they were cracked into (as make_bowl2.py's egg bowl drops them), on the bowl's
# own px.
EGGS_LYING = [(-45, -6), (40, -2), (0, 8)]


def blend(parts):
    """The weighted mean of [(colour, weight)] as "#rrggbb"."""
    total = sum(w for _, w in parts)
    rgb = [sum(int(c[1 + 2 * i:3 + 2 * i], 16) * w for c, w in parts) / total for i in range(3)]
    return "#" + "".join("%02x" % round(v) for v in rgb)


def mixture_at(b, f):
    """The bowl's contents at frame f: how much of the heap and the pool show (0..1), their colours, and how far
    it is mixed (0..1) with the batter's colour. A pour counts in proportion over its segment."""
    heap, pool, batter = [], [], []
    dry_pours, dry_done = 0, 0.0
    for (a, z, key, _) in b["pours"]:
        share = 1.0 if f >= z else max(0.0, (f - a) / (z - a)) if f > a else 0.0
        if (key or "spoon") not in INGREDIENTS:
            continue
        dry, look, mixed, weight = INGREDIENTS[key or "spoon"]
        dry_pours += dry
        dry_done += share if dry else 0.0
        if share <= 0:
            continue
        (heap if dry else pool).append((look, weight * share))
        batter.append((mixed, weight * share))
    # A batter the bowl holds from the start, (colour, weight), goes into the mixture with the rest.
    if b.get("holds"):
        batter.append(b["holds"])
    mix_frames = sum(z - a for a, z in b["mixes"])
    mixed = sum(min(max(f - a, 0), z - a) for a, z in b["mixes"]) / mix_frames
    amount = lambda parts: min(1.0, 4 * sum(w for _, w in parts))
    return dict(heap=amount(heap), heap_tint=blend(heap) if heap else "#ffffff",
                pool=amount(pool), pool_tint=blend(pool) if pool else "#ffffff",
                mixed=mixed, batter_tint=blend(batter) if batter else "#ffffff",
                dry_share=dry_done / dry_pours if dry_pours else 0.0)


def show_the_mixture(symbol, b):
    """The bowls show what went in: the dry heap takes the colour of what was poured on it (the cocoa
    browns it), what is wet lies in a pool under it in its own colour, and mixing turns both into a batter of
    the colour of everything in the bowl. Rewrites the heap and batter keyframes of `symbol`; the pale batter
    picture takes every colour.

    A bowl that `holds` a batter from the start (the steps before made it) shows it filling the bowl: what
    is poured on it stays small in the middle, a heap on a pool, with the batter round them, until mixing
    turns all of it into the new batter."""
    held = b.get("holds")
    if not held:
        return show_what_lies(symbol, b)
    layers = {l["name"]: l for l in symbol["layers"]}
    for key in layers["heap"]["keyframes"]:
        m = mixture_at(b, key["start"])
        item = key["items"][0]
        item["alpha"] = round(m["heap"] * (1 - m["mixed"]), 3)
        item["tint"] = m["heap_tint"]
        if held:  # it grows with the dry things only
            s = 0.2 + 0.25 * m["dry_share"]
            item.update(scaleX=round(0.95 * s * (1 - 0.4 * m["mixed"]), 3), scaleY=round(s * (1 - 0.6 * m["mixed"]), 3))
    for key in layers["batter"]["keyframes"]:
        m = mixture_at(b, key["start"])
        item = key["items"][0]
        pool = 0.85 * m["pool"] * (1 - m["mixed"])
        grown = max(m["mixed"], 0.75 * m["pool"])
        scale = 0.6 + 0.4 * m["mixed"] if held else 0.5 + 0.5 * grown
        item.update(picture=PIC + "batter_pale", alpha=round(max(m["mixed"], pool), 3),
                    scaleX=round(scale, 3), scaleY=round(scale, 3),
                    tint=m["batter_tint"] if m["mixed"] > 0 else m["pool_tint"])
    # The pool lies under the heap, and the batter held under both.
    order = [l["name"] for l in symbol["layers"]]
    i, j = order.index("heap"), order.index("batter")
    symbol["layers"][i], symbol["layers"][j] = symbol["layers"][j], symbol["layers"][i]
    if held:
        symbol["layers"].insert(order.index("bowl") + 1, {"name": "held", "keyframes": [
            {"start": 1, "items": [held_batter(held[0])]}]})
    return symbol


# Where the wet things poured after the first one lie (bowl px from the rim's middle): on the first one's pool
# either side of the heap, behind and then in front of it; or on the heap itself, where they would not show
# on the pool (the milk on the white flour shows on the pool, the oil on the flour).
RING_SPOTS = [(78, -10), (-78, -10), (78, 5), (-78, 5)]
HEAP_SPOTS = [(-26, -12), (26, -9), (0, -22)]


def mixed_by(b, z):
    """The mix range that mixes what a pour ending at frame z brought (None: nothing mixes it)."""
    return next((m for m in b["mixes"] if m[0] >= z), None)


def lying_at(b, f):
    """What lies in a bowl that holds nothing from the start, at frame f. Each mix range mixes what was poured
    before it: that turns, as the range plays, into the batter (of the colour of everything mixed so far).
    What is poured and not mixed yet lies on it, or in the empty bowl: the dry things in one heap of their
    colour, each wet thing in a pool of its own colour (`pools`: by pour, its look, alpha and share)."""
    mixes = b["mixes"]
    progress = lambda m: min(1.0, max(0.0, (f - m[0]) / (m[1] - m[0]))) if m else 0.0
    pending = next((m for m in mixes if f < m[1]), None)
    batter, dry, pools = [], [], {}
    dry_pours, dry_done, wet = 0, 0.0, False
    p = progress(pending)
    for i, (a, z, key, _) in enumerate(b["pours"]):
        dry_item, look, mixed, weight = INGREDIENTS[key or "spoon"]
        share = 1.0 if f >= z else max(0.0, (f - a) / (z - a))
        into = mixed_by(b, z)
        mf = progress(into)
        if mf > 0:
            batter.append((mixed, weight * share * mf))
        if into is not pending:
            continue  # mixed in already, or poured by a later part of the step
        if dry_item:
            dry_pours += 1
            dry_done += share
            if share > 0:
                dry.append((look, weight * share))
        else:
            wet = True
            pools[i] = (look, round(min(1.0, 3 * share) * (1 - p), 3), share)
    on_batter = any(f >= z for _, z in mixes) and pending is not mixes[0]
    return dict(made=progress(mixes[0]) if mixes else 0.0, batter_tint=blend(batter) if batter else "#ffffff",
                on_batter=on_batter, mixing=p, heap=min(1.0, 4 * sum(w for _, w in dry)) * (1 - p),
                heap_tint=blend(dry) if dry else "#ffffff", dry_share=dry_done / dry_pours if dry_pours else 0.0,
                wet=wet, pools=pools)


def pool_places(b):
    """Where each wet pour of a bowl lies, by pour: ("first", None) for the first of what one mix range
    mixes (round the heap, or in the middle of the batter), else ("ring", spot) or ("heap", spot)."""
    places, seen = {}, {}
    for i, (a, z, key, _) in enumerate(b["pours"]):
        dry_item, look, _, _ = INGREDIENTS[key or "spoon"]
        if dry_item:
            continue
        group = seen.setdefault(mixed_by(b, z), {"ring": 0, "heap": 0, "any": False})
        if not group["any"]:
            group["any"] = True
            places[i] = ("first", None)
            continue
        # On the heap where the heap shows and is of another colour than what is poured.
        m = lying_at(b, a)
        tint = m["heap_tint"]
        far = sum(abs(int(look[1 + 2 * c:3 + 2 * c], 16) - int(tint[1 + 2 * c:3 + 2 * c], 16)) for c in range(3))
        where = "heap" if m["heap"] > 0.5 and far > 120 and group["heap"] < len(HEAP_SPOTS) else "ring"
        spots = HEAP_SPOTS if where == "heap" else RING_SPOTS
        places[i] = (where, spots[group[where] % len(spots)])
        group[where] += 1
    return places


def show_what_lies(symbol, b):
    """The first form's bowls show each thing poured in as it lies (lying_at), then mixed: rewrites the heap
    and batter layers of `symbol`, with a layer per wet pour ("pool1", ...) under the heap or, for what lies
    on it, over it. The pale batter picture takes every colour."""
    end = b["end"]
    keys = sorted({1, end} | {f for (a, z, _, _) in b["pours"] for f in (a, z)} | {f for m in b["mixes"] for f in m})
    looks = [(f, lying_at(b, f)) for f in keys]

    def batter(m):
        made = m["made"]
        return pic(PIC + "batter_pale", (125, 28), name="batter", y=round(RIM_Y + 4 - 10 * made, 3),
                   scale=round(0.5 + 0.5 * made, 3), alpha=round(made, 3), tint=m["batter_tint"])

    def heap(m):
        ds, p = m["dry_share"], m["mixing"]
        s = 0.2 + 0.25 * ds if m["on_batter"] else 0.15 + (0.4 if m["wet"] else 0.85) * ds
        return pic(PIC + "flour_heap", (120, 60), name="heap", y=RIM_Y + 16, scaleX=round(0.95 * s * (1 - 0.4 * p), 3),
                   scaleY=round(s * (1 - 0.6 * p), 3), alpha=round(m["heap"], 3), tint=m["heap_tint"])

    def pool(i, n, where, spot):
        last = [None]

        def make(m):
            if i not in m["pools"]:  # mixed in: it faded out where it lay
                return [dict(last[0], alpha=0)] if last[0] else []
            look, alpha, s = m["pools"][i]
            if where == "first" and m["on_batter"]:  # on the batter, in its middle
                x, y, sx, sy = 0, RIM_Y + 2, 0.35 + 0.25 * s, 0.3 + 0.15 * s
            elif where == "first":  # round the heap, filling the bowl's opening
                x, y, sx, sy = 0, RIM_Y + 6, 0.5 + 0.4 * s, 0.4 + 0.3 * s
            elif where == "ring":
                (x, y), sx, sy = spot, 0.24 + 0.08 * s, 0.22 + 0.06 * s
            else:
                (x, y), sx, sy = spot, 0.28 + 0.08 * s, 0.24 + 0.06 * s
            last[0] = pic(PIC + "batter_pale", (125, 28), name="pool%d" % n, x=x, y=y, scaleX=round(sx, 3),
                          scaleY=round(sy, 3), alpha=alpha, tint=look)
            return last[0]
        return {"name": "pool%d" % n, "keyframes": keyed(looks, end, make)}

    places = sorted(pool_places(b).items())
    pools = [(pool(i, n + 1, *place), place[0]) for n, (i, place) in enumerate(places)]
    contents = [{"name": "batter", "keyframes": keyed(looks, end, batter)}]
    contents += [l for l, where in pools if where != "heap"]
    contents.append({"name": "heap", "keyframes": keyed(looks, end, heap)})
    contents += [l for l, where in pools if where == "heap"]
    rest = [l for l in symbol["layers"] if l["name"] not in ("bowl", "heap", "batter")]
    symbol["layers"] = [l for l in symbol["layers"] if l["name"] == "bowl"] + contents + rest
    return symbol


def held_batter(colour, name="held"):
    """A batter filling a bowl's opening, as a mixed batter lies once mixed."""
    return pic(PIC + "batter_pale", (125, 28), name=name, y=RIM_Y - 6, tint=colour)


def loader_symbol(name, b):
    end = b["end"]
    return {"name": name + "_loader", "frames": end, "layers": [
        {"name": "frame", "keyframes": [{"start": 1, "items": [pic("shell/loader_frame", (320, 42))]}]},
        {"name": "fill", "keyframes": [
            {"start": 1, "duration": end - 1, "tween": True,
             "items": [pic("shell/loader_fill", (0, 22), name="fill", x=-294, y=-3, scaleX=0.02)]},
            {"start": end, "items": [pic("shell/loader_fill", (0, 22), name="fill", x=-294, y=-3, scaleX=1)]}]},
    ]}


# How a poured item looks once home: faded.
USED_ALPHA = 0.55


def item_symbol(step, n, key, shadowed=True, standing=False):
    picture, (w, h), scale, cap = ITEMS[key]
    at, _ = origin(key, standing)
    body = pic(picture, at, name="art", scale=scale, tint=TINT.get(key))
    used = dict(body, alpha=USED_ALPHA)
    # What is opened (its cap off, or a look of its own) shows that at frame 2, in the hand too, and comes
    # home from its pour emptied at frame 3: faded, as the other poured items are at frame 2.
    opened = dict(body, picture=OPEN[key]) if key in OPEN else body
    base = {True: STAND, "hang": h * scale - HANG}.get(standing, h * scale / 2)
    # The shadow lies under what is drawn (a standing item is placed by its drawing's base already).
    ground = base if standing is True else base - FOOT.get(key, 0) * scale
    shadow = pic(PIC + "shadow", (80, 15), name="shadow%d" % n, y=ground + 4, scale=w * scale / 150)
    frames = 3 if key == "jug" or key in OPEN or cap else 2
    art = [{"start": 1, "items": [body]}]
    if key == "jug":
        art.append({"start": 2, "items": [body]})
    elif key in OPEN or cap:
        art += [{"start": 2, "duration": 1, "items": [opened]}, {"start": 3, "items": [dict(opened, alpha=USED_ALPHA)]}]
    else:
        art.append({"start": 2, "items": [used]})
    layers = [
        {"name": "shadow", "keyframes": [{"start": 1, "duration": frames, "items": [shadow] if shadowed else []}]},
        {"name": "art", "keyframes": art},
    ]
    if key == "jug":  # full, half, empty
        fill = [pic("bowls/jug_fill", (52, 158), name="fill", x=-6 * scale, y=base - 6 * scale - 6,
                    scale=scale, scaleY=scale * v) for v in (1, 0.5)]
        layers.insert(1, {"name": "fill", "keyframes": [{"start": 1, "items": [fill[0]]},
                                                        {"start": 2, "items": [fill[1]]},
                                                        {"start": 3, "items": []}]})
    if cap:
        neck = base - h * scale + cap * scale
        layers.append({"name": "cap", "keyframes": [
            {"start": 1, "items": [pic(PIC + "cap", (24, 30), name="cap", y=neck + 6, scale=0.8)]},
            # Opened, the cap is off and the open neck shows: a cap laid beside the bottle would hang in
            # the air beside it while the bottle is carried and poured.
            {"start": 2, "duration": 1, "items": [pic(PIC + "neck_open", (17, 6), name="cap", y=neck + 3, scale=0.8)]},
            {"start": 3, "items": [pic(PIC + "neck_open", (17, 6), name="cap", y=neck + 3, scale=0.8,
                                       alpha=USED_ALPHA)]}]})
    return {"name": "%s.item%d" % (step, n), "frames": frames, "layers": layers}


def step_symbol(step, bowl, items, jar):
    layers = [{"name": "bowl", "keyframes": [{"start": 1, "items": [
                  {"type": "symbol", "symbol": bowl, "name": "bowl", "x": BOWL_X, "y": BOWL_Y,
                   "scale": BOWL_SCALE}]}]},
              {"name": "loader", "keyframes": [{"start": 1, "items": [
                  {"type": "symbol", "symbol": bowl + "_loader", "name": "loader_mc", "x": 640, "y": 150,
                   "scale": 0.6}]}]}]
    # Items wait off the right edge until they slide in.
    placed = []
    for i, key in enumerate(items):
        placed.append({"type": "symbol", "symbol": "%s.item%d" % (step, i + 1), "name": "item%d" % (i + 1),
                       "x": 1480 + 160 * i, "y": 480})
    if jar:
        # The jar stands directly on its step: it calls the step it is placed on when the spoon is full.
        placed.append({"type": "symbol", "symbol": "fgfgvfg_2774", "name": "coco1", "x": 1500, "y": 486})
        placed.append({"type": "symbol", "symbol": "kessa.spoon", "name": "spoon", "x": 1700, "y": 528})
    layers.append({"name": "items", "keyframes": [{"start": 1, "items": placed}]})
    layers.append({"name": "hand", "keyframes": [{"start": 1, "items": [
        {"type": "symbol", "symbol": "kessa.hand", "name": "hand_mc", "x": -200, "y": -200}]}]})
    layers.append({"name": "blocker", "keyframes": [{"start": 1, "items": [
        {"type": "rect", "name": "stop_mc", "rect": [0, 0, 1280, 768], "color": "#00000000"}]}]})
    return {"name": step, "frames": 1, "layers": layers}


def shared_symbols():
    # The hint hands: a step places its hand where its row says, 100 to 200 px above what the hint is for, so
    # the finger reaches down to touch it: "kessa.hand" HAND_REACH px, "kessa.hand_near" HAND_REACH_NEAR px
    # (for the steps whose hints stand 100 px above small things). The finger taps there (lifts 24 px and
    # comes down) and, for a drag, its `tip` slides to the target (steps.hint_hand). `fingertip` marks
    # where the finger touches. Each hand also has a hidden second pose, `tip_on`, whose fingertip touches
    # the hand's place itself (for hints given at a small control, like an oven's knob and switch): it
    # rests pressing there and lifts only a little, so that the finger stays on the control all the time.
    def hand_at(y):
        return [pic("shell/hand", (38, 8), name="hand", rotation=180, scale=0.8, y=y)]

    def bob_symbol(name, reach):
        if reach == 0:
            keys = [{"start": 1, "duration": 14, "items": hand_at(0)},
                    {"start": 15, "duration": 4, "tween": True, "items": hand_at(0)},
                    {"start": 19, "duration": 3, "tween": True, "items": hand_at(-ON_PLACE_LIFT)},
                    {"start": 22, "duration": 3, "items": hand_at(0)}]
        else:
            keys = [{"start": 1, "duration": 12, "tween": True, "items": hand_at(reach)},
                    {"start": 13, "duration": 12, "items": hand_at(reach - 24)}]
        return {"name": name, "frames": 24, "layers": [
            {"name": "hand", "keyframes": keys},
            {"name": "fingertip", "keyframes": [{"start": 1, "items": [
                {"type": "rect", "name": "fingertip", "rect": [-3, reach - 3, 6, 6], "color": "#00000000"}]}]}]}

    def hand_symbols(name, reach):
        hand = {"name": name, "class": "steps.hint_hand", "frames": 1, "layers": [
            {"name": "tip_on", "keyframes": [{"start": 1, "items": [
                {"type": "symbol", "symbol": "kessa.hand_on_bob", "name": "tip_on", "visible": False}]}]},
            {"name": "tip", "keyframes": [{"start": 1, "items": [
                {"type": "symbol", "symbol": name + "_bob", "name": "tip"}]}]}]}
        return [bob_symbol(name + "_bob", reach), hand]

    # The spoon waiting beside the jar stands on the end of its handle, so that its place is where it stands
    # on the counter, whatever lies below the counter top; a finger carries it by that end. Loaded, it leans
    # out towards the bowl with the spoonful on its head: handed back with the finger still on the jar, an
    # upright spoon read as standing in the jar.
    head = SPOON_FOOT - 40
    lean = math.radians(SPOON_LEAN)
    at_head = dict(x=round(head * math.sin(lean), 1), y=round(-head * math.cos(lean), 1), rotation=SPOON_LEAN)
    spoon = {"name": "kessa.spoon", "frames": 2, "layers": [
        {"name": "spoon", "keyframes": [
            {"start": 1, "duration": 1, "items": [pic("shell/spoon", (30, SPOON_FOOT), name="art")]},
            {"start": 2, "items": [pic("shell/spoon", (30, SPOON_FOOT), name="art", rotation=SPOON_LEAN)]}]},
        {"name": "full", "keyframes": [{"start": 2, "items": [pic(PIC + "spoonful", (35, 22), name="full",
                                                                  scale=0.7, **at_head)]}]}]}
    return ([bob_symbol("kessa.hand_on_bob", 0)] + hand_symbols("kessa.hand", HAND_REACH)
            + hand_symbols("kessa.hand_near", HAND_REACH_NEAR) + hand_symbols("kessa.hand_above", HAND_REACH_ABOVE)
            + [spoon])


# The bowl props of the other recipes. Per prop: its last frame, the frames its filling grows to (each use's
# stop frame), its mix ranges (where the dry heap turns to batter), the `tool` the step drops in to mix
# (`stirred`: the last range is stirred with the spoon instead) and its plain children. Their frames are
# the ones src/props/bowl_props.cpp stops and calls at.
OTHER_BOWLS = {
    # Recipes 5 and 6 (their items: make_bowl2.py): `adds` names what each use brings to the bowl (None:
    # nothing), so the bowl shows what went in (the five shakes of step 3's shaker each bring some).
    # `tilted`: the uses poured by a tilt, each shown tipped where the step held it (`tilt_at` from the bowl,
    # the row's place) with its stream while its segment plays: the step hides the item when its turn ends.
    # `shaken`: the uses of a shake item, which the step hides from its first shake until it comes home: it
    # shows shaking where it was held (`shake_at`: x, y, angle) and waits there between the shakes.
    "zxsdBNVNV_4057": dict(end=286, uses=[55, 85, 115, 118, 124, 133, 141, 145], mixes=[(146, 185), (185, 286)],
                           adds=["flour", "sugar", "cocoa"] + ["shaker"] * 5, tool="mixer", stirred=True,
                           tilted=[0, 1, 2], tilt_at=(100, -150), shaken=[3, 4, 5, 6, 7], shake_at=(50, -80, -120)),
    "swr_4086": dict(end=390, uses=[20, 60, 120, 149, 179, 209, 239], mixes=[(240, 289), (289, 390)],
                     adds=["butter", "sugar", "milk_bottle", "oil", "vanilla", "syrup", "juice"], tool="mixer",
                     stirred=True, tilted=[0, 1, 2, 3, 4, 5, 6], tilt_at=(100, -150)),
    # Step 5's bowl is the one step 2 cracked the eggs into: they lie in it as they fell, the sugar heaps on
    # them, and mixing makes the yellow batter that step 6 scoops.
    "swcvb_4121": dict(end=32, uses=[6], mixes=[(7, 32)], adds=["sugar"], holds=["egg"] * 3,
                       tool="mixer", tilted=[0], tilt_at=(100, -100)),
    "ggh_4195": dict(end=36, uses=[10], mixes=[(12, 36)], adds=["oil"], tool="mixer", tilted=[0],
                     tilt_at=(100, -100)),
    "fdfgg_4212": dict(end=64, uses=[7, 14, 39], mixes=[(41, 64)], adds=["flour", "sugar", "milk"], tool="mixer",
                       tilted=[0, 1, 2], tilt_at=(100, -100)),
    "zdxggg_4617": dict(end=61, uses=[10, 35], mixes=[(37, 61)], adds=["flour", "oil"], tool="whisk"),
    "cxv_4805": dict(end=76, uses=[10, 36], mixes=[(37, 76)], adds=["flour", "milk"], tool="whisk"),
    "hjk_4642": dict(end=76, uses=[20, 50], mixes=[(51, 76)], adds=["milk", "sugar"], tool="whisk"),
    "szfgj_4658": dict(end=339, uses=[40, 55, 70, 141, 170], mixes=[(72, 111), (172, 239), (239, 339)],
                       adds=["milk", "cream", "syrup", "flour", "sugar"], tool="mixer", stirred=True),
    "zxdfg_4779": dict(end=125, uses=[2, 31, 61, 90], mixes=[(91, 125)], adds=["butter", "milk", "oil", "sugar"],
                       tool="whisk"),
    # Recipe 6's step 11: a drop, a pour and its shakes (which bring nothing), the stir, then the same again.
    "czf_4814": dict(end=220, uses=[2, 41, 100, 142, 181, 193, 210, 220], mixes=[(100, 139)],
                     adds=["butter", "oil", None, "butter", "milk", None, None, None]),
    "cxdr_4835": dict(end=345, uses=[40, 80, 120, 171, 251, 305],
                      mixes=[(123, 161), (172, 211), (252, 291), (307, 345)], blender=True),
    "zase_4893": dict(end=326, uses=[55, 95, 135, 160, 185], mixes=[(187, 225), (225, 326)],
                      adds=["milk_bottle", "vanilla", "sugar", "juice", "honey"], tool="mixer", stirred=True),
    "hghng_3606": dict(end=150, uses=[20, 30, 50, 70, 90, 110], mixes=[(111, 150)], tool="mixer"),
    "hghngcopy_3718": dict(end=101, uses=[20, 41, 61], mixes=[(62, 101)], tool="mixer"),
    "hghbg_3748": dict(end=65, uses=[5, 20, 25, 36, 54], mixes=[(55, 65)], tool="whisk"),
    # Recipe 4's step 3: the taps on its last item stir the heap to batter (51 to 64, then to 81).
    "vcfgfg_3579": dict(end=81, uses=[2, 30, 50], mixes=[(51, 81)]),
}
# The cups under the piping cone: the frame the cream is piped in by, and plain children.
CONE_CUPS = {"hhrhrcopy20_2887": (20, []), "hhrhrcopy21_2898": (20, ["cone2"]), "xawsdsdszdx_376": (40, []),
             "xwsdsAdsdsdxcopy_378": (45, [])}
ROLL_CAKE = ("sadc54sdcsdccopy_430", 60)
BP = PIC + "bowlprops/"


def keyed(points, end, make):
    """Tweened keyframes through [(frame, value)], each drawn by make(value) (an item or a list of them), held
    after the last point."""
    points = sorted(points, key=lambda p: p[0])
    out = []
    for i, (f, v) in enumerate(points):
        nxt = points[i + 1][0] if i + 1 < len(points) else end + 1
        items = make(v)
        out.append({"start": f, "duration": nxt - f, "tween": nxt <= end,
                    "items": items if isinstance(items, list) else [items]})
    return out


def other_bowl_symbol(name, b):
    end, uses, mixes = b["end"], b["uses"], b.get("mixes", [])
    # The heap grows use by use to a full bowl; each mix range turns more of it into batter.
    fill = [(1, 0.0)] + [(f, (i + 1) / len(uses)) for i, f in enumerate(uses)]
    mixed = [(1, 0.0)]
    for i, (a, z) in enumerate(mixes):
        mixed += [(a, i / len(mixes)), (z, (i + 1) / len(mixes))]
    mixed = sorted(dict(mixed).items())

    def at(points, f):
        """The piecewise-linear value of points [(frame, value)] at frame f, held after the last one."""
        prev = points[0]
        for p in points:
            if p[0] <= f:
                prev = p
            else:
                return prev[1] + (p[1] - prev[1]) * (f - prev[0]) / (p[0] - prev[0])
        return prev[1]

    keys = sorted({f for f, _ in fill} | {f for f, _ in mixed})
    both = [(f, (at(fill, f), at(mixed, f))) for f in keys]

    def heap(v):
        fl, mx = v
        s = 0.15 + 0.85 * fl
        if b.get("eggs"):  # cracked eggs: a yellow pool that widens egg by egg
            return pic(PIC + "batter", (125, 28), name="heap", y=RIM_Y + 6, scaleX=0.3 + 0.6 * fl,
                       scaleY=0.4 + 0.5 * fl, alpha=1 if fl > 0 else 0)
        return pic(PIC + "flour_heap", (120, 60), name="heap", y=RIM_Y + 16, scaleX=0.95 * s * (1 - 0.4 * mx),
                   scaleY=s * (1 - 0.6 * mx), alpha=round(min(1.0, fl * 4) * (1 - mx), 3))

    def batter(v):
        mx = v[1]
        return pic(PIC + "batter", (125, 28), name="batter", y=RIM_Y + 4 - 10 * mx, scaleX=0.5 + 0.5 * mx,
                   scaleY=0.5 + 0.5 * mx, alpha=round(mx, 3))

    # The swirl flips side to side every four frames while the batter is mixed.
    swirl = []
    for (a, z) in mixes:
        for k, f in enumerate(range(a, z, 4)):
            swirl.append({"start": f, "duration": min(4, z - f), "items": [
                pic(PIC + "swirl", (80, 80), name="swirl", y=RIM_Y + 2, scaleX=(1.0 if k % 2 else -1.0),
                    scaleY=0.3, alpha=0.8)]})
        swirl.append({"start": z, "duration": 1, "items": []})
    swirl = [kf for i, kf in enumerate(swirl) if not (kf["items"] == [] and i + 1 < len(swirl)
                                                    and swirl[i + 1]["start"] == kf["start"])]
    contents = [{"name": "heap", "keyframes": keyed(both, end, heap)},
                {"name": "batter", "keyframes": keyed(both, end, batter)}]
    if b.get("adds"):
        contents = poured_layers(b, [(f, (poured_at(b, f), at(mixed, f))) for f in keys])
    layers = [{"name": "bowl", "keyframes": [{"start": 1, "items": [pic("bowl", BOWL_ORIGIN, name="art")]}]}]
    layers += contents
    layers.append({"name": "swirl", "keyframes": swirl or [{"start": 1, "items": []}]})
    layers += tilted_pourers(b)
    # The step hides the mixer or whisk it drops in: the bowl shows it at work while the finger holds. A
    # stirred bowl's last range is the spoon's, which the step leaves on the finger.
    if b.get("tool"):
        held = mixes[:-1] if b.get("stirred") else mixes
        layers.append({"name": "tool", "keyframes": mixing_tool(b["tool"], held) or [{"start": 1, "items": []}]})
    placed = []
    for child in b.get("children", []):
        picture = "egg" if child == "egg1" else PIC + "spoonful"
        placed.append(pic(picture, (30, 20), name=child, x=-200, y=-40, alpha=0))
    if b.get("blender"):
        placed.append({"type": "symbol", "symbol": "kessa.blender_button", "name": "bt", "x": 170, "y": 10})
    if placed:
        layers.append({"name": "children", "keyframes": [{"start": 1, "items": placed}]})
    layers.append({"name": "hit", "keyframes": [{"start": 1, "items": [
        {"type": "rect", "name": "bowlhit", "rect": [-150, -130, 300, 170], "color": "#00000000"}]}]})
    return {"name": name, "frames": end, "layers": layers}


def tilted_pourers(b):
    """A second-form bowl's tilt pours: the item turned to -60 degrees where the step held it, as the step left
    it when it hid it, with the stream from its opening, over each tilted use's segment."""
    if not b.get("tilted"):
        return []
    from make_bowl2 import LOOKS  # the items' looks of the second form's steps

    S = BOWL_SCALE
    tx, ty = b["tilt_at"]
    pourer, stream = [], []
    for i in b["tilted"]:
        use, key = b["uses"][i], b["adds"][i]
        start = max([1] + b["uses"][:i] + [z for _, z in b.get("mixes", []) if z <= use])
        if use - start < 3:
            continue
        picture, (w, h), scale, neck, tint = LOOKS[key]
        d = h * scale / 2  # its top above its centre, where it turns
        ox, oy = tx - 0.866 * d, ty - 0.5 * d
        pourer.append({"start": start + 1, "duration": use - start - 1, "items": [
            pic(picture, (w / 2, h / 2), name="pourer", x=round(tx / S, 2), y=round(ty / S, 2), rotation=-60,
                scale=round(scale / S, 4), tint=tint)]})
        if key == "butter":  # a block drops in whole
            continue
        stream.append({"start": start + 1, "duration": use - start - 1, "items": [
            pic(PIC + STREAMS.get(key, "stream"), (20, 4), name="stream", x=round(ox / S, 2), y=round(oy / S, 2),
                scaleY=round((RIM_Y + 6 - oy / S) / 166, 3), scaleX=0.8,
                tint=SECOND_FORM_INGREDIENTS[key][1])]})
    shaken = b.get("shaken", [])
    for i in shaken:
        use, key = b["uses"][i], b["adds"][i]
        start = max([1] + b["uses"][:i])
        picture, (w, h), scale, neck, tint = LOOKS[{"shaker": "salt"}.get(key, key)]  # the steps' name for it
        sx, sy, angle = b["shake_at"]
        # It waits on the rest frame between shakes; after the last it is home again.
        last = use - 1 if i == shaken[-1] else use
        f, k = start + 1, 0
        while f <= last:
            n = min(f + 3, last + 1)
            pourer.append({"start": f, "duration": n - f, "items": [
                pic(picture, (w / 2, h / 2), name="pourer", x=round(sx / S, 2), y=round(sy / S, 2),
                    rotation=angle + (10 if k % 2 else -10), scale=round(scale / S, 4), tint=tint)]})
            f, k = n, k + 1
    return [{"name": "pourer", "keyframes": [{"start": 1, "duration": pourer[0]["start"] - 1, "items": []}] + pourer},
            {"name": "stream", "keyframes": [{"start": 1, "duration": stream[0]["start"] - 1, "items": []}] + stream}]


def poured_at(b, f):
    """What a second-form bowl holds at frame f: the shares of the full bowl that are dry (the heap) and wet (a
    pool under it), and the colours of the heap, the pool and of all of it mixed. Each use pours over its
    frames, from the previous use or mix end up to it; what the bowl `holds` from the start (drawn by
    poured_layers) counts in the mixture and in the full bowl."""
    dry, wet = [], []
    every = [(SECOND_FORM_INGREDIENTS[k][2], SECOND_FORM_INGREDIENTS[k][3]) for k in b.get("holds", [])]
    done = {True: 0.0, False: 0.0}
    for i, (use, key) in enumerate(zip(b["uses"], b["adds"])):
        start = max([1] + b["uses"][:i] + [z for _, z in b.get("mixes", []) if z <= use])
        share = 1.0 if f >= use else max(0.0, (f - start) / (use - start))
        if share <= 0 or key is None:
            continue
        is_dry, look, mixed, weight = SECOND_FORM_INGREDIENTS[key]
        (dry if is_dry else wet).append((look, weight * share))
        every.append((mixed, weight * share))
        done[is_dry] += share
    n = len([k for k in b["adds"] if k]) + len(b.get("holds", []))
    return dict(dry=done[True] / n, wet=done[False] / n, heap_tint=blend(dry) if dry else "#ffffff",
                pool_tint=blend(wet) if wet else "#ffffff", batter_tint=blend(every) if every else "#ffffff")


def poured_layers(b, looks):
    """The contents of a second-form bowl that shows what went in, through `looks` [(frame, (poured_at, mixed))]:
    the dry things heap up in their colour (the cocoa browns the flour), the wet ones lie in a pool under the
    heap in theirs, and mixing turns both into a batter of the colour of everything in the bowl (the pale
    batter picture takes every colour)."""
    end = b["end"]

    def heap(v):
        m, mx = v
        s = 0.15 + 0.85 * m["dry"]
        return pic(PIC + "flour_heap", (120, 60), name="heap", y=RIM_Y + 16, scaleX=round(0.95 * s * (1 - 0.4 * mx), 3),
                   scaleY=round(s * (1 - 0.6 * mx), 3), alpha=round(min(1.0, m["dry"] * 8) * (1 - mx), 3),
                   tint=m["heap_tint"])

    def pool(v):
        m, mx = v
        wet = min(1.0, m["wet"] * 8)
        grown = max(mx, 0.5 * wet + 0.5 * min(1.0, m["dry"] + m["wet"])) if m["wet"] > 0 else mx
        # It lies in the bowl's opening (bowl.svg's inner ellipse, 116 by 18 px round its middle at y -6).
        return pic(PIC + "batter_pale", (125, 28), name="batter", y=RIM_Y + 6,
                   scaleX=round(0.5 + 0.45 * grown, 3), scaleY=round(0.4 + 0.35 * grown, 3),
                   alpha=round(max(mx, 0.9 * wet), 3), tint=m["batter_tint"] if mx > 0 else m["pool_tint"])

    def eggs(v):
        return [pic("yolk", (45, 25), name="yolk%d" % (k + 1), x=x, y=y, scale=1.1, alpha=round(1 - v[1], 3))
                for k, (x, y) in enumerate(EGGS_LYING)]

    # The pool lies under the heap, and the eggs the bowl holds between them, until they are mixed in.
    layers = [{"name": "batter", "keyframes": keyed(looks, end, pool)}]
    if "egg" in b.get("holds", []):
        layers.append({"name": "eggs", "keyframes": keyed(looks, end, eggs)})
    return layers + [{"name": "heap", "keyframes": keyed(looks, end, heap)}]


def cone_cup_symbol(name, end, children):
    # The cups come out of the oven: a baked cake rises out of each paper cup, and the cream goes on it. The
    # oven baked the plain batter with the chocolate batter on it: a golden cake with a chocolate top.
    def cream(t):
        return pic(BP + "cream", (55, 86), name="cream", y=-62, scaleX=0.3 + 0.7 * t, scaleY=0.1 + 0.9 * t,
                   alpha=1 if t > 0 else 0)
    layers = [
        {"name": "cake", "keyframes": [{"start": 1, "items": [pic(BP + "cake_top_choc", (60, 48), name="cake", y=-36)]}]},
        {"name": "cream", "keyframes": keyed([(1, 0.0), (2, 0.05), (end, 1.0)], end, cream)},
        {"name": "cup", "keyframes": [{"start": 1, "items": [pic(PIC + "cuptray/paper_cup", (60, 56), name="art")]}]},
    ]
    if children:
        layers.append({"name": "children", "keyframes": [{"start": 1, "items": [
            pic(BP + "cream", (55, 86), name=c, y=-60, scale=0.3, alpha=0) for c in children]}]})
    return {"name": name, "frames": end, "layers": layers}


def roll_cake_symbol(name, end):
    # Frame 1 the bare sponge; from 2 the filling lies on it; rolling winds the sheet up from its left end
    # into a roll that grows as it travels right.
    left, right = -144, 144

    def sheet(t):
        return pic(BP + "sponge_sheet", (294, 40), name="sheet", x=right + 6, scaleX=max(0.02, 1 - t))

    def filling(t):
        return pic(PIC + "batter", (246, 28), name="filling", x=right - 4, y=-14, scaleX=max(0.02, 1.12 * (1 - t)),
                   scaleY=0.45, alpha=0.95)

    def roll(t):
        return pic(BP + "cake_roll", (60, 60), name="roll", x=left + (right - left) * t, y=-10 - 20 * t,
                   scale=0.25 + 0.75 * t, rotation=round(720 * t) % 360, alpha=1 if t > 0 else 0)
    return {"name": name, "frames": end, "layers": [
        {"name": "sheet", "keyframes": keyed([(1, 0.0), (2, 0.0), (end, 1.0)], end, sheet)},
        {"name": "filling", "keyframes": [{"start": 1, "duration": 1, "items": []}] +
            keyed([(2, 0.0), (end, 1.0)], end, filling)},
        {"name": "roll", "keyframes": keyed([(1, 0.0), (2, 0.02), (end, 1.0)], end, roll)},
    ]}


def blender_button_symbol():
    return {"name": "kessa.blender_button", "frames": 2, "layers": [{"name": "button", "keyframes": [
        {"start": 1, "duration": 1, "items": [pic(BP + "blender_button", (30, 30), name="art")]},
        {"start": 2, "items": [pic(BP + "blender_button", (30, 30), name="art", scale=0.85, alpha=0.8)]}]}]}


# ---- recipes 3 and 2

# Per recipe: its bowls (drawn like recipe 1's: what pours is shown tipped over the bowl while its segment
# plays, the heap grows, the batter is mixed) and its steps: bowl, items in order, and what else stands there.
# An item's key is one of ITEMS; the pour segments follow the bowl's stop frames in src/props/bowl_props.cpp.
CHOC = "#a86f48"
# Recipe 2's batter goes from bowl to bowl: step 2 mixes it, step 3's jug shares it out between two bowls,
# steps 4 and 5 brown each with cocoa and syrup, and steps 6 and 7 pour the cream and the pink syrup on the
# chocolate batter. Each bowl starts as the step before left it.
CUP_BATTER_BOWL = dict(end=151, pours=[(1, 21, "flour", "tilt"), (21, 41, "sugar", "tilt"),
                                       (41, 61, "oil_cap", "tilt"), (61, 81, "vanilla", "tilt"),
                                       (81, 100, "milk", "tilt")], mixes=[(101, 151)], tool="mixer")
CUP_BATTER = mixture_at(CUP_BATTER_BOWL, CUP_BATTER_BOWL["end"])["batter_tint"]
CUP_CHOC_BOWL = dict(end=51, pours=[(1, 16, "cocoa", "tilt"), (16, 25, "syrup", "tilt")], mixes=[(26, 51)],
                     tool="mixer", holds=(CUP_BATTER, 3.0))
CUP_CHOC = mixture_at(CUP_CHOC_BOWL, CUP_CHOC_BOWL["end"])["batter_tint"]
STREAM_TINT["jug"] = CUP_BATTER
RECIPE_BOWLS = {
    "kessaCake": {
        "xvfd_2657": dict(end=101, pours=[(1, 21, "flour", "tilt"), (21, 41, "oil_cap", "tilt"),
                                          (41, 61, "milk_cap", "tilt")], mixes=[(62, 101)], tool="whisk"),
        "bghn_2738": dict(end=161, pours=[(1, 21, "flour", "tilt"), (21, 41, "sugar", "tilt"),
                                          (41, 51, "cocoa", "tilt"), (51, 61, None, "spoon"),
                                          (61, 91, "shaker", "shake"), (91, 121, "butter", "tilt")],
                          mixes=[(122, 161)], tool="whisk", batter=CHOC, shake=(50, -100, -120), children=["item4"]),
        "bgvhb_2806": dict(end=121, pours=[(1, 11, "milk", "tilt"), (11, 21, "cream", "tilt"),
                                           (21, 41, "oil_cap", "tilt"), (41, 61, "vanilla", "tilt"),
                                           (61, 80, "sugar", "tilt")], mixes=[(81, 121)], tool="mixer"),
        "vcfv_2908": dict(end=181, pours=[(1, 21, "flour", "tilt"), (21, 41, "butter", "tilt"),
                                          (41, 71, "shaker", "shake"), (71, 91, "vanilla", "tilt"),
                                          (91, 111, "milk", "tilt"), (111, 130, "cream", "tilt"),
                                          (130, 140, "syrup", "tilt")],
                          mixes=[(141, 181)], tool="mixer", batter=CHOC, shake=(-60, -40, -80), children=["item4"]),
        # Step 13 pours the chocolate syrup alone into an empty bowl: it lies in a pool of its colour, which
        # step 15's bowl holds from the start.
        "hngnhjgy_2992": dict(end=20, pours=[(1, 20, "syrup", "tilt")], mixes=[], batter=CHOC, liquid=True),
    },
    "kessaCup": {
        "dvdfg_1951": CUP_BATTER_BOWL,
        # The jug of batter shares it out between two bowls: what fills them is that batter, not a dry heap.
        "cfvcgv_2009": dict(end=10, pours=[(1, 10, "jug", "tilt")], mixes=[], park=(50, -200), standing="hang",
                            liquid=True, batter=CUP_BATTER),
        # Steps 4 and 5 brown each of those bowls: the batter lies in it from the start, the cocoa heaps up
        # on it, the syrup pools round the heap, and mixing makes it chocolate.
        "sfdcxf_2020": CUP_CHOC_BOWL,
    },
}
# Where the bowl stands, for each recipe's steps (the two-bowl step moves it, the tap-to-pour bowls sit
# further right).
RECIPE_STEPS = {
    "kessaCake": {
        "kessaCake.level2": dict(bowl="xvfd_2657", items=["flour", "oil_cap", "milk_cap", "whisk"]),
        "kessaCake.level5": dict(bowl="bghn_2738", items=["flour", "sugar", "cocoa", "shaker", "butter", "whisk"],
                                 jar=True),
        "kessaCake.level6": dict(bowl="bgvhb_2806", items=["milk", "cream", "oil_cap", "vanilla", "sugar", "mixer"]),
        "kessaCake.level11": dict(bowl="vcfv_2908", items=["flour", "butter", "shaker", "vanilla", "milk", "cream",
                                                           "syrup", "mixer"]),
        "kessaCake.level13": dict(bowl="hngnhjgy_2992", items=["syrup"]),
        # All six stand on the counter from the start, side by side.
        "kessaCake.level15": dict(bowl="setyhcopy_3050", any_order=True,
                                  items=["sprinkles", "strawberry", "cream", "butter", "vanilla", "pink"],
                                  places=[(585 + 115 * i, 532) for i in range(6)]),
    },
    "kessaCup": {
        "kessaCup.level2": dict(bowl="dvdfg_1951", items=["flour", "sugar", "oil_cap", "vanilla", "milk", "mixer"]),
        "kessaCup.level3": dict(bowl="cfvcgv_2009", items=["jug"], second_bowl=True),
        "kessaCup.level4": dict(bowl="sfdcxf_2020", items=["cocoa", "syrup", "mixer"]),
        "kessaCup.level5": dict(bowl="sfdcxf_2020", items=["cocoa", "syrup", "mixer"]),
        "kessaCup.level6": dict(bowl="fgfgbcopy3_2078", items=["cream"], tap=dict(sound=7, item="cream")),
        "kessaCup.level7": dict(bowl="fgfgbcopy_2084", items=["pink"], tap=dict(sound=5, item="pink")),
    },
}
TAP_BOWL_AT = (560, 480)


TOY_SCALE = 0.8
TOY_TIP_X = (8 - 60) * TOY_SCALE  # the arrow's tip at rest, from the toy's point (bowls/toy.svg: tip at x 8)


def toy_symbol(name="bowls.toy", dy=-50):
    """The toy pointer: a smiling arrow that nudges towards what it points at. Drawn `dy` from its point, so
    that it points at the middle of an item standing on that point (or hanging from it). `point` marks the
    arrow's tip at rest. A toy that stands further from the item than the arrow reaches holds out a stick
    (`stick`, grown from under the arrow, and its tip `stick_tip`), which steps.toy_pointer sizes to reach."""
    art = lambda dx: pic("bowls/toy", (60, 55), name="art", x=dx, y=dy, scale=TOY_SCALE)
    span = lambda items: {"start": 1, "duration": 16, "items": items}
    return {"name": name, "frames": 16, "layers": [
        {"name": "stick", "keyframes": [span([
            pic("bowls/toy_stick", (100, 7), name="stick", x=TOY_TIP_X, y=dy, scaleX=0.01, visible=False),
            pic("bowls/toy_stick_tip", (4, 18), name="stick_tip", x=TOY_TIP_X, y=dy, visible=False)])]},
        {"name": "toy", "keyframes": [
            {"start": 1, "duration": 8, "tween": True, "items": [art(0)]},
            {"start": 9, "duration": 7, "tween": True, "items": [art(-14)]},
            {"start": 16, "duration": 1, "items": [art(0)]}]},
        {"name": "point", "keyframes": [span([
            {"type": "rect", "name": "point", "rect": [TOY_TIP_X - 1, dy - 1, 2, 2], "color": "#00000000"}])]}]}


# What each of the any-order bowl's items leaves lying on the chocolate syrup, by item number: the bowl goes
# back to frame 1 after every pour, so these are children the step shows ("poured1" to "poured6"), each on its
# own spot of the bowl's opening.
POURED_MARKS = [
    pic("kessaCake/eat/sprinkles_strands", (66, 25), x=-62, y=-22, scale=0.55),
    pic("kessaCake/eat/fruit_strawberry2", (58, 30), x=58, y=-24, scale=0.75),
    pic(PIC + "batter_pale", (125, 28), x=-8, y=-22, scaleX=0.34, scaleY=0.36, tint="#fff8e6"),
    pic(PIC + "batter_pale", (125, 28), x=78, y=-12, scaleX=0.2, scaleY=0.3, tint="#ffe08a"),
    pic(PIC + "swirl", (80, 80), x=-88, y=-12, scaleX=0.5, scaleY=0.18, tint="#5a3018"),
    pic(PIC + "batter_pale", (125, 28), x=14, y=-8, scaleX=0.3, scaleY=0.3, tint="#ff8fb1"),
]


def any_order_bowl_symbol(name):
    """The any-order bowl: the chocolate syrup step 13 poured lies in it and stays; each pour is a stream
    (from the mouth of the item the step holds tipped over the bowl) and a splash, frames 1 to 30, and what
    it poured stays lying on the syrup (POURED_MARKS)."""
    end = 30
    marks = [dict(m, name="poured%d" % (k + 1), visible=False) for k, m in enumerate(POURED_MARKS)]
    splash = lambda t: pic(PIC + "swirl", (80, 80), name="splash", y=RIM_Y + 2, scaleX=0.6 + 0.6 * t,
                           scaleY=0.25, alpha=round(0.9 * (1 - t), 3))
    return {"name": name, "frames": end, "layers": [
        {"name": "bowl", "keyframes": [{"start": 1, "items": [pic("bowl", BOWL_ORIGIN, name="art")]}]},
        {"name": "cream", "keyframes": [{"start": 1, "items": [
            pic(PIC + "batter_pale", (125, 28), name="cream", y=RIM_Y - 6, tint=CHOC)]}]},
        {"name": "poured", "keyframes": [{"start": 1, "items": marks}]},
        {"name": "stream", "keyframes": [{"start": 1, "duration": 1, "items": []},
            {"start": 2, "duration": 24, "items": [pic(PIC + "stream", (20, 4), name="stream", x=-50, y=-135,
                                                      scaleY=0.78, scaleX=0.8)]},
            {"start": 26, "items": []}]},
        {"name": "splash", "keyframes": [{"start": 1, "duration": 4, "items": []}] +
            keyed([(5, 0.0), (end, 1.0)], end, splash)},
        {"name": "children", "keyframes": [{"start": 1, "items": [
            pic(PIC + "spoonful", (30, 20), name="c3", x=-200, y=-40, alpha=0)]}]},
        {"name": "hit", "keyframes": [{"start": 1, "items": [rect_hit()]}]},
    ]}


def rect_hit(height=170):
    return {"type": "rect", "name": "bowlhit", "rect": [-150, -130, 300, height], "color": "#00000000"}


def jug_batter(key, cx, cy, S):
    """The batter in the jug tipped -60 degrees at (cx, cy) over a bowl drawn at scale S, half full as it
    pours (it comes home half full, then empty), placed as the jug item holds it; none for other items."""
    if key != "jug":
        return []
    _, (w, h), scale, _ = ITEMS[key]
    fx, fy = -6 * scale, h * scale - HANG - 6 * scale - 6
    rx, ry = 0.5 * fx + 0.866 * fy, -0.866 * fx + 0.5 * fy
    return [pic("bowls/jug_fill", (52, 158), name="batter_in_jug", x=(cx + rx) / S, y=(cy + ry) / S,
                rotation=-60, scale=scale / S, scaleY=scale * 0.5 / S)]


def tap_bowl_symbol(name, sound_frame, key):
    """A closed bowl: the lid comes off on the first tap (frame 2), the item pours in (to 20), the lid goes
    back on with the second tap (21)."""
    picture, (w, h), scale, _ = ITEMS[key]
    picture = OPEN.get(key, picture)
    S = 1.0
    at, d = origin(key, "hang")
    cx, cy = 50, -150
    ox, oy = stream_start(picture, at, d, scale, cx, cy)
    lid_on = pic("bowls/bowl_lid", (150, 62), name="lid", y=-8)
    lid_off = pic("bowls/bowl_lid", (150, 62), name="lid", x=-225, y=62, rotation=-8, scale=0.55)
    # What pours in lies in the middle of the chocolate batter that steps 4 and 5 mixed, in its own colour.
    fill = lambda t: pic(PIC + "batter_pale", (125, 28), name="fill", y=RIM_Y - 6, scaleX=0.25 + 0.3 * t,
                         scaleY=0.3 + 0.3 * t, alpha=round(min(1.0, 0.5 + t), 3), tint=STREAM_TINT.get(key, CHOC))
    return {"name": name, "frames": 21, "layers": [
        {"name": "bowl", "keyframes": [{"start": 1, "items": [pic("bowl", BOWL_ORIGIN, name="art")]}]},
        {"name": "batter", "keyframes": [{"start": 1, "items": [held_batter(CUP_CHOC, name="batter")]}]},
        {"name": "fill", "keyframes": [{"start": 1, "duration": sound_frame - 1, "items": []}] +
            keyed([(sound_frame, 0.0), (20, 1.0)], 21, fill)},
        {"name": "pourer", "keyframes": [{"start": 1, "duration": 2, "items": []},
            {"start": 3, "duration": 17, "items": [pic(picture, at, name="pourer", x=cx / S, y=cy / S,
                                                       rotation=-60, scale=scale / S, tint=TINT.get(key))]},
            {"start": 20, "items": []}]},
        {"name": "stream", "keyframes": [{"start": 1, "duration": sound_frame - 1, "items": []},
            {"start": sound_frame, "duration": 20 - sound_frame, "items": [
                pic(PIC + STREAMS.get(key, "stream"), (20, 4), name="stream", x=ox, y=oy,
                    scaleY=round((RIM_Y + 6 - oy) / 166, 3), scaleX=0.8, tint=STREAM_TINT.get(key))]},
            {"start": 20, "items": []}]},
        {"name": "lid", "keyframes": [{"start": 1, "duration": 1, "items": [lid_on]},
                                      {"start": 2, "duration": 19, "items": [lid_off]},
                                      {"start": 21, "items": [lid_on]}]},
        # The closed bowl is tapped, so the whole bowl takes the tap, down to its foot.
        {"name": "hit", "keyframes": [{"start": 1, "items": [rect_hit(height=240)]}]},
    ]}


def recipe_step_symbol(step, st):
    bowl = st["bowl"]
    tap = st.get("tap")
    bx, by = TAP_BOWL_AT if tap else (BOWL_X, BOWL_Y)
    bscale = 1.0 if tap else BOWL_SCALE
    loader = step + ".loader" if (st.get("any_order") or st.get("second_bowl")) else bowl + "_loader"
    layers = [{"name": "bowl", "keyframes": [{"start": 1, "items": [
                  sym(bowl, "bowl", x=bx, y=by, scale=bscale)] + (
                  [sym(bowl, "bowl1", x=-330, y=509.2, scale=BOWL_SCALE)] if st.get("second_bowl") else [])}]},
              {"name": "loader", "keyframes": [{"start": 1, "items": [
                  sym(loader, "loader_mc", x=640, y=150, scale=0.6)]}]}]
    placed = []
    places = st.get("places")
    for i, key in enumerate(st["items"]):
        x, y = places[i] if places else (1480 + 160 * i, 480)
        placed.append(sym("%s.item%d" % (step, i + 1), "item%d" % (i + 1), x=x, y=y))
    if st.get("jar"):
        placed.append(sym("hbjhjuycopy_942", "coco1", x=1500, y=486, scale=0.8))
        placed.append(sym("kessa.spoon", "spoon", x=1700, y=528))
    layers.append({"name": "items", "keyframes": [{"start": 1, "items": placed}]})
    if st.get("toy", not st.get("any_order")):
        toy = "bowls.toy_low" if st.get("second_bowl") or st.get("tap") else "bowls.toy"
        layers.append({"name": "toy", "keyframes": [{"start": 1, "items": [sym(toy, "toy", x=1639, y=520)]}]})
    layers.append({"name": "hand", "keyframes": [{"start": 1, "items": [
        sym("kessa.hand", "hand_mc", x=-200, y=-200)]}]})
    layers.append({"name": "blocker", "keyframes": [{"start": 1, "items": [
        {"type": "rect", "name": "stop_mc", "rect": [0, 0, 1280, 768], "color": "#00000000"}]}]})
    return {"name": step, "frames": 1, "layers": layers}


def segment_loader_symbol(name, segments):
    """A progress clip that fills one 20-frame segment per play (it stops itself at 20, 40, ...)."""
    end = 20 * segments
    return {"name": name, "frames": end, "layers": [
        {"name": "frame", "keyframes": [{"start": 1, "items": [pic("shell/loader_frame", (320, 42))]}]},
        {"name": "fill", "keyframes": keyed([(1, 0.02)] + [(20 * k, k / segments) for k in range(1, segments + 1)],
                                            end, lambda v: pic("shell/loader_fill", (0, 22), name="fill", x=-294,
                                                               y=-3, scaleX=max(0.02, v)))},
    ]}


def recipe_symbols(package):
    symbols = []
    if package == "kessaCake":
        symbols.append(toy_symbol())
        symbols.append(toy_symbol("bowls.toy_low", 70))
    for name, b in RECIPE_BOWLS[package].items():
        bowl = bowl_symbol(name, dict(dict(standing=True), **b))
        # Mixed bowls show what went in as recipe 1's do; the jug's batter and a lone pour keep their look.
        if b["mixes"] and not b.get("liquid"):
            bowl = show_the_mixture(bowl, b)
        symbols.append(bowl)
        symbols.append(loader_symbol(name, b))
    for step, st in RECIPE_STEPS[package].items():
        if st.get("any_order"):
            symbols.append(any_order_bowl_symbol(st["bowl"]))
            symbols.append(segment_loader_symbol(step + ".loader", len(st["items"])))
        if st.get("second_bowl"):
            symbols.append(segment_loader_symbol(step + ".loader", 2))
        if st.get("tap"):
            symbols.append(tap_bowl_symbol(st["bowl"], st["tap"]["sound"], st["tap"]["item"]))
            symbols.append(loader_symbol(st["bowl"], dict(end=21)))
        for i, key in enumerate(st["items"]):
            symbols.append(item_symbol(step, i + 1, key, shadowed=not st.get("any_order"),
                                       standing="hang" if st.get("second_bowl") or st.get("tap") else True))
        symbols.append(recipe_step_symbol(step, st))
    return symbols


def kessa_press_areas(symbols):
    """Recipe 1's bowl items and the jar's spoon take a press over a solid area around their picture, at
    least FINGER px across: a slim bottle or the whisk is found by a finger landing beside it too."""
    for step, (_, items, _) in STEPS.items():
        for i, key in enumerate(items):
            _, (w, h), scale, _ = ITEMS[key]
            pw, ph = max(w * scale + 8, FINGER), max(h * scale + 8, FINGER)
            add_press_pad(symbols, "%s.item%d" % (step, i + 1), [-pw / 2, -ph / 2, pw, ph])
    add_press_pad(symbols, "kessa.spoon", [-FINGER / 2, -SPOON_FOOT, FINGER, 200])


def recipe_press_areas(package, symbols):
    """Every item of the recipe's bowl steps is pressed only inside a press area of a finger's size over all
    it draws (see props/prop.h); the items standing side by side get cells that meet edge to edge."""
    for step, st in RECIPE_STEPS[package].items():
        places = st.get("places")
        cell = places[1][0] - places[0][0] if places and len(places) > 1 else None
        for i in range(len(st["items"])):
            name = "%s.item%d" % (step, i + 1)
            item = next(x for x in symbols if x["name"] == name)
            add_press_pad(symbols, name, finger_area(item, cell), pad_name="hit_area")
    return symbols


def main():
    symbols = shared_symbols()
    for name, b in BOWLS.items():
        symbols.append(show_the_mixture(bowl_symbol(name, b), b))
        symbols.append(loader_symbol(name, b))
    for name, b in OTHER_BOWLS.items():
        symbols.append(other_bowl_symbol(name, b))
    for name, (end, children) in CONE_CUPS.items():
        symbols.append(cone_cup_symbol(name, end, children))
    symbols.append(roll_cake_symbol(*ROLL_CAKE))
    symbols.append(blender_button_symbol())
    for step, (bowl, items, jar) in STEPS.items():
        for i, key in enumerate(items):
            symbols.append(item_symbol(step, i + 1, key))
        symbols.append(step_symbol(step, bowl, items, jar))

    kessa_press_areas(symbols)
    write("assets/library/kessa_bowl.json", symbols)
    for package in RECIPE_STEPS:
        write("assets/library/%s_bowl.json" % package, recipe_press_areas(package, recipe_symbols(package)))


if __name__ == "__main__":
    main()
