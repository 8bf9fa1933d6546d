"""Every avatar item, by kind and item id: its price (0 comes with the avatar) and its model."""

from avatar.models import accessories as acc
from avatar.models import body, clothes, hair
from avatar.models.anatomy import MAN, WOMAN
from avatar.models.clothes import GOLD, INK, LINEN

NAVY, DENIM, RED, TEAL, PLUM, ROSE, SAND = "#33407E", "#4A74B4", "#D23C52", "#1FA89A", "#7A45B8", "#F27C9C", "#D2B283"

# Tops that reach over the legs, and so hide the bottom.
SET_COSTUMES = {("Woman", 6), ("Woman", 7)}


def man(f=MAN):
    return {
        "Face": {0: (0, body.face(f, (0.03, 0.02, 0.017, 0.001), (0.03, 0.008, 0.004))),
                 1: (0, body.face(f, (0.031, 0.024, 0.019, 0), (0.034, 0.011, 0.013))),
                 2: (0, body.face(f, (0.032, 0.016, 0.015, 0.003), (0.028, 0.006, 0.009), freckles=True))},
        "Hair": {0: (0, hair.crop()), 1: (0, hair.side_parting()), 2: (0, hair.quiff()), 3: (300, hair.spikes()),
                 4: (300, hair.curls()), 5: (400, hair.shag())},
        "Eyebrows": {0: (0, body.eyebrows(f, 0.013, 0.003, 0)), 1: (0, body.eyebrows(f, 0.017, 0.001, 0.003)),
                     2: (0, body.eyebrows(f, 0.009, 0.006, -0.001))},
        "Mustache": {1: (150, body.moustache(f, 0.016)), 2: (200, body.beard(f, 28)), 3: (250, body.beard(f, 86))},
        "BodyUp": {0: (0, clothes.t_shirt(f, TEAL, "#13756C", LINEN)), 1: (300, clothes.polo(f, "#F0A23C", LINEN)),
                   2: (500, clothes.hoodie(f, RED)), 3: (400, clothes.striped(f, LINEN, NAVY)),
                   4: (800, clothes.bomber(f, "#1E8A62", LINEN, INK)), 5: (900, clothes.waistcoat(f, PLUM)),
                   6: (1500, clothes.jacket(f, "#F3EBDC", lapels=INK, bow=INK)), 7: (0, clothes.jacket(f, "#3B56B0", tie=RED)),
                   20: (0, clothes.t_shirt(f, LINEN, "#B9C0D8"))},
        "BodyDown": {0: (0, clothes.trousers(f, "#2F3763")), 1: (300, clothes.trousers(f, DENIM, cuff="#9DB9E2")),
                     2: (300, clothes.trousers(f, SAND)), 3: (250, clothes.trousers(f, "#6E8450", 0.88, cuff="#56693C")),
                     4: (600, clothes.trousers(f, "#25263A", belt=INK)), 20: (0, clothes.trousers(f, "#7B84A8", 0.75, belt=None))},
        "Feet": {0: (0, clothes.shoes(f, "#7A4428", "#2A1C1A", "#3A2418", gloss=0.7)), 1: (300, clothes.shoes(f, RED, LINEN, LINEN)),
                 2: (500, clothes.shoes(f, "#C08A48", "#3A2418", "#3A2418", shaft=1.78)), 3: (600, clothes.shoes(f, INK, "#12121E", gloss=1)),
                 10: (0, clothes.shoes(f, LINEN, "#B9C0D8", "#7B84A8"))},
    }


def woman(f=WOMAN):
    return {
        "Face": {0: (0, body.face(f, (0.033, 0.026, 0.021, 0.003), (0.027, 0.008, 0.008), "#DB5A6C")),
                 1: (0, body.face(f, (0.034, 0.02, 0.017, 0.005), (0.024, 0.006, 0.002), "#C22C48")),
                 2: (0, body.face(f, (0.031, 0.028, 0.023, 0.001), (0.029, 0.01, 0.012), "#EE8484", freckles=True))},
        "Hair": {0: (0, hair.bun()), 1: (0, hair.bob()), 2: (0, hair.long_hair()), 3: (300, hair.ponytail()),
                 4: (400, hair.bunches()), 5: (300, hair.curls())},
        "Eyebrows": {0: (0, body.eyebrows(f, 0.007, 0.006, 0)), 1: (0, body.eyebrows(f, 0.01, 0.003, 0.001)),
                     2: (0, body.eyebrows(f, 0.006, 0.008, 0.003))},
        "BodyUp": {0: (0, clothes.t_shirt(f, "#FFD460", "#E9A62C", RED)), 1: (300, clothes.camisole(f, TEAL, LINEN)),
                   2: (500, clothes.hoodie(f, "#A88BEA")), 3: (0, clothes.blouse(f, ROSE, LINEN)),
                   4: (800, clothes.bomber(f, RED, INK, LINEN)), 5: (900, clothes.jacket(f, "#F3EBDC", shirt=PLUM)),
                   6: (1500, clothes.dress(f, "#C8264A", GOLD, 0.5)), 7: (1200, clothes.dress(f, "#2C62D0", LINEN, 0.57)),
                   20: (0, clothes.t_shirt(f, LINEN, "#B9C0D8"))},
        "BodyDown": {0: (0, clothes.skirt(f, NAVY, trim=LINEN, pleats=0.012)), 1: (300, clothes.trousers(f, DENIM, 1.8, 0.002, "#9DB9E2")),
                     2: (400, clothes.trousers(f, LINEN, loose=0.032)), 3: (250, clothes.trousers(f, DENIM, 0.5, 0.006, "#9DB9E2")),
                     4: (600, clothes.skirt(f, "#25263A", 0.52, 0.012)), 20: (0, clothes.trousers(f, "#7B84A8", 0.65, 0.004, belt=None))},
        "Feet": {0: (0, clothes.shoes(f, INK, "#12121E", gloss=1, low=True)), 1: (300, clothes.shoes(f, ROSE, LINEN, LINEN)),
                 2: (600, clothes.shoes(f, "#7A4428", "#2A1C1A", shaft=1.25, gloss=0.5)),
                 3: (0, clothes.shoes(f, RED, "#5A1420", gloss=1, low=True)), 10: (0, clothes.shoes(f, LINEN, "#B9C0D8", "#7B84A8"))},
    }


def common():
    rings = {1: (200, acc.ring(acc.SILVER)), 2: (700, acc.ring(GOLD, "#FF3C64"))}
    wrists = {1: (600, acc.watch("#4A2C20", GOLD)), 2: (300, acc.bangles(GOLD, TEAL, GOLD))}

    def right(items):
        return {item: (price, acc.on_the_right(model)) for item, (price, model) in items.items()}

    return {
        "Ears": {1: (200, acc.studs("#9FE4FF")), 2: (350, acc.hoops(GOLD))},
        "Glasses": {1: (250, acc.glasses(GOLD, 0.042, 0.04, 2)), 2: (250, acc.glasses(INK, 0.045, 0.033, 3.5)),
                    3: (500, acc.glasses(GOLD, 0.047, 0.036, 2.8, "#1A1630"))},
        "FingersL": rings, "FingersR": right(rings),
        "Neck": {1: (600, acc.pearls()), 2: (900, acc.pendant(RED))},
        "WristL": wrists, "WristR": right(wrists),
    }
