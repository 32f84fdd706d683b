#!/usr/bin/env python3
"""Writes the decorate-and-eat steps of every recipe that has one: the four cakes decorated on five option
panels, eaten bite by bite, and the end screen.

  recipe 1 (kessa.level23)      assets/library/kessa_eat.json, assets/pictures/kessa/eat/
  recipe 3 (kessaCake.level16)  assets/library/kessaCake_eat.json, assets/pictures/kessaCake/eat/
  recipe 2 (kessaCup.level13)   assets/library/kessaCup_eat.json, assets/pictures/kessaCup/eat/

The frames each layer must have come from the recipes' rows (src/<recipe>/eat_rows.cpp); the content test
compares them. Recipes 3 and 2 reuse recipe 1's cards, buttons, plate and room, and draw their cakes once in
light colours, tinted per option; recipe 3's cupcakes wear the creams of its cone steps (their pictures).
The round layer cakes' pictures are still written for the drag-decorate steps (make_drag_eat.py).

Recipe 1's layer frames of a cake (its cakes carry the frosting step's creams):
  c1, cc1  the paper cup and its rim, frames 1..4 (four colours)
  c2       the cream, frames 2..17 (the frosting step's sixteen creams; 1 is a bare top)
  c3       sprinkles, frames 2..17 (1: none)
  c4       fruit and sweets on top, frames 2..17 (1: none)
  c5       the topper, frames 2..5 (1: none)
A panel's `cc` frame k shows the look its tap puts on the cake; frame 1 shows the look of the wrap-around.
Run it from the repository root.
"""
import json
import math
import os
import re
from content_kit import FINGER, add_press_pad, drawn_box, rect, sym
from make_cone import TIERS

P = "kessa/eat/"
OUT = "assets/pictures/" + P
LINE = "#7a4b2a"

# The first cup is the striped blue liner the cakes wear at the frosting machine (make_kessa_frosting.py), so
# they come to the plate in the cups they had there.
LINER = "#7ec8e3"
CUPS = [LINER, "#e76f51", "#8fcf6f", "#f4a261"]
CREAMS = ["#fff4e0", "#f9c6d3", "#f7a1b5", "#c89bf0", "#a9dcf5", "#9be3c1", "#fff07a", "#ffc53d",
          "#f4a261", "#8b5a3c", "#5b3a29", "#ffffff", "#ff9aa2", "#b5ead7", "#e2b0ff", "#ffdac1"]
SPRINKLE_SETS = [["#e76f51", "#ffc53d", "#6cb4e4"], ["#ffffff"], ["#f7a1b5", "#ffffff"], ["#8fcf6f", "#ffc53d"],
                 ["#5b3a29"], ["#c89bf0", "#6cb4e4"], ["#ff5d73"], ["#ffc53d"], ["#e76f51", "#8fcf6f"],
                 ["#6cb4e4"], ["#ffffff", "#5b3a29"], ["#ff9aa2", "#b5ead7", "#e2b0ff"], ["#f4a261"],
                 ["#c89bf0"], ["#8fcf6f"], ["#e76f51", "#ffffff", "#6cb4e4", "#ffc53d"]]
TOPPINGS = [("cherry", "#d62839"), ("strawberry", "#e63946"), ("blueberry", "#3d5a98"), ("orange", "#f4a261"),
            ("kiwi", "#8fcf6f"), ("choc", "#5b3a29"), ("banana", "#ffe066"), ("grape", "#7b4fa0"),
            ("cherry", "#ff5d73"), ("strawberry", "#ff8fa3"), ("blueberry", "#6cb4e4"), ("orange", "#ffc53d"),
            ("kiwi", "#b5e48c"), ("choc", "#8b5a3c"), ("banana", "#fff07a"), ("grape", "#c89bf0")]
TOPPERS = ["star", "heart", "candle", "flag"]


# Cake pictures are drawn on a 200 x 240 canvas with the cake's registration point at (100, 160), then cut to
# their drawing (x, y, w, h), so a picture's box, which takes the taps and bounds the bite marks, is the cake.
CROPS = {"cup": (22, 140, 156, 97), "rim": (18, 134, 164, 30), "cake_top": (30, 86, 140, 66),
         "cream": (20, 44, 160, 110), "sprinkles": (38, 84, 124, 68), "topping": (42, 94, 116, 44),
         "topper": (60, 0, 80, 90)}


# Recipe 2's cone steps pipe this swirl (with its cherry); the plate's cupcakes come wearing it, drawn with its
# foot's middle (51, 86) on the cup's rim at (100, 150), 1.4 times its size.
PIPED_SWIRL = "kessa/topping/cream_swirl"
SWIRL_BOX = (36, 38, 128, 118)


def crop_of(name):
    kind = name.rstrip("0123456789")
    return CROPS.get(kind)


def svg(name, w, h, body):
    c = crop_of(name) if (w, h) == (200, 240) else None
    box = f"{c[0]} {c[1]} {c[2]} {c[3]}" if c else f"0 0 {w} {h}"
    if c:
        w, h = c[2], c[3]
    with open(os.path.join(OUT, name + ".svg"), "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{box}">'
                f'{body}</svg>\n')


def stroke(w=5):
    return f'stroke="{LINE}" stroke-width="{w}" stroke-linejoin="round" stroke-linecap="round"'


# ---- pictures (cake pictures are 200 x 240, the cake's registration point at (100, 160))

def wall_picture(x, cup, cream):
    """A framed cupcake hanging on the wall: bare squares there read as empty places waiting for something."""
    return (f'<rect x="{x}" y="40" width="150" height="110" rx="14" fill="#f9dcb0" {stroke(5)}/>'
            f'<rect x="{x + 14}" y="54" width="122" height="82" rx="6" fill="#dff1f7"/>'
            f'<path d="M{x + 52} 100 L{x + 98} 100 L{x + 92} 128 L{x + 58} 128 Z" fill="{cup}" {stroke(3)}/>'
            f'<path d="M{x + 48} 101 Q{x + 50} 84 {x + 64} 82 Q{x + 75} 64 {x + 86} 82 Q{x + 100} 84 {x + 102} 101 Z" '
            f'fill="{cream}" {stroke(3)}/>'
            f'<line x1="{x + 75}" y1="40" x2="{x + 75}" y2="24" {stroke(3)}/>'
            f'<circle cx="{x + 75}" cy="22" r="5" fill="{LINE}"/>')


