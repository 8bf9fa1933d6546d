"""The files that the content build reads: written ones, generated ones, and its own code."""

import fnmatch
import pickle
import re
from pathlib import Path

import documents
from cache import digest

CODE = Path(__file__).resolve().parent
# Starts a generated file that holds data rather than text.
DATA_MARK = b"\0data\0"
_IMPORT = re.compile(r"^[ \t]*(?:from[ \t]+([\w.]+)[ \t]+import[ \t]+(\([^)]*\)|.*)|import[ \t]+(.*))", re.MULTILINE)


def is_test(path):
    return path.startswith("tests/")


def shown(path):
    """From a path as addresses spell it to one in the repository."""
    return f"tests/content/{path.removeprefix('tests/')}" if is_test(path) else f"content/{path}"


class Sources:
    def __init__(self, root, cache, stamps, known_hashes):
        """`stamps` has the time and size of each file, by its path in the repository."""
        self.root = root
        self.cache = cache
        self.hashes = {}  # by path in the repository: (stamp, hash)
        self.files = {}  # hashes, by path as addresses spell it
        self.origins = {}  # where each generated file was added
        self._documents = {}
        self._code_hashes = {}
        for path, stamp in stamps.items():
            known = known_hashes.get(path)
            self.hashes[path] = known if known and known[0] == stamp else (stamp, digest((root / path).read_bytes()))
            for folder, prefix in (("content/", ""), ("tests/content/", "tests/")):
                if path.startswith(folder):
                    self.files[prefix + path.removeprefix(folder)] = self.hashes[path][1]

    def add_generated(self, path, blob, origin):
        if path in self.files:
            raise documents.ContentError(origin, f"{path} already comes from {self.place(path)}")
        self.files[path] = blob
        self.origins[path] = origin

    def place(self, path):
        return self.origins.get(path) or documents.Place(shown(path), 1)

    def bytes(self, path):
        return self.cache.get(self.files[path]) if path in self.origins else (self.root / shown(path)).read_bytes()

    def document(self, path):
        if path not in self._documents:
            data = self.bytes(path)
            generated = data.startswith(DATA_MARK)
            self._documents[path] = pickle.loads(data[len(DATA_MARK) :]) if generated else documents.parse(data, shown(path))
        return self._documents[path]

    def glob(self, pattern):
        """Written files only: which generated ones exist yet depends on the order of the jobs."""
        return sorted(path for path in fnmatch.filter(self.files, pattern) if path not in self.origins)

    def fingerprint(self, kind, name):
        """Changes when something that a job relied on does."""
        if kind == "file":
            return self.files.get(name)
        if kind == "glob":
            return digest("\n".join(self.glob(name)).encode())
        if (kind, name) not in self._code_hashes:
            files = self._modules(name) if kind == "module" else self._below(name)
            self._code_hashes[kind, name] = digest(b"".join(file.read_bytes() for file in files))
        return self._code_hashes[kind, name]

    def _below(self, name):
        path = self.root / name
        return sorted(file for file in [path, *path.rglob("*")] if file.is_file())

    def _modules(self, name):
        """A Python file and those of the project that it imports, directly or not."""
        first = CODE / name.removeprefix("tools/content/") if name.startswith("tools/content/") else self.root / name
        found = [first] if first.exists() else []
        for file in found:
            for package, members, modules in _IMPORT.findall(file.read_text()):
                names = re.findall(r"[\w.]+", members or modules)
                for module in [package, *(f"{package}.{n}" for n in names)] if package else names:
                    for folder in (file.parent, first.parent, CODE, self.root / "content"):
                        candidate = folder / (module.replace(".", "/") + ".py")
                        if candidate not in found and candidate.exists():
                            found.append(candidate)
        return found
