"""Meshes and materials. The engine builds them from their descriptions: see docs/3d.md."""

SUFFIXES = [".mesh.yaml", ".material.yaml"]

MAX_NESTING = 16


def build(job):
    description = job.data()
    if job.path.endswith(".material.yaml"):
        job.asset("material", {"name": job.name, **description})
        return
    model = with_uses(job, description, 0)
    if isinstance(model.get("skeleton"), str):
        model["skeleton"] = read_mesh(job, model["skeleton"]).get("skeleton", [])
    job.asset("mesh", model)


def read_mesh(job, address):
    return job.read(address + ".yaml")


def with_uses(job, shape, nesting):
    """Puts the shapes of the mesh that `use` names inside the shape that names it."""
    if nesting > MAX_NESTING:
        job.error("meshes use each other in a circle")
    shape = dict(shape)
    inner = [with_uses(job, each, nesting) for each in shape.get("shapes", [])]
    if "use" in shape:
        used = with_uses(job, read_mesh(job, shape.pop("use")), nesting + 1)
        used.pop("skeleton", None)
        inner.insert(0, used)
    return {**shape, "shapes": inner} if inner else shape
