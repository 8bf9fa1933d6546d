"""Where everything stands at the nine-seat hold'em table, in the table's space: the dealer at the origin facing +z, the
floor at y = 0, metres. Seats are numbered clockwise from the dealer's left, as the server numbers its seats and the
screen its own, and each lies where the dealer turns to deal to it. What a seat holds is placed from the seat, in its own space (x right, z towards the
table), as the players' clips expect it."""

import math

from avatar.acting import furniture as f

FELT, RAIL = f.FELT, f.RAIL
CENTRE = (0, 0.72)  # of the oval, between the board and the pot
FELT_RADII = (1.3, 0.78)
RAIL_WIDTH = 0.14
DEALER_EDGE = 0.24  # the straight edge before the dealer, from the dealer
SEAT_RADII = (FELT_RADII[0] + RAIL_WIDTH + f.RAIL_SPAN[0] + 0.02, FELT_RADII[1] + RAIL_WIDTH + f.RAIL_SPAN[0] + 0.02)


def _along(heading):
    """How far from the dealer, at that heading, the ring of seats lies."""
    dx, dz = math.sin(math.radians(heading)), math.cos(math.radians(heading))
    a, b, cz = SEAT_RADII[0], SEAT_RADII[1], CENTRE[1]
    # (t dx / a)^2 + ((t dz - cz) / b)^2 = 1, for the far root.
    qa = (dx / a) ** 2 + (dz / b) ** 2
    qb = -2 * dz * cz / b ** 2
    qc = (cz / b) ** 2 - 1
    return (-qb + math.sqrt(qb * qb - 4 * qa * qc)) / (2 * qa)


def seat(index):
    """(x, z, yaw): the seat's place, and the way it faces, which is towards the middle of the table."""
    heading = f.SEAT_HEADINGS[index]
    distance = _along(heading)
    x, z = distance * math.sin(math.radians(heading)), distance * math.cos(math.radians(heading))
    yaw = math.degrees(math.atan2(CENTRE[0] - x, CENTRE[1] - z))
    return round(x, 4), round(z, 4), round(yaw, 2)


def from_seat(index, point, height=0.0):
    """A point given in a seat's space, in the table's."""
    x, z, yaw = seat(index)
    c, s = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
    px, pz = point
    return [round(x + px * c + pz * s, 4), round(height, 4), round(z - px * s + pz * c, 4)]


SEATS = [seat(index) for index in range(9)]
