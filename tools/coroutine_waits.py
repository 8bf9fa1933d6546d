"""Finds the locals of a coroutine that point into something (a reference, a pointer, a view, a span, an iterator,
or the loop over a range) and are bound before a wait and used after it: what they point into may be replaced or freed
during the wait. The reading is textual, as a person reads: a coroutine's own parameters and the locals that it holds
by value are its own, and so are their members and elements. A line that says why it stays valid, in a comment that
begins "stays valid:" on it or just above it, is let through."""
import re

STAYS_VALID = re.compile(r'//.*\bstays valid: *\S')
KEYWORD = r'(?!(?:return|co_return|co_await|co_yield|throw|else|case|delete|new|goto|do)\b)'
TYPE = KEYWORD + r'[A-Za-z_][\w:]*(?:\s*<[\w:<>,\s*&]*>)?(?:::[A-Za-z_]\w*)*'
STATEMENT = r'(?:(?<=[;{}(])|^)\s*'
BOUND_BY = r'\s*(?==(?!=)|\{|:(?!:))'
BINDINGS = [
    re.compile(STATEMENT + rf'(?:(?:const|static|constexpr)\s+)*(?:{TYPE}\s*(?:const\s*)?(?:&&?|\*)\s*'
               rf'(?:const\s+)?(\w+)|auto\s*&&?\s*\[\s*(\w+)[^\]]*\]){BOUND_BY}', re.M),
    re.compile(STATEMENT + rf'(?:const\s+)?(?:(?:std::)?string_view|(?:std::)?span\s*<[^;{{}}]*?>|{TYPE}::(?:const_)?'
               rf'iterator)\s+(\w+){BOUND_BY}', re.M),
    # `auto` given an address, an iterator or a raw pointer
    re.compile(STATEMENT + r'(?:const\s+)?auto\s+(\w+)\s*=\s*(?=&[^&]|[^;]*?(?:\.(?:c?r?begin|c?r?end|find|data|get|'
               r'c_str)\(|\b(?:find|find_if|lower_bound|upper_bound|max_element|min_element)\())', re.M),
]
JUMP = re.compile(r'(continue|break|co_return|return|throw)\b')
FUNCTION_END = re.compile(r'(?:\)\s*(?:(?:const|noexcept|override|final|mutable)\b\s*|&&?\s*)*(?:->[^;{}()]*)?|\])\s*$')
CONTROL = re.compile(r'\b(?:if|for|while|switch|catch)\s*$')
ELSE = re.compile(r'\s*else\b\s*(if\s*\()?')
RANGE = re.compile(r'[^:]:(?!:)')


def without_comments(text):
    """The text with its comments, literals and preprocessor lines blanked, every place kept where it was."""
    blank = lambda match: re.sub(r'[^\n]', ' ', match.group())
    return re.sub(r'//[^\n]*|/\*.*?\*/|R"(\w*)\(.*?\)\1"|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'|^[ \t]*#[^\n]*',
                  blank, text, flags=re.S | re.M)


def pairs(text, start=0, end=None):
    """Maps the place of each opening bracket between `start` and `end` to that of its closing one."""
    closing, stack = {}, []
    for at in range(start, len(text) if end is None else end + 1):
        char = text[at]
        if char in '({[':
            stack.append(at)
        elif char in ')}]' and stack:
            closing[stack.pop()] = at
    return closing


def statement_end(text, at):
    """Where the expression or statement that goes on at `at` ends: its `;` or `,`, or the bracket around it."""
    depth = 0
    for end in range(at, len(text)):
        char = text[end]
        if char in '([{':
            depth += 1
        elif char in ')]}':
            if depth == 0:
                return end
            depth -= 1
        elif char in ';,' and depth == 0:
            return end
    return len(text)


def operand_end(text, at):
    """Where the operand of a `co_await` that ends at `at` ends: a name, its template arguments, and the calls,
    subscripts and members that follow it. What comes after it in the statement runs after the wait."""
    closing, named = {}, False
    while at < len(text):
        while at < len(text) and text[at].isspace():
            at += 1
        if not named and (name := re.compile(r'[A-Za-z_]\w*').match(text, at)):
            at, named = name.end(), True
        elif joint := re.compile(r'\.|->|::').match(text, at):
            at, named = joint.end(), False
        elif text[at] in '([{':
            if not closing:
                closing = pairs(text, at)
            at, named = closing.get(at, len(text) - 1) + 1, True
        elif named and (arguments := re.match(r'(<[\w:<>,\s*&]*>)\s*[(:{]', text[at:at + 200])):
            # Up to the last `>` before the call, so that nested arguments close too.
            at += arguments.end(1)
        else:
            return at
    return at


