"""Records the order in which the client's start runs its functions, up to the title, for the release link.

Starts the practice servers and a client of the `order` flavour twice (a first installation, then a start that finds
its data folder), has each client write its first calls once the title is shown, and writes the functions' names, in
order of their first call in either start, one a line, as the linker's symbol ordering file.

The code of the libraries linked from their archives is noted only by the first function run in each page, so it is
recorded twice: once as the link lays it out by itself, then with the program linked in that first order, where the
functions that shared a page with one noted before lie apart from it. The second recording's new functions follow
the first's.
"""
import argparse
import bisect
import os
import pathlib
import re
import signal
import struct
import subprocess
import sys
import tempfile
import time

ROOT = pathlib.Path(__file__).resolve().parent.parent.parent
# The start-up display's last step, which the title gives once its choices are shown.
TITLE_SHOWN = b'UpdateStep : 46'
# How long the title is left to fade in and settle before its calls are written.
SETTLE_SECONDS = 2


def own_loopback_address():
    """A loopback address of this process's own, so that its servers' ports are free whatever else runs."""
    process = os.getpid()
    return f'127.{64 + (process >> 16)}.{process >> 8 & 255}.{process & 255}'


def start_servers(practice, folder):
    deployment = folder / 'deployment.yaml'
    text = (ROOT / 'deploy/practice.yaml').read_text()
    deployment.write_text(re.sub(r'\nHOST:.*', '\nHOST: ' + own_loopback_address(), text))
    ready = folder / 'servers.ready'
    # An interrupt is held while the servers are started, so that it cannot land between their start and the
    # moment this process knows them; the servers themselves take it as usual.
    interrupt = {signal.SIGINT}
    signal.pthread_sigmask(signal.SIG_BLOCK, interrupt)
    servers = subprocess.Popen([practice, '--deployment', deployment, '--ready-file', ready, '--data', folder / 'servers'],
                               cwd=ROOT, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               preexec_fn=lambda: signal.pthread_sigmask(signal.SIG_UNBLOCK, interrupt))
    try:
        signal.pthread_sigmask(signal.SIG_UNBLOCK, interrupt)
        while not ready.exists():
            if servers.poll() is not None:
                sys.exit('the practice servers did not start')
            time.sleep(0.05)
    except BaseException:  # interrupted too: the servers end with the recording
        servers.kill()
        servers.wait()
        raise
    return servers, deployment


def calls_to_title(program, deployment, data, calls):
    """Offsets of the functions' first calls in one start, in order."""
    environment = dict(os.environ, QUELLIN_DATA=str(data), QUELLIN_FRAMES='1000000', SDL_VIDEODRIVER='offscreen',
                       SDL_AUDIODRIVER='dummy', QUELLIN_CALL_ORDER=str(calls))
    client = subprocess.Popen([program, '--deployment', deployment], cwd=ROOT, env=environment,
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    try:
        printed = b''
        while TITLE_SHOWN not in printed:
            line = client.stdout.readline()
            if not line:
                sys.exit('the client ended before its title:\n' + printed.decode(errors='replace')[-3000:])
            printed = printed[-4096:] + line
        time.sleep(SETTLE_SECONDS)
        client.send_signal(signal.SIGUSR1)
        size = -1
        while size != calls.stat().st_size or size == 0:  # the client writes them all at once
            size = calls.stat().st_size
            time.sleep(0.2)
    finally:
        client.kill()
        client.wait()
    data = calls.read_bytes()
    return struct.unpack(f'<{len(data) // 8}Q', data)


def functions(program):
    """The program's functions as sorted starts, their ends and their names."""
    listing = subprocess.run(['llvm-nm-19', '--defined-only', '--numeric-sort', '--print-size', program],
                             capture_output=True, text=True, check=True).stdout
    starts, ends, names = [], [], []
    for line in listing.splitlines():
        fields = line.split(maxsplit=3)
        if len(fields) == 4 and fields[2] in 'tTwW':
            start = int(fields[0], 16)
            if starts and starts[-1] == start:
                continue  # another name for the same code
            starts.append(start)
            ends.append(start + int(fields[1], 16))
            names.append(fields[3])
    return starts, ends, names


def record(program, practice):
    """The names of the functions that the program runs to its title, in order of their first calls."""
    starts, ends, names = functions(program)
    order, seen = [], set()
    with tempfile.TemporaryDirectory() as temporary:
        folder = pathlib.Path(temporary)
        servers, deployment = start_servers(practice, folder)
        try:
            for start in range(2):
                for offset in calls_to_title(program, deployment, folder / 'data', folder / f'calls{start}'):
                    index = bisect.bisect_right(starts, offset) - 1
                    if index >= 0 and offset < ends[index] and names[index] not in seen:
                        seen.add(names[index])
                        order.append(names[index])
        finally:
            servers.terminate()
            servers.wait()
    return order, len(names)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument('--build', required=True, help='the build folder of the order flavour')
    parser.add_argument('--jobs', default='1', help='how many compilers may run at once')
    parser.add_argument('--practice', required=True, help='the practice servers program')
    parser.add_argument('--out', required=True, help='the symbol ordering file to write')
    options = parser.parse_args()

    build = pathlib.Path(options.build)
    program = build / 'quellin'
    # The order flavour's own link follows this file (cmake/compile.cmake), which is empty for the first recording.
    linked = build / 'startup-order.txt'
    order = []
    for _ in range(2):
        linked.write_text(''.join(name + '\n' for name in order))
        subprocess.run(['ninja', '-C', build, '-j', options.jobs, '--quiet', 'quellin'], check=True)
        recorded, count = record(program, options.practice)
        known = set(order)
        order += [name for name in recorded if name not in known]
    header = ('# The functions that the client runs from its start to the title, in the order of their first calls.\n'
              '# Made by `./dev order`; the release link lays the client out in this order (cmake/compile.cmake).\n')
    pathlib.Path(options.out).write_text(header + ''.join(name + '\n' for name in order))
    print(f'{len(order)} functions of {count} to the title')


if __name__ == '__main__':
    main()
