"""python -m romify: romify-kana, made of the module's calls.

The same options, the same output byte for byte, and the same exit status
(0 when all was written, 1 on a read or write error, 2 on a usage error or a
bad lexicon) as the romify-kana program; its messages name the program as
it was started, "python3 -m romify". Each TEXT operand gives a line, then
each line of the files of -f; with neither, each line of standard input.

    python3 -m romify [OPTION]... [TEXT]...
"""

import concurrent.futures
import errno
import os
import re
import signal
import sys

import romify

HELP = """\
Usage: {prog} [OPTION]... [TEXT]...
Write each English TEXT in katakana, as Japanese writes it, one line for each
TEXT; with no TEXT, one line for each line of standard input. The same as
romify-kana, made of the Python module's calls.

Each word is read on its own: from the lexicons given, a table of loanwords,
the CMU Pronouncing Dictionary (through its base form for plurals and -ed,
-ing, -er, -est, -ly), or else by a model of pronunciation trained on it;
acronyms by their letters, numbers as English number words. Japanese and
other text is kept as it is.

  -p, --phonemes        write the phonemes first, then a tab
  -r, --romaji          write the romaji, then a tab, before the katakana
      --romaji-long=STYLE  long vowels in the romaji: macron (\u0101, the
                          default), caret (\u00e2) or doubled (aa)
      --json            write each line as a JSON object with the text, the
                          reading and every token
  -e, --explain         after each line, show where each word's reading came from
  -q, --quiet           do not report bytes that are not read
      --separator=TEXT  write TEXT between words (default: a space)
      --ascii-punctuation  keep , . ! ? : ; ( ) [ ] " ' rather than \u3001\u3002\uff01\uff1f\uff1a\uff1b
                          \uff08\uff09\uff3b\uff3d\u300c\u300d\u300e\u300f
      --read-addresses  read URLs, e-mail addresses, file paths and dotted names
                          out (\u30c9\u30c3\u30c8 \u30b9\u30e9\u30c3\u30b7\u30e5 ...), rather than keep them
      --vu              write v with \u30f4 (\u30f4\u30a1 \u30f4\u30a3 ...), not the \u30d0 row
      --lexicon=FILE    read words from FILE first: lines of WORD, a tab and its
                          katakana; # starts a comment; may be repeated
      --classic         the classic reading: the spelling rules' phonemes, their
                          romaji and its katakana, for every text
      --no-vu           with --classic, write v with the \u30d0 row (\u30d0 \u30d3 \u30d6
                          \u30d9 \u30dc), not with \u30f4
      --threads=N       convert standard input on N threads, when the output
                          is no terminal (1: on one, line after line); by
                          default one for each CPU that it may use, up to 16
  -f, --file=FILE       read lines from FILE (- for standard input), after the
                          TEXTs; may be repeated
      --line-buffered   write each line as soon as it is converted, into a
                          pipe too
  -h, --help            display this help and exit
  -V, --version         output version information and exit

In the classic reading only the ASCII letters are read. A space ends a word;
. , ? ! each give a space but end no word for the rules ("make" gives
\u30e1\u30fc\u30c3\u30af, "make," \u30e1\u30fc\u30b1); hyphens and apostrophes are dropped;
any other byte is skipped and reported on standard error with where it was.
A line read with a CR LF line end is written with one.

Exit status: 0 when all was written, 1 on a read or write error or when
memory ran out, 2 on a usage error or a bad lexicon.
"""

# The options: (long name, short letter or None, whether it takes a value).
OPTIONS = [
    ("phonemes", "p", False),
    ("romaji", "r", False),
    ("json", None, False),
    ("explain", "e", False),
    ("quiet", "q", False),
    ("no-vu", None, False),
    ("vu", None, False),
    ("classic", None, False),
    ("separator", None, True),
    ("ascii-punctuation", None, False),
    ("read-addresses", None, False),
    ("lexicon", None, True),
    ("romaji-long", None, True),
    ("threads", None, True),
    ("file", "f", True),
    ("line-buffered", None, False),
    ("help", "h", False),
    ("version", "V", False),
]
STYLES = ("macron", "caret", "doubled")

# Lines of an input converted in one batch, where output is no terminal, and
# the most threads that --threads takes.
BATCH_LINES = 4096
MOST_THREADS = 1024


