"""The clips of the hold'em table's cards and the rows that name them. Board cards are placed only by these clips, in
the space of the table's card root (the dealer's own: origin at the dealer, +z across the table, the felt at y = 0);
hole cards in that of their seat's anchor, where the player holds them. They follow the dealer's clips: a card leaves
the deck when the dealer's hand reaches it, and lies where the dealer lets go."""

import math

from avatar.acting import furniture as f

LIFT = 0.004  # over the felt, so that a card never sinks into it
HALF_LENGTH = 0.133 / 2  # of a card, from its middle to its near or far edge
SQUEEZE_FORWARD = 0.04  # a held card's near edge lies under the padded rail; a squeezed one clear of it
FACE_UP, FACE_DOWN = [0, 0, 0], [0, 0, 180]
DECK = [f.DECK[0], 0.03, f.DECK[1]]  # the top of the deck in the dealer's hand
BURN = [f.BURN[0], LIFT, f.BURN[1]]

# The dealer's clips, as holdem_dealer.gen.py writes them: when a card is put down, and when it is turned or left.
PLACE, TURNED, REVEAL_END = 0.35, 0.75, 1.3
FLOP_SPREAD, FLOP_END = 1.15, 1.7
SHUFFLE = 2.07


def board(index):
    x, z = f.BOARD[index]
    return [x, LIFT, z]


def lerp(a, b, share):
    return [round(p + (q - p) * share, 4) for p, q in zip(a, b)]


def arc(start, end, height=0.05):
    """Over the felt from `start` to `end`, highest half way."""
    middle = lerp(start, end, 0.5)
    middle[1] += height
    return start, middle, end


def clip(length, **tracks):
    return {"length": length, ".": {name: {f"{time:g}": value for time, value in keys.items()} for name, keys in tracks.items()}}


def shuffle(variant):
    """Riffled in the dealer's hands, then back on the deck."""
    left = variant % 2 == 0
    side = [DECK[0] + (-0.05 if left else 0.05), DECK[1], DECK[2]]
    high = [side[0], DECK[1] + 0.03 + 0.004 * variant, side[2]]
    pos = {0: DECK, 0.35: side}
    for swing in range(3):
        start = 0.35 + swing * 0.44
        pos[start + 0.22] = high
        pos[start + 0.44] = side
    pos[SHUFFLE] = DECK
    return clip(SHUFFLE, pos=pos, rotation={0: FACE_DOWN, SHUFFLE: FACE_DOWN})


def burn(variant):
    """Face down on the burn pile, one on the other."""
    resting = [BURN[0], BURN[1] + 0.001 * variant, BURN[2]]
    start, middle, end = arc(DECK, resting)
    return clip(0.6, pos={0: start, PLACE / 2: middle, PLACE: end, 0.6: end},
                rotation={0: FACE_DOWN, PLACE: [0, 10 * variant, 180], 0.6: [0, 10 * variant, 180]})


def flop(variant):
    """All three face down on the last place, turned together, then spread from there to the first."""
    last, spot = board(2), board(2 - variant)
    start, middle, end = arc(DECK, [last[0], last[1] + 0.001 * variant, last[2]])
    return clip(FLOP_END, pos={0: start, PLACE / 2: middle, PLACE: end, 0.7: end, FLOP_SPREAD: spot, FLOP_END: spot},
                rotation={0: FACE_DOWN, PLACE: FACE_DOWN, 0.55: [0, 0, 90], 0.7: FACE_UP, FLOP_END: FACE_UP})


def reveal(index):
    """Face down on its place, then turned."""
    start, middle, end = arc(DECK, board(index))
    return clip(REVEAL_END, pos={0: start, PLACE / 2: middle, PLACE: end, 0.55: [end[0], end[1] + 0.02, end[2]], TURNED: end,
                                 REVEAL_END: end},
                rotation={0: FACE_DOWN, PLACE: FACE_DOWN, 0.55: [0, 0, 90], TURNED: FACE_UP, REVEAL_END: FACE_UP})


# Hole cards, in the space of the seat's anchor: x to the player's right, z towards the table.
DEALT = [0, LIFT, f.DEALT_CARDS[1] - f.HOLE_CARDS[1]]
FOLDED = [0, LIFT, DEALT[2] + 0.08]


