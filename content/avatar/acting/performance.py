"""Clips that are written as a run of poses, and the controller and table rows that go with them. See docs/figures.md."""

import bisect
import math
import zlib

from avatar.acting import posing

RATE = 24  # samples a second
_RESTING = {"move": (0, 0, 0), "rotation": (0, 0, 0), "scale": (1, 1, 1)}
_TOLERANCE = {"move": 0.001, "rotation": 0.6, "scale": 0.03}


class Clip:
    """Starts in a pose; each step eases to the pose before it with some changes. `hands` sets the right and mirrors it."""

    def __init__(self, pose, loop=False, **changes):
        self.home = pose
        self.loop = loop
        self.markers, self.events, self.layers = [], {}, []
        self.pose = self._changed(pose, changes)
        self.times, self.poses = [0], [posing.settle(self.pose)]

    @staticmethod
    def _changed(pose, changes):
        changes = dict(changes)
        if hand := changes.pop("hands", None):
            changes.update(right=hand, left=hand.mirrored())
        if unknown := changes.keys() - pose.keys():
            raise ValueError(f"a pose has no {unknown}")
        return {**pose, **changes}

    @property
    def length(self):
        return self.times[-1]

    def to(self, seconds, **changes):
        self.pose = self._changed(self.pose, changes)
        self.times.append(round(self.length + seconds, 3))
        self.poses.append(posing.settle(self.pose))
        return self

    def hold(self, seconds):
        return self.to(seconds)

    def back(self, seconds=0.4):
        return self.to(seconds, **self.home)

    def swing(self, times, seconds, there, back):
        for _ in range(times):
            self.to(seconds, **there).to(seconds, **back)
        return self

    def mark(self):
        """The next marker, counting from 0, is here."""
        self.markers.append(self.length)
        return self

    def event(self, name):
        self.events.setdefault(f"{self.length:g}", []).append(name)
        return self

    def layer(self, change):
        """`change(seconds, pose)` gives further changes to the settled pose of each moment."""
        self.layers.append(change)
        return self

    def alive(self):
        """Breathes and blinks."""
        def change(time, pose):
            breath = math.sin(2 * math.pi * time / self.length * max(1, round(self.length / 3.5)))
            blink = max(0, 1 - abs(time % 3 - 1.5) / 0.1)
            return {"torso": posing.add(pose["torso"], (1.2 * breath, 0, 0)), "eyes": min(pose["eyes"], 1 - 0.9 * blink)}
        return self.layer(change)

    def pose_at(self, time):
        step = min(bisect.bisect_right(self.times, time), len(self.times) - 1)
        share = (time - self.times[step - 1]) / (self.times[step] - self.times[step - 1])
        pose = posing.mix(self.poses[step - 1], self.poses[step], share * share * (3 - 2 * share))
        for change in self.layers:
            pose.update(change(time, pose))
        return pose

    def baked(self, name):
        times = sorted({*self.times, *(round(frame / RATE, 3) for frame in range(math.ceil(self.length * RATE)))})
        frames = [posing.bones(self.pose_at(time)) for time in times]
        clip = {"name": name, "length": self.length, "loop": self.loop, "events": self.events}
        for bone, kind in frames[0]:
            values = [frame[bone, kind] for frame in frames]
            if kind == "rotation":
                angles = (0, 0, 0)
                values = [angles := posing.to_angles(value, angles) for value in values]
            if any(math.dist(value, _RESTING[kind]) > _TOLERANCE[kind] for value in values):
                digits = 1 if kind == "rotation" else 3
                clip.setdefault(bone, {})[kind] = {f"{times[key]:g}": [round(part, digits) + 0 for part in values[key]]
                                                   for key in _needed(times, values, _TOLERANCE[kind])}
        return clip


def _needed(times, values, tolerance):
    """The keys without which a straight line would stray by more than the tolerance."""
    def between(first, last):
        def stray(key):
            share = (times[key] - times[first]) / (times[last] - times[first])
            return math.dist(values[key], [a + (b - a) * share for a, b in zip(values[first], values[last])])
        worst = max(range(first + 1, last), key=stray, default=None)
        return [] if worst is None or stray(worst) <= tolerance else [*between(first, worst), worst, *between(worst, last)]
    return [0, *between(0, len(times) - 1), len(times) - 1]


class Blend:
    """Clips by the place of each among one or two parameters. They share their markers, and so their length."""

    def __init__(self, parameters, clips, names=None):
        self.parameters, self.clips, self.names = parameters, clips, names
        first = next(iter(clips.values()))
        self.length, self.markers = first.length, first.markers
        if self.markers and any((clip.length, clip.markers) != (self.length, self.markers) for clip in clips.values()):
            raise ValueError("the clips of a blend differ in their length or markers")


class Repertoire:
    """All that one kind of figure can do. It rests in the state "Default", to which each action returns."""

    def __init__(self, name, state_table, kind_table, resting, fade=0.15, **state):
        self.name, self.state_table, self.kind_table = name, state_table, kind_table
        self.controller = {"fade": fade}
        self.states, self.kinds = [], {}
        self._resting = self._add_state("Default", resting, state)
        self.controller["Default"]["trigger"] = []

    def action(self, kind, condition, motion, stays=False, clip_name=None, **state):
        """Adds a state and its trigger, as the next clip of a kind (or of none). One that `stays` holds its last pose."""
        state = {"trigger": condition, **({} if stays else {"next": "Default"}), **state}
        self._list(kind, condition, self._add_state(condition, motion, state, clip_name), motion.length, motion.markers)

    def rest(self, kind, condition, length=1):
        """A trigger that leads back to rest."""
        self.controller["Default"]["trigger"].append(condition)
        self._list(kind, condition, self._resting, length, [])

    def count(self, kind):
        return len(self.kinds.get(kind, {}).get("ConditionList", []))

    def _add_state(self, name, motion, state, clip_name=None):
        if name in self.controller:
            raise ValueError(f"{self.name} has two states {name}")
        if isinstance(motion, Blend):
            names = motion.names or [f"{name}.{number}" for number in range(len(motion.clips))]
            clips = [{"at": list(at) if isinstance(at, tuple) else at, "clip": clip.baked(each)}
                     for each, (at, clip) in zip(names, motion.clips.items())]
            self.controller[name] = {"blend": motion.parameters, "clips": clips, **state}
            return names
        self.controller[name] = {"clip": motion.baked(clip_name or name), **state}
        return [clip_name or name]

    def _list(self, kind, condition, clip_names, length, markers):
        self.states.append({"Condition": condition, "StateName": clip_names, "NameHash": zlib.crc32(condition.encode()) >> 1, "Length": length})
        if kind:
            row = self.kinds.setdefault(kind, {"TYPE": kind, "ConditionList": []})
            row["ConditionList"].append({"ConditionName": condition, "EventFrame": markers, "AnimLength": length})

    def write(self, job):
        job.add(f"{self.name}.controller.yaml", self.controller)
        job.add(f"{self.name}.rows.yaml", {self.state_table: self.states, self.kind_table: list(self.kinds.values())})
