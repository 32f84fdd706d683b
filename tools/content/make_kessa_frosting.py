#!/usr/bin/env python3
"""Writes assets/library/kessa_frosting.json and the pictures under assets/pictures/kessa/frosting/: the
frosting-machine step kessa.level22, its four presses, the cake `cone` with its 17 creams, the flavour
selectors and the tray.

The frame numbers of the presses (passes starting on 2, 17, 33, 49 and stopping on 16, 32, 48, 64) and of the
creams (frame 4 x (station - 1) + 1 + flavour) are the ones the game's code (src/props/frosting_props.cpp)
uses; this script only decides what each frame looks like. Run it from the repository root.
"""
import json
import math
import os
from content_kit import layer, sym

P = "kessa/frosting/"
OUT = "assets/pictures/" + P
LINE = "#7a4b2a"
# Flavours 1..4: strawberry, chocolate, lemon, mint (cream colour, darker edge).
FLAVOURS = [("#f78fb3", "#d9577f"), ("#9a6440", "#6e4128"), ("#ffe066", "#e0b12a"), ("#9ee6a8", "#4fae63")]
PRESSES = ["gjhyjbhjcopy7_1409", "gjhyjbhjcopy4_1373", "gjhyjbhjcopy5_1389", "gjhyjbhjcopy6_1399"]
STARTS, ENDS = [2, 17, 33, 49], [16, 32, 48, 64]
STATION_X = [140, 345, 550, 755]
STATION_Y = 400
SELECTOR_Y = 540
MACHINE_Y = 110
TRAY = [(1030, 400), (1190, 400), (1030, 570), (1190, 570)]
TRAY_AT = (1110, 480)


