"""The part libraries with their meshes and item rows, and the dealers."""

from avatar import skeleton, wardrobe
from avatar.models import accessories, body, clothes, hair
from avatar.models.anatomy import MAN, WOMAN
from avatar.models.modelling import group, tinted

KINDS = ["Body", "HairColor", "EyeColor", "Face", "Hair", "Eyebrows", "Mustache", "BodyUp", "BodyDown", "Feet", "Ears", "Glasses",
         "FingersL", "FingersR", "Neck", "WristL", "WristR"]
GENDERS = ["Man", "Woman", "Commom"]
PRICE_TYPE = 1


def row(kind, gender, item, price=0):
    return {"id": (KINDS.index(kind) + 1) * 1000 + GENDERS.index(gender) * 100 + item, "item_id": item, "kind": kind, "gender": gender,
            "set": kind == "BodyUp" and (gender, item) in wardrobe.SET_COSTUMES, "type": PRICE_TYPE, "price": price, "sell": True}


def generate(job):
    rows = [row("Body", "Commom", tone) for tone in range(len(body.SKIN_TONES))]

    def mesh(name, model):
        # A figure wears a few of the parts: each is made when one first puts it on.
        job.add(f"meshes/{name}.mesh.yaml", {"skeleton": "avatar/skeleton.mesh", "tinted": False, "later": True, "shapes": [model]})
        return f"avatar/meshes/{name}.mesh"

    def part(name, address, *materials):
        return {"name": name, "SkinnedMeshRenderer": {"mesh": address, **({"materials": list(materials)} if materials else {})}}

    def meshes(gender, kind, items):
        rows.extend(row(kind, gender, item, price) for item, (price, _) in items.items())
        return {item: mesh(f"{gender}_{kind}_{item}", model) for item, (_, model) in items.items()}

    def holders(gender, kinds):
        return [{"name": kind, "children": [part(f"{kind.replace('Fingers', 'Finger')}-{item}", address)
                                            for item, address in meshes(gender, kind, items).items()]} for kind, items in kinds.items()]

    skins = [f"avatar/materials/Skin{tone}.material" for tone in range(len(body.SKIN_TONES))]
    for tone, color in enumerate(body.SKIN_TONES):
        job.add(f"materials/Skin{tone}.material.yaml", {"color": color, "rim": 0.6})
    job.add("materials/Eyes.material.yaml", {"color": "#855100", "rim": 0})

    def library(figure, kinds):
        bare, faces = mesh(f"{figure.name}_Body", body.body(figure)), meshes(figure.name, "Face", kinds.pop("Face"))
        # A kind takes the first holder whose name contains its own, so "Body" must come before "BodyUp".
        children = [{"name": "Body", "children": [part(f"Body-{tone}", bare, skin) for tone, skin in enumerate(skins)]}]
        children += [{"name": f"Face-{tone}", "children": [part(f"Face-{tone}-{item}", address, skin, "avatar/materials/Eyes.material")
                                                           for item, address in faces.items()]} for tone, skin in enumerate(skins)]
        return {"name": figure.name, "children": children + holders(figure.name, kinds)}

    man, woman = wardrobe.man(), wardrobe.woman()
    add_dealer(job, "man", MAN, 1, "#3A2A24", man["Face"][1], man["Eyebrows"][0], hair.side_parting(), "#B02A44")
    add_dealer(job, "woman", WOMAN, 0, "#7A4020", woman["Face"][0], woman["Eyebrows"][0], hair.bun(), "#B02A44")
    add_dealer(job, "woman_b", WOMAN, 2, "#2C2430", woman["Face"][1], woman["Eyebrows"][1], hair.bob(), "#33407E")
    job.add("character_parts.yaml", {"children": [library(MAN, man), library(WOMAN, woman)]})

    skates = {"name": "Skate", "children": [part("Skate-2", mesh("Skate_2", clothes.skates(MAN, "#F2F4FB", "#FF4FA8")))]}
    job.add("character_accs.yaml", {"children": holders("Commom", wardrobe.common()) + [skates]})
    job.add("wardrobe.rows.yaml", {"avatar_item": rows})

    bones = [{"name": "Rig"}, {"name": "Head", "parent": "Rig", "position": list(skeleton.POSITION["Head"])},
             {"name": "Antenna", "parent": "Head", "position": [-0.22, 1.57, 0]}]
    job.add("meshes/space_helmet.mesh.yaml", {"skeleton": bones, "shapes": [accessories.space_helmet()]})


def add_dealer(job, name, figure, tone, hair_color, face, eyebrows, hair_style, uniform):
    """One mesh, as a dealer never changes clothes."""
    model = group(tinted(group(body.body(figure), face[1]), body.SKIN_TONES[tone], "#8A5A2C"), tinted(group(hair_style, eyebrows[1]), hair_color),
                  clothes.waistcoat(figure, uniform, name_plate=True), clothes.trousers(figure, "#25263A", belt=None),
                  clothes.shoes(figure, clothes.INK, "#12121E", gloss=1), figure.is_woman and accessories.studs(accessories.PEARL))
    address = f"avatar/dealers/{name}.mesh"
    job.add(f"dealers/{name}.mesh.yaml", {"skeleton": "avatar/skeleton.mesh", "shapes": [model]})
    job.add(f"dealers/{name}.yaml", {"Skeleton": {"mesh": address}, "SkinnedMeshRenderer": {"mesh": address}, "ContactShadow": {"size": [0.8, 0.65]}})
