"""Files that the client reads as a TextAsset."""

SUFFIXES = [".txt", ".json", ".csv", ".xml", ".data.yaml"]


def build(job):
    job.asset("text", job.data() if job.path.endswith(".yaml") else job.bytes())
