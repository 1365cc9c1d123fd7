# SPDX-FileCopyrightText: 2026 The Tesmar developers <tesmar@example.org>
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every program that the scripts and the end-to-end tests run comes from a Debian package that the script
running it installs (a list in scripts/common.sh or a package it names itself, and what those depend on),
or from the base system that every Debian has (its Essential and required packages). The same holds for the
Python modules the Python scripts import. A fresh machine has nothing else.

    commands_packaged.py SOURCE_DIR

The commands are read from the scripts themselves: the first word of each simple command (in pipelines,
lists, command substitutions, `bash -c` texts and `bash -s` here-documents), and the command that a runner
such as `env`, `timeout` or the harness's `e2e_spawn NAME COMMAND` is given. Shell builtins and keywords,
functions defined in the scripts and our own built programs (named by a variable, or a path of the tree)
are not external. A word that is a variable set once to a literal is read as that literal.

Who installs what comes from dpkg's database of the installed packages: it is offline and fast, and holds
the truth where the scripts have run. A package brings what it Depends or Pre-Depends on; what it only
recommends is not counted on, as apt may be set to leave that out. A script whose packages are not all installed here (scripts/lint.sh
on a machine that never linted) cannot be judged and is reported skipped.
"""

import ast
import bisect
import glob
import os
import re
import shlex
import subprocess
import sys

# The files that run programs, relative to the source tree.
CHECKED = ["scripts/*.sh", "fuzz/run.sh", ".ci/run", "bench/**/*.sh", "tests/e2e/*.sh", "tests/e2e/*.py",
           "tests/install/*.sh"]
# A file that installs nothing itself is served by what the scripts that run it install; the rest (.ci/run)
# has only the base system.
SERVED_BY = {
    "tests/": ["scripts/test.sh"],
    "bench/": ["scripts/bench.sh"],
    # Its functions build, so they come after a script that installed the build packages at least.
    "scripts/common.sh": ["scripts/run.sh"],
}
# Where Debian's packages put programs; what a machine's owner added in /usr/local is not on a fresh machine.
PATH = "/usr/sbin:/usr/bin:/sbin:/bin".split(":")

# Programs that a script asks for (`command -v`) and does well without.
OPTIONAL = {"sudo"}  # asked for only where the scripts are not run as root
# The harness's functions that run their arguments as a command, after so many arguments of their own.
# A function that runs "$@" and is missing here fails the check, so that what it runs is not overlooked.
RUNNERS = {"e2e_spawn": 1, "e2e_true": 1, "e2e_poll": 1, "eventually": 1, "validator": 3, "on_xwayland": 0,
           "e2e_until": 1, "e2e_wait_until": 2}


def bash_list(flag):
    out = subprocess.run(["bash", "-c", "compgen " + flag], capture_output=True, text=True, check=True)
    return set(out.stdout.split())


BUILTINS = bash_list("-b") | bash_list("-k")

# ---------------------------------------------------------------------------------------------------------
# Reading shell scripts

OPERATORS = [";;&", ";;", ";&", "&&", "||", "|&", ";", "&", "|", "(", ")"]
REDIRECT = re.compile(r"(\d+|\{\w+\})?(&>>|&>|<<<|<<-|<<|>>|>&|<&|<>|>\||<|>)")
ASSIGNMENT = re.compile(r"^([A-Za-z_]\w*)(\[[^]]*\])?\+?=")
NAME = re.compile(r"^[A-Za-z_]\w*$")
KEYWORDS = {"if", "then", "else", "elif", "fi", "do", "done", "while", "until", "!", "time", "coproc", "in"}
VARIABLE = re.compile(r'"?\$\{?([A-Za-z_]\w*)(\[@\])?\}?"?')  # $NAME, "${NAME[@]}"...


class Word:
    def __init__(self, raw, pos):
        self.raw, self.pos = raw, pos

    def literal(self):
        """The word's text when it holds no expansion, else None."""
        if not _only_single_quoted_dollars(self.raw):
            return None
        try:
            parts = shlex.split(self.raw, posix=True)
        except ValueError:
            return None
        return parts[0] if len(parts) == 1 else ("" if not parts else None)


