"""Mutants on the program's lines (scripts/mutants is the entry; docs/MUTANTS.md says how).

A mutant is one small fault on one line: a relational operator moved (ROR), a logical
connector swapped (LCR), a condition negated (NEG), an arithmetic operator swapped (AOR), a
statement or block removed (SBR), a constant moved by one (CONST). Each line gets at most one,
the first of that list that applies, at its leftmost place, so two runs make the same mutants.

Each of K workers keeps a copy of the source tree and a build folder of its own under
build/mutants/ (built once, then incremental), and a Wine 8 lane of its own (display, shared
prefix, wineserver). A mutant is written into a worker's copy, built, and the tests whose
programs contain the mutated code (from the build graph) run, the quick ones first; the first
failing test kills it. Survivors listed in tests/mutants-accepted.txt are not shown again.
"""

import argparse
import json
import os
import re
import signal
import subprocess
import sys
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PRODUCT = ("app", "base", "runtime", "input", "hotkey", "lookup", "skin", "skinlib")
SOURCE_EXTS = (".cpp", ".h")
ACCEPTED = os.path.join(ROOT, "tests", "mutants-accepted.txt")
OPERATORS = ("ROR", "LCR", "NEG", "AOR", "SBR", "CONST")
QUICK_TEST_SECONDS = 3.0  # tests up to this long (in the worker's first run) run first


def git(*args):
    return subprocess.run(["git", "-C", ROOT, *args], check=True, capture_output=True, text=True).stdout


def is_product(rel):
    parts = rel.split("/")
    return len(parts) > 1 and parts[0] in PRODUCT and rel.endswith(SOURCE_EXTS)


# ---------------------------------------------------------------- reading the code

def mask_code(text):
    """The text with comments, string and character literals blanked (newlines kept), so that
    operators and numbers are only ever found in code."""
    out = list(text)
    i, n = 0, len(text)

    def blank(a, b):
        for k in range(a, b):
            if out[k] != "\n":
                out[k] = " "

    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            blank(i, j)
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            blank(i, j)
            i = j
        elif c == "R" and i + 1 < n and text[i + 1] == '"' and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")) or \
                c in "uUL8" and re.match(r'(u8|u|U|L)R"', text[i:i + 4]) and (i == 0 or not text[i - 1].isalnum()):
            q = text.index('"', i)
            p = text.index("(", q)
            delim = ")" + text[q + 1:p] + '"'
            j = text.find(delim, p)
            j = n if j < 0 else j + len(delim)
            blank(q, j)
            i = j
        elif c in "\"'":
            if c == "'" and i > 0 and text[i - 1].isalnum() and re.match(r"'[0-9a-fA-F]", text[i:i + 2]) \
                    and re.search(r"\b\d[\w']*$", text[max(0, i - 20):i]):
                i += 1  # a digit separator
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            j = min(j + 1, n)
            blank(i + 1, j - 1)
            i = j
        else:
            i += 1
    return "".join(out)


CONTROL = re.compile(r"^(\}\s*)?(else\s+)?(if|while|for|switch|do|return|case|default|else|goto|try|catch)\b")
FUNC_HEAD = re.compile(r"^[\w:<>,\s*&~\[\]]+\([^;{}]*\)\s*(const\s*)?(noexcept\s*)?(override\s*)?(->\s*[\w:<>*&\s]+)?\{?$")
PLAIN_DECL = re.compile(r"^[\w:<>,\s*&]+\s+[*&]?\w+(\[\w*\])?(\s*,\s*[*&]?\w+(\[\w*\])?)*\s*;$")
ARID_START = re.compile(r"^(#|namespace\b|using\b|template\b|typedef\b|static_assert\b|extern\b|"
                        r"public:|private:|protected:|case\b|default\s*:|struct\b|class\b|enum\b|union\b|friend\b)")
LOGGING = re.compile(r"\b(OutputDebugString\w*|fprintf\s*\(\s*stderr|std::cerr|std::clog|printf)\b")
ONLY_RETURN = re.compile(r"^return\s*[\w:.\->]*\s*;$")