class UsageError(Exception):
    """A bad option, with the message to write before the hint of --help."""


class LexiconError(Exception):
    """A lexicon that cannot be read or holds a malformed line."""


def program_name():
    return f"{os.path.basename(sys.executable) or 'python3'} -m romify"


def parse_options(args, operands):
    """The options of `args` in order, as (name, value) pairs, each given as
    soon as it is read, with the operands appended to `operands`, as GNU
    getopt_long reads them: operands may stand among the options, "--" ends
    the options, long names may be shortened to any unique prefix, and the
    value of an option follows '=' or comes as the next argument. A bad
    option raises UsageError when it is reached."""
    i = 0
    while i < len(args):
        arg = args[i]
        i += 1
        if arg == "--":
            operands += args[i:]
            return
        if arg.startswith("--"):
            name, has_value, value = arg[2:].partition("=")
            found = [option for option in OPTIONS if option[0] == name] or [
                option for option in OPTIONS if option[0].startswith(name)]
            if not found:
                raise UsageError(f"unrecognized option '{arg}'")
            if len(found) > 1:
                possibilities = " ".join(f"'--{option[0]}'" for option in found)
                raise UsageError(f"option '{arg}' is ambiguous; possibilities: {possibilities}")
            long_name, _, takes_value = found[0]
            if takes_value and not has_value:
                if i == len(args):
                    raise UsageError(f"option '--{long_name}' requires an argument")
                value = args[i]
                i += 1
            elif has_value and not takes_value:
                raise UsageError(f"option '--{long_name}' doesn't allow an argument")
            yield long_name, value if takes_value else None
        elif arg.startswith("-") and arg != "-":
            for at, letter in enumerate(arg[1:], 2):
                found = [option for option in OPTIONS if option[1] == letter]
                if not found:
                    raise UsageError(f"invalid option -- '{letter}'")
                long_name, _, takes_value = found[0]
                if not takes_value:
                    yield long_name, None
                    continue
                # The value is the rest of the argument, or the next one.
                if at < len(arg):
                    yield long_name, arg[at:]
                elif i < len(args):
                    i += 1
                    yield long_name, args[i - 1]
                else:
                    raise UsageError(f"option requires an argument -- '{letter}'")
                break
        else:
            operands.append(arg)


class Settings:
    """What the options ask for; the same for every text of a run."""

    def __init__(self):
        self.phonemes = self.romaji = self.json = self.explain = self.quiet = False
        self.classic = self.vu_as_bu = False
        self.loanword = {}
        self.romaji_long = "macron"
        self.lexicon_paths = []
        self.threads = min(len(os.sched_getaffinity(0)), 16)
        self.files = []
        self.line_buffered = False
        self.answer = None  # "help" or "version"

    def act(self, name, value):
        if name in ("help", "version"):
            self.answer = name
        elif name in ("phonemes", "romaji", "json", "explain", "quiet", "classic"):
            setattr(self, name, True)
        elif name == "no-vu":
            self.vu_as_bu = True
        elif name == "vu":
            self.loanword["vu"] = True
        elif name == "ascii-punctuation":
            self.loanword["ascii_punctuation"] = True
        elif name == "read-addresses":
            self.loanword["read_addresses"] = True
        elif name == "separator":
            self.loanword["separator"] = os.fsencode(value).decode("utf-8", "replace")
        elif name == "romaji-long":
            if value not in STYLES:
                raise UsageError(f"invalid argument '{value}' for '--romaji-long'\n"
                                 "Valid arguments are: 'macron', 'caret', 'doubled'.")
            self.romaji_long = value
        elif name == "lexicon":
            self.add_lexicon(value)
        elif name == "threads":
            if not re.fullmatch("[0-9]+", value) or not 1 <= int(value) <= MOST_THREADS:
                raise UsageError(f"invalid argument '{value}' for '--threads'")
            self.threads = int(value)
        elif name == "file":
            self.files.append(value)
        elif name == "line-buffered":
            self.line_buffered = True

    def add_lexicon(self, path):
        # Each file is checked when its option is read, as the program does,
        # and all of them make one lexicon, later files over earlier ones.
        self.lexicon_paths.append(path)
        try:
            self.loanword["lexicon"] = romify.Lexicon.from_file(*self.lexicon_paths)
        except OSError as error:
            raise LexiconError(f"{path}: {error.strerror}") from None
        except ValueError as error:
            raise LexiconError(str(error)) from None


