"""YAML that remembers where each key was written, and the `$`, `repeat` and `if` notation on top of it."""

import functools
import json
import math
import posixpath
import re
from typing import NamedTuple

import yaml

# In a scope: where each "$parameter" was given. A mistake in a value is told there, not in the template that takes it.
ARGUMENT_PLACES = "$places"


class Place(NamedTuple):
    file: str
    line: int

    def __str__(self):
        return f"{self.file}:{self.line}"


class ContentError(Exception):
    def __init__(self, place, message):
        super().__init__(f"{place}: {message}")


class Map(dict):
    """A mapping that knows its own place and those of its keys."""

    def __init__(self, place=None, items=()):
        super().__init__(items)
        self.place = place
        self.places = {}

    def at(self, key):
        return self.places.get(key, self.place)

    def put(self, key, value, place):
        self[key] = value
        self.places[key] = place


class List(list):
    """A list that knows its place."""

    place = None


class Number(float):
    """A number whose spelling matters: 0.10 is money with two places, and has to reach the client that way."""

    def __new__(cls, text):
        number = super().__new__(cls, text)
        number.text = text
        return number

    def __getnewargs__(self):
        return (self.text,)

    def __str__(self):
        return self.text


_WORDS = {"true": True, "false": False, "null": None, "~": None, "": None}
_INTEGER = re.compile(r"-?(0|[1-9]\d*)")
_FRACTION = re.compile(r"-?(0|[1-9]\d*)\.\d+")
_OTHER_FLOAT = re.compile(r"-?\.\d+|-?\d+\.\d+[eE][-+]?\d+")


def _scalar(text):
    """Stricter than YAML 1.1, in which `No` is false, `010` is eight and `1:30` is ninety."""
    if text in _WORDS:
        return _WORDS[text]
    if _INTEGER.fullmatch(text):
        return int(text)
    if _FRACTION.fullmatch(text):
        return float(text) if repr(float(text)) == text else Number(text)
    return float(text) if _OTHER_FLOAT.fullmatch(text) else text


def parse(text, file):
    def convert(node):
        if isinstance(node, yaml.ScalarNode):
            return node.value if node.style else _scalar(node.value)
        place = Place(file, node.start_mark.line + 1)
        if isinstance(node, yaml.SequenceNode):
            items = List(map(convert, node.value))
            items.place = place
            return items
        mapping = Map(place)
        for key, value in node.value:
            key_place = Place(file, key.start_mark.line + 1)
            if not isinstance(key, yaml.ScalarNode):
                raise ContentError(key_place, "a key must be a text")
            if key.value in mapping:
                raise ContentError(key_place, f"'{key.value}' is already given at {mapping.at(key.value)}")
            mapping.put(key.value, convert(value), key_place)
        return mapping

    try:
        root = yaml.compose(text, Loader=yaml.CBaseLoader)
        return convert(root) if root else Map(Place(file, 1))
    except yaml.MarkedYAMLError as error:
        raise ContentError(Place(file, error.problem_mark.line + 1), error.problem) from None
    except (yaml.YAMLError, RecursionError) as error:
        raise ContentError(Place(file, 1), f"unreadable: {error}") from None


def placed(value, place):
    """Data made by a program, as if it had been read from `place`."""
    if isinstance(value, dict):
        mapping = Map(getattr(value, "place", place), ((str(k), placed(v, place)) for k, v in value.items()))
        mapping.places = dict(getattr(value, "places", {}))
        return mapping
    if isinstance(value, (list, tuple)):
        items = List(placed(item, place) for item in value)
        items.place = place
        return items
    return value


def to_json(value):
    def keep_spelling(item):
        if isinstance(item, dict):
            return {key: keep_spelling(member) for key, member in item.items()}
        if isinstance(item, (list, tuple)):
            return [keep_spelling(member) for member in item]
        return f"\0{item}\0" if isinstance(item, Number) else item

    text = json.dumps(keep_spelling(value), ensure_ascii=False, separators=(",", ":"), allow_nan=False)
    return re.sub(r'"\\u0000([-.\d]+)\\u0000"', r"\1", text)


def to_text(value):
    return str(value).lower() if isinstance(value, bool) else "" if value is None else str(value)


def as_list(value):
    return [] if value is None else value if isinstance(value, list) else [value]


def expect_keys(mapping, known, place=None):
    if not isinstance(mapping, dict):
        raise ContentError(place, f"expected a mapping with {', '.join(known)}")
    for key in mapping:
        if key not in known:
            raise ContentError(mapping.at(key), f"unknown key '{key}'; expected one of {', '.join(known)}")


def resolve(address, folder):
    """Makes `./x` and `../x` absolute. `../..` alone is a path between nodes, and stays."""
    if address.startswith(("./", "../")) and address.strip("./"):
        return posixpath.normpath(posixpath.join(folder, address))
    return address


def _alpha(color, opacity):
    if not re.fullmatch("#[0-9a-fA-F]{6}([0-9a-fA-F]{2})?", str(color)):
        raise ValueError(f"{color} is not a colour")
    return f"{color[:7]}{round(min(max(opacity, 0), 1) * 255):02X}"


