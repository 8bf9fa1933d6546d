"""NAME.machine.yaml: one slot machine, described once; slot_kit.py makes its files."""

import slot_kit

SUFFIXES = [".machine.yaml"]
GENERATES = True


def build(job):
    description = job.raw()
    try:
        files = slot_kit.machine(description, job.raw(slot_kit.BET_CASES)["level_bet_slot_gold_kx"])
    except (slot_kit.DescriptionError, KeyError, TypeError, ValueError) as error:
        job.error(f"{type(error).__name__}: {error}")
    for name, content in files.items():
        job.add(name, slot_kit.to_text(name, content))
