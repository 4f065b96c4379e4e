"""The module beside the romify-kana program: the same records as its JSON,
and python -m romify the same program.

ROMIFY_KANA_BINARY names the program of the C++ build; without it these
tests are skipped.
"""

import json
import os
import subprocess
import sys
import tempfile
import unittest

import romify

ROMIFY_KANA_BINARY = os.environ.get("ROMIFY_KANA_BINARY")

# ASCII and not, with a skipped byte, a number, an acronym, a loanword and
# nothing at all.
TEXTS = ["cat, dog", "R2-D2", "café", "FBI 2024", "McDonald's", ""]


def program_json(*options, text):
    run = subprocess.run([ROMIFY_KANA_BINARY, "-q", "--json", *options, "--", text],
                         stdout=subprocess.PIPE, check=True)
    return json.loads(run.stdout)


def in_units_of(record, given):
    """A record of the program, whose offsets count bytes, with its text and
    offsets as the module gives them for `given`: code points for a str, bytes
    otherwise. The program's offsets are byte offsets of the UTF-8; a byte
    inside a character stands at the character that holds it."""
    if isinstance(given, bytes):
        starts = list(range(len(given) + 1))
    else:
        # The character that holds each byte offset, and one past the last.
        starts = [index for index, character in enumerate(given) for _ in character.encode()]
        starts.append(len(given))

    def end(offset):
        # The characters that begin before the byte offset.
        return starts[offset - 1] + 1 if offset > 0 else 0

    record = json.loads(json.dumps(record))
    record["text"] = given
    for token in record.get("tokens", []):
        token["begin"], token["end"] = starts[token["begin"]], end(token["end"])
    for byte in record.get("skipped", []) + record.get("invalid", []):
        byte["offset"] = starts[byte["offset"]]
    trace = record.get("trace")
    for step in trace["rules"] if isinstance(trace, dict) else []:
        step["begin"], step["end"] = starts[step["begin"]], end(step["end"])
    return record


@unittest.skipUnless(ROMIFY_KANA_BINARY, "ROMIFY_KANA_BINARY names no romify-kana program")
class RecordsTest(unittest.TestCase):
    """Each record's to_dict() is the object that romify-kana --json writes
    for the same text, field for field, for a str and for its bytes."""

    def compare(self, options, call):
        for text in TEXTS:
            expected = program_json(*options, text=text)
            for given in (text, text.encode()):
                with self.subTest(text=given):
                    self.assertEqual(call(given).to_dict(), in_units_of(expected, given))

    def test_loanword_records(self):
        # The program names the conventions that the words followed; read()
        # when asked.
        self.compare([], lambda text: romify.read(text, conventions=True))
        self.compare(["-r", "--romaji-long=caret", "--separator=・", "--vu"],
                     lambda text: romify.read(text, romaji="caret", separator="・", vu=True,
                                              conventions=True))

    def test_classic_records(self):
        self.compare(["--classic"], romify.convert)
        self.compare(["--classic", "--no-vu"], lambda text: romify.convert(text, vu_as_bu=True))

    def test_classic_traces(self):
        self.compare(["--classic", "-e"], romify.trace)