def write_pictures():
    os.makedirs(OUT, exist_ok=True)
    svg("room", 1280, 768,
        '<rect width="1280" height="768" fill="#fde9c9"/>'
        '<rect y="560" width="1280" height="208" fill="#c98b55"/>'
        '<rect y="556" width="1280" height="10" fill="#a8703f"/>'
        + "".join(wall_picture(x, cup, cream) for x, cup, cream in ((400, "#6cb4e4", CREAMS[2]),
                                                                    (730, "#8fcf6f", CREAMS[4]))))
    svg("plate", 520, 200,
        f'<ellipse cx="260" cy="100" rx="250" ry="88" fill="#ffffff" {stroke(6)}/>'
        '<ellipse cx="260" cy="96" rx="190" ry="60" fill="#f3efe8"/>')
    for i, c in enumerate(CUPS, 1):
        svg(f"cup{i}", 200, 240,
            f'<path d="M30 150 L170 150 L150 232 L50 232 Z" fill="{c}" {stroke()}/>'
            + "".join(f'<path d="M{x} 154 L{x - 6 + (x - 100) * 0.1:.0f} 228" stroke="#ffffff" '
                      f'stroke-width="6" stroke-linecap="round"/>' for x in (62, 86, 114, 138)))
        svg(f"rim{i}", 200, 240, f'<rect x="24" y="140" width="152" height="18" rx="8" fill="{c}" {stroke(4)}/>')
    svg("cake_top", 200, 240, f'<path d="M36 148 Q100 92 164 148 Z" fill="#f0c27b" {stroke()}/>')
    for i, c in enumerate(CREAMS, 2):
        svg(f"cream{i}", 200, 240,
            f'<path d="M26 150 Q30 118 58 112 Q62 80 100 76 Q138 80 142 112 Q170 118 174 150 Z" '
            f'fill="{c}" {stroke()}/><path d="M100 50 Q118 66 100 80 Q84 70 100 50 Z" fill="{c}" {stroke()}/>'
            '<path d="M58 124 Q80 112 100 120" stroke="#ffffff" stroke-opacity="0.6" stroke-width="7" '
            'fill="none" stroke-linecap="round"/>')
    spots = [(56, 132, 20), (80, 108, -30), (120, 104, 40), (142, 130, -10), (100, 132, 70), (72, 138, 110),
             (130, 140, 15), (100, 96, -60), (88, 122, 5), (114, 120, 90)]
    for i, cols in enumerate(SPRINKLE_SETS, 2):
        body = ""
        for k, (x, y, r) in enumerate(spots):
            c = cols[k % len(cols)]
            if i % 2:
                body += f'<circle cx="{x}" cy="{y}" r="5" fill="{c}" stroke="{LINE}" stroke-width="1.5"/>'
            else:
                body += (f'<rect x="{x - 9}" y="{y - 3}" width="18" height="6" rx="3" fill="{c}" '
                         f'stroke="{LINE}" stroke-width="1.5" transform="rotate({r} {x} {y})"/>')
        svg(f"sprinkles{i}", 200, 240, body)
    for i, (kind, c) in enumerate(TOPPINGS, 2):
        at = [(64, 118), (136, 118)]
        body = ""
        for x, y in at:
            if kind in ("cherry", "blueberry", "grape"):
                body += f'<circle cx="{x}" cy="{y}" r="13" fill="{c}" {stroke(3)}/>'
                body += f'<circle cx="{x - 4}" cy="{y - 4}" r="4" fill="#ffffff" fill-opacity="0.7"/>'
            elif kind == "strawberry":
                body += (f'<path d="M{x - 14} {y - 8} Q{x} {y - 16} {x + 14} {y - 8} Q{x + 8} {y + 14} {x} {y + 16}'
                         f' Q{x - 8} {y + 14} {x - 14} {y - 8} Z" fill="{c}" {stroke(3)}/>'
                         f'<path d="M{x - 8} {y - 10} L{x} {y - 18} L{x + 8} {y - 10} Z" fill="#5aa84a"/>')
            elif kind in ("orange", "kiwi"):
                body += (f'<circle cx="{x}" cy="{y}" r="15" fill="{c}" {stroke(3)}/>'
                         f'<circle cx="{x}" cy="{y}" r="9" fill="#ffffff" fill-opacity="0.45"/>')
            elif kind == "banana":
                body += f'<ellipse cx="{x}" cy="{y}" rx="15" ry="11" fill="{c}" {stroke(3)}/>'
            else:
                body += f'<rect x="{x - 12}" y="{y - 12}" width="24" height="24" rx="5" fill="{c}" {stroke(3)}/>'
        svg(f"topping{i}", 200, 240, body)
    for i, kind in enumerate(TOPPERS, 2):
        if kind == "star":
            pts = " ".join(f"{100 + (30 if k % 2 == 0 else 13) * math.sin(k * math.pi / 5):.1f},"
                           f"{48 - (30 if k % 2 == 0 else 13) * math.cos(k * math.pi / 5):.1f}" for k in range(10))
            body = f'<polygon points="{pts}" fill="#ffc53d" {stroke(4)}/>'
        elif kind == "heart":
            body = (f'<path d="M100 78 C60 52 74 18 100 36 C126 18 140 52 100 78 Z" fill="#ff5d73" {stroke(4)}/>')
        elif kind == "candle":
            body = (f'<rect x="92" y="26" width="16" height="56" rx="4" fill="#6cb4e4" {stroke(4)}/>'
                    f'<path d="M100 4 Q112 18 100 26 Q88 18 100 4 Z" fill="#ffc53d" {stroke(3)}/>')
        else:
            body = (f'<path d="M98 20 L98 84" {stroke(4)}/>'
                    f'<path d="M100 20 L136 32 L100 44 Z" fill="#e76f51" {stroke(4)}/>')
        svg(f"topper{i}", 200, 240, body)
    # Panels and buttons.
    svg("panel", 210, 190, f'<rect x="5" y="5" width="200" height="180" rx="30" fill="#fff8ee" {stroke(6)}/>'
        '<rect x="22" y="22" width="166" height="146" rx="20" fill="#f9dcb0"/>')
    svg("next", 170, 110, f'<rect x="5" y="5" width="160" height="100" rx="40" fill="#f4a261" {stroke(6)}/>'
        f'<path d="M60 30 L110 55 L60 80 Z" fill="#ffffff" {stroke(4)}/>')
    svg("done", 170, 110, f'<rect x="5" y="5" width="160" height="100" rx="40" fill="#8fcf6f" {stroke(6)}/>'
        f'<path d="M48 56 L75 80 L122 32" fill="none" stroke="#ffffff" stroke-width="14" '
        'stroke-linecap="round" stroke-linejoin="round"/>')
    svg("again", 150, 150, f'<circle cx="75" cy="75" r="68" fill="#8fcf6f" {stroke(6)}/>'
        '<path d="M105 75 A30 30 0 1 1 95 52" fill="none" stroke="#ffffff" stroke-width="13" '
        'stroke-linecap="round"/><path d="M82 36 L112 44 L98 66 Z" fill="#ffffff"/>')
    svg("more", 150, 150, f'<circle cx="75" cy="75" r="68" fill="#6cb4e4" {stroke(6)}/>'
        + "".join(f'<rect x="{x}" y="{y}" width="30" height="30" rx="8" fill="#ffffff"/>'
                  for x in (40, 80) for y in (40, 80)))
    svg("yum", 420, 150, f'<rect x="6" y="6" width="408" height="138" rx="60" fill="#fff8ee" {stroke(6)}/>'
        f'<circle cx="90" cy="75" r="50" fill="#ffc53d" {stroke(5)}/>'
        f'<circle cx="72" cy="62" r="6" fill="{LINE}"/><circle cx="108" cy="62" r="6" fill="{LINE}"/>'
        f'<path d="M64 86 Q90 118 116 86 Z" fill="#e76f51" {stroke(4)}/>'
        f'<path d="M170 75 L390 75" stroke="#f9dcb0" stroke-width="40" stroke-linecap="round"/>'
        + "".join(f'<circle cx="{x}" cy="75" r="16" fill="#fff8ee" {stroke(3)}/>' for x in BITE_DOTS))
    svg("yum_bite", 40, 40, f'<circle cx="20" cy="20" r="16" fill="#e76f51" {stroke(3)}/>')


