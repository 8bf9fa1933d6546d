"""The tables that are ladders: bet levels, player levels and tournament blinds."""

SMALLEST_BETS = {1: 100, 2: 100, 3: 1, 5: 1, 7: 10}  # by wallet kind
BET_LEVELS = [1, 5, 20, 100]
CHIPS = [1, 5, 10, 50, 100]
HIGHEST_LEVEL = 100
SMALL_BLINDS = [25, 50, 75, 100, 150, 200, 300, 400, 500, 750, 1000, 1500, 2000, 3000, 4000, 5000, 7500, 10000, 15000,
                20000, 30000, 40000, 50000, 75000, 100000]
# By structure: the usual one, a deep one with every blind a fifth as large, and a turbo that skips every other level.
STRUCTURES = {1: SMALL_BLINDS, 2: [blind // 5 for blind in SMALL_BLINDS], 3: SMALL_BLINDS[::2]}
FIRST_ANTE_LEVEL = 4


def bet_rules():
    for kind, smallest in SMALLEST_BETS.items():
        for level, factor in enumerate(BET_LEVELS, 1):
            bet = smallest * factor
            # The match lobby's baccarat buttons ask for rule 1, in baccarat points.
            rule = 1 if (kind, level) == (7, 1) else 1000 + kind * 10 + level
            yield [rule, kind, level, bet * 20, bet, bet * 200, *(bet * chip for chip in CHIPS)]


def blinds():
    for structure, small_blinds in STRUCTURES.items():
        for level, small in enumerate(small_blinds, 1):
            ante = small // 5 if level >= FIRST_ANTE_LEVEL else 0
            chip = max(unit for unit in (1, 5, 50, 500) if ante % unit == 0 and small % unit == 0 and unit * 5 <= small)
            yield [structure * 100 + level, structure, level, small * 2, small, ante, level, chip]


def generate(job):
    job.add("levels.rows.yaml", {
        "level_bet_table1": list(bet_rules()),
        "level_player": [[level, 50 * level * (level + 1), 10 * level] for level in range(1, HIGHEST_LEVEL + 1)],
        "tournament_blind": list(blinds()),
    })