def _only_single_quoted_dollars(raw):
    """True if every $ or ` of RAW is inside single quotes."""
    quote, i = None, 0
    while i < len(raw):
        c = raw[i]
        if c == "\\" and quote != "'":
            i += 2
            continue
        if c in "'\"" and quote in (None, c):
            quote = None if quote else c
        elif c in "$`" and quote != "'":
            return False
        i += 1
    return True


class Command:
    """A simple command: its words, where it starts, the function it is in and its here-documents."""

    def __init__(self, pos, function):
        self.words, self.pos, self.function, self.heredocs = [], pos, function, []
        self.declares = False  # local, export...: its words are assignments


class Shell:
    """A careful reader of the bash the scripts are written in: enough of its grammar to tell a command's
    name from its arguments (quotes, substitutions, here-documents, [[ ]], (( )), case, for, functions)."""

    def __init__(self, text):
        self.text = text
        self.commands = []  # every simple command, nested ones included
        self.functions = set()
        self.assignments = {}  # NAME -> the raw values it is given

    # --- Words ---------------------------------------------------------------------------------------------
    def skip_balanced(self, i, open_, close):
        """From just after OPEN, the index just after its CLOSE (quotes respected)."""
        depth, t = 1, self.text
        while i < len(t):
            c = t[i]
            if c == "\\":
                i += 2
                continue
            if c == "'":
                i = t.index("'", i + 1) + 1
                continue
            if c == '"':
                i = self.skip_double(i + 1)
                continue
            if t.startswith("$(", i) and not t.startswith("$((", i):
                i = self.substitution(i + 2)
                continue
            if c == open_:
                depth += 1
            elif c == close:
                depth -= 1
                if depth == 0:
                    return i + 1
            i += 1
        return i

    def skip_double(self, i):
        """From just after an opening double quote, the index just after its closing one."""
        t = self.text
        while i < len(t):
            c = t[i]
            if c == "\\":
                i += 2
            elif c == '"':
                return i + 1
            else:
                i = self.expansion(i)
        return i

    def expansion(self, i):
        """Steps over what starts at I: an arithmetic expansion, a command substitution (whose commands are
        read), a parameter expansion or a backquoted command; a plain character is one step."""
        t = self.text
        if t.startswith("$((", i):
            i = self.skip_balanced(i + 3, "(", ")")
            return i + 1 if t.startswith(")", i) else i
        if t.startswith("$(", i):
            return self.substitution(i + 2)
        if t.startswith("${", i):
            return self.skip_balanced(i + 2, "{", "}")
        if t[i] == "`":
            return self.backquote(i + 1)
        return i + 1

    def substitution(self, i):
        """Reads the commands of $( ... ) or <( ... ) from just after the parenthesis; returns the index
        after the closing one."""
        return self.parse(i, closing=")")

    def backquote(self, i):
        end = i
        while end < len(self.text) and self.text[end] != "`":
            end += 2 if self.text[end] == "\\" else 1
        inner = Shell(self.text[i:end].replace("\\`", "`"))
        inner.parse(0)
        self.adopt(inner, i)
        return end + 1

    def adopt(self, inner, pos):
        """Takes in what a nested script (a string run by bash -c, say) at POS holds."""
        for c in inner.commands:
            c.pos = pos
            self.commands.append(c)
        self.functions |= inner.functions
        for k, v in inner.assignments.items():
            self.assignments.setdefault(k, []).extend(v)

    def word(self, i):
        """Reads a word from I; returns (Word, end)."""
        t, start = self.text, i
        if t.startswith(("<(", ">("), i):
            end = self.substitution(i + 2)
            return Word(t[start:end], start), end
        while i < len(t):
            c = t[i]
            if c in " \t\n;&|()<>":
                # NAME=( ... ) is an array's assignment, one word.
                if c == "(" and ASSIGNMENT.match(t[start:i]) and t[i - 1] == "=":
                    i = self.skip_balanced(i + 1, "(", ")")
                    continue
                break
            if c == "\\":
                i += 2
            elif c == "'":
                i = t.index("'", i + 1) + 1
            elif t.startswith("$'", i):
                i += 2
                while t[i] != "'":
                    i += 2 if t[i] == "\\" else 1
                i += 1
            elif c == '"':
                i = self.skip_double(i + 1)
            else:
                i = self.expansion(i)
        return Word(t[start:i], start), i

    # --- Tokens ---------------------------------------------------------------------------------------------
    def token(self, i, heredocs):
        """The next token from I: (kind, value, start, end), kind one of word, op, redirect, newline,
        arith, end. A newline reads the pending here-documents' bodies."""
        t = self.text
        while i < len(t):
            if t[i] in " \t":
                i += 1
            elif t.startswith("\\\n", i):
                i += 2
            elif t[i] == "#":
                i = t.find("\n", i)
                i = len(t) if i < 0 else i
            else:
                break
        if i >= len(t):
            return "end", None, i, i
        if t[i] == "\n":
            end = i + 1
            for doc in heredocs:
                end = self.heredoc_body(end, doc)
            heredocs.clear()
            return "newline", "\n", i, end
        if t.startswith("((", i):
            end = self.skip_balanced(i + 2, "(", ")")
            return "arith", None, i, end + 1 if t.startswith(")", end) else end
        m = REDIRECT.match(t, i)
        if m and not t.startswith(("<(", ">("), m.start(2)):
            return "redirect", m.group(2), i, m.end()
        for op in OPERATORS:
            if t.startswith(op, i):
                return "op", op, i, i + len(op)
        w, end = self.word(i)
        return "word", w, i, end

    def heredoc_body(self, i, doc):
        """Skips the body of DOC from I, keeping its text; returns the index after its closing line."""
        t = self.text
        lines_start = i
        while i < len(t):
            end = t.find("\n", i)
            end = len(t) if end < 0 else end
            line = t[i:end]
            if (line.lstrip("\t") if doc["strip"] else line) == doc["delimiter"]:
                doc["body"] = t[lines_start:i]
                return end + 1
            i = end + 1
        doc["body"] = t[lines_start:]
        return i

    # --- Commands ---------------------------------------------------------------------------------------
    def parse(self, i, closing=None):
        """Reads commands from I up to the end, or up to CLOSING at the top level; returns the index after
        it. Every simple command lands in self.commands."""
        heredocs = []
        depth = 0  # parentheses opened inside, so that the closing one is known
        braces = []  # for each { open, the function it is the body of, or None
        pending_function = None
        case_patterns = []  # one per open case: True while its patterns are read
        command = None

        def finish():
            nonlocal command
            if command is not None and command.words:
                self.commands.append(command)
            command = None

        def current_function():
            names = [b for b in braces if b]
            return names[-1] if names else None

        while True:
            kind, value, start, end = self.token(i, heredocs)
            i = end
            if kind == "end":
                finish()
                return i
            if case_patterns and case_patterns[-1] and command is None:
                # A case's pattern list, up to its ")", or the case's end.
                if kind == "word" and value.raw == "esac":
                    case_patterns.pop()
                elif kind == "op" and value == ")":
                    case_patterns[-1] = False
                continue
            if kind == "newline" or (kind == "op" and value not in "()"):
                finish()
                if kind == "op" and value in (";;", ";&", ";;&") and case_patterns:
                    case_patterns[-1] = True
                continue
            if kind == "op" and value == "(":
                finish()
                depth += 1
                continue
            if kind == "op" and value == ")":
                finish()
                if depth == 0 and closing == ")":
                    return i
                depth -= 1
                continue
            if kind == "arith":
                continue
            if kind == "redirect":
                delim_kind, target, _, i = self.token(i, heredocs)
                if value in ("<<", "<<-") and delim_kind == "word":
                    doc = {"delimiter": target.literal() or target.raw.strip("'\""), "strip": value == "<<-",
                           "quoted": any(q in target.raw for q in "'\"\\"), "body": None, "pos": start}
                    heredocs.append(doc)
                    if command is None:
                        command = Command(start, current_function())
                    command.heredocs.append(doc)
                continue
            w = value
            if command is None or not command.words:
                raw = w.raw
                if pending_function and raw == "{":
                    braces.append(pending_function)
                    pending_function = None
                    continue
                if raw == "{":
                    braces.append(None)
                    continue
                if raw == "}":
                    if braces:
                        braces.pop()
                    continue
                if raw == "[[":
                    # Only -x FILE is of interest here: the script wants that program.
                    previous = None
                    while True:
                        kind, value, start, i = self.token(i, heredocs)
                        if kind == "end" or (kind == "word" and value.raw == "]]"):
                            break
                        if kind == "word" and previous == "-x":
                            probe = Command(start, current_function())
                            probe.words = [Word("command", start), Word("-v", start), value]
                            self.commands.append(probe)
                        previous = value.raw if kind == "word" else None
                    continue
                if raw == "case":
                    _, _, _, i = self.token(i, heredocs)  # the subject
                    _, _, _, i = self.token(i, heredocs)  # in
                    case_patterns.append(True)
                    continue
                if raw == "esac" and case_patterns:
                    case_patterns.pop()
                    continue
                if raw in ("for", "select"):
                    kind, value, start, i = self.token(i, heredocs)
                    if kind == "word":  # NAME [in WORD...] up to ; or a newline
                        while True:
                            kind, value, start, i = self.token(i, heredocs)
                            if kind in ("newline", "end") or (kind == "op" and value == ";"):
                                break
                    continue
                if raw == "function":
                    _, name, _, i = self.token(i, heredocs)
                    self.functions.add(name.raw)
                    pending_function = name.raw
                    continue
                if raw in KEYWORDS:
                    continue
                m = ASSIGNMENT.match(raw)
                if m:
                    self.assignments.setdefault(m.group(1), []).append(raw[m.end():])
                    if command is None:
                        command = Command(start, current_function())
                    continue
                # NAME () { ... }: a function's definition. (A look ahead, which reads no here-document.)
                kind2, value2, _, end2 = self.token(i, [])
                if kind2 == "op" and value2 == "(" and NAME.match(raw.replace("-", "_").replace(":", "_")):
                    _, _, _, i = self.token(end2, [])  # )
                    self.functions.add(raw)
                    pending_function = raw
                    command = None
                    continue
                if command is None:
                    command = Command(start, current_function())
                command.words.append(w)
                command.declares = raw in ("local", "declare", "export", "readonly", "typeset")
                continue
            command.words.append(w)
            if command.declares:
                m = ASSIGNMENT.match(w.raw)
                if m:
                    self.assignments.setdefault(m.group(1), []).append(w.raw[m.end():])


