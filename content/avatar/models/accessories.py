"""What both the man and the woman can wear. Things for one hand are modelled on the left."""

from avatar.models.anatomy import MAN, TRUNK, scalp
from avatar.models.hair import FULL_LINE
from avatar.models.modelling import add, ball, box, cosd, group, hoop, sheet, sind, steps, tube
from avatar.skeleton import POSITION, other_side

GOLD, SILVER, PEARL = "#F6C453", "#D5DBEA", "#FFF6EC"


def on_the_right(shape):
    return group({key: value for key, value in shape.items() if key != "bones"}, scale=[-1, 1, 1], bones=[other_side(shape["bones"][0])])


def studs(color):
    return ball((-0.154, 1.484, 0.008), 0.018, color, gloss=1, glow=0.3, mirror=True, bones=["Head"])


def hoops(color):
    return hoop((-0.153, 1.46, 0.008), (0.048, 0.006, 0.048), color, rotation=[90, 35, 0], gloss=1, mirror=True, bones=["Head"])


def glasses(frame, width, height, squareness, lens=None):
    def rim(turn):
        reach = (abs(cosd(turn)) ** squareness + abs(sind(turn)) ** squareness) ** (-1 / squareness)
        x = -0.062 + width * reach * cosd(turn)
        return x, 1.523 + height * reach * sind(turn), 0.168 - 2.4 * x * x

    outline = [rim(turn) for turn in steps(0, 360, 14)]
    return group(tube(outline, 0.0042, frame, 4, 1), lens and sheet([[(-0.062, 1.523, 0.162)] * 15, outline], lens, shade="#7A3C8C", gloss=1),
                 tube([rim(15), (0, 1.536, 0.169)], 0.0038, frame, 4, 1),
                 tube([rim(168), (-0.148, 1.536, 0.085), (-0.158, 1.54, 0)], 0.0038, frame, 4), gloss=0.7, mirror=True, bones=["Head"])


def ring(metal, stone=None):
    at = add(POSITION["Fingers_L"], (-0.002, -0.02, -0.009))
    return group(hoop(at, (0.026, 0.008, 0.025), metal, 8), stone and ball(add(at, (-0.016, 0, 0)), 0.016, stone, 4, glow=0.4),
                 gloss=1, bones=["Fingers_L"])


def _on_the_wrist(*shapes):
    return group(*shapes, position=list(MAN.arm.at(1.97)), rotation=[0, 0, -15], gloss=0.9, bones=["Forearm_L"])


def watch(strap, metal):
    return _on_the_wrist(hoop((0, 0, 0), (0.066, 0.016, 0.066), strap), ball((-0.038, 0, 0), (0.016, 0.042, 0.042), metal),
                         ball((-0.043, 0, 0), (0.01, 0.03, 0.03), PEARL))


def bangles(*colors):
    return _on_the_wrist(*(hoop((0, 0.01 * i - 0.008, 0), (0.07, 0.008, 0.07), color) for i, color in enumerate(colors)))


def _necklace(turn, drop):
    front = max(0, cosd(turn)) ** 2
    return -sind(turn) * 0.078, 1.362 - drop * front, cosd(turn) * 0.074 + front * drop * 0.62


def pearls():
    return group(*(ball(_necklace(turn, 0.06), 0.021, PEARL, 6) for turn in range(0, 360, 15)), gloss=1, bones=["Chest"])


def pendant(stone):
    return group(tube([_necklace(turn, 0.1) for turn in steps(-180, 180, 12)], 0.0045, GOLD, 4),
                 ball((0, 1.24, 0.142), (0.044, 0.044, 0.014), GOLD), ball((0, 1.24, 0.148), (0.026, 0.026, 0.012), stone, glow=0.3),
                 gloss=1, **TRUNK)


def space_helmet():
    """Rides on a skeleton of its own, whose head follows the wearer's."""
    lining = [[scalp(turn, FULL_LINE(min(turn, 360 - turn)) * (1 - share) + 90 * share, 0.014 if share else -0.006)
               for turn in steps(0, 360, 24)] for share in (0, 0.03, 0.2, 0.4, 0.6, 0.8, 1)]
    return group(
        sheet(lining, "#F2F4FB", shade="#98A2C8"), ball((0, 1.55, 0.005), 0.44, "#A8DCFF30", 24, gloss=1),
        hoop((0, 1.372, 0.005), (0.25, 0.05, 0.25), "#F2F4FB", 20, gloss=0.6), hoop((0, 1.396, 0.005), (0.3, 0.014, 0.3), "#4FD8FF", 20, glow=1),
        group(ball((-0.165, 1.52, 0), (0.05, 0.1, 0.1), "#F08A3C", 12), box((-0.215, 1.55, 0), (0.03, 0.07, 0.07), "#F2F4FB"), mirror=True),
        group(tube([(-0.22, 1.57, 0), (-0.235, 1.78, 0)], 0.005, SILVER), ball((-0.235, 1.79, 0), 0.036, "#FF5470", glow=1), bones=["Antenna"]),
        bones=["Head"])