def run_both(args, stdin=b""):
    """The outcome of romify-kana and of python -m romify on the same
    arguments and input: exit status, standard output, standard error, the
    module's with its program name given as the program's."""
    outcomes = []
    for command in ([ROMIFY_KANA_BINARY], [sys.executable, "-m", "romify"]):
        run = subprocess.run([*command, *args], input=stdin, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        name = f"{os.path.basename(sys.executable)} -m romify".encode()
        outcomes.append((run.returncode, run.stdout, run.stderr.replace(name, b"romify-kana")))
    return outcomes


@unittest.skipUnless(ROMIFY_KANA_BINARY, "ROMIFY_KANA_BINARY names no romify-kana program")
class MainTest(unittest.TestCase):
    INPUT = b"big apple\r\n\ncaf\xc3\xa9 \xff tv, view!\nR2-D2\ttab \x7f \"q\" \xe2\x82\nMississippi"

    def test_as_the_program_does(self):
        with tempfile.TemporaryDirectory() as folder:
            words = os.path.join(folder, "words.tsv")
            bad = os.path.join(folder, "bad.tsv")
            with open(words, "w", encoding="utf-8") as file:
                file.write("# ours\ntv\tテレビ\n")
            with open(bad, "w", encoding="utf-8") as file:
                file.write("tv\n")
            cases = [
                (["computer", "cat, dog", "I love New York", "FBI, 2024"], b""),
                (["-rp", "stop"], b""),
                (["-r", "--romaji-long=caret", "computer"], b""),
                (["-e", "McDonald's 2 cats"], b""),
                (["--json", "R2", "caf\u00e9"], b""),
                (["--separator=\u30fb", "New", "York", "--ascii-punctuation", "Hello, world!"], b""),
                (["--vu", "violin"], b""),
                (["--read-addresses", "mail ann@example.com", "see ~/a_b.txt"], b""),
                (["--classic", "computer", "cat, dog", "thank you"], b""),
                (["--classic", "-rp", "--no-vu", "view"], b""),
                (["--classic", "-e", "cat, dog"], b""),
                (["--classic", "--json", "R2-D2"], b""),
                (["--lexicon", words, "TV show"], b""),
                ([], self.INPUT),
                (["-e"], self.INPUT),
                (["-pr"], self.INPUT),
                (["--json", "-r"], self.INPUT),
                (["-q", "--lexicon", words], self.INPUT),
                (["--classic"], self.INPUT),
                (["--classic", "-e"], self.INPUT),
                (["--classic", "--json", "-rp"], self.INPUT),
                (["--", "-e"], b""),
                (["--kana", "cat"], b""),
                (["--ro", "cat"], b""),
                (["--json=yes", "cat"], b""),
                (["--romaji-long=acute", "cat"], b""),
                (["-x", "cat"], b""),
                (["--lexicon"], b""),
                (["--lexicon", bad, "cat"], b""),
                (["--lexicon", bad, "--kana"], b""),
                (["--lexicon", os.path.join(folder, "none.tsv"), "cat"], b""),
                (["cat", "-f", words, "--file=-", "-qf", bad], self.INPUT),
                (["--classic", "-f", words, "-f-"], self.INPUT),
                (["-f", os.path.join(folder, "none.tsv"), "cat"], b""),
                (["-f", folder], b""),
                (["-f"], b""),
                (["--line-buffered", "-e"], self.INPUT),
                (["--threads=1"], self.INPUT),
                (["--threads=4"], self.INPUT * 2000),
                (["--classic", "--threads", "3"], (self.INPUT + b"\n") * 2000),
                (["--threads=0"], b""),
                (["--threads=+2"], b""),
                (["--threads=1025"], b""),
            ]
            for args, stdin in cases:
                with self.subTest(args=args, stdin=stdin):
                    program, module = run_both(args, stdin)
                    self.assertEqual(module, program)

    def test_help_version_and_write_errors(self):
        for args in (["--help"], ["-V"], ["--vers"]):
            with self.subTest(args=args):
                (program_status, program_out, _), (status, out, err) = run_both(args)
                self.assertEqual((status, err), (program_status, b""))
                name = f"{os.path.basename(sys.executable)} -m romify".encode()
                self.assertEqual(out.replace(name, b"romify-kana").split(b"\n")[0], program_out.split(b"\n")[0])
        with open("/dev/full", "wb") as full:
            run = subprocess.run([sys.executable, "-m", "romify", "cat"], stdout=full, stderr=subprocess.PIPE)
        self.assertEqual((run.returncode, run.stderr.split(b": ", 1)[1]),
                         (1, b"write error: No space left on device\n"))