# ---------------------------------------------------------------------------------------------------------
# From commands to the programs they run

class Finder:
    """Reads the files, and tells for each the programs it runs and the Python modules it imports."""

    def __init__(self, root):
        self.root = root
        self.shells = {}  # file -> Shell
        self.python = {}  # file -> its syntax tree
        self.problems = []
        self.functions = set()  # defined in any of the files
        self.assignments = {}  # NAME -> the raw values it is given in any of the files

    def read(self, files):
        for f in files:
            text = open(os.path.join(self.root, f), encoding="utf-8").read()
            try:
                if f.endswith(".py"):
                    self.python[f] = ast.parse(text, f)
                else:
                    self.add_shell(f, text)
            except (SyntaxError, ValueError, IndexError) as e:
                # A construct this reader does not know (or a broken file): said, not guessed at.
                self.problems.append(f"{f}: cannot be read here ({type(e).__name__}: {e})")

    def add_shell(self, f, text):
        s = Shell(text)
        s.parse(0)
        self.shells[f] = s
        self.functions |= s.functions
        for k, v in s.assignments.items():
            self.assignments.setdefault(k, []).extend(v)

    def resolve(self, word):
        """A word as the words it stands for: itself when literal; a variable or array given one literal
        value throughout; else None."""
        lit = word.literal()
        if lit is not None:
            return [lit]
        m = VARIABLE.fullmatch(word.raw)
        if not m:
            return None
        values = set(self.assignments.get(m.group(1), []))
        if len(values) != 1:
            return None
        value = values.pop()
        if m.group(2):
            if not value.startswith("("):
                return None
            inner = Shell(value[1:-1])
            words, i = [], 0
            while True:
                kind, w, _, i = inner.token(i, [])
                if kind == "end":
                    break
                if kind == "word":
                    words.append(w)
            out = [x.literal() for x in words]
            return None if None in out else out
        lit = Word(value, 0).literal()
        return None if lit is None else [lit]

    def runs(self, words):
        """The programs a simple command runs, and the shell texts it hands to a shell. WORDS are (literal,
        raw) pairs, the literal None where the word's value is not known here."""
        programs, scripts = [], []
        while words:
            name = words[0][0]
            if name is None or name == "" or "/" in name and not name.startswith("/"):
                break  # a variable's value or a path of the tree: ours, or not known here
            args = words[1:]
            if name in RUNNERS:
                words = args[RUNNERS[name]:]
                continue
            if name in self.functions or name in BUILTINS and name not in ("command", "exec", "time"):
                break
            if name in ("command", "exec", "time"):
                if args and args[0][0] in ("-v", "-V"):
                    # Asking whether it is there: the script wants it, or skips or fails without it.
                    programs += [a for a, _ in args[1:] if a is not None and a not in OPTIONAL]
                    break
                words = self.after_options(args, {"-a"})
                continue
            programs.append(name)
            base = os.path.basename(name)
            if base == "env":
                rest = self.after_options(args, {"-u", "-C", "-S", "--unset", "--chdir"})
                # Assignments; a word whose value is not known here is taken for one (an array of them,
                # a variable holding one), so that the command after them is still seen.
                while rest and (ASSIGNMENT.match(rest[0][1]) or
                                rest[0][0] is None and VARIABLE.fullmatch(rest[0][1])):
                    rest = rest[1:]
                words = rest
            elif base in ("sudo", "nohup", "setsid", "nice", "stdbuf", "unshare", "xargs", "chroot",
                          "dbus-run-session", "xvfb-run"):
                words = self.after_options(args, {"-n", "-u", "-g", "-C", "-o", "-e", "-i", "-I", "-L",
                                                  "-P", "-s", "-d", "-E"})
                if base == "chroot" and words:
                    words = words[1:]
            elif base == "timeout":
                words = self.after_options(args, {"-s", "-k", "--signal", "--kill-after"})[1:]
            elif base in ("bash", "sh", "dash"):
                flags = [a[0] for a in args]
                if "-c" in flags and flags.index("-c") + 1 < len(args):
                    lit, raw = args[flags.index("-c") + 1]
                    # A text in double quotes with expansions is read as it stands, the expansions as words.
                    scripts.append(lit if lit is not None else raw[1:-1] if raw[:1] in "'\"" else raw)
                break
            else:
                break
        return programs, scripts

    @staticmethod
    def after_options(args, with_value):
        i = 0
        while i < len(args) and args[i][0] is not None and args[i][0].startswith("-"):
            if args[i][0] == "--":
                return args[i + 1:]
            i += 2 if args[i][0] in with_value else 1
        return args[i:]

    def shell_programs(self, f):
        """(name, line, kind) for everything file F's shell text runs; kind is "command" or "module"."""
        s = self.shells[f]
        lines = [m.start() for m in re.finditer("\n", s.text)]
        found = []

        def visit(shell, line_of):
            for c in shell.commands:
                words = []
                for w in c.words:
                    r = self.resolve(w)
                    words.extend([(x, x) for x in r] if r is not None else [(None, w.raw)])
                programs, scripts = self.runs(words)
                line = line_of(c.pos)
                found.extend((p, line, "command") for p in programs)
                flags = [w[0] for w in words]
                if programs and os.path.basename(programs[-1]).startswith("python3") and "-c" in flags:
                    code = flags[flags.index("-c") + 1]
                    if code is not None:
                        found.extend((m, line, "module") for m in imports(ast.parse(code)))
                for text in scripts:
                    inner = Shell(text)
                    inner.parse(0)
                    visit(inner, lambda _pos, line=line: line)
                # bash -s with a here-document runs that document.
                if programs and os.path.basename(programs[-1]) in ("bash", "sh") and c.heredocs:
                    for doc in c.heredocs:
                        inner = Shell(doc["body"] or "")
                        inner.parse(0)
                        self.functions |= inner.functions
                        body_line = line_of(doc["pos"]) + 1
                        visit(inner, lambda pos, inner=inner, body_line=body_line:
                              body_line + inner.text.count("\n", 0, pos))
                elif c.heredocs:
                    for doc in c.heredocs:
                        if not doc["quoted"] and doc["body"] and "$(" in doc["body"]:
                            inner = Shell(doc["body"])
                            for m in re.finditer(r"\$\((?!\()", inner.text):
                                inner.substitution(m.end())
                            visit(inner, lambda _pos, line=line: line)
                # A function that runs its arguments must be known as a runner.
                if c.function and c.words and c.words[0].raw in ('"$@"', '"${@}"') and \
                        c.function not in RUNNERS:
                    self.problems.append(f"{f}:{line}: {c.function} runs its arguments as a command; "
                                         f"name it in RUNNERS in {os.path.basename(__file__)}")

        visit(s, lambda pos: bisect.bisect_right(lines, pos - 1) + 1)
        return found

    def python_programs(self, f):
        """(name, line, kind) for everything the Python file F runs or imports."""
        tree = self.python[f]
        found = [(m, line, "module") for m, line in imports(tree, with_lines=True)]
        for node in ast.walk(tree):
            if isinstance(node, ast.Call) and isinstance(node.func, ast.Attribute) and \
                    node.func.attr in ("run", "Popen", "call", "check_call", "check_output", "execvp",
                                       "execv", "spawnvp") and node.args:
                first = node.args[0]
                if isinstance(first, (ast.List, ast.Tuple)) and first.elts and \
                        isinstance(first.elts[0], ast.Constant) and isinstance(first.elts[0].value, str):
                    found.append((first.elts[0].value, node.lineno, "command"))
                elif isinstance(first, ast.Constant) and isinstance(first.value, str):
                    found.append((first.value.split()[0], node.lineno, "command"))
        return found


