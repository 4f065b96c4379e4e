"""Tests of the installed romify module (standard unittest).

    python3 -m unittest discover -s python/tests

ROMIFY_BINARY and ROMIFY_KANA_BINARY name the romify and romify-kana programs
of the C++ build, which the word-list and version tests compare the module
with; the tests of a program not named are skipped.
"""

import ast
import concurrent.futures
import doctest
import inspect
import multiprocessing
import os
import pickle
import signal
import subprocess
import sys
import time
import unittest

import romify
import romify._romify

ROMIFY_BINARY = os.environ.get("ROMIFY_BINARY")
ROMIFY_KANA_BINARY = os.environ.get("ROMIFY_KANA_BINARY")
WORDS_FILE = "/usr/share/dict/words"
README = os.path.join(os.path.dirname(__file__), "..", "..", "README.md")

# Texts and their phonemes, syllables, romaji and katakana.
EXAMPLES = [
    ("computer", "k0mpjut3 ", "kompyu^ta^ ", "konpyu^ta^", "コンピューター"),
    ("cat, dog", "k&t  d0g ", "kyat  dog ", "kyatto dogu", "キャット ドグ"),
    ("big apple", "bIg &pp@l ", "big appar ", "bigapparu", "ビガッパル"),
    ("R2", "r ", "r ", "ru", "ル"),
    ("", " ", " ", "", ""),
]
STAGES = ("phonemes", "syllables", "romaji", "katakana")


def read_words():
    with open(WORDS_FILE, "rb") as file:
        return file.read().decode("utf-8").splitlines()


def native_lines(program, words, *options):
    """A program's output lines for `words` as its operands."""
    lines = []
    for start in range(0, len(words), 2000):
        run = subprocess.run([program, *options, "--", *words[start : start + 2000]],
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=True)
        lines += run.stdout.decode("utf-8").split("\n")[:-1]
    return lines


class ExampleTest(unittest.TestCase):
    def test_each_stage_of_str_and_bytes(self):
        for text, *outputs in EXAMPLES:
            for given in (text, text.encode()):
                with self.subTest(text=given):
                    self.assertEqual([getattr(romify, stage)(given) for stage in STAGES], outputs)

    def test_batch_gives_each_stage_in_order(self):
        texts = [example[0] for example in EXAMPLES]
        for column, stage in enumerate(STAGES, 1):
            self.assertEqual(romify.batch(texts, to=stage), [example[column] for example in EXAMPLES])
        self.assertEqual(romify.batch(text.encode() for text in texts), [example[3] for example in EXAMPLES])
        self.assertEqual(romify.batch([]), [])
        self.assertEqual(romify.batch(iter(["cat"] * 40000)), ["kyatto"] * 40000)

    def test_v_in_the_ba_row_on_request(self):
        self.assertEqual(romify.katakana("violin"), "ヴィオリン")
        self.assertEqual(romify.katakana("violin", vu_as_bu=True), "ビオリン")
        self.assertEqual(romify.batch(["violin", "cat"], to="katakana", vu_as_bu=True),
                         ["ビオリン", "キャット"])

    def test_version(self):
        self.assertEqual(romify.__version__, "1.2.0")


class ConvertTest(unittest.TestCase):
    def test_every_stage_at_once(self):
        for text, *outputs in EXAMPLES:
            with self.subTest(text=text):
                conversion = romify.convert(text)
                self.assertEqual([getattr(conversion, stage) for stage in STAGES], outputs)
        self.assertEqual(romify.convert("violin", vu_as_bu=True).katakana, romify.katakana("violin", vu_as_bu=True))
        texts = [example[0] for example in EXAMPLES] + ["caf\u00e9 R2"]
        self.assertEqual(romify.batch(texts, to="convert"), [romify.convert(text) for text in texts])

    def test_skipped_bytes_with_their_offsets(self):
        cases = [
            ("cat", []),
            ("R2-D2", [(1, ord("2")), (4, ord("2"))]),
            # A str counts code points: both bytes of the character stand at its offset.
            ("caf\u00e9 1", [(3, 0xC3), (3, 0xA9), (5, ord("1"))]),
            ("\U0001f600x\u00e9", [(0, 0xF0), (0, 0x9F), (0, 0x98), (0, 0x80), (2, 0xC3), (2, 0xA9)]),
            # Bytes count bytes.
            (b"caf\xc3\xa9 1", [(3, 0xC3), (4, 0xA9), (6, ord("1"))]),
            (b"\x00\xff", [(0, 0), (1, 0xFF)]),
        ]
        for text, skipped in cases:
            with self.subTest(text=text):
                self.assertEqual([(byte.offset, byte.value) for byte in romify.convert(text).skipped], skipped)
                self.assertEqual([(b.offset, b.value) for b in romify.batch([text], to="convert")[0].skipped], skipped)


