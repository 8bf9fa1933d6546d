"""The five chips, from the smallest, and the stacks that show them: a seat's five columns, a pile and the pot."""

import math

# Of 1, 5, 10, 50 and 100 chip units: the style's chips.
CHIPS = [("Chips1", "#8A93B8"), ("Chips10", "#C93A4E"), ("Chips100", "#3D7BE0"), ("Chips1000", "#1E9E6A"), ("Chips10000", "#20243A")]
DIAMETER, HEIGHT = 0.04, 0.0029
COLUMN_GAP = 0.045
POT_STACKS = 19
# The first seven are near the middle, where the streets' chips go; the others spread out for the result.
POT_WEIGHTS = [3, 3, 3, 2, 2, 2, 2] + [1] * 12


def chip(color):
    stripes = [{"shape": "Box", "size": [0.007, HEIGHT * 1.02, 0.0035], "color": "#F2F4FB",
                "position": [math.sin(math.radians(a)) * DIAMETER * 0.48, 0, math.cos(math.radians(a)) * DIAMETER * 0.48],
                "rotation": [0, a, 0]} for a in range(0, 360, 60)]
    return {"shape": "Cylinder", "size": [DIAMETER, HEIGHT, DIAMETER], "color": color, "gloss": 0.45, "segments": 24,
            "shapes": stripes + [{"shape": "Cylinder", "size": [DIAMETER * 0.62, HEIGHT * 1.04, DIAMETER * 0.62], "color": "#F6C453",
                                  "segments": 20, "shapes": [{"shape": "Cylinder", "size": [DIAMETER * 0.52, HEIGHT * 1.08, DIAMETER * 0.52],
                                                              "color": color, "segments": 20}]}]}


def models():
    return {name: f"tables/common/chips/{name.lower()}" for name, _ in CHIPS}


def placeholder():
    return {"name": "Placeholder"}


def generate(job):
    for name, color in CHIPS:
        job.add(f"{name.lower()}.yaml", {"MeshRenderer": {"model": chip(color)}})
    columns = [{"name": f"pos{10 ** i}", "position": [(i - 2) * COLUMN_GAP * (1 if i % 2 else 1), -0.032, 0 if i < 3 else COLUMN_GAP * 0.9],
                "children": [placeholder()]} for i in range(5)]
    # The front three columns, then two behind them, as a player keeps them.
    for i, column in enumerate(columns):
        if i >= 3:
            column["position"] = [(i - 3.5) * COLUMN_GAP, -0.032, COLUMN_GAP * 0.95]
    # The shadow lies on the felt, under the lowest chips that the columns raise above it, not across them.
    job.add("seat_chips.yaml", {"Chips3D": {**{f"pos{10 ** i}": f"pos{10 ** i}" for i in range(5)}, **models()},
                                "ContactShadow": {"size": [0.2, 0.12], "lift": -0.001}, "children": columns})
    job.add("pile.yaml", {"Chips3DOne": {"pos": "Pos", **models()}, "children": [{"name": "Pos", "children": [placeholder()]}]})
    stacks = []
    for i in range(POT_STACKS):
        ring, step = (0, i) if i < 7 else (1, i - 7)
        count = 7 if ring == 0 else 12
        radius = 0.03 + ring * 0.075 if i else 0
        angle = math.radians(step * 360 / count + ring * 15)
        stacks.append({"use": "./pile", "name": f"Stack{i}", "position": [round(math.sin(angle) * radius, 4), 0, round(math.cos(angle) * radius * 0.7, 4)]})
    job.add("pot.yaml", {"Chips3DList": {"ChipsList": "Stack*", "ChipsRatioList": POT_WEIGHTS}, "children": stacks})
