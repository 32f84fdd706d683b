"""The pieces every content generator here writes symbols with (see assets/README.md for the format)."""


def pic(picture, origin, **kw):
    """A picture placed with its registration point at `origin` (in the picture's own units)."""
    d = {"type": "picture", "picture": picture, "origin": list(origin)}
    d.update(kw)
    return d


def sym(symbol, name, **kw):
    """A child symbol under an instance name."""
    d = {"type": "symbol", "symbol": symbol, "name": name}
    d.update(kw)
    return d


def rect(name, r):
    """An invisible rectangle: a hit area."""
    return {"type": "rect", "name": name, "rect": r, "color": "#00000000"}


def kf(start, items, duration=None, tween=False):
    """A keyframe from `start`, for `duration` frames (up to the next keyframe when None)."""
    d = {"start": start, "items": items}
    if duration is not None:
        d["duration"] = duration
    if tween:
        d["tween"] = True
    return d


def layer(name, keyframes):
    return {"name": name, "keyframes": keyframes}


def write_library(path, symbols):
    """Writes `symbols` as a library file, one symbol a line, numbers rounded and unset keys left out."""
    import json

    def clean(o):
        if isinstance(o, float):
            return round(o, 3)
        if isinstance(o, dict):
            return {k: clean(v) for k, v in o.items() if v is not None}
        if isinstance(o, list):
            return [clean(v) for v in o]
        return o

    with open(path, "w") as f:
        f.write('{"symbols": [\n')
        f.write(",\n".join(json.dumps(clean(s), separators=(", ", ": ")) for s in symbols))
        f.write("\n]}\n")


def add_press_pad(symbols, name, r, frames=None, pad_name="pad"):
    """Gives the symbol `name` an invisible press area `r` ([x, y, width, height] in its own units) under its
    drawing, as a new bottom layer for its first `frames` frames (all when None): where a finger presses it,
    whatever gaps or slivers its art has. The art is left as it is."""
    found = [s for s in symbols if s["name"] == name]
    assert len(found) == 1, name
    s = found[0]
    key = kf(1, [rect(pad_name, r)], duration=frames if frames is not None else s.get("frames", 1))
    s["layers"].insert(0, layer(pad_name, [key]))


def picture_size(picture):
    """A picture's own size (width, height), from its file under assets/pictures/."""
    import re
    with open("assets/pictures/%s.svg" % picture) as f:
        head = f.read(400)
    w, h = (float(re.search(r'%s="([\d.]+)' % k, head).group(1)) for k in ("width", "height"))
    return w, h


# A finger's press area (95 stage px, with room for the measuring grid and a tilt).
FINGER = 104


def drawn_box(s, frame=None):
    """The box of a symbol's pictures in its own units (their boxes, at their scale, unrotated), on every
    frame or only on `frame` (None when it draws nothing there)."""
    xs, ys = [], []
    for l in s["layers"]:
        for k in l["keyframes"]:
            if frame is not None and not k["start"] <= frame < k["start"] + k.get("duration", 1):
                continue
            for it in k["items"]:
                if it.get("type") != "picture":
                    continue
                w, h = picture_size(it["picture"])
                sx = it.get("scaleX", it.get("scale", 1))
                sy = it.get("scaleY", it.get("scale", 1))
                x0 = it.get("x", 0) - it["origin"][0] * sx
                y0 = it.get("y", 0) - it["origin"][1] * sy
                xs += [x0, x0 + w * sx]
                ys += [y0, y0 + h * sy]
    return (min(xs), min(ys), max(xs), max(ys)) if xs else None


def finger_area(s, cell=None):
    """A press area over all a symbol draws, at least a finger wide and high; `cell` caps its width (items
    side by side `cell` apart, whose areas then meet edge to edge)."""
    x0, y0, x1, y1 = drawn_box(s)
    w, h = max(x1 - x0, FINGER), max(y1 - y0, FINGER)
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    if cell:
        w, cx = cell, 0
    return [round(cx - w / 2, 1), round(cy - h / 2, 1), round(w, 1), round(h, 1)]
