"""Skin and faces. What is `tinted` takes the colour of the skin, the hair or, in material 1, the eyes."""

from avatar.models.anatomy import NECK_BASE
from avatar.models.modelling import add, ball, curve, group, sheet, sind, steps, tube
from avatar.skeleton import HEAD_CENTRE, HEAD_SIZE, LEFT_HAND, POSITION

SKIN_TONES = ["#FFD3B4", "#F0B58A", "#C98A5B", "#8F5B3C"]
WHITE, WARM, LASH, UNDERWEAR = "#FFFFFF", "#EBD2CC", "#2A1518", "#4A5278"


def body(figure):
    slim = 0.88 if figure.is_woman else 1
    knuckles, thumb = POSITION["Fingers_L"], POSITION["Thumb_L"]
    fingers = [
        tube([add(knuckles, (0, 0.012, z * slim)), add(knuckles, (-0.003, -length / 2, z * 1.1 * slim)),
              add(knuckles, (0.007, -length, z * 1.15 * slim))], [0.0125 * slim, 0.012 * slim, 0.01 * slim], WHITE, rings=1, tinted=True)
        for z, length in ((0.029, 0.056), (0.01, 0.063), (-0.009, 0.058), (-0.027, 0.045))]
    hand = group(
        ball((-0.316, 0.768, 0.012), (0.044 * slim, 0.112, 0.088 * slim), WHITE, 10, rotation=[0, 0, -13], bones=[LEFT_HAND], tinted=True),
        tube([POSITION[LEFT_HAND], (-0.313, 0.785, 0.011)], figure.arm.radius(2) * 0.96, WHITE, 10, 1, bones=[LEFT_HAND], tinted=True),
        group(*fingers, bones=["Fingers_L"]),
        tube([add(thumb, (-0.003, 0, -0.012)), add(thumb, (0.002, -0.026, 0.016)), add(thumb, (0.006, -0.052, 0.026))],
             [0.017 * slim, 0.014 * slim, 0.011 * slim], WHITE, rings=1, bones=["Thumb_L"], tinted=True), mirror=True)
    return group(
        tube([(0, NECK_BASE - 0.03, -0.003), (0, 1.43, 0.002)], figure.neck, "#D8B4AC", 12, 3, shade=WHITE, tinted=True,
             bones=["Chest", "Head"], blend=0.03),
        figure.wrap(1.24, NECK_BASE, 0, WHITE, tinted=True),
        figure.wrap(0.745, 1.24, -0.004, UNDERWEAR, columns=10),
        figure.arm.cover(2, 0, WHITE, tinted=True),
        figure.leg.cover(2, 0, WHITE, tinted=True),
        ball((-0.097, 0.05, 0.025), (0.06, 0.08, 0.17), WHITE, bones=["Foot_L"], mirror=True, tinted=True),
        hand)


def _eye(figure, width, above, below, tilt):
    x, y, _ = POSITION["Eye_L"]

    def across(at):  # -1 at the outer corner, 1 by the nose
        return (at - x) / width

    def lid(height, power):
        return lambda at: y - tilt * across(at) + height * max(0, 1 - across(at) ** 2) ** power

    lower, upper = opening = lid(-below, 0.55), lid(above, 0.5)
    weight = 0.0075 if figure.is_woman else 0.0048
    look = x + 0.0035
    corner = y + tilt
    return group(
        figure.mark(x - width, x + width, lower, upper, 0.002, "#D9DCEA", 10, shade=WHITE, glow=0.55),
        figure.spot(look, y + 0.001, 0.0205, 0.025, 0.003, "#3C3C3C", opening, material=1, tinted=True),
        figure.spot(look, y, 0.0178, 0.0218, 0.0037, "#606060", opening, shade=WHITE, glow=0.45, material=1, tinted=True),
        figure.spot(look, y + 0.002, 0.0098, 0.0122, 0.0044, "#140C12", opening),
        figure.spot(look + 0.007, y + 0.009, 0.005, 0.005, 0.0052, WHITE, columns=5, glow=1),
        figure.mark(x - width, x + width, lambda at: upper(at) - 0.001, lambda at: upper(at) + weight * (0.8 - 0.45 * across(at)),
                    0.0056, LASH, 10),
        figure.is_woman and figure.mark(
            x - width - 0.012, x - width + 0.007, curve((x - width - 0.012, corner + 0.016), (x - width, corner - 0.001), (x - width + 0.007, corner + 0.012)),
            lambda _: corner + 0.016, 0.0056, LASH, 4),
        bones=["Eye_L"], mirror=True)