class InputTest(unittest.TestCase):
    def test_non_ascii_text_converts_as_its_utf8(self):
        for text in ("caf\u00e9 na\u00efve", "\u6771\u4eac tower", "\U0001f600cat"):
            with self.subTest(text=text):
                self.assertEqual(romify.romaji(text), romify.romaji(text.encode()))
                self.assertEqual(romify.batch([text]), [romify.romaji(text.encode())])
        # Bytes are taken as they stand, valid UTF-8 or not.
        self.assertEqual(romify.romaji(b"\xffcat\x00"), "kyatto")

    def test_large_text(self):
        count = 10 * 2**20 // len("cat, dog ") + 1
        text = "cat, dog " * count
        self.assertEqual(romify.phonemes(text), "k&t  d0g " * count + " ")
        self.assertEqual(romify.romaji(text), "kyatto dogu" * count)
        self.assertEqual(romify.batch([text.encode(), "dog"]), ["kyatto dogu" * count, "dogu"])
        conversion = romify.convert(text + "\u00e9")
        self.assertEqual(conversion.katakana, "キャット ドグ" * count)
        self.assertEqual(conversion.skipped, ((len(text), 0xC3), (len(text), 0xA9)))

    def test_refused_arguments(self):
        cases = [
            (TypeError, romify.romaji, (None,), {}),
            (TypeError, romify.romaji, (bytearray(b"cat"),), {}),
            (TypeError, romify.batch, ("cat",), {}),
            (TypeError, romify.batch, (["cat", 3],), {}),
            (TypeError, romify.batch, (["cat"] * 40000 + [None],), {}),  # after two chunks
            (TypeError, romify.batch, (5,), {}),
            (TypeError, romify.batch, (["cat"],), {"vowels": 1}),
            (TypeError, romify.katakana, ("cat", True), {}),
            (TypeError, romify.batch, (), {}),
            (ValueError, romify.batch, (["cat"],), {"to": "kana"}),
            (TypeError, romify.batch, (["cat"],), {"to": 1}),
            (TypeError, romify.batch, (["cat"],), {"to": b"romaji"}),
            (TypeError, romify.batch, (["cat"],), {"to": None}),
            (UnicodeEncodeError, romify.romaji, ("\udc80",), {}),
            (UnicodeEncodeError, romify.batch, (["cat", "\udc80"],), {}),
        ]
        for error, function, args, kwargs in cases:
            with self.subTest(function=function.__name__, args=args, kwargs=kwargs):
                with self.assertRaises(error):
                    function(*args, **kwargs)

    def test_batch_names_the_text_that_does_not_encode(self):
        for texts, index in ((["cat", "\udc80"], 1), (["cat"] * 40000 + ["x\ud800y"], 40000)):
            with self.subTest(index=index):
                with self.assertRaises(UnicodeEncodeError) as caught:
                    romify.batch(texts)
                self.assertIn(f"batch() text {index}", str(caught.exception))
                self.assertEqual(caught.exception.object, texts[index])

    def test_nothing_is_written_to_standard_error(self):
        code = ("import romify\n"
                "for text in ['R2', b'\\xff', 'caf\\u00e9', 'x' * 5000 + '1']:\n"
                "    romify.phonemes(text); romify.katakana(text); romify.trace(text); romify.convert(text)\n"
                "    romify.batch([text]); romify.batch([text], to='convert')\n")
        run = subprocess.run([sys.executable, "-c", code], stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, check=True)
        self.assertEqual(run.stderr, b"")


