"""Checks the format of the sources, the direction of their includes, and the two rules for coroutines."""
import argparse
import concurrent.futures
import json
import os
import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
SOURCE_FOLDERS = ('src', 'practice', 'tools', 'tests', 'bench')
FOUNDATIONS = {'core', 'data', 'net', 'ui', 'scenes', 'fx'}
OUTSIDE_THE_CLIENT = {'practice', 'tools', 'tests', 'bench'}
# Libraries that only the engine and the platform layer may include.
WRAPPED_LIBRARY = re.compile(r'(SDL|GLES|EGL|pango|cairo|librsvg|unicode/|nlohmann|pugixml|yaml-cpp|curl/|boost/|nats/'
                             r'|openssl/|zlib|zip\.h|libsecret|ZXing|Recast|Detour|sqlite3|bid_)')
INCLUDE = re.compile(r'^#include ([<"])(.*)[>"]', re.M)
COROUTINE_CHECKS = ('-*,cppcoreguidelines-avoid-reference-coroutine-parameters,'
                    'cppcoreguidelines-avoid-capturing-lambda-coroutines')


def sources():
    return sorted(path.relative_to(ROOT) for folder in SOURCE_FOLDERS for path in (ROOT / folder).rglob('*')
                  if path.suffix in ('.cpp', '.h'))


def level(folder):
    if folder in OUTSIDE_THE_CLIENT:
        return 4
    return {'engine': 0, 'platform': 1}.get(folder, 2 if folder in FOUNDATIONS else 3)


def check_includes(_):
    problems = []
    for path in sources():
        if path.parts[0] != 'src':
            continue
        own = level(path.parts[1])
        for bracket, included in INCLUDE.findall((ROOT / path).read_text()):
            if bracket == '"' and level(included.split('/')[0]) > own:
                problems.append(f'{path}: includes {included}, which lies above it')
            elif bracket == '<' and own > 1 and WRAPPED_LIBRARY.match(included):
                problems.append(f'{path}: includes {included}, which belongs behind the engine')
            elif bracket == '"' and 'rules' in path.parts and included.startswith('engine/scene/'):
                problems.append(f'{path}: includes {included}, but rules need no scene')
    return problems


def run_each(commands, jobs):
    """Gives the output of the commands that failed."""
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        results = pool.map(lambda command: subprocess.run(command, cwd=ROOT, capture_output=True, text=True), commands)
    return [result.stdout + result.stderr for result in results if result.returncode != 0]


def check_format(options):
    mode = ['-i'] if options.fix else ['--dry-run', '--Werror']
    paths = sources()
    return run_each([['clang-format-19', *mode, *paths[at:at + 40]] for at in range(0, len(paths), 40)], options.jobs)


def check_coroutines(options):
    compiled = {entry['file'] for entry in json.loads((options.build / 'compile_commands.json').read_text())}
    paths = [path for path in sources()
             if str(ROOT / path) in compiled and re.search(r'\bco_(await|return)\b', (ROOT / path).read_text())]
    return run_each([['clang-tidy-19', '-p', options.build, '--quiet', f'--checks={COROUTINE_CHECKS}',
                      '--warnings-as-errors=*', f'--header-filter={ROOT}/.*', path] for path in paths], options.jobs)


CHECKS = {'format': check_format, 'includes': check_includes, 'coroutines': check_coroutines}


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument('checks', nargs='*', metavar='CHECK', help=f'some of {", ".join(CHECKS)}; all by default')
    parser.add_argument('--build', type=pathlib.Path, default=ROOT / 'build/debug')
    parser.add_argument('--jobs', type=int, default=os.cpu_count())
    parser.add_argument('--fix', action='store_true', help='format the sources instead of complaining')
    options = parser.parse_args()
    if unknown := set(options.checks) - set(CHECKS):
        parser.error(f'there is no check named {unknown.pop()}')
    problems = [problem for name in options.checks or CHECKS for problem in CHECKS[name](options)]
    for problem in problems:
        print(problem)
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
