"""The mounts' controller. Beside the board's own states it carries the rider's clips, which replace those for walking."""

from avatar.skeleton import BOARD_DECK, SKATE_LIFT

SWITCH = 0.7  # seconds to get on or off
HOVER = 0.012
STANDING = {"lift": 0}


def stance(lift, crouch, turn=0, lean=0, arms=20, stride=0):
    """Knees bent by `crouch` degrees with the soles level, the body turned sideways by `turn`, the head to the front."""
    pose = {"lift": lift - 0.735 * crouch ** 2 / 6566, "Rig": [0, turn, 0], "Spine": [lean, -turn * 0.2, 0], "Chest": [0, -turn * 0.2, 0],
            "Head": [-lean * 0.7, -turn * 0.5, 0]}
    for side, sign in (("L", -1), ("R", 1)):
        apart, ahead = 3 + turn / 8, sign * stride
        pose |= {f"Thigh_{side}": [-crouch + ahead, 0, sign * (apart + max(0, ahead) / 2)], f"Shin_{side}": [2 * crouch, 0, 0],
                 f"Foot_{side}": [-crouch - ahead, 0, -sign * apart], f"Arm_{side}": [-ahead * 2, 0, sign * arms],
                 f"Forearm_{side}": [-25, 0, 0]}
    return pose


def rider(length, poses, loop=False):
    bones = sorted({bone for pose in poses for bone in pose} - {"lift"})
    clip = {bone: {"turn": [pose.get(bone, [0, 0, 0]) for pose in poses]} for bone in bones}
    clip["Rig"]["dy"] = [pose["lift"] for pose in poses]
    return {"length": length, "loop": loop, "ease": "InOutSine", **clip}


def generate(job):
    def board(bob, crouch, **more):
        return stance(BOARD_DECK + bob, crouch, turn=70, **more)

    def skate(crouch, **more):
        return stance(SKATE_LIFT, crouch, **more)

    hop = [STANDING, stance(0, 24, lean=14, arms=5), stance(0.42, 30, turn=25, arms=60)]
    clips = {
        "Board-Idle": rider(2, [board(0, 12), board(HOVER, 15, arms=24), board(0, 12)], loop=True),
        "Board-Move": rider(2, [board(0, 26, lean=14, arms=42), board(HOVER, 30, lean=18, arms=52), board(0, 26, lean=14, arms=42)], loop=True),
        "Board-Set": rider(SWITCH, [*hop, board(0, 28, arms=40), board(0, 12)]),
        "Board-Out": rider(SWITCH, [board(0, 12), board(0, 28), *reversed(hop)]),
        "Skate-Idle": rider(2, [skate(6, arms=6, stride=stride) for stride in (-3, 3, -3)], loop=True),
        "Skate-Move": rider(1.2, [skate(22, lean=22, stride=stride) for stride in (-18, 18, -18)], loop=True),
        "Skate-Set": rider(SWITCH, [*hop, skate(24), skate(6, arms=6)]),
        "Skate-Out": rider(SWITCH, [skate(6, arms=6), skate(24), *reversed(hop)]),
        "Board@Idle": {"length": 2, "loop": True, "ease": "InOutSine", "Deck": {"y": [0, HOVER, 0]}},
        "Board@Set": {"length": SWITCH, "Deck": {"scale": {0: 0, 0.2: 0, 0.5: [1, "OutBack"]}}},
        "Board@Out": {"length": SWITCH, "Deck": {"scale": {0: 1, 0.25: 1, 0.5: [0, "InBack"]}}},
    }
    for name, clip in clips.items():
        job.add(f"{name}.clip.yaml", clip)
    job.add("mount.controller.yaml", {
        "Ride": {"clip": "./Board@Idle.clip", "trigger": "BoardAtive"},
        "Set": {"clip": "./Board@Set.clip", "trigger": "Board", "next": "Ride"},
        "Out": {"clip": "./Board@Out.clip", "trigger": "Exit"},
        **{name: f"./{name}.clip" for name in clips if "@" not in name}})