class TraceTest(unittest.TestCase):
    TEXTS = ["computer", "cat, dog", "don't e-mail", "R2-D2?", "", "caf\u00e9 x\u00e9y",
             b"caf\xc3\xa9 \xff", "\U0001f600"]

    def test_rule_outputs_make_the_phonemes(self):
        for text in self.TEXTS:
            with self.subTest(text=text):
                steps = romify.trace(text).rules
                self.assertEqual("".join(step.output or "" for step in steps), romify.phonemes(text))

    def test_spans_hold_what_each_rule_matched(self):
        for text in self.TEXTS:
            with self.subTest(text=text):
                steps = romify.trace(text).rules
                as_str = text.decode("latin-1") if isinstance(text, bytes) else text
                for step, following in zip(steps, steps[1:]):
                    self.assertLessEqual(step.end, following.begin + 1)
                for step in steps:
                    if step.match is None:
                        self.assertEqual(step.end - step.begin, 1)
                    elif step.begin < step.end:
                        self.assertEqual(as_str[step.begin : step.end].upper(), step.match)
                self.assertEqual((steps[-1].begin, steps[-1].end), (len(text), len(text)))

    def test_skipped_bytes_of_one_character_share_its_span(self):
        self.assertEqual([(s.begin, s.end) for s in romify.trace("x\u00e9y").rules if s.match is None],
                         [(1, 2), (1, 2)])
        self.assertEqual([(s.begin, s.end) for s in romify.trace("x\u00e9y".encode()).rules if s.match is None],
                         [(1, 2), (2, 3)])

    def test_syllable_steps_cover_the_phonemes_and_make_the_syllables(self):
        for text in self.TEXTS:
            with self.subTest(text=text):
                phonemes, steps = romify.phonemes(text), romify.trace(text).syllables
                self.assertEqual("".join(step.syllable or " " for step in steps), romify.syllables(text))
                self.assertEqual([step.begin for step in steps], [0] + [step.end for step in steps[:-1]])
                self.assertEqual(steps[-1].end, len(phonemes))
                for step in steps:
                    self.assertEqual(step.phonemes or phonemes[step.begin], phonemes[step.begin : step.end])


@unittest.skipUnless(ROMIFY_BINARY, "ROMIFY_BINARY names no romify program")
class NativeTest(unittest.TestCase):
    def test_word_list_as_the_program_converts_it(self):
        words = read_words()
        lines = native_lines(ROMIFY_BINARY, words, "-p")
        self.assertEqual(len(lines), 2 * len(words))
        native_phonemes, native_romaji = lines[0::2], lines[1::2]
        self.assertEqual(romify.batch(words), native_romaji)
        self.assertEqual(romify.batch(words, to="phonemes"), native_phonemes)
        self.assertEqual(romify.batch([word.encode() for word in words]), native_romaji)
        self.assertEqual([romify.romaji(word) for word in words], native_romaji)

    @unittest.skipUnless(ROMIFY_KANA_BINARY, "ROMIFY_KANA_BINARY names no romify-kana program")
    def test_word_list_in_katakana_as_the_program_converts_it(self):
        # The module's katakana is the classic reading, romify-kana --classic.
        words = read_words()
        self.assertEqual(romify.batch(words, to="katakana"),
                         native_lines(ROMIFY_KANA_BINARY, words, "--classic"))
        self.assertEqual(romify.batch(words, to="katakana", vu_as_bu=True),
                         native_lines(ROMIFY_KANA_BINARY, words, "--classic", "--no-vu"))
        self.assertEqual([romify.katakana(word) for word in words[::5]],
                         native_lines(ROMIFY_KANA_BINARY, words[::5], "--classic"))

    def test_version_is_the_program_version(self):
        run = subprocess.run([ROMIFY_BINARY, "--version"], stdout=subprocess.PIPE, check=True)
        self.assertEqual(romify.__version__ + "\n", run.stdout.decode())


