"""Sounds, synthesised from the descriptions that docs/animation.md explains."""

import documents

SUFFIXES = [".sound.yaml", ".sounds.yaml"]


def build(job):
    data = job.data()
    if job.path.endswith(".sound.yaml"):
        job.asset("sound", synthesise(job, data))
        return
    for name, description in data.items():
        job.asset("sound", synthesise(job, description, name), path=f"./{name}.sound", place=data.at(name))


def synthesise(job, description, name=""):
    return job.run("synth", name, input=documents.to_json(description))