_FUNCTIONS = {
    "__builtins__": {},
    **{name: value for name, value in vars(math).items() if not name.startswith("_")},
    **{f.__name__: f for f in (abs, min, max, round, int, float, str, bool, len, range, list, sum, chr, ord)},
    "sind": lambda degrees: math.sin(math.radians(degrees)),
    "cosd": lambda degrees: math.cos(math.radians(degrees)),
    "alpha": _alpha,
    "true": True,
    "false": False,
    "null": None,
}
_VARIABLE = re.compile(r"\$([A-Za-z_]\w*)((?:\.\w+)*)(?:@(\d+))?")


@functools.cache
def _compiled(expression):
    return compile(expression.strip(), "<expression>", "eval")


def _expression(text, start, scope):
    """The value of the `$(...)` at `start`, and where it ends."""
    depth = 0
    for end in range(start + 1, len(text)):
        depth += {"(": 1, ")": -1}.get(text[end], 0)
        if depth == 0:
            return eval(_compiled(text[start + 2 : end]), {**_FUNCTIONS, **scope}), end + 1
    raise ValueError("no closing bracket (in a [list] or {mapping}, quote an expression that holds a comma)")


def _variable(match, scope):
    """The value of `$name.member@opacity`, and where it ends: in `$name.clip` the ending may be plain text."""
    if match[1] not in scope:
        raise ValueError(f"${match[1]} is neither a parameter nor a theme token")
    value, end = scope[match[1]], match.end(1)
    for member in match[2].split(".")[1:]:
        if not isinstance(value, dict):
            return value, end
        value, end = value.get(member), end + 1 + len(member)
    return (_alpha(value, int(match[3]) / 100) if match[3] else value), match.end()


def _substitute(text, scope):
    pieces, done = [], 0
    while (start := text.find("$", done)) >= 0:
        if text.startswith("$(", start):
            value, end = _expression(text, start, scope)
        elif match := _VARIABLE.match(text, start):
            value, end = _variable(match, scope)
        else:
            value, end = "$", start + (2 if text.startswith("$$", start) else 1)
        if start == 0 and end == len(text):
            return value
        pieces += [text[done:start], to_text(value)]
        done = end
    return "".join(pieces) + text[done:]


# More would only be a slip of the keyboard, and would fill the memory before it could be reported.
_MOST_REPETITIONS = 10_000


def _repetitions(mapping, scope, folder):
    place = mapping.at("repeat")
    items = evaluate(mapping["repeat"], scope, folder, place)
    if isinstance(items, str) and (bounds := re.fullmatch(r"(-?\d+)\.\.(-?\d+)", items)):
        items = range(int(bounds[1]), int(bounds[2]) + 1)
    elif type(items) is int:
        items = range(items)
    elif not isinstance(items, list):
        raise ContentError(place, "repeat takes a count, a range such as 1..5, or a list")
    count = max(0, items.stop - items.start) if isinstance(items, range) else len(items)
    if count > _MOST_REPETITIONS:
        raise ContentError(place, f"repeat makes {count} copies; at most {_MOST_REPETITIONS} are allowed")
    item_name, index_name = (mapping["as"], f"{mapping['as']}_i") if "as" in mapping else ("item", "i")
    return ({**scope, item_name: item, index_name: index} for index, item in enumerate(items))


def _evaluate_mapping(mapping, scope, folder, skipped=()):
    result = Map(mapping.place)
    for key, raw in mapping.items():
        if key in skipped:
            continue
        place = mapping.at(key)
        value = evaluate(raw, scope, folder, place)
        if isinstance(raw, str):
            place = scope.get(ARGUMENT_PLACES, {}).get(raw, place)
        if value is not None or raw is None:
            result.put(to_text(evaluate(key, scope, folder, place)) if "$" in key else key, value, place)
    return result


def _evaluate_list(items, scope, folder, place):
    result = List()
    result.place = place = getattr(items, "place", None) or place
    for item in items:
        if not isinstance(item, Map):
            value = evaluate(item, scope, folder, place)
            if value is not None or item is None:
                result.append(value)
            continue
        for inner in _repetitions(item, scope, folder) if "repeat" in item else [scope]:
            if "if" not in item or evaluate(item["if"], inner, folder, item.at("if")):
                result.append(_evaluate_mapping(item, inner, folder, ("repeat", "as", "if")))
    return result


def evaluate(value, scope, folder, place=None):
    """A copy of `value` with its notation worked out. What is put in for a `$name` is not looked at again."""
    if isinstance(value, Map):
        return _evaluate_mapping(value, scope, folder)
    if isinstance(value, list):
        return _evaluate_list(value, scope, folder, place)
    if not isinstance(value, str):
        return value
    result = value
    if "$" in value:
        try:
            result = _substitute(value, scope)
        except Exception as error:
            raise ContentError(place, f"in '{value}': {error}") from None
        if type(result) in (dict, list, tuple, range):
            result = placed(list(result) if isinstance(result, range) else result, place)
    return resolve(result, folder) if value.startswith(".") and isinstance(result, str) else result
