"""Hair styles, in shades of grey for the player's colour to tint. Places on the scalp are (azimuth, elevation, lift)."""

from avatar.models.anatomy import scalp
from avatar.models.modelling import add, ball, cosd, cross, curve, group, hoop, path, sheet, sind, steps, unit
from avatar.skeleton import HEAD_CENTRE

GREYS = ["#FFFFFF", "#E4E4E4", "#F4F4F4", "#D8D8D8"]
LOOK = {"tinted": True, "gloss": 0.22}
SHORT_LINE = curve((0, 38), (35, 37), (58, 24), (72, -10), (82, -8), (92, 7), (108, -4), (130, -30), (180, -42))
FULL_LINE = curve((0, 42), (30, 35), (55, 16), (74, -4), (92, 2), (110, -15), (135, -38), (180, -46))


def cap(line, lift, ridges=0.0):
    """The hair that lies close, from the hairline to the crown."""
    turns = [0, 18, 35, 48, 60, 72, 82, 92, 106, 122, 140, 160]
    turns = turns + [180] + [360 - turn for turn in reversed(turns)]

    def point(column, turn, share):
        start = line(min(turn, 360 - turn))
        height = lift * min(1, 0.5 + share * 2) + ridges * (column % 2) * (1 - share)
        return scalp(turn, start + (90 - start) * share, height if share else -0.008)

    rows = [[point(*each, share) for each in enumerate(turns)] for share in (0, 0.02, 0.12, 0.28, 0.45, 0.62, 0.8, 1)]
    return sheet(rows, "#E8E8E8", shade="#989898", **LOOK)


def strand(points, width, thickness=None, tone=0, tip=0.0, **look):
    """A lock through points in space, lying flat to the head; pointed, unless `tip` leaves it some width."""
    line = path(points)
    swell = curve((0, 0.45), (0.3, 1), (0.65, 0.88 + tip / 8), (0.88, 0.42 + tip / 2), (1, 0))
    rows = []
    for share in (0, 0.12, 0.24, 0.36, 0.49, 0.62, 0.76, 0.89, 1):
        centre = line(share)
        along = unit(add(line(share + 0.03), line(share - 0.03), -1))
        side = unit(cross(along, add(centre, (0, min(HEAD_CENTRE[1], centre[1]), 0), -1)))
        out = cross(side, along)
        rows.append([add(add(centre, side, width * swell(share) * cosd(turn)), out,
                         (thickness or width * 0.45) * swell(share) * sind(turn)) for turn in steps(0, 360, 6)])
    return sheet(rows, GREYS[tone % len(GREYS)], shade="#A8A8A8", **LOOK, **look)


def lock(places, width, tone=0, **look):
    line = path(places)
    return strand([scalp(*line(share)) for share in steps(0, 1, 6)], width, tone=tone, **look)


def fall(end, spread, start=72, count=11):
    """Hair that hangs from the crown to the height `end`, behind the azimuth `start`."""
    locks = []
    for i, turn in enumerate(steps(start, 360 - start, count - 1)):
        x, y, z = scalp(turn, 0, 0.02)
        low = end + 0.012 * (i % 2) + (max(0, 1.37 - end) if abs(z) < 0.07 else 0)  # the shoulders are in the way
        points = [scalp(turn, 78, 0.008), scalp(turn, 48, 0.02), scalp(turn, 20, 0.022), (x * 1.02, y - 0.04, z * 1.02),
                  (x * (1 + spread) / 1.95, (y - 0.04 + low) / 2, z * (1 + spread) / 1.95), (x * spread, low, z * spread)]
        locks.append(strand(points, 0.052, 0.021, i, tip=0.8))
    return group(*locks)


def style(*shapes):
    return group(*shapes, bones=["Head"])


def swept_fringe(parting=-28):
    return group(
        lock([(parting, 62, 0.012), (5, 42, 0.022), (42, 24, 0.018), (72, -6, 0.012)], 0.042),
        lock([(parting, 56, 0.012), (-8, 38, 0.016), (22, 25, 0.012), (48, 14, 0.006)], 0.03, 1),
        lock([(parting - 10, 70, 0.012), (25, 58, 0.026), (60, 34, 0.024), (84, 2, 0.016)], 0.045, 2),
        lock([(parting, 62, 0.012), (-48, 42, 0.02), (-64, 18, 0.016), (-74, -10, 0.01)], 0.038, 2))


def bangs():
    return group(*(lock([(turn * 0.5, 76, 0.01), (turn * 0.85, 50, 0.024), (turn, 30, 0.018), (turn, 17 - abs(turn) / 7, 0.008)],
                        0.034, i, tip=0.7) for i, turn in enumerate(steps(-54, 54, 6))))


def crop():
    return style(cap(SHORT_LINE, 0.011))


