"""Clips, controllers and skeletons. The engine reads them as they are written: see docs/animation.md."""

SUFFIXES = [".clip.yaml", ".clips.yaml", ".controller.yaml", ".skeleton.yaml"]


def build(job):
    data = job.data()
    kind = job.path.split(".")[-2]
    if kind == "clips":
        for name, clip in data.items():
            job.asset("clip", {"name": name, **clip}, path=f"./{name}.clip", place=data.at(name))
    else:
        job.asset(kind, {"name": job.name, **data})
