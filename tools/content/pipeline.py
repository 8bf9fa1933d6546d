"""Runs each file through its kind, unless an earlier result still holds."""

import importlib
import multiprocessing
import os
import pickle
import posixpath
import traceback
from concurrent.futures import ProcessPoolExecutor

import catalog
from cache import Cache, digest, load_pickle, write_atomically
from documents import ContentError
from job import THEME, Job
from sources import CODE, Sources, is_test

_running = None  # the pipeline, for the worker processes to inherit


def _run_in_worker(path):
    return _running.run_job(path)


class Pipeline:
    def __init__(self, root, out, tools, cache_folder, stamps):
        self._out = out
        self._tools = tools
        self._cache = Cache(cache_folder)
        hashes, self._earlier = load_pickle(out / "state", ({}, {}))
        self._sources = Sources(root, self._cache, stamps, hashes)
        self._kinds = [importlib.import_module(f"kinds.{file.stem}") for file in sorted(CODE.glob("kinds/[!_]*.py"))]
        self._suffixes = sorted(((s, kind) for kind in self._kinds for s in kind.SUFFIXES), key=lambda p: -len(p[0]))
        self._results = {}
        self.errors = []
        self.jobs_run = 0

    def build(self):
        self._generate()
        if not self.errors:
            self._run([path for path in self._sources.files if self._kind_of(path) and path not in self._results])
        if not self.errors:
            try:
                catalog.write(self._out, self._sources, self._joined(with_tests=False), self._joined(with_tests=True))
            except ContentError as error:
                self.errors.append(str(error))
        write_atomically(self._out / "state", pickle.dumps((self._sources.hashes, self._results)))

    def inputs_outside_content(self):
        return sorted({name for result in self._results.values() for kind, name in result.inputs if kind == "tree"})

    def run_job(self, path):
        """The result, or the text of an error."""
        kind = self._kind_of(path)
        job = Job(path, self._sources, self._tools)
        job.depend("file", path)
        job.depend("module", "tools/content/job.py")
        job.depend("module", f"tools/content/{kind.__name__.replace('.', '/')}.py")
        try:
            kind.build(job)
        except ContentError as error:
            return str(error)
        except Exception:
            return f"{job.place}: {traceback.format_exc().rstrip()}"
        self._cache.remember(self._key(path), job.result)
        return job.result

    def _kind_of(self, path):
        name = posixpath.basename(path)
        if name.startswith("_") or path == THEME:
            return None
        # The dot lets "texts.yaml" match ".texts.yaml".
        return next((kind for suffix, kind in self._suffixes if f".{name}".endswith(suffix)), None)

    def _generate(self):
        done = set()
        while paths := [p for p in self._sources.files if p not in done and getattr(self._kind_of(p), "GENERATES", False)]:
            done.update(paths)
            self._run(paths)
            for path in sorted(self._results.keys() & paths):
                for generated in self._results[path].generated:
                    try:
                        self._sources.add_generated(*generated)
                    except ContentError as error:
                        self.errors.append(str(error))

    def _key(self, path):
        return digest(f"{path} {self._sources.files[path]} {self._sources.place(path)}".encode())

    def _holds(self, result):
        blobs = [asset.blob for asset in result.assets] + [blob for _, blob, _ in result.generated]
        return all(self._sources.fingerprint(*input) == value for input, value in result.inputs.items()) and all(
            self._cache.path(blob).exists() for blob in blobs
        )

    def _reusable(self, path):
        if path in self._earlier and self._holds(self._earlier[path]):
            return self._earlier[path]
        return next(filter(self._holds, self._cache.results(self._key(path))), None)

    def _run(self, paths):
        global _running
        stale = []
        for path in paths:
            if result := self._reusable(path):
                self._results[path] = result
            else:
                stale.append(path)
        if len(stale) < 8:
            outcomes = list(map(self.run_job, stale))
        else:
            _running = self
            workers = int(os.environ.get("QUELLIN_JOBS", 0)) or None
            with ProcessPoolExecutor(workers, multiprocessing.get_context("fork")) as pool:
                outcomes = list(pool.map(_run_in_worker, stale, chunksize=1 + len(stale) // 200))
        self.jobs_run += len(stale)
        for path, outcome in zip(stale, outcomes):
            if isinstance(outcome, str):
                self.errors.append(outcome)
            else:
                self._results[path] = outcome

    def _joined(self, with_tests):
        paths = sorted(path for path in self._results if with_tests or not is_test(path))
        results = [self._results[path] for path in paths]
        for kind in self._kinds:
            if hasattr(kind, "join"):
                job = Job("", self._sources, self._tools)
                sharing = [path for path in paths if self._results[path].shared and self._kind_of(path) is kind]
                kind.join(job, [value for path in sorted(sharing, key=is_test) for value in self._results[path].shared])
                results.append(job.result)
        return results
