"""The symbols of the machine that the engine's tests play."""

import slot_scene

SYMBOLS = {"W_01": "⭐", "S_01": "🔔", "H_01": "💎", "H_02": "🍒", "N_01": "🍋", "N_02": "🍇"}


def generate(job):
    for name, content in slot_scene.symbols(SYMBOLS).items():
        job.add(name, content)
