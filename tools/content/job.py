"""What a kind or a generator is handed: the only way in and out, so that its result can be cached."""

import pickle
import posixpath
import re
import subprocess
import sys
from dataclasses import dataclass, field

import documents
from documents import ContentError, Place
from sources import DATA_MARK

THEME = "theme.yaml"


@dataclass
class Asset:
    path: str  # the address that it has by its place
    type: str
    blob: str
    size: int
    place: Place
    address: str  # a further address, or None
    labels: list
    mentions: set  # texts in it that may be addresses: their packs are needed to load it


@dataclass
class Result:
    inputs: dict = field(default_factory=dict)
    assets: list = field(default_factory=list)
    generated: list = field(default_factory=list)
    shared: list = field(default_factory=list)
    required: list = field(default_factory=list)


def name_of(path):
    return posixpath.basename(path).split(".")[0]


def _without_part(address):
    return re.split("[#:]", address)[0]


def mentions_in(value):
    if isinstance(value, str):
        return {_without_part(value)} if "/" in value else set()
    if isinstance(value, (dict, list, tuple)):
        return set().union(*map(mentions_in, value.values() if isinstance(value, dict) else value))
    return set()


class Job:
    """Paths are spelled as addresses are: from content/, or relative to the job's file when they start with a dot."""

    def __init__(self, path, sources, tools):
        self.path = path
        self.name = name_of(path)
        self.folder = posixpath.dirname(path)
        self.address = path.removesuffix(".yaml")
        self.place = sources.place(path)
        self.root = sources.root
        self.result = Result()
        self._sources = sources
        self._tools = tools
        self._theme = None

    def exists(self, path):
        return self.depend("file", self.resolve(path)) is not None

    def bytes(self, path=None):
        """A file as it stands; by default the job's own."""
        return self._sources.bytes(self._existing(path))

    def raw(self, path=None):
        """A YAML file as it is written. It is shared, so leave it unchanged."""
        return self._sources.document(self._existing(path))

    def read(self, path):
        """A YAML file with theme tokens, `repeat`, `if` and relative addresses worked out."""
        return documents.evaluate(self.raw(path), self.theme(), posixpath.dirname(self.resolve(path)), self.place)

    def data(self):
        """The job's own file, as `read` gives it."""
        return self.read(self.path)

    def theme(self):
        """The theme's tokens. Each may use those above it."""
        if self._theme is None:
            self._theme = {}
            tokens = self.raw(THEME) if self.exists(THEME) else {}
            for token, value in tokens.items():
                self._theme[token] = documents.evaluate(value, self._theme, "", tokens.at(token))
        return self._theme

    def glob(self, pattern):
        """The written files that match, in order. `*` also crosses folders."""
        self.depend("glob", self.resolve(pattern))
        return self._sources.glob(self.resolve(pattern))

    def run(self, tool, *arguments, input=b"", sources=()):
        """The output of the program built from tools/TOOL. It runs again when that folder changes, or one of `sources`:
        further files or folders of the repository that decide what it writes."""
        for source in (f"tools/{tool}", *sources):
            self.depend("tree", source)
        command = [self._tools / f"quellin-{tool}", *map(str, arguments)]
        done = subprocess.run(command, input=input.encode() if isinstance(input, str) else input, capture_output=True)
        if done.returncode != 0:
            self.error(f"{tool} failed: {done.stderr.decode(errors='replace').strip()}")
        return done.stdout

    def asset(self, type, content, *, path=None, address=None, labels=(), needs=(), place=None):
        """Makes an asset of bytes, text, or data to be written as JSON. `path` is for a job that makes several.
        Addresses that its loader will load go in `needs`, unless they stand in the data."""
        mentions = mentions_in(list(needs))
        if not isinstance(content, (bytes, bytearray, str)):
            mentions |= mentions_in(content)
            content = documents.to_json(content)
        data = content.encode() if isinstance(content, str) else bytes(content)
        path = self.resolve(path) if path else self.address
        blob = self._sources.cache.put(data)
        self.result.assets.append(Asset(path, type, blob, len(data), place or self.place, address, list(labels), mentions))

    def add(self, name, content):
        """Adds a file of bytes, text or (for YAML) data, as if it stood in the job's folder."""
        caller = sys._getframe(1)
        while caller and not caller.f_code.co_filename.endswith(self.place.file):
            caller = caller.f_back
        origin = Place(self.place.file, caller.f_lineno) if caller else self.place
        if not isinstance(content, (bytes, bytearray, str)):
            content = DATA_MARK + pickle.dumps(documents.placed(content, origin))
        blob = self._sources.cache.put(content.encode() if isinstance(content, str) else bytes(content))
        self.result.generated.append((posixpath.normpath(posixpath.join(self.folder, name)), blob, origin))

    def share(self, value):
        """Hands a value to the kind's `join(job, shared)`, which makes assets out of what all its files shared."""
        self.result.shared.append(value)

    def require(self, address, place=None):
        """Fails the build unless some job makes an asset with this address."""
        self.result.required.append((_without_part(str(address)), place or self.place))

    def error(self, message, place=None):
        """Fails the job. Mappings know their places: `data.place`, `data.at(key)`."""
        raise ContentError(place or self.place, message)

    def resolve(self, path):
        return documents.resolve(path, self.folder)

    def depend(self, kind, name):
        self.result.inputs[kind, name] = self._sources.fingerprint(kind, name)
        return self.result.inputs[kind, name]

    def _existing(self, path):
        path = self.resolve(path) if path else self.path
        if not self.exists(path):
            self.error(f"there is no file {path}")
        return path