def side_parting():
    return style(cap(SHORT_LINE, 0.016, 0.004),
                 lock([(-42, 46, 0.006), (-12, 44, 0.03), (25, 36, 0.028), (58, 20, 0.012)], 0.036),
                 lock([(-55, 54, 0.008), (-10, 60, 0.036), (42, 48, 0.032), (76, 22, 0.016)], 0.044, 2),
                 lock([(-80, 58, 0.008), (-10, 82, 0.03), (72, 58, 0.028), (98, 26, 0.014)], 0.046, 1),
                 lock([(-120, 56, 0.006), (-180, 72, 0.022), (-240, 52, 0.022), (-238, 20, 0.012)], 0.046),
                 lock([(-46, 46, 0.008), (-66, 34, 0.02), (-90, 22, 0.018), (-115, 10, 0.01)], 0.03, 1))


def quiff():
    return style(cap(SHORT_LINE, 0.017, 0.003),
                 lock([(-34, 33, -0.004), (-26, 46, 0.03), (4, 60, 0.052), (62, 62, 0.05)], 0.04, thickness=0.026),
                 lock([(-10, 33, -0.004), (2, 43, 0.034), (30, 51, 0.058), (66, 48, 0.06)], 0.04, 2, thickness=0.026),
                 lock([(16, 33, -0.004), (28, 38, 0.028), (50, 40, 0.042), (78, 34, 0.04)], 0.034, 1, thickness=0.022),
                 lock([(-54, 30, -0.002), (-62, 52, 0.022), (-110, 74, 0.036), (-205, 62, 0.03)], 0.046, 2),
                 lock([(20, 66, 0.01), (90, 64, 0.03), (135, 48, 0.028), (160, 28, 0.016)], 0.046, 1),
                 lock([(-62, 24, 0), (-88, 34, 0.016), (-125, 36, 0.018), (-165, 26, 0.014)], 0.04, 1, thickness=0.012))


def spikes():
    places = [(turn, 42) for turn in (-40, -14, 14, 40)] + [(turn, 58) for turn in range(0, 360, 60)] + [(turn, 28) for turn in range(80, 290, 40)]
    return style(cap(SHORT_LINE, 0.014), lock([(0, 70, 0), (0, 84, 0.04), (0, 96, 0.07)], 0.035, thickness=0.028),
                 *(lock([(turn, up - 6, -0.022), (turn + 3, up + 4, 0.024), (turn + 9, up + 14, 0.07)], 0.044, i, thickness=0.028)
                   for i, (turn, up) in enumerate(places)))


def curls():
    places = [(turn, up) for up, first, step in ((72, 0, 90), (46, 0, 40), (20, 68, 37), (-8, 116, 32)) for turn in range(first, 361 - max(first, 1), step)]
    return style(cap(SHORT_LINE, 0.022), *(ball(scalp(turn, up, 0.014), 0.105 + 0.012 * (i % 3), GREYS[i % 4], shade="#A0A0A0", tinted=True)
                                           for i, (turn, up) in enumerate(places)))


def shag():
    return style(cap(FULL_LINE, 0.014), swept_fringe(), fall(1.44, 0.92, start=95, count=8))


def bob():
    return style(cap(FULL_LINE, 0.014), bangs(), fall(1.4, 0.84))


def long_hair():
    return style(cap(FULL_LINE, 0.014), swept_fringe(), group(fall(1.2, 0.86, start=84), bones=["Chest", "Head"], blend=0.05),
                 strand([scalp(68, 25, 0.012), scalp(72, -8, 0.016), (-0.13, 1.42, 0.06), (-0.115, 1.33, 0.085), (-0.1, 1.23, 0.118)],
                        0.034, 0.02, 2, tip=0.4, mirror=True, bones=["Chest", "Head"], blend=0.05))


def _tie(position, rotation):
    return hoop(position, (0.062, 0.02, 0.062), "#E8486B", 10, rotation=rotation)


def ponytail():
    tail = [strand([(0, 1.66, -0.11), (x, 1.715, -0.2), (x * 1.6, 1.62, -0.255), (x * 1.4, 1.47, -0.225), (x * 2, 1.34, -0.235)], 0.042, 0.04, i)
            for i, x in enumerate((-0.016, 0.016))]
    return style(cap(FULL_LINE, 0.014, 0.004), swept_fringe(), *tail, _tie((0, 1.678, -0.135), [-55, 0, 0]))


def bun():
    parted = lock([(2, 58, 0.012), (30, 40, 0.018), (60, 18, 0.016), (88, 4, 0.012)], 0.04, mirror=True)
    wisp = lock([(62, 20, 0.008), (68, -2, 0.01), (68, -22, 0.002), (62, -40, 0)], 0.012, 1, mirror=True)
    return style(cap(FULL_LINE, 0.014, 0.004), parted, wisp, ball((0, 1.735, -0.075), (0.135, 0.115, 0.13), GREYS[0], 12, shade="#A0A0A0", **LOOK),
                 hoop((0, 1.7, -0.058), (0.108, 0.018, 0.108), "#F6C453", rotation=[-25, 0, 0], gloss=1))


def bunches():
    tail = strand([(-0.12, 1.64, -0.04), (-0.205, 1.66, -0.055), (-0.245, 1.56, -0.06), (-0.22, 1.44, -0.05), (-0.24, 1.35, -0.04)], 0.05, 0.042)
    return style(cap(FULL_LINE, 0.014, 0.004), bangs(), group(tail, _tie((-0.152, 1.646, -0.046), [0, 0, 65]), mirror=True))
