"""Checks the format of the sources, the direction of their includes, and the three rules for coroutines."""
import argparse
import concurrent.futures
import hashlib
import json
import os
import pathlib
import re
import subprocess
import sys

from coroutine_waits import waits_in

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


def passed_before(options, wanted):
    """Gives, for each wanted source whose object is newer than everything it reads, a key naming its inputs.

    A source whose key was seen passing needs no second parse: the key hashes the source, every header it read
    at its last compile and its command, with the worktree's own path taken out so that checkouts share results.
    """
    commands = {entry['file']: entry['command'] for entry in json.loads((options.build / 'compile_commands.json').read_text())}
    listing = subprocess.run(['ninja', '-C', options.build, '-t', 'deps'], capture_output=True, text=True).stdout
    deps, target = {}, None
    for line in listing.splitlines():
        if line and not line[0].isspace():
            target = line.split(':')[0]
            deps[target] = []
        elif line.strip() and target:
            deps[target].append(line.strip())
    seen = {}

    def stamp(name):
        """The modification time and content hash of a file named relative to the build folder."""
        if name not in seen:
            path = os.path.normpath(os.path.join(options.build, name))
            seen[name] = (os.stat(path).st_mtime_ns, hashlib.sha256(pathlib.Path(path).read_bytes()).hexdigest())
        return seen[name]

    version = subprocess.run(['clang-tidy-19', '--version'], capture_output=True, text=True).stdout
    keys = {}
    for source in wanted:
        command = commands.get(source, '')
        output = re.search(r' -o (\S+)', command)
        if not output or output.group(1) not in deps:
            continue
        try:
            built = os.stat(options.build / output.group(1)).st_mtime_ns
            stamps = [stamp(name) for name in (source, *deps[output.group(1)])]
        except OSError:
            continue
        if any(modified > built for modified, _ in stamps):
            continue
        hashed = sorted(digest for _, digest in stamps)
        plain = re.sub(r'/quellin-build/[0-9a-f]+/', '/quellin-build/', command.replace(str(ROOT), '@'))
        keys[source] = hashlib.sha256('\n'.join([COROUTINE_CHECKS, version, plain, *hashed]).encode()).hexdigest()
    return keys


def lint_cache():
    return pathlib.Path(os.environ.get('XDG_CACHE_HOME') or pathlib.Path.home() / '.cache') / 'quellin' / 'lint'


def check_coroutines(options):
    compiled = {entry['file'] for entry in json.loads((options.build / 'compile_commands.json').read_text())}
    paths = [path for path in sources()
             if str(ROOT / path) in compiled and re.search(r'\bco_(await|return)\b', (ROOT / path).read_text())]
    keys, cache = passed_before(options, [str(ROOT / path) for path in paths]), lint_cache()
    paths = [path for path in paths if not (str(ROOT / path) in keys and (cache / keys[str(ROOT / path)]).exists())]

    def tidy(path):
        result = subprocess.run(['clang-tidy-19', '-p', options.build, '--quiet', f'--checks={COROUTINE_CHECKS}',
                                 '--warnings-as-errors=*', f'--header-filter={ROOT}/.*', path],
                                cwd=ROOT, capture_output=True, text=True)
        if result.returncode != 0:
            return result.stdout + result.stderr
        if key := keys.get(str(ROOT / path)):
            cache.mkdir(parents=True, exist_ok=True)
            (cache / key).touch()
        return None

    with concurrent.futures.ThreadPoolExecutor(options.jobs) as pool:
        return [problem for problem in pool.map(tidy, paths) if problem]


def check_waits(_):
    return [f'{path}:{line}: {problem}' for path in sources() for line, problem in waits_in((ROOT / path).read_text())]


CHECKS = {'format': check_format, 'includes': check_includes, 'coroutines': check_coroutines, 'waits': check_waits}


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
