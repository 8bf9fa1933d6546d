"""Turns a pose, which says where hips, hands and feet are, into the rotations of the skeleton's bones.

Points are in the figure's space (see skeleton.py). Angles are degrees: pitch forwards, yaw to the figure's right, roll.
"""

import math
from dataclasses import dataclass, replace

from avatar import skeleton

X, Y, Z = (1, 0, 0), (0, 1, 0), (0, 0, 1)
UNTURNED = (0, 0, 0, 1)


def add(a, b, share=1):
    return tuple(p + q * share for p, q in zip(a, b))


def dot(a, b):
    return sum(p * q for p, q in zip(a, b))


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def unit(a):
    length = math.hypot(*a)
    return tuple(p / length for p in a)


def across(a, direction):
    """The part of `a` that is square to a unit direction, as a unit."""
    return unit(add(a, direction, -dot(a, direction)))


def flipped(a):
    return (-a[0], a[1], a[2])


# Rotations are quaternions: x, y, z, w.

def about(axis, degrees):
    half = math.radians(degrees) / 2
    return (*(p * math.sin(half) for p in axis), math.cos(half))


def times(a, b):
    (x, y, z, w), (p, q, r, s) = a, b
    return (w * p + x * s + y * r - z * q, w * q - x * r + y * s + z * p, w * r + x * q - y * p + z * s, w * s - x * p - y * q - z * r)


def inverse(q):
    return (-q[0], -q[1], -q[2], q[3])


def turned(q, point):
    return times(times(q, (*point, 0)), inverse(q))[:3]


def from_angles(pitch, yaw, roll):
    return times(times(about(Y, yaw), about(X, pitch)), about(Z, roll))


def to_angles(q, near=(0, 0, 0)):
    """Of all the angles that give the rotation, those closest to `near`, so that a track can go straight between keys."""
    right, up, ahead = turned(q, X), turned(q, Y), turned(q, Z)
    pitch = math.degrees(math.asin(max(-1, min(1, -ahead[1]))))
    yaw, roll = math.degrees(math.atan2(ahead[0], ahead[2])), math.degrees(math.atan2(right[1], up[1]))
    choices = [tuple(n + (a - n + 180) % 360 - 180 for a, n in zip(angles, near))
               for angles in ((pitch, yaw, roll), (180 - pitch, yaw + 180, roll + 180))]
    return min(choices, key=lambda angles: math.dist(angles, near))


def _facing(direction, side):
    ahead = unit(direction)
    pitch, yaw = math.degrees(math.asin(max(-1, min(1, -ahead[1])))), math.degrees(math.atan2(ahead[0], ahead[2]))
    aimed = from_angles(pitch, yaw, 0)
    x, y, _ = turned(inverse(aimed), side)
    return times(aimed, about(Z, math.degrees(math.atan2(y, x))))


def aligning(direction, side, rest_direction, rest_side):
    """The rotation that takes one pair of directions to another."""
    return times(_facing(direction, side), inverse(_facing(rest_direction, rest_side)))


# How a hand is held: where its fingers and its palm point. They are given for the right hand, and mirrored for the left.
HANGING = ((0.12, -1, 0.12), (-1, 0, 0))
FLAT = ((-0.15, -0.08, 1), (0, -1, 0))
INWARD = ((-0.9, -0.05, 0.6), (0, -1, 0))
GRIP = ((-0.1, -0.55, 1), (0, -1, 0))
EDGE = ((0, 0.1, 1), (-1, 0, 0))
PALM_UP = ((0.25, 0.1, 1), (0, 1, 0))
RAISED = ((0.1, 1, 0.1), (0, 0, 1))
UPRIGHT = ((0, 1, 0.35), (-1, 0, 0))
TO_FACE = ((-0.2, 1, 0), (0, 0, -1))
TO_BODY = ((-1, 0.1, 0.1), (0, 0, -1))
AKIMBO = ((-0.4, -0.6, 0.7), (-1, 0, 0))

