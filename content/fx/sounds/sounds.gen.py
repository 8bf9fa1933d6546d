"""Each sound here is named after its SOUND_TYPE, and gets that row."""


def generate(job):
    names = [name for bank in job.glob("./*.sounds.yaml") for name in job.raw(bank)]
    job.add("sounds.rows.yaml", {"sounds": [{"TYPE": name, "Data": f"{job.folder}/{name}.sound"} for name in names]})
