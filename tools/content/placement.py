"""The short notation for rectangles and 3D placement, turned into what a transform holds."""

from documents import ContentError

RECT_KEYS = ("anchor", "pivot", "size", "width", "height", "inset", "pos")
KEYS = (*RECT_KEYS, "position", "rotation", "scale")

_DEFAULT_SIZE = 100
_ANCHORS = {
    "center": (0.5, 0.5, 0.5, 0.5),
    "top": (0.5, 1, 0.5, 1),
    "bottom": (0.5, 0, 0.5, 0),
    "left": (0, 0.5, 0, 0.5),
    "right": (1, 0.5, 1, 0.5),
    "top-left": (0, 1, 0, 1),
    "top-right": (1, 1, 1, 1),
    "bottom-left": (0, 0, 0, 0),
    "bottom-right": (1, 0, 1, 0),
    "fill": (0, 0, 1, 1),
    "fill-top": (0, 1, 1, 1),
    "fill-bottom": (0, 0, 1, 0),
    "fill-left": (0, 0, 0, 1),
    "fill-right": (1, 0, 1, 1),
    "fill-x": (0, 0.5, 1, 0.5),
    "fill-y": (0.5, 0, 0.5, 1),
}


def _numbers(keys, key, counts, default=None):
    if key not in keys:
        return default
    numbers = keys[key] if isinstance(keys[key], list) else [keys[key]]
    if len(numbers) not in counts or any(isinstance(n, bool) or not isinstance(n, (int, float)) for n in numbers):
        raise ContentError(keys.at(key), f"{key} takes {' or '.join(map(str, counts))} number(s), not {keys[key]}")
    return [float(number) for number in numbers]


def _corners(keys, key, default):
    value = keys.get(key, default)
    if isinstance(value, str):
        if value not in _ANCHORS:
            raise ContentError(keys.at(key), f"unknown {key} '{value}'; expected one of {', '.join(_ANCHORS)}")
        return _ANCHORS[value]
    return (_numbers(keys, key, (2, 4), default) * 2)[:4]


def _rect(keys):
    """Lower anchor, upper anchor, pivot, position and size, each as x and y."""
    given = tuple(key for key in ("size", "width", "height", "pos", "position") if key in keys)
    anchors = _corners(keys, "anchor", {(): "fill", ("width",): "fill-y", ("height",): "fill-x"}.get(given, "center"))
    pivots = _corners(keys, "pivot", anchors)
    size = (_numbers(keys, "size", (1, 2), [_DEFAULT_SIZE]) * 2)[:2]
    size = _numbers(keys, "width", (1,), size[:1]) + _numbers(keys, "height", (1,), size[1:])
    left, top, right, bottom = (_numbers(keys, "inset", (1, 2, 4), [0]) * 4)[:4]
    position = _numbers(keys, "pos", (2,)) or _numbers(keys, "position", (2, 3), [0, 0])[:2]
    pivot = [(pivots[axis] + pivots[axis + 2]) / 2 for axis in (0, 1)]
    for axis, (before, after) in enumerate([(left, right), (bottom, top)]):
        lower, upper = anchors[axis], anchors[axis + 2]
        if lower != upper:
            size[axis] = -(before + after)
            position[axis] += before + size[axis] * pivot[axis]
        else:
            position[axis] += before if lower == 0 else -after if lower == 1 else 0
    return [*anchors, *pivot, *position, *size]


def transform(keys, parent_is_rect):
    """The members of a built node that say where it is."""
    is_rect = any(key in keys for key in RECT_KEYS) or (parent_is_rect and "position" not in keys)
    members = {}
    if position := _numbers(keys, "position", (2, 3)):
        members["position"] = (position + [0])[:3]
    if is_rect:
        members["rect"] = _rect(keys)
    if rotation := _numbers(keys, "rotation", (1, 3)):
        members["rotation"] = rotation if len(rotation) == 3 else [0, 0, *rotation] if is_rect else [0, *rotation, 0]
    if scale := _numbers(keys, "scale", (1, 2, 3)):
        members["scale"] = scale * 3 if len(scale) == 1 else (scale + [1])[:3]
    return members
