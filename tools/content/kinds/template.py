"""Expands templates and scenes into plain trees of nodes. src/engine/assets/template_reader.h reads the result."""

import fnmatch
import posixpath

import placement
from documents import ARGUMENT_PLACES, ContentError, Map, as_list, evaluate, to_text

SUFFIXES = [".yaml", ".scene.yaml"]

_PLAIN_KEYS = ("name", "active", "tag", "layer", "click", *placement.KEYS)
_OTHER_KEYS = ("use", "components", "children", "set")
_FILE_KEYS = ("params", "address", "labels")


class Node:
    def __init__(self, place):
        self.place = place
        self.keys = Map(place)
        self.components = {}  # fields, by class name with any "#2"
        self.children = []

    @property
    def name(self):
        return to_text(self.keys.get("name", next(iter(self.components), "Node").partition("#")[0]))

    def find(self, pattern):
        """(parent, node) for each match of a wildcard, or for the matches of a plain name that lie nearest."""
        found, level = [], [self]
        while level and (not found or "*" in pattern):
            found += [(parent, child) for parent in level for child in parent.children if fnmatch.fnmatchcase(child.name, pattern)]
            level = [child for parent in level for child in parent.children]
        return found


class Expander:
    def __init__(self, job):
        self._job = job
        self._using = []

    def template(self, address, arguments, place):
        path = f"{address}.yaml"
        if path in self._using:
            raise ContentError(place, f"{address} uses itself")
        document, folder = self._document(address, place), posixpath.dirname(path)
        scope = {**self._job.theme(), ARGUMENT_PLACES: {}}
        for name, default in document.get("params", {}).items():
            if name in arguments:
                scope[name] = arguments[name]
                scope[ARGUMENT_PLACES][f"${name}"] = arguments.at(name)
            elif default == "required":
                raise ContentError(place, f"{address} needs '{name}'")
            else:
                scope[name] = evaluate(default, scope, folder, document["params"].at(name))
        body = Map(document.place, ((key, value) for key, value in document.items() if key not in _FILE_KEYS))
        body.places = document.places
        self._using.append(path)
        node = self._node(evaluate(body, scope, folder))
        self._using.pop()
        if "name" not in body:
            node.keys["name"] = posixpath.basename(address).split(".")[0].lstrip("_")
        return node

    def _document(self, address, place):
        if not self._job.exists(f"{address}.yaml"):
            raise ContentError(place, f"there is no template {address}")
        document = self._job.raw(f"{address}.yaml")
        if not isinstance(document, dict) or not isinstance(document.get("params", {}), dict):
            raise ContentError(place, f"{address} is not a template: that is a mapping, and so are its params")
        return document

    def _node(self, keys):
        if "use" not in keys:
            return self._change(Node(keys.place), keys)
        parameters = self._document(keys["use"], keys.at("use")).get("params", {})
        node = self.template(keys["use"], keys, keys.at("use"))
        node.place = keys.place
        return self._change(node, keys, ("use", *parameters))

    def _change(self, node, keys, consumed=()):
        for key, value in keys.items():
            place = keys.at(key)
            if key in consumed or key == "set":
                continue
            if key in _PLAIN_KEYS:
                self._set_plain(node, key, value, place)
            elif key == "children":
                node.children += self._children(value, place)
            elif key == "components":
                for name, fields in self._mapping(value, place).items():
                    self._set_component(node, name, fields, value.at(name))
            elif key[:1].isupper() or key[1:2].isupper():
                self._set_component(node, key, value, place)
            else:
                known = ", ".join(dict.fromkeys([*consumed, *_PLAIN_KEYS, *_OTHER_KEYS]))
                raise ContentError(place, f"unknown key '{key}'; expected a component or one of {known}")
        if "set" in keys and "set" not in consumed:
            for path, changes in self._mapping(keys["set"], keys.at("set")).items():
                self._change_inner(node, path, changes, keys["set"].at(path))
        return node

    def _children(self, value, place):
        if isinstance(value, list):
            return [node for item in value for node in self._children(item, place)]
        return [] if value is None else [self._node(self._mapping(value, place))]

    def _change_inner(self, root, path, changes, place):
        found = [(None, root)]
        for step in path.split("/"):
            found = [match for _, node in found for match in node.find(step)]
        if not found:
            raise ContentError(place, f"there is no node {path}")
        if len(found) > 1 and "*" not in path:
            raise ContentError(place, f"{len(found)} nodes are called {path}; give a longer path or a wildcard")
        for parent, node in found:
            if changes is None:
                parent.children.remove(node)
            else:
                self._change(node, self._mapping(changes, place))

    @staticmethod
    def _set_plain(node, key, value, place):
        if key == "size":
            node.keys.pop("width", None)
            node.keys.pop("height", None)
        if value is None:
            node.keys.pop(key, None)
        else:
            node.keys.put(key, value, place)

    def _set_component(self, node, name, fields, place):
        if fields is None:
            if node.components.pop(name, None) is None:
                raise ContentError(place, f"there is no {name} to take away; '{name}: {{}}' adds one")
            return
        if "replaces" in self._mapping(fields, place):
            if fields["replaces"] not in node.components:
                raise ContentError(place, f"there is no {fields['replaces']} to replace")
            node.components = {name if n == fields["replaces"] else n: f for n, f in node.components.items()}
        own = node.components.setdefault(name, Map())
        own.place = place
        for field, value in fields.items():
            if value is None:
                own.pop(field, None)
            elif field != "replaces":
                own.put(field, value, fields.at(field))

    @staticmethod
    def _mapping(value, place):
        if not isinstance(value, Map):
            raise ContentError(place, f"expected a mapping, not {value!r}")
        return value


class Writer:
    def __init__(self):
        self.files = {}

    def place(self, place):
        return [self.files.setdefault(place.file, len(self.files)), place.line]

    def node(self, node, parent_is_rect=False):
        keys = node.keys
        if not isinstance(keys.get("active", True), bool):
            raise ContentError(keys.at("active"), "active is true or false")
        written = {"name": node.name, "at": self.place(node.place)}
        written |= {key: keys[key] for key in ("active", "tag", "layer") if key in keys}
        written |= placement.transform(keys, parent_is_rect)
        if "click" in keys:
            written["click"] = [*self.place(keys.at("click")), keys["click"]]
        if node.components:
            written["components"] = [self._component(name, fields) for name, fields in node.components.items()]
        if node.children:
            written["children"] = [self.node(child, "rect" in written) for child in node.children]
        return written

    def _component(self, name, fields):
        return {
            "type": name.partition("#")[0],
            "at": self.place(fields.place),
            "fields": {field: [*self.place(fields.at(field)), value] for field, value in fields.items()},
        }


def build(job):
    is_scene = job.path.endswith(".scene.yaml")
    if not is_scene and posixpath.basename(job.path).count(".") > 1:
        job.error("no kind of asset has this ending; see tools/content/kinds")
    document = job.raw()
    if not isinstance(document, dict):
        job.error("a template is a mapping")
    if isinstance(document.get("params"), dict) and "required" in document["params"].values():
        return
    root = Expander(job).template(job.address, Map(), job.place)
    if is_scene and root.components:
        job.error("a scene has no components of its own: put them on its children")
    writer = Writer()
    roots = [writer.node(node) for node in (root.children if is_scene else [root])]
    job.asset(
        "scene" if is_scene else "template",
        {"files": list(writer.files), "roots": roots},
        address=document.get("address"),
        labels=as_list(document.get("labels")),
    )