def arid(code):
    """Whether a line (comments and literals blanked, stripped) is one where no fault is
    worth putting: layout, declarations, logging, a bare return."""
    s = code.strip()
    if not s or re.fullmatch(r"[\s{}();,]*", s) or re.fullmatch(r"\}?\s*else\s*\{?", s):
        return True
    if ARID_START.match(s) or LOGGING.search(s) or ONLY_RETURN.match(s):
        return True
    if re.search(r"=\s*(delete|default)\s*;$", s):
        return True  # a special member declared deleted or defaulted
    if not CONTROL.match(s) and "=" not in s and FUNC_HEAD.match(s):
        return True  # a function's head
    if not CONTROL.match(s) and PLAIN_DECL.match(s):
        return True  # a declaration without a value
    if s.endswith(");") and not CONTROL.match(s) and re.match(r"^[\w:<>,\s*&~]+\s+[\w:~]+\([^()]*\)\s*(const)?\s*(noexcept)?\s*(override)?\s*(=\s*(default|delete|0))?;$", s):
        return True  # a function's declaration
    return False


def match_closing(code, open_at, opening="(", closing=")"):
    """Where the bracket opened at open_at closes, or -1."""
    depth = 0
    for k in range(open_at, len(code)):
        if code[k] == opening:
            depth += 1
        elif code[k] == closing:
            depth -= 1
            if depth == 0:
                return k
    return -1


def match_paren(code, open_at):
    return match_closing(code, open_at)


def match_brace(code, open_at):
    return match_closing(code, open_at, "{", "}")


def statement_end(code, start):
    """Where the statement starting at start ends (its ';' at depth 0), or -1."""
    depth = 0
    for k in range(start, len(code)):
        ch = code[k]
        if ch in "([":
            depth += 1
        elif ch in ")]":
            depth -= 1
            if depth < 0:
                return -1
        elif ch == "{" and depth == 0:
            return -1
        elif ch == "}" and depth == 0:
            return -1
        elif ch == ";" and depth == 0:
            return k
    return -1


ROR = {"<": "<=", "<=": "<", ">": ">=", ">=": ">", "==": "!=", "!=": "=="}
AOR = {"+": "-", "-": "+", "*": "/", "/": "*", "%": "*", "+=": "-=", "-=": "+="}
STATEMENT = re.compile(r"^(\+\+|--)?[\w.\->\[\]():*]*(\w|\))\s*(\(|=[^=]|\+=|-=|\*=|/=|\|=|&=|\^=|<<=|>>=|\+\+|--)")
TYPE_START = re.compile(r"^(void|bool|char|short|int|long|unsigned|signed|float|double|auto|const|constexpr|static|"
                        r"inline|volatile|thread_local|mutable|explicit|virtual|operator)\b")
CALL_START = re.compile(r"^[\w.:\->]+(<[\w:, *&]*>)?\s*\(")


class Mutant:
    def __init__(self, rel, line, op, what, start, end, replacement, text):
        self.rel, self.line, self.op, self.what = rel, line, op, what
        self.start, self.end, self.replacement = start, end, replacement
        self.text = text  # the line as written, stripped: the mutant's key in the accepted file
        self.verdict = None
        self.by = ""

    def label(self):
        return f"{self.rel}:{self.line}  {self.op}:{self.what}"

    def key(self):
        return (self.rel, self.op, self.text)


