"""Gestures of the upper body, which suit a standing figure and a seated one. Each takes the pose that it starts from."""

from avatar.acting.performance import Clip
from avatar.acting.posing import AKIMBO, EDGE, PALM_UP, RAISED, TO_BODY, TO_FACE, UPRIGHT, carried

HAPPY = {"mouth": 2.2, "brows": 1}
SAD = {"mouth": -1, "brows": 0.5, "brow_tilt": 16, "eyes": 0.7}
ANGRY = {"mouth": -1.3, "brows": -1, "brow_tilt": -20, "eyes": 0.75}

ON_HIPS = carried(0.2, -0.22, 0.04, AKIMBO, 30, elbow=(1, 0, -0.3))
ARMS_FOLDED = {"right": carried(-0.09, -0.03, 0.19, TO_BODY, 35, elbow=(0.7, -0.6, 0.2)),
               "left": carried(0.09, -0.08, 0.17, TO_BODY, 35, elbow=(0.7, -0.6, 0.2))}
AT_CHIN = carried(0.03, 0.22, 0.19, TO_FACE, 85, elbow=(0.3, -1, 0.3))


def aloft(x, y, z=0.1, held=UPRIGHT, curl=110):
    return carried(x, y, z, held, curl, elbow=(1, -0.5, 0.1))


def wave(pose):
    inner, outer = aloft(0.3, 0.45, 0.16, ((-0.25, 1, 0), (0, 0, 1)), 0), aloft(0.45, 0.4, 0.16, ((0.6, 1, 0), (0, 0, 1)), 0)
    return Clip(pose).to(0.35, right=inner, head=(0, 0, -7), **HAPPY).swing(3, 0.18, {"right": outer}, {"right": inner}).back()


def clap(pose):
    apart, together = carried(0.15, 0.08, 0.27, UPRIGHT, 5), carried(0.022, 0.1, 0.29, UPRIGHT, 5)
    return Clip(pose).to(0.3, hands=apart, **HAPPY).swing(5, 0.125, {"hands": together}, {"hands": apart}).back()


def cheer(pose):
    low, high = aloft(0.33, 0.36), aloft(0.36, 0.63)
    return (Clip(pose).to(0.25, hands=aloft(0.22, 0.12, 0.22), torso=(10, 0, 0)).mark()
            .to(0.25, hands=high, torso=(-8, 0, 0), head=(-14, 0, 0), **HAPPY).swing(2, 0.2, {"hands": low}, {"hands": high})
            .mark().hold(0.3).back(0.5))


def fist_pump(pose):
    up, down = aloft(0.26, 0.42, 0.24), carried(0.2, 0.06, 0.2, UPRIGHT, 110)
    return (Clip(pose).to(0.3, right=up, **HAPPY).mark()
            .swing(2, 0.22, {"right": down, "torso": (10, 10, 0), "eyes": 0.3}, {"right": up, "torso": (-3, 0, 0), "eyes": 1})
            .mark().hold(0.3).back())


def thumbs_up(pose):
    return (Clip(pose).to(0.3, right=carried(0.2, 0.1, 0.25, EDGE, 110)).to(0.15, right=carried(0.2, 0.16, 0.44, EDGE, 110), head=(0, 0, 8), **HAPPY)
            .hold(0.8).back())


def laugh(pose):
    return (Clip(pose).to(0.3, hands=carried(0.09, -0.08, 0.17, TO_BODY), head=(-18, 0, 0), mouth=2.8, eyes=0.2, brows=1)
            .swing(5, 0.12, {"torso": (-10, 0, 0), "head": (-20, 0, 0)}, {"torso": (-3, 0, 0), "head": (-10, 0, 0)}).back())


def shrug(pose):
    return Clip(pose).to(0.35, hands=carried(0.38, 0.06, 0.22, PALM_UP, 5), head=(0, 0, 12), mouth=-0.5, brows=1, brow_tilt=10).hold(0.7).back()


def despair(pose):
    return (Clip(pose).to(0.4, hands=carried(0.07, 0.35, 0.21, TO_FACE, 15, elbow=(0.4, -1, 0.4)), torso=(14, 0, 0), head=(20, 0, 0), **SAD)
            .swing(2, 0.25, {"head": (20, -12, 0)}, {"head": (20, 12, 0)}).back(0.5))


def sigh(pose):
    return (Clip(pose).to(0.4, torso=(-4, 0, 0), head=(-8, 0, 0), **SAD).to(0.5, torso=(16, 0, 0), head=(30, 0, 0))
            .swing(2, 0.22, {"head": (30, -16, 0)}, {"head": (30, 16, 0)}).back(0.5))


def yawn(pose):
    return (Clip(pose).to(0.5, right=carried(0.02, 0.3, 0.21, TO_FACE, 10, elbow=(0.4, -1, 0.4)), left=aloft(-0.42, 0.42), head=(-16, 0, 0),
                          torso=(-7, 0, 0), mouth=3.2, eyes=0.1).hold(1).back(0.6))


def stretch(pose):
    return (Clip(pose).to(0.6, hands=aloft(0.24, 0.68, 0.02, RAISED, 40), torso=(-8, 0, 0), head=(-10, 0, 0), eyes=0.1)
            .to(0.5, torso=(-6, 0, 12), head=(-8, 0, 14)).to(0.7, torso=(-6, 0, -12), head=(-8, 0, -14)).back(0.7))


def think(pose):
    return (Clip(pose).to(0.4, right=AT_CHIN, left=ARMS_FOLDED["left"], head=(4, -12, 7), mouth=0.3, brows=-0.6).hold(0.6)
            .to(0.4, head=(-8, 12, -5), brows=0.8).hold(0.5).back())


def tap_watch(pose):
    def finger(y):
        return {"right": carried(0.0, y, 0.25, ((-0.8, -0.4, 0.5), (0, -1, 0)), 45)}
    return (Clip(pose).to(0.35, left=carried(0.03, 0.02, 0.29, ((-1, 0, 0.25), (0, -1, 0)), 100, elbow=(1, -0.3, 0.2)), head=(22, 0, 0), mouth=0.3, **finger(0.14))
            .swing(3, 0.13, finger(0.08), finger(0.14)).to(0.25, head=(0, 0, 0), brows=1).hold(0.3).back())


def bow(pose):
    return (Clip(pose).to(0.3, right=carried(0.0, 0.0, 0.16, TO_BODY)).to(0.5, torso=(32, 0, 0), head=(40, 0, 0), eyes=0.1).hold(0.4).back(0.6))