class InterruptTest(unittest.TestCase):
    # A batch in a child process: it first times a tenth of the texts, then
    # starts on all of them and is sent SIGINT; it reports when the
    # KeyboardInterrupt came, or that the batch ran to its end.
    CHILD = """
import sys, time, romify
texts = ["supercalifragilistic " * 100] * 40000
start = time.monotonic()
romify.batch(texts[: len(texts) // 10])
print("tenth", time.monotonic() - start, flush=True)
try:
    romify.batch(texts)
    print("finished", flush=True)
except KeyboardInterrupt:
    print("interrupted", flush=True)
"""

    def test_sigint_stops_a_batch_within_a_chunk(self):
        child = subprocess.Popen([sys.executable, "-c", self.CHILD], stdout=subprocess.PIPE, text=True)
        try:
            tenth = float(child.stdout.readline().split()[1])
            time.sleep(min(tenth, 1.0))  # well into the batch, far from its end
            sent = time.monotonic()
            child.send_signal(signal.SIGINT)
            outcome = child.stdout.readline().strip()
            delay = time.monotonic() - sent
        finally:
            child.stdout.close()
            child.wait()
        self.assertEqual(outcome, "interrupted")
        # The whole batch takes about ten tenths; a chunk (1 MiB of text) a
        # small part of one.
        self.assertLess(delay, 3 * tenth, f"{delay:.2f} s to stop, a tenth of the batch takes {tenth:.2f} s")


class ThreadTest(unittest.TestCase):
    def test_threads_at_once_give_the_results_of_one(self):
        words = read_words()[::7]
        expected = (romify.batch(words), romify.batch(words, to="phonemes"),
                    [romify.syllables(word) for word in words], [romify.trace(word) for word in words[:2000]],
                    romify.batch(words[:5000], to="convert"))

        def work(_):
            return (romify.batch(words), romify.batch(words, to="phonemes"),
                    [romify.syllables(word) for word in words], [romify.trace(word) for word in words[:2000]],
                    romify.batch(words[:5000], to="convert"))

        with concurrent.futures.ThreadPoolExecutor(8) as pool:
            for result in pool.map(work, range(16)):
                self.assertEqual(result, expected)


class WorkerTest(unittest.TestCase):
    """What an engine's map over partitions needs: the calls in other
    processes, and results that pickle."""

    def test_partitions_in_worker_processes_give_the_results_of_one_call(self):
        words = read_words()[::11]
        partitions = [words[start : start + 1000] for start in range(0, len(words), 1000)]
        with multiprocessing.get_context("spawn").Pool(2) as pool:
            results = pool.map(romify.batch, partitions)
        self.assertEqual([word for partition in results for word in partition], romify.batch(words))

    def test_results_pickle(self):
        for result in (romify.convert("caf\u00e9 R2"), romify.trace("cat, dog")):
            with self.subTest(result=type(result).__name__):
                copy = pickle.loads(pickle.dumps(result))
                self.assertEqual(copy, result)
                self.assertIs(type(copy), type(result))


class DocsTest(unittest.TestCase):
    def test_docstring_and_readme_examples(self):
        for module in (romify, romify._romify):
            with self.subTest(module=module.__name__):
                result = doctest.testmod(module, extraglobs={"romify": romify})
                self.assertGreater(result.attempted, 0)
                self.assertEqual(result.failed, 0)
        result = doctest.testfile(README, module_relative=False)
        self.assertGreater(result.attempted, 0)
        self.assertEqual(result.failed, 0)

    def test_stubs_name_every_call_with_its_parameters(self):
        with open(os.path.join(os.path.dirname(romify.__file__), "_romify.pyi"), encoding="utf-8") as file:
            stubs = {node.name: node for node in ast.parse(file.read()).body
                     if isinstance(node, (ast.FunctionDef, ast.ClassDef))}
        self.assertEqual(sorted(name for name in romify.__all__ if name != "__version__"), sorted(stubs))
        for name, node in stubs.items():
            with self.subTest(name=name):
                if isinstance(node, ast.ClassDef):
                    fields = [item.name for item in node.body if isinstance(item, ast.FunctionDef)]
                    self.assertEqual(fields, list(getattr(romify, name).__match_args__))
                    continue
                parameters = inspect.signature(getattr(romify, name)).parameters.values()
                stub = node.args
                self.assertEqual([p.name for p in parameters if p.kind == p.POSITIONAL_ONLY],
                                 [a.arg for a in stub.posonlyargs])
                self.assertEqual([p.name for p in parameters if p.kind == p.KEYWORD_ONLY],
                                 [a.arg for a in stub.kwonlyargs])


if __name__ == "__main__":
    unittest.main()