def _mouth(figure, width, smile, opening, lips):
    y = POSITION["Mouth"][1]

    def line(depth):
        return lambda x: y + smile * ((x / width) ** 2 - 0.3) - depth * max(0, 1 - (x / width) ** 2) ** 0.7

    cupid = curve((0, 0.0035), (0.007, 0.0058), (width, 0))
    return group(
        lips and figure.mark(-width, width, line(opening + 0.0085), lambda x: line(0)(x) + cupid(abs(x)), 0.0015, lips, 12, gloss=0.4),
        figure.mark(-width, width, line(opening), lambda x: line(0)(x) + 0.001, 0.0025, "#6E2229", 10),
        opening > 0.006 and figure.mark(-width * 0.8, width * 0.8, line(opening * 0.5), line(0.0005), 0.0035, WHITE, glow=0.5),
        bones=["Mouth"])


def face(figure, eye, mouth, lips=None, freckles=False):
    """`eye`: half its width, its height above and below the middle, and its tilt. `mouth`: half its width, its curve, its opening."""
    heights = [HEAD_CENTRE[1] + HEAD_SIZE[1] / 2 * sind(angle) for angle in (-90, -80, -69, -58, -47, -36, -25, -13, 0, 16, 34, 60, 90)]
    nose = (0.026, 0.022, 0.028) if figure.is_woman else (0.036, 0.03, 0.036)
    return group(
        sheet([[figure.head(turn, y) for turn in steps(0, 360, 24)] for y in heights], WHITE, shade="#F7E6E0", glow=0.14, tinted=True),
        ball(figure.face(0, 1.486, -0.001), nose, "#FFF4F0", 10, shade="#E8B8AC", glow=0.1, tinted=True),
        group(ball((-0.148, 1.512, -0.002), (0.03, 0.066, 0.046), WHITE, rotation=[0, 25, 8], shade=WARM, tinted=True),
              ball((-0.156, 1.512, 0.006), (0.012, 0.038, 0.024), "#E0AAA0", 6, rotation=[0, 25, 8], tinted=True),
              figure.is_woman and figure.spot(-0.083, 1.478, 0.021, 0.011, 0.0012, "#FCD9D6", glow=0.14, tinted=True),
              *(figure.spot(x, y, 0.0022, 0.0022, 0.002, "#C08A70", columns=3, tinted=True)
                for x, y in ((-0.05, 1.484), (-0.064, 1.477), (-0.077, 1.485), (-0.088, 1.476)) if freckles), mirror=True),
        _eye(figure, *eye), _mouth(figure, *mouth, lips), bones=["Head"])


def eyebrows(figure, thickness, arch, slope):
    x, y, _ = POSITION["Brow_L"]
    line = curve((x - 0.037, y - 0.005 + slope), (x - 0.012, y + arch + slope / 2), (x + 0.032, y - 0.003 - slope))
    half = curve((x - 0.037, 0.0006), (x - 0.015, thickness * 0.45), (x + 0.027, thickness / 2), (x + 0.032, thickness / 4))
    return figure.mark(x - 0.037, x + 0.032, lambda at: line(at) - half(at), lambda at: line(at) + half(at), 0.004, "#909090",
                       bones=["Brow_L"], mirror=True, tinted=True)


def moustache(figure, curl=0.0):
    line = [(-0.007, 1.467), (-0.024, 1.464), (-0.043, 1.458 + curl / 3), (-0.055, 1.456 + curl)]
    return tube([figure.face(x, y, 0.004) for x, y in line], [0.007, 0.0095, 0.006, 0.002], "#C0C0C0", bones=["Head"], mirror=True,
                tinted=True)


def beard(figure, reach):
    """Round the chin, as far as that azimuth."""
    top = curve((0, 1.424), (22, 1.426), (42, 1.452), (68, 1.478), (86, 1.53))
    rows = [[add(figure.head(turn, 1.3805 + (top(abs(turn)) - 1.3805) * share, lift * min(1, 0.3 + (reach - abs(turn)) / 15)), (0, -drop, 0))
             for turn in steps(-reach, reach, 14)]
            for share, lift, drop in ((0, 0, 0.012), (0.1, 0.014, 0.016), (0.4, 0.013, 0.007), (0.85, 0.009, 0), (1, 0, 0))]
    return group(sheet(rows, "#C8C8C8", shade="#909090", tinted=True), moustache(figure), bones=["Head"])
