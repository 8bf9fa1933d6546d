"""Tops, bottoms and shoes. Bottoms lie closer to the skin than tops, so that any two go together."""

from avatar.models.anatomy import NECK_BASE, TRUNK
from avatar.models.modelling import ball, box, cosd, darker, group, hoop, sheet, sind, steps, tube
from avatar.skeleton import SKATE_LIFT

LINEN, INK, GOLD = "#F6F3EE", "#1E2038", "#F6C453"
BOTTOM, TOP = 0.005, 0.014  # above the skin


def _shirt(figure, color, sleeve, hem=0.89, neckline=NECK_BASE, sleeves=None, cuff=None, lift=TOP):
    sleeves = sleeves or color
    return group(
        figure.wrap(hem, neckline, lift, color, flare=0.004, shade=darker(color, 0.18)),
        sleeve and figure.arm.cover(sleeve, 0.009, sleeves, flare=0.004, shade=darker(sleeves, 0.12)),
        cuff and figure.arm.cover(sleeve + 0.04, 0.015, cuff, start=sleeve - 0.11))


def _neckband(figure, color, thickness=0.018):
    width = figure.neck * 2.5 + 0.012
    return hoop((0, NECK_BASE + 0.013, 0), (width, thickness, width), color, 14, rotation=[5, 0, 0], bones=["Chest"])


def _collar(figure, color):
    radius = figure.neck + 0.008
    band = [[(-sind(turn) * (radius + out), y - 0.012 * cosd(turn), cosd(turn) * (radius + out)) for turn in steps(12, 348, 12)]
            for y, out in ((1.345, 0.02), (1.382, 0.005), (1.382, -0.008))]
    return group(sheet(band, color, bones=["Chest"]),
                 figure.panel([(1.295, -0.044, -0.042), (1.32, -0.058, -0.018), (1.343, -0.05, -0.004)], TOP + 0.017, color, mirror=True))


def _buttons(figure, heights, color, x=0, lift=TOP + 0.004):
    return group(*(ball(figure.chest(x, y, lift), (0.017, 0.017, 0.01), color, 8, gloss=0.8) for y in heights), **TRUNK)


def _opening(figure, bottom, color):
    return figure.panel([(bottom, -0.001, 0.001), (1.26, -0.052, 0.052), (1.333, -0.058, 0.058), (NECK_BASE, -0.045, 0.045)], TOP + 0.003, color)


def _bow_tie(figure, color):
    knot = figure.chest(0, 1.312, TOP + 0.018)
    wing = {"shape": "Cylinder", "size": [0.044, 0.046, 0.018], "round": 0.006, "taper": 0.3, "segments": 8, "mirror": True,
            "position": [-0.027, knot[1], knot[2]], "rotation": [0, 0, -90], "color": color}
    return group(wing, ball(knot, 0.022, darker(color), 6), bones=["Chest"])


def _tie(figure, color):
    return group(figure.panel([(1.1, -0.001, 0.001), (1.13, -0.021, 0.021), (1.31, -0.008, 0.008)], TOP + 0.006, color),
                 ball(figure.chest(0, 1.318, TOP + 0.008), (0.028, 0.034, 0.018), darker(color, 0.15), 8, bones=["Chest"]))


def t_shirt(figure, color, trim, badge=None):
    diamond = [(1.1, -0.001, 0.001), (1.135, -0.02, 0.02), (1.17, -0.045, 0.045), (1.205, -0.02, 0.02), (1.24, -0.001, 0.001)]
    return group(_shirt(figure, color, 0.55, cuff=trim), _neckband(figure, trim), badge and figure.panel(diamond, TOP + 0.003, badge))


def striped(figure, color, stripe):
    return group(_shirt(figure, color, 1.4, cuff=stripe), _neckband(figure, stripe),
                 *(figure.wrap(y, y + 0.026, TOP + 0.003, stripe) for y in (0.98, 1.05, 1.12, 1.19)))


def polo(figure, color, trim):
    return group(_shirt(figure, color, 0.6, cuff=trim), _collar(figure, trim),
                 figure.panel([(1.2, -0.013, 0.013), (1.34, -0.013, 0.013)], TOP + 0.003, darker(color)), _buttons(figure, (1.225, 1.275), LINEN))


