"""Gives assets their addresses, labels and packs, and writes the folders that the client reads.

A catalog has one record a line, with tabs between the columns and "|" within a list (see src/engine/assets/catalog.h).
"""

import os
import posixpath
import re
import shutil
from collections import defaultdict
from dataclasses import dataclass, field

from cache import digest, write_atomically
from documents import ContentError, as_list, expect_keys
from job import Asset, name_of
from sources import is_test


@dataclass
class Folder:
    pack: str = ""
    labels: tuple = ()
    addresses: dict = field(default_factory=dict)


@dataclass
class Entry:
    asset: Asset
    addresses: list
    labels: list
    pack: str
    packs_needed: set
    offset: int = 0

    def line(self):
        asset = self.asset
        lists = ["|".join(items) for items in (self.addresses, self.labels, sorted(self.packs_needed))]
        columns = [asset.type, name_of(asset.path), asset.blob, asset.size, self.pack, self.offset, *lists, asset.place]
        return "\t".join(["asset", *map(str, columns)]) + "\n"


class Folders:
    def __init__(self, sources):
        self._sources = sources
        self._known = {}

    def settings(self, folder):
        if folder not in self._known:
            outer = self.settings(posixpath.dirname(folder)) if folder else Folder()
            path = posixpath.join(folder, "_folder.yaml")
            self._known[folder] = self._read(path, outer) if path in self._sources.files else outer
        return self._known[folder]

    def _read(self, path, outer):
        own = self._sources.document(path)
        expect_keys(own, ("pack", "labels", "addresses"), self._sources.place(path))
        pack = own.get("pack", outer.pack) or ""
        if not re.fullmatch(r"[\w-]*", str(pack), re.ASCII):
            raise ContentError(own.at("pack"), "a pack's name is made of letters, digits, '_' and '-'")
        labels = (*outer.labels, *as_list(own.get("labels")))
        return Folder(str(pack), labels, {**outer.addresses, **own.get("addresses", {})})


def _entry(asset, folders):
    folder = folders.settings(posixpath.dirname(asset.path))
    name = name_of(asset.path)
    pattern = asset.address or folder.addresses.get(asset.type)
    addresses = [pattern.replace("{name}", name)] if pattern else []
    addresses.append(asset.path)
    pack = folder.pack
    if "/builtin/" in f"/{asset.path}":
        below = f"/{asset.path}".rpartition("/builtin/")[2]
        addresses.append("builtin:" + posixpath.join(posixpath.dirname(below), name))
        pack = ""
    labels = [str(label) for label in (pack, *folder.labels, *asset.labels) if label]
    if re.search(r"[\t\n|#]", "".join(addresses + labels)):
        raise ContentError(asset.place, "an address or label cannot hold a tab, a line break, '|' or '#'")
    return Entry(asset, list(dict.fromkeys(addresses)), list(dict.fromkeys(labels)), pack, {pack} if pack else set())


def _entries(results, folders):
    entries = [_entry(asset, folders) for result in results for asset in result.assets]
    by_address = {}
    for entry in entries:
        for address in entry.addresses:
            if (first := by_address.setdefault(address, entry)) is not entry:
                raise ContentError(entry.asset.place, f"the address {address} is already taken by {first.asset.place}")
    for address, place in (required for result in results for required in result.required):
        if address not in by_address:
            raise ContentError(place, f"there is no asset {address}")

    users = defaultdict(list)
    for entry in entries:
        for address in filter(by_address.__contains__, entry.asset.mentions):
            users[by_address[address].asset.path].append(entry)
    changed = [entry for entry in entries if entry.pack]
    for used in changed:
        for user in users[used.asset.path]:
            if not used.packs_needed <= user.packs_needed:
                user.packs_needed |= used.packs_needed
                changed.append(user)
    return entries


class Output:
    """A folder that ends up holding what was put in it, what the build before put in it, and nothing else. A client
    that started with the build before, and the practice servers that serve it, still ask for its files by the names
    in the catalog that it read, until it starts again."""

    KEPT = ".kept"

    def __init__(self, path, cache):
        path.mkdir(parents=True, exist_ok=True)
        self._path = path
        self._cache = cache
        self._present = set(os.listdir(path))
        self._wanted = set()

    def put(self, name, data):
        self._wanted.add(name)
        if name not in self._present or (self._path / name).read_bytes() != data:
            write_atomically(self._path / name, data)

    def put_files(self, entries):
        for blob in {entry.asset.blob for entry in entries if not entry.pack} - self._wanted:
            self._wanted.add(blob)
            if blob not in self._present:
                try:
                    os.link(self._cache.path(blob), self._path / blob)
                except OSError:
                    shutil.copyfile(self._cache.path(blob), self._path / blob)

    def put_packs(self, entries):
        """A pack is its assets, end to end. Gives the catalog's lines for the packs."""
        packs = defaultdict(list)
        for entry in entries:
            if entry.pack:
                packs[entry.pack].append(entry)
        lines = []
        for name, members in sorted(packs.items()):
            data = bytearray()
            for entry in members:
                entry.offset = len(data)
                data += self._cache.get(entry.asset.blob)
            hash = digest(data)
            file = f"{name}-{hash[:16]}.pack"
            self._wanted.add(file)
            if file not in self._present:
                write_atomically(self._path / file, data)
            lines.append(f"pack\t{name}\t{hash}\t{len(data)}\n")
        return lines

    def finish(self):
        kept = self._path / self.KEPT
        earlier = set(kept.read_text().splitlines()) if kept.exists() else set()
        for name in self._present - self._wanted - earlier - {self.KEPT}:
            (self._path / name).unlink()
        write_atomically(kept, "".join(f"{name}\n" for name in sorted(self._wanted)).encode())


def _catalog(pack_lines, entries):
    return "".join(pack_lines + [entry.line() for entry in entries]).encode()


def write(out, sources, shipped_results, all_results):
    folders = Folders(sources)
    shipped = _entries(shipped_results, folders)
    # Besides their own assets, tests get their own copy of a table or a text file to which they add.
    unchanged = {(entry.asset.path, entry.asset.blob) for entry in shipped}
    for_tests = [e for e in _entries(all_results, folders) if (e.asset.path, e.asset.blob) not in unchanged]
    for entry in for_tests:
        if not is_test(entry.asset.path):
            entry.pack = ""

    local, remote, tests = (Output(out / name, sources.cache) for name in ("local", "remote", "tests"))
    remote_catalog = _catalog(remote.put_packs(shipped), [entry for entry in shipped if entry.pack])
    remote.put("catalog.tsv", remote_catalog)
    remote.put("catalog.hash", digest(remote_catalog).encode())
    local.put_files(shipped)
    local.put("catalog.tsv", _catalog([], [entry for entry in shipped if not entry.pack]))
    local.put("remote.tsv", remote_catalog)
    tests.put_files(for_tests)
    tests.put("catalog.tsv", _catalog(tests.put_packs(for_tests), for_tests))
    for output in (local, remote, tests):
        output.finish()
