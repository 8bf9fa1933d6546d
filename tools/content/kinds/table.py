"""Joins each feature's rows into the table files."""

import posixpath
import re
from collections import defaultdict

from documents import ContentError, Map, as_list, expect_keys, to_json, to_text

SUFFIXES = [".table.yaml", ".rows.yaml"]

_KEYS = ("format", "columns", "key", "editions", "sorted", "header", "assets", "address", "labels", "rows")


def build(job):
    data = job.data()
    if job.path.endswith(".table.yaml"):
        expect_keys(data, _KEYS, job.place)
        if data.get("format") not in ("csv", "json"):
            job.error("a table's format is csv or json", data.at("format"))
        if data["format"] == "csv" and not data.get("columns"):
            job.error("a csv table needs its columns")
        job.share(("table", job.name, (job.folder, data)))
        job.share(("rows", job.name, (data.at("rows"), as_list(data.get("rows")))))
        return
    if not isinstance(data, dict):
        job.error("expected table names, each with a list of rows")
    for table, rows in data.items():
        job.share(("rows", table, (data.at(table), as_list(rows))))


class Table:
    def __init__(self, name, folder, declaration):
        self.name = name
        self.folder = folder
        self.declaration = declaration
        self.is_csv = declaration["format"] == "csv"
        self.editions = as_list(declaration.get("editions"))
        self.key = as_list(declaration.get("key"))
        columns = declaration.get("columns") or {}
        self.columns = columns if isinstance(columns, dict) else dict.fromkeys(columns, "required" if self.is_csv else None)
        self.rows = defaultdict(list)  # by edition

    def add(self, given, place):
        place = getattr(given, "place", None) or place
        if isinstance(given, list) and len(given) <= len(self.columns):
            given = dict(zip(self.columns, given))
        if not isinstance(given, dict):
            raise ContentError(place, f"a row of {self.name} is a mapping, or a list of at most {len(self.columns)} cells")
        cells = dict(given)
        editions = as_list(cells.pop("edition", None))
        for edition in set(editions) - set(self.editions):
            raise ContentError(place, f"{self.name} has no edition '{edition}'")
        for column in cells.keys() - self.columns.keys() if self.columns else ():
            raise ContentError(place, f"{self.name} has no column '{column}'")
        row = Map(place, {**self.columns, **cells})
        for column in [*self.columns, *self.key]:
            if column not in cells and row.get(column, "required") == "required":
                raise ContentError(place, f"this row of {self.name} lacks '{column}'")
        for edition in editions or self.editions or [None]:
            self.rows[edition].append(row)

    def write(self, job):
        declaration = self.declaration
        for edition in self.editions or [None]:
            rows = self._checked(self.rows[edition])
            name = f"{self.name}_{edition}" if edition else self.name
            for row in rows:
                for column in as_list(declaration.get("assets")):
                    for address in filter(None, as_list(row.get(column))):
                        job.require(address, row.place)
            job.asset(
                declaration["format"],
                self._csv(rows) if self.is_csv else self._json(rows),
                path=posixpath.join(self.folder, f"{name}.{declaration['format']}"),
                address=declaration.get("address"),
                labels=as_list(declaration.get("labels")),
                place=declaration.place,
            )

    def _checked(self, rows):
        if not self.key:
            return rows
        by_key = {}
        for row in rows:
            key = ", ".join(to_text(row[column]) for column in self.key)
            if (first := by_key.setdefault(key, row)) is not row:
                raise ContentError(row.place, f"{self.name} already has the key {key}, at {first.place}")
        if self.declaration.get("sorted"):
            return sorted(rows, key=lambda row: [(isinstance(row[c], str), row[c]) for c in self.key])
        return rows

    def _csv(self, rows):
        lines = [",".join(self.columns)] if self.declaration.get("header", True) else []
        for row in rows:
            for column, cell in row.items():
                if isinstance(cell, (list, dict)) or re.search("[,\r\n]", to_text(cell)):
                    raise ContentError(row.place, f"'{column}' cannot be written: cells are cut at commas and line breaks")
            lines.append(",".join(map(to_text, row.values())))
        return "\n".join(lines) + "\n"

    @staticmethod
    def _json(rows):
        # As text: the addresses in a table are loaded one by one, so their packs are not needed to read it.
        return to_json([{column: cell for column, cell in row.items() if cell is not None} for row in rows])


def join(job, shared):
    tables = {}
    for name, (folder, declaration) in ((name, value) for what, name, value in shared if what == "table"):
        if name in tables:
            job.error(f"the table {name} is already declared at {tables[name].declaration.place}", declaration.place)
        tables[name] = Table(name, folder, declaration)
    batches = [(name, *value) for what, name, value in shared if what == "rows"]
    for name, place, _ in batches:
        if name not in tables:
            job.error(f"there is no {name}.table.yaml", place)
    # A table's own rows come first.
    for name, place, rows in sorted(batches, key=lambda b: b[1].file != tables[b[0]].declaration.place.file):
        for row in rows:
            tables[name].add(row, place)
    for table in tables.values():
        table.write(job)