def hoodie(figure, color):
    hood = tube([(0, 1.325, 0.078), (-0.075, 1.35, 0.035), (-0.08, 1.36, -0.05), (0, 1.345, -0.105)], [0.014, 0.026, 0.034, 0.046],
                darker(color, 0.1), 8, mirror=True, bones=["Chest"])
    cord = tube([figure.chest(-0.028, y, TOP + 0.008) for y in (1.31, 1.26, 1.19)], 0.004, LINEN, 4, mirror=True, bones=["Chest"])
    return group(_shirt(figure, color, 1.88, hem=0.88, cuff=darker(color)), hood, cord, figure.wrap(0.865, 0.9, TOP + 0.006, darker(color)),
                 figure.panel([(0.93, -0.085, 0.085), (0.98, -0.082, 0.082), (1.04, -0.05, 0.05)], TOP + 0.006, darker(color, 0.2)))


def bomber(figure, color, sleeves, under):
    return group(_shirt(figure, color, 1.88, hem=0.9, sleeves=sleeves, cuff=darker(color)), _neckband(figure, darker(color), 0.03),
                 figure.wrap(0.885, 0.925, TOP + 0.005, darker(color, 0.35)),
                 figure.panel([(0.885, -0.03, 0.03), (1.2, -0.036, 0.036), (1.34, -0.04, 0.04)], TOP + 0.008, under),
                 figure.panel([(0.885, -0.037, -0.029), (1.2, -0.043, -0.035), (1.34, -0.047, -0.039)], TOP + 0.01, GOLD, mirror=True),
                 ball(figure.chest(-0.095, 1.21, TOP), (0.04, 0.04, 0.012), GOLD, rotation=[-10, -20, 0], **TRUNK))


def jacket(figure, color, shirt=LINEN, lapels=None, tie=None, bow=None):
    lapel = [(1.04, -0.006, 0), (1.16, -0.058, -0.028), (1.26, -0.098, -0.05), (1.28, -0.078, -0.053), (1.333, -0.078, -0.056)]
    return group(_shirt(figure, color, 1.86, hem=0.83), figure.arm.cover(1.95, 0.008, shirt, start=1.8),
                 _opening(figure, 1.04, shirt), _collar(figure, shirt),
                 figure.panel(lapel, TOP + 0.009, lapels or darker(color, 0.3), mirror=True, gloss=0.3),
                 figure.panel([(0.83, -0.022, 0.022), (0.93, -0.003, 0.003), (1.04, -0.001, 0.001)], TOP + 0.006, darker(color, 0.6)),
                 figure.panel([(0.915, -0.118, -0.062), (0.932, -0.115, -0.06)], TOP + 0.006, darker(color, 0.4), mirror=True),
                 figure.panel([(1.175, -0.122, -0.088), (1.2, -0.102, -0.1)], TOP + 0.004, tie or bow or shirt),
                 _buttons(figure, (0.965, 1.02), GOLD, x=0.012), tie and _tie(figure, tie), bow and _bow_tie(figure, bow))


def waistcoat(figure, color, bow=INK, name_plate=False):
    return group(_shirt(figure, color, 1.88, hem=0.9, sleeves=LINEN, cuff=LINEN), _opening(figure, 1.1, LINEN), _collar(figure, LINEN),
                 figure.panel([(1.1, -0.007, 0), (1.26, -0.061, -0.051), (1.333, -0.067, -0.057)], TOP + 0.005, GOLD, mirror=True),
                 _buttons(figure, (0.95, 1.005, 1.06), GOLD), _bow_tie(figure, bow),
                 name_plate and figure.panel([(1.185, -0.115, -0.066), (1.203, -0.115, -0.066)], TOP + 0.005, GOLD, gloss=1),
                 name_plate and figure.arm.cover(0.56, 0.013, INK, start=0.47))


def camisole(figure, color, trim, hem=0.91):
    strap = tube([figure.trunk(36, 1.24, TOP), figure.trunk(42, 1.3, 0.005), (-0.092, 1.336, 0), figure.trunk(138, 1.3, 0.005),
                  figure.trunk(144, 1.24, TOP)], 0.007, trim, 4, mirror=True, bones=["Chest"])
    return group(_shirt(figure, color, 0, hem=hem, neckline=1.245), figure.wrap(1.232, 1.25, TOP + 0.003, trim), strap)


def blouse(figure, color, trim):
    puff = ball((-0.18, 1.245, 0), (0.116, 0.15, 0.116), color, 12, rotation=[0, 0, -18], bones=["Arm_L"], mirror=True, shade=darker(color, 0.15))
    return group(_shirt(figure, color, 0, hem=0.92), puff, figure.arm.cover(0.5, 0.008, trim, start=0.36), _collar(figure, trim),
                 _buttons(figure, (1.06, 1.13, 1.2, 1.26), trim), figure.wrap(0.98, 1.012, TOP + 0.007, darker(color, 0.45)))


