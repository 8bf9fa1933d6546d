"""What a player does at a card table, and the stool under them."""

from avatar.acting import furniture as f, gestures as g
from avatar.acting.emotions import CHAIR, CHIP
from avatar.acting.furniture import over
from avatar.acting.performance import Blend, Clip, Repertoire
from avatar.acting.posing import EDGE, GRIP, INWARD, PALM_UP, RAISED, STANDING, UPRIGHT, Hand, add, carried

ON_RAIL = Hand((0.13, f.RAIL + 0.025, 0.31), INWARD, 25, elbow=(1, -0.5, -0.3))
SEATED = {**STANDING, "hips": f.SEATED_HIPS, "torso": (7, 0, 0), "head": (5, 0, 0), "right": ON_RAIL, "left": ON_RAIL.mirrored(),
          "right_foot": (0.11, f.FOOTREST + 0.085, 0.2), "left_foot": (-0.11, f.FOOTREST + 0.085, 0.2)}
BESIDE_STOOL = {**STANDING, "root": (0.45, 0, -0.2), "root_turn": (0, -25, 0)}
LOOK_DOWN = (22, 0, 0)
ROCKING = {"0": 0, "0.5": -9, "1": -4, "1.5": -9, "2.1": 0}  # the pitch of stool and player, by time

# The table's bounds on which action may follow which.
STATES = {"Sit": "Sit", "Bring": "Ready", "Squeeze": "InGame", "Check": "InGame", "M_Pickup": "InGame", "M_Drop": "InGame", "AllIn": "InGame",
          "Fold": "EndGame", "Tie": "EndGame", "Turn": "EndGame", "Win": "Result", "Lose": "Result", "Exit": "Exit"}
# An idle's place in the blend is fixed by its index: see GamePlayerAnim_Property.
IDLES = [("Attentive", "🙂", (0, 0), {}),
         ("Arms folded", "😎", (-1, -1), {**g.ARMS_FOLDED, "torso": (-4, 0, 0), "head": (2, 0, 0)}),
         ("Pondering", "🤔", (-2, -2), {"right": g.AT_CHIN, "torso": (14, 0, 0), "head": (6, 0, 6), "mouth": 0.4})]


def idle(changes):
    pose = {**SEATED, **changes}
    return (Clip(pose, loop=True).hold(1).to(0.7, head=add(pose["head"], (0, 14, 0))).hold(1).to(1, head=add(pose["head"], (4, -12, 0))).hold(1)
            .back(0.8).hold(0.5).alive())


def _climbing():
    return {**SEATED, "root": (0.2, 0, -0.06), "root_turn": (0, -12, 0), "hips": (0, 0.86, 0), "torso": (14, 0, 6), "right_foot": (0.13, 0.14, 0)}


def sit(greets):
    clip = Clip(SEATED, **BESIDE_STOOL).hold(0.15).to(0.45, **_climbing()).back(0.45).mark()
    if greets:
        clip.to(0.3, right=g.aloft(0.33, 0.4, 0.16, RAISED, 0), **g.HAPPY).hold(0.4)
    return clip.back(0.3)


def leave(waves):
    clip = Clip(SEATED).to(0.4, **_climbing()).to(0.45, **BESIDE_STOOL)
    if waves:
        clip.swing(2, 0.22, {"right": g.aloft(0.3, 0.45, 0.16, RAISED, 0), **g.HAPPY}, {"right": g.aloft(0.45, 0.38, 0.16, RAISED, 0)})
    return clip.hold(0.15).mark().hold(0.1)


def bring(side):
    """Draws the dealt cards in; the marker is where they arrive."""
    def hands(point, height=0):
        if side == "hands":
            return {side: over(add(point, (0.05, -0.02)), height)}
        return {side: over(point, height)}
    return (Clip(SEATED).to(0.3, head=LOOK_DOWN, **hands(f.DEALT_CARDS, 0.05)).to(0.1, **hands(f.DEALT_CARDS)).to(0.4, **hands(f.HOLE_CARDS)).mark()
            .back(0.3))


