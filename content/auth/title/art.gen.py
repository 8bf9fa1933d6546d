"""The title screen's pictures: a card table under a fan of light, and the cards and chips on it."""
import math
import random

SUITS = {
    "spade": "M0-50C20-22 48-8 48 14C48 38 16 42 5 24C6 38 11 46 18 52H-18C-11 46-6 38-5 24C-16 42-48 38-48 14C-48-8-20-22 0-50Z",
    "heart": "M0 48C-20 22-48 6-48-20C-48-50-10-54 0-26C10-54 48-50 48-20C48 6 20 22 0 48Z",
    "diamond": "M0-52Q18-22 40 0Q18 22 0 52Q-18 22-40 0Q-18-22 0-52Z",
    "club": "M0-50A24 24 0 0 1 19-11A24 24 0 1 1 5 22C6 38 11 46 18 52H-18C-11 46-6 38-5 22A24 24 0 1 1-19-11A24 24 0 0 1 0-50Z",
}
GOLD, INK = "#F6C453", "#151829"


def gradient(kind, name, stops, attributes=""):
    marks = "".join(f'<stop offset="{at}" stop-color="{color}" stop-opacity="{alpha}"/>' for at, color, alpha in stops)
    return f'<{kind}Gradient id="{name}" {attributes}>{marks}</{kind}Gradient>'


def suit(name, x, y, scale, fill, opacity=1):
    return f'<path d="{SUITS[name]}" transform="translate({x} {y}) scale({scale})" fill="{fill}" opacity="{opacity}"/>'


