"""The symbols of the machine that the engine's tests play."""

import json

import slot_scene

# N_05 is the closed tile of an open-reel trigger.
SYMBOLS = {"W_01": "⭐", "S_01": "🔔", "H_01": "💎", "H_02": "🍒", "N_01": "🍋", "N_02": "🍇", "N_05": "🔒"}


# Its paylines, as the rows they cross from the bottom, in the order of the init data's masks.
PAYLINES = [[1, 1, 1], [2, 2, 2], [0, 0, 0], [2, 1, 0], [0, 1, 2]]


def generate(job):
    for name, content in slot_scene.symbols(SYMBOLS).items():
        job.add(name, content)
    for name, content in slot_scene.effects(SYMBOLS, {"size": [3, 3]}, None).items():
        job.add(name, content)
    job.add("lines_paylines.json", json.dumps(PAYLINES))
    job.add("lines_linecolors.json", json.dumps(slot_scene.line_colors(len(PAYLINES))))