def squeeze(tilt, shields):
    """Bends over the cards and lifts their near edge by "progress". Both hands keep off the cards' faces, which the
    table's view of the squeeze looks down onto from beyond them: the right one behind the near edge, on the padded
    rail, its fingers on the edge and rising with it; the left one beside the cards as a shield, or on the rail."""
    def peek(progress):
        on_rail = f.RAIL + 0.03 - f.FELT
        hand = over(add(f.HOLE_CARDS, (0.05, -0.12)), on_rail + 0.04 * progress, ((-0.3, 0.8 * progress - 0.4, 1), (0, -1, 0)), 45)
        cover = over(add(f.HOLE_CARDS, (-0.18, 0)), 0.03, EDGE, 35) if shields else over(add(f.HOLE_CARDS, (-0.1, -0.15)), on_rail, INWARD)
        return (Clip(SEATED).to(0.5, right=hand, left=cover, torso=(20 + 12 * progress, 0, 0), head=(24 + 10 * progress, 0, tilt * progress),
                                brows=progress, mouth=0.4)
                .mark().event("DragOn").hold(2.6).event("DragStop").hold(0.3).mark().event("DragOff").back(0.5))
    return Blend("progress", {0: peek(0), 1: peek(1)})


def check():
    def knuckles(height):
        return {"right": over((0.16, 0.44), height, GRIP, 100)}
    return (Clip(SEATED).to(0.25, **knuckles(0.1)).to(0.1, **knuckles(0.02)).mark().event("SoundCrash").swing(1, 0.11, knuckles(0.09), knuckles(0.02))
            .back(0.35))


def fold():
    return (Clip(SEATED).to(0.25, right=over(f.HOLE_CARDS), head=LOOK_DOWN, mouth=-0.6).mark()
            .to(0.22, right=over((0.06, 0.64), 0.1, ((0.3, 0.4, 1), (0, -1, 0)), 0), head=(8, -14, 0)).hold(0.15).back())


def sit_back():
    return Clip(SEATED).to(0.45, torso=(-6, 0, 0), head=(0, 0, 5), mouth=0.3, **g.ARMS_FOLDED).hold(0.7).back(0.45)


def turn_cards():
    return (Clip(SEATED).to(0.25, right=over(f.HOLE_CARDS, 0, GRIP, 45), head=LOOK_DOWN).to(0.25, right=over((0.04, 0.5), 0.18, EDGE, 45))
            .to(0.2, right=over(f.SHOWN_CARDS, 0.03, PALM_UP, 5), head=(4, 0, 0), brows=1).mark().hold(0.3).back())


HOLDING_CHIPS = {"right": over((0.18, 0.47), 0.13, GRIP, 65), "head": (18, 10, 0)}


def pick_up(stack, on=0):
    """From a stack `on` above the felt, looking the way it lies."""
    look = (22, 18 if stack[0] > 0 else -18, 0)
    return (Clip(SEATED).to(0.22, right=over(stack, on + 0.12, GRIP, 5), head=look).to(0.13, right=over(stack, on + 0.04, GRIP, 65)).mark()
            .to(0.2, **HOLDING_CHIPS))


def drop(pile, on=0):
    """Onto a pile `on` above the felt."""
    return (Clip(SEATED, **HOLDING_CHIPS).to(0.3, right=over(pile, on + 0.04, GRIP, 65), head=(14, 4, 0)).mark()
            .to(0.12, right=over(pile, on + 0.08, GRIP, 0)).back(0.35))


def all_in(flourish, path=f.ALL_IN, on=0):
    """The stack slides from the first marker to the second, the hands behind it from the path's start to its end, `on`
    above the felt."""
    def behind(point):
        return {"right": over(add(point, (0.07, 0)), on + 0.03, EDGE, 25), "left": over(add(point, (-0.09, 0)), on + 0.03, EDGE, 25)}
    start, end = path
    clip = Clip(SEATED).to(0.45, head=(20, 14, 0), brows=-1, brow_tilt=-12, **behind(start)).mark().to(0.8, head=(4, 0, 0), **behind(end)).mark()
    if flourish:
        clip.to(0.45, hands=carried(0.45, 0.12, 0.22, PALM_UP, 0), torso=(-8, 0, 0), head=(-6, 0, 0), brow_tilt=0, **g.HAPPY).hold(0.5)
    return clip.hold(0.15).back(0.5)