class Coroutine:
    """One coroutine's body, in which the bodies of the functions that it holds are blanked."""

    def __init__(self, plain, start, end, inner, parameters):
        own = list(plain)
        for first, last in inner:
            own[first:last + 1] = re.sub(r'[^\n]', ' ', plain[first:last + 1])
        self.plain, self.own, self.start, self.end, self.inner = plain, ''.join(own), start, end, inner
        self.parameters = parameters
        self.closing = pairs(self.own, start, end)
        self.blocks = [(at, last) for at, last in self.closing.items() if self.own[at] == '{']
        # Loops and switches as (start, where their body starts, where it ends).
        self.loops, self.switches = [], []
        for match in re.compile(r'\b(?:(for|while|switch)\s*\(|do\s*\{)').finditer(self.own, start, end):
            opening = match.end() - 1
            if match.group(1) == 'while' and self.ends_a_do(match.start()):
                continue
            body = self.closing[opening] + 1 if match.group(1) else opening
            whole = (match.start(), body, self.body_end(body) if match.group(1) else statement_end(
                self.own, self.closing[opening] + 1))
            (self.switches if match.group(1) == 'switch' else self.loops).append(whole)

    def ends_a_do(self, at):
        before = self.own[:at].rstrip()
        if not before.endswith('}'):
            return False
        opening = next((first for first, last in self.blocks if last == len(before) - 1), 0)
        return bool(re.search(r'\bdo\s*$', self.own[:opening]))

    def body_end(self, at):
        """The end of the block or statement that begins at or after `at`."""
        while at < self.end and self.own[at].isspace():
            at += 1
        return self.closing.get(at, at) if self.own[at] == '{' else statement_end(self.own, at)

    def block_of(self, at):
        return min(((first, last) for first, last in self.blocks if first < at < last), key=lambda b: b[1] - b[0],
                   default=(self.start, self.end))

    def leaving(self, at, kind):
        """The loop, or for `break` also the switch, that a jump at `at` leaves."""
        around = [each for each in self.loops + (self.switches if kind == 'break' else []) if each[1] <= at <= each[2]]
        return max(around, key=lambda each: each[1], default=None)

    def jump_in(self, at, end):
        """The first statement between `at` and `end` that surely leaves: its kind and place."""
        depth, starts = 0, False
        for place in range(at, end):
            char = self.own[place]
            if starts and not char.isspace():
                if match := JUMP.match(self.own, place):
                    return match.group(1), place
                starts = False
            if char in '({[':
                depth += 1
            elif char in ')]}':
                depth = max(depth - 1, 0)
                starts = char == '}' and depth == 0
            elif char == ';' and depth == 0:
                starts = True
        return None

    def after(self, wait, scope_end):
        """The stretches that may run after the wait at `wait` and before `scope_end`, and the loops that go round."""
        # A function given to the wait, as `Until` is given its condition, runs while it waits.
        operand = operand_end(self.own, wait + len('co_await'))
        stretches, repeated = [(first, last) for first, last in self.inner if wait < first < operand], set()
        # The rest of the statement, as `&& record.ready` after the awaited call, runs after it.
        at = operand
        first, last = self.block_of(at)
        while True:
            end = min(last, scope_end)
            if jump := self.jump_in(at, end):
                kind, place = jump
                stretches.append((at, place))
                loop = self.leaving(place, kind) if kind in ('continue', 'break') else None
                if not loop or loop[2] >= scope_end:
                    break
                if kind == 'continue':
                    repeated.add(loop)
                at = loop[2]
            else:
                stretches.append((at, end))
                if end >= scope_end:
                    break
                at = last
                while match := ELSE.match(self.own, at + 1):  # the other branches do not follow this one
                    at = self.body_end(self.closing[match.end() - 1] + 1 if match.group(1) else match.end())
            first, last = self.block_of(at + 1)
        repeated.update(loop for loop in self.loops if loop[1] <= wait <= loop[2]
                        and any(first <= loop[2] <= last for first, last in stretches))
        return stretches, repeated

    def owns(self, name, before):
        """Whether `name` is a parameter that the coroutine took by value, or a local that it holds by value."""
        held = re.compile(rf'(?:^|[(,;{{}}])\s*(?:const\s+)?(?!(?:std::)?(?:span|string_view)\b){TYPE}\s+{name}'
                          r'\s*(?:[=;{(,)]|$)', re.M)
        return bool(held.search(self.plain, *self.parameters) or held.search(self.own, self.start, before))

    def owned(self, expression, at):
        """Whether an expression is a list of the coroutine's own, or one of its elements."""
        expression = expression.strip()
        if expression.startswith('{'):
            return True
        match = re.fullmatch(r'(\w+)(?:\.\w+)*\s*(?:\[.*\]|\.(?:at|front|back|c?r?begin|c?r?end|data)\(.*\))?',
                             expression, re.S)
        return bool(match and self.owns(match.group(1), at))

    def bindings(self):
        """Each local that points into something that the coroutine does not own: where its statement starts, its
        name, and how it is bound."""
        ranges = {}
        for loop in self.loops:
            if self.own.startswith('for', loop[0]) and (colon := RANGE.search(self.own, loop[0], loop[1])):
                ranges[loop[0]] = self.own[colon.end():loop[1] - 1]
        for pattern in BINDINGS:
            for match in pattern.finditer(self.own, self.start, self.end):
                name = next(group for group in match.groups() if group)
                by = self.own[match.end():match.end() + 1]
                header = self.own.rfind('for', self.start, match.start())
                if by == ':' and header in ranges and self.owned(ranges[header], header):
                    continue
                bound_to = self.own[match.end() + 1:statement_end(self.own, match.end())]
                if by == '=' and (self.owned(bound_to, match.start()) or bound_to.lstrip().startswith('co_await')):
                    continue  # its own, or what a wait gave, which is a value
                yield match.start(), name, by
        # A loop over a range holds an iterator into it from one turn to the next.
        for start, expression in ranges.items():
            if not self.owned(expression, start):
                yield start, None, ':'

    def problems(self):
        """Maps the place of each local used after a wait to its name and that wait's place."""
        found = {}
        for at, name, by in self.bindings():
            loop = None
            if name is None:
                loop = next(each for each in self.loops if each[0] == at)
                bound, scope_end = loop[1] - 1, loop[2]
            elif self.own[:at].rstrip().endswith('('):  # in a condition or a loop's header
                header = len(self.own[:at].rstrip()) - 1
                bound = self.closing[header]
                scope_end = self.body_end(bound + 1)
                loop = next((each for each in self.loops if each[1] == bound + 1 and each[0] < header), None)
            else:
                bound, scope_end = statement_end(self.own, at), self.block_of(at)[1]
            for wait in re.compile(r'\bco_await\b').finditer(self.own, bound, scope_end):
                stretches, repeated = self.after(wait.start(), scope_end)
                if name is None:
                    used = loop in repeated
                else:
                    # A loop begun after the binding runs it again; a range's name is bound afresh each turn.
                    stretches += [(each[0], each[2]) for each in repeated
                                  if each[1] > at and not (each == loop and by == ':')]
                    # A use after the wait counts unless the first of them binds the name afresh.
                    use = re.compile(rf'(?<![\w.>:]){name}\b(?!\s*::)')
                    uses = sorted(each.start() for first, last in stretches
                                  for each in use.finditer(self.plain, first, last))
                    used = bool(uses) and not re.match(rf'{name}\s*=(?!=)', self.plain[uses[0]:])
                if used:
                    found[at] = (name, wait.start())
                    break
        return found


