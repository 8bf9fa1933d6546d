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
# Bright line colours that stand out against the dimmed reels, in payline order.
LINE_COLORS = ["#FFD978", "#4AD6A8", "#FF6B8B", "#5AB8FF", "#C38BFF", "#FF9F43", "#7CF29C", "#FF5BD0", "#40E0FF",
               "#FFE45C"]
# What a feature symbol shows when it lands: scatters, wilds, bonus and jackpot symbols.
LANDING_FAMILIES = ("S", "W", "B", "J")
# The bonus boards, by kind.
BOARDS = {"pick": "slots/shared/_minigame_pick", "wheel": "slots/shared/_minigame_wheel",
          "choice": "slots/shared/_minigame_choice"}


def plated(emoji, plate, edge):
    """A symbol's picture on its plate, as a sprite."""
    return {"size": [128, 128], "layers": [
        {"svg": f"""<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 128 128">
<defs><linearGradient id="p" x1="0" y1="0" x2="0.35" y2="1"><stop offset="0" stop-color="{plate[0]}"/>
<stop offset="1" stop-color="{plate[1]}"/></linearGradient></defs>
<rect x="3" y="3" width="122" height="122" rx="26" fill="url(#p)" stroke="{edge}" stroke-width="4"/></svg>"""},
        {"emoji": emoji, "scale": 0.72}]}


def symbols(names, label=None, atlas="symbols"):
    """The templates of the symbols `{name: emoji}` and the effects that every machine shows alike, by file name, and
    the atlas `atlas` of their pictures: each symbol on its plate under its own name, and smeared for spinning."""
    top = {"labels": [label]} if label else {}
    made = {"ufx_winbox.yaml": {"use": "slots/shared/_winbox", **top},
            "ufx_dissolve.yaml": {"use": "slots/shared/_dissolve", **top}}
    sprites = {}
    for name, emoji in names.items():
        plate, edge = PLATES.get(name[0], PLATES["N"])
        sprites[name] = plated(emoji, plate, edge)
        sprites[f"{name}_blur"] = {"emoji": emoji, "size": [128, 128], "blur": [0, 0.16]}
        made[f"prefab_{name}.yaml"] = {
            "use": "slots/shared/_symbol", "emoji": emoji, "blurred": f"./{atlas}.atlas#{name}_blur",
            "plate": plate, "edge": edge + "80", "cell": CELL, **top,
        }
    made[f"{atlas}.atlas.yaml"] = {"sprites": sprites}
    return made


def line_colors(count):
    """The line-colour file: payline k in colour k."""
    return [{"index": k, "hex": LINE_COLORS[k % len(LINE_COLORS)]} for k in range(count)]


def effects(names, description, label):
    """The win and landing animation of every symbol, the near miss and the frames of the reel window."""
    top = {"labels": [label]} if label else {}
    width, height = description["size"]
    theme = description.get("theme", {})
    made = {
        "ufx_nearmiss.yaml": {"use": "slots/shared/_nearmiss", "cell": CELL, "rows": height, **top},
        "ufx_winMachine.yaml": {"use": "slots/shared/_frame_glow", "width": width * CELL, "height": height * CELL,
                                "color": theme.get("frame", "#F6C453"), **top},
        "ufx_spinMachine.yaml": {"use": "slots/shared/_frame_glow", "width": width * CELL, "height": height * CELL,
                                 "color": theme.get("glow", "#1C2450"), **top},
        "ufx_spinMachineFree.yaml": {"use": "slots/shared/_frame_glow", "width": width * CELL,
                                     "height": height * CELL, "color": "#E25BD0", **top},
        # The sweep into and out of a feature, over the whole screen.
        "ChangeFeature.yaml": {"use": "slots/shared/_change_feature", "color": theme.get("glow", "#1C2450"),
                               "accent": theme.get("frame", "#F6C453"), **top},
        # A cell that converts, opens or counts towards a stack.
        **{f"{key}.yaml": {"use": "slots/shared/_convert_flash", "cell": CELL, **top}
           for key in ("ufx_convert", "ufx_convert_long", "ufx_convert_fail", "ufx_open", "ufx_stack")},
    }
    for name, emoji in names.items():
        plate, edge = PLATES.get(name[0], PLATES["N"])
        look = {"emoji": emoji, "plate": plate, "edge": edge + "80", "cell": CELL, **top}
        made[f"prefab_{name}_win.yaml"] = {"use": "slots/shared/_symbol_win", **look}
        if name[0] in LANDING_FAMILIES:
            made[f"prefab_{name}_landing.yaml"] = {"use": "slots/shared/_symbol_landing", **look}
    made["prefab_iAudio.yaml"] = audio(names, top)
    return made


def audio(names, top):
    """The machine's sounds: the shared ones, and a landing sound of its family for every symbol that lands."""
    own = [{"key": f"{name}_landing", "clip": f"slots/shared/sounds/landing_{name[0]}.sound"}
           for name in names if name[0] in LANDING_FAMILIES]
    own += [{"key": key, "clip": f"slots/shared/sounds/{key}.sound"} for key in ("ufx_open", "ufx_stack")]
    return {"use": "slots/shared/audio", **top, "iAudio": {"_fxAdd": own}}


