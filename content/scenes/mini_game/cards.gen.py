"""The six faces and the back, and the animation that deals each mode's cards."""

RED, BLACK = "#D4263C", "#171A2B"
# Each in a box of 100 by 100.
STEM = "M46 62 Q45 88 32 98 H68 Q55 88 54 62Z"
SUITS = {
    "S": (BLACK, ["M50 2 C38 24 6 38 6 60 C6 82 38 88 50 66 C62 88 94 82 94 60 C94 38 62 24 50 2Z", STEM]),
    "H": (RED, ["M50 96 C38 74 4 58 4 30 C4 4 40 -2 50 26 C60 -2 96 4 96 30 C96 58 62 74 50 96Z"]),
    "D": (RED, ["M50 0 Q66 28 88 50 Q66 72 50 100 Q34 72 12 50 Q34 28 50 0Z"]),
    "C": (BLACK, [f"M{x - 22} {y} a22 22 0 1 0 44 0 a22 22 0 1 0 -44 0Z" for x, y in ((50, 25), (26, 58), (74, 58))]
          + ["M42 40 H58 V64 H42Z", STEM]),
}
FACES = ["S_A", "D_K", "C_Q", "H_J", "C_10", "H_A"]
PLACES = 12
PITCH = (216, 292)
DECK = [0, -520]


def card(art):
    return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 192 268">'
            f'<rect width="192" height="268" rx="16" fill="#FBFAF5"/>{art}</svg>')


def face(kind):
    suit, rank = kind.split("_")
    color, outlines = SUITS[suit]
    pip = "".join(f'<path d="{outline}"/>' for outline in outlines)
    return card(f'<g fill="{color}"><text x="18" y="76" font-family="Inter" font-weight="800" font-size="72">{rank}</text>'
                f'<g transform="translate(52 122) scale(1.22)">{pip}</g></g>')


def back():
    return card('<pattern id="p" width="20" height="20" patternUnits="userSpaceOnUse" patternTransform="rotate(45)">'
                '<rect width="20" height="20" fill="#1C2668"/><rect width="10" height="20" fill="#28348A"/></pattern>'
                '<rect x="9" y="9" width="174" height="250" rx="10" fill="url(#p)"/>'
                '<circle cx="96" cy="134" r="40" fill="#161B4A" stroke="#F6C453" stroke-width="4"/>'
                '<text x="96" y="151" text-anchor="middle" font-family="Inter" font-weight="800" font-size="48" '
                'fill="#F6C453">Q</text>')


def deal(mode):
    """Two rows, flying in from below one after the other."""
    count = mode["cardCount"]
    columns = count // 2
    state = {"trigger": mode["mode"], "ease": "OutCubic", "events": {"end": "ExitState"}}
    for i in range(PLACES):
        state[f"Card{i}"] = {"active": False}
        if i < count:
            start = round(0.1 + i * 0.06, 2)
            place = [(i % columns - (columns - 1) / 2) * PITCH[0], (0.5 - i // columns) * PITCH[1]]
            state[f"Card{i}"] = {"active": {0: False, start: True}, "pos": {start: DECK, round(start + 0.35, 2): place}}
    return state


def generate(job):
    sprites = {kind: {"svg": face(kind)} for kind in FACES}
    job.add("cards.atlas.yaml", {"sprites": {**sprites, "back": {"svg": back()}}})

    modes = job.read("./_modes.yaml")["modes"]
    job.add("deal.controller.yaml", {"keep": True, "Idle": {}, **{mode["mode"]: deal(mode) for mode in modes}})
    job.add("_rules.yaml", {"CardPairGame": {
        "_modeInfoList": modes,
        "_cardPair": [{"kind": kind, "cardKindImage": f"./cards.atlas#{kind}"} for kind in FACES],
        "_cardBack": "./cards.atlas#back",
    }})
