"""What an avatar does on its feet: at home, on the podium and in the world."""

import math

from avatar.acting import gestures as g
from avatar.acting.performance import Blend, Clip, Repertoire
from avatar.acting.posing import EDGE, PALM_UP, STANDING, UPRIGHT, carried, settle

# Mounts replace four clips by name: see character_parts.h.
REPLACED = "Orl-CharacterParts-M@"


def idle():
    return (Clip(STANDING, loop=True).to(1.5, hips=(0.018, 0.847, 0), pelvis=(0, 0, 2), torso=(0, 3, -3), head=(0, 6, -2)).back(1.5)
            .to(1.5, hips=(-0.018, 0.847, 0), pelvis=(0, 0, -2), torso=(0, -3, 3), head=(0, -5, 2)).back(1.5).alive())


def run():
    period = 0.56

    def stride(time, _):
        phase = 2 * math.pi * time / period
        pose = {**STANDING, "hips": (0, 0.815 - 0.022 * math.cos(2 * phase), 0.02), "pelvis": (5, -7 * math.sin(phase), 0),
                "torso": (7, 17 * math.sin(phase), 0), "head": (4, 0, 0)}
        for side, out, at in (("right", 1, phase), ("left", -1, phase + math.pi)):
            ahead, lifted = math.sin(at), max(0, math.cos(at + 0.6) + 0.35) / 1.35
            pose[side + "_foot"] = (0.09 * out, 0.085 + 0.27 * lifted, 0.35 * ahead - 0.04)
            pose[side + "_toes"] = 45 * lifted * (1 - ahead) / 2 - 12 * max(0, ahead)
            pose[side] = carried(0.23 * out, -0.14 - 0.09 * ahead, 0.15 - 0.15 * ahead, ((-0.1, -0.2 - 0.6 * ahead, 1), EDGE[1]), 95, elbow=(0.2, -0.3, -1))
        return settle(pose)

    return Clip(STANDING, loop=True).hold(period).layer(stride)


def hop():
    return Clip(STANDING).to(0.15, hips=(0, 0.76, 0)).to(0.2, hips=(0, 0.85, 0), root=(0, 0.2, 0)).back(0.25)


def look_about():
    return (Clip(STANDING).to(0.6, hands=g.ON_HIPS, hips=(0.03, 0.845, 0), pelvis=(0, 0, 3), torso=(0, 10, -5), head=(-3, 35, 0)).hold(0.7)
            .to(0.8, torso=(0, -10, -5), head=(-3, -35, 0)).hold(0.7).back(0.7).alive())


def toss_chip():
    """The chip is in the air from 0.6 s to 1.4 s."""
    def palm(y):
        return carried(0.2, y, 0.3, PALM_UP, 12)
    return (Clip(STANDING).to(0.35, right=palm(-0.08), left=g.ON_HIPS.mirrored(), head=(14, 14, 0)).to(0.13, right=palm(-0.14)).to(0.14, right=palm(0))
            .to(0.38, right=palm(-0.04), head=(-14, 14, 0), brows=1).to(0.4, head=(14, 14, 0)).to(0.15, right=carried(0.2, -0.12, 0.3, PALM_UP, 100))
            .to(0.3, head=(0, 0, 5), **g.HAPPY).back(0.45))


def dance():
    def step(side):
        return {"hips": (0.07 * side, 0.8, 0), "pelvis": (0, 0, 8 * side), "torso": (0, 14 * side, -16 * side), "head": (0, 0, -8 * side),
                "right": g.aloft(0.36, 0.55) if side > 0 else carried(0.2, 0, 0.22, EDGE, 110),
                "left": g.aloft(-0.36, 0.55) if side < 0 else carried(-0.2, 0, 0.22, EDGE, 110)}
    return Clip(STANDING).to(0.3, **step(-1), **g.HAPPY).swing(4, 0.32, step(1), step(-1)).back()


def champion():
    """The trophy is in the right hand."""
    high, low = g.aloft(0.3, 0.66, 0.12), g.aloft(0.3, 0.5, 0.16)
    return (Clip(STANDING).to(0.5, right=carried(0.12, 0.05, 0.27, UPRIGHT, 100), head=(16, 10, 0), hips=(0, 0.8, 0))
            .to(0.4, right=high, left=g.ON_HIPS.mirrored(), hips=(0, 0.85, 0), torso=(-6, 0, 4), head=(-12, 8, 0), **g.HAPPY)
            .swing(4, 0.35, {"right": low}, {"right": high}).hold(1).back(0.7))


def repertoire(emotions):
    moving = Blend("MoveState", {0: idle(), 1: run()}, names=[REPLACED + "Idle-0", REPLACED + "Run-0"])
    walker = Repertoire("walking", "AnimationStateMachineTable_World", "WorldPlayerAnim_Table", moving, behaviours={"ActionDefault": {}})
    walker.rest("IdleAction", "IdleAction")
    walker.action("Mount", "Mount", hop(), clip_name=REPLACED + "Transportation-Board-Set-0", behaviours={"ActionEnterMount": {}})
    walker.action("MountExit", "MountExit", hop(), clip_name=REPLACED + "Transportation-Board-Out-0", behaviours={"ActionExitMount": {}})
    walker.action("WorldIdle", "WroldIde-0", look_about())
    walker.action("WorldIdle", "WroldIde-1", toss_chip())
    walker.action("Champion_0", "Champion-0", champion())
    for rank, gesture in enumerate((g.cheer, g.fist_pump, g.wave, g.clap, g.bow), 1):
        walker.action(None, f"RankingIdle-{rank}", gesture(STANDING))

    emotions.add(walker, "WorldAct", "Wave", "👋", g.wave(STANDING), type="Good")
    emotions.add(walker, "WorldAct", "Applause", "👏", g.clap(STANDING), type="Good", price=300)
    emotions.add(walker, "WorldAct", "Hooray", "🙌", g.cheer(STANDING), type="Good", price=300)
    emotions.add(walker, "WorldAct", "Dance", "🕺", dance(), type="Good", price=800)
    emotions.add(walker, "WorldAct", "Bow", "🙇", g.bow(STANDING), price=300)
    emotions.add(walker, "WorldAct", "Laugh", "😂", g.laugh(STANDING), type="Good", price=500)
    emotions.add(walker, "WorldAct", "Shrug", "🤷", g.shrug(STANDING), type="Bad", price=300)
    emotions.list("WorldIdle", 0, "At ease", "🧍")
    emotions.list("WorldRun", 0, "Jog", "🏃")
    return walker
