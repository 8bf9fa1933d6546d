"""The hold'em dealer, who holds the deck in the left hand and deals with the right."""

import math

from avatar.acting import furniture as f
from avatar.acting.furniture import over
from avatar.acting.performance import Blend, Clip, Repertoire
from avatar.acting.posing import EDGE, GRIP, INWARD, PALM_UP, STANDING, add

AT_EASE = {**STANDING, "torso": (3, 0, 0), "head": (4, 0, 0), "right": over((0.09, 0.27), 0.02, INWARD, 25), "left": over((-0.09, 0.27), 0.02, INWARD, 25)}
ON_DECK = over(add(f.DECK, (0.07, 0)), 0.13, INWARD, 40)
READY = {**AT_EASE, "head": (10, 0, 0), "left": over(f.DECK, 0.08, ((-0.4, 0.1, 1), PALM_UP[1]), 45), "right": ON_DECK}
LOOK_DOWN = (24, 0, 0)


def idle(pose):
    return (Clip(pose, loop=True).hold(1).to(1, head=add(pose["head"], (0, 22, 0))).hold(1).to(1.5, head=add(pose["head"], (0, -22, 0))).hold(1)
            .back(1).alive())


def towards(heading, height, held, curl=5):
    """The right hand stretched out to a seat, with the body following."""
    angle = math.radians(heading)
    return {"right": over((0.08 + 0.4 * math.sin(angle), 0.26 + 0.26 * math.cos(angle)), height, held, curl),
            "torso": (6, heading * 0.4, 0), "head": (8, heading * 0.7, 0)}


def pitch_card(heading):
    """The card leaves the hand at the marker."""
    flick = ((math.sin(math.radians(heading)), 0.1, 1), (0, -1, 0))
    facing = {"torso": (4, heading * 0.3, 0), "head": (10, heading * 0.6, 0)}
    return Clip(READY, **facing).to(0.16, **towards(heading, 0.12, flick)).mark().to(0.2, right=ON_DECK, **facing)


def place(point):
    """Lays a card down at the first marker, and has turned or left it at the second."""
    return Clip(READY).to(0.35, right=over(point, 0.01, GRIP, 35), head=LOOK_DOWN).mark()


def burn():
    return place(f.BURN).to(0.15, right=over(f.BURN, 0.06)).mark().back(0.3)


def reveal(point):
    return place(point).to(0.2, right=over(point, 0.1, EDGE, 35)).to(0.2, right=over(point, 0.02, PALM_UP)).mark().hold(0.15).back()


def flop():
    first, last = f.BOARD[0], f.BOARD[2]
    return place(last).to(0.2, right=over(last, 0.1, EDGE, 35)).to(0.15, right=over(last)).to(0.45, right=over(first), head=(24, 14, 0)).mark().hold(0.15).back()


def shuffle():
    def halves(x, height, curl):
        return {"hands": over((x, 0.4), height, ((-1, -0.3, 0.6), (0, -1, 0)), curl)}
    return (Clip(AT_EASE).to(0.35, head=LOOK_DOWN, **halves(0.05, 0.02, 40)).mark().swing(3, 0.22, halves(0.15, 0.07, 55), halves(0.06, 0.02, 15))
            .mark().to(0.4, **READY))


def push_pot():
    def behind(z):
        return {"hands": over((0.1, z), 0.03, EDGE, 20)}
    return Clip(READY).to(0.4, head=LOOK_DOWN, **behind(0.42)).mark().to(0.6, head=(6, 0, 0), mouth=1.6, **behind(f.POT[1] - 0.06)).mark().to(0.5, **AT_EASE)


def present(heading):
    """An open hand towards a player."""
    palm = ((math.sin(math.radians(heading)), 0.15, 1), PALM_UP[1])
    return Clip(READY).to(0.35, brows=0.7, **towards(heading, 0.18, palm)).mark().hold(0.35).back()


def generate(job):
    resting = Blend("idleX", {-1: idle(AT_EASE), 1: idle(READY)})
    dealer = Repertoire("holdem_dealer", "AnimationStateMachineTable_Dealer_Holdem", "Holdem_DealerAnim_Table", resting, fade=0.1)
    dealer.controller["parameters"] = {"idleX": -1}
    dealer.rest("Idle", "Idle")
    dealer.action("CardsShuffle_0", "CardsShuffle-0", shuffle())

    # The table asks for 0 (a hole card, to the seat "blendX" * 9), 3 (the result) and 6 (the burn card).
    deal = Blend("blendX", {round(seat / 9, 4): pitch_card(f.SEAT_HEADINGS[seat]) for seat in range(0, 9, 2)})
    for index in range(7):
        dealer.action("DealTheCards", f"DealTheCards-{index}", deal if index < 3 else push_pot() if index < 6 else burn())
    dealer.action("DealTheCards_Flop_0", "DealTheCards_Flop-0", flop())
    dealer.action("DealTheCards_Turn_0", "DealTheCards_Turn-0", reveal(f.BOARD[3]))
    dealer.action("DealTheCards_River_0", "DealTheCards_River-0", reveal(f.BOARD[4]))
    for seat, heading in enumerate(f.SEAT_HEADINGS):
        dealer.action("HoldemAction", f"HoldemAction-{seat}", present(heading))
    dealer.write(job)
