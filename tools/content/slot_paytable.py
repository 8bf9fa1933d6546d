"""A machine's paytable: its paying symbols with what each count pays, the special symbols, and a page of its win lines
drawn as small windows. The popup reads the pays themselves from the machine's configuration when a page is shown."""

from slot_scene import PLATES

SYMBOLS_PER_PAGE = 8


def _symbol(name, symbol):
    plate, edge = PLATES.get(name[0], PLATES["N"])
    return {"use": "slots/features/popups/_paytable_symbol", "name": name, "emoji": symbol["emoji"],
            "plate": plate, "edge": edge}


def _line(number, rows, width, height):
    return {"use": "slots/features/popups/_paytable_line", "name": f"Line{number}", "number": number,
            "lit": [[rows[x] == height - 1 - y for x in range(width)] for y in range(height)]}


def _pages(description, lines, ways):
    symbols = description["symbols"]
    paying = [(name, s) for name, s in symbols.items() if any(p > 0 for p in s.get("pays", []))]
    high = [(n, s) for n, s in paying if not n.startswith("N")]
    low = [(n, s) for n, s in paying if n.startswith("N")]
    pages = []
    for title, group in (("SLOT_PAYTABLE_HIGH", high), ("SLOT_PAYTABLE_LOW", low)):
        for start in range(0, len(group), SYMBOLS_PER_PAGE):
            pages.append({"title": title, "kind": "symbols",
                          "items": [_symbol(n, s) for n, s in group[start:start + SYMBOLS_PER_PAGE]]})
    specials = [(n, s) for n, s in symbols.items() if not any(p > 0 for p in s.get("pays", []))]
    if specials:
        pages.append({"title": "SLOT_PAYTABLE_SPECIAL", "kind": "specials",
                      "items": [{**_symbol(n, s), "use": "slots/features/popups/_paytable_special",
                                 "label": f"SLOT_PAYTABLE_FAMILY_{n[0]}"} for n, s in specials]})
    if ways:
        pages.append({"title": "SLOT_PAYTABLE_WAYS", "kind": "ways", "items": []})
    else:
        width, height = description["size"]
        pages.append({"title": "SLOT_PAYTABLE_LINES", "kind": "lines",
                      "items": [_line(i + 1, rows, width, height) for i, rows in enumerate(lines)]})
    return pages


def files(description, lines, ways, label):
    """The paytable template of one machine, in its pack."""
    return {"UIPopup_Paytable.yaml": {"use": "slots/features/popups/_paytable", "labels": [label],
                                      "title": f"SLOT_NAME_{description['slot']}",
                                      "pages": _pages(description, lines, ways)}}