def imports(tree, with_lines=False):
    """The modules (and gi.repository's typelibs, as "gi.repository.NAME") that a Python tree imports,
    other than the standard library's."""
    out = []
    for node in ast.walk(tree):
        names = []
        if isinstance(node, ast.Import):
            names = [a.name for a in node.names]
        elif isinstance(node, ast.ImportFrom) and node.module and node.level == 0:
            names = [node.module]
            if node.module == "gi.repository":
                names += ["gi.repository." + a.name for a in node.names]
        for n in names:
            if n.split(".")[0] in sys.stdlib_module_names:
                continue
            out.append((n, node.lineno) if with_lines else n)
    return out


# ---------------------------------------------------------------------------------------------------------
# Packages

class Packages:
    """dpkg's database of what is installed: each package's dependencies and what provides what."""

    def __init__(self):
        out = subprocess.run(
            ["dpkg-query", "-W", "-f", "${Package}\t${db:Status-Abbrev}\t${Essential}\t${Priority}\t"
             "${Provides}\t${Depends}, ${Pre-Depends}\n"], capture_output=True, text=True, check=True).stdout
        self.depends, self.providers, self.base = {}, {}, set()
        for line in out.splitlines():
            name, status, essential, priority, provides, depends = line.split("\t")
            if not status.startswith("ii"):
                continue
            self.depends.setdefault(name, []).extend(clauses(depends))
            for p in clauses(provides):
                self.providers.setdefault(p[0], set()).add(name)
            if essential == "yes" or priority == "required":
                self.base.add(name)

    def installed(self, name):
        return name in self.depends

    def closure(self, names):
        """NAMES and everything installed that they depend on (any installed alternative of a choice)."""
        seen, todo = set(), [n for n in names if self.installed(n)]
        while todo:
            n = todo.pop()
            if n in seen:
                continue
            seen.add(n)
            for clause in self.depends.get(n, []):
                for alt in clause:
                    for p in ({alt} if self.installed(alt) else set()) | self.providers.get(alt, set()):
                        if p not in seen:
                            todo.append(p)
        return seen


