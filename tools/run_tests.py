"""Runs unit tests in shards, the tools' tests, and each journey in a process of its own, and adds up the results."""
import argparse
import concurrent.futures
import json
import os
import pathlib
import random
import re
import shlex
import subprocess
import sys
import tempfile
import time
from typing import NamedTuple

ROOT = pathlib.Path(__file__).resolve().parent.parent
TIME_LIMIT = 2400  # seconds; only a hang gets there (the monkey takes most of 20 minutes under the sanitizers)
SANITIZER_SETTINGS = ('ASAN_OPTIONS', 'LSAN_OPTIONS', 'UBSAN_OPTIONS', 'ASAN_SYMBOLIZER_PATH')


class Outcome(NamedTuple):
    passed: int
    failed: int
    output: str


def run(command, environment=None):
    """Gives the exit code and everything printed."""
    try:
        done = subprocess.run(command, cwd=ROOT, env=os.environ | (environment or {}), timeout=TIME_LIMIT,
                              stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        return done.returncode, done.stdout.decode(errors='replace')
    except subprocess.TimeoutExpired as expired:
        return 1, (expired.stdout or b'').decode(errors='replace') + f'\nstill running after {TIME_LIMIT} s\n'


def run_gtest(program, pattern, environment=None, flags=()):
    command = [program, f'--gtest_filter={pattern}', *flags]
    with tempfile.TemporaryDirectory() as folder:
        report = pathlib.Path(folder, 'report.json')
        code, output = run([*command, f'--gtest_output=json:{report}'], environment)
        totals = json.loads(report.read_text()) if report.exists() else {'tests': 0, 'failures': 0}
    # Only the tests that did not end well, which after a crash includes the one that was running.
    output = re.sub(r'^\[ RUN      \] (\S+)\n\[       OK \] \1 .*\n', '', output, flags=re.M)
    output = re.sub(r'^(\[[-=]{10}\]|\[  PASSED  \]|Note: ).*\n\n?', '', output, flags=re.M)
    if code != 0 and not totals['failures']:
        output, failed = f'{output}{program.name} ended with code {code}\n', 1
    else:
        failed = totals['failures']
    if failed and environment:
        # A test that fails only after certain others is met again in the same shard and order, and under the same
        # sanitizer settings: without the leak suppressions that `dev` gives, every shard fails as it exits.
        given = {name: os.environ[name] for name in SANITIZER_SETTINGS if name in os.environ} | environment
        setting = ' '.join(f'{name}={shlex.quote(value)}' for name, value in given.items())
        output += f'again: {setting} {shlex.join(map(str, command))}\n'
    return Outcome(totals['tests'] - totals['failures'], failed, output)


def order_seed():
    """Where $QUELLIN_ORDER_SEED gives none, each run takes its own, so that tests that count on what ran before them
    meet other orders; the seed is printed, and given again it plays the same order."""
    chosen = os.environ.get('QUELLIN_ORDER_SEED', '')
    if not chosen:
        return random.randint(1, 99999)  # the test library's range
    # The test library takes 0 for a seed of its own from the clock, one in each shard, which no run plays again.
    if not chosen.isdigit() or not 1 <= int(chosen) <= 99999:
        sys.exit(f'QUELLIN_ORDER_SEED is {chosen!r}: an order is a whole number from 1 to 99999')
    return int(chosen)


def run_tool_test(path):
    code, output = run([sys.executable, path])
    count = sum(map(int, re.findall(r'^Ran (\d+) test', output, re.M)))
    return Outcome(count, 0, '') if code == 0 else Outcome(0, 1, output)


def list_journeys(program):
    """Maps each journey's name to its test: the test `first_run` is the journey `first-run`."""
    if not program.exists():
        return {}
    journeys, suite = {}, ''
    for line in subprocess.check_output([program, '--gtest_list_tests'], text=True).splitlines():
        name = line.split('#')[0].strip()
        if name.startswith('DISABLED_'):
            continue
        if line.startswith(' '):
            journeys[name.replace('_', '-')] = suite + name
        else:
            suite = name
    return journeys


# The journeys that take longest, begun first so that none of them starts after the rest are nearly done.
LONGEST_FIRST = ['monkey', 'long-evening', 'holdem-marathon', 'hard-stops', 'slot-every-machine', 'holdem-rejoin',
                 'holdem-tournament', 'world-walk']


def run_journey(program, name, test):
    start = time.monotonic()
    outcome = run_gtest(program, test)
    verdict = 'FAILED' if outcome.failed else 'passed'
    return outcome._replace(output=f'{outcome.output}journey {name} {verdict} in {time.monotonic() - start:.1f} s\n')


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument('--build', type=pathlib.Path, required=True)
    parser.add_argument('--jobs', type=int, default=os.cpu_count())
    parser.add_argument('--unit', metavar='FILTER')
    parser.add_argument('--tools', action='store_true')
    parser.add_argument('--journeys', nargs='*', metavar='NAME', help='all of them when none is named')
    parser.add_argument('--list-journeys', action='store_true')
    options = parser.parse_args()

    journey_program = options.build / 'quellin-journeys'
    if options.list_journeys:
        print(*sorted(list_journeys(journey_program)), sep='\n')
        return 0

    work = []
    if options.journeys is not None:
        journeys = list_journeys(journey_program)
        named = options.journeys or sorted(journeys, key=lambda name: LONGEST_FIRST.index(name)
                                           if name in LONGEST_FIRST else len(LONGEST_FIRST))
        for name in named:
            if name not in journeys:
                sys.exit(f'there is no journey named {name}')
            work.append((run_journey, journey_program, name, journeys[name]))
    if options.unit is not None:
        seed = order_seed()
        print(f'unit tests in {options.jobs} shards, in the order of seed {seed} (QUELLIN_ORDER_SEED)', flush=True)
        for shard in range(options.jobs):
            work.append((run_gtest, options.build / 'quellin-tests', f'*{options.unit}*',
                         {'GTEST_TOTAL_SHARDS': str(options.jobs), 'GTEST_SHARD_INDEX': str(shard)},
                         ['--gtest_shuffle', f'--gtest_random_seed={seed}']))
    if options.tools:
        work += [(run_tool_test, path) for path in sorted(ROOT.glob('tests/tools/*_test.py'))]

    passed = failed = 0
    with concurrent.futures.ThreadPoolExecutor(options.jobs) as pool:
        for future in concurrent.futures.as_completed([pool.submit(*job) for job in work]):
            outcome = future.result()
            print(outcome.output, end='', flush=True)
            passed, failed = passed + outcome.passed, failed + outcome.failed
    print(f'{passed} passed, {failed} failed')
    return 1 if failed or not passed else 0


if __name__ == '__main__':
    sys.exit(main())
