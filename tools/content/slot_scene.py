"""What a slot machine shows: its scene, framed in its theme, with a reel window per window id, and for every symbol a
template "prefab_" + name with its emoji on a plate and a smeared copy for spinning. The templates carry the machine's
pack label, "Aps<slot>-res", by which the scene root finds them."""

# Plates by the symbol's family, the first letter of its name: light to dark, and the edge.
PLATES = {
    "W": (["#FFD978", "#C97A12"], "#FFF1C2"),
    "S": (["#E25BD0", "#5B1C8C"], "#FFC2F4"),
    "J": (["#FF8A5C", "#8C2232"], "#FFD0B8"),
    "B": (["#4AD6A8", "#0E5A4A"], "#C2FFE9"),
    "H": (["#5A3FB8", "#23145C"], "#FFD978"),
    "N": (["#2C3A78", "#141B3E"], "#8D9AD8"),
}
REELS = {"Normal": ("Reel_Normal", "Normal"), "Cascade": ("Reel_Cascade", "Cascade"),
         "Cascade_Reverse": ("Reel_Cascade", "Cascade"), "Cascade_Remain": ("Reel_Cascade", "Cascade")}
CELL = 200


def symbols(names, label=None):
    """The templates of the symbols `{name: emoji}` and the effects that every machine shows alike, by file name."""
    top = {"labels": [label]} if label else {}
    made = {"ufx_winbox.yaml": {"use": "slots/shared/_winbox", **top},
            "ufx_dissolve.yaml": {"use": "slots/shared/_dissolve", **top}}
    sprites = {}
    for name, emoji in names.items():
        plate, edge = PLATES.get(name[0], PLATES["N"])
        sprites[f"{name}_blur"] = {"emoji": emoji, "size": [128, 128], "blur": [0, 0.16]}
        made[f"prefab_{name}.yaml"] = {
            "use": "slots/shared/_symbol", "emoji": emoji, "blurred": f"./symbols.atlas#{name}_blur",
            "plate": plate, "edge": edge + "80", "cell": CELL, **top,
        }
    made["symbols.atlas.yaml"] = {"sprites": sprites}
    return made


def files(description, windows):
    """The scene, texts and symbols of one machine; `windows` are its windows with their `like` merged in."""
    slot = description["slot"]
    width, height = description["size"]
    theme = description.get("theme", {})
    title = f"SLOT_NAME_{slot}"
    nodes = []
    for window in windows:
        reel, spin = REELS[window.get("game", "Normal")]
        nodes.append({"use": "slots/shared/window", "name": f"Window{window['sid']}", "sid": window["sid"],
                      "reels": width, "rows": height, "reel": reel, "game": window.get("game", "Normal"),
                      "spin": spin, "active": window["sid"] == 0})
    root = description.get("root", "SlotMain")
    scene = {"children": [
        {"use": "slots/shared/cabinet", "name": "Slot", "title": title, "width": width * CELL,
         "height": height * CELL, "backdrop": theme.get("backdrop", "#0B0E1C"), "glow": theme.get("glow", "#1C2450"),
         "frame": theme.get("frame", "#F6C453"), root: {}, "windows": nodes},
        {"name": "ResultSource", "VirtualServer": {"_serverType": "Test",
            "_txtInitData": f"./aps{slot}_init.json", "_txtRules": f"./aps{slot}_rules.json",
            "_txtStartStrips": f"./aps{slot}_start.json"}},
    ]}
    names = {name: symbol["emoji"] for name, symbol in description["symbols"].items()}
    return {
        f"{description['word']}-{slot}.scene.yaml": scene,
        f"aps{slot}_scene.texts.yaml": {"ui": {title: description["name"]}},
        **symbols(names, f"Aps{slot}-res"),
    }