def clauses(field):
    """A Depends-style field as its clauses, each the list of its alternatives' names."""
    out = []
    for clause in field.split(","):
        alts = [re.sub(r"\s*\(.*?\)|:\w+|\s*\[.*?\]|\s*<.*?>", "", a).strip() for a in clause.split("|")]
        alts = [a for a in alts if a]
        if alts:
            out.append(alts)
    return out


def owners(paths):
    """path -> the packages that installed it, for those of PATHS dpkg knows."""
    out = subprocess.run(["dpkg", "-S", "--", *paths], capture_output=True, text=True).stdout
    result = {}
    for line in out.splitlines():
        if line.startswith("diversion "):
            continue
        pkgs, _, path = line.partition(": ")
        result.setdefault(path, set()).update(p.strip().split(":")[0] for p in pkgs.split(","))
    return result


def candidates(path):
    """The names dpkg may know PATH by: itself, where its links lead, and its twin across the merged /usr."""
    names = [path, os.path.realpath(path)]
    for p in list(names):
        for a, b in (("/bin/", "/usr/bin/"), ("/sbin/", "/usr/sbin/"), ("/lib/", "/usr/lib/")):
            if p.startswith(a):
                names.append(b + p[len(a):])
            elif p.startswith(b):
                names.append(a + p[len(b):])
    return list(dict.fromkeys(names))


