"""Every item of the wardrobe on a figure, with the dealers: `./dev shots tests/avatar/*`."""

from avatar.models.body import SKIN_TONES

HAIR = ["#855100", "#FFB000", "#523300", "#B30C00", "#2C2C2C", "#BC7300", "#006CE0", "#9700F1", "#A9A9A9"]
COMMON = ["Ears", "Glasses", "FingersL", "FingersR", "Neck", "WristL", "WristR"]

MEN = [dict(Face=1, Hair=2, BodyUp=7), dict(Hair=1, BodyUp=0, BodyDown=1, Feet=1, WristL=1), dict(Face=2, Hair=3, BodyUp=2, BodyDown=3, Feet=10),
       dict(Face=1, Hair=5, BodyUp=4, BodyDown=2, Feet=2), dict(Hair=4, BodyUp=6, BodyDown=4, Feet=3, Mustache=2, FingersR=2),
       dict(Face=1, Hair=0, BodyUp=3, BodyDown=1, Mustache=3, Eyebrows=1), dict(Hair=2, BodyUp=1, BodyDown=20, Glasses=3, Neck=2),
       dict(Hair=1, BodyUp=5, BodyDown=4, Mustache=1, Glasses=1)]
WOMEN = [dict(Hair=2, BodyUp=3, Feet=3), dict(Face=2, Hair=3, BodyUp=0, BodyDown=3, Feet=1, WristR=2), dict(Face=1, Hair=0, BodyUp=6, BodyDown=None, Ears=2, Neck=1),
         dict(Hair=1, BodyUp=4, BodyDown=1, Feet=2), dict(Hair=5, BodyUp=1, BodyDown=2, Ears=2), dict(Face=2, Hair=4, BodyUp=2, Feet=10),
         dict(Hair=2, BodyUp=7, BodyDown=None, Feet=10, Ears=1), dict(Face=1, Hair=1, BodyUp=5, BodyDown=4, Glasses=2)]


def figure(gender, i, outfit):
    skin = {"color": SKIN_TONES[[0, 1, 2, 0, 3][i % 5]]}
    parts = [{"name": "Body", "SkinnedMeshRenderer": {"mesh": f"avatar/meshes/{gender}_Body.mesh", **skin}}]
    for kind, item in {"Face": 0, "Eyebrows": 0, "BodyDown": 0, "Feet": 0, **outfit}.items():
        look = {"color": HAIR[i]} if kind in ("Hair", "Eyebrows", "Mustache") else {}
        if kind == "Face":
            look = {"materials": [f"avatar/materials/Skin{[0, 1, 2, 0, 3][i % 5]}.material", "avatar/materials/Eyes.material"]}
        if item is not None:
            parts.append({"name": f"{kind}Part", "SkinnedMeshRenderer": {"mesh": f"avatar/meshes/{'Commom' if kind in COMMON else gender}_{kind}_{item}.mesh", **look}})
    return {"Skeleton": {"mesh": "avatar/skeleton.mesh"}, "ContactShadow": {"size": [0.8, 0.65]}, "children": parts}


def generate(job):
    def view(name, figures, spacing, height, field, turn=0):
        row = [{**each, "name": f"Figure{i}", "position": [spacing * ((len(figures) - 1) / 2 - i), 0, 0], "rotation": turn}
               for i, each in enumerate(figures)]
        camera = {"name": "Camera", "position": [0, height + 0.7, 10], "rotation": [4, 180, 0],
                  "Camera": {"fieldOfView": field, "layers": ["Showcase"], "background": "#0B0E1C", "backgroundTop": "#1C2450"}}
        floor = {"name": "Floor", "MeshRenderer": {"model": {"shape": "Halo", "size": [9, 1, 5], "color": "#3F56D880"}}}
        job.add(f"{name}.yaml", {"layer": "Showcase", "Lighting": {"keyDirection": [0.4, -0.5, -0.75]}, "children": [camera, floor, *row]})

    men = [figure("Man", *each) for each in enumerate(MEN)]
    women = [figure("Woman", *each) for each in enumerate(WOMEN)]
    dealers = [{"use": f"avatar/dealers/{name}"} for name in ("man", "woman", "woman_b")]
    view("men", men, 0.66, 0.9, 17.5, -15)
    view("women", women, 0.66, 0.9, 17.5, -15)
    view("faces", [men[0], women[0], men[5], women[1], dealers[1]], 0.42, 1.35, 7, -12)
    view("backs", men[:3] + women[:4], 0.66, 0.9, 15.5, 130)
    view("dealers", dealers, 0.8, 0.9, 12)

    def posed(each, clip, *props):
        return {**each, "Animator": {"controller": {"Pose": f"avatar/mounts/{clip}.clip"}}, "children": each["children"] + list(props)}

    def board(number):
        return {"use": "avatar/mounts/mount", "active": True, "set": {f"Board-{number}": {"active": True}}}

    skates = {"name": "Skates", "SkinnedMeshRenderer": {"mesh": "avatar/meshes/Skate_2.mesh"}}
    spaceman = figure("Man", 1, dict(Face=1, BodyUp=4))
    spaceman["children"] += [{"use": "avatar/props/trophy", "position": [0.33, 0.73, 0.1]}]
    view("riders", [posed(men[2], "Board-Idle", board(0)), posed(women[0], "Board-Move", board(1)),
                    posed(figure("Woman", 1, {**WOMEN[1], "Feet": None}), "Skate-Move", skates),
                    {"children": [spaceman | {"name": "Wearer"}, {"use": "avatar/props/space_helmet", "CharacterPartsAnimation": None}]}],
         1.1, 0.95, 15, -25)
