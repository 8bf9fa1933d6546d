"""The chances of the starting hands, simulated by tools/holdem-odds."""
import json


def generate(job):
    job.add("preflop_odds.rows.yaml", json.loads(job.run("holdem-odds", "preflop")))