def command_path(name):
    if name.startswith("/"):
        return name if os.path.exists(name) else None
    for d in PATH:
        p = os.path.join(d, name)
        if os.path.isfile(p) and os.access(p, os.X_OK):
            return p
    return None


# The Python the scripts run (by this path: another one first on PATH has other modules).
PYTHON = "/usr/bin/python3"


def module_paths(names):
    """module -> the file it is loaded from (for gi.repository.NAME, its typelib), for those of NAMES that
    the scripts' Python finds."""
    found = {}
    for name in names:
        if name.startswith("gi.repository."):
            lib = name.rsplit(".", 1)[1]
            typelibs = sorted(glob.glob(f"/usr/lib/*/girepository-1.0/{lib}-*.typelib") +
                              glob.glob(f"/usr/lib/girepository-1.0/{lib}-*.typelib"))
            if typelibs:
                found[name] = typelibs[0]
    others = sorted({n.split(".")[0] for n in names if not n.startswith("gi.repository.")})
    if others and os.access(PYTHON, os.X_OK):
        # Found, not imported: nothing of the module runs.
        out = subprocess.run([PYTHON, "-c", """
import importlib.util, sys
for name in sys.argv[1:]:
    spec = importlib.util.find_spec(name)
    if spec is not None:
        print(name, spec.origin if spec.origin not in (None, "built-in", "frozen")
              else list(spec.submodule_search_locations)[0])
""", *others], capture_output=True, text=True).stdout
        tops = dict(line.split(" ", 1) for line in out.splitlines())
        for name in names:
            if name.split(".")[0] in tops and not name.startswith("gi.repository."):
                found[name] = tops[name.split(".")[0]]
    return found


