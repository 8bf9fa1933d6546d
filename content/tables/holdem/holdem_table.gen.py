"""The nine-seat table that every hold'em room shows: felt, rail, dealer, chairs, and an anchor for each seat at which
the seat's own objects are placed (`Seat0` to `Seat8`, the screen's seats: the player's own is 4, opposite the
dealer). The room around it is the scene's, which also takes the seats' places for the avatars (`Background`)."""

import math

from avatar.acting import furniture as f
from tables.holdem import layout as t

FELT = {"color": "#0E5A3C", "shade": "#062B1E", "gloss": 0.1}
WOOD = {"color": "#4A2B1B", "shade": "#24140C", "gloss": 0.5}
LEATHER = {"color": "#2A1E1A", "shade": "#140E0C", "gloss": 0.7}
GOLD = {"color": "#F6C453", "gloss": 0.9}
# Where a seat's box lies in the view from above, in front of the seat. The two seats beside the player's own have the
# pot between them: theirs come nearer their seats, clear of it. The player's own seat, whose box a watcher sees, has
# the pot in front of it: its box comes nearer still, so that the box and its bet keep under the pot.
HUD_TOP = {3: (0, 0.08), 4: (0, 0.04), 5: (0, 0.08)}
# Where a seat's dealer button lies, on the felt left of its cards. Over the felt of the seat in front of the lenses, the
# player's own, stand the pot and the line of whose turn it is in either view, and the boxes of the seats beside at its
# sides: its button lies on top of the padded rail before its player instead, left of the player's arms.
DEALER_BUTTON = {4: (-0.42, t.RAIL_WIDTH * 0.6 + f.RAIL_SPAN[0] + 0.02)}
# Where a seat's bets lie. That seat's felt lies under the pot in one view or the other, or behind the padded rail: its
# bets lie on top of the rail too, right of the arms, clear of the player's head and of the boxes beside.
RAIL_BETS = {4}
# Where a seat's stack lies and where an all-in pushes it. That seat's stack lies on top of the rail too, left of the
# arms, beside its dealer button: the rest of the rail lies under its player's head or its box, and the felt beyond it
# under the pot. The rail leaves it no room to go forward, so all in, the stack stays where it lies. The seat on the
# player's left has its right side towards that rail: its stack lies further in over the felt, or half of it would lie
# under the rail, what showed of it just behind the player's own stack. The seat at the dealer's left has its right
# side towards the dealer, where the felt ends: its stack lies before its left arm, or it would stand beyond the table.
STACKS = {0: (f.LEFT_STACK, f.LEFT_PUSHED), 4: (f.RAIL_STACK, f.RAIL_STACK), 5: (f.AHEAD_STACK, (0.1, 0.7))}
PICKS = {0: f.LEFT_STACKS, 4: f.RAIL_STACKS, 5: f.AHEAD_STACKS}  # where the hand picks up each size of chip


def extent(radii):
    """The width, depth and middle (z) of an oval that is cut straight where the dealer stands."""
    depth = t.CENTRE[1] + radii[1] - t.DEALER_EDGE
    return radii[0] * 2, depth, t.DEALER_EDGE + depth / 2


def felt():
    """The felt's width, depth, middle (z) and the radius of its corners."""
    width, depth, middle = extent(t.FELT_RADII)
    return width, depth, middle, min(t.FELT_RADII[1], depth / 2) * 0.95


def model():
    cx, cz = t.CENTRE
    width, depth, middle, corner = felt()
    tube = t.RAIL_WIDTH
    return {"shapes": [
        {"shape": "Shadow", "size": [width + 1.2, 1, depth + 1], "round": 0.6, "position": [cx, 0.01, middle]},
        # Two pedestals under the felt.
        {"repeat": [-0.55, 0.55], "shape": "Cylinder", "size": [0.5, t.FELT - 0.1, 0.5], "taper": 0.55,
         "position": ["$(item)", (t.FELT - 0.1) / 2, middle], **WOOD},
        {"repeat": [-0.55, 0.55], "shape": "Cylinder", "size": [0.8, 0.06, 0.8], "round": 0.02, "segments": 32, "position": ["$(item)", 0.03, middle], **WOOD},
        {"shape": "Box", "size": [width + tube, 0.1, depth + tube], "corner": corner + tube / 2, "position": [cx, t.FELT - 0.06, middle],
         "segments": 48, **WOOD},
        # Its top is the felt's height, on which cards and chips lie.
        {"shape": "Box", "size": [width, 0.03, depth], "corner": corner, "position": [cx, t.FELT - 0.015, middle], "segments": 48, **FELT},
        # The padded rail round it.
        {"shape": "Torus", "size": [width + tube * 0.8, tube, depth + tube * 0.8], "corner": corner + tube / 2,
         "position": [cx, t.RAIL - tube / 2 + 0.02, middle], "segments": 48, **LEATHER},
        # The place of the board.
        {"shape": "Box", "size": [0.62, 0.004, 0.16], "corner": 0.04, "position": [0, t.FELT + 0.0005, f.BOARD[2][1]],
         "color": "#0D5438", "shade": "#0D5438"},
    ]}


