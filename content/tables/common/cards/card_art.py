"""The faces of a deck and its back, drawn in a box of 160 by 228."""

WIDTH, HEIGHT = 160, 228
RED, BLACK, PAPER = "#D4263C", "#171A2B", "#FBFAF5"
RANKS = ["A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"]
# Clubs, hearts, diamonds, spades: the order of a card byte. Each pip in a box of 100 by 100.
STEM = "M46 62 Q45 88 32 98 H68 Q55 88 54 62Z"
PIPS = [
    (BLACK, [f"M{x - 22} {y} a22 22 0 1 0 44 0 a22 22 0 1 0 -44 0Z" for x, y in ((50, 26), (27, 58), (73, 58))] + ["M43 40 H57 V66 H43Z", STEM]),
    (RED, ["M50 95 C36 74 5 58 5 31 C5 6 39 1 50 27 C61 1 95 6 95 31 C95 58 64 74 50 95Z"]),
    (RED, ["M50 2 Q67 29 88 50 Q67 71 50 98 Q33 71 12 50 Q33 29 50 2Z"]),
    (BLACK, ["M50 3 C39 25 7 38 7 60 C7 82 38 87 50 66 C62 87 93 82 93 60 C93 38 61 25 50 3Z", STEM]),
]


def pip(suit, x, y, scale):
    color, outlines = PIPS[suit]
    paths = "".join(f'<path d="{outline}"/>' for outline in outlines)
    return f'<g fill="{color}" transform="translate({x} {y}) scale({scale})">{paths}</g>'


def corner(rank, suit):
    color = PIPS[suit][0]
    size = 40 if len(rank) > 1 else 46
    return (f'<text x="24" y="50" text-anchor="middle" font-family="Inter" font-weight="800" font-size="{size}" '
            f'letter-spacing="-3" fill="{color}">{rank}</text>{pip(suit, 9, 58, 0.3)}')


def face(card):
    """A card byte from 1 to 52."""
    suit, rank = (card - 1) // 13, RANKS[(card - 1) % 13]
    mark = corner(rank, suit)
    centre = pip(suit, 40, 74, 0.8) if rank not in "JQK" else (
        f'<rect x="34" y="62" width="92" height="112" rx="10" fill="{PIPS[suit][0]}" opacity="0.1"/>'
        f'<text x="80" y="150" text-anchor="middle" font-family="Inter" font-weight="800" font-size="84" fill="{PIPS[suit][0]}">{rank}</text>')
    return (f'<rect x="2" y="2" width="{WIDTH - 4}" height="{HEIGHT - 4}" rx="14" fill="{PAPER}" stroke="#D9DCE8" stroke-width="2"/>'
            f'{mark}{centre}<g transform="rotate(180 {WIDTH / 2} {HEIGHT / 2})">{mark}</g>')


def back():
    return (f'<defs><pattern id="lattice" width="16" height="16" patternUnits="userSpaceOnUse" patternTransform="rotate(45)">'
            f'<rect width="16" height="16" fill="#1C2668"/><rect width="8" height="16" fill="#27338A"/></pattern></defs>'
            f'<rect x="2" y="2" width="{WIDTH - 4}" height="{HEIGHT - 4}" rx="14" fill="{PAPER}"/>'
            f'<rect x="10" y="10" width="{WIDTH - 20}" height="{HEIGHT - 20}" rx="9" fill="url(#lattice)" stroke="#F6C453" stroke-width="3"/>'
            f'<circle cx="{WIDTH / 2}" cy="{HEIGHT / 2}" r="30" fill="#161B4A" stroke="#F6C453" stroke-width="4"/>'
            f'<text x="{WIDTH / 2}" y="{HEIGHT / 2 + 14}" text-anchor="middle" font-family="Inter" font-weight="800" font-size="40" '
            f'fill="#F6C453">Q</text>')


def svg(content, width=WIDTH, height=HEIGHT):
    return f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" viewBox="0 0 {width} {height}">{content}</svg>'
