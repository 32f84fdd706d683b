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
