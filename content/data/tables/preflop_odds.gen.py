"""The chances of the starting hands, simulated by tools/preflop-odds."""
import json


def generate(job):
    job.add("preflop_odds.rows.yaml", json.loads(job.run("preflop-odds")))