def felt_line():
    """A gold line round the felt, inlaid, standing less high than a card lies, so that the cards that cross it lie
    over it. It runs under the player's own cards as they are held, so it is a layer of its own, which the squeeze's
    lens leaves out: the cards stand on plain felt there."""
    width, depth, middle, corner = felt()
    return {"name": "FeltLine", "layer": "FeltLine", "MeshRenderer": {"model": {
        "shape": "Torus", "size": [width - 0.2, 0.012, depth - 0.2], "corner": corner - 0.1,
        "position": [t.CENTRE[0], t.FELT - 0.003, middle], "segments": 48, **GOLD, "glow": 0.3}}}


def on_felt(point, height=0.0):
    return [point[0], t.FELT + height, point[1]]


# The shape that the table's views are framed for.
DESIGN_ASPECT = 16 / 9


# How a lens meets a screen of another shape than the one it is framed for.
FRAMINGS = {
    # The whole frame stays on the screen: a narrower one sees more above and below, so that the seats at its sides
    # stay in sight. For the views of the whole table.
    "whole": "fitAspect",
    # The frame's height: a narrower screen loses some of the sides, a wider one sees more at them.
    "height": None,
}


def rig(name, position, turn, tilt, fov=40, framing="height", push=None, roll=0, fit=None, layers=None):
    """A camera rig: the rig turns, the lens below it tilts and may roll about its line of sight. Off until the table
    needs it. A posed shot does not show what lies under or over its frame at a narrower screen. One that draws into a
    picture keeps its field of view whatever its shape, or, given the shape that it `fit`s, keeps its sides in a
    narrower picture. Given `layers`, it draws only those. A rig that a drag draws in (`push`, in metres) moves its
    lens that far along its line of sight and keeps its tilt."""
    lens = {"fieldOfView": fov, "background": "#0B0E1C", "backgroundTop": "#1C2450"}
    if FRAMINGS[framing]:
        lens[FRAMINGS[framing]] = DESIGN_ASPECT
    if fit:
        lens["fitAspect"] = fit
    if layers:
        lens["layers"] = layers
    control = {"_TargetCamara": "Lens", "startRot": tilt, "endRot": tilt - 20, "isZoomAtive": True}
    if push is not None:
        down = math.radians(tilt)
        control |= {"ZoomTargetPos": [0, round(-push * math.sin(down), 4), round(push * math.cos(down), 4)], "ZoomEndRotX": tilt}
    return {"name": name, "active": False, "position": position, "rotation": [0, turn, 0], "CameraControl": control,
            "children": [{"name": "Lens", "rotation": [tilt, 0, roll], "Camera": lens}]}


def dealer_button(index, yaw):
    """Its letter lies on the felt the way up that the views of the table, all from the player's own side, read it,
    whichever way the seat faces."""
    x, z = DEALER_BUTTON.get(index, (-0.2, 0.6))
    # Its disc is 0.014 high about its middle.
    height = f.RAIL_TOP + 0.007 if index in DEALER_BUTTON else t.FELT + 0.004
    return {"name": "DealerButton", "position": [x, height, z], "children": [
        {"name": "Disc", "MeshRenderer": {"model": {"shape": "Cylinder", "size": [0.075, 0.014, 0.075], "round": 0.005, "segments": 24,
                                                      "color": "#F2F4FB", "shade": "#98A2C8", "gloss": 0.6}}},
        {"name": "Letter", "position": [0, 0.0085, 0], "rotation": [90, 180 - yaw, 0],
         "TextMesh": {"text": "D", "size": 0.045, "color": "#161B33", "weight": 800}}]}