PALM = 0.07  # from the wrist
REACH = skeleton.UPPER_ARM + skeleton.FOREARM - 0.012


@dataclass(frozen=True)
class Hand:
    """The middle of a palm. A carried hand is placed from the chest joint and moves with it."""
    at: tuple
    held: tuple = FLAT
    curl: float = 15  # 0 is flat, 110 a fist
    carried: bool = False
    elbow: tuple = (0.6, -0.6, -0.6)  # where the right one points

    def mirrored(self):
        return replace(self, at=flipped(self.at))


def carried(x, y, z, held, curl=15, **more):
    return Hand((x, y, z), held, curl, True, **more)


STANDING = {
    "root": (0, 0, 0), "root_turn": (0, 0, 0),  # of the whole figure, with all the points below
    "hips": (0, 0.85, 0), "pelvis": (0, 0, 0),
    "torso": (0, 0, 0), "head": (0, 0, 0),  # the head's angles do not add to the torso's
    "right": carried(0.265, -0.375, 0.04, HANGING, 25), "left": carried(-0.265, -0.375, 0.04, HANGING, 25),
    "right_foot": (0.105, 0.085, 0), "left_foot": (-0.105, 0.085, 0),  # the ankles
    "right_toes": 0, "left_toes": 0,  # downwards
    "eyes": 1, "brows": 0, "brow_tilt": 0,  # open; raised by -1..1; worried above 0 and angry below
    "mouth": 1,  # a smile that opens above 1; a frown below 0
}

_SIDES = (("right", "_R", skeleton.RIGHT_HAND, lambda point: point), ("left", "_L", skeleton.LEFT_HAND, flipped))


def _trunk(pose):
    """The rotations of hips, spine and chest in the figure's space, and the place of the chest."""
    hips, half = from_angles(*pose["pelvis"]), from_angles(*(angle / 2 for angle in pose["torso"]))
    spine = times(hips, half)
    place = add(add(pose["hips"], turned(hips, skeleton.offset("Spine"))), turned(spine, skeleton.offset("Chest")))
    return hips, spine, times(spine, half), place


def _place_hands(pose):
    """Gives the pose in plain numbers, and how far the furthest fixed hand is out of reach, with its side."""
    *_, chest, chest_place = _trunk(pose)
    plain, worst = dict(pose), (0, 0)
    for side, suffix, _, own in _SIDES:
        hand = pose[side]
        along = skeleton.offset("Fingers" + suffix)
        rotation = aligning(own(hand.held[0]), own(hand.held[1]), along, own((-1, 0, 0)))
        palm = hand.at
        if hand.carried:
            rotation, palm = times(chest, rotation), add(chest_place, turned(chest, palm))
        wrist = add(palm, turned(rotation, unit(along)), -PALM)
        plain.update({side: wrist, side + "_turn": rotation, side + "_curl": hand.curl, side + "_elbow": own(hand.elbow)})
        if not hand.carried:
            shoulder = add(chest_place, turned(chest, skeleton.offset("Arm" + suffix)))
            worst = max(worst, (math.dist(shoulder, wrist) - REACH, own(X)[0]))
    return plain, worst


def settle(pose):
    """The pose in numbers that can be mixed. The figure leans as far as its hands need."""
    pitch, yaw, roll = pose["torso"]
    for lean in range(0, 62, 2):
        pelvis = add(pose["pelvis"], (lean * 0.35, 0, 0))
        plain, (short, side) = _place_hands({**pose, "torso": (pitch + lean * 0.65, yaw, roll), "pelvis": pelvis})
        if short <= 0:
            return plain
        yaw -= side * 0.8
    raise ValueError(f"a hand is {short:.2f} m short of {pose['right' if side > 0 else 'left'].at}")


