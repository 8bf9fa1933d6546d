"""Curves and the shapes that figures are modelled with. Azimuths are in degrees from the front, towards the figure's left."""

import math


def sind(degrees):
    return math.sin(math.radians(degrees))


def cosd(degrees):
    return math.cos(math.radians(degrees))


def steps(start, end, count):
    """`count` equal steps, with both ends."""
    return [start + (end - start) * i / count for i in range(count + 1)]


def add(a, b, times=1):
    return tuple(p + q * times for p, q in zip(a, b))


def unit(v):
    return tuple(p / (math.hypot(*v) or 1) for p in v)


def cross(a, b):
    return a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]


def curve(*keys):
    """A smooth function through keys `(x, value...)`, level beyond its ends. It gives a tuple if they have several values."""

    def slope(i, column):
        before, after = keys[max(i - 1, 0)], keys[min(i + 1, len(keys) - 1)]
        return (after[column] - before[column]) / (after[0] - before[0])

    def at(x):
        i = max(0, min(len(keys) - 2, sum(key[0] <= x for key in keys) - 1))
        span = keys[i + 1][0] - keys[i][0]
        t = min(1, max(0, (x - keys[i][0]) / span))
        values = tuple(
            keys[i][c] + (keys[i + 1][c] - keys[i][c]) * t * t * (3 - 2 * t)
            + (slope(i, c) * (1 - t) - slope(i + 1, c) * t) * t * (1 - t) * span for c in range(1, len(keys[0])))
        return values if len(values) > 1 else values[0]

    return at


def path(points):
    """A smooth function from 0..1 through the points."""
    return curve(*((i / (len(points) - 1), *point) for i, point in enumerate(points)))


def darker(color, by=0.25):
    return times(color, "#" + "".join(f"{round(255 * (1 - by * share)):02X}" for share in (1, 1, 0.85)))


def times(color, tint):
    return "#" + "".join(f"{int(color[i:i + 2], 16) * int(tint[i:i + 2], 16) // 255:02X}" for i in (1, 3, 5)) + color[7:]


def _rounded(point):
    return [round(value, 4) for value in point]


def group(*shapes, **look):
    return {"shapes": [shape for shape in shapes if shape], **look}


def sheet(rows, color, **look):
    return {"shape": "Sheet", "grid": [[_rounded(point) for point in row] for row in rows], "color": color, **look}


def ball(position, size, color, segments=8, **look):
    size = list(size) if isinstance(size, tuple) else size
    return {"shape": "Sphere", "position": _rounded(position), "size": size, "color": color, "segments": segments, **look}


def box(position, size, color, **look):
    return {"shape": "Box", "position": _rounded(position), "size": list(size), "color": color, "segments": 4,
            "round": min(size) * 0.3, **look}


def hoop(position, size, color, segments=12, **look):
    return {"shape": "Torus", "position": _rounded(position), "size": list(size), "color": color, "segments": segments, **look}


def tube(points, radii, color, segments=6, rings=2, **look):
    return {"shape": "Tube", "path": [_rounded(point) for point in points], "color": color, "segments": segments,
            "radii": radii if isinstance(radii, list) else [radii], "rings": rings, **look}


def tinted(shape, *tints):
    """A copy with a colour for each material worked in, for a figure that never changes."""
    shape = dict(shape)
    tint = tints[shape.pop("material", 0)]
    if shape.pop("tinted", False):
        shape.update({key: times(shape[key], tint) for key in ("color", "shade") if key in shape})
    if "shapes" in shape:
        shape["shapes"] = [tinted(inner, *tints) for inner in shape["shapes"]]
    return shape