def mutant_for_line(rel, source, code, line_starts, lineno):
    """The one mutant of a line, or None: the first operator of OPERATORS that applies."""
    a = line_starts[lineno - 1]
    b = line_starts[lineno] - 1 if lineno < len(line_starts) else len(code)
    line = code[a:b]
    if arid(line):
        return None
    text = source[a:b].strip()
    s = line.strip()
    lead = a + (len(line) - len(line.lstrip()))

    def make(op, what, start, end, repl):
        return Mutant(rel, lineno, op, what, start, end, repl, text)

    # ROR: a binary relational operator, written with a space on each side.
    for m in re.finditer(r"(?<=\s)(<=|>=|==|!=|<|>)(?=\s)", line):
        tok = m.group(1)
        return make("ROR", f"{tok}>{ROR[tok]}", a + m.start(1), a + m.end(1), ROR[tok])
    # LCR
    for m in re.finditer(r"(?<=\s)(&&|\|\|)(?=\s|$)", line):
        tok = m.group(1)
        other = "||" if tok == "&&" else "&&"
        return make("LCR", f"{tok}>{other}", a + m.start(1), a + m.end(1), other)
    # NEG: the condition of an if or while, when it stands whole on the line.
    m = re.search(r"\b(if|while)\s*\(", line)
    if m:
        open_at = a + m.end() - 1
        close_at = match_paren(code, open_at)
        if close_at > 0 and close_at < b:
            cond = code[open_at + 1:close_at]
            is_decl = re.match(r"^\s*(const\s+)?[\w:<>]+\s*[*&]?\s+\w+\s*=", cond) or ";" in cond
            if not is_decl:
                return make("NEG", "!(cond)", open_at + 1, close_at, "!(" + source[open_at + 1:close_at] + ")")
    # AOR: a binary arithmetic operator with a space on each side, not joining texts.
    for m in re.finditer(r"(?<=\s)(\+=|-=|\+|-|\*|/|%)(?=\s)", line):
        tok = m.group(1)
        before = source[a:a + m.start(1)].rstrip()
        after = source[a + m.end(1):b].lstrip()
        if before.endswith('"') or re.match(r'(L|u8|u|U)?"', after) or "to_string" in after[:20] or \
                re.search(r"std::w?string", line):
            continue
        if tok == "*" and re.search(r"[\w>]$", before) and re.match(r"\w+\s*[=;,)]", after) and re.match(r"^[\w:<>]+$", before.split()[-1]):
            continue  # "Type * name": a declaration
        return make("AOR", f"{tok}>{AOR[tok]}", a + m.start(1), a + m.end(1), AOR[tok])
    # SBR: a for loop whole (head and body), or a statement (a call, an assignment).
    start = lead
    if re.match(r"^for\s*\(", s):
        open_at = code.index("(", start)
        close_at = match_paren(code, open_at)
        if close_at > 0:
            k = close_at + 1
            while k < len(code) and code[k] in " \t\n":
                k += 1
            if k < len(code) and code[k] == "{":
                end = match_brace(code, k)
            else:
                end = statement_end(code, k)
            if end > 0:
                return make("SBR", "loop", start, end + 1, ";")
    if not CONTROL.match(s) and STATEMENT.match(s) and not TYPE_START.match(s):
        prev = code[:start].rstrip()
        if not prev or prev[-1] in ";{}:)" or prev.endswith("else"):
            end = statement_end(code, start)
            if end > 0 and (CALL_START.match(s) or re.match(r"^(\+\+|--)?[\w.\->\[\]()*]+\s*(=[^=]|[-+*/|&^]=|<<=|>>=|\+\+|--|;)", s)):
                return make("SBR", "stmt", start, end + 1, ";")
    # CONST: the first number moved by one, or a truth value turned.
    for m in re.finditer(r"(?<![\w.'])(true|false|TRUE|FALSE|0[xX][0-9a-fA-F]+|\d+)([uUlL]*)(?![\w.'])", line):
        tok = m.group(1)
        if tok in ("true", "false", "TRUE", "FALSE"):
            repl = {"true": "false", "false": "true", "TRUE": "FALSE", "FALSE": "TRUE"}[tok]
        elif tok.lower().startswith("0x"):
            repl = hex(int(tok, 16) + 1)
        else:
            repl = str(int(tok) + 1)
        return make("CONST", f"{tok}>{repl}", a + m.start(1), a + m.end(1), repl)
    return None