def thump():
    """Comes down at 0.55 s, when the chips of scattered_chips.yaml jump."""
    return (Clip(SEATED).to(0.4, hands=g.aloft(0.24, 0.3, 0.22), torso=(-4, 0, 0), **g.ANGRY)
            .to(0.15, hands=over((0.17, 0.42), 0.03, EDGE, 110), torso=(18, 0, 0), head=(14, 0, 0)).hold(0.7).back(0.5))


def rock():
    clip, now = Clip(SEATED), 0
    for time, pitch in list(ROCKING.items())[1:-1]:
        clip.to(float(time) - now, root_turn=(pitch, 0, 0), hands=g.aloft(0.15, 0.42, -0.12, UPRIGHT, 30), torso=(-6, 0, 0), head=(-8, 0, 0), eyes=0.6)
        now = float(time)
    return clip.back(float(list(ROCKING)[-1]) - now)


def time_chip():
    return (Clip(SEATED).to(0.3, right=over(f.STACKS[0], 0.04, GRIP, 65), head=(20, 14, 0)).to(0.3, right=carried(0.2, 0.25, 0.3, UPRIGHT, 70), head=(0, 0, 0), brows=1)
            .hold(0.3).to(0.25, right=over(f.BETS[0], 0.1, GRIP, 0)).mark().back())


def repertoire(emotions):
    resting = Blend(["idleX", "idleY"], {at: idle(changes) for _, _, at, changes in IDLES})
    player = Repertoire("seated", "AnimationStateMachineTable_Player", "GamePlayerAnim_Table", resting)
    for index, (title, emoji, _, _) in enumerate(IDLES):
        player.rest("Idle", f"Idle-{index}")
        emotions.list("Idle", index, title, emoji, price=400 * bool(index))

    for index, side in enumerate(("right", "right", "left", "hands")):
        player.action("Bring", f"Bring-{index}", bring(side))
    player.action("Check", "Check", check())
    player.action("Fold", "Fold", fold())
    player.action("Tie", "Tie", sit_back())
    player.action("Turn", "Turn", turn_cards())
    player.action("M_Pickup", "M_Pickup", Blend(["blendX", "blendY"], {stack: pick_up(stack) for stack in f.STACKS + f.AHEAD_STACKS + f.LEFT_STACKS}
                                                      | {stack: pick_up(stack, f.RAIL_TOP - f.FELT) for stack in f.RAIL_STACKS}))
    player.action("M_Drop", "M_Drop", Blend(["blendX", "blendY"], {pile: drop(pile) for pile in f.BETS}
                                                  | {pile: drop(pile, f.RAIL_TOP - f.FELT) for pile in f.RAIL_BETS}))
    player.action("Table_Time_Chip_0", "Table_Time_Chip-0", time_chip())

    def emotion(*what, **row):
        emotions.add(player, *what, **row)

    emotion("Sit", "Take a seat", "🪑", sit(False))
    emotion("Sit", "Hello all", "👋", sit(True), price=500)
    emotion("Exit", "Step away", "🚪", leave(False), stays=True)
    emotion("Exit", "Farewell", "🫡", leave(True), stays=True, price=500)
    for index in range(player.count("Sit")):
        player.controller[f"Sit-{index}"]["trigger"] = []
        # It cuts in, or the figure would be seen to rise first.
        player.controller.setdefault("transitions", []).append({"to": f"Sit-{index}", "trigger": f"Sit-{index}", "fade": 0})

    for index, (title, emoji) in enumerate((("Peek", "👀"), ("Guarded", "🫣"), ("Sly", "😏"), ("Secretive", "🤫"), ("Curious", "🧐"),
                                            ("Nervous", "😬"), ("Poker face", "😐"))):
        emotion("Squeeze", title, emoji, squeeze((0, 8, -14, -8, 18, 12, -3)[index], shields=index % 2), price=300 * bool(index))
    # The table adds 1 to the index for every seat but the two before the camera, screen seats 4 and 5.
    # The seat puts the place of its stack to the blend, so the hands go behind the stack on the felt or on the rail.
    # A stack on the rail has no room to slide: the hands close in behind it and push it where it lies.
    rail = ((f.RAIL_STACK[0] + 0.01, f.RAIL_STACK[1] - 0.03), (f.RAIL_STACK[0] + 0.01, f.RAIL_STACK[1]))
    def pushes(flourish):
        return Blend(["blendX", "blendY"], {f.STACKS[0]: all_in(flourish), f.AHEAD_STACKS[0]: all_in(flourish, f.AHEAD_ALL_IN),
                                            f.LEFT_STACKS[0]: all_in(flourish, f.LEFT_ALL_IN),
                                            f.RAIL_STACKS[0]: all_in(flourish, rail, f.RAIL_TOP - f.FELT)})
    for title, emoji, flourish in (("All in", "💰", False), ("Bring it on", "🔥", True)):
        emotion("AllIn", title, emoji, pushes(flourish), price=800 * flourish)
        player.action("AllIn", f"AllIn-{player.count('AllIn')}", pushes(flourish))
    emotion("Win", "Hooray", "🙌", g.cheer(SEATED), type="Good")
    emotion("Win", "Yes!", "💪", g.fist_pump(SEATED), type="Good", price=600)
    emotion("Lose", "Sigh", "😞", g.sigh(SEATED), type="Bad")
    emotion("Lose", "Despair", "😩", g.despair(SEATED), type="Bad", price=600)

    for title, emoji, clip, row in (
            ("Nice hand", "👍", g.thumbs_up(SEATED), {"type": "Good"}), ("Applause", "👏", g.clap(SEATED), {"type": "Good"}),
            ("Laugh", "😂", g.laugh(SEATED), {"type": "Good"}), ("Shrug", "🤷", g.shrug(SEATED), {}),
            ("Hurry up", "⏰", g.tap_watch(SEATED), {"type": "Bad"}), ("Yawn", "🥱", g.yawn(SEATED), {}), ("Stretch", "🙆", g.stretch(SEATED), {}),
            ("Let me think", "🧠", g.think(SEATED), {}),
            ("Furious", "😡", thump(), {"type": "Bad", "connect": CHIP, "condition": "Thump"}),
            ("Lean back", "😌", rock(), {"connect": CHAIR, "condition": "Rock"})):
        emotion("TableAct", title, emoji, clip, price=300, **row)

    for kind, state in STATES.items():
        player.kinds[kind]["AnimState"] = state
    return player


