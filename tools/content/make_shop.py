#!/usr/bin/env python3
"""Writes the shopping-list step of every recipe, and recipe 1's knife steps and small props:
assets/library/kessa_shop.json (recipe 1), assets/library/<package>_shop.json (the later recipes) and the
pictures in assets/pictures/kessa/shop/.

The entries, product numbers, pages and baskets are the ones the game's rows use (src/<package>/shop_rows.cpp,
src/kessa/list_and_knife_rows.cpp); this script only decides what they look like. The later recipes' shelves
give every product a cell of at least a finger's size (95 stage px) that takes the whole press, its picture
filling the cell. Run it from the repository root after changing either.
"""
import json
import os
import random

from content_kit import add_press_pad, kf, layer, sym

OUT = "assets/pictures/kessa/shop/"
PIC = "kessa/shop/"
INK = "#7a4b2a"
S = f'stroke="{INK}" stroke-width="5" stroke-linejoin="round" stroke-linecap="round"'


def svg(name, w, h, body):
    with open(OUT + name + ".svg", "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n')
        f.write(body.strip() + "\n</svg>\n")


# ---- products, each drawn in a 100 by 100 box, standing on its bottom
PRODUCTS = {
    "butter": f'<rect x="10" y="40" width="80" height="50" rx="8" fill="#ffe08a" {S}/>'
              f'<rect x="10" y="40" width="40" height="50" rx="6" fill="#fff3c4" {S}/>',
    "apple": f'<path d="M50 34 C20 20 6 50 14 72 C22 96 42 94 50 88 C58 94 78 96 86 72 C94 50 80 20 50 34 Z" fill="#e63946" {S}/>'
             f'<path d="M50 34 C50 24 54 16 60 10" fill="none" {S}/><ellipse cx="66" cy="18" rx="10" ry="5" fill="#6ab04c" {S}/>',
    "strawberry": f'<path d="M20 36 C20 70 40 94 50 94 C60 94 80 70 80 36 Z" fill="#e63946" {S}/>'
                  f'<path d="M22 36 L34 24 L42 34 L50 20 L58 34 L66 24 L78 36 Z" fill="#6ab04c" {S}/>'
                  '<circle cx="38" cy="54" r="3" fill="#ffe08a"/><circle cx="60" cy="52" r="3" fill="#ffe08a"/>'
                  '<circle cx="50" cy="70" r="3" fill="#ffe08a"/><circle cx="40" cy="78" r="3" fill="#ffe08a"/>',
    "chocolate": f'<rect x="18" y="14" width="64" height="80" rx="6" fill="#7b4a2d" {S}/>'
                 f'<path d="M18 38 H82 M18 62 H82 M50 14 V94" fill="none" stroke="#5a3320" stroke-width="4"/>'
                 f'<rect x="18" y="66" width="64" height="28" rx="4" fill="#e76f51" {S}/>',
    "honey": f'<path d="M24 36 H76 V86 C76 92 72 94 66 94 H34 C28 94 24 92 24 86 Z" fill="#ffb703" {S}/>'
             f'<rect x="20" y="22" width="60" height="16" rx="5" fill="#c98b55" {S}/>'
             f'<path d="M38 60 L50 52 L62 60 L62 74 L50 82 L38 74 Z" fill="#ffe08a" {S}/>',
    "lemon": f'<ellipse cx="50" cy="62" rx="38" ry="28" fill="#ffe14d" {S}/>'
             f'<path d="M12 62 L4 58 M88 62 L96 58" {S}/><ellipse cx="38" cy="52" rx="10" ry="5" fill="#fff7b0"/>',
    "banana": f'<path d="M14 40 C20 80 70 96 92 66 C70 78 36 70 26 36 Z" fill="#ffd93d" {S}/>'
              f'<path d="M14 40 L20 30 L28 36" fill="#6b4f2a" {S}/>',
    "cherry": f'<path d="M34 70 C40 40 50 24 62 14 C62 34 66 52 70 66" fill="none" {S}/>'
              f'<circle cx="32" cy="74" r="18" fill="#c1121f" {S}/><circle cx="70" cy="72" r="18" fill="#c1121f" {S}/>'
              f'<ellipse cx="70" cy="16" rx="12" ry="6" fill="#6ab04c" {S}/>',
    "jam": f'<rect x="22" y="34" width="56" height="60" rx="10" fill="#c1121f" {S}/>'
           f'<rect x="18" y="20" width="64" height="16" rx="4" fill="#fde9c9" {S}/>'
           f'<path d="M18 20 L26 14 L34 20 L42 14 L50 20 L58 14 L66 20 L74 14 L82 20" fill="none" stroke="#e76f51" stroke-width="4"/>'
           f'<circle cx="50" cy="64" r="13" fill="#fde9c9" {S}/>',
    "cream": f'<path d="M26 34 L50 16 L74 34 V94 H26 Z" fill="#ffd6e0" {S}/>'
             f'<path d="M26 34 H74" {S}/><path d="M36 70 C36 56 64 56 64 70 Z" fill="#ffffff" {S}/>',
    "carrot": f'<path d="M36 30 C44 26 58 26 64 30 L52 96 Z" fill="#f4a261" {S}/>'
              f'<path d="M50 28 L40 8 M50 28 L50 6 M50 28 L62 10" fill="none" stroke="#6ab04c" stroke-width="7" stroke-linecap="round"/>'
              f'<path d="M42 46 L50 48 M44 62 L52 64" fill="none" {S}/>',
    "fish": f'<path d="M10 56 C26 32 62 32 76 56 C62 80 26 80 10 56 Z" fill="#8ecae6" {S}/>'
            f'<path d="M74 56 L94 40 L94 72 Z" fill="#8ecae6" {S}/><circle cx="28" cy="52" r="4" fill="{INK}"/>',
    "bread": f'<path d="M12 60 C12 36 88 36 88 60 V88 H12 Z" fill="#d9a066" {S}/>'
             f'<path d="M34 50 L42 60 M50 48 L58 58 M66 50 L74 60" fill="none" {S}/>',
    "broccoli": f'<path d="M42 60 H58 L62 94 H38 Z" fill="#a7c957" {S}/>'
                f'<circle cx="32" cy="48" r="18" fill="#386641" {S}/><circle cx="68" cy="48" r="18" fill="#386641" {S}/>'
                f'<circle cx="50" cy="32" r="20" fill="#4f772d" {S}/>',
    "tomato": f'<circle cx="50" cy="62" r="32" fill="#e63946" {S}/>'
              f'<path d="M34 32 L50 40 L66 32 L56 28 L50 20 L44 28 Z" fill="#6ab04c" {S}/>',
    "soap": f'<rect x="14" y="48" width="72" height="42" rx="16" fill="#bde0fe" {S}/>'
            f'<circle cx="32" cy="32" r="10" fill="#ffffff" {S}/><circle cx="56" cy="24" r="7" fill="#ffffff" {S}/>',
}
# The existing kitchen pictures, scaled into the same 100 by 100 box: picture, its size, origin.
EXISTING = {
    "flour": ("flour_bag", (190, 240)),
    "egg": ("egg", (96, 120)),
    "milk": ("kessa/milk", (140, 240)),
    "sugar": ("kessa/sugar", (170, 220)),
    "oil": ("kessa/oil", (110, 250)),
}

# What each entry of the list is, in entry order; the decoys, three of each kind.
ENTRY_KINDS = ["flour", "egg", "milk", "butter", "sugar", "apple", "oil", "strawberry", "chocolate", "honey",
               "lemon", "banana", "cherry", "jam", "cream", "carrot"]
ENTRIES = [(1, 1), (2, 6), (7, 11), (12, 16), (17, 20), (21, 24), (25, 26), (27, 30), (31, 34), (35, 35),
           (36, 38), (39, 44), (60, 63), (45, 46), (47, 52), (53, 59)]
BASKET_OF = [1, 1, 2, 2, 1, 1, 2, 2, 1, 1, 2, 1, 1, 2, 2, 1]
# Where the shelf stands: the baskets come to (132, 164) and (-119, 164) from here, so it stands high enough
# for them to show whole at the bottom of the screen.
SHOP_STORE = (700, 520)
DECOYS = ["fish", "bread", "broccoli", "tomato", "soap"]


def kind_of(n):
    for k, (a, b) in enumerate(ENTRIES):
        if a <= n <= b:
            return ENTRY_KINDS[k]
    return DECOYS[(n - 64) // 3]


def product_item(kind, size, **kw):
    """A picture item of a product, about `size` px tall, standing on its bottom centre."""
    if kind in EXISTING:
        pic, (w, h) = EXISTING[kind]
        d = {"type": "picture", "picture": pic, "origin": [w / 2, h], "scale": round(size / max(w, h), 3)}
    else:
        d = {"type": "picture", "picture": PIC + kind, "origin": [50, 94], "scale": round(size / 100, 3)}
    d.update(kw)
    return d


def one_frame(name, items, frames=1):
    return {"name": name, "frames": frames, "layers": [{"name": "art", "keyframes": [{"start": 1, "items": items}]}]}


def rect(name, r, color="#00000000", **kw):
    d = {"type": "rect", "rect": r, "color": color}
    if name:
        d["name"] = name
    d.update(kw)
    return d


def pic(p, origin, **kw):
    d = {"type": "picture", "picture": p, "origin": list(origin)}
    d.update(kw)
    return d


def text(t, box, size, color=INK, **kw):
    d = {"type": "text", "text": t, "box": box, "font": "NotoSans", "size": size, "bold": True, "color": color,
         "align": "center"}
    d.update(kw)
    return d


def draw_scenery():
    svg("shop_wall", 1280, 768, f'''
<rect width="1280" height="768" fill="#fde9c9"/>
<rect y="600" width="1280" height="168" fill="#e9c39b"/>
<path d="M0 600 H1280" stroke="{INK}" stroke-width="5"/>
<rect x="340" y="6" width="936" height="592" rx="18" fill="#c98b55" {S}/>
<rect x="356" y="20" width="904" height="564" rx="10" fill="#f6dcb8" {S}/>
''' + "".join(f'<rect x="350" y="{110 + 93 * i}" width="916" height="14" rx="5" fill="#a86b3c" {S}/>' for i in range(6)))
    svg("basket", 240, 150, f'''
<path d="M20 40 C20 20 60 4 120 4 C180 4 220 20 220 40" fill="none" stroke="{INK}" stroke-width="10"/>
<path d="M20 40 C20 20 60 4 120 4 C180 4 220 20 220 40" fill="none" stroke="#c98b55" stroke-width="5"/>
<path d="M6 52 H234 L210 144 H30 Z" fill="#c98b55" {S}/>
<path d="M6 52 H234" {S}/>
<path d="M18 84 H222 M24 112 H216 M70 52 L76 144 M120 52 V144 M170 52 L164 144" fill="none" stroke="#a86b3c" stroke-width="5"/>
''')
    svg("basket_front", 240, 100, f'''
<path d="M6 6 H234 L210 98 H30 Z" fill="#d49a63" {S}/>
<path d="M18 38 H222 M24 66 H216 M70 6 L76 98 M120 6 V98 M170 6 L164 98" fill="none" stroke="#a86b3c" stroke-width="5"/>
''')
    svg("list", 300, 640, f'''
<rect x="10" y="20" width="280" height="610" rx="14" fill="#ffffff" {S}/>
<path d="M44 20 V630" stroke="#f4a3a3" stroke-width="3"/>
<rect x="100" y="6" width="100" height="30" rx="8" fill="#c98b55" {S}/>
''')
    svg("tick", 80, 80, f'<path d="M10 44 L32 66 L72 16" fill="none" stroke="#2a9d8f" stroke-width="14" stroke-linecap="round" stroke-linejoin="round"/>')
    svg("yes_sign", 220, 220, f'''
<circle cx="110" cy="110" r="100" fill="#8bd17c" {S}/>
<path d="M58 114 L96 150 L164 72" fill="none" stroke="#ffffff" stroke-width="24" stroke-linecap="round" stroke-linejoin="round"/>
''')
    svg("wrong_sign", 220, 220, f'''
<circle cx="110" cy="110" r="100" fill="#e76f51" {S}/>
<path d="M70 70 L150 150 M150 70 L70 150" fill="none" stroke="#ffffff" stroke-width="24" stroke-linecap="round"/>
''')
    svg("board", 760, 360, f'''
<rect x="10" y="10" width="740" height="340" rx="40" fill="#d9a066" {S}/>
<rect x="36" y="36" width="688" height="288" rx="28" fill="#e3b27c"/>
<circle cx="700" cy="60" r="14" fill="#fde9c9" {S}/>
''')
    svg("knife", 320, 80, f'''
<path d="M10 40 C40 12 120 14 200 20 V60 H40 C22 60 10 52 10 40 Z" fill="#e5eef5" {S}/>
<path d="M40 52 H196" stroke="#b8c6d1" stroke-width="4"/>
<rect x="196" y="14" width="118" height="52" rx="18" fill="#e76f51" {S}/>
<circle cx="236" cy="40" r="6" fill="#fde9c9"/><circle cx="276" cy="40" r="6" fill="#fde9c9"/>
''')
    svg("butter_block", 400, 240, f'''
<rect x="6" y="6" width="388" height="228" rx="16" fill="#ffe08a" {S}/>
<rect x="20" y="20" width="360" height="40" rx="10" fill="#fff3c4"/>
''')
    svg("guide_down", 40, 300, f'''
<path d="M20 6 V250" stroke="#ffffff" stroke-width="8" stroke-dasharray="18 14" stroke-linecap="round"/>
<path d="M4 244 L20 290 L36 244 Z" fill="#ffffff" {S}/>
''')
    svg("guide_across", 500, 40, f'''
<path d="M6 20 H450" stroke="#ffffff" stroke-width="8" stroke-dasharray="18 14" stroke-linecap="round"/>
<path d="M444 4 L492 20 L444 36 Z" fill="#ffffff" {S}/>
''')
    svg("pill", 360, 90, f'<rect x="5" y="5" width="350" height="80" rx="40" fill="#fff6e6" {S}/>')


def level1():
    symbols = []
    for kind, body in PRODUCTS.items():
        svg(kind, 100, 100, body)
    # Products: one symbol per kind, standing on its shelf.
    kinds = sorted(set(kind_of(n) for n in range(1, 79)))
    for kind in kinds:
        symbols.append(one_frame("kessa.level1.product." + kind, [product_item(kind, 66, name="art")]))
    # The shelf: 13 places a row, 6 rows; the products are spread over it so the child has to look.
    places = [(385 + 70 * c - SHOP_STORE[0], 113 + 93 * r - SHOP_STORE[1]) for r in range(6) for c in range(13)]
    random.Random(11).shuffle(places)
    store_items = []
    for n in range(1, 79):
        x, y = places[n - 1]
        store_items.append({"type": "symbol", "symbol": "kessa.level1.product." + kind_of(n), "name": f"it{n}",
                            "x": x, "y": y})
    for b in (1, 2):
        items = [pic(PIC + "basket", (120, 94), name="back")]
        mine = [k for k in range(16) if BASKET_OF[k] == b]
        for i, k in enumerate(mine):
            row, col = divmod(i, 5)
            items.append(product_item(ENTRY_KINDS[k], 52, name=f"item{k + 1}", x=-80 + 40 * col + 20 * row,
                                      y=-36 - 22 * row))
        items.append(pic(PIC + "basket_front", (120, 48), name="front", y=6))
        symbols.append(one_frame(f"kessa.level1.bucket{b}", items))
        store_items.append({"type": "symbol", "symbol": f"kessa.level1.bucket{b}", "name": f"bucket{b}",
                            "x": [132, -119][b - 1], "y": 420})
    symbols.append(one_frame("kessa.level1.store", store_items))
    # The list's entries: the product to find and its tick.
    for k, kind in enumerate(ENTRY_KINDS):
        items = [product_item(kind, 84, name="item", x=-30, y=40),
                 pic(PIC + "tick", (40, 40), name="yes_mcc", x=60, alpha=0)]
        symbols.append(one_frame(f"kessa.level1.entry{k + 1}", items))
    pages = []
    for p in (1, 2, 3):
        on_page = [k for k in range(16) if (k < 5 and p == 1) or (5 <= k < 10 and p == 2) or (k >= 10 and p == 3)]
        gap = 112 if p < 3 else 96
        items = [{"type": "symbol", "symbol": f"kessa.level1.entry{k + 1}", "name": f"panel{i + 1}",
                  "x": 10, "y": -236 + gap * i} for i, k in enumerate(on_page)]
        pages.append({"start": p, "duration": 1, "items": items})
    symbols.append({"name": "kessa.level1.list", "frames": 3, "layers": [
        {"name": "paper", "keyframes": [{"start": 1, "items": [pic(PIC + "list", (150, 320), name="paper")]}]},
        {"name": "entries", "keyframes": pages}]})
    symbols.append({"name": "kessa.level1", "frames": 1, "layers": [
        {"name": "bg", "keyframes": [{"start": 1, "items": [pic(PIC + "shop_wall", (0, 0), name="bg")]}]},
        {"name": "store", "keyframes": [{"start": 1, "items": [
            {"type": "symbol", "symbol": "kessa.level1.store", "name": "store", "x": SHOP_STORE[0],
             "y": SHOP_STORE[1]}]}]},
        {"name": "list", "keyframes": [{"start": 1, "items": [
            {"type": "symbol", "symbol": "kessa.level1.list", "name": "panel", "x": 168, "y": 440}]}]},
        {"name": "signs", "keyframes": [{"start": 1, "items": [
            pic(PIC + "yes_sign", (110, 110), name="yes_mc", x=660, y=-315),
            pic(PIC + "wrong_sign", (110, 110), name="wrong_mc", x=-400, y=262)]}]},
        {"name": "blocker", "keyframes": [{"start": 1, "items": [rect("stop_mc", [0, 0, 1280, 768])]}]},
    ]})
    return symbols


def draw_knife_art():
    """The blocks the knife cuts and the picture of a press held long enough."""
    # A bar of baking chocolate, two rows of four squares, for the cupcakes' batter.
    squares = "".join(f'<rect x="{22 + 82 * c}" y="{22 + 70 * r}" width="70" height="60" rx="8" fill="#8d5a38" '
                      f'stroke="#5a3320" stroke-width="4"/><path d="M{30 + 82 * c} {34 + 70 * r} h30" '
                      f'stroke="#b07a52" stroke-width="6" stroke-linecap="round"/>' for r in range(2) for c in range(4))
    svg("chocolate_block", 360, 180, f'<rect x="8" y="8" width="344" height="164" rx="14" fill="#6b3f24" {S}/>' + squares)
    # The hint of a press held too briefly: a finger held on a button while the clock beside it goes round.
    svg("hold_card", 300, 160, f'<rect x="6" y="6" width="288" height="148" rx="36" fill="#fff6e6" {S}/>')
    svg("hold_button", 90, 60, f'<ellipse cx="45" cy="38" rx="40" ry="18" fill="#c4553b" {S}/>'
                               f'<ellipse cx="45" cy="28" rx="36" ry="16" fill="#e76f51" {S}/>')
    svg("clock_face", 110, 110, f'<circle cx="55" cy="55" r="48" fill="#ffffff" {S}/>' + "".join(
        f'<circle cx="{55 + 38 * x:.1f}" cy="{55 + 38 * y:.1f}" r="4" fill="{INK}"/>'
        for x, y in ((0, -1), (1, 0), (0, 1), (-1, 0))) + f'<rect x="47" y="0" width="16" height="10" rx="4" fill="{INK}"/>')
    svg("clock_hand", 12, 44, f'<rect x="2" y="2" width="8" height="40" rx="4" fill="#e76f51" stroke="{INK}" stroke-width="2"/>')


# The blocks the knife cuts: picture, its origin, frames, the colour of a cut, the box just inside the block's
# outline that every line spans, the area (in the block) where a line may stand, and each cut's line: (first
# frame, "down" or "across", place). The step moves each new line to where the knife came down, inside that
# area; the places here are where a line stands before that.
# The chocolate's cuts are as wide as the grooves between its squares and more: a cut opens the bar down to the
# board, so the child sees it fall into pieces rather than a thin line in a groove it already had.
CHOCOLATE = dict(picture="chocolate_block", origin=(180, 90), frames=4, color="#e3b27c", inside=(-170, -80, 340, 160),
                 line=16,
                 area=(-150, -80, 300, 160), cuts=[(f, "down", -90 + 90 * (f - 2)) for f in (2, 3, 4)])
BUTTER = dict(picture="butter_block", origin=(200, 120), frames=23, color="#7a4b2a", inside=(-192, -112, 384, 224),
              area=(-180, -100, 360, 200),
              cuts=[(f, "down", -160 + 40 * (f - 2)) for f in range(2, 11)]
                   + [(f, "across", -70 + 50 * (f - 11)) for f in range(11, 15)]
                   + [(f, "down", -180 + 40 * (f - 15)) for f in range(15, 24)])


def cut_block(name, b, extra=None):
    """A block that shows one more cut a frame. Each cut is the line `cut<k>` for the k-th cut, from the frame it
    is made on to the last, so that the line the step moved stays where it was put; a line spans the block's
    cut area and never sticks out of the block."""
    ix, iy, iw, ih = b["inside"]
    layers = [layer("block", [kf(1, [pic(PIC + b["picture"], b["origin"], name="art"), rect("cuts", b["area"])])])]
    for k, (start, way, at) in enumerate(b["cuts"]):
        w = b.get("line", 6)
        line = rect(f"cut{k + 1}", [-(w // 2), iy, w, ih], b["color"], x=at) if way == "down" else \
            rect(f"cut{k + 1}", [ix, -(w // 2), iw, w], b["color"], y=at)
        layers.append(layer(f"cut{k + 1}", [kf(start, [line], b["frames"] - start + 1)]))
    if extra:
        layers.append(extra)
    return {"name": name, "frames": b["frames"], "layers": layers}


def try_hint():
    """The try-again hint: a finger held down on a button while a clock's hand goes once round, in a card. No
    words: a child who cannot read sees that the press has to last."""
    turn = [kf(1 + 10 * i, [pic(PIC + "clock_hand", (6, 40), name="hand", x=68, y=4, rotation=120 * i)], 10, True)
            for i in range(3)] + [kf(31, [pic(PIC + "clock_hand", (6, 40), name="hand", x=68, y=4, rotation=0)], 1)]
    press = [kf(1, [pic("shell/ring", (60, 60), name="ring", x=-62, y=34, scaleX=0.5, scaleY=0.25, alpha=0.9)], 30, True),
             kf(31, [pic("shell/ring", (60, 60), name="ring", x=-62, y=34, scaleX=1.1, scaleY=0.55, alpha=0)], 1)]
    return {"name": "kessa.try_hint", "frames": 31, "layers": [
        layer("card", [kf(1, [pic(PIC + "hold_card", (150, 80), name="card")])]),
        layer("press", press),
        layer("button", [kf(1, [pic(PIC + "hold_button", (45, 30), name="button", x=-62, y=30)])]),
        layer("finger", [kf(1, [pic("shell/hand", (38, 8), name="finger", x=-62, y=22, rotation=180, scale=0.55)])]),
        layer("clock", [kf(1, [pic(PIC + "clock_face", (55, 55), name="clock", x=68, y=4)])]),
        layer("hand", turn)]}


# How far up the knife hint's finger reaches from where the step stands it (200 px below the knife's
# place, whose blade runs 25 px above to 20 px below it).
KNIFE_REACH = 194


def knife_steps():
    symbols = []
    symbols.append({"name": "kessa.knife", "frames": 2, "layers": [{"name": "knife", "keyframes": [
        {"start": 1, "duration": 1, "items": [pic(PIC + "knife", (100, 40), name="art")]},
        {"start": 2, "items": [pic(PIC + "knife", (20, 40), name="art", rotation=-100)]}]}]})
    # The hint under the knife points up at it: the step stands it 200 px below the knife's place, so the
    # finger reaches up KNIFE_REACH px to touch the blade (and lifts off it 24 px as it taps). A hint hand,
    # so `fingertip` marks where the finger touches.
    symbols.append({"name": "kessa.hand_up_bob", "frames": 24, "layers": [
        {"name": "hand", "keyframes": [
            {"start": 1, "duration": 12, "tween": True,
             "items": [pic("shell/hand", (38, 8), name="hand", scale=0.8, y=-KNIFE_REACH)]},
            {"start": 13, "duration": 12,
             "items": [pic("shell/hand", (38, 8), name="hand", scale=0.8, y=24 - KNIFE_REACH)]}]},
        {"name": "fingertip", "keyframes": [{"start": 1, "items": [
            {"type": "rect", "name": "fingertip", "rect": [-3, -KNIFE_REACH - 3, 6, 6], "color": "#00000000"}]}]}]})
    symbols.append({"name": "kessa.hand_up", "class": "steps.hint_hand", "frames": 1, "layers": [
        {"name": "tip", "keyframes": [{"start": 1, "items": [
            {"type": "symbol", "symbol": "kessa.hand_up_bob", "name": "tip"}]}]}]})
    symbols.append(try_hint())
    # Three bars of chocolate, each cut three times.
    symbols.append(cut_block("kessa.level2.block", CHOCOLATE))
    # The butter block: nine cuts down, four across (the knife turned), nine more down. Its guide runs down
    # over the whole block, its arrow at the bottom edge, as the cross guide runs across it: a child sees the
    # line to cut (the step moves it to each next place).
    guide = {"name": "guide", "keyframes": [{"start": 1, "items": [
        pic(PIC + "guide_down", (20, 290), name="arrow_mc", x=-160, y=125)]}]}
    symbols.append(cut_block("hgnhj_954", BUTTER, guide))

    def step(name, block_symbol, guides):
        return {"name": name, "frames": 1, "layers": [
            {"name": "bg", "keyframes": [{"start": 1, "items": [
                pic("kitchen_wall", (0, 0), name="bg", scaleX=1, scaleY=1),
                pic(PIC + "board", (380, 180), name="board", x=600, y=320)]}]},
            {"name": "block", "keyframes": [{"start": 1, "items": [
                {"type": "symbol", "symbol": block_symbol, "name": "cheese_mc", "x": 553, "y": 299}]}]},
            {"name": "guides", "keyframes": [{"start": 1, "items": guides}]},
            {"name": "knife", "keyframes": [{"start": 1, "items": [
                {"type": "symbol", "symbol": "kessa.knife", "name": "knife_mc", "x": 1050, "y": 420}]}]},
            {"name": "hand", "keyframes": [{"start": 1, "items": [
                {"type": "symbol", "symbol": "kessa.hand_up", "name": "hand_mc", "x": -200, "y": -200}]}]},
            {"name": "try", "keyframes": [{"start": 1, "items": [
                {"type": "symbol", "symbol": "kessa.try_hint", "name": "try_mc", "x": -600, "y": -600}]}]},
        ]}
    # The chocolate's guide runs down over the bar too, its arrow just below it (the bar is 180 high).
    symbols.append(step("kessa.level2", "kessa.level2.block",
                        [pic(PIC + "guide_down", (20, 290), name="arrow_mc", x=553, y=299 + 100)]))
    symbols.append(step("kessa.level5", "hgnhj_954",
                        [pic(PIC + "guide_across", (250, 20), name="arrow_mc1", x=553, y=179)]))
    return symbols


def small_props():
    """The small props' symbols: what each frame shows; their frame actions are the game's."""
    svg("cream_cup", 140, 110, f'''
<path d="M10 20 H130 L110 104 H30 Z" fill="#f4a3c0" {S}/>
<ellipse cx="70" cy="20" rx="60" ry="14" fill="#d9a066" {S}/>
''')
    svg("cream_top", 120, 40, f'<ellipse cx="60" cy="20" rx="56" ry="16" fill="#ffffff" {S}/>')
    svg("arrow_hint", 60, 80, f'<path d="M18 4 H42 V44 H58 L30 76 L2 44 H18 Z" fill="#ffc53d" {S}/>')
    svg("button_up", 90, 90, f'''<circle cx="45" cy="45" r="40" fill="#f4a261" {S}/>
<path d="M25 55 L45 30 L65 55" fill="none" stroke="#ffffff" stroke-width="10" stroke-linecap="round" stroke-linejoin="round"/>''')
    symbols = []

    def frames(name, total, layers):
        return {"name": name, "frames": total, "layers": layers}

    def still(layer, items, start=1, duration=None):
        k = {"start": start, "items": items}
        if duration:
            k["duration"] = duration
        return {"name": layer, "keyframes": [k]}

    def moving(layer, start, end, item_from, item_to, hold=True):
        keys = [{"start": 1, "duration": start - 1 if start > 1 else None, "items": [item_from]},
                {"start": start, "duration": end - start, "tween": True, "items": [item_from]},
                {"start": end, "items": [item_to]}]
        keys = [k for k in keys if k.get("duration", 1) != 0]
        for k in keys:
            if k.get("duration") is None:
                k.pop("duration", None)
        if start <= 1:
            keys = keys[1:]
            keys[0]["start"] = 1
        return {"name": layer, "keyframes": keys}

    # Contents played once: a heap or a swirl of cream growing in its container.
    for name, stop, picture, origin in (("adsf_4243", 10, "kessa/flour_heap", (120, 60)),
                                        ("xzdd_4254", 10, "kessa/sugar", (85, 110)),
                                        ("xczghh_4249", 11, PIC + "cream_top", (60, 20))):
        symbols.append(frames(name, stop, [moving("c", 2, stop, pic(picture, origin, name="art", scale=0.1, alpha=0),
                                                     pic(picture, origin, name="art", scale=0.5))]))
    # Tool-load bowls: the tool dips in and comes up loaded.
    for name, stop, tool in (("xdcv_280", 14, "shell/spoon"), ("xwasd45dsscopy_357", 26, PIC + "knife")):
        symbols.append(frames(name, stop, [
            still("bowl", [pic("bowl", (150, 60), name="art", scale=0.8)]),
            moving("tool", 2, stop, pic(tool, (30, 40), name="tool", x=40, y=-140, rotation=-30, scale=0.6),
                   pic(tool, (30, 40), name="tool", x=10, y=-40, rotation=10, scale=0.6))]))
    # The cream cup: cream comes on at frame 2 and is rubbed smooth over frames 3 to 40.
    symbols.append(frames("xasxsZxsZXszcopy_360", 40, [
        still("cup", [pic(PIC + "cream_cup", (70, 55), name="art")]),
        {"name": "cream", "keyframes": [
            {"start": 2, "duration": 38, "tween": True, "items": [pic(PIC + "cream_top", (60, 20), name="cream", y=-36, scale=0.3)]},
            {"start": 40, "items": [pic(PIC + "cream_top", (60, 20), name="cream", y=-36, scale=1.0)]}]}]))
    # The bowl-advance prop: a little pour that plays once as soon as it is shown.
    symbols.append(frames("dfvg_3651", 21, [moving("drop", 1, 21, pic("shell/drop", (20, 20), name="drop", y=-80),
                                                   pic("shell/drop", (20, 20), name="drop", y=0, alpha=0))]))
    symbols.append(frames("jnik_887", 2, [
        {"name": "art", "keyframes": [{"start": 1, "duration": 1, "items": [pic("shell/star", (40, 40), name="art")]},
                                      {"start": 2, "items": [pic("shell/star", (40, 40), name="art", alpha=0.5)]}]}]))
    symbols.append(frames("ujnmkjki_890", 3, [
        {"name": "ok", "keyframes": [{"start": 1, "duration": 2, "items": [pic(PIC + "tick", (40, 40), name="ok_mc", alpha=0.3)]},
                                     {"start": 3, "items": [pic(PIC + "tick", (40, 40), name="ok_mc")]}]}]))
    # The panel scroller: nine category buttons on a panel that scrolls between two places.
    pann = [rect(None, [-60, 0, 120, 1000], "#fde9c9")] + [
        pic(PIC + "pill", (180, 45), name=f"c{i}", y=60 + 105 * (i - 1), scale=0.3) for i in range(1, 10)]
    symbols.append(one_frame("kessa.category_panel", pann))
    symbols.append(frames("vhhgg_4286", 1, [
        still("panel", [{"type": "symbol", "symbol": "kessa.category_panel", "name": "pann", "x": 15, "y": 195}]),
        still("buttons", [pic(PIC + "button_up", (45, 45), name="bt1", x=15, y=120),
                          pic(PIC + "button_up", (45, 45), name="bt2", x=15, y=700, rotation=180)])]))
    return symbols


# ---- the later recipes' shops, one table each. Entries: (first, last product, page, kind); the list form
# names the children of an entry ("item"/"yes_mcc" or "it"/"ti") and the basket's name; `basket_to` is where
# the row slides the basket to, in the shelf's coordinates (None: the basket stands and fades in).
SHOPS = [
    {"step": "kessaCake.level1", "products": 73, "grid": (10, 8),
     "entries": [(1, 3, 1, "flour"), (4, 6, 1, "egg"), (7, 15, 1, "milk"), (16, 22, 1, "butter"),
                 (23, 26, 1, "sugar"), (27, 31, 2, "chocolate"), (32, 34, 2, "strawberry"), (35, 38, 2, "cream"),
                 (39, 41, 2, "cherry")],
     "decoys": ["fish", "bread", "broccoli", "tomato", "soap", "carrot", "banana", "apple"],
     "form": ("item", "yes_mcc"), "basket": "bucket1", "basket_to": (15.25, 188.9), "seed": 3},
    {"step": "kessaCup.level1", "products": 39, "grid": (8, 5),
     "entries": [(1, 4, 1, "flour"), (5, 12, 1, "milk"), (13, 22, 1, "egg"), (23, 30, 1, "sugar"),
                 (31, 34, 1, "jam")],
     "decoys": ["fish", "soap", "broccoli", "tomato", "bread"],
     "form": ("item", "yes_mcc"), "basket": "bucket1", "basket_to": (-38.05, 204.05), "seed": 2},
    {"step": "kessaup.level1", "products": 66, "grid": (10, 7),
     "entries": [(1, 3, 1, "egg"), (4, 7, 1, "flour"), (8, 12, 1, "sugar"), (13, 16, 1, "milk"),
                 (17, 21, 2, "butter"), (22, 24, 2, "oil"), (25, 27, 2, "honey"), (28, 33, 2, "chocolate"),
                 (34, 36, 3, "strawberry"), (37, 39, 3, "banana"), (40, 45, 3, "lemon"), (46, 52, 3, "cream"),
                 (53, 57, 4, "cherry"), (58, 62, 4, "jam")],
     "decoys": ["fish", "soap", "broccoli", "bread"],
     "form": ("it", "ti"), "basket": "bucket", "basket_to": None, "seed": 5},
]
SHELF_LEFT = 300          # the list and the basket stand left of it; the shelf fills the rest of the screen
BASKET_AT = (150, 690)    # where every basket comes to rest on the screen


def shelf_wall(cols, rows):
    """The shelf behind a grid of cells, one plank under each row."""
    cw, ch = (1280 - SHELF_LEFT) // cols, 768 // rows
    name = f"shop_wall_{cols}x{rows}"
    planks = "".join(f'<rect x="{SHELF_LEFT - 4}" y="{ch * (r + 1) - 12:.1f}" width="{1288 - SHELF_LEFT}" '
                     f'height="12" rx="5" fill="#a86b3c" {S}/>' for r in range(rows))
    svg(name, 1280, 768, f"""
<rect width="1280" height="768" fill="#fde9c9"/>
<rect x="{SHELF_LEFT - 8}" y="-10" width="{1300 - SHELF_LEFT}" height="790" rx="18" fill="#c98b55" {S}/>
<rect x="{SHELF_LEFT + 4}" y="0" width="{1276 - SHELF_LEFT}" height="768" fill="#f6dcb8"/>
<rect x="0" y="600" width="{SHELF_LEFT - 8}" height="168" fill="#e9c39b"/>
""" + planks)
    return PIC + name, cw, ch


def shop_step(plan):
    """One recipe's shopping list: the shelf in a grid of cells (finger-sized in the game's own shops), the
    list, a basket or none. Variants: `shelves` splits the products among clips, `shared_entries` shows every
    page through the same entry clips (entry j at frame j), `fly_pictures` gives the step the entry pictures
    that fly to the list."""
    name, total, (cols, rows) = plan["step"], plan["products"], plan["grid"]
    entries, decoys = plan["entries"], plan["decoys"]
    pic_name, tick_name = plan["form"]
    shelves = plan.get("shelves", [("store", 1, total)])
    per_page = max(sum(1 for e in entries if e[2] == p) for p in set(e[2] for e in entries))
    if plan.get("fixture"):
        wall, cw, ch = PIC + "shop_wall", (1280 - SHELF_LEFT) // cols, 768 // rows
    else:
        wall, cw, ch = shelf_wall(cols, rows)
    # Every pad a pixel short of its neighbours, so that no edge is shared; at least a finger's size.
    pad = [-(cw // 2) + 1, -ch + 1, cw - 2, ch - 1]
    assert cols * rows >= total and (plan.get("fixture") or min(pad[2], pad[3]) >= 95), name

    def kind(n):
        for a, b, _, k in entries:
            if a <= n <= b:
                return k
        first_decoy = entries[-1][1] + 1
        return decoys[(n - first_decoy) * len(decoys) // (total - first_decoy + 1)]

    symbols = []
    art = min(cw, ch) * 0.78
    for k in sorted(set(kind(n) for n in range(1, total + 1))):
        # The cell takes the whole press: an invisible pad under the picture, standing on the plank.
        symbols.append(one_frame(f"{name}.product.{k}", [
            rect("pad", pad),
            product_item(k, art, name="art", y=-12)]))
    # The shelf's coordinates: the basket comes to its row's place with the basket standing at BASKET_AT.
    to = plan["basket_to"] or (0, 0)
    store = (BASKET_AT[0] - to[0], BASKET_AT[1] - to[1])
    cells = [(SHELF_LEFT + cw * c + cw // 2, ch * (r + 1)) for r in range(rows) for c in range(cols)]
    random.Random(plan["seed"]).shuffle(cells)

    def product(n):
        return sym(f"{name}.product.{kind(n)}", f"it{n}", x=round(cells[n - 1][0] - store[0], 2),
                   y=round(cells[n - 1][1] - store[1], 2))

    shelf_clips = {shelf: [product(n) for n in range(a, b + 1)] for shelf, a, b in shelves}
    if plan["basket"]:
        basket = [pic(PIC + "basket", (120, 94), name="back")]
        for i, (_, _, _, k) in enumerate(entries):
            row, col = divmod(i, 5)
            basket.append(product_item(k, 50, name=f"item{i + 1}", x=-84 + 42 * col + 14 * row, y=-30 - 24 * row))
        basket.append(pic(PIC + "basket_front", (120, 48), name="front", y=6))
        symbols.append(one_frame(f"{name}.basket", basket))
        start = (to[0] - 420, to[1]) if plan["basket_to"] else to
        shelf_clips[shelves[0][0]].append(sym(f"{name}.basket", plan["basket"], x=start[0], y=start[1]))
    for shelf, items in shelf_clips.items():
        symbols.append(one_frame(f"{name}.{shelf}", items))
    # The list: entry clips, a frame per page; the entries stand 86 px apart.
    pages = sorted(set(p for _, _, p, _ in entries))

    def entry_items(k):
        return [product_item(k, 80, name=pic_name, x=-34, y=40), pic(PIC + "tick", (40, 40), name=tick_name, x=66, alpha=0)]

    def place(j):
        return {"x": 0, "y": -165 + 86 * j}

    if plan.get("shared_entries"):
        # One symbol whose frame j shows entry j; the tick lasts through every frame.
        symbols.append({"name": f"{name}.entry", "frames": len(entries), "layers": [
            layer("art", [kf(i + 1, [entry_items(k)[0]], 1) for i, (_, _, _, k) in enumerate(entries)]),
            layer("tick", [kf(1, [entry_items(entries[0][3])[1]])])]})
        keys = [kf(1, [sym(f"{name}.entry", f"panel{j + 1}", **place(j)) for j in range(per_page)])]
        list_frames = 1
    else:
        for i, (_, _, _, k) in enumerate(entries):
            symbols.append(one_frame(f"{name}.entry{i + 1}", entry_items(k)))
        keys = []
        for p in pages:
            on_page = [i for i, e in enumerate(entries) if e[2] == p]
            keys.append({"start": p, "duration": 1, "items": [
                sym(f"{name}.entry{i + 1}", f"panel{j + 1}", **place(j)) for j, i in enumerate(on_page)]})
        list_frames = len(pages)
    symbols.append({"name": f"{name}.list", "frames": list_frames, "layers": [
        layer("paper", [kf(1, [pic(PIC + "list", (150, 320), name="paper", scaleY=0.72)])]),
        layer("entries", keys)]})
    step_layers = [
        layer("bg", [kf(1, [pic(wall, (0, 0), name="bg")])]),
        # Below the sound and music buttons of the top left corner.
        layer("list", [kf(1, [sym(f"{name}.list", "panel", x=150, y=350)])]),
        layer("shelves", [kf(1, [sym(f"{name}.{shelf}", shelf, x=store[0], y=store[1]) for shelf, _, _ in shelves])]),
    ]
    if plan.get("fly_pictures"):
        # The entry pictures that fly to the list: picture k at frame k.
        symbols.append({"name": f"{name}.entrypic", "frames": len(entries), "layers": [
            layer("art", [kf(i + 1, [product_item(k, 70, name="art", y=35)], 1) for i, (_, _, _, k) in enumerate(entries)])]})
        step_layers.append(layer("pictures", [kf(1, [sym(f"{name}.entrypic", f"item{i + 1}", x=-300, y=-300)
                                                    for i in range(len(entries))])]))
    step_layers += [
        layer("signs", [kf(1, [pic(PIC + "yes_sign", (110, 110), name="yes_mc", x=660, y=-315),
                               pic(PIC + "wrong_sign", (110, 110), name="wrong_mc", x=-400, y=262)])]),
        layer("blocker", [kf(1, [rect("stop_mc", [0, 0, 1280, 768])])]),
    ]
    symbols.append({"name": name, "frames": 1, "layers": step_layers})
    return symbols


# Recipes 6 and 4 are not built yet; their shops' rows are, and the tests play them on these symbols, kept
# with the test fixtures (in the game's library they would show a shop that no step drives). Recipe 6's 88
# products cannot all take a finger at once on one screen: its shelf will need pages or fewer products.
FIXTURE_SHOPS = [
    {"step": "kessaup1.level1", "products": 88, "grid": (11, 8), "fixture": True, "shared_entries": True,
     "entries": [(1, 4, 1, "flour"), (5, 11, 1, "egg"), (12, 16, 1, "milk"), (17, 21, 1, "butter"),
                 (22, 25, 2, "sugar"), (26, 29, 2, "chocolate"), (30, 32, 2, "honey"), (33, 38, 2, "banana")],
     "decoys": ["fish", "soap", "broccoli", "bread", "tomato", "carrot"],
     "form": ("it", "ti"), "basket": "bucket", "basket_to": (396, 175), "seed": 6},
    {"step": "kessanew.level1", "products": 29, "grid": (9, 6), "fixture": True, "fly_pictures": True,
     "shelves": [("cup", 1, 5)],
     "entries": [(1, 4, 1, "flour"), (5, 5, 1, "egg"), (6, 8, 1, "milk"), (9, 11, 1, "sugar"),
                 (12, 14, 1, "butter"), (15, 17, 2, "chocolate"), (18, 20, 2, "strawberry"), (21, 23, 2, "cream"),
                 (24, 26, 2, "cherry"), (27, 29, 2, "jam")],
     "decoys": [], "form": ("it", "ti"), "basket": None, "basket_to": None, "seed": 4},
]


# Recipe 4's shop: products 1 to 5 in a row on the small shelf; the others on the two faces of the stand, four
# columns by three rows each (the stand opens to 1.5 times its width); the faces' products by number.
R4_CUP_ROW = [(450 + 175 * i, 190) for i in range(5)]
R4_STAND_AT = (800, 0)
R4_FACES = [[9, 10, 11, 18, 19, 20, 21, 22, 23, 24, 25, 26], [6, 7, 8, 12, 13, 14, 15, 16, 17, 27, 28, 29]]


def recipe4_shop(plan):
    """Recipe 4's shop on the shared shop layout: the small shelf on the step's frame 1, the turning stand on
    its frame 2; a coin and a cow to play with; the checkout counter (`bg`) waiting off the screen's right,
    with the scanner, the product lying on it (a frame per entry) and the bag (a frame per fill level)."""
    symbols = shop_step(plan)
    name = plan["step"]
    kinds = {n: k for a, b, _, k in plan["entries"] for n in range(a, b + 1)}
    store = BASKET_AT
    cup = next(x for x in symbols if x["name"] == f"{name}.cup")
    for item, (x, y) in zip(cup["layers"][0]["keyframes"][0]["items"], R4_CUP_ROW):
        item["x"], item["y"] = x - store[0], y - store[1]

    def face(numbers):
        return [sym(f"{name}.product.{kinds[n]}", f"it{n}", x=110 * (i % 4 - 1.5), y=330 + 140 * (i // 4))
                for i, n in enumerate(numbers)]
    symbols.append({"name": "kessanew.stand", "frames": 2, "layers": [
        layer("board", [kf(1, [rect("", [-230, 240, 460, 440], "#c98b55")])]),
        layer("products", [kf(1, face(R4_FACES[0]), 1), kf(2, face(R4_FACES[1]), 1)])]})
    # The scanner: a red light while it scans (frames 2 to 29), resting dark.
    symbols.append({"name": "kessanew.scanner", "frames": 30, "layers": [
        layer("body", [kf(1, [rect("hit", [-90, -40, 180, 80], "#505a66")])]),
        layer("light", [kf(2, [rect("", [-70, -60, 140, 16], "#e5383b")], 28)])]})
    symbols.append({"name": "kessanew.scanned", "frames": len(plan["entries"]), "layers": [
        layer("art", [kf(i + 1, [product_item(k, 70, name="art", y=-40)], 1)
                      for i, (_, _, _, k) in enumerate(plan["entries"])])]})
    bag = len(plan["entries"]) + 2
    symbols.append({"name": "kessanew.bag", "frames": bag, "layers": [
        layer("bag", [kf(1, [pic(PIC + "basket", (120, 94), name="back")])]),
        layer("fill", [kf(f, [rect("", [-90, -12 * f, 180, 12 * f], "#f4a261")], 1) for f in range(2, bag + 1)])]})
    symbols.append({"name": "kessanew.counter", "frames": 1, "layers": [
        layer("counter", [kf(1, [rect("", [-150, -440, 1000, 768], "#e9c39b"),
                                 rect("", [-150, 40, 1000, 40], "#a86b3c")])]),
        layer("scanner", [kf(1, [sym("kessanew.checkout", "scaner", x=250, y=0)])]),
        layer("hand", [kf(1, [sym("kessa.hand", "hand_mc", x=250, y=-60)])])]})
    symbols.append({"name": "kessanew.checkout", "frames": 1, "layers": [
        layer("parts", [kf(1, [sym("kessanew.scanner", "sc"), sym("kessanew.scanned", "item", y=-40),
                               sym("kessanew.bag", "bag", x=320, y=40)])])]})
    # The cow nods (frames 2 to 12) and lays an egg that rolls out (frames 2 to 15, hidden at rest).
    symbols.append({"name": "kessanew.cow_head", "frames": 12, "layers": [
        layer("head", [kf(1, [rect("hit", [-50, -45, 100, 90], "#f4f1ea")], 1),
                       kf(2, [rect("hit", [-50, -35, 100, 90], "#f4f1ea")], 10)])]})
    symbols.append({"name": "kessanew.egg", "frames": 15, "layers": [
        layer("egg", [kf(f, [product_item("egg", 50, name="art", y=6 * f)], 1 if f < 15 else None)
                      for f in range(2, 16)])]})
    symbols.append({"name": "kessanew.coin", "frames": 1, "layers": [
        layer("coin", [kf(1, [rect("hit", [-30, -30, 60, 60], "#f2c14e")])])]})
    symbols.append({"name": "kessanew.cow", "frames": 1, "layers": [
        layer("body", [kf(1, [rect("", [-80, -40, 160, 90], "#f4f1ea"), rect("", [-40, -20, 40, 30], "#2b2b2b")])]),
        layer("head", [kf(1, [sym("kessanew.cow_head", "head", x=-110, y=-50)])]),
        layer("egg", [kf(1, [sym("kessanew.egg", "egg", x=0, y=50)])])]})
    step = next(x for x in symbols if x["name"] == name)
    step["frames"] = 2
    by = {lay["name"]: lay for lay in step["layers"]}
    by["bg"]["keyframes"][0]["items"][0]["name"] = "wall"  # `bg` is the checkout counter here
    by["shelves"]["keyframes"] = [kf(1, by["shelves"]["keyframes"][0]["items"], 1),
                                  kf(2, [sym("kessanew.stand", "rotatemc", x=R4_STAND_AT[0], y=R4_STAND_AT[1],
                                             scaleX=1.5)], 1)]
    extra = [layer("checkout", [kf(1, [sym("kessanew.counter", "bg", x=1730, y=440)])]),
             layer("toys", [kf(1, [sym("kessanew.coin", "coin", x=-60, y=235),
                                   sym("kessanew.cow", "cow", x=200, y=620)])]),
             layer("hand", [kf(1, [sym("kessa.hand", "hand_mc", x=-300, y=-300)])])]
    at = next(i for i, lay in enumerate(step["layers"]) if lay["name"] == "signs")
    step["layers"][at:at] = extra
    return symbols


# Recipe 1's shelf: 13 cells a row, 70 px apart, 6 rows 93 px apart, each product standing on the bottom
# middle of its cell.
KESSA_CELL = (70, 93)


def kessa_press_areas(symbols):
    """Recipe 1's shelf and knife held to a finger. The shelf has more products than 95 px cells allow, so
    each product takes presses over its whole cell, edge to edge with its neighbours and the next row: a
    finger between two products still presses one. The knife lying ready takes them over a band of 120 px
    (in the hand it takes none: every press there is a cut)."""
    w, h = KESSA_CELL
    # The product is pressed only there: its picture reaching a little below the plank takes no press from
    # the cell under it.
    for kind in sorted(set(kind_of(n) for n in range(1, 79))):
        name = "kessa.level1.product." + kind
        next(s for s in symbols if s["name"] == name)["class"] = "press_area"
        add_press_pad(symbols, name, [-w / 2, -h, w, h], pad_name="hit_area")
    add_press_pad(symbols, "kessa.knife", [-100, -60, 320, 120], frames=1)


def main():
    os.makedirs(OUT, exist_ok=True)
    draw_scenery()
    draw_knife_art()
    symbols = level1() + knife_steps() + small_props()
    kessa_press_areas(symbols)
    write("assets/library/kessa_shop.json", symbols)
    for plan in SHOPS:
        write(f"assets/library/{plan['step'].split('.')[0]}_shop.json", shop_step(plan))
    os.makedirs("tests/fixtures/shop/library", exist_ok=True)
    write("tests/fixtures/shop/library/later_shops.json",
          [s for plan in FIXTURE_SHOPS for s in (recipe4_shop(plan) if plan["step"] == "kessanew.level1"
                                                 else shop_step(plan))])


def write(path, symbols):
    with open(path, "w") as f:
        f.write('{"symbols": [\n' + ",\n".join(json.dumps(s) for s in symbols) + "\n]}\n")


if __name__ == "__main__":
    main()