def _seat(figure, color, belt=None):
    return group(figure.wrap(0.745, 0.99, BOTTOM, color), belt and figure.wrap(0.925, 0.955, BOTTOM + 0.004, belt))


def trousers(figure, color, length=1.93, loose=0.014, cuff=None, belt="#4A2C20"):
    return group(_seat(figure, color, belt), figure.leg.cover(length, BOTTOM + 0.001, color, flare=loose, shade=darker(color, 0.22)),
                 cuff and figure.leg.cover(length + 0.01, BOTTOM + loose + 0.005, cuff, start=length - 0.1))


def skirt(figure, color, hem=0.56, flare=0.07, trim=None, pleats=0.0):
    """In two halves that each follow a thigh, so that it can walk and sit."""

    def ring(y, out=0.0):
        share = (0.87 - y) / (0.87 - hem)
        width, depth = 0.168 + flare * share + out, 0.102 + flare * 0.8 * share + out
        outer = [(-sind(turn) ** 0.85 * (width + pleats * share * (i % 2)), y, cosd(turn) * (depth + pleats * share * (i % 2)) - 0.008)
                 for i, turn in enumerate(steps(0, 179.99, 12))]
        return [(0.012, y, depth - 0.012), *outer, (0.012, y, -depth - 0.004), (0.012, y, depth - 0.012)]

    hollow = [(-0.085, hem + 0.04, 0)] * 16
    top = [(x * 0.82, 0.915, z * 0.8) for x, _, z in ring(0.87)]
    half = group(sheet([ring(y) for y in steps(hem, 0.87, 3)] + [top], color, shade=darker(color, 0.15)),
                 sheet([hollow, ring(hem)], darker(color, 0.5)), trim and sheet([ring(y, 0.002)[:-1] for y in (hem, hem + 0.024)], trim),
                 bones=["Thigh_L"], mirror=True)
    return group(_seat(figure, color), half)


def dress(figure, color, trim, hem):
    return group(camisole(figure, color, trim, hem=0.98), figure.wrap(0.975, 1.01, TOP + 0.008, trim, gloss=0.8),
                 skirt(figure, color, hem, 0.085, trim, 0.008))


def shoes(figure, color, sole, laces=None, shaft=None, gloss=0.0, low=False):
    """`shaft` is where on the leg a boot ends."""
    slim = 0.86 if figure.is_woman else 1

    def last(*levels):
        return [[(-0.097 + cosd(turn) * width * slim * (1 + 0.1 * sind(turn)), y, ((toe + heel) / 2 + (toe - heel) / 2 * sind(turn)) * slim)
                 for turn in steps(0, 360, 14)] for y, width, heel, toe in levels]

    upper = [(0.02, 0.053, -0.064, 0.166), (0.048, 0.052, -0.064, 0.157), (0.072, 0.047, -0.06, 0.115)]
    upper += [(0.078, 0.02, -0.03, 0.04)] if low else [(0.096, 0.043, -0.054, 0.064), (0.122, 0.042, -0.05, 0.046), (0.122, 0, 0, 0)]
    foot = group(sheet(last(*upper), color, gloss=gloss),
                 sheet(last((0, 0, 0, 0), (0, 0.054, -0.065, 0.168), (0.004, 0.057, -0.068, 0.172), (0.022, 0.057, -0.068, 0.172),
                            (0.025, 0.05, -0.06, 0.16)), sole),
                 *(box((-0.097, y, z * slim), (0.048 * slim, 0.008, 0.01), laces) for y, z in ((0.077, 0.108), (0.087, 0.085), (0.099, 0.064)) if laces),
                 low and ball((-0.097, 0.074, 0.1), (0.03, 0.016, 0.022), GOLD, 6, gloss=1), bones=["Foot_L"], mirror=True)
    return group(foot, shaft and figure.leg.cover(2, 0.015, color, start=shaft, gloss=gloss),
                 shaft and figure.leg.cover(shaft + 0.08, 0.021, darker(color), start=shaft))


def skates(figure, color, wheels):
    rollers = [{"shape": "Cylinder", "size": [0.058, 0.026, 0.058], "round": 0.009, "segments": 10, "rotation": [0, 0, 90],
                "position": [-0.097, 0.029 - SKATE_LIFT, z], "color": wheels, "glow": 0.6} for z in steps(-0.045, 0.14, 3)]
    return group(shoes(figure, color, INK, LINEN, shaft=1.72, gloss=0.5),
                 group(*rollers, box((-0.097, -0.014, 0.048), (0.036, 0.034, 0.22), "#AEB6D0"), bones=["Foot_L"], mirror=True))