def shadow(x, y, rx, ry):
    return f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}" fill="url(#shadow)"/>'


def rays():
    def point(degrees):
        return f"{960 + 1500 * math.cos(math.radians(degrees)):.0f},{800 - 1500 * math.sin(math.radians(degrees)):.0f}"

    return "".join(f'<polygon points="960,800 {point(a - 2.2)} {point(a + 2.2)}" fill="url(#ray)"/>' for a in range(0, 181, 10))


def lights():
    chance = random.Random(7)
    discs = []
    for _ in range(70):
        x, y, r = chance.uniform(0, 1920), chance.uniform(20, 760), chance.uniform(4, 30)
        if abs(x - 960) > 420:
            glow = chance.choice(["warm", "warm", "cool"])
            discs.append(f'<circle cx="{x:.0f}" cy="{y:.0f}" r="{r:.0f}" fill="url(#{glow})" opacity="{chance.uniform(.2, .7):.2f}"/>')
    return "".join(discs)


def table():
    def oval(shrink, paint):
        return f'<ellipse cx="960" cy="1290" rx="{1500 - shrink}" ry="{560 - shrink}" {paint}/>'

    return (oval(-26, 'fill="#000" opacity=".25"') + oval(0, 'fill="url(#rail)"') + oval(52, 'fill="#C9952F"')
            + oval(56, 'fill="url(#felt)"') + oval(112, f'fill="none" stroke="{GOLD}" stroke-opacity=".22" stroke-width="3"'))


def hand(x, y):
    cards = []
    for index, rank in enumerate(["10", "J", "Q", "K", "A"]):
        corner = (f'<text x="-78" y="-318" font-family="Inter" font-weight="800" font-size="44" letter-spacing="-3" '
                  f'text-anchor="middle" fill="{INK}">{rank}</text>' + suit("spade", -78, -286, .34, INK))
        cards.append(f'<g transform="rotate({index * 13 - 24})">'
                     '<rect x="-120" y="-372" width="232" height="326" rx="24" fill="#000" opacity=".2"/>'
                     '<rect x="-112" y="-370" width="224" height="316" rx="18" fill="url(#card)"/>'
                     f'{corner}<g transform="rotate(180 0 -212)">{corner}</g>{suit("spade", 0, -212, 1.15, INK)}</g>')
    return shadow(x, y - 50, 260, 44) + f'<g transform="translate({x} {y})">{"".join(cards)}</g>'


def chips(x, y, count, color):
    parts = [shadow(x + 10, y + 20, 130, 52)]
    for level in range(count):
        cx, top = x + 4 * math.sin(level * 2.1), y - 19 * (level + 1)
        side = f"M{cx - 78} {top}v18a78 30 0 0 0 156 0v-18Z"
        parts.append(f'<path d="{side}" fill="{color}"/>')
        for start in range(level * 23 % 60 - 60, 180, 60):
            a, b = (math.radians(min(180, max(0, d))) for d in (start, start + 22))
            (x0, y0), (x1, y1) = ((cx + 78 * math.cos(t), top + 30 * math.sin(t)) for t in (a, b))
            parts.append(f'<path d="M{x0:.1f} {y0:.1f}v18L{x1:.1f} {y1 + 18:.1f}v-18Z" fill="#F4F1E8"/>')
        parts.append(f'<path d="{side}" fill="url(#round)" stroke="#000" stroke-opacity=".35"/>'
                     f'<ellipse cx="{cx}" cy="{top}" rx="78" ry="30" fill="{color}"/>')
    parts.append(f'<g transform="translate({cx} {top}) scale(1 .385)" fill="none" stroke="#F4F1E8">'
                 '<circle r="69" stroke-width="17" stroke-dasharray="26.5 45.75"/><circle r="48" stroke-width="4"/>'
                 f'<g stroke="none">{suit("diamond", 0, 0, .6, "#F4F1E8")}</g></g>')
    return "".join(parts)


def die(x, y, turn, pips):
    spots = "".join(f'<circle cx="{px * 22}" cy="{py * 22}" r="8" fill="#FFF"/>' for px, py in pips)
    return (shadow(x, y + 44, 80, 26) + f'<g transform="translate({x} {y}) rotate({turn})">'
            '<rect x="-42" y="-34" width="88" height="88" rx="20" fill="#6B1630"/>'
            f'<rect x="-44" y="-44" width="88" height="88" rx="20" fill="url(#die)"/>{spots}</g>')


def generate(job):
    down = 'x2="0" y2="1"'
    paints = [
        gradient("radial", "sky", [(0, "#33307E", 1), (.45, "#1A1F4C", 1), (1, "#080A17", 1)], 'cy=".5" r=".68"'),
        gradient("radial", "ray", [(0, GOLD, .2), (.5, GOLD, .05), (1, GOLD, 0)], 'gradientUnits="userSpaceOnUse" cx="960" cy="800" r="1050"'),
        gradient("radial", "warm", [(0, "#FFD978", .8), (.6, GOLD, .3), (1, GOLD, 0)]),
        gradient("radial", "cool", [(0, "#B48CFF", .7), (.6, "#9447DD", .3), (1, "#9447DD", 0)]),
        gradient("radial", "shadow", [(0, "#000", .6), (1, "#000", 0)]),
        gradient("radial", "felt", [(0, "#1D8A5E", 1), (.6, "#0B4533", 1), (1, "#062A20", 1)], 'cy=".08" r=".45"'),
        gradient("linear", "rail", [(0, "#5A3826", 1), (.06, "#2A1810", 1), (1, "#1A0E09", 1)], down),
        gradient("linear", "card", [(0, "#FFFFFF", 1), (1, "#DDD9CC", 1)], down),
        gradient("linear", "die", [(0, "#F2596F", 1), (1, "#B22740", 1)], down),
        gradient("linear", "round", [(0, "#000", .5), (.35, "#000", .05), (1, "#000", .55)]),
    ]
    defs = f'<defs>{"".join(paints)}</defs>'
    scene = ['<rect width="1920" height="1080" fill="url(#sky)"/>', rays(), lights(), table()]
    job.add("background.svg", f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 1920 1080">{defs}{"".join(scene)}</svg>')

    # The cards and the chips are pictures of their own, cut from the same 1920x1080 plan down to the footer's top
    # (y 1000), so that they stand whole in the screen's corners while the background is cut to cover the screen.
    corners = [(-1, -1), (1, -1), (-1, 1), (1, 1)]
    props = {
        "hand.svg": ((0, 580, 640, 420), [hand(320, 985)]),
        "chips.svg": ((1340, 560, 580, 440), [
            chips(1690, 868, 13, "#1B1E30"), chips(1530, 872, 9, "#C93A4E"), chips(1790, 940, 6, "#2F6FE0"),
            chips(1625, 945, 4, "#D9A02B"), die(1440, 925, -16, corners + [(0, 0)])]),
    }
    for name, (box, parts) in props.items():
        job.add(name, f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="{" ".join(map(str, box))}">{defs}{"".join(parts)}</svg>')

    row = "".join(suit(name, 220 + 60 * index, 24, .36, GOLD) for index, name in enumerate(SUITS))
    job.add("flourish.svg", '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 620 48">'
            f'<path d="M0 24L170 22v4ZM620 24L450 22v4Z" fill="{GOLD}"/>{row}</svg>')
