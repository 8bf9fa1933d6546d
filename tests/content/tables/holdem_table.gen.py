"""The laid table under the hold'em table's own screen, which its controller sets up. The journeys deal on it."""

import laid_table


def generate(job):
    job.add("holdem_table.yaml", {"children": [laid_table.world(), {"use": "tables/holdem/canvas/canvas", "name": "HoldemCanvas"}]})
