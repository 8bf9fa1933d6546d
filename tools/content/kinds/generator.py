"""NAME.gen.py: a program whose `generate(job)` adds files or assets."""

import runpy
import sys
from pathlib import Path

SUFFIXES = [".gen.py"]
GENERATES = True


def build(job):
    job.depend("module", job.place.file)
    content = job.root / "content"
    file = job.root / job.place.file
    search_path, loaded = sys.path[:], set(sys.modules)
    sys.path += [str(file.parent), str(content)]
    try:
        runpy.run_path(str(file))["generate"](job)
    finally:
        sys.path[:] = search_path
        # Two folders may each have a helper module of the same name.
        for name in sys.modules.keys() - loaded:
            if Path(getattr(sys.modules[name], "__file__", None) or "/").parent == file.parent:
                del sys.modules[name]
