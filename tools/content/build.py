#!/usr/bin/python3
"""Turns content/ into the catalogs, files and packs that the client loads. See docs/content.md."""

import argparse
import fcntl
import json
import os
import sys
from pathlib import Path

CODE = Path(__file__).resolve().parent
ERRORS_SHOWN = 40


def stamps_below(root, *names):
    """The time and size of each file, by its path from `root`."""
    stamps = {}
    pending = list(names)
    for name in pending:
        path = f"{root}/{name}"
        if os.path.isdir(path):
            pending += [f"{name}/{child}" for child in sorted(os.listdir(path)) if not child.startswith((".", "__"))]
        elif os.path.exists(path):
            status = os.stat(path)
            stamps[name] = f"{status.st_mtime_ns} {status.st_size}"
    return stamps


def build(root, out, tools, cache):
    """Gives the errors and the number of jobs that had to run."""
    out.mkdir(parents=True, exist_ok=True)
    with open(out / "lock", "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        content = stamps_below(root, "content", "tests/content")
        code = stamps_below(CODE, ".")
        stamp_file = out / "stamp"
        if stamp_file.exists():
            last = json.loads(stamp_file.read_text())
            if last["stamps"] == [content, code, stamps_below(root, *last["other"])]:
                return [], 0
            stamp_file.unlink()

        # Imported late: a run with nothing to do is over sooner than these load.
        from cache import write_atomically
        from pipeline import Pipeline

        pipeline = Pipeline(root, out, tools, cache, content)
        pipeline.build()
        if not pipeline.errors:
            other = pipeline.inputs_outside_content()
            stamps = [content, code, stamps_below(root, *other)]
            write_atomically(stamp_file, json.dumps({"stamps": stamps, "other": other}).encode())
        return list(dict.fromkeys(pipeline.errors)), pipeline.jobs_run


def main():
    cache_home = Path(os.environ.get("XDG_CACHE_HOME") or Path.home() / ".cache")
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--root", type=Path, default=CODE.parent.parent, help="the folder that holds content/")
    parser.add_argument("--tools", type=Path, default="build/debug", help="the folder of the built C++ tools")
    parser.add_argument("--out", type=Path, default="build/content")
    parser.add_argument("--cache", type=Path, default=cache_home / "quellin-build" / "content")
    options = parser.parse_args()

    errors, _ = build(options.root.resolve(), options.out, options.tools.resolve(), options.cache)
    for error in errors[:ERRORS_SHOWN]:
        print(error, file=sys.stderr)
    if errors:
        sys.exit(f"The content build failed with {len(errors)} error(s).")


if __name__ == "__main__":
    sys.dont_write_bytecode = True
    main()