def coroutines(text):
    plain = without_comments(text)
    closing = pairs(plain)
    opening_of = {last: first for first, last in closing.items()}
    bodies = []
    for at, last in sorted(closing.items()):
        window = max(0, at - 400)
        if plain[at] != '{' or not (end := FUNCTION_END.search(plain, window, at)):
            continue
        parameters = (at, at)
        if plain[end.start()] == ')':
            opening = opening_of.get(end.start(), end.start())
            if CONTROL.search(plain, max(0, opening - 40), opening):
                continue
            parameters = (opening, end.start())
        bodies.append((at, last, parameters))
    for at, last, parameters in bodies:
        inner = [(first, end) for first, end, _ in bodies if at < first and end < last]
        own = list(plain[at:last])
        for first, end in inner:
            own[first - at:end - at] = ' ' * (end - first)
        if re.search(r'\bco_(?:await|return|yield)\b', ''.join(own)):
            outermost = [each for each in inner if not any(o[0] < each[0] and each[1] < o[1] for o in inner)]
            yield Coroutine(plain, at, last, outermost, parameters)


def waits_in(text):
    """The line of each local that points into something, bound before a wait and used after it, whose line (or the
    comment just above it) does not say why it stays valid; and what is wrong there."""
    lines, plain = text.splitlines(), without_comments(text)
    line_of = lambda at: text.count('\n', 0, at)
    found = {}
    for coroutine in coroutines(text):
        for at, (name, wait) in coroutine.problems().items():
            line = line_of(at + len(plain[at:]) - len(plain[at:].lstrip()))
            said, above = [lines[line]], line - 1
            while above >= 0 and lines[above].lstrip().startswith('//'):
                said.append(lines[above])
                above -= 1
            if not any(STAYS_VALID.search(each) for each in said):
                found.setdefault(line, []).append((name, line_of(wait)))
    problems = []
    for line, held in sorted(found.items()):
        what = ', '.join(f'`{name}`' if name else 'the loop over its range' for name, _ in held)
        problems.append((line + 1, f'{what} may dangle after the wait on line {min(wait for _, wait in held) + 1}: '
                         'read it again after the wait, hold an owning handle, or say why it stays valid in a comment '
                         '"stays valid: ..."'))
    return problems