# ---------------------------------------------------------------------------------------------------------

def declared_lists(common):
    """TESMAR_*_PACKAGES -> its packages, as scripts/common.sh declares them."""
    lists = {}
    for name, values in common.assignments.items():
        if re.fullmatch(r"TESMAR_\w+_PACKAGES", name) and values[-1].startswith("("):
            lists[name] = shlex.split(values[-1][1:-1], comments=True)
    return lists


def installs(shell, lists):
    """The packages a script installs with tesmar_need_packages, or None if it installs none."""
    found = None
    for c in shell.commands:
        if c.words and c.words[0].raw == "tesmar_need_packages":
            found = found or set()
            for w in c.words[1:]:
                m = re.fullmatch(r'"\$\{(TESMAR_\w+_PACKAGES)\[@\]\}"', w.raw)
                if m:
                    found |= set(lists.get(m.group(1), []))
                elif w.literal() is not None:
                    found.add(w.literal())
    return found


# A sample in every construct the scripts use, each line marked with the program it runs (or with "-" for
# none): a reader that stops seeing commands would otherwise pass for want of anything to check.
SAMPLE = r"""
out=$(alpha --x | beta "$(gamma)")                      # alpha beta gamma
[[ -x /usr/bin/delta && $(epsilon) == 1 ]] || exit 1    # /usr/bin/delta epsilon
case $1 in a | b) zeta ;; *) eta ;; esac                # zeta eta
for w in theta iota; do ((n++)); done                   # -
quietly() { "$@" >/dev/null; }                          # -
quietly omega                                           # - (runs omega, unknown as a runner: reported)
e2e_spawn name env -u X A="$b" "${more[@]}" kappa       # env kappa
e2e_poll 5 bash -c "lambda $win | mu" || true           # bash lambda mu
LIST=(nu xi) && "${LIST[@]}" && echo 'omicron' # pi     # nu
timeout 30 "$TESMAR_BIN" 2>&1 | rho -n1 < <(sigma)      # timeout rho sigma
cat <<EOT >"$f"                                         # cat tau
$(tau) upsilon
EOT
bash -s <<'EOT'                                         # bash phi
phi "$X"
EOT
command -v chi >/dev/null && command -v sudo            # chi
"""


