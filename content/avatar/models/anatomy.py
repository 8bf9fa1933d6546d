"""The surfaces of the man and the woman, on which bodies, faces and clothes are laid out. `lift` is a height above the skin."""

import math

from avatar.models.modelling import add, cosd, cross, curve, path, sheet, sind, steps, unit
from avatar.skeleton import HEAD_CENTRE, HEAD_SIZE, LEFT_HAND, POSITION

TRUNK = {"bones": ["Hips", "Spine", "Chest"], "blend": 0.06}
SQUARENESS = 2.3  # 2 would make cross-sections ellipses
NECK_BASE = 1.35


def _outline(azimuth):
    x, z = -sind(azimuth), cosd(azimuth)
    reach = (abs(x) ** SQUARENESS + abs(z) ** SQUARENESS) ** (-1 / SQUARENESS)
    return x * reach, z * reach


def _depth(share):
    """How far out a cross-section of radius 1 is, that far to the side."""
    return max(0, 1 - abs(share) ** SQUARENESS) ** (1 / SQUARENESS)


class Limb:
    """The left one. Places along it count 0 at its root, 1 at the elbow or knee, and 2 at its end."""

    def __init__(self, bones, *radii):
        self.bones = bones[:2]
        self.line = path([POSITION[bone] for bone in bones])
        self.radius = curve(*radii)

    def at(self, place):
        return self.line(place / 2)

    def ring(self, place, radius, rise=0):
        up = unit(add(self.at(place - 0.05), self.at(place + 0.05), -1))
        side = unit(cross(up, (0, 0, 1)))
        centre, front = add(self.at(place), up, rise), cross(side, up)
        return [add(add(centre, side, radius * cosd(turn)), front, radius * sind(turn)) for turn in steps(0, 360, 10)]

    def cover(self, end, lift, color, start=0, flare=0, **look):
        """A sleeve or trouser leg, closed over the root if it starts there."""
        places = [end] + [place for place in (1.7, 1.35, 1.14, 1, 0.86, 0.45) if start < place < end - 0.03] + [start]
        radius = [self.radius(place) + lift + flare * ((place - start) / (end - start)) ** 2 for place in places]
        rows = [self.ring(end, self.radius(end) * 0.5, 0.002), self.ring(end, radius[0] - 0.002, -0.002)]
        rows += map(self.ring, places, radius)
        if start == 0:
            rows += [self.ring(0, radius[-1] * cosd(angle), radius[-1] * 0.66 * sind(angle)) for angle in (22, 46, 70, 90)]
        else:
            rows.append(self.ring(start, self.radius(start), 0.002))
        return sheet(rows, color, bones=self.bones, blend=0.045, mirror=True, **look)