def boards(description, label):
    """A board "prefab_minigame_<idx>" for every minigame of the machine; `boards` names its kind and its icons, or a
    pick board's picture where the emoji font has none."""
    made = {}
    settings = description.get("boards", {})
    for game in description.get("minigames") or []:
        # The content reader may give the keys as text.
        setting = settings.get(game["idx"], settings.get(str(game["idx"]), {}))
        kind = setting.get("kind", "pick")
        board = {"use": BOARDS[kind], "labels": [label]}
        if kind == "wheel":
            icons = setting.get("icons", {})
            board["sectors"] = [{"emoji": icons.get(feature, icons.get(str(feature), "🎁"))} for feature in game["gameIdx"]]
        elif kind == "pick":
            board["emoji"] = setting.get("emoji", "🎁")
            if "picture" in setting:
                board["picture"] = setting["picture"]
        made[f"prefab_minigame_{game['idx']}.yaml"] = board
    return made


def files(description, windows, lines=()):
    """The scene, texts and symbols of one machine; `windows` are its windows with their `like` merged in."""
    slot = description["slot"]
    width, height = description["size"]
    theme = description.get("theme", {})
    title = f"SLOT_NAME_{slot}"
    emoji = {name: symbol["emoji"] for name, symbol in description["symbols"].items()}
    nodes = []
    for window in windows:
        reel, spin = REELS[window.get("game", "Normal")]
        node = {"use": "slots/shared/window", "name": f"Window{window['sid']}", "sid": window["sid"],
                "reels": width, "rows": height, "reel": reel, "game": window.get("game", "Normal"),
                "spin": spin, "active": window["sid"] == 0}
        if window.get("pay", "Left") in ("Left", "LeftRight"):
            node.update(paylines=f"./aps{slot}_paylines.json", lineColors=f"./aps{slot}_linecolors.json",
                        lineCount=len(lines))
        # The window's triggers, by component, with their settings as the description gives them.
        children = [{"name": "Triggers", **window["triggers"]}] if window.get("triggers") else []
        # Its widgets, left of the reels: the stack gauge and the pattern grid that the window drives.
        left = -(width * CELL // 2) - 280
        bound = {}
        if window.get("stack"):
            collected = (window.get("triggers") or {}).get("TriggerStack", {}).get("_symbolNames", [])
            children.append({"use": "slots/features/widgets/stack_gauge", "name": "StackGauge", "scale": 0.6,
                             "icons": [emoji[symbol] for symbol in collected if symbol in emoji],
                             "pos": [left, -(height * CELL // 2) + 60]})
            bound["uiStack"] = "StackGauge"
        if window.get("pattern"):
            children.append({"use": "slots/features/widgets/symbol_pattern", "name": "SymbolPattern",
                             "reels": width, "rows": height, "pos": [left, 0]})
            bound["uiSymbolPattern"] = "SymbolPattern"
        if bound:
            node["SlotMachine"] = {"sid": window["sid"], "gameType": window.get("game", "Normal"), "spinType": spin,
                                   **bound}
        if children:
            node["children"] = children
        nodes.append(node)
    root = description.get("root", "SlotMain")
    scene = {"children": [
        {"use": "slots/shared/cabinet", "name": "Slot", "title": title, "width": width * CELL,
         "height": height * CELL, "backdrop": theme.get("backdrop", "#0B0E1C"), "glow": theme.get("glow", "#1C2450"),
         "frame": theme.get("frame", "#F6C453"), root: {}, "windows": nodes},
        # The feature transitions: over the lobby's menu, whose top bar is not to stay bright and clickable in their dim,
        # and under the machine's boards and popups.
        {"use": "kit/canvas", "name": "ScreenFX", "order": 142, "ScreenFXManager": {}, "SlotMemoryPool": {}},
        # Draws the machine apart, into a quarter of a split screen or the mini window's texture; off otherwise.
        {"name": "SlotCamera", "Camera": {"enabled": False, "layers": []}},
        {"name": "ResultSource", "VirtualServer": {"_serverType": "Test",
            "_txtInitData": f"./aps{slot}_init.json", "_txtRules": f"./aps{slot}_rules.json",
            "_txtStartStrips": f"./aps{slot}_start.json"}},
    ]}
    names = {name: symbol["emoji"] for name, symbol in description["symbols"].items()}
    return {
        f"{description['word']}-{slot}.scene.yaml": scene,
        f"aps{slot}_scene.texts.yaml": {"ui": {title: description["name"]}},
        # The atlas that the catalogue row names, `atlasPath`.
        **symbols(names, f"Aps{slot}-res", f"Aps{slot}_atlas"),
        **effects(names, description, f"Aps{slot}-res"),
        **boards(description, f"Aps{slot}-res"),
    }
