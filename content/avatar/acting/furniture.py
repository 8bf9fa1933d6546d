"""What the clips take for granted about a card table. Points are (x, z) on the felt, from the figure's own origin."""

from avatar import skeleton
from avatar.acting.posing import FLAT, Hand

FELT, RAIL = 0.92, 0.96  # heights above the floor
SEAT, FOOTREST = 0.66, 0.27
RAIL_SPAN = (0.24, 0.36)  # from a player to the table's edge, and to the felt
RAIL_TOP = RAIL + 0.02  # of the padded rail, on which a few things lie
SEATED_HIPS = (0, SEAT + skeleton.HIPS_ABOVE_SEAT, 0)

HOLE_CARDS, DEALT_CARDS, SHOWN_CARDS = (0, 0.45), (0, 0.66), (0, 0.58)
STACKS = [(0.16, 0.44), (0.22, 0.44), (0.28, 0.44), (0.19, 0.5), (0.25, 0.5)]  # by size of chip
BETS = [(0.08, 0.66), (0.15, 0.65), (0.01, 0.67)]
# The same three piles on top of the padded rail, right of the arms, in the same order from the middle out.
RAIL_BETS = [(0.35, 0.344), (0.4, 0.344), (0.3, 0.344)]
# A stack on top of the padded rail, left of the arms beside the dealer button, and its chips by size, laid out as
# STACKS about the stack on the felt.
RAIL_STACK = (-0.26, 0.33)
RAIL_STACKS = [(round(x - 0.22 + RAIL_STACK[0], 3), round(z - 0.46 + RAIL_STACK[1], 3)) for x, z in STACKS]
ALL_IN = ((0.2, 0.4), (0.08, 0.61))  # the hands, behind the stack
# A stack that far further in over the felt, its chips by size and the hands' push: a seat whose right side runs
# towards the padded rail has its stack there, or part of it would lie under the rail.
AHEAD = 0.09
AHEAD_STACK = (0.22, 0.46 + AHEAD)
AHEAD_STACKS = [(x, round(z + AHEAD, 3)) for x, z in STACKS]
AHEAD_ALL_IN = tuple((x, z + AHEAD) for x, z in ALL_IN)
# A stack before the left arm, its chips by size as STACKS about it, the hands' push and where it goes: a seat whose
# felt ends at its right, beside the dealer, has its stack there, or it would stand beyond the table, clear of its
# left neighbour's stack, of its cards where they are held and where they are turned up, and of its dealer button.
LEFT_STACK = (-0.135, 0.5)
LEFT_PUSHED = (LEFT_STACK[0], 0.69)
LEFT_STACKS = [(round(x - 0.22 + LEFT_STACK[0], 3), round(z - 0.46 + LEFT_STACK[1], 3)) for x, z in STACKS]
LEFT_ALL_IN = ((LEFT_STACK[0] - 0.02, 0.44), (LEFT_STACK[0] - 0.02, 0.63))

# From the hold'em dealer. The board is in the order of dealing; seats lie clockwise, from the left.
DECK, BURN, POT = (-0.1, 0.33), (0.3, 0.42), (0, 0.64)
BOARD = [(0.2 - 0.1 * card, 0.52) for card in range(5)]
SEAT_HEADINGS = [20 * seat - 80 for seat in range(9)]


def over(point, height=0, held=FLAT, curl=10):
    """A hand that rests on the felt at that point, or is that far above it."""
    return Hand((point[0], FELT + 0.025 + height, point[1]), held, curl)
