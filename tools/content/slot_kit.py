"""A slot machine from its one short description: the configuration that the slot server sends ("game/init"), how its
windows play, the window that its reels show first, its paylines and its table rows.

Run alone to write the files of one description into a folder, for tuning with quellin-slot-sim:
    python3 tools/content/slot_kit.py content/slots/machines/aps2/aps2.machine.yaml /tmp/aps2
"""

import json
import random

import slot_paytable
import slot_scene

GAME_TYPES = ["Normal", "Cascade", "Cascade_Reverse", "Cascade_Remain"]
PAY_TYPES = ["Left", "Allways", "Count", "LeftRight", "Cluster", "Link", "Match"]
MOVE_TYPES = ["None", "Left", "Right", "Up", "Down"]

# Rows crossed on each reel, 0 the bottom row.
LINES_5X3 = [
    [1, 1, 1, 1, 1], [2, 2, 2, 2, 2], [0, 0, 0, 0, 0], [2, 1, 0, 1, 2], [0, 1, 2, 1, 0],
    [2, 2, 1, 0, 0], [0, 0, 1, 2, 2], [1, 2, 2, 2, 1], [1, 0, 0, 0, 1], [1, 2, 1, 0, 1],
    [1, 0, 1, 2, 1], [2, 1, 1, 1, 2], [0, 1, 1, 1, 0], [2, 1, 2, 1, 2], [0, 1, 0, 1, 0],
    [1, 1, 2, 1, 1], [1, 1, 0, 1, 1], [2, 0, 2, 0, 2], [0, 2, 0, 2, 0], [2, 0, 0, 0, 2],
    [0, 2, 2, 2, 0], [2, 2, 0, 2, 2], [0, 0, 2, 0, 0], [1, 2, 0, 2, 1], [1, 0, 2, 0, 1],
]
LINES_3X3 = [[1, 1, 1], [2, 2, 2], [0, 0, 0], [2, 1, 0], [0, 1, 2]]


# The rows of every bet case, beside the machines' folders.
BET_CASES = "../bet_cases.rows.yaml"


class DescriptionError(Exception):
    pass


def _lines(description, width, height):
    lines = description.get("lines", 20)
    if isinstance(lines, int):
        table = LINES_5X3 if width == 5 else LINES_3X3
        if width not in (3, 5) or height < 3 or lines > len(table):
            raise DescriptionError(f"no standard set of {lines} lines for {width} by {height}")
        return [list(line) for line in table[:lines]]
    for line in lines:
        if len(line) != width or any(row < 0 or row >= height for row in line):
            raise DescriptionError(f"the line {line} does not fit {width} by {height}")
    return lines


def _strip(counts, seed):
    """One reel strip: the symbols as often as counted, spread so that no special symbol follows another."""
    symbols = [name for name, count in counts for _ in range(count)]
    chance = random.Random(seed)
    chance.shuffle(symbols)
    special = lambda name: name[0] in "WSBJ"
    for _ in range(len(symbols) * 4):
        clumps = [i for i in range(len(symbols)) if special(symbols[i]) and special(symbols[i - 1])]
        if not clumps:
            break
        at, to = clumps[0], chance.randrange(len(symbols))
        symbols[at], symbols[to] = symbols[to], symbols[at]
    return symbols


def _reels(window, width, slot):
    """Strips from counts: a symbol with one number has it on every reel, a list gives it per reel."""
    reels = window.get("reels")
    if not reels:
        raise DescriptionError(f"window {window['sid']} has no reels")
    strips = []
    for x in range(width + (1 if window.get("extra") else 0)):
        counts = []
        for name, count in reels.items():
            per_reel = count if isinstance(count, list) else [count] * width
            if len(per_reel) < width:
                raise DescriptionError(f"{name} has counts for {len(per_reel)} of {width} reels")
            counts.append((name, per_reel[min(x, len(per_reel) - 1)]))
        strip = _strip(counts, slot * 1000 + window["sid"] * 10 + x)
        if not strip:
            raise DescriptionError(f"reel {x} of window {window['sid']} is empty")
        strips.append(strip)
    for x, y in window.get("sameAs", {}).items():
        strips[int(x)] = list(strips[y])
    return strips