class Figure:
    def __init__(self, name, jaw, neck, trunk, arm, leg):
        self.name, self.is_woman, self.jaw, self.neck = name, name == "Woman", jaw, neck
        self.section = curve(*trunk)  # by height: half the width, and the depth in front and behind
        self.heights = [key[0] for key in trunk]
        self.arm = Limb(["Arm_L", "Forearm_L", LEFT_HAND], *arm)
        self.leg = Limb(["Thigh_L", "Shin_L", "Foot_L"], *leg)

    def trunk(self, azimuth, y, lift=0):
        width, front, back = self.section(y)
        x, z = _outline(azimuth)
        return x * (width + lift), y + self._rise(y, lift), z * ((front if z > 0 else back) + lift)

    def chest(self, x, y, lift=0):
        width, front, _ = self.section(y)
        return x, y + self._rise(y, lift), (front + lift) * _depth(x / (width + lift))

    @staticmethod
    def _rise(y, lift):
        return lift * min(1, max(0, (y - 1.25) / 0.07))  # the shoulders face up

    def levels(self, bottom, top):
        return [bottom] + [y for y in self.heights if bottom + 0.008 < y < top - 0.008] + [top]

    def wrap(self, bottom, top, lift, color, flare=0, columns=20, **look):
        """A garment round the trunk, with its hem turned in."""
        rings = [(bottom, -0.01), (bottom - 0.002, lift + flare - 0.002)]
        rings += [(y, lift + flare * max(0, 1 - (y - bottom) / 0.12)) for y in self.levels(bottom, top)]
        rings.append((top + 0.002, -0.004))
        rows = [[self.trunk(turn, y, out) for turn in steps(0, 360, columns)] for y, out in rings]
        return sheet(rows, color, **TRUNK, **look)

    def panel(self, edges, lift, color, **look):
        """A piece of cloth on the chest, from the bottom up: `(y, x of one edge, greater x of the other)`."""
        span = curve(*edges)
        heights = sorted({*self.levels(edges[0][0], edges[-1][0]), *(edge[0] for edge in edges)})
        rows = [[self.chest(x, y, lift) for x in steps(*reversed(span(y)), 4)] for y in heights]
        return sheet(rows, color, **TRUNK, **look)

    def _head_section(self, y):
        height = (y - HEAD_CENTRE[1]) / (HEAD_SIZE[1] / 2)
        low = min(0, height) ** 2
        return (HEAD_SIZE[0] / 2 * _depth(height) * (1 - self.jaw * low), 0.143 * _depth(height) * (1 - 0.2 * low),
                HEAD_CENTRE[2] + 0.04 * low)

    def head(self, azimuth, y, lift=0):
        width, depth, centre = self._head_section(y)
        x, z = _outline(azimuth)
        return x * (width + lift), y, centre + z * (depth + lift)

    def face(self, x, y, lift=0):
        width, depth, centre = self._head_section(y)
        return x, y, centre + (depth + lift) * _depth(x / (width + lift))

    def mark(self, left, right, lower, upper, lift, color, columns=8, **look):
        """A patch painted on the face, between two functions of x."""
        xs = [(left + right) / 2 + (right - left) / 2 * cosd(turn) for turn in steps(0, 180, columns)]
        rows = [[self.face(x, lower(x) + max(0, upper(x) - lower(x)) * share, lift) for x in xs] for share in (0, 0.5, 1)]
        return sheet(rows, color, **look)

    def spot(self, x, y, width, height, lift, color, within=None, **look):
        """An ellipse of those radii, cut off by the two functions `within`."""
        floor, ceiling = within or (lambda _: 0, lambda _: math.inf)

        def edge(side):
            return lambda at: min(ceiling(at), max(floor(at), y + side * height * max(0, 1 - ((at - x) / width) ** 2) ** 0.5))

        return self.mark(x - width, x + width, edge(-1), edge(1), lift, color, **look)


def scalp(azimuth, elevation, lift=0):
    """A point over the skull, which for hair has no jaw."""
    direction = -sind(azimuth) * cosd(elevation), sind(elevation), cosd(azimuth) * cosd(elevation)
    reach = sum(abs(value) ** SQUARENESS for value in direction) ** (-1 / SQUARENESS)
    radii = HEAD_SIZE[0] / 2, HEAD_SIZE[1] / 2, 0.143
    return tuple(centre + value * reach * (radius + lift) for centre, value, radius in zip(HEAD_CENTRE, direction, radii))


MAN = Figure("Man", jaw=0.06, neck=0.05,
             trunk=[(0.745, 0.06, 0.045, 0.05), (0.78, 0.145, 0.076, 0.082), (0.86, 0.163, 0.1, 0.108), (0.93, 0.153, 0.102, 0.098),
                    (1.0, 0.148, 0.103, 0.092), (1.09, 0.156, 0.11, 0.097), (1.19, 0.17, 0.117, 0.104), (1.26, 0.176, 0.102, 0.098),
                    (1.303, 0.175, 0.08, 0.082), (1.333, 0.115, 0.062, 0.066), (NECK_BASE, 0.052, 0.048, 0.052)],
             arm=[(0, 0.054), (0.45, 0.051), (1, 0.04), (1.35, 0.042), (2, 0.028)],
             leg=[(0, 0.075), (0.45, 0.073), (1, 0.055), (1.35, 0.056), (2, 0.036)])
WOMAN = Figure("Woman", jaw=0.24, neck=0.04,
               trunk=[(0.745, 0.06, 0.042, 0.05), (0.78, 0.145, 0.072, 0.084), (0.86, 0.163, 0.086, 0.112), (0.93, 0.142, 0.086, 0.096),
                      (1.0, 0.113, 0.079, 0.074), (1.09, 0.12, 0.09, 0.076), (1.14, 0.133, 0.117, 0.08), (1.19, 0.141, 0.124, 0.084),
                      (1.26, 0.158, 0.086, 0.082), (1.296, 0.17, 0.064, 0.068), (1.326, 0.1, 0.049, 0.054),
                      (NECK_BASE, 0.042, 0.039, 0.043)],
               arm=[(0, 0.043), (0.45, 0.039), (1, 0.031), (1.35, 0.033), (2, 0.022)],
               leg=[(0, 0.075), (0.45, 0.07), (1, 0.048), (1.35, 0.05), (2, 0.028)])