def break_sign():
    """Stands on the felt while its player sits out, where the seat's cards would lie, leaning back so that the
    cameras round the table and above it can read it."""
    return {"name": "BreakSign", "position": on_felt((0, 0.64), 0.0), "children": [
        {"name": "Plate", "position": [0, 0.03, 0], "rotation": [60, 180, 0],
         "MeshRenderer": {"model": {"shape": "Box", "size": [0.3, 0.1, 0.012], "corner": 0.025, "color": "#161B33", "shade": "#0B0E1C"}},
         "Glow": {"size": [0.38, 0.17], "color": "#F6C45340"}},
        {"name": "Label", "position": [0, 0.041, 0], "rotation": [60, 180, 0],
         "TextMesh": {"text": "AWAY", "size": 0.06, "color": "#F6C453", "weight": 800}}]}


def seat_node(index):
    """A seat and all it holds, in its own space. `HoldemPlayer` finds its parts by these names."""
    x, z, yaw = t.SEATS[index]
    dealt = [{"use": "tables/common/cards/card", "name": f"Dealt{k}", "active": False,
              "position": on_felt((f.DEALT_CARDS[0] + (k - 0.5) * 0.06, f.DEALT_CARDS[1]), 0.004 + k * 0.001),
              "rotation": [0, (k - 0.5) * 8, 0], "CardControl": {}} for k in range(2)]
    bets, height = (f.RAIL_BETS, f.RAIL_TOP - t.FELT) if index in RAIL_BETS else (f.BETS, 0)
    stack, pushed = STACKS.get(index, ((0.22, 0.46), (0.1, 0.7)))
    stack_height = f.RAIL_TOP - t.FELT if stack == f.RAIL_STACK else 0
    piles = [{"use": "tables/common/chips/pile", "name": f"Bet{k}", "position": on_felt(bets[k], height + 0.0015)} for k in range(3)]
    picks = PICKS.get(index, f.STACKS)
    blends = {"DropBlend": [list(point) for point in bets], "PickUpBlend": [list(point) for point in picks],
              "DealerTakeoutFrame": 24}
    return {"name": f"Seat{index}", "position": [x, 0, z], "rotation": [0, yaw, 0],
            "HoldemPlayer": {"PosIndex": index, "MyChips": "Stack", "MyChipsDummy": "PushedStack", "BetChips": "BetStack",
                             "BetChipList": ["Bet0", "Bet1", "Bet2"], "HandChip": "HandChip", "cardAniList": ["Dealt0", "Dealt1"],
                             "SqueezeCamera": "SqueezeCamera", "WinCamera": "WinCamera", "AllinCamera": "AllinCamera",
                             "HighlightCamera": "HighlightCamera/Lens",
                             "HUDPos": "Head", "HUDTopPos": "HudTop", "ChatStickerPos": "Sticker",
                             "DealerButton": "DealerButton", "OnBreakPanel": "BreakSign", "_playerCollider": "Click"},
            "PointData": blends,
            "children": [
        # Where a press on the seated player lands: on a layer of its own, which the pointer's rays look for.
        {"name": "Click", "layer": "OtherPlayer", "BoxCollider": {"size": [0.55, 1.3, 0.55], "center": [0, 0.8, 0]},
         "PlayerRaycastObject": {}},
        {"use": "avatar/acting/stool", "name": f"Chair{index}"},
        {"name": "HoleCards", "position": on_felt(f.HOLE_CARDS)},
        {"name": "ShownCards", "position": on_felt(f.SHOWN_CARDS)},
        {"use": "tables/common/chips/seat_chips", "name": "Stack", "position": on_felt(stack, stack_height + 0.0015)},
        {"use": "tables/common/chips/seat_chips", "name": "PushedStack", "position": on_felt(stack, stack_height + 0.0015)},
        {"use": "tables/common/chips/seat_chips", "name": "BetStack", "position": on_felt(pushed, stack_height + 0.0015)},
        *piles,
        {"use": "tables/common/chips/pile", "name": "HandChip", "active": False},
        *dealt,
        dealer_button(index, yaw),
        break_sign(),
        {"name": "Head", "position": [0, 1.42, 0.1]},
        {"name": "HudTop", "position": on_felt(HUD_TOP.get(index, (0, 0.3)), 0.05)},
        {"name": "Sticker", "position": [0.25, 1.5, 0.1]},
        # Onto the player's own two cards as they are bent up, from over the felt just beyond them, steeply down with
        # a long lens, into the squeeze view's picture: the cards fill its middle, bent up or not, with no more of the
        # padded rail than a strip along its foot; the faces turn towards the lens as they rise, the hands that lift
        # them stay behind them or beside them, and the player's head lies beyond the frame; a drag draws the lens a
        # little nearer; a picture narrower for its height than the cards need keeps their sides and sees more of the
        # felt above and below them; it leaves out the felt's gold line, which runs under the cards. The lens is
        # rolled over, so that the cards read the way up that the player holds them, not as the far side of the table
        # sees them. Onto the winner's face, from over the felt at its height, a little down, in front of the dealer's
        # head for the seat across from the dealer, with a long lens: a winner leaning in over the cards comes nearer
        # the lens more than lower in the view; the face, brows to mouth, between the lobby's controls along the top
        # and the panels of the outcome along the foot of the screen, turning the hand up, at rest and through the win;
        # keeping the frame's height, so that the face stays there on a screen of any shape. The lens is long enough
        # that the players on either side, whose heads lean in over the felt, stand at the view's edges, out of the
        # middle half of a 21:9 screen too; the pot that the arms pull in lies under the panels. Onto the player who
        # goes all in and the chips pushed in, face on from above the middle of the table, out of the arms' reach:
        # the player's head at the top of the view, the stack and the bet below it; the neighbours, at the player's
        # depth, cover neither.
        rig("SqueezeCamera", [0, 1.55, 0.74], 180, 68.5, 17, push=0.05, roll=180, fit=1.05,
            layers=["all", "-FeltLine"]),
        rig("WinCamera", [0, 1.55, 1.4], 180, 11, 29),
        rig("AllinCamera", [0, 2.3, 1.3], 180, 47, 48),
        portrait("HighlightCamera", [0, 1.45, 1.05], 10, 30),
    ]}