def case_bets(description, bet_rows):
    """The machine's bets in units of its total bet: the amounts of the rows of its bet case, which the lobby shows and
    a player may stake."""
    case, unit = description["betCase"], description["unit"]
    amounts = [row["bet_Amount"] for row in bet_rows if row["betCase"] == case]
    if not amounts:
        raise DescriptionError(f"the bet case {case} has no rows")
    if any(amount % unit for amount in amounts):
        raise DescriptionError(f"the bets {amounts} of case {case} are not all whole numbers of units of {unit}")
    return [amount // unit for amount in amounts]


def machine(description, bet_rows):
    """Every file of one machine, by name. `bet_rows` are the rows of every bet case."""
    slot = description["slot"]
    bets = case_bets(description, bet_rows)
    width, height = description["size"]
    lines = _lines(description, width, height)
    windows = description["windows"]
    base = {window["sid"]: window for window in windows}
    reel_list = []
    merged_windows = []
    for window in windows:
        source = base[window["like"]] if "like" in window else window
        merged = {**source, **{k: v for k, v in window.items() if k != "like"}}
        merged_windows.append(merged)
        pay = merged.get("pay", "Left")
        entry = {
            "reelIdx": window["sid"],
            "reel": _reels(merged, width, slot),
            "payType": PAY_TYPES.index(pay),
            "payLines": [[1 << row for row in line] for line in lines] if pay in ("Left", "LeftRight") else [],
        }
        if merged.get("extra"):
            entry["exReel"] = [_strip(list(merged["extra"].items()), slot * 1000 + window["sid"] * 10 + 9)]
        reel_list.append(entry)

    unit = description["unit"]
    # Pays are in bets of one unit: a machine of 20 lines with a unit of 20 pays in line bets. `scale` tunes the
    # machine's return without changing the shape of its table.
    scale = description.get("scale", 1)
    pay_table = [{"sym": name, "value": [round(pay * scale, 2) for pay in symbol["pays"]]}
                 for name, symbol in description["symbols"].items() if "pays" in symbol]
    init = {
        "error": 0, "lastBalance": 0, "width": width, "height": height, "betList": bets,
        # A machine that collects starts every bet level's count at nothing; `collects` is what opens its feature.
        "stackCnt": [0] * len(bets) if "collects" in description else [],
        "miniGame": description.get("minigames"),
        "reelList": reel_list, "unitTotalbet": unit, "payTable": pay_table,
        "wildSymbolPattern": description.get("patterns"),
    }
    rules = {
        "windows": [{"sid": w["sid"], "gameType": GAME_TYPES.index(w.get("game", "Normal"))} for w in merged_windows],
        "moveSymbols": [{"type": MOVE_TYPES.index(m["type"]), "symbolName": m["symbol"]}
                        for m in description.get("moves", [])],
        "patterns": [description["patterns"]] if description.get("patterns") else [],
    }
    start = description.get("start") or [[reel_list[0]["reel"][x][height - 1 - y] for x in range(width)]
                                         for y in range(height)]
    label = f"Aps{slot}"
    scene = f"{description['word']}-{slot}"
    rows = {
        "SlotData_Table": [{
            "label": label, "slotIndex": slot, "imgLobbyIconName": f"{label}_icon",
            "scenePath": f"Assets/A-Orl-Slot-B/Slots/Scenes/{scene}.scene", "atlasPath": f"{label}_atlas",
            "hudPath": description.get("hud", "slots/hud/hud"),
            "winpopupPath": description.get("winpopup", "slots/popups/win_popup_manager"),
        }],
        "slotlist_kx": [{"id": slot, "slot": slot, "name": description["name"],
                         "openLevel": description.get("openLevel", 1), "betCase": description["betCase"],
                         "openType": description.get("openType", "Open")}],
    }
    return {
        f"aps{slot}_init.json": init,
        f"aps{slot}_rules.json": rules,
        f"aps{slot}_start.json": start,
        f"aps{slot}_paylines.json": lines if reel_list[0]["payLines"] else [],
        f"aps{slot}_linecolors.json": slot_scene.line_colors(len(lines)),
        f"aps{slot}.rows.yaml": rows,
        **({f"aps{slot}_feature.texts.yaml": {"ui": {f"SLOT_FEATURE_{slot}": description["feature"]}}}
           if description.get("feature") else {}),
        **slot_scene.files(description, merged_windows, lines),
        **slot_paytable.files(description, reel_list[0]["payType"] != PAY_TYPES.index("Left") and
                              reel_list[0]["payType"] != PAY_TYPES.index("LeftRight"), f"{label}-res"),
    }


def to_text(name, content):
    if name.endswith(".json"):
        return json.dumps(content, separators=(",", ":"), ensure_ascii=False)
    return content


if __name__ == "__main__":
    import pathlib
    import sys

    import yaml

    folder = pathlib.Path(sys.argv[2])
    folder.mkdir(parents=True, exist_ok=True)
    cases = yaml.safe_load(open(pathlib.Path(sys.argv[1]).parent.parent / BET_CASES.removeprefix("../")))
    for name, content in machine(yaml.safe_load(open(sys.argv[1])), cases["level_bet_slot_gold_kx"]).items():
        if name.endswith(".json"):
            (folder / name).write_text(to_text(name, content))