def held(card):
    """Where the player keeps a card: side by side, a little fanned."""
    return [(card - 0.5) * 0.07, LIFT + card * 0.001, 0], [0, (card - 0.5) * -10, 0]


def bring(card):
    place, turn = held(card)
    return clip(0.5, pos={0: DEALT, 0.5: place}, rotation={0: [0, 0, 0], 0.5: turn})


def fold(card, open):
    place, turn = held(card)
    spot = [FOLDED[0] + (card - 0.5) * 0.05, FOLDED[1] + card * 0.001, FOLDED[2]]
    return clip(0.5, pos={0: place, 0.25: lerp(place, spot, 0.5), 0.5: spot},
                rotation={0: turn, 0.5: FACE_UP if open else [0, 20 * card, 0]})


def turn_over(card):
    """Shown to the table: lifted, then laid down a little forward."""
    place, turn = held(card)
    shown = [place[0] * 1.2, LIFT, 0.1]
    top = lerp(place, shown, 0.5)
    top[1] += 0.06
    return clip(0.6, pos={0: place, 0.3: top, 0.6: shown}, rotation={0: turn, 0.3: [-60, 0, 0], 0.6: [0, 0, 0]})


SQUEEZES = [(30, 0), (38, -6), (26, 8), (42, 0), (34, 12), (22, -10), (46, 4)]  # how high, and turned how far


def squeeze(card, style):
    """The near edge is lifted as far as the squeeze has gone, the card turning on its far edge, which stays on the
    felt: the moment shown is the "progress" parameter. The cards are drawn a little forward, their near edges out
    from under the padded rail."""
    place, turn = held(card)
    angle, twist = SQUEEZES[style]
    pos, rotation = {}, {}
    for share in (0, 0.5, 1):
        bent = math.radians(angle * share)
        pos[share] = [place[0], round(place[1] + HALF_LENGTH * math.sin(bent), 4),
                      round(place[2] + SQUEEZE_FORWARD + HALF_LENGTH * (1 - math.cos(bent)), 4)]
        rotation[share] = [angle * share, turn[1] + twist * share * (1 if card else -1), 0]
    return clip(1, pos=pos, rotation=rotation)


def generate(job):
    controller = {"fade": 0, "parameters": {"progress": 0}, "Default": {}}
    rows = []

    def kind(name, speed, clips):
        conditions = []
        for condition, body in clips:
            controller[condition] = {"trigger": condition, "clip": body, **({"timeBy": "progress"} if "Squeeze" in name else {})}
            conditions.append({"ConditionName": condition, "EventFrame": [], "AnimLength": body["length"]})
        rows.append({"TYPE": name, "SpeedType": speed, "ConditionList": conditions})

    kind("CardsShuffle", "Dealer", [(f"CardsShuffle-{v}", shuffle(v)) for v in range(8)])
    kind("DealTheCards_5", "Dealer", [(f"DealTheCards_5-{v}", burn(v)) for v in range(3)])
    kind("DealTheCards_Flop", "Dealer", [(f"DealTheCards_Flop-{v}", flop(v)) for v in range(3)])
    kind("DealTheCards_River_0", "Dealer", [("DealTheCards_River-0", reveal(4))])
    kind("DealTheCards_Turn_0", "Dealer", [("DealTheCards_Turn-0", reveal(3))])
    kind("Table_CardBring_Holdem", "Player", [(f"Table_CardBring_Holdem-{c}", bring(c)) for c in range(2)])
    kind("Table_Fold_Close", "Player", [(f"Table_Fold_Close-{c}", fold(c, False)) for c in range(2)])
    kind("Table_Fold_Open", "Player", [(f"Table_Fold_Open-{c}", fold(c, True)) for c in range(2)])
    for style in range(7):
        name = "Table_Squeeze_Holdem" + (f"_{style}" if style else "")
        kind(name, "Player", [(f"{name}-{c}", squeeze(c, style)) for c in range(2)])
    kind("Table_TurnCard", "Player", [(f"Table_TurnCard-{c}", turn_over(c)) for c in range(2)])

    job.add("holdem_cards.controller.yaml", controller)
    job.add("holdem_cards.yaml", {"Animator": {"controller": "./holdem_cards.controller"}})
    job.add("holdem_cards.rows.yaml", {"CardControl_Holdem_AnimTable": rows})