# ---- symbols

def pic(picture, origin=None, **kw):
    if origin is None:
        c = crop_of(picture)
        origin = (100 - c[0], 160 - c[1]) if c else (100, 160)
    d = {"type": "picture", "picture": P + picture, "origin": list(origin)}
    d.update(kw)
    return d


def layer(name, items):
    return {"name": name, "keyframes": [{"start": 1, "items": items}]}


# The eat hint's bar: one dot per bite, empty until the bite is taken. Frame k + 1 shows k bites taken.
BITE_DOTS = (210, 270, 330)


def yum_symbol(name, *more_layers):
    bites = [{"start": k + 1, "duration": 1, "items": [pic("yum_bite", (20, 20), x=x - 210, y=0) for x in BITE_DOTS[:k]]}
             for k in range(len(BITE_DOTS) + 1)]
    return {"name": name, "frames": len(BITE_DOTS) + 1,
            "layers": [layer("art", [pic("yum", (210, 75))]), {"name": "bites", "keyframes": bites}, *more_layers]}


def frames_symbol(name, looks):
    """A clip whose frame k shows looks[k-1] (a list of items, possibly empty)."""
    kfs = [{"start": k, "duration": 1, "items": items} for k, items in enumerate(looks, 1)]
    return {"name": name, "frames": len(looks), "layers": [{"name": "look", "keyframes": kfs}]}


# Cream frame k is the cream piped in the frosting-machine step (station (k - 2) // 4 + 1, flavour
# (k - 2) % 4 + 1), so each cake comes to the plate wearing the very cream the child gave it: the same
# picture, its foot on the cup's top and as wide as the cup.
FROSTING_CREAM = "kessa/frosting/cream%d_%d"
FROSTING_CREAM_FOOT, FROSTING_CREAM_SCALE = (60, 84), 1.2
CUP_TOP = 150 - 160  # the cup's top edge, from the cake's registration point


