from avatar import skeleton


def generate(job):
    job.add("skeleton.mesh.yaml", {"skeleton": skeleton.joints()})
