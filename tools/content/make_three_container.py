#!/usr/bin/env python3
"""Writes assets/library/three_container.json: the three-container step (recipe 5's step 14): three cakes on
a table, six toppings waiting at the right, and for every topping the clip that shows it landing on a cake.

A cake's frame k shows the toppings 1 .. k-1 that all three cakes have and holds an inner clip `c` for
topping k, which rests on its frame 1 until the topping lands and then plays the landing; the step moves
every cake one frame on once the topping is on all three. Run it from the repository root.
"""
from content_kit import add_press_pad, finger_area, kf, layer, pic, rect, sym, write_library

T = "kessa/topping/"
S = "kessa/shop/"
STEP = "kessaup.level14"

# The toppings in the order they are offered: picture, origin, scale in the hand, scale on the cake, and
# where on the cake's top the pieces of that topping sit (cake coordinates; the top is near y -105).
TOPPINGS = [
    ("cream", T + "cream_swirl", (50, 45), 0.9, 0.55, [(-60, -118), (0, -124), (60, -118)]),
    ("strawberry", S + "strawberry", (50, 50), 0.8, 0.42, [(-80, -100), (80, -100)]),
    ("banana", T + "banana_slice", (35, 35), 1.0, 0.55, [(-30, -96), (30, -96)]),
    ("kiwi", T + "kiwi_slice", (38, 38), 1.0, 0.5, [(-95, -112), (95, -112)]),
    ("sprinkles", T + "sprinkle", (30, 20), 1.3, 0.8, [(-40, -130), (40, -130), (0, -104)]),
    ("cherry", S + "cherry", (50, 50), 0.8, 0.5, [(0, -150)]),
]
CAKES = [("c1", 240, 560), ("c2", 520, 540), ("c3", 800, 560)]
CAKE_SCALE = 0.8
LAND_FRAMES = 12


def pieces(k, y_off=0.0, alpha=1.0, grow=1.0):
    _, picture, origin, _, scale, spots = TOPPINGS[k]
    return [pic(picture, origin, name="p%d_%d" % (k + 1, i), x=x, y=y + y_off, scale=1.3 * scale * grow, alpha=alpha)
            for i, (x, y) in enumerate(spots)]


def landing_symbol(k):
    # Frame 1: nothing yet. From 2 the pieces drop from above the cake and settle, bouncing a little.
    return {"name": "%s.land%d" % (STEP, k + 1), "frames": LAND_FRAMES, "layers": [
        layer("pieces", [
            kf(1, [], 1),
            kf(2, pieces(k, -90, 0.2, 0.7), 6, True),
            kf(8, pieces(k, 6, 1.0, 1.08), 3, True),
            kf(11, pieces(k), 2)])]}


def cake_symbol():
    # Frame f: the cake with toppings 1 .. f-1, the inner clip for topping f, the drop area over its top.
    on = []
    inner = []
    for f in range(1, 8):
        items = []
        for k in range(f - 1):
            items += pieces(k)
        on.append(kf(f, items, 1))
        inner.append(kf(f, [sym("%s.land%d" % (STEP, f), "c")] if f <= 6 else [], 1))
    return {"name": STEP + ".cake", "frames": 7, "layers": [
        layer("cake", [kf(1, [pic(T + "cake", (150, 170), name="art", y=0)])]),
        layer("on", on),
        layer("inner", inner),
        layer("hit", [kf(1, [rect("bowlhit", [-140, -170, 280, 150])])]),
    ]}


def item_symbol(k):
    key, picture, origin, scale, _, _ = TOPPINGS[k]
    body = pic(picture, origin, name="art", scale=scale * 1.4)
    return {"name": "%s.item%d" % (STEP, k + 1), "frames": 2, "layers": [
        layer("shadow", [kf(1, [pic("kessa/shadow", (80, 15), name="shadowobj", y=48, scale=0.7)], 2)]),
        layer("art", [kf(1, [body]), kf(2, [dict(body, alpha=0.7)])]),
        layer("hit", [kf(1, [rect("hit", [-30, -30, 60, 60])], 2)]),
    ]}


def step_symbol():
    cakes = [sym(STEP + ".cake", name, x=x, y=y, scale=CAKE_SCALE) for name, x, y in CAKES]
    # The toppings wait off the right edge; the first slides to (1118, 562), the others to (1130, 557).
    items = [sym("%s.item%d" % (STEP, k + 1), "item%d" % (k + 1), x=1480, y=560) for k in range(len(TOPPINGS))]
    return {"name": STEP, "frames": 1, "layers": [
        layer("table", [kf(1, [pic(T + "stand", (190, 40), name="table%d" % i, x=x, y=y + 20, scale=0.8)
                               for i, (_, x, y) in enumerate(CAKES)])]),
        layer("cakes", [kf(1, cakes)]),
        layer("items", [kf(1, items)]),
        # The hint stands 100 px above a topping and 80 above a cake: this hand touches the topping's upper half
        # and the cake, and covers neither whole.
        layer("hand", [kf(1, [sym("kessa.hand_above", "hand_mc", x=-200, y=-200)])]),
        layer("blocker", [kf(1, [rect("stop_mc", [0, 0, 1280, 768])])]),
    ]}


def main():
    symbols = [landing_symbol(k) for k in range(len(TOPPINGS))]
    symbols += [cake_symbol()] + [item_symbol(k) for k in range(len(TOPPINGS))] + [step_symbol()]
    # Each topping is pressed inside a press area of a finger's size over all it draws (see props/prop.h).
    for k in range(len(TOPPINGS)):
        name = "%s.item%d" % (STEP, k + 1)
        add_press_pad(symbols, name, finger_area(next(x for x in symbols if x["name"] == name)),
                      pad_name="hit_area")

    write_library("assets/library/three_container.json", symbols)


if __name__ == "__main__":
    main()