def json_line(record):
    """The JSON object of a record, as the program writes it (its text given
    as bytes, each byte that is not UTF-8 as \\ufffd)."""
    return record.to_json().encode() + b"\n"


class Converter:
    """Converts the texts of a run, writing their lines to standard output and
    their messages to standard error."""

    def __init__(self, settings, prog):
        self.settings = settings
        self.prog = prog
        self.out = sys.stdout.buffer
        self.line_by_line = settings.line_buffered or sys.stdout.isatty()
        self.threads = 1 if self.line_by_line else settings.threads
        self.pool = concurrent.futures.ThreadPoolExecutor(self.threads) if self.threads > 1 else None

    def convert(self, texts, place, first, line_ends):
        """Writes the output of `texts`, bytes each, the first of them the
        `first`-th at its `place` ("line", "FILE: line" or "argument"), each
        line ended with its entry of `line_ends`."""
        s = self.settings
        if s.classic:
            records = self.batch(texts, to="trace" if s.explain else "convert", vu_as_bu=s.vu_as_bu)
        elif s.phonemes or s.json or s.explain:
            romaji = s.romaji_long if s.json and s.romaji else None
            records = self.batch(texts, to="read", romaji=romaji, conventions=s.json or s.explain,
                                 **s.loanword)
        else:
            records = self.batch(texts, to="katakana", **s.loanword)
        for number, (text, record, line_end) in enumerate(zip(texts, records, line_ends), first):
            self.messages(text, record, (place, number))
            self.out.write(self.lines(text, record, line_end))
            if self.line_by_line:
                self.out.flush()

    def batch(self, texts, **options):
        """romify.batch() of the texts, shared among the threads: each batch
        converts with the GIL released."""
        if self.pool is None or len(texts) < 2 * self.threads:
            return romify.batch(texts, **options)
        size = -(-len(texts) // self.threads)
        parts = [texts[start:start + size] for start in range(0, len(texts), size)]
        return [record for part in self.pool.map(lambda part: romify.batch(part, **options), parts)
                for record in part]

    def messages(self, text, record, place):
        if self.settings.quiet:
            return
        if isinstance(record, str):
            if text.isascii() or valid_utf8(text):
                return
            record = romify.read(text, **self.settings.loanword)
        message = record._messages(self.prog, *place)
        if message:
            self.out.flush()
            sys.stderr.buffer.write(message)
            sys.stderr.buffer.flush()

    def lines(self, text, record, line_end):
        s = self.settings
        if s.json:
            return json_line(record)
        if s.classic:
            fields = ([record.phonemes] if s.phonemes else []) + ([record.romaji] if s.romaji else [])
            line = "".join(field + "\t" for field in fields).encode() + record.katakana.encode() + line_end
            return line + (record._explanation() if s.explain else b"")
        katakana = record if isinstance(record, str) else record.katakana
        line = b""
        if s.phonemes:
            words = [t.phonemes or "-" for t in record.tokens if t.kind in ("word", "number")]
            line += " | ".join(words).encode() + b"\t"
        if s.romaji:
            line += romify.katakana_to_hepburn(katakana, long_vowels=s.romaji_long).encode() + b"\t"
        line += katakana.encode() + line_end
        return line + (record._explanation() if s.explain else b"")

    def convert_input(self, fd, name, place):
        """Each line read from `fd` gives a line: a CR LF line end stays one,
        any other line, the last one without a line end too, ends with an LF.
        A read error raises ReadError, named by `name`."""
        number = 1
        texts, ends = [], []
        for line in lines_of(fd, name):
            if line.endswith(b"\r\n"):
                texts.append(line[:-2])
                ends.append(b"\r\n")
            else:
                texts.append(line[:-1] if line.endswith(b"\n") else line)
                ends.append(b"\n")
            if self.line_by_line or len(texts) == BATCH_LINES:
                self.convert(texts, place, number, ends)
                number += len(texts)
                texts, ends = [], []
        self.convert(texts, place, number, ends)


def valid_utf8(text):
    try:
        text.decode("utf-8")
        return True
    except UnicodeDecodeError:
        return False


class ReadError(Exception):
    """An input could not be read: the message, after the program's name."""


def lines_of(fd, name):
    """The lines read from a file descriptor, each with its LF, the last one
    without one where the input ends without one."""
    rest = b""
    while True:
        try:
            block = os.read(fd, 65536)
        except OSError as error:
            raise ReadError(f"{name}: {os.strerror(error.errno)}") from None
        if not block:
            break
        lines = (rest + block).split(b"\n")
        rest = lines.pop()
        yield from (line + b"\n" for line in lines)
    if rest:
        yield rest


def check_files(names):
    """Checks before any output that each -f file can be read: that it
    exists, is no directory and may be read ("-" is standard input). Raises
    OSError with the name where one cannot."""
    for name in names:
        if name == "-":
            continue
        try:
            if os.path.isdir(name):
                raise OSError(errno.EISDIR, os.strerror(errno.EISDIR))
            os.stat(name)
            if not os.access(name, os.R_OK, effective_ids=os.access in os.supports_effective_ids):
                raise OSError(errno.EACCES, os.strerror(errno.EACCES))
        except OSError as error:
            raise OSError(error.errno, f"{name}: {os.strerror(error.errno)}") from None


def open_file(name):
    """The file descriptor of a -f file, opened when its turn comes: "-" is
    standard input. An open error raises ReadError with the name."""
    if name == "-":
        return 0
    try:
        return os.open(name, os.O_RDONLY | os.O_CLOEXEC)
    except OSError as error:
        raise ReadError(f"{name}: {os.strerror(error.errno)}") from None


def drop_output():
    """Points standard output at /dev/null after a write error, so that what
    is still buffered goes nowhere when Python exits, with no second message."""
    null = os.open(os.devnull, os.O_WRONLY)
    os.dup2(null, sys.stdout.fileno())
    os.close(null)


def main(args=None):
    # Killed by SIGPIPE and SIGINT as the program is, not with a traceback.
    signal.signal(signal.SIGPIPE, signal.SIG_DFL)
    signal.signal(signal.SIGINT, signal.SIG_DFL)
    prog = program_name()
    settings = Settings()
    operands = []
    try:
        # Each option acts as it is read, up to the first that asks for the
        # help or the version or is bad.
        for name, value in parse_options(sys.argv[1:] if args is None else args, operands):
            settings.act(name, value)
            if settings.answer:
                break
    except UsageError as error:
        sys.stderr.write(f"{prog}: {error}\nTry '{prog} --help' for more information.\n")
        return 2
    except LexiconError as error:
        sys.stderr.write(f"{prog}: {error}\n")
        return 2
    if settings.answer:
        text = HELP.format(prog=prog) if settings.answer == "help" else f"{prog} (romify) {romify.__version__}\n"
        return write_out(prog, lambda: sys.stdout.buffer.write(text.encode()))
    try:
        check_files(settings.files)
    except OSError as error:
        sys.stderr.write(f"{prog}: {error.strerror}\n")
        return 2
    inputs = [(name, "read error" if name == "-" else name, "line" if name == "-" else f"{name}: line")
              for name in settings.files]
    if not inputs and not operands:
        inputs = [("-", "read error", "line")]
    converter = Converter(settings, prog)

    def convert():
        texts = [os.fsencode(operand) for operand in operands]
        converter.convert(texts, "argument", 1, [b"\n"] * len(texts))
        for file, name, place in inputs:
            fd = open_file(file)
            try:
                converter.convert_input(fd, name, place)
            finally:
                if fd != 0:
                    os.close(fd)

    return write_out(prog, convert)


def write_out(prog, work):
    """Runs `work`, which writes standard output, and flushes it: the exit
    status, 1 after the message of a read or write error."""
    try:
        work()
        sys.stdout.buffer.flush()
    except ReadError as error:
        sys.stdout.buffer.flush()
        sys.stderr.write(f"{prog}: {error}\n")
        return 1
    except OSError as error:
        drop_output()
        sys.stderr.write(f"{prog}: write error: {os.strerror(error.errno)}\n")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
