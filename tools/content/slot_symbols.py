"""The symbols of a slot machine: for each name a template "prefab_" + name, its emoji on a plate with a smeared copy
for spinning, and the effects that every machine shows the same way."""

# Plates by the symbol's family, the first letter of its name: dark to light.
PLATES = {
    "W": ["#FFD978", "#C97A12"],
    "S": ["#E25BD0", "#5B1C8C"],
    "J": ["#FF8A5C", "#8C2232"],
    "B": ["#4AD6A8", "#0E5A4A"],
    "H": ["#5A3FB8", "#23145C"],
    "N": ["#2C3A78", "#141B3E"],
}
EDGES = {"W": "#FFF1C2", "S": "#FFC2F4", "J": "#FFD0B8", "B": "#C2FFE9", "H": "#FFD978", "N": "#8D9AD8"}


def files(symbols, cell=200):
    """Every file of the symbols `{name: emoji}`, by file name."""
    made = {"ufx_winbox.yaml": {"use": "slots/shared/_winbox"}}
    sprites = {}
    for name, emoji in symbols.items():
        family = name[0] if name[0] in PLATES else "N"
        sprites[f"{name}_blur"] = {"emoji": emoji, "size": [128, 128], "blur": [0, 0.16]}
        made[f"prefab_{name}.yaml"] = {
            "use": "slots/shared/_symbol",
            "emoji": emoji,
            "blurred": f"./symbols.atlas#{name}_blur",
            "plate": PLATES[family],
            "edge": EDGES[family] + "80",
            "cell": cell,
        }
    made["symbols.atlas.yaml"] = {"sprites": sprites}
    return made
