"""Pictures: an SVG, PNG or JPEG file is a sprite, and NAME.atlas.yaml gathers sprites under names.

Nothing is rasterised here. The client paints each sprite when it is first shown, for the pixels that it covers.
"""

import base64
import posixpath
import re
import struct
from xml.etree import ElementTree

SUFFIXES = [".atlas.yaml", ".svg", ".png", ".jpg", ".jpeg"]

SOURCES = ("file", "svg", "emoji", "icon")
SYMBOL_SIZE = {"emoji": 128, "icon": 48}


def build(job):
    if job.path.endswith(".atlas.yaml"):
        job.asset("atlas", atlas(job, job.data()))
    else:
        job.asset("sprite", sprite(job, {"file": job.path}, job.place))


def atlas(job, description):
    check_keys(job, description, {"files", "sprites"}, job.place)
    sprites = {}
    patterns = description.get("files", [])
    for pattern in [patterns] if isinstance(patterns, str) else patterns:
        paths = job.glob(pattern)
        if not paths:
            job.error(f"no file matches {pattern}", description.at("files"))
        for path in paths:
            sprites[posixpath.basename(path).split(".")[0].lstrip("_")] = sprite(job, {"file": path}, job.place)

    listed = description.get("sprites", {})
    for name, entry in listed.items() if isinstance(listed, dict) else ((None, entry) for entry in listed):
        if not isinstance(entry, dict) or (name is None and "name" not in entry):
            job.error("a sprite is a mapping, with a name if it stands in a list", description.at("sprites"))
        sprites[str(entry.get("name", name))] = sprite(job, entry, getattr(entry, "place", job.place))
    return {"sprites": [{"name": name, **entry} for name, entry in sprites.items()]}


def sprite(job, entry, place):
    own = {"name", "size", "border", "pivot", "layers"}
    first = [{key: value for key, value in entry.items() if key not in own}] if entry.keys() - own else []
    layers = [layer(job, each, place) for each in first + list(entry.get("layers", []))]
    if not layers:
        job.error(f"a sprite needs one of {', '.join(SOURCES)}, or layers", place)
    return {
        "size": numbers(job, entry.get("size", layers[0][1]), 2, place),
        "border": numbers(job, entry.get("border", 0), 4, place),
        "pivot": numbers(job, entry.get("pivot", 0.5), 2, place),
        "layers": [made for made, _ in layers],
    }


def layer(job, entry, place):
    """The layer as the client reads it, and its natural size."""
    check_keys(job, entry, {*SOURCES, "color", "scale", "offset", "blur"}, place)
    kinds = [kind for kind in SOURCES if kind in entry]
    if len(kinds) != 1:
        job.error(f"a layer needs exactly one of {', '.join(SOURCES)}", place)
    kind, source = kinds[0], str(entry[kinds[0]])
    if kind == "file" and source.endswith(".svg"):
        kind, source = "svg", job.bytes(source).decode()

    if kind == "file":
        data = job.bytes(source)
        kind, source, size = "bitmap", base64.b64encode(data).decode(), bitmap_size(job, data, place)
    else:
        size = svg_size(job, source, place) if kind == "svg" else SYMBOL_SIZE[kind]
    made = {"kind": kind, "source": source, "color": entry.get("color", "#FFFFFF"), "scale": entry.get("scale", 1)}
    made["blur"] = numbers(job, entry.get("blur", 0), 2, place)
    return {**made, "offset": numbers(job, entry.get("offset", 0), 2, place)}, size


def svg_size(job, document, place):
    try:
        root = ElementTree.fromstring(document)
        sides = [root.get(side, "").removesuffix("px") for side in ("width", "height")]
        if not all(re.fullmatch(r"[\d.]+", side) for side in sides):
            sides = root.get("viewBox", "").replace(",", " ").split()[2:]
        width, height = map(float, sides)
        return [width, height]
    except ElementTree.ParseError as error:
        job.error(f"bad SVG: {error}", place)
    except ValueError:
        job.error("an SVG needs a width and height, or a viewBox", place)


def bitmap_size(job, data, place):
    if data.startswith(b"\x89PNG") and len(data) >= 24:
        return list(struct.unpack(">II", data[16:24]))
    at = 2
    while data.startswith(b"\xff\xd8") and at + 9 <= len(data):
        marker, length, _, height, width = struct.unpack(">xBHBHH", data[at : at + 9])
        if marker in (0xC0, 0xC1, 0xC2):
            return [width, height]
        at += 2 + length
    job.error("this is neither a PNG nor a JPEG file", place)


def numbers(job, value, count, place):
    values = list(value) if isinstance(value, (list, tuple)) else [value] * count
    if len(values) != count or not all(isinstance(each, (int, float)) for each in values):
        job.error(f"expected one number or {count}, not {value}", place)
    return values


def check_keys(job, mapping, known, place):
    for key in mapping.keys() - known:
        job.error(f"unknown key {key}", place)