def portrait(name, position, tilt, fov):
    """A camera that draws its seat's player, face on, into a picture of the showdown highlight; off until then."""
    return {"name": name, "position": position, "rotation": [0, 180, 0], "children": [
        {"name": "Lens", "active": False, "rotation": [tilt, 0, 0],
         "Camera": {"fieldOfView": fov, "background": "#161B33", "backgroundTop": "#2C3560"}}]}


def table_cameras():
    """The two views that the player chooses between, above the own seat and from above, then the close ones. The
    first looks down past the player's own head, so that the own avatar stays at the foot of the view, and keeps the
    far seats below the lobby's top bar. The showdown's looks down onto the whole table from high over the player's
    seat: the big cards of every seat, which hang from the far players' brows and from the near players' laps, stand
    over their players clear of the screen's edges and of the top bar on a screen of any shape, and no head covers the
    board or a hand turned up on the felt."""
    surround = rig("HoldemCamera", [0, 3.5, 2.8], 180, 53, 50, framing="whole")
    surround["active"] = True
    surround["children"][0]["tag"] = "MainCamera"
    return [surround, rig("TopViewCamera", [0, 4.3, 2.1], 180, 72, 46, framing="whole"),
            rig("ShowDownCamera", [0, 5.4, 2.4], 180, 72, 40, framing="whole"),
            rig("DealerCamera", [0, 1.6, 1.4], 180, 22, 54, framing="whole"),
            rig("HighlightDealerCamera", [0, 1.5, 1.05], 180, 6, 30)]


def generate(job):
    job.add("holdem_table.yaml", {
        "children": [
            {"name": "Table", "MeshRenderer": {"model": model()}},
            felt_line(),
            {"use": "avatar/acting/dealer", "name": "Dealer"},
            {"name": "Board", "position": [0, t.FELT, f.BOARD[2][1]]},
            {"name": "Pot", "position": [f.POT[0], t.FELT, f.POT[1]]},
            {"name": "Deck", "position": [f.DECK[0], t.FELT, f.DECK[1]]},
            # The shuffler deals from the dealer's hand; its own clips follow the dealer's.
            {"name": "Shuffler", "Animator": {}, "CardSuffle": {"DealerHand": "DealerHand"},
             "children": [{"name": "DealerHand", "position": [f.DECK[0], t.FELT + 0.03, f.DECK[1]]}]},
            # Board, burnt and shuffled cards, placed only by their clips, in the dealer's own space.
            {"name": "Cards", "position": [0, t.FELT, 0]},
            {"use": "tables/common/chips/pot", "name": "PotStacks", "position": [f.POT[0], t.FELT + 0.0015, f.POT[1]]},
            {"name": "Seats", "children": [seat_node(index) for index in range(9)]},
            *table_cameras(),
        ]})
    job.add("holdem_background.yaml", {"Background": {
        "gameType": "HolemMulti",
        "multiSeatPos": [{"position": [x, 0, z], "rotation": yaw} for x, z, yaw in t.SEATS]}})
