"""A nine-seat table laid with the card tables' objects: seats with their stacks, piles and cards, the pot, the board,
the dealer and four views. The journeys fill them in."""

import math

from avatar.acting import furniture as f

SEATS = 9
TABLE = (2.5, 1.45)  # the felt's width and depth
SEAT_RADIUS = (1.62, 1.12)  # where the figures sit
FIGURES = ["avatar/dealers/man.mesh", "avatar/dealers/woman.mesh", "avatar/dealers/woman_b.mesh"]
OWN_SEAT = 4


def heading(seat):
    """Round the table from the dealer's left; the player's own seat is nearest the camera."""
    return 40 + 35 * seat


def seat_pose(seat):
    angle = math.radians(heading(seat))
    x, z = SEAT_RADIUS[0] * math.sin(angle), SEAT_RADIUS[1] * math.cos(angle)
    return [round(x, 3), 0, round(z, 3)], round(math.degrees(math.atan2(-x, -z)), 2)


def on_felt(point, height=0.0):
    return [point[0], f.FELT + height, point[1]]


def seat(i):
    position, turn = seat_pose(i)
    cards = [{"use": "tables/common/cards/card", "name": f"Card{k}", "position": on_felt((f.HOLE_CARDS[0] + (k - 0.5) * 0.07, f.HOLE_CARDS[1]), 0.002 + k * 0.001),
              "rotation": [0, (k - 0.5) * 10, 0]} for k in range(2)]
    return {
        "name": f"Seat{i}", "position": position, "rotation": [0, turn, 0],
        "children": [
            {"use": "avatar/acting/stool", "name": "Chair"},
            {"name": "Player", "Skeleton": {"mesh": "avatar/skeleton.mesh"}, "SkinnedMeshRenderer": {"mesh": FIGURES[i % len(FIGURES)]},
             "Animator": {"controller": "avatar/acting/seated.controller"}, "ContactShadow": {"size": [0.8, 0.65]},
             "BoxCollider": {"size": [0.5, 1.2, 0.5], "center": [0, 0.8, 0]}},
            {"use": "tables/common/chips/seat_chips", "name": "Stack", "position": on_felt((0.2, 0.44), 0.0015)},
            {"use": "tables/common/chips/pile", "name": "Bet", "position": on_felt(f.BETS[0], 0.0015)},
            *cards,
            {"name": "HudTarget", "position": on_felt((0, 0.3), 0.02)},
            {"name": "HudTopTarget", "position": on_felt((0, 0.3), 0.05)},
            {"name": "HudEmptyTarget", "position": [0, 1.0, 0]},
        ],
    }


def table():
    width, depth = TABLE
    gold = {"color": "#F6C453", "gloss": 0.9}
    return {"shapes": [
        {"shape": "Shadow", "size": [width + 1.6, 1, depth + 1.4], "round": 0.8, "position": [0, 0.005, 0]},
        {"shape": "Cylinder", "size": [0.7, 0.06, 0.5], "position": [0, 0.03, 0], "color": "#2A1A12", "gloss": 0.4, "segments": 32},
        {"shape": "Cylinder", "size": [0.34, f.FELT - 0.1, 0.24], "position": [0, f.FELT / 2, 0], "color": "#3A2418", "gloss": 0.4, "segments": 24},
        {"shape": "Box", "size": [width + 0.1, 0.08, depth + 0.1], "corner": (depth + 0.1) / 2, "position": [0, f.FELT - 0.05, 0],
         "color": "#2A1A12", "segments": 48},
        {"shape": "Box", "size": [width, 0.04, depth], "corner": depth / 2, "position": [0, f.FELT - 0.02, 0], "color": "#116445",
         "shade": "#0B4533", "segments": 64},
        {"shape": "Torus", "size": [width + 0.08, 0.14, depth + 0.08], "corner": (depth + 0.08) / 2, "position": [0, f.FELT + 0.02, 0],
         "color": "#4A2E1E", "shade": "#2A1A12", "gloss": 0.7, "segments": 64},
        {"shape": "Torus", "size": [width - 0.04, 0.018, depth - 0.04], "corner": (depth - 0.04) / 2, "position": [0, f.FELT + 0.004, 0],
         "segments": 64, **gold},
        {"shape": "Torus", "size": [width * 0.62, 0.008, depth * 0.5], "corner": depth * 0.25, "position": [0, f.FELT + 0.001, 0.06],
         "color": "#F6C45388", "glow": 0.6, "segments": 48},
    ]}


def board():
    return [{"use": "tables/common/cards/card", "name": f"Board{k}", "position": [0.16 * k - 0.32, f.FELT + 0.002, 0.14], "scale": 1.45} for k in range(5)]


def camera(name, position, tilt, turn=0, active=False, fov=38):
    return {"name": name, "active": active, "position": position, "rotation": [0, turn, 0],
            "CameraControl": {"_TargetCamara": "Lens", "startRot": tilt, "endRot": tilt - 20, "isZoomAtive": True},
            "children": [{"name": "Lens", "rotation": [tilt, 0, 0], "Camera": {"fieldOfView": fov, "background": "#0B0E1C", "backgroundTop": "#1C2450"}}]}


def world():
    own, own_turn = seat_pose(OWN_SEAT)
    world = {"name": "World", "layer": "Default", "Lighting": {"keyDirection": [0.35, -0.8, 0.45], "key": "#E8C9A0", "sky": "#39447A", "ground": "#1A1420", "rim": "#6F86E8",
                                                               "fog": "#0B0E1C", "fogRange": [9, 30]},
             "children": [
                 {"name": "Floor", "MeshRenderer": {"model": {"shape": "Cylinder", "size": [14, 0.02, 14], "color": "#151A33", "shade": "#0B0E1C",
                                                             "segments": 48}}},
                 {"name": "Carpet", "position": [0, 0.012, 0], "MeshRenderer": {"model": {"shape": "Box", "size": [5.4, 0.01, 4.2], "corner": 1.8,
                                                                                         "color": "#4A1E2C", "shade": "#2A1020", "segments": 48}}},
                 {"name": "Table", "MeshRenderer": {"model": table()}},
                 {"name": "Halo", "position": [0, f.FELT + 0.01, 0.1], "Glow": {"size": 3.2, "color": "#F6C45322"}},
                                  {"name": "Dealer", "position": [0, 0, TABLE[1] / 2 + 0.32], "rotation": [0, 180, 0], "children": [
                     {"name": "Figure", "Skeleton": {"mesh": "avatar/skeleton.mesh"}, "SkinnedMeshRenderer": {"mesh": "avatar/dealers/woman.mesh"},
                      "ContactShadow": {"size": [0.8, 0.65]}}]},
                 {"use": "tables/common/chips/pot", "name": "Pot", "position": [0, f.FELT + 0.0015, -0.05]},
                 *board(),
                 *[seat(i) for i in range(SEATS)],
                 camera("Surround", [own[0] * 1.5, 3.05, own[2] * 1.5], 47, own_turn, active=True, fov=50),
                 camera("Top", [0, 4.4, -0.75], 78, 0, fov=44),
                 camera("Seat", [own[0] * 0.8, 1.62, own[2] * 0.8], 66, own_turn, fov=46),
                 camera("Dealer", [0, 1.7, TABLE[1] / 2 + 0.9], 30, 180, fov=50),
             ]}
    return world