def mutants_of_file(rel, lines=None):
    path = os.path.join(ROOT, rel)
    with open(path, encoding="utf-8", errors="surrogateescape", newline="") as f:
        source = f.read()
    code = mask_code(source)
    starts = [0] + [m.end() for m in re.finditer("\n", source)]
    if starts and starts[-1] == len(source):
        starts.pop()
    wanted = range(1, len(starts) + 1) if lines is None else sorted(l for l in lines if 1 <= l <= len(starts))
    out, taken_until = [], -1
    for ln in wanted:
        if starts[ln - 1] < taken_until:
            continue  # inside a statement a mutant of an earlier line removes
        m = mutant_for_line(rel, source, code, starts, ln)
        if m:
            out.append(m)
            if m.op == "SBR":
                taken_until = m.end
    return out


def changed_lines(base):
    """{path: set of line numbers} of the product's lines that differ from base (the working
    tree, uncommitted changes too), and new files whole."""
    diff = git("diff", "-U0", "--no-color", "--no-ext-diff", base, "--", *PRODUCT)
    result, current = {}, None
    for ln in diff.splitlines():
        if ln.startswith("+++ "):
            p = ln[4:]
            current = p[2:] if p.startswith("b/") else None
            if current and not is_product(current):
                current = None
        elif ln.startswith("@@") and current:
            m = re.match(r"@@ -\S+ \+(\d+)(?:,(\d+))? @@", ln)
            first, count = int(m.group(1)), int(m.group(2) if m.group(2) is not None else 1)
            result.setdefault(current, set()).update(range(first, first + count))
    for p in git("ls-files", "--others", "--exclude-standard", "--", *PRODUCT).splitlines():
        if is_product(p):
            result[p] = None
    return result


def files_of_paths(paths):
    result = {}
    for p in paths:
        full = os.path.abspath(p)
        rel = os.path.relpath(full, ROOT)
        if os.path.isdir(full):
            for d, _, names in os.walk(full):
                for name in names:
                    r = os.path.relpath(os.path.join(d, name), ROOT)
                    if is_product(r):
                        result[r] = None
        elif is_product(rel):
            result[rel] = None
        else:
            print(f"mutants: {p}: not the program's source (tests, benchmarks, scripts and generated files get none)",
                  file=sys.stderr)
    return result


def read_accepted():
    """Entries 'path | OPERATOR | the line as written | why it does not matter'."""
    accepted = {}
    if not os.path.exists(ACCEPTED):
        return accepted
    with open(ACCEPTED, encoding="utf-8") as f:
        for n, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            first = line.find(" | ")
            second = line.find(" | ", first + 3)
            last = line.rfind(" | ")
            if first < 0 or second < 0 or last <= second:
                print(f"mutants: {ACCEPTED}:{n}: not 'path | OPERATOR | line | reason'", file=sys.stderr)
                continue
            key = (line[:first].strip(), line[first + 3:second].strip(), line[second + 3:last].strip())
            accepted[key] = line[last + 3:].strip()
    return accepted


# ---------------------------------------------------------------- the workers

def run(cmd, **kw):
    return subprocess.run(cmd, capture_output=True, text=True, **kw)


def sync_tree(dst):
    """The worker's copy of the source tree made equal to the working tree: a file is written
    only when its text differs, so the build stays incremental."""
    files = git("ls-files", "-co", "--exclude-standard", "-z").split("\0")
    wanted = set()
    for rel in files:
        if not rel or not os.path.isfile(os.path.join(ROOT, rel)):
            continue
        wanted.add(rel)
        src, out = os.path.join(ROOT, rel), os.path.join(dst, rel)
        with open(src, "rb") as f:
            data = f.read()
        try:
            with open(out, "rb") as f:
                if f.read() == data:
                    if os.stat(out).st_mode != os.stat(src).st_mode:
                        os.chmod(out, os.stat(src).st_mode)
                    continue
        except FileNotFoundError:
            os.makedirs(os.path.dirname(out), exist_ok=True)
        with open(out, "wb") as f:
            f.write(data)
        os.chmod(out, os.stat(src).st_mode)
    for d, dirs, names in os.walk(dst):
        for name in names:
            rel = os.path.relpath(os.path.join(d, name), dst)
            if rel not in wanted:
                os.remove(os.path.join(d, name))


