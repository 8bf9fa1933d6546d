"""The nine-seat table that every hold'em room shows: felt, rail, dealer, chairs, and an anchor for each seat at which
the seat's own objects are placed (`Seat0` to `Seat8`, the screen's seats: the player's own is 4, opposite the
dealer). The room around it is the scene's, which also takes the seats' places for the avatars (`Background`)."""

from avatar.acting import furniture as f
from tables.holdem import layout as t

FELT = {"color": "#187A52", "shade": "#0B4533", "gloss": 0.1}
WOOD = {"color": "#4A2B1B", "shade": "#24140C", "gloss": 0.5}
LEATHER = {"color": "#2A1E1A", "shade": "#140E0C", "gloss": 0.7}
GOLD = {"color": "#F6C453", "gloss": 0.9}


def extent(radii):
    """The width, depth and middle (z) of an oval that is cut straight where the dealer stands."""
    depth = t.CENTRE[1] + radii[1] - t.DEALER_EDGE
    return radii[0] * 2, depth, t.DEALER_EDGE + depth / 2


def model():
    cx, cz = t.CENTRE
    width, depth, middle = extent(t.FELT_RADII)
    corner = min(t.FELT_RADII[1], depth / 2) * 0.95
    tube = t.RAIL_WIDTH
    return {"shapes": [
        {"shape": "Shadow", "size": [width + 1.2, 1, depth + 1], "round": 0.6, "position": [cx, 0.01, middle]},
        # Two pedestals under the felt.
        {"repeat": [-0.55, 0.55], "shape": "Cylinder", "size": [0.5, t.FELT - 0.1, 0.5], "taper": 0.55,
         "position": ["$(item)", (t.FELT - 0.1) / 2, middle], **WOOD},
        {"repeat": [-0.55, 0.55], "shape": "Cylinder", "size": [0.8, 0.06, 0.8], "round": 0.02, "segments": 32, "position": ["$(item)", 0.03, middle], **WOOD},
        {"shape": "Box", "size": [width + tube, 0.1, depth + tube], "corner": corner + tube / 2, "position": [cx, t.FELT - 0.06, middle],
         "segments": 48, **WOOD},
        {"shape": "Box", "size": [width, 0.03, depth], "corner": corner, "position": [cx, t.FELT - 0.005, middle], "segments": 48, **FELT},
        # The padded rail round it.
        {"shape": "Torus", "size": [width + tube * 0.8, tube, depth + tube * 0.8], "corner": corner + tube / 2,
         "position": [cx, t.RAIL - tube / 2 + 0.02, middle], "segments": 48, **LEATHER},
        # A gold line round the felt, and the place of the board.
        {"shape": "Torus", "size": [width - 0.2, 0.012, depth - 0.2], "corner": corner - 0.1,
         "position": [cx, t.FELT + 0.012, middle], "segments": 48, **GOLD, "glow": 0.3},
        {"shape": "Box", "size": [0.62, 0.004, 0.16], "corner": 0.04, "position": [0, t.FELT + 0.012, f.BOARD[2][1]],
         "color": "#157A52", "shade": "#157A52"},
    ]}


def seat_node(index):
    x, z, yaw = t.SEATS[index]
    return {"name": f"Seat{index}", "position": [x, 0, z], "rotation": [0, yaw, 0], "children": [
        {"use": "avatar/acting/stool", "name": f"Chair{index}"},
        {"name": "HoleCards", "position": [f.HOLE_CARDS[0], t.FELT, f.HOLE_CARDS[1]]},
        {"name": "ShownCards", "position": [f.SHOWN_CARDS[0], t.FELT, f.SHOWN_CARDS[1]]},
        {"name": "Stacks", "position": [0, t.FELT, 0]},
        {"name": "Bets", "position": [0, t.FELT, 0]},
        {"name": "Head", "position": [0, 1.25, 0]},
    ]}


def generate(job):
    job.add("holdem_table.yaml", {
        "children": [
            {"name": "Table", "MeshRenderer": {"model": model()}},
            {"use": "avatar/acting/dealer", "name": "Dealer"},
            {"name": "Board", "position": [0, t.FELT, f.BOARD[2][1]]},
            {"name": "Pot", "position": [f.POT[0], t.FELT, f.POT[1]]},
            {"name": "Deck", "position": [f.DECK[0], t.FELT, f.DECK[1]]},
            {"name": "Seats", "children": [seat_node(index) for index in range(9)]},
        ]})
    job.add("holdem_background.yaml", {"Background": {
        "gameType": "HolemMulti",
        "multiSeatPos": [{"position": [x, 0, z], "rotation": yaw} for x, z, yaw in t.SEATS]}})