def frosting_cream(k):
    return {"type": "picture", "picture": FROSTING_CREAM % ((k - 2) // 4 + 1, (k - 2) % 4 + 1),
            "origin": list(FROSTING_CREAM_FOOT), "y": CUP_TOP, "scale": FROSTING_CREAM_SCALE}


def layer_looks():
    return {
        "c1": [[pic(f"cup{i}")] for i in range(1, 5)],
        "cc1": [[pic(f"rim{i}")] for i in range(1, 5)],
        "c2": [[pic("cake_top")]] + [[frosting_cream(k)] for k in range(2, 18)],
        "c3": [[]] + [[pic(f"sprinkles{i}")] for i in range(2, 18)],
        "c4": [[]] + [[pic(f"topping{i}")] for i in range(2, 18)],
        "c5": [[]] + [[pic(f"topper{i}")] for i in range(2, 6)],
    }


# Panel n: its options, the look a wrap-around shows, and where it stands.
PANELS = [("c1", 4, 1, (150, 250)), ("c2", 16, 17, (150, 490)), ("c3", 16, 17, (1130, 250)),
          ("c4", 16, 17, (1130, 490)), ("c5", 4, 5, (640, 100))]
# The cakes stand close together on the plate; drawn a little smaller, each keeps its own taps.
CAKE_SCALE = 0.8
# Where a panel's option stands on its card, so that each look sits in the middle of the card.
OPTION_Y = {"c1": -18, "c2": 45, "c3": 45, "c4": 45, "c5": 62}
HOMES = [(559, 424), (711, 414), (571, 531), (724, 525)]
# The hint hand's fingertip stands this far below the point it is placed at (its art, kessa.hand).
FINGERTIP = 180
# The choose hint's fingertip on the back right cake's top; the bite hint's on that cake's body, so the bite
# it asks for takes a piece out of a cake (between the cakes it cut only the boards).
CHOOSE_AT, BITE_AT = (711, 380), (705, 430)


def hints():
    """The choose hint, the bite hint (the step moves it onto the cake decorated last) and the decorate hint,
    which the step puts at each panel and then at done."""
    return [sym("kessa.hand", "hint_ani1", x=CHOOSE_AT[0], y=CHOOSE_AT[1] - FINGERTIP),
            sym("kessa.hand", "hint_ani", x=BITE_AT[0], y=BITE_AT[1] - FINGERTIP),
            sym("kessa.hand", "hint_ani2", x=-400, y=-400)]


def symbols():
    looks = layer_looks()
    out = []
    for lname, lk in looks.items():
        out.append(frames_symbol(f"kessa.level23.{lname}", lk))
    # The cake: back to front, the cup, the cake or cream, sprinkles, fruit, the topper, the cup's rim last.
    cake_layers = [layer("cup", [sym("kessa.level23.c1", "c1", scale=CAKE_SCALE)]),
                   layer("cream", [sym("kessa.level23.c2", "c2", scale=CAKE_SCALE)]),
                   layer("sprinkles", [sym("kessa.level23.c3", "c3", scale=CAKE_SCALE)]),
                   layer("fruit", [sym("kessa.level23.c4", "c4", scale=CAKE_SCALE)]),
                   layer("topper", [sym("kessa.level23.c5", "c5", scale=CAKE_SCALE)]),
                   layer("rim", [sym("kessa.level23.cc1", "cc1", scale=CAKE_SCALE)])]
    out.append({"name": "kessa.level23.cake", "frames": 1, "layers": cake_layers})
    # A panel's option strip: frame k shows what the tap puts on the cake, a little smaller, centred on the card.
    for n, (lname, options, wrap, _) in enumerate(PANELS, 1):
        lk = looks[lname]
        strip = []
        for k in range(1, options + 1):
            f = wrap if k == 1 else k
            items = [dict(it, scale=it.get("scale", 1) * 0.75, y=it.get("y", 0) * 0.75) for it in lk[f - 1]]
            if lname in ("c3", "c4", "c5"):
                items = [dict(pic("cream2"), scale=0.75), *items]
            strip.append(items)
        out.append(frames_symbol(f"kessa.level23.options{n}", strip))
        out.append({"name": f"kessa.level23.panel{n}", "frames": 1, "layers": [
            layer("card", [pic("panel", (105, 95))]),
            layer("option", [sym(f"kessa.level23.options{n}", "cc", y=OPTION_Y[lname])]),
        ]})
    out.append({"name": "kessa.level23.empty", "frames": 1, "layers": []})
    out.append({"name": "kessa.level23.plate", "frames": 1, "layers": [layer("art", [pic("plate", (260, 100))])]})
    out.append(yum_symbol("kessa.level23.yum"))
    for b in ("next", "done"):
        out.append({"name": f"kessa.level23.{b}", "frames": 1, "layers": [layer("art", [pic(b, (85, 55))])]})
    for b in ("again", "more"):
        out.append({"name": f"kessa.level23.{b}", "frames": 1, "layers": [layer("art", [pic(b, (75, 75))])]})

    step = [
        layer("room", [pic("room", (0, 0))]),
        layer("plate", [sym("kessa.level23.plate", "plate", x=640, y=500)]),
        layer("cakes", [sym("kessa.level23.cake", f"cup{n}", x=x, y=y) for n, (x, y) in enumerate(HOMES, 1)]),
        layer("mc", [sym("kessa.level23.empty", "mc")]),
        layer("copies", [sym("kessa.level23.cake", f"cupp{n}", x=-400, y=y, alpha=0)
                         for n, (x, y) in enumerate(HOMES, 1)]),
        layer("panels", [sym(f"kessa.level23.panel{n}", f"panel{n}", x=x, y=y)
                         for n, (_, _, _, (x, y)) in enumerate(PANELS, 1)]),
        layer("buttons", [sym("kessa.level23.next", "next_bt", x=605, y=1030),
                          sym("kessa.level23.done", "done_bt", x=771, y=1030)]),
        layer("end", [sym("kessa.level23.again", "again_btn", x=1500, y=260),
                      sym("kessa.level23.more", "more_btn", x=1500, y=430),
                      sym("RateUsBtn", "rateus_btn", x=1500, y=620, scale=0.8),
                      sym("Corvane", "corvaneMc", x=-800, y=600, scale=0.45)]),
        layer("eat", [sym("kessa.level23.yum", "eat_mc", x=640, y=-500)]),
        layer("hints", hints()),
    ]
    out.insert(0, {"name": "kessa.level23", "frames": 1, "layers": step})
    return out


# ---- recipes 3 and 2: their cakes drawn once in light colours, tinted per option

R1 = P  # recipe 1's pictures that the later recipes reuse: cards, buttons, plate, room, toppers
R1_SYMBOLS = "kessa.level23."
# Icings and creams, light to dark, one tint each.
ICINGS = ["#ffd1dc", "#f7a1b5", "#ff8fa3", "#e76f51", "#ffc53d", "#fff07a", "#b5e48c", "#9be3c1", "#a9dcf5",
          "#6cb4e4", "#c89bf0", "#e2b0ff", "#f4a261", "#8b5a3c", "#5b3a29", "#ffdac1", "#ff5d73", "#b5ead7",
          "#fff4e0"]
SPRINKLE_TINTS = ["#ff5d73", "#ffc53d", "#6cb4e4", "#8fcf6f", "#c89bf0"]
FRUITS = ["strawberry", "cherry", "blueberry", "orange", "kiwi", "banana", "raspberry", "grape", "choc",
          "lemon"]


def write_svg(out, name, box, body):
    x, y, w, h = box
    os.makedirs(out, exist_ok=True)
    with open(os.path.join(out, name + ".svg"), "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="{x} {y} {w} {h}">'
                f'{body}</svg>\n')


def write_tintable(out, name, box, body):
    """A light picture to tint (its outline left out) and its outline alone (`<name>_line`), so that a tint
    colours the shape and the brown outline stays brown."""
    parts = re.findall(r"<[^>]+/>", body)
    fill = [re.sub(r'stroke="%s"' % LINE, 'stroke="none"', e) for e in parts]
    line = [re.sub(r'fill="#[0-9a-fA-F]{6}"', 'fill="none"', e) for e in parts if f'stroke="{LINE}"' in e]
    write_svg(out, name, box, "".join(fill))
    write_svg(out, name + "_line", box, "".join(line))


def tinted(pdir, name, box, tint, **kw):
    """A tintable picture's look: the shape in the tint, its outline over it."""
    return [cake_pic(pdir, name, box, tint=tint, **kw), cake_pic(pdir, name + "_line", box, **kw)]


def cake_pic(pdir, name, box, **kw):
    """A picture of the 200 x 240 cake canvas, cut to `box`, with the cake's registration point at (100, 160)."""
    d = {"type": "picture", "picture": pdir + name, "origin": [100 - box[0], 160 - box[1]]}
    d.update(kw)
    return d


def sprinkle_shapes(pattern, spots):
    body = ""
    for k, (x, y, r) in enumerate(spots):
        if pattern == "strands":
            body += (f'<rect x="{x - 9}" y="{y - 3}" width="18" height="6" rx="3" fill="#ffffff" '
                     f'stroke="{LINE}" stroke-width="1.5" transform="rotate({r} {x} {y})"/>')
        elif pattern == "dots":
            body += f'<circle cx="{x}" cy="{y}" r="5.5" fill="#ffffff" stroke="{LINE}" stroke-width="1.5"/>'
        elif pattern == "stars":
            pts = " ".join(f"{x + (8 if j % 2 == 0 else 3.5) * math.sin(j * math.pi / 5):.1f},"
                           f"{y - (8 if j % 2 == 0 else 3.5) * math.cos(j * math.pi / 5):.1f}" for j in range(10))
            body += f'<polygon points="{pts}" fill="#ffffff" stroke="{LINE}" stroke-width="1.5"/>'
        else:
            body += (f'<path d="M{x} {y + 6} C{x - 10} {y - 1} {x - 5} {y - 9} {x} {y - 4} '
                     f'C{x + 5} {y - 9} {x + 10} {y - 1} {x} {y + 6} Z" fill="#ffffff" stroke="{LINE}" '
                     'stroke-width="1.5"/>')
    return body


def fruit_shape(kind, x, y):
    if kind in ("cherry", "blueberry", "grape"):
        c = {"cherry": "#d62839", "blueberry": "#3d5a98", "grape": "#7b4fa0"}[kind]
        stem = f'<path d="M{x} {y - 12} Q{x + 4} {y - 24} {x + 10} {y - 26}" fill="none" {stroke(3)}/>' \
            if kind == "cherry" else ""
        return (stem + f'<circle cx="{x}" cy="{y}" r="13" fill="{c}" {stroke(3)}/>'
                f'<circle cx="{x - 4}" cy="{y - 4}" r="4" fill="#ffffff" fill-opacity="0.7"/>')
    if kind in ("strawberry", "raspberry"):
        c = "#e63946" if kind == "strawberry" else "#d81b60"
        seeds = "".join(f'<circle cx="{x + dx}" cy="{y + dy}" r="1.6" fill="#ffe066"/>'
                        for dx, dy in ((-5, -2), (4, -3), (0, 5), (-3, 9), (5, 6)))
        return (f'<path d="M{x - 14} {y - 8} Q{x} {y - 16} {x + 14} {y - 8} Q{x + 8} {y + 14} {x} {y + 16}'
                f' Q{x - 8} {y + 14} {x - 14} {y - 8} Z" fill="{c}" {stroke(3)}/>' + seeds
                + f'<path d="M{x - 8} {y - 10} L{x} {y - 18} L{x + 8} {y - 10} Z" fill="#5aa84a"/>')
    if kind in ("orange", "kiwi", "lemon"):
        c, inner = {"orange": ("#f4a261", "#ffc53d"), "kiwi": ("#6a994e", "#b5e48c"),
                    "lemon": ("#ffe066", "#fff7b0")}[kind]
        spokes = "".join(f'<path d="M{x} {y} L{x + 11 * math.cos(a):.1f} {y + 11 * math.sin(a):.1f}" '
                         f'stroke="#ffffff" stroke-width="2"/>' for a in [k * math.pi / 3 for k in range(6)])
        return (f'<circle cx="{x}" cy="{y}" r="16" fill="{c}" {stroke(3)}/>'
                f'<circle cx="{x}" cy="{y}" r="12" fill="{inner}"/>' + spokes)
    if kind == "banana":
        return (f'<ellipse cx="{x}" cy="{y}" rx="15" ry="11" fill="#fff3b0" {stroke(3)}/>'
                f'<circle cx="{x}" cy="{y}" r="3" fill="#c9a227"/>')
    return (f'<rect x="{x - 12}" y="{y - 12}" width="24" height="24" rx="5" fill="#5b3a29" {stroke(3)}/>'
            f'<path d="M{x - 12} {y} L{x + 12} {y} M{x} {y - 12} L{x} {y + 12}" stroke="#8b5a3c" stroke-width="2"/>')


def write_decorations(out, top, fruit_top=None):
    """Sprinkles and fruit on a cake whose top is the ellipse `top` = (cx, cy, rx, ry) (the fruit on
    `fruit_top` if given). Returns their boxes."""
    cx, cy, rx, ry = top
    rel = [(-0.7, 0.1, 20), (-0.4, -0.5, -30), (0.2, -0.6, 40), (0.7, 0.0, -10), (0.0, 0.2, 70), (-0.35, 0.6, 110),
           (0.4, 0.55, 15), (0.05, -0.2, -60), (-0.15, 0.0, 5), (0.5, -0.3, 90)]
    spots = [(round(cx + dx * rx), round(cy + dy * ry), r) for dx, dy, r in rel]
    sbox = (round(cx - rx) - 6, round(cy - ry) - 10, round(2 * rx) + 12, round(2 * ry) + 20)
    for pattern in ("strands", "dots", "stars", "hearts"):
        write_svg(out, f"sprinkles_{pattern}", sbox, sprinkle_shapes(pattern, spots))
    cx, cy, rx, ry = fruit_top or top
    two = [(round(cx - rx * 0.5), round(cy - 2)), (round(cx + rx * 0.5), round(cy - 2))]
    three = [(round(cx - rx * 0.6), round(cy + 2)), (round(cx), round(cy - ry * 0.5)), (round(cx + rx * 0.6), round(cy + 2))]
    fbox = (round(cx - rx * 0.6) - 22, round(cy - ry * 0.5) - 30, round(rx * 1.2) + 44, round(ry * 0.5) + 52)
    for kind in FRUITS:
        write_svg(out, f"fruit_{kind}2", fbox, "".join(fruit_shape(kind, x, y) for x, y in two))
        write_svg(out, f"fruit_{kind}3", fbox, "".join(fruit_shape(kind, x, y) for x, y in three))
    return sbox, fbox


def decoration_looks(pdir, sbox, fbox, count):
    sprinkles = [[cake_pic(pdir, f"sprinkles_{p}", sbox, tint=t)] for p in ("strands", "dots", "stars", "hearts")
                 for t in SPRINKLE_TINTS][:count]
    fruit = [[cake_pic(pdir, f"fruit_{k}{n}", fbox)] for n in (2, 3) for k in FRUITS][:count]
    return sprinkles, fruit


def topper_looks(dy):
    c = CROPS["topper"]
    return [[{"type": "picture", "picture": R1 + f"topper{i}", "origin": [100 - c[0], 160 - c[1]], "y": dy}]
            for i in range(2, 6)]


def write_layer_cake_pictures():
    """The round layer cakes' pictures (the cake board, five sponges, the icing, sprinkles and fruit on the
    sponge's top), which the drag-decorate steps of recipes 5 and 6 build their cakes from."""
    pdir = "kessaCake/eat/"
    out = "assets/pictures/" + pdir
    board_box, sponge_box, icing_box = (4, 192, 192, 44), (22, 106, 156, 122), (18, 100, 164, 78)
    write_tintable(out, "board", board_box,
              f'<ellipse cx="100" cy="214" rx="92" ry="18" fill="#ffffff" {stroke(4)}/>'
              '<ellipse cx="100" cy="210" rx="78" ry="11" fill="#000000" fill-opacity="0.08"/>')
    sponges = [("vanilla", "#f6d28b", "#fbe3ae"), ("chocolate", "#8b5a3c", "#a8704c"),
               ("strawberry", "#f7a1b5", "#fbc4d1"), ("lemon", "#ffe066", "#fff0a3"), ("mint", "#9be3c1", "#c3f0da")]
    for name, side, topc in sponges:
        write_svg(out, f"sponge_{name}", sponge_box,
                  f'<path d="M28 132 L28 200 A72 20 0 0 0 172 200 L172 132 Z" fill="{side}" {stroke()}/>'
                  '<path d="M28 162 A72 20 0 0 0 172 162 L172 174 A72 20 0 0 1 28 174 Z" fill="#fff8ee"/>'
                  f'<ellipse cx="100" cy="132" rx="72" ry="20" fill="{topc}" {stroke()}/>')
    drips = "".join(f'<path d="M{x - 9} 140 L{x - 9} {140 + d} Q{x} {148 + d} {x + 9} {140 + d} L{x + 9} 140 Z" '
                    f'fill="#ffffff" {stroke(3)}/>' for x, d in ((40, 18), (70, 26), (104, 14), (136, 24), (162, 12)))
    write_tintable(out, "icing", icing_box,
              drips + f'<ellipse cx="100" cy="132" rx="76" ry="24" fill="#ffffff" {stroke()}/>'
              '<path d="M56 128 Q80 118 104 122" stroke="#ffffff" stroke-opacity="0.8" stroke-width="7" '
              'fill="none" stroke-linecap="round"/>')
    write_decorations(out, (100, 130, 60, 15))


# Recipe 3's cakes come to the plate as the cone steps left them and the second oven baked them: the golden
# cake with its chocolate top in an orange paper cup, under the white, pink and chocolate tiers of cream, drawn
# with the cone cups' own pictures and tiers (a cone cup's units: the cup's foot at y 34), KX times as wide and
# KY times as high, the cup's foot at the canvas's y 232: a little squatter than on the cone steps' counter, so
# that four stand on the plate side by side.
TIERED_KX, TIERED_KY = 1.15, 0.85
TIERED_DY = 232 - 34 * TIERED_KY - 160  # a cone cup's y 0, from the cake's registration point
CAKE_TOP_CHOC, CONE_CREAM = "kessa/bowlprops/cake_top_choc", "kessa/bowlprops/cream"


def tiered_y(y):
    """A cone cup's y on the plate's cake, from the cake's registration point."""
    return round(TIERED_DY + y * TIERED_KY, 2)


def tiered_canvas_y(y):
    return tiered_y(y) + 160


def tier_items(tints):
    """The three tiers of cream, each in its tint (None: the picture's white)."""
    items = []
    for (own, y, scale), tint in zip(TIERS, tints):
        it = {"type": "picture", "picture": CONE_CREAM, "origin": [55, 86], "y": tiered_y(y),
              "scaleX": round(TIERED_KX * scale, 3), "scaleY": round(TIERED_KY * scale, 3)}
        if tint:
            it["tint"] = tint
        items.append(it)
    return items


def tiered_cupcake_recipe():
    """Recipe 3: the creamed cupcakes of its cone steps, baked again by its second oven."""
    pdir = "kessaCake/eat/cupcake/"
    out = "assets/pictures/" + pdir
    # The paper cup (the cone cups' paper cup, 120 by 96, its origin (60, 56)) in three parts: the paper and
    # its stripes to tint, the outline with the cream-coloured scalloped rim.
    cup_body = "M8 14 L26 90 L94 90 L112 14 Z"
    cup_rim = "M8 14 Q20 6 32 14 Q44 6 56 14 Q68 6 80 14 Q92 6 104 14 Q110 10 112 14"
    for name, body in (
            ("paper_cup", f'<path d="{cup_body}" fill="#ffffff"/>'),
            ("paper_cup_stripes", '<path d="M24 16 L36 88 M42 16 L48 88 M60 16 L60 88 M78 16 L72 88 M96 16 L84 88" '
                                  'fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round"/>'),
            ("paper_cup_line", f'<path d="{cup_body}" fill="none" {stroke()}/>'
                               f'<path d="{cup_rim}" fill="#fde9c9" {stroke()}/>')):
        write_svg(out, name, (0, 0, 120, 96), body)
    # The saucer each cupcake stands on (it takes panel 1's colours beside the cup's).
    foot = 232
    board_box = (24, foot - 18, 152, 34)
    write_tintable(out, "board", board_box,
                   f'<ellipse cx="100" cy="{foot}" rx="70" ry="13" fill="#ffffff" {stroke(4)}/>'
                   f'<ellipse cx="100" cy="{foot - 2}" rx="56" ry="7" fill="#000000" fill-opacity="0.08"/>')
    # The sprinkles lie on the white and pink tiers, the fruit on the white tier's shoulders, the topper
    # stands in the chocolate tier's peak.
    white_foot, pink_foot = tiered_canvas_y(TIERS[0][1]), tiered_canvas_y(TIERS[1][1])
    peak = tiered_canvas_y(TIERS[2][1]) - 82 * TIERED_KY * TIERS[2][2]
    sbox, fbox = write_decorations(out, (100, (white_foot + pink_foot) / 2 - 9, 40, 22),
                                   fruit_top=(100, white_foot - 22, 48, 22))
    sprinkles, fruit = decoration_looks(pdir, sbox, fbox, 19)
    # The first cup is the orange of the paper cups the cakes were baked in, with its stripes.
    cups = [("#f4a261", "#e76f51"), ("#6cb4e4", "#4a90c2"), ("#8fcf6f", "#5fae43"), ("#c89bf0", "#9f6fd0"),
            ("#ffc53d", "#e89f1a")]
    boards = ["#ffffff", "#ffd1dc", "#b8e0f6", "#c9f2c7", "#ffe9a8"]

    def cup(paper, stripes):
        at = {"origin": [60, 56], "y": tiered_y(0), "scaleX": TIERED_KX, "scaleY": TIERED_KY}
        return [{"type": "picture", "picture": CAKE_TOP_CHOC, "origin": [60, 48], "y": tiered_y(-36),
                 "scaleX": TIERED_KX, "scaleY": TIERED_KY},
                dict(at, type="picture", picture=pdir + "paper_cup", tint=paper),
                dict(at, type="picture", picture=pdir + "paper_cup_stripes", tint=stripes),
                dict(at, type="picture", picture=pdir + "paper_cup_line")]
    cupcake = [cup(*c) for c in cups]
    creams = tier_items([own for own, _, _ in TIERS])
    # Before the first tap (and after the icings wrap round) the cake wears the creams the cone steps piped;
    # an icing is all three tiers in its colour.
    looks = {
        "c1": cupcake + [cupcake[0]],
        "cc1": [tinted(pdir, "board", board_box, t) for t in boards],
        "c2": [creams] + [tier_items([t] * 3) for t in ICINGS],
        "c3": [[]] + sprinkles + [[]],
        "c4": [[]] + fruit + [[]],
        "c5": [[]] + topper_looks(round(peak + 8 - 78)) + [[]],
    }
    # Panel 2 shows what its next tap gives: it comes in at that option (2) and never wraps to a bare look.
    panels = [("c1", 5, 6, False), ("c2", 20, 20, True), ("c3", 20, 21, False), ("c4", 20, 21, False),
              ("c5", 5, 6, False)]
    # Back to front: the saucer, the cake in its cup, the creams, sprinkles, fruit, the topper.
    order = ["cc1", "c1", "c2", "c3", "c4", "c5"]
    base = {"c2": cupcake[0], "c3": cupcake[0] + creams, "c4": cupcake[0] + creams, "c5": cupcake[0] + creams}
    return {"cls": "kessaCake.level16", "library": "kessaCake_eat.json", "looks": looks, "panels": panels,
            "order": order, "base": base, "on_base": tuple(base), "option_scale": 0.6, "option_y": None}


def cupcake_recipe():
    """Recipe 2: cupcakes in paper cups, cream swirled on top."""
    pdir = "kessaCup/eat/"
    out = "assets/pictures/" + pdir
    cup_box, rim_box, cream_box = CROPS["cup"], CROPS["rim"], CROPS["cream"]
    write_tintable(out, "cup", cup_box,
              f'<path d="M30 150 L170 150 L150 232 L50 232 Z" fill="#ffffff" {stroke()}/>'
              + "".join(f'<path d="M{x} 154 L{x - 6 + (x - 100) * 0.1:.0f} 228" stroke="#000000" '
                        f'stroke-opacity="0.12" stroke-width="6"/>' for x in (62, 86, 114, 138)))
    write_tintable(out, "rim", rim_box, f'<rect x="24" y="140" width="152" height="18" rx="8" fill="#ffffff" {stroke(4)}/>')
    write_tintable(out, "cream", cream_box,
              f'<path d="M26 150 Q30 118 58 112 Q62 80 100 76 Q138 80 142 112 Q170 118 174 150 Z" '
              f'fill="#ffffff" {stroke()}/><path d="M100 50 Q118 66 100 80 Q84 70 100 50 Z" fill="#ffffff" '
              f'{stroke()}/><path d="M50 132 Q100 120 150 132" stroke="#000000" stroke-opacity="0.08" '
              'stroke-width="6" fill="none" stroke-linecap="round"/>')
    # The swirl the cone steps piped (its cherry on top), as big on this cupcake as it was on the box's cup.
    with open("assets/pictures/" + PIPED_SWIRL + ".svg") as f:
        piped = re.sub(r"^<svg[^>]*>|</svg>\s*$", "", f.read().strip())
    write_svg(out, "piped_swirl", SWIRL_BOX, '<g transform="translate(28.6 29.6) scale(1.4)">%s</g>' % piped)
    sbox, fbox = write_decorations(out, (100, 112, 52, 22))
    sprinkles, fruit = decoration_looks(pdir, sbox, fbox, 19)
    # The first cup is the orange of the paper cups the cakes were baked in.
    cups = ["#f4a261", "#6cb4e4", "#8fcf6f", "#c89bf0", "#ffc53d"]
    # Before its first colour (and after a wrap) a cupcake comes as the oven left it: in its orange paper cup,
    # with the swirl piped on it two steps before and its cherry. The sprinkles, fruit and topper sit on that
    # cream, as the panels show them, never in the air over a bare top.
    plain = [cake_pic(pdir, "piped_swirl", SWIRL_BOX)]
    cup = [tinted(pdir, "cup", cup_box, t) for t in cups]
    looks = {
        "c1": cup + [cup[0]],
        "cc1": [tinted(pdir, "rim", rim_box, t) for t in cups],
        "c2": [plain] + [tinted(pdir, "cream", cream_box, t) for t in ICINGS] + [plain],
        "c3": [[]] + sprinkles + [[]],
        "c4": [[]] + fruit + [[]],
        "c5": [[]] + topper_looks(0) + [[]],
    }
    panels = [("c1", 5, 6, False), ("c2", 20, 21, False), ("c3", 20, 21, False), ("c4", 20, 21, False),
              ("c5", 5, 6, False)]
    order = ["c1", "c2", "c3", "c4", "c5", "cc1"]
    base = plain
    return {"cls": "kessaCup.level13", "library": "kessaCup_eat.json", "looks": looks, "panels": panels,
            "order": order, "base": base, "on_base": ("c3", "c4", "c5"), "option_y": {"c1": -18, "c2": 45, "c3": 45, "c4": 45, "c5": 62}}


def smaller(item, scale):
    """A look of the cake as a panel's card shows it: `scale` times as big, about the cake's registration point."""
    d = dict(item)
    if "scaleX" in d or "scaleY" in d:  # each stands for `scale` in its own direction
        for k in ("scaleX", "scaleY"):
            d[k] = round(d.get(k, d.get("scale", 1)) * scale, 4)
    else:
        d["scale"] = round(d.get("scale", 1) * scale, 4)
    for k in ("x", "y"):
        if k in d:
            v = round(d[k] * scale, 2)
            d[k] = int(v) if v == int(v) else v
    return d


def recipe_symbols(r):
    cls, looks = r["cls"], r["looks"]
    out = []
    for lname, lk in looks.items():
        out.append(frames_symbol(f"{cls}.{lname}", lk))
    out.append({"name": f"{cls}.cake", "frames": 1,
                "layers": [layer(l, [sym(f"{cls}.{l}", l, scale=CAKE_SCALE)]) for l in r["order"]]})
    for n, (lname, options, wrap, shows_next) in enumerate(r["panels"], 1):
        lk = looks[lname]
        strip = []
        for k in range(1, options + 1):
            # What the cake shows once this option is on the display (or, for a panel that shows the next
            # tap's option, what that tap gives).
            f = k if shows_next or k > 1 else wrap
            # A bare first look would make the panel come in as a plain cake, like its neighbours: it shows
            # what its first tap puts on instead.
            if k == 1 and not lk[f - 1] and options > 1:
                f = 2
            items = lk[f - 1]
            if lname in r["on_base"]:
                base = r["base"]
                items = (base[lname] if isinstance(base, dict) else base) + items
            strip.append([smaller(it, r.get("option_scale", 0.75)) for it in items])
        options = frames_symbol(f"{cls}.options{n}", strip)
        out.append(options)
        if r["option_y"]:
            option_y = r["option_y"][lname]
        else:  # the strip's looks centred on the card, one above the other
            _, top, _, bottom = drawn_box(options)
            option_y = round(-(top + bottom) / 2, 1)
        out.append({"name": f"{cls}.panel{n}", "frames": 1, "layers": [
            layer("card", [pic("panel", (105, 95))]),
            layer("option", [sym(f"{cls}.options{n}", "cc", y=option_y)]),
        ]})
    positions = [p for _, _, _, p in PANELS]
    step = [
        layer("room", [pic("room", (0, 0))]),
        layer("plate", [sym(R1_SYMBOLS + "plate", "plate", x=640, y=500)]),
        layer("cakes", [sym(f"{cls}.cake", f"cup{n}", x=x, y=y) for n, (x, y) in enumerate(HOMES, 1)]),
        layer("mc", [sym(R1_SYMBOLS + "empty", "mc")]),
        layer("panels", [sym(f"{cls}.panel{n}", f"panel{n}", x=x, y=y) for n, (x, y) in enumerate(positions, 1)]),
        layer("buttons", [sym(R1_SYMBOLS + "next", "next_bt", x=605, y=1030),
                          sym(R1_SYMBOLS + "done", "done_bt", x=771, y=1030)]),
        layer("end", [sym(R1_SYMBOLS + "again", "again_btn", x=1500, y=260),
                      sym(R1_SYMBOLS + "more", "more_btn", x=1500, y=430),
                      sym("RateUsBtn", "rateus_btn", x=1500, y=620, scale=0.8),
                      sym("Corvane", "corvaneMc", x=-800, y=600, scale=0.45)]),
        layer("eat", [sym(R1_SYMBOLS + "yum", "eat_mc", x=640, y=-500)]),
        layer("hints", hints()),
    ]
    out.insert(0, {"name": cls, "frames": 1, "layers": step})
    return out


def cake_box(out, cake, frame=None):
    """The box of what the cake draws (its layers' looks, at the cake's scale), on its layers' `frame` or on
    any of them."""
    boxes = []
    for l in cake["layers"]:
        it = l["keyframes"][0]["items"][0]
        box = drawn_box(next(s for s in out if s["name"] == it["symbol"]), frame)
        if box:
            boxes.append([v * it.get("scale", 1) for v in box])
    return [min(b[0] for b in boxes), min(b[1] for b in boxes), max(b[2] for b in boxes), max(b[3] for b in boxes)]


def cake_press_areas(out, cls):
    """Recipes 3 and 2: the four cakes stand close together on the plate, each back one partly behind the one
    in front. Each is pressed only inside its own area, and the areas meet edge to edge: the columns split
    half way between the cakes, a back cake's area ends where the front one's drawing begins, and a front
    cake's reaches down over all it draws. The back and front cakes are one drawing under two names for that."""
    width = HOMES[1][0] - HOMES[0][0]
    rows = HOMES[2][1] - HOMES[0][1]
    cake = next(s for s in out if s["name"] == f"{cls}.cake")
    _, top, _, bottom = cake_box(out, cake, 1)
    highest = cake_box(out, cake)[1]
    back = [-width / 2, highest, width, top + rows - highest]
    front = [-width / 2, top, width, max(bottom - top, FINGER)]
    front_cake = dict(cake, name=f"{cls}.cake_front")
    drawing = cake["layers"]
    for s, area in ((cake, back), (front_cake, front)):
        s["class"] = "press_area"
        s["layers"] = [layer("hit_area", [rect("hit_area", [round(v, 1) for v in area])])] + drawing
    out.insert(out.index(cake) + 1, front_cake)
    step = next(s for s in out if s["name"] == cls)
    for l in step["layers"]:
        for it in l["keyframes"][0]["items"]:
            if it.get("symbol") == cake["name"] and it["name"] in ("cup3", "cup4"):
                it["symbol"] = front_cake["name"]
    return out


def write_library(name, symbols_list):
    with open("assets/library/" + name, "w") as f:
        f.write('{"symbols": [\n' + ",\n".join(json.dumps(s) for s in symbols_list) + "\n]}\n")


# A cake's drawing around where it stands: [x, y, width, height] (the topper's tip to the cup's foot).
CAKE_ART = (-66, -93, 131, 154)


def kessa_press_areas(symbols_list):
    """The four cakes stand in two rows whose drawings overlap (the front cakes' creams over the back cakes'
    cups): each cake is pressed only inside its own area, 152 px wide so that the areas of a row meet, the
    back cakes' areas ending where the front cakes' begin. The front row is the same cake with a taller
    area, drawn alike."""
    x, y, w, h = CAKE_ART
    cake = next(s for s in symbols_list if s["name"] == "kessa.level23.cake")
    front = json.loads(json.dumps(dict(cake, name="kessa.level23.cake_front")))
    symbols_list.insert(symbols_list.index(cake) + 1, front)
    half = (HOMES[1][0] - HOMES[0][0]) / 2
    back_h = (HOMES[2][1] + y) - (HOMES[0][1] + y)  # down to the front row's top
    for s, height in ((cake, back_h), (front, h)):
        s["class"] = "press_area"
        add_press_pad(symbols_list, s["name"], [-half, y, 2 * half, height], pad_name="hit_area")
    step = next(s for s in symbols_list if s["name"] == "kessa.level23")
    for layer_ in step["layers"]:
        for key in layer_["keyframes"]:
            for item in key["items"]:
                if item.get("name") in ("cup3", "cup4"):
                    item["symbol"] = front["name"]
    return symbols_list


def main():
    write_pictures()
    write_layer_cake_pictures()
    write_library("kessa_eat.json", kessa_press_areas(symbols()))
    for recipe in (tiered_cupcake_recipe(), cupcake_recipe()):
        write_library(recipe["library"], cake_press_areas(recipe_symbols(recipe), recipe["cls"]))


if __name__ == "__main__":
    main()
