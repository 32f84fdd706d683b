#!/usr/bin/env python3
"""Writes assets/library/kessa_eat.json and assets/pictures/kessa/eat/: recipe 1's last step, where the four
frosted cakes are decorated on five option panels, eaten bite by bite, and the end screen follows.

Layer frames of a cake (the numbers src/kessa/eat_step.cpp cycles through):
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
from content_kit import sym

P = "kessa/eat/"
OUT = "assets/pictures/" + P
LINE = "#7a4b2a"

CUPS = ["#e76f51", "#6cb4e4", "#8fcf6f", "#f4a261"]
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

def write_pictures():
    os.makedirs(OUT, exist_ok=True)
    svg("room", 1280, 768,
        '<rect width="1280" height="768" fill="#fde9c9"/>'
        '<rect y="560" width="1280" height="208" fill="#c98b55"/>'
        '<rect y="556" width="1280" height="10" fill="#a8703f"/>'
        + "".join(f'<rect x="{x}" y="40" width="150" height="110" rx="14" fill="#f9dcb0"/>'
                  for x in (400, 730)))
    svg("plate", 520, 200,
        f'<ellipse cx="260" cy="100" rx="250" ry="88" fill="#ffffff" {stroke(6)}/>'
        '<ellipse cx="260" cy="96" rx="190" ry="60" fill="#f3efe8"/>')
    for i, c in enumerate(CUPS, 1):
        svg(f"cup{i}", 200, 240,
            f'<path d="M30 150 L170 150 L150 232 L50 232 Z" fill="{c}" {stroke()}/>'
            + "".join(f'<path d="M{x} 154 L{x - 6 + (x - 100) * 0.1:.0f} 228" stroke="#ffffff" '
                      f'stroke-opacity="0.5" stroke-width="6"/>' for x in (62, 86, 114, 138)))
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
        + "".join(f'<circle cx="{x}" cy="75" r="16" fill="#e76f51" {stroke(3)}/>' for x in (210, 270, 330)))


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


def frames_symbol(name, looks):
    """A clip whose frame k shows looks[k-1] (a list of items, possibly empty)."""
    kfs = [{"start": k, "duration": 1, "items": items} for k, items in enumerate(looks, 1)]
    return {"name": name, "frames": len(looks), "layers": [{"name": "look", "keyframes": kfs}]}


def layer_looks():
    return {
        "c1": [[pic(f"cup{i}")] for i in range(1, 5)],
        "cc1": [[pic(f"rim{i}")] for i in range(1, 5)],
        "c2": [[pic("cake_top")]] + [[pic(f"cream{i}")] for i in range(2, 18)],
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
            items = [dict(it, scale=0.75) for it in lk[f - 1]]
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
    out.append({"name": "kessa.level23.yum", "frames": 1, "layers": [layer("art", [pic("yum", (210, 75))])]})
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
        layer("hints", [sym("kessa.hand", "hint_ani1", x=640, y=330),
                        sym("kessa.hand", "hint_ani", x=660, y=400)]),
    ]
    out.insert(0, {"name": "kessa.level23", "frames": 1, "layers": step})
    return out


def main():
    write_pictures()
    with open("assets/library/kessa_eat.json", "w") as f:
        f.write('{"symbols": [\n' + ",\n".join(json.dumps(s) for s in symbols()) + "\n]}\n")


if __name__ == "__main__":
    main()
