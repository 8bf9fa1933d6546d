"""The one skeleton of every figure: men, women and dealers. In a generator: `from avatar import skeleton`.

Metres; a figure stands on y = 0 and faces +z, with its left side at -x. At rest it stands upright with its arms hanging a
little apart and its palms towards its thighs. No bone is rotated at rest, so every bone's axes are the figure's.
"""

import math

# Tables look the right hand up by this name, to put chips into it.
LEFT_HAND, RIGHT_HAND = "Bip001 L Hand", "Bip001 R Hand"

# Name, parent, and position in the figure's space. The order of siblings matters: see the two anchors.
_LEFT_AND_MIDDLE = [
    ("Rig", "", (0, 0, 0)),  # on the ground; moves the whole figure
    ("Hips", "Rig", (0, 0.86, 0)),
    ("Spine", "Hips", (0, 0.97, 0)),  # first child of the hips: the anchor at the waist
    ("Chest", "Spine", (0, 1.12, 0)),
    ("Head", "Chest", (0, 1.385, 0)),
    ("HeadTop", "Head", (0, 1.72, 0)),  # first child of the head: the anchor of name plates
    ("Eye_L", "Head", (-0.06, 1.522, 0.135)),  # a y scale of 0.1 shuts it
    ("Brow_L", "Head", (-0.062, 1.578, 0.14)),  # move it by up to 0.008, turn it about z
    ("Mouth", "Head", (0, 1.445, 0.135)),  # a smile; scale y to open it, turn it 180 about z for a frown
    ("Arm_L", "Chest", (-0.17, 1.275, 0)),
    ("Forearm_L", "Arm_L", (-0.245, 1.04, -0.01)),
    (LEFT_HAND, "Forearm_L", (-0.305, 0.815, 0.01)),
    ("Fingers_L", LEFT_HAND, (-0.324, 0.735, 0.012)),  # all four; the left ones curl with +z, the right ones with -z
    ("Thumb_L", LEFT_HAND, (-0.305, 0.785, 0.04)),
    ("Thigh_L", "Hips", (-0.082, 0.82, 0)),
    ("Shin_L", "Thigh_L", (-0.09, 0.46, 0.01)),
    ("Foot_L", "Shin_L", (-0.096, 0.085, 0)),
]


def other_side(bone):
    """The twin of a bone; a bone in the middle is its own."""
    if bone in (LEFT_HAND, RIGHT_HAND):
        return RIGHT_HAND if bone == LEFT_HAND else LEFT_HAND
    return bone[:-1] + {"L": "R", "R": "L"}[bone[-1]] if bone.endswith(("_L", "_R")) else bone


PARENT, POSITION = {}, {}  # by bone, parents first
for _name, _parent, (_x, _y, _z) in _LEFT_AND_MIDDLE:
    PARENT[_name], POSITION[_name] = _parent, (_x, _y, _z)
    PARENT[other_side(_name)], POSITION[other_side(_name)] = other_side(_parent), (-_x or 0, _y, _z)


def offset(bone):
    """A bone's resting position within its parent."""
    return tuple(a - b for a, b in zip(POSITION[bone], POSITION.get(PARENT[bone], (0, 0, 0))))


def joints():
    """The `skeleton` of a mesh."""
    return [{"name": name, "parent": PARENT[name], "position": list(POSITION[name])} for name in PARENT]


HEIGHT = 1.70
HEAD_CENTRE, HEAD_SIZE = (0, 1.54, 0.005), (0.30, 0.32, 0.30)
UPPER_ARM, FOREARM = math.hypot(*offset("Forearm_L")), math.hypot(*offset(LEFT_HAND))
THIGH, SHIN = math.hypot(*offset("Shin_L")), math.hypot(*offset("Foot_L"))
HAND = 0.15  # from the wrist to the fingertips
FOOT = 0.16  # from the ankle to the toes
HIPS_ABOVE_SEAT = 0.12
BOARD_DECK = 0.14  # the height at which a rider's soles stand
SKATE_LIFT = 0.07  # how far skates reach below the soles