def check_reader():
    """Problems with reading SAMPLE, as a list of texts."""
    want = {"alpha", "beta", "gamma", "/usr/bin/delta", "epsilon", "zeta", "eta", "env", "kappa", "bash",
            "lambda", "mu", "nu", "timeout", "rho", "sigma", "cat", "tau", "phi", "chi"}
    finder = Finder(None)
    finder.add_shell("sample", SAMPLE)
    got = {name for name, _, _ in finder.shell_programs("sample")}
    problems = [f"the reader of scripts misses {n} in its sample" for n in sorted(want - got)]
    problems += [f"the reader of scripts takes {n} in its sample for a command" for n in sorted(got - want)]
    if not any("quietly" in p for p in finder.problems):
        problems.append('the reader misses that a function of its sample runs "$@"')
    return problems + [p for p in finder.problems if "quietly" not in p]


def main():
    root = os.path.abspath(sys.argv[1])
    files = sorted({os.path.relpath(p, root) for g in CHECKED
                    for p in glob.glob(os.path.join(root, g), recursive=True)})
    failures = check_reader()
    finder = Finder(root)
    finder.read(files)
    lists = declared_lists(finder.shells["scripts/common.sh"])

    def packages_of(f, seen=()):
        own = installs(finder.shells[f], lists) if f in finder.shells else None
        if own is not None:
            return own
        for prefix, scripts in SERVED_BY.items():
            if f.startswith(prefix) and f not in seen:
                return set().union(*(packages_of(s, seen + (f,)) for s in scripts))
        return set()

    files = [f for f in files if f in finder.python or f in finder.shells]
    wanted = {f: finder.python_programs(f) if f in finder.python else finder.shell_programs(f) for f in files}
    failures += finder.problems
    modules = module_paths({name for items in wanted.values() for name, _, kind in items if kind == "module"})
    paths = {(name, kind): command_path(name) if kind == "command" else modules.get(name)
             for items in wanted.values() for name, _, kind in items}
    known = owners(sorted({c for p in paths.values() if p for c in candidates(p)}))

    db = Packages()
    base = db.closure(db.base)
    faults = {}  # what is wrong -> the places that run it
    uses = 0
    for f in files:
        need = packages_of(f)
        missing = sorted(p for p in need if not db.installed(p))
        if missing:
            print(f"skip - {f}: its packages are not all installed here ({' '.join(missing)})")
            continue
        closure = base | db.closure(need)
        for name, line, kind in wanted[f]:
            uses += 1
            what = "command" if kind == "command" else "Python module"
            path = paths[(name, kind)]
            pkgs = set().union(*(known.get(c, set()) for c in candidates(path))) if path else set()
            if path is None:
                fault = f"{what} {name} is not installed by any package here, so none installed for it brings it"
            elif not pkgs:
                fault = f"{what} {name} ({path}) belongs to no Debian package"
            elif not pkgs & closure:
                fault = (f"{what} {name} comes from {', '.join(sorted(pkgs))}, which neither the base system "
                         f"nor the packages installed for it bring")
            else:
                continue
            faults.setdefault(fault, []).append((f, line))
    print(f"{uses} uses of {len({n for n, _ in paths})} commands and modules in {len(files)} files; packages "
          f"from {', '.join(sorted(lists))} in scripts/common.sh")
    for fault, places in sorted(faults.items()):
        where = {}
        for f, line in sorted(set(places)):
            where.setdefault(f, []).append(str(line))
        failures.append(f"{fault}; in " + ", ".join(f"{f}:{','.join(ls)}" for f, ls in where.items()))
    for f in failures:
        print("FAIL - " + f)
    if faults:
        print("Add the package to the list in scripts/common.sh that the script running it installs.")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