def svg(name, w, h, body):
    os.makedirs(OUT, exist_ok=True)
    with open(OUT + name + ".svg", "w") as f:
        f.write(f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">\n')
        f.write(body.strip() + "\n</svg>\n")


def stroke(w=5):
    return f'stroke="{LINE}" stroke-width="{w}" stroke-linejoin="round" stroke-linecap="round"'


def cream_svg(shape, colour, edge):
    s = stroke(4)
    if shape == 1:  # a tall swirl
        body = (f'<ellipse cx="60" cy="70" rx="52" ry="18" fill="{colour}" {s}/>'
                f'<ellipse cx="60" cy="50" rx="40" ry="16" fill="{colour}" {s}/>'
                f'<ellipse cx="60" cy="32" rx="26" ry="13" fill="{colour}" {s}/>'
                f'<path d="M50 22 Q60 0 66 20 Z" fill="{colour}" {s}/>'
                # sprinkles, so the swirl reads as a treat in every colour
                '<path d="M30 66 l8 -4 M52 74 l8 2 M80 64 l8 4 M44 48 l6 -5 M72 46 l7 3 M58 32 l6 -3" '
                'stroke="#ffffff" stroke-width="5" stroke-linecap="round"/>'
                '<path d="M40 70 l7 2 M66 70 l7 -3 M90 70 l5 -5 M58 52 l7 0" '
                'stroke="#e76f51" stroke-width="5" stroke-linecap="round"/>')
    elif shape == 2:  # a round dome with a cherry
        body = (f'<path d="M6 80 Q8 18 60 16 Q112 18 114 80 Z" fill="{colour}" {s}/>'
                f'<circle cx="60" cy="12" r="10" fill="#e63946" {s}/>')
    elif shape == 3:  # a star rosette
        pts = []
        for i in range(16):
            r = 54 if i % 2 == 0 else 38
            a = math.pi * i / 8
            pts.append(f"{60 + r * math.cos(a):.1f},{50 + 0.6 * r * math.sin(a) - (0 if i % 2 else 4):.1f}")
        body = (f'<polygon points="{" ".join(pts)}" fill="{colour}" {s}/>'
                f'<path d="M40 50 L60 22 L80 50" fill="none" stroke="{edge}" stroke-width="4" stroke-linecap="round"/>')
    else:  # three dollops
        body = (f'<circle cx="28" cy="62" r="22" fill="{colour}" {s}/>'
                f'<circle cx="92" cy="62" r="22" fill="{colour}" {s}/>'
                f'<circle cx="60" cy="44" r="26" fill="{colour}" {s}/>')
    shine = '<path d="M36 40 q8 -8 16 -6" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.8"/>'
    svg(f"cream{shape}_{FLAVOURS.index((colour, edge)) + 1}", 120, 90, body + shine)


def pictures():
    for shape in range(1, 5):
        for colour, edge in FLAVOURS:
            cream_svg(shape, colour, edge)
    # The bare cake: a striped paper liner and a golden sponge top.
    svg("cake", 120, 110, f"""
<path d="M10 40 Q60 4 110 40 Z" fill="#f2b36b" {stroke()}/>
<path d="M8 40 L24 104 L96 104 L112 40 Z" fill="#7ec8e3" {stroke()}/>
<path d="M30 44 L38 100 M50 44 L53 100 M70 44 L67 100 M90 44 L82 100" fill="none" stroke="#ffffff" stroke-width="5" stroke-linecap="round"/>
""")
    # The machine: a big friendly appliance with a rail for the presses and a plate per station.
    plates = "".join(
        f'<ellipse cx="{x}" cy="{STATION_Y - 4}" rx="82" ry="16" fill="#e9d5b7" {stroke(4)}/>' for x in STATION_X)
    svg("machine", 860, 600 - 6, f"""
<rect x="6" y="60" width="848" height="520" rx="40" fill="#f7c9a8" {stroke(6)}/>
<rect x="6" y="6" width="848" height="80" rx="30" fill="#e76f51" {stroke(6)}/>
<circle cx="60" cy="46" r="14" fill="#ffc53d" {stroke(4)}/><circle cx="800" cy="46" r="14" fill="#ffc53d" {stroke(4)}/>
<rect x="40" y="{SELECTOR_Y - 48}" width="780" height="96" rx="24" fill="#fde9c9" {stroke(5)}/>
{plates}
""")
    # A press head: the piping bag in its holder, with a nozzle per station.
    tips = {
        1: '<path d="M48 120 L72 120 L64 146 L56 146 Z" fill="#d0d7de" {s}/>',
        2: '<path d="M38 120 L82 120 L74 144 L46 144 Z" fill="#d0d7de" {s}/>',
        3: '<path d="M46 120 L74 120 L70 146 L66 138 L60 146 L54 138 L50 146 Z" fill="#d0d7de" {s}/>',
        4: '<path d="M40 120 L80 120 L80 134 L74 146 L68 134 L62 146 L56 134 L50 146 L44 134 L40 134 Z" fill="#d0d7de" {s}/>',
    }
    for n in range(1, 5):
        svg(f"press{n}", 120, 150, f"""
<rect x="52" y="0" width="16" height="30" fill="#b0b8c0" {stroke(4)}/>
<path d="M14 26 L106 26 L84 120 L36 120 Z" fill="#ffffff" {stroke(5)}/>
<rect x="14" y="26" width="92" height="22" rx="8" fill="#f4a261" {stroke(5)}/>
<circle cx="60" cy="80" r="16" fill="#ffc53d" {stroke(4)}/>
<text/>
""".replace("<text/>", "") + tips[n].format(s=stroke(4)))
    # Flavour buttons: a round button with the fruit or treat the cream tastes of.
    icons = [
        f'<path d="M50 80 Q20 50 30 36 Q50 26 70 36 Q80 50 50 80 Z" fill="#e63946" {stroke(4)}/>'
        '<path d="M38 34 L50 22 L62 34" fill="#57b86b" stroke="#2f7a3e" stroke-width="4" stroke-linejoin="round"/>'
        '<circle cx="42" cy="46" r="2.5" fill="#ffe8a0"/><circle cx="56" cy="46" r="2.5" fill="#ffe8a0"/><circle cx="50" cy="58" r="2.5" fill="#ffe8a0"/>',
        f'<rect x="28" y="30" width="44" height="44" rx="6" fill="#7a4b2a" {stroke(4)}/>'
        '<path d="M50 32 V72 M30 52 H70" stroke="#a8714a" stroke-width="4"/>',
        f'<ellipse cx="50" cy="52" rx="26" ry="18" fill="#ffd60a" {stroke(4)}/>'
        '<path d="M26 52 L20 50 M74 52 L80 50" stroke="#7a4b2a" stroke-width="4" stroke-linecap="round"/>',
        f'<path d="M26 72 Q24 30 74 28 Q76 70 26 72 Z" fill="#57b86b" {stroke(4)}/>'
        '<path d="M30 68 Q48 50 68 34" fill="none" stroke="#2f7a3e" stroke-width="4" stroke-linecap="round"/>',
    ]
    for f, (colour, edge) in enumerate(FLAVOURS, 1):
        svg(f"flavour{f}", 100, 100, f"""
<circle cx="50" cy="50" r="44" fill="{colour}" {stroke(6)}/>
<circle cx="50" cy="52" r="32" fill="#ffffff" opacity="0.55"/>
{icons[f - 1]}
""")
    # The tray: a wooden board with four round places.
    holes = "".join(
        f'<ellipse cx="{x - TRAY_AT[0] + 170}" cy="{y - TRAY_AT[1] + 185}" rx="66" ry="20" fill="#a86e3d" {stroke(4)}/>'
        for x, y in TRAY)
    svg("tray", 340, 360, f"""
<rect x="6" y="20" width="328" height="330" rx="36" fill="#c98b55" {stroke(6)}/>
<rect x="26" y="40" width="288" height="290" rx="26" fill="#dba56f"/>
{holes}
""")


def pic(picture, origin, **kw):
    d = {"type": "picture", "picture": P + picture, "origin": list(origin)}
    d.update(kw)
    return d


def rect(name, r, **kw):
    d = {"type": "rect", "name": name, "rect": r, "color": "#00000000"}
    d.update(kw)
    return d


def cream_symbol():
    kfs = [{"start": 1, "duration": 1, "items": []}]
    for k in range(2, 18):
        n, f = (k - 2) // 4 + 1, (k - 2) % 4 + 1
        kfs.append({"start": k, "duration": 1, "items": [pic(f"cream{n}_{f}", [60, 84], name="art")]})
    return {"name": "kessa.level22.cream", "frames": 17, "layers": [layer("cream", kfs)]}


def cake_symbol():
    return {"name": "cone", "frames": 1, "layers": [
        layer("cake", [{"start": 1, "items": [pic("cake", [60, 104], name="art")]}]),
        layer("cream", [{"start": 1, "items": [sym("kessa.level22.cream", "cream", y=-62)]}]),
    ]}


def press_symbol(n):
    head_up, head_down = -150, -108
    head, cake, cream = [{"start": 1, "duration": 1, "items": [pic(f"press{n}", [60, 146], name="head", y=head_up)]}], [], []
    for f, (s, e) in enumerate(zip(STARTS, ENDS), 1):
        h = lambda y: [pic(f"press{n}", [60, 146], name="head", y=y)]
        head += [
            {"start": s, "duration": 3, "tween": True, "items": h(head_up)},
            {"start": s + 3, "duration": 8, "items": h(head_down)},
            {"start": s + 11, "duration": e - s - 11, "tween": True, "items": h(head_down)},
            {"start": e, "duration": 1, "items": h(head_up)},
        ]
        cake.append({"start": s, "duration": e - s, "items": [pic("cake", [60, 104], name="cup3")]})
        c = lambda scale: [pic(f"cream{n}_{f}", [60, 84], name="art", y=-62, scale=scale)]
        cream += [
            {"start": s + 3, "duration": 8, "tween": True, "items": c(0.25)},
            {"start": s + 11, "duration": e - s - 11, "items": c(1)},
        ]
    return {"name": PRESSES[n - 1], "frames": 64, "layers": [
        layer("cake", cake), layer("cream", cream), layer("head", head)]}


def selector_symbol():
    kfs = [{"start": f, "duration": 1, "items": [pic(f"flavour{f}", [50, 50], name="art")]} for f in range(1, 5)]
    return {"name": "kessa.level22.flavour", "frames": 4, "layers": [layer("art", kfs)]}


def machine_symbol():
    items_under = [pic("machine", [0, 0], name="body", x=40 - 40, y=0)]
    hits, cakes, presses, selectors = [], [], [], []
    for i, x in enumerate(STATION_X, 1):
        hits.append(rect(f"hit{i}", [-85, -120, 170, 150], x=x, y=STATION_Y))
        presses.append(sym(PRESSES[i - 1], f"press{i}", x=x, y=STATION_Y))
        cakes.append(sym("cone", f"c{i}", x=x, y=STATION_Y))
        selectors.append(sym("kessa.level22.flavour", f"cr{i}", x=x, y=SELECTOR_Y))
    return {"name": "kessa.level22.machine", "frames": 1, "layers": [
        layer("body", [{"start": 1, "items": items_under}]),
        layer("hits", [{"start": 1, "items": hits}]),
        layer("presses", [{"start": 1, "items": presses}]),
        layer("cakes", [{"start": 1, "items": cakes}]),
        layer("selectors", [{"start": 1, "items": selectors}]),
    ]}


def step_symbol():
    cups = [sym("cone", f"cup{i}", x=x, y=y) for i, (x, y) in enumerate(TRAY, 1)]
    return {"name": "kessa.level22", "frames": 1, "layers": [
        layer("machine", [{"start": 1, "items": [sym("kessa.level22.machine", "machine", x=0, y=MACHINE_Y)]}]),
        layer("tray", [{"start": 1, "items": [pic("tray", [170, 190], name="tray", x=TRAY_AT[0], y=TRAY_AT[1])]}]),
        layer("hitt", [{"start": 1, "items": [rect("hitt", [-170, -230, 340, 400], x=TRAY_AT[0], y=TRAY_AT[1])]}]),
        layer("cups", [{"start": 1, "items": cups}]),
        layer("next", [{"start": 1, "items": [
            {"type": "symbol", "symbol": "kessa.level22.next", "name": "next_bt", "x": 1400, "y": 110}]}]),
        layer("hand", [{"start": 1, "items": [sym("kessa.level22.hand", "hand_mc", x=950, y=288)]}]),
    ]}


# The hint hand of this step. The step turns it 90 degrees at the start (and after a cake is taken from a
# station) and -179 degrees once a tray cake is on the finger, each time from a fixed place beside the tray
# or above the stations. Its finger therefore points along FINGER from the hand's place: turned 90 it touches
# the top of the cake in cup 1, turned -179 the left of station 4's plate, where the cake goes. (A hand
# reaching straight down, as the other steps' hands do, touched press 4's nozzle both times.)
FINGER = (29, -72)
FINGER_TURN = 22  # degrees from straight up, the way FINGER points
FINGER_LIFT = 24  # how far the finger lifts off as it taps


def hand_symbols():
    ux, uy = FINGER[0] / math.hypot(*FINGER), FINGER[1] / math.hypot(*FINGER)
    lifted = (round(FINGER[0] - FINGER_LIFT * ux, 1), round(FINGER[1] - FINGER_LIFT * uy, 1))

    def hand_at(at):
        return {"type": "picture", "picture": "shell/hand", "origin": [38, 8], "name": "hand",
                "rotation": FINGER_TURN, "scale": 0.8, "x": at[0], "y": at[1]}
    bob = {"name": "kessa.level22.hand_bob", "frames": 24, "layers": [
        {"name": "hand", "keyframes": [
            {"start": 1, "duration": 12, "tween": True, "items": [hand_at(FINGER)]},
            {"start": 13, "duration": 12, "items": [hand_at(lifted)]}]},
        {"name": "fingertip", "keyframes": [{"start": 1, "items": [
            rect("fingertip", [FINGER[0] - 3, FINGER[1] - 3, 6, 6])]}]}]}
    hand = {"name": "kessa.level22.hand", "class": "steps.hint_hand", "frames": 1, "layers": [
        {"name": "tip", "keyframes": [{"start": 1, "items": [
            {"type": "symbol", "symbol": "kessa.level22.hand_bob", "name": "tip"}]}]}]}
    return [bob, hand]


def next_symbol():
    return {"name": "kessa.level22.next", "frames": 1, "layers": [
        layer("art", [{"start": 1, "items": [
            {"type": "picture", "picture": "shell/play_round", "origin": [130, 126], "name": "art", "scale": 0.45}]}])]}


def main():
    pictures()
    symbols = [step_symbol(), machine_symbol(), cake_symbol(), cream_symbol(), selector_symbol(), next_symbol()]
    symbols += hand_symbols()
    symbols += [press_symbol(n) for n in range(1, 5)]
    with open("assets/library/kessa_frosting.json", "w") as f:
        f.write('{"symbols": [\n')
        f.write(",\n".join(json.dumps(s) for s in symbols))
        f.write("\n]}\n")


if __name__ == "__main__":
    main()
