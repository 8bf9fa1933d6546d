"""What the content build keeps between runs and between checkouts, all of it named by content."""

import hashlib
import os
import pickle
from pathlib import Path


def digest(data):
    return hashlib.sha256(data).hexdigest()


def write_atomically(path, data):
    path.parent.mkdir(parents=True, exist_ok=True)
    unfinished = path.with_name(f"{path.name}.{os.getpid()}.part")
    unfinished.write_bytes(data)
    unfinished.replace(path)


def load_pickle(path, default):
    try:
        return pickle.loads(path.read_bytes())
    except (OSError, pickle.UnpicklingError, EOFError, AttributeError, ImportError, TypeError):
        return default


class Cache:
    """Safe to share between builds that run at once, and to delete."""

    _RESULTS_KEPT = 6

    def __init__(self, folder):
        self._folder = Path(folder)

    def path(self, blob):
        return self._folder / "blobs" / blob[:2] / blob

    def put(self, data):
        blob = digest(data)
        if not self.path(blob).exists():
            write_atomically(self.path(blob), data)
        return blob

    def get(self, blob):
        return self.path(blob).read_bytes()

    def results(self, key):
        """What jobs with this key gave before. They differ in what else they read."""
        return load_pickle(self._folder / "results" / key[:2] / key, [])

    def remember(self, key, result):
        kept = [result, *self.results(key)][: self._RESULTS_KEPT]
        write_atomically(self._folder / "results" / key[:2] / key, pickle.dumps(kept))