def stool():
    steel, top = {"color": "#C9A45A", "gloss": 0.8}, f.SEAT
    shapes = [{"shape": "Cylinder", "size": [0.42, 0.09, 0.42], "round": 0.035, "position": [0, top - 0.045, 0], "color": "#8E2238", "segments": 24},
              {"shape": "Box", "size": [0.36, 0.2, 0.05], "round": 0.024, "position": [0, top + 0.17, -0.2], "rotation": [-8, 0, 0], "color": "#8E2238"},
              {"shape": "Cylinder", "size": [0.025, 0.2, 0.025], "position": [0.1, top + 0.02, -0.19], "mirror": True, **steel},
              {"shape": "Cylinder", "size": [0.06, top - 0.08, 0.06], "position": [0, top / 2 - 0.04, 0], **steel},
              {"shape": "Torus", "size": [0.46, 0.025, 0.46], "position": [0, f.FOOTREST - 0.012, 0], "segments": 24, **steel},
              {"shape": "Box", "size": [0.46, 0.02, 0.02], "position": [0, f.FOOTREST - 0.012, 0], **steel},
              {"shape": "Cylinder", "size": [0.44, 0.03, 0.44], "round": 0.012, "position": [0, 0.015, 0], "segments": 24, **steel}]
    rocking = {time: [pitch, 0, 0] for time, pitch in ROCKING.items()}
    controller = {"fade": 0.15, "Default": {"trigger": "ReturnIdle"},
                  "Idle-0": {"trigger": "Idle-0", "length": 0.033, "speedBy": "Idle-0-Speed", "next": "Default"},
                  "Rock": {"trigger": "Rock", "next": "Default", "ease": "InOutSine", "Model": {"rotation": rocking}}}
    return {"Animator": {"controller": controller}, "CharacterAction": {}, "BaseChair": {"PlayerChair": True},
            "children": [{"name": "Model", "MeshRenderer": {"model": {"shapes": shapes}}}, {"name": "Shadow", "ContactShadow": {"size": [0.7, 0.7]}}]}