def mix(a, b, share):
    mixed = {}
    for name, value in a.items():
        other = b[name]
        if not isinstance(value, tuple):
            mixed[name] = value + (other - value) * share
        elif len(value) == 4:
            mixed[name] = unit(add(tuple(p * (1 - share) for p in value), other, math.copysign(share, dot(value, other))))
        else:
            mixed[name] = add(value, add(other, value, -1), share)
    return mixed


def _limb(start, end, pole, middle_bone, end_bone, rest_pole):
    """Two-bone inverse kinematics: the rotations of both bones, with the joint between them bent towards `pole`."""
    upper, lower = skeleton.offset(middle_bone), skeleton.offset(end_bone)
    a, b = math.hypot(*upper), math.hypot(*lower)
    direction = unit(add(end, start, -1))
    distance = max(0.08, min(math.dist(start, end), a + b - 1e-4))
    along = (a * a - b * b + distance * distance) / (2 * distance)
    bend = across(pole, direction)
    joint = add(tuple(p * along for p in direction), bend, math.sqrt(max(0, a * a - along * along)))
    hinge, rest_hinge = cross(direction, bend), cross(add(upper, lower), rest_pole)
    rest = add(tuple(p * distance for p in direction), joint, -1)
    return aligning(joint, hinge, upper, rest_hinge), aligning(rest, hinge, lower, rest_hinge)


def bones(pose):
    """Of a settled pose: {(bone, property): value}, with rotations as quaternions within the parent."""
    hips, spine, chest, chest_place = _trunk(pose)
    turns = {"Rig": UNTURNED, "Hips": hips, "Spine": spine, "Chest": chest, "Head": from_angles(*pose["head"])}
    tracks = {("Rig", "move"): pose["root"], ("Hips", "move"): add(pose["hips"], skeleton.POSITION["Hips"], -1)}
    for side, suffix, hand_bone, own in _SIDES:
        shoulder = add(chest_place, turned(chest, skeleton.offset("Arm" + suffix)))
        arm, forearm = _limb(shoulder, pose[side], turned(chest, pose[side + "_elbow"]), "Forearm" + suffix, hand_bone, (0, 0, -1))
        # The forearm takes half of the hand's twist, which keeps the wrist from pinching.
        hand, axis = pose[side + "_turn"], unit(skeleton.offset(hand_bone))
        wrist = times(inverse(forearm), hand)
        twist = math.degrees(math.atan2(dot(wrist[:3], axis) * math.copysign(1, wrist[3]), abs(wrist[3])))
        hip = add(pose["hips"], turned(hips, skeleton.offset("Thigh" + suffix)))
        thigh, shin = _limb(hip, pose[side + "_foot"], own((0.12, 0.3, 1)), "Shin" + suffix, "Foot" + suffix, Z)
        turns.update({
            "Arm" + suffix: arm, "Forearm" + suffix: times(forearm, about(axis, twist)), hand_bone: hand,
            "Fingers" + suffix: times(hand, about(Z, -own(X)[0] * pose[side + "_curl"])),
            "Thigh" + suffix: thigh, "Shin" + suffix: shin, "Foot" + suffix: from_angles(pose[side + "_toes"], own(X)[0] * 6, 0)})
        tracks["Eye" + suffix, "scale"] = (1, pose["eyes"], 1)
        tracks["Brow" + suffix, "move"] = (0, pose["brows"] * 0.008, 0)
        tracks["Brow" + suffix, "rotation"] = about(Z, -own(X)[0] * pose["brow_tilt"])
    for bone, turn in turns.items():
        if bone != "Rig":
            tracks[bone, "rotation"] = times(inverse(turns[skeleton.PARENT[bone]]), turn)
    tracks["Rig", "rotation"] = from_angles(*pose["root_turn"])
    tracks["Mouth", "rotation"] = about(Z, 180 if pose["mouth"] < 0 else 0)
    tracks["Mouth", "scale"] = (1, max(abs(pose["mouth"]), 0.25), 1)
    return tracks
