"""A machine's paytable: its paying symbols with what each count pays, the special symbols, a page of its win lines
drawn as small windows from its paylines file, a page of its symbol patterns, and a strip of its symbols rolling past
with what they pay at the bet. The popup reads the pays themselves from the machine's configuration when a page is
shown."""

from slot_scene import PLATES

SYMBOLS_PER_PAGE = 8
# The small window of each shape that the win-line page draws a line in.
WINDOWS = {(5, 3): "type_5x3", (5, 4): "type_5x4", (3, 3): "type_3x3"}


def _symbol(name, symbol):
    plate, edge = PLATES.get(name[0], PLATES["N"])
    return {"use": "slots/features/popups/_paytable_symbol", "name": name, "emoji": symbol["emoji"],
            "plate": plate, "edge": edge}


def _family(name):
    return "ANY" if name.startswith("ANY") else name[0]


def _pages(description, ways):
    symbols = description["symbols"]
    # How the machine plays, in a few words, before what its symbols pay.
    pages = [{"title": "SLOT_PAYTABLE_FEATURE", "kind": "feature", "items": [],
              "text": f"SLOT_FEATURE_{description['slot']}"}] if description.get("feature") else []
    paying = [(name, s) for name, s in symbols.items() if any(p > 0 for p in s.get("pays", []))]
    # A mix of any card symbols pays beside them.
    low = [(n, s) for n, s in paying if n.startswith(("N", "ANY"))]
    high = [(n, s) for n, s in paying if (n, s) not in low]
    for title, group in (("SLOT_PAYTABLE_HIGH", high), ("SLOT_PAYTABLE_LOW", low)):
        for start in range(0, len(group), SYMBOLS_PER_PAGE):
            pages.append({"title": title, "kind": "symbols",
                          "items": [_symbol(n, s) for n, s in group[start:start + SYMBOLS_PER_PAGE]]})
    # What a symbol does beyond its pays: those that pay nothing, and the wilds, scatters, bonuses, jackpots and mixes
    # that pay as well, which would otherwise read as plain symbols on their pages.
    specials = [(n, s) for n, s in symbols.items()
                if not any(p > 0 for p in s.get("pays", [])) or n[0] in "WSBJ" or n.startswith("ANY")]
    if specials:
        pages.append({"title": "SLOT_PAYTABLE_SPECIAL", "kind": "specials",
                      "items": [{**_symbol(n, s), "use": "slots/features/popups/_paytable_special",
                                 "label": f"SLOT_PAYTABLE_FAMILY_{_family(n)}"} for n, s in specials]})
    slot = description["slot"]
    if ways:
        pages.append({"title": "SLOT_PAYTABLE_WAYS", "kind": "ways", "items": []})
    else:
        size = tuple(description["size"])
        if size not in WINDOWS:
            raise ValueError(f"the paytable has no window of {size[0]} by {size[1]} to draw the lines in")
        pages.append({"title": "SLOT_PAYTABLE_LINES", "kind": "lines", "items": [],
                      "paylines": f"./aps{slot}_paylines.json", "window": WINDOWS[size]})
    if description.get("patterns"):
        pages.append({"title": "SLOT_PAYTABLE_PATTERNS", "kind": "patterns", "items": [],
                      "patterns": f"./aps{slot}_patterns.json"})
    return pages


def files(description, ways, label):
    """The paytable template of one machine, in its pack, and the patterns file that its pattern page reads."""
    made = {"UIPopup_Paytable.yaml": {"use": "slots/features/popups/_paytable", "labels": [label],
                                      "title": f"SLOT_NAME_{description['slot']}",
                                      "pages": _pages(description, ways)}}
    if description.get("patterns"):
        made[f"aps{description['slot']}_patterns.json"] = description["patterns"]
    return made
