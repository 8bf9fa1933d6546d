#!/usr/bin/python3
"""The architecture notes name only what the code has, and leave none of its folders out."""
import re
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
DOC = ROOT / 'docs' / 'architecture.md'
CODE = ['src', 'practice', 'tests', 'tools', 'bench', 'cmake', '.ci']
SUFFIXES = {'.h', '.cpp', '.py', '.cmake', '.txt', '.sh', ''}

# Names that stand for a kind of name, or that the notes give as what not to write.
NOT_CODE = {'PascalCase', 'kPascalCase', 'm_camelCase', 'snake_case', 'NAME', 'FOLDER', 'T', 'R', 'Args', 'Ask',
            'Panel', 'Refresh', 'Class', 'Method', 'Open', 'Saved', 'record', 'ready', '__SANITIZE_ADDRESS__'}
# What the programs write or read at run time, or a pattern of names, not a file of the repository.
MADE_AT_RUN = {'build/content', 'build/shots/NAME/', 'programs/', 'remote/', 'servers.lock', 'start-fonts.tsv',
               'start-documents.tsv', 'libquellin-NAME.so', 'src/engine/.../NAME_module/', 'tools/NAME/main.cpp',
               'tools/NAME', 'quellin-NAME', 'links-game'}
IDENTIFIER = re.compile(r'[A-Za-z_]\w*(?:::[A-Za-z_]\w*)*')


def prose(text):
    return re.sub(r'```.*?```', '', text, flags=re.S)


def spans(text):
    """The backticked spans of the notes outside their code blocks."""
    return set(re.findall(r'`([^`\n]+)`', prose(text)))


def layout(text):
    return re.search(r'## Layout\n+```\n(.*?)```', text, re.S).group(1)


class Code:
    """Every word of the code, and the files that hold each."""

    def __init__(self):
        self.files = {}
        for top in CODE:
            for path in (ROOT / top).rglob('*'):
                if path.is_file() and path.suffix in SUFFIXES and 'build' not in path.parts:
                    words = set(re.findall(r'[A-Za-z_]\w*', path.read_text(errors='replace')))
                    self.files[path] = words
        for path in [ROOT / 'dev', ROOT / 'CMakeLists.txt']:
            self.files[path] = set(re.findall(r'[A-Za-z_]\w*', path.read_text()))
        self.words = set().union(*self.files.values())

    def has(self, name):
        """A name, or a qualified one whose parts stand together in one file."""
        parts = [part for part in name.split('::') if part]
        if len(parts) == 1 or parts[0] in {'std', 'fmt', 'gpu'}:
            return parts[-1] in self.words
        return any(all(part in words for part in parts) for words in self.files.values())


def is_path(span):
    return ' ' not in span and ('/' in span or re.search(r'\.(h|cpp|py|md|tsv|so|lock)$', span))


def path_exists(span, beside):
    """Relative to the repository, `src/` or `practice/`; a bare file name beside a path of the same line, and a bare
    folder name anywhere in the code."""
    span = span.removeprefix('./')
    roots = [ROOT, ROOT / 'src', ROOT / 'practice'] + [(ROOT / 'src' / path).parent for path in beside]
    if any((root / span.rstrip('/')).exists() for root in roots):
        return True
    return span.count('/') == 1 and span.endswith('/') and any(
        path.is_dir() for top in CODE for path in (ROOT / top).rglob(span.rstrip('/')))


def path_named(text, path):
    """Whether a file of one of the folders that the notes list is named, by its name or its own path."""
    return re.search(rf'(?<![\w-]){re.escape(path)}(?![\w-])', text) is not None


class ArchitectureDocTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.text = DOC.read_text()
        cls.code = Code()

    def test_every_backticked_path_is_in_the_repository(self):
        missing = []
        for line in prose(self.text).splitlines():
            paths = [span for span in re.findall(r'`([^`]+)`', line) if is_path(span) and span not in MADE_AT_RUN]
            missing += [span for span in paths if not path_exists(span, [path for path in paths if '/' in path])]
        self.assertEqual(sorted(missing), [])

    def test_every_dev_command_named_is_one_that_dev_runs(self):
        usage = (ROOT / 'dev').read_text()
        commands = {match for span in spans(self.text) for match in re.findall(r'\./dev (\w+)', span)}
        commands |= set(re.findall(r'\w+', re.search(r'^dev +the one script: (.*)$', layout(self.text), re.M)[1]))
        unknown = sorted(command for command in commands if f'./dev {command}' not in usage)
        self.assertEqual(unknown, [])

    def test_every_name_of_code_is_in_the_code(self):
        names = {name for span in spans(self.text) if not is_path(span) and not span.startswith(('quellin', '--'))
                 for name in IDENTIFIER.findall(re.sub(r'"[^"]*"', '', span))}
        missing = sorted(name for name in names
                         if not set(name.split('::')) & NOT_CODE and not name.islower() and not self.code.has(name))
        self.assertEqual(missing, [])

    def test_every_program_named_is_built(self):
        build = (ROOT / 'CMakeLists.txt').read_text() + ''.join(p.read_text() for p in (ROOT / 'cmake').glob('*'))
        programs = {span for span in spans(self.text) if re.fullmatch(r'quellin(-[a-z-]+)?', span)}
        tools = {path.name for path in (ROOT / 'tools').iterdir() if (path / 'main.cpp').exists()}
        unknown = sorted(program for program in programs - {f'quellin-{tool}' for tool in tools}
                         if not re.search(rf'(?<![\w-]){re.escape(program)}(?![\w-])', build))
        self.assertEqual(unknown, [])

    def test_the_layout_names_every_folder_of_the_code_and_no_other(self):
        block = layout(self.text)
        lines = dict(re.findall(r'^(\S+) +(.*(?:\n {10,}.*)*)', block, re.M))
        sources = {path.name for path in (ROOT / 'src').iterdir() if path.is_dir()} - {'engine', 'platform'}
        named = set(re.findall(r'(\w+)/', block.split('src/platform/')[1].split('src/main.cpp')[0])) - {'src'}
        self.assertEqual(named, sources)
        engine = {path.name for path in (ROOT / 'src' / 'engine').iterdir() if path.is_dir()}
        listed = re.sub(r'\(.*?\)', '', lines['src/engine/'].split(':', 1)[1])
        self.assertEqual(set(re.findall(r'[a-z]+', listed)), engine)
        tools = {path.name for path in (ROOT / 'tools').iterdir()}
        self.assertEqual(sorted(tool for tool in tools if not path_named(lines['tools/'], tool)), [])
        tests = {path.name for path in (ROOT / 'tests').iterdir() if path.is_dir()} - sources - {'engine', 'platform'}
        self.assertEqual(sorted(test for test in tests if not path_named(lines['tests/'], f'tests/{test}/')), [])

    def test_every_folder_of_the_practice_servers_is_named(self):
        folders = {path.name for path in (ROOT / 'practice').iterdir() if path.is_dir()}
        self.assertEqual(sorted(folder for folder in folders if f'`{folder}/`' not in self.text), [])


if __name__ == '__main__':
    unittest.main()