def kill_session(sid, sig):
    """Signals every process of the session sid (one this tool started, its leader our child)."""
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                stat = f.read()
            fields = stat[stat.rindex(")") + 2:].split()
            if int(fields[3]) == sid:
                os.kill(int(entry), sig)
        except (OSError, ValueError, IndexError):
            pass


class Worker:
    def __init__(self, index, args):
        self.index = index
        self.args = args
        self.dir = os.path.join(args.work, f"w{index}")
        self.src = os.path.join(self.dir, "src")
        self.build = os.path.join(self.dir, "build")
        self.env = None
        self.lane = None
        self.costs = {}
        self.tests = {}       # test name -> set of source paths (relative) its programs hold
        self.programs = {}    # test name -> its programs (relative to the build)
        self.header_users = {}  # header (relative) -> sources that include it
        self.broken = set()   # tests that fail without any mutant
        self.mutated = None   # (rel, original bytes) written into the copy now
        self.log = open(os.path.join(self.dir, "log.txt"), "a") if os.path.isdir(self.dir) else None

    def say(self, text):
        if self.log:
            self.log.write(time.strftime("%H:%M:%S ") + text + "\n")
            self.log.flush()

    def setup(self, build_jobs):
        os.makedirs(self.src, exist_ok=True)
        if not self.log:
            self.log = open(os.path.join(self.dir, "log.txt"), "a")
        sync_tree(self.src)
        if not os.path.exists(os.path.join(self.build, "build.ninja")):
            r = run(["cmake", "-S", self.src, "-B", self.build, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release"])
            if r.returncode:
                raise RuntimeError(f"worker {self.index}: cmake failed:\n{r.stdout}{r.stderr}")
        r = run(["ninja", "-C", self.build, "-j", str(build_jobs)])
        if r.returncode:
            raise RuntimeError(f"worker {self.index}: the unmutated build fails:\n{r.stdout[-3000:]}{r.stderr[-2000:]}")
        self.read_graph()
        self.start_lane()

    def read_graph(self):
        shown = json.loads(run(["ctest", "--test-dir", self.build, "--show-only=json-v1"]).stdout)
        prefix = self.src + os.sep
        inputs_of = {}
        for t in shown.get("tests", []):
            props = {p["name"]: p["value"] for p in t.get("properties", [])}
            if "long" in (props.get("LABELS") or []):
                continue  # not in the lane
            programs = [c for c in t.get("command", []) if c.startswith(self.build + os.sep) and os.path.isfile(c)]
            held = set()
            for prog in programs:
                if prog not in inputs_of:
                    graph = self.graph_of(prog)
                    out = run(["ninja", "-C", graph, "-t", "inputs", os.path.relpath(prog, graph)]).stdout
                    inputs_of[prog] = {os.path.relpath(p, self.src) for p in out.split() if p.startswith(prefix)}
                held |= inputs_of[prog]
            self.tests[t["name"]] = held
            self.programs[t["name"]] = programs
        deps = "".join(run(["ninja", "-C", g, "-t", "deps"]).stdout for g in sorted({self.graph_of(p) for p in inputs_of}))
        source = None
        for ln in deps.splitlines():
            if ln and not ln[0].isspace():
                source = None
                continue
            p = ln.strip()
            if not p.startswith(prefix):
                continue
            rel = os.path.relpath(p, self.src)
            if source is None and rel.endswith((".cpp", ".cc", ".c")):
                source = rel
            elif source and rel.endswith(".h"):
                self.header_users.setdefault(rel, set()).add(source)

    def graph_of(self, program):
        """The build folder whose ninja graph makes the program: the nearest one above it (a
        project built inside the build, as the native fuzz targets are, has its own)."""
        d = os.path.dirname(program)
        while d.startswith(self.build) and d != self.build:
            if os.path.exists(os.path.join(d, "build.ninja")):
                return d
            d = os.path.dirname(d)
        return self.build

    def start_lane(self):
        """A lane of the worker's own, up for the whole run: display, shared prefix, wineserver."""
        env_file = os.path.join(self.dir, "lane.env")
        if os.path.exists(env_file):
            os.remove(env_file)
        script = (f'. "{self.src}/scripts/wine-env"; wine_env_up private || exit 1; '
                  f'env -0 > "{env_file}.tmp" && mv "{env_file}.tmp" "{env_file}"; read -r _ || true')
        env = dict(os.environ, BUILD_DIR=self.build)
        env.pop("DISPLAY", None)
        self.lane = subprocess.Popen(["bash", "-c", script], stdin=subprocess.PIPE, stdout=self.log,
                                     stderr=self.log, env=env, start_new_session=True)
        deadline = time.time() + 300
        while not os.path.exists(env_file):
            if self.lane.poll() is not None or time.time() > deadline:
                raise RuntimeError(f"worker {self.index}: the lane did not come up (see {self.dir}/log.txt)")
            time.sleep(0.2)
        with open(env_file, "rb") as f:
            pairs = [p.split(b"=", 1) for p in f.read().split(b"\0") if b"=" in p]
        self.env = {k.decode(): v.decode(errors="surrogateescape") for k, v in pairs}

    def stop(self):
        if self.mutated:
            self.restore()
        if self.lane and self.lane.poll() is None:
            try:
                self.lane.stdin.close()
                self.lane.wait(60)
            except Exception:
                os.killpg(self.lane.pid, signal.SIGTERM)
        self.stop_desks()

    def stop_desks(self):
        """Wine servers of desks a killed test left behind (each desk is this worker's own)."""
        wine = os.path.join(self.build, "wine")
        if not os.path.isdir(wine):
            return
        for version in os.listdir(wine):
            desks = os.path.join(wine, version, "desks")
            if not os.path.isdir(desks):
                continue
            for d in os.listdir(desks):
                prefix = os.path.join(desks, d)
                if os.path.isdir(prefix):
                    run(["wineserver", "-k"], env=dict(self.env or os.environ, WINEPREFIX=prefix))

    def baseline(self):
        """Every test this worker can run, unmutated: their durations order the runs, and a test
        that fails already kills nothing."""
        names = sorted(n for n, held in self.tests.items() if held)
        failed, _ = self.run_tests(names, stop_at_first=False, deadline=900)
        self.broken = set(failed)
        costs = os.path.join(self.build, "Testing", "Temporary", "CTestCostData.txt")
        if os.path.exists(costs):
            with open(costs) as f:
                for ln in f:
                    parts = ln.split()
                    if len(parts) == 3:
                        self.costs[parts[0]] = float(parts[2])

    def run_tests(self, names, stop_at_first, deadline):
        """(failed tests, timed out?). With stop_at_first, ends at the first failure."""
        if not names:
            return [], False
        regex = "^(" + "|".join(re.escape(n) for n in names) + ")$"
        cmd = ["ctest", "--test-dir", self.build, "-R", regex, "-j", str(self.args.test_jobs)]
        p = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, env=self.env,
                             start_new_session=True)
        failed, late = [], []
        timer = threading.Timer(deadline, lambda: (late.append(True), self.kill(p)))
        timer.start()
        for ln in p.stdout:
            m = re.search(r"Test\s+#\d+:\s+(\S+)\s+\.*\s*(\*\*\*|Exception|Subprocess|Child)", ln)
            if m and "Not Run" not in ln and "Disabled" not in ln:
                failed.append(m.group(1))
                if stop_at_first:
                    self.kill(p)
                    break
        try:
            p.wait(30)
        except subprocess.TimeoutExpired:
            self.kill(p, hard=True)
            p.wait()
        timer.cancel()
        timed_out = bool(late) and not failed
        if p.returncode and not failed and not timed_out:
            failed.append(f"ctest (exit {p.returncode})")
        if failed or timed_out:
            self.stop_desks()
        return failed, timed_out

    @staticmethod
    def kill(p, hard=False):
        """Ends ctest and every test it started: ctest gives each test a process group of its
        own, but all stay in the session ctest was started in."""
        kill_session(p.pid, signal.SIGKILL if hard else signal.SIGTERM)
        if not hard:
            def later():
                time.sleep(5)
                kill_session(p.pid, signal.SIGKILL)
            threading.Thread(target=later, daemon=True).start()

    def restore(self):
        rel, data = self.mutated
        with open(os.path.join(self.src, rel), "wb") as f:
            f.write(data)
        self.mutated = None

    def apply(self, m):
        path = os.path.join(self.src, m.rel)
        if self.mutated and self.mutated[0] != m.rel:
            self.restore()
        if not self.mutated:
            with open(path, "rb") as f:
                self.mutated = (m.rel, f.read())
        source = self.mutated[1].decode("utf-8", errors="surrogateescape")
        removed = source[m.start:m.end]
        text = source[:m.start] + m.replacement + "\n" * removed.count("\n") + source[m.end:]
        with open(path, "wb") as f:
            f.write(text.encode("utf-8", errors="surrogateescape"))

    def tests_for(self, rel):
        sources = {rel} if not rel.endswith(".h") else self.header_users.get(rel, set())
        return [n for n, held in self.tests.items() if held & sources and n not in self.broken]

    def try_mutant(self, m):
        self.apply(m)
        names = self.tests_for(m.rel)
        programs = sorted({p for n in names for p in self.programs[n]})
        graphs = {}
        for prog in programs:
            g = self.graph_of(prog)
            graphs.setdefault(g, []).append(os.path.relpath(prog, g))
        r = None
        for g, targets in sorted(graphs.items()) or [(self.build, [])]:
            r = run(["ninja", "-C", g, "-j", str(self.args.build_jobs), *targets])
            if r.returncode:
                break
        if r.returncode:
            self.say(f"{m.label()} NO BUILD\n{r.stdout[-1500:]}")
            m.verdict = "NO BUILD"
            return
        if not names:
            m.verdict = "SURVIVED"
            m.by = "no test holds this code"
            return
        quick = sorted((n for n in names if self.costs.get(n, 0) <= QUICK_TEST_SECONDS), key=lambda n: self.costs.get(n, 0))
        slow = [n for n in names if n not in quick]
        for group in (quick, slow):
            if not group:
                continue
            total = sum(self.costs.get(n, 30) for n in group)
            longest = max(self.costs.get(n, 30) for n in group)
            deadline = 60 + 3 * (longest + total / self.args.test_jobs)
            failed, timed_out = self.run_tests(group, stop_at_first=True, deadline=deadline)
            if failed:
                m.verdict, m.by = "KILLED", failed[0]
                return
            if timed_out:
                m.verdict, m.by = "KILLED", "a hang (no test ended in time)"
                return
        m.verdict = "SURVIVED"


def main():
    ap = argparse.ArgumentParser(prog="scripts/mutants", description=__doc__,
                                 formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("paths", nargs="*", metavar="PATH", help="every line of these files or folders (else the change)")
    ap.add_argument("--base", help="mutants on the lines that differ from this revision (default: the merge base with main)")
    ap.add_argument("--jobs", "-j", type=int, default=max(1, (os.cpu_count() or 4) // 4),
                    help="mutants side by side, each with a worker build folder (default: a quarter of the cores)")
    ap.add_argument("--build-jobs", type=int, default=2, help="ninja jobs of one mutant's build (default 2)")
    ap.add_argument("--test-jobs", type=int, default=4, help="ctest jobs of one mutant's tests (default 4)")
    ap.add_argument("--list", action="store_true", help="only list the mutants")
    ap.add_argument("--resume", metavar="LOG", action="append", default=[],
                    help="leave out the mutants this earlier run's output already reports (a run cut short goes on)")
    ap.add_argument("--all", action="store_true", help="show accepted survivors too")
    ap.add_argument("--work", default=os.path.join(ROOT, "build", "mutants"),
                    help="where the worker copies and builds live (default build/mutants)")
    args = ap.parse_args()
    args.work = os.path.abspath(args.work)

    if args.paths and args.base:
        ap.error("give --base or PATHs, not both")
    if args.paths:
        targets = files_of_paths(args.paths)
    else:
        base = args.base or git("merge-base", "HEAD", "main").strip()
        targets = changed_lines(base)
    mutants = []
    for rel in (targets if args.paths else sorted(targets)):  # PATHs in the order given
        mutants += mutants_of_file(rel, targets[rel])
    done = set()
    for log in args.resume:
        with open(log, encoding="utf-8", errors="replace") as f:
            for ln in f:
                m = re.match(r"^(\S+:\d+  \S+)  (KILLED|SURVIVED|NO BUILD)", ln)
                if m:
                    done.add(m.group(1))
    if done:
        before = len(mutants)
        mutants = [m for m in mutants if m.label() not in done]
        print(f"mutants: {before - len(mutants)} reported already, left out", flush=True)
    accepted = read_accepted()
    if args.list:
        for m in mutants:
            note = "  (accepted)" if m.key() in accepted else ""
            print(f"{m.label()}  [{m.text}]{note}")
        print(f"{len(mutants)} mutants")
        return 0
    if not mutants:
        print("no mutants: no line of the program's code to mutate")
        return 0

    os.makedirs(args.work, exist_ok=True)
    k = max(1, min(args.jobs, len(mutants)))
    workers = [Worker(i, args) for i in range(k)]
    print(f"mutants: {len(mutants)} on {len(targets)} files; {k} workers in {args.work}", flush=True)
    errors = []

    def setup(w):
        try:
            w.setup(max(2, (os.cpu_count() or 4) // k))
            w.baseline()
            if w.broken:
                print(f"mutants: worker {w.index}: failing without a mutant, not used: {', '.join(sorted(w.broken))}",
                      flush=True)
        except Exception as e:  # noqa: BLE001 - reported, the worker left out
            errors.append(str(e))
            w.env = None
    threads = [threading.Thread(target=setup, args=(w,)) for w in workers]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    workers_up = [w for w in workers if w.env]
    if not workers_up:
        for e in errors:
            print(e, file=sys.stderr)
        for w in workers:
            w.stop()
        return 1
    for e in errors:
        print(f"mutants: {e}", file=sys.stderr)

    lock = threading.Lock()
    queue = list(mutants)
    counts = {"KILLED": 0, "SURVIVED": 0, "NO BUILD": 0}
    shown_survivors = []
    started = time.time()

    def work(w):
        while True:
            with lock:
                if not queue:
                    return
                # The next mutant of the file this worker has open, else the next of any.
                pick = next((i for i, m in enumerate(queue) if w.mutated and m.rel == w.mutated[0]), 0)
                m = queue.pop(pick)
            try:
                w.try_mutant(m)
            except Exception as e:  # noqa: BLE001
                m.verdict, m.by = "NO BUILD", f"error: {e}"
            with lock:
                counts[m.verdict] += 1
                if m.verdict == "KILLED":
                    line = f"{m.label()}  KILLED by {m.by}"
                elif m.verdict == "SURVIVED":
                    reason = accepted.get(m.key())
                    if reason is not None and not args.all:
                        line = None
                    else:
                        extra = f" ({m.by})" if m.by else ""
                        line = f"{m.label()}  SURVIVED{extra}  [{m.text}]"
                        if reason is None:
                            shown_survivors.append(m)
                        else:
                            line += f"  accepted: {reason}"
                else:
                    line = f"{m.label()}  NO BUILD"
                if line:
                    print(line, flush=True)
    threads = [threading.Thread(target=work, args=(w,)) for w in workers_up]
    try:
        for t in threads:
            t.start()
        for t in threads:
            t.join()
    finally:
        for w in workers:
            w.stop()
    accepted_survivors = counts["SURVIVED"] - len(shown_survivors)
    print(f"mutants: {len(mutants)}: {counts['KILLED']} killed, {counts['SURVIVED']} survived "
          f"({accepted_survivors} of them accepted, {len(shown_survivors)} to look at), {counts['NO BUILD']} no build; "
          f"{int(time.time() - started)} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
