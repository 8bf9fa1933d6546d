#!/usr/bin/python3
"""The unit tests' shards, run in an order that a seed chooses and that a failure names so that it can be met again."""
import itertools
import json
import os
import re
import shlex
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

sys.dont_write_bytecode = True
ROOT = Path(__file__).resolve().parents[2]

# Stands in for the test program: notes what it was asked and its leak settings, and fails in the second of two shards.
PROGRAM = """#!/usr/bin/python3
import json, os, sys
asked = [flag for flag in sys.argv[1:] if not flag.startswith('--gtest_output=')]
with open(os.path.join(os.path.dirname(sys.argv[0]), 'asked'), 'a') as log:
    log.write(json.dumps([os.environ.get('GTEST_TOTAL_SHARDS'), os.environ.get('GTEST_SHARD_INDEX'), asked,
                          os.environ.get('LSAN_OPTIONS')]) + '\\n')
failing = os.environ.get('GTEST_SHARD_INDEX') == '1'
for flag in sys.argv[1:]:
    if flag.startswith('--gtest_output=json:'):
        with open(flag.split(':', 1)[1], 'w') as report:
            json.dump({'tests': 3, 'failures': int(failing)}, report)
if failing:
    print('[  FAILED  ] Suite.NeedsWhatRanBefore')
sys.exit(int(failing))
"""


class OrderTest(unittest.TestCase):
    def setUp(self):
        self.build = Path(self.enterContext(tempfile.TemporaryDirectory()))
        program = self.build / "quellin-tests"
        program.write_text(PROGRAM)
        program.chmod(0o755)

    def run_units(self, output="stdout", **environment):
        done = subprocess.run([sys.executable, ROOT / "tools/run_tests.py", "--build", self.build, "--jobs", "2",
                               "--unit", ""], env=os.environ | environment, capture_output=True, text=True)
        self.assertEqual(done.returncode, 1, done.stdout + done.stderr)
        return getattr(done, output)

    def asked(self):
        lines = (self.build / "asked").read_text().splitlines()
        (self.build / "asked").unlink()
        return sorted(json.loads(line) for line in lines)

    def test_a_failing_shard_names_the_command_that_runs_it_again_in_the_same_order(self):
        # As `dev` gives them: a shard run without its leak suppressions fails under the sanitizers as it exits.
        leaks = "suppressions='/a checkout/tests/leaks.supp':print_suppressions=0"
        output = self.run_units(QUELLIN_ORDER_SEED="", LSAN_OPTIONS=leaks)
        seed = re.search(r"in the order of seed (\d+)", output)[1]
        first = self.asked()
        self.assertEqual([shards for shards, _, _, _ in first], ["2", "2"])
        for _, _, asked, _ in first:
            self.assertIn("--gtest_shuffle", asked)
            self.assertIn(f"--gtest_random_seed={seed}", asked)

        again = re.findall(r"^again: (.*)$", output, re.M)
        self.assertEqual(len(again), 1, output)  # only the failing shard
        words = shlex.split(again[0])
        settings = dict(word.split("=", 1) for word in itertools.takewhile(lambda word: re.match(r"\w+=", word), words))
        # Run by hand, from a shell that has none of the runner's settings.
        shell = {name: value for name, value in os.environ.items() if not re.match(r"GTEST_|\w*SAN_", name)}
        subprocess.run(words[len(settings):], env=shell | settings, cwd=ROOT, capture_output=True)
        self.assertEqual(self.asked(), [first[1]])

    def test_a_chosen_seed_plays_its_order_and_each_run_takes_another_by_itself(self):
        self.assertIn("in the order of seed 4711", self.run_units(QUELLIN_ORDER_SEED="4711"))
        self.assertIn("--gtest_random_seed=4711", self.asked()[0][2])
        seeds = {re.search(r"seed (\d+)", self.run_units(QUELLIN_ORDER_SEED=""))[1] for _ in range(4)}
        self.assertGreater(len(seeds), 1)

    def test_a_seed_that_plays_no_order_again_runs_nothing(self):
        for seed in ["0", "100000", "-3", "seven"]:
            with self.subTest(seed=seed):
                self.assertIn("from 1 to 99999", self.run_units(QUELLIN_ORDER_SEED=seed, output="stderr"))
                self.assertFalse((self.build / "asked").exists())


if __name__ == "__main__":
    unittest.main()
