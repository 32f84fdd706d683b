#!/usr/bin/env python3
"""Writes the replay clips, the gesture demonstrations the steps show beside the gesture-hint overlay:
assets/library/replay_clips.json.

Each clip plays once from frame 1 to its stop frame and rests there with its replay button `play1`; a press on
`play1` plays it again from frame 2. The stop frames and what each clip demonstrates are the game's own
(src/props/replay_clips.cpp); a test compares the two. This script only decides what each frame looks like:
frame 1 and 2 show the start of the gesture, the stop frame its end, so a clip at rest still says what to do.
Run it from the repository root after changing either.
"""
from content_kit import kf, layer, pic, rect, write_library as write

# (symbol, stop frame, gesture), as in src/props/replay_clips.cpp.
CLIPS = [
    ("_3232335copy11_2406", 22, "drag"),
    ("_3232335copy2_111", 23, "drag"),
    ("_3232335copy4_105", 19, "shake"),
    ("_43y34y4y_109", 22, "drag"),
    ("aser_4456", 30, "tilt"),
    ("btfgcbffcgbcopy2_749", 20, "shake"),
    ("cvxgh_3967", 15, "shake"),
    ("cxzfh_3949", 65, "hold"),
    ("cxzfhcopy_4403", 40, "roll"),
    ("czdxg_3928", 40, "tilt"),
    ("fdst_3924", 19, "shake"),
    ("fdstcopy_4357", 19, "shake"),
    ("ghjjh_3926", 21, "drag"),
    ("ghjjhcopy_4359", 21, "drag"),
    ("r321512copy2_618", 25, "drag"),
    ("r321512copy3_1472", 25, "drag"),
    ("vdg_4431", 20, "shake"),
    ("xczfg_4420", 80, "roll"),
    ("xczfgcopy2_3945", 25, "tilt"),
    ("xczfgcopy_3938", 27, "tilt"),
    ("xsAXcopy2_142", 27, "drag"),
    ("xwsd454sxcopy2_168", 26, "drag"),
    ("xwsd454sxcopy3_784", 24, "drag"),
    ("xzfcopy_4488", 15, "shake"),
    ("zSfdf_3955", 85, "hold"),
    ("zxfdff_4437", 60, "hold"),
]

S = "shell/"
PANEL_SCALE = 0.62  # the card the gesture is drawn on: about 220 x 180 px
BUTTON = 100        # the replay button's press area, a finger's size


def moves(name, picture, origin, poses, last):
    """A picture that moves through `poses` [(frame, {x, y, rotation, scale, alpha})], tweened from each to the
    next and resting on the last one up to `last`."""
    keys = []
    for i, (f, p) in enumerate(poses):
        nxt = poses[i + 1][0] if i + 1 < len(poses) else last + 1
        keys.append(kf(f, [pic(picture, origin, name=name, **p)], nxt - f, i + 1 < len(poses)))
    return layer(name, keys)


def strokes(first, last, period):
    """Frames where a back-and-forth motion turns: every `period` frames from `first`, ending on `last`."""
    out = list(range(first, last, period))
    return out + [last] if out[-1] != last else out


def tilt(n):
    lean = max(3, round(n * 0.55))
    poses = [(1, dict(rotation=0, y=10, scale=0.62)), (2, dict(rotation=0, y=10, scale=0.62)),
             (lean, dict(rotation=-45, x=-6, y=14, scale=0.62))]
    drops = [kf(1, [], lean - 1), kf(lean, [pic(S + "drop", (20, 20), name="drop", x=-52, y=-6, scale=0.5)],
                                  max(1, n - lean), True),
             kf(n, [pic(S + "drop", (20, 20), name="drop", x=-58, y=48, scale=0.6)])]
    return [moves("phone", S + "phone", (55, 95), poses, n),
            layer("drop", drops),
            layer("arrow", [kf(1, [pic(S + "arrow_tilt", (110, 45), name="arrow", y=-62, scale=0.5)])])]


def shake(n):
    poses = [(1, dict(x=0, y=6, scale=0.6))]
    for i, f in enumerate(strokes(2, n, 3)):
        poses.append((f, dict(x=0 if f == n else (-26 if i % 2 else 26), y=6, scale=0.6)))
    return [moves("phone", S + "phone", (55, 95), poses, n),
            layer("lines", [kf(1, [pic(S + "shake_lines", (100, 60), name="lines", y=6, scale=0.75)])])]


def hold(n):
    down = min(6, n - 1)
    hand = [(1, dict(rotation=180, y=-30, scale=0.55)), (2, dict(rotation=180, y=-30, scale=0.55)),
            (down, dict(rotation=180, y=0, scale=0.55))]
    ring = [(1, dict(scale=0.15, alpha=0)), (down, dict(scale=0.15, alpha=0.3)), (n, dict(scale=0.85, alpha=1))]
    return [moves("ring", S + "ring", (60, 60), ring, n),
            moves("hand", S + "hand", (38, 8), hand, n)]


def roll(n):
    pin = [(1, dict(y=-30, scale=0.5))]
    for i, f in enumerate(strokes(2, n, 10)):
        pin.append((f, dict(y=30 if i % 2 else -30, scale=0.5)))
    return [layer("dough", [kf(1, [pic(S + "dough", (120, 55), name="dough", y=10, scale=0.6)])]),
            moves("pin", S + "rolling_pin", (130, 35), pin, n),
            layer("arrow", [kf(1, [pic(S + "arrow_updown", (35, 100), name="arrow", x=-80, scale=0.45)])])]


def drag(n):
    start, end = dict(x=-60, y=-10), dict(x=48, y=24)
    lift = min(4, n - 2)
    item = [(1, dict(start, scale=0.5)), (lift, dict(start, scale=0.5)), (n, dict(end, scale=0.5))]
    hand = [(1, dict(x=start["x"], y=start["y"] - 6, rotation=180, scale=0.45)),
            (lift, dict(x=start["x"], y=start["y"] - 6, rotation=180, scale=0.45)),
            (n, dict(x=end["x"], y=end["y"] - 6, rotation=180, scale=0.45))]
    return [layer("target", [kf(1, [pic(S + "pot", (60, 40), name="target", x=48, y=44, scale=0.6)])]),
            moves("item", S + "heart", (30, 30), item, n),
            moves("hand", S + "hand", (38, 8), hand, n)]


GESTURES = {"tilt": tilt, "shake": shake, "hold": hold, "roll": roll, "drag": drag}


def clip(symbol, stop, gesture):
    layers = [layer("panel", [kf(1, [pic(S + "hint_panel", (180, 145), name="panel", scale=PANEL_SCALE)])])]
    layers += GESTURES[gesture](stop)
    # The replay button, bottom right of the card, pressed anywhere in a finger-sized square.
    layers.append(layer("play1", [kf(1, [{"type": "symbol", "symbol": "replay_clips.button", "name": "play1",
                                          "x": 88, "y": 66}])]))
    return {"name": symbol, "frames": stop, "layers": layers}


def button():
    half = BUTTON / 2
    return {"name": "replay_clips.button", "frames": 1, "layers": [
        layer("pad", [kf(1, [rect("pad", [-half, -half, BUTTON, BUTTON])])]),
        layer("art", [kf(1, [pic(S + "replay_round", (110, 110), name="art", scale=0.36)])])]}


if __name__ == "__main__":
    write("assets/library/replay_clips.json", [button()] + [clip(*c) for c in CLIPS])
