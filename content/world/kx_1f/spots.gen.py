"""The reusable pieces of the casino floors: a nine-seat hold'em table as the world shows it, with its chairs, the
place of its dealer, a sign, a parent for the seated avatars, where a player coming back from the table stands, and
the zone that shows the table's board. Its chairs stand where the table scene's seats do."""

from tables.holdem import layout as t

SPAWN = [0, 0, 3.7]  # in front of the table, past the chairs
# Behind the dealer, so that the name plates of the players across the table mostly stay below its title; no higher,
# or from the entrance the signs beside the carpet would stand under the top row's buttons.
SIGN = [0, 2.4, -0.8]
BOARD = [0, 2.2, 0.9]
TABLE_CAMERAS = ("HoldemCamera", "TopViewCamera", "ShowDownCamera", "DealerCamera", "HighlightDealerCamera")


def holdem_layout():
    return {
        "dealerPosition": [0, 0, 0],
        "chairsPosition": [[x, 0, z] for x, z, _ in t.SEATS],
        "chairsRotate": [yaw for _, _, yaw in t.SEATS],
        "signPosition": SIGN,
    }


def spot():
    # One layout for each table type up to the nine-seat one; only that is used here.
    layouts = [{}] * 4 + [holdem_layout()]
    return {
        "params": {"roomType": "NORMAL"},
        "IndoorTableGameRoom": {
            "table": "Table", "chairs": "Table/Seats", "dealer": "DealerSlot", "sign": "Sign", "users": "Users",
            "characterSpawn": "Spawn", "tableType": "NINE_HOLDEM_MULTI", "roomType": "$roomType",
            "tableGameRooms": layouts,
        },
        "children": [
            # Without the table scene's own cameras: the floor is seen through the player's. Without the seats' click
            # boxes either: no seat here answers them, and standing before the felt they would keep a click on the
            # table from the click area below. Nobody deals or sits out here, so no seat shows the dealer's button or
            # the sign of a player away, which the table's own game hides until it needs them.
            {"use": "tables/holdem/holdem_table", "name": "Table",
             "set": {"Dealer": None, "Board": None, "Pot": None, "Deck": None, **{rig: None for rig in TABLE_CAMERAS},
                     "Seats/*/Click": {"BoxCollider": None}, "Seats/*/DealerButton": {"active": False},
                     "Seats/*/BreakSign": {"active": False}}},
            {"name": "DealerSlot"},
            {"name": "Sign", "position": SIGN, "children": [
                {"name": "Glow", "Glow": {"size": [2.6, 0.7], "color": "#1E9E6A40"}},
                {"name": "Title", "TextMesh": {"text": "TEXAS HOLD'EM", "size": 0.26, "color": "#FFD978", "weight": 800,
                                               "faceCamera": True}},
            ]},
            {"name": "Users"},
            {"name": "Spawn", "position": SPAWN},
            {"name": "BoardPoint", "position": BOARD},
            {"name": "Zone", "position": [0, 1, 0.9],
             "BoxCollider": {"isTrigger": True, "size": [6.2, 2, 5.8]},
             "EventCollider": {"eventType": "TableGame", "m_targetPos": "BoardPoint"}},
            # A click on the table, its chairs, the players seated there or the dealer walks the player to it.
            {"name": "ClickArea", "layer": "EventCollider", "position": [0, 0.9, 0.9],
             "BoxCollider": {"size": [4.6, 1.8, 3.8]}, "IndoorTableWalkTarget": {}},
            # The follow camera stays in front of the table and its players.
            {"name": "CameraStop", "layer": "Wall", "position": [0, 1.4, 0.9], "BoxCollider": {"size": [4.8, 2.8, 4.2]}},
            {"name": "FeltLamp", "position": [0, 2.4, 0.72], "PointLight": {"color": "#FFD9A0", "range": 4, "intensity": 0.9}},
        ],
    }


def generate(job):
    job.add("holdem_spot.yaml", spot())
