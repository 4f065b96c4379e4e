"""Tests of the installed romify module (standard unittest).

    python3 -m unittest discover -s python/tests

ROMIFY_BINARY and ROMIFY_KANA_BINARY name the romify and romify-kana programs
of the C++ build, which the word-list and version tests compare the module
with; the tests of a program not named are skipped.
"""

import ast
import concurrent.futures
import doctest
import functools
import inspect
import multiprocessing
import os
import pickle
import signal
import subprocess
import sys
import tempfile
import time
import unittest

import romify
import romify._romify

ROMIFY_BINARY = os.environ.get("ROMIFY_BINARY")
ROMIFY_KANA_BINARY = os.environ.get("ROMIFY_KANA_BINARY")
WORDS_FILE = "/usr/share/dict/words"
# The documents whose >>> examples run as doctests.
DOCUMENTS = [os.path.join(os.path.dirname(__file__), "..", "..", *path)
             for path in (("README.md",), ("doc", "python.md"))]

# Texts and their classic reading: phonemes, syllables, romaji, katakana.
EXAMPLES = [
    ("computer", "k0mpjut3 ", "kompyu^ta^ ", "konpyu^ta^", "コンピューター"),
    ("cat, dog", "k&t  d0g ", "kyat  dog ", "kyatto dogu", "キャット ドグ"),
    ("big apple", "bIg &pp@l ", "big appar ", "bigapparu", "ビガッパル"),
    ("R2", "r ", "r ", "ru", "ル"),
    ("", " ", " ", "", ""),
]
CLASSIC = ("phonemes", "syllables", "romaji", "classic_katakana")

# Texts, the options of the loanword reading, and its katakana, as
# README.md and the pages of doc/ give them.
LOANWORDS = [
    ("computer", {}, "コンピューター"),
    ("cat, dog", {}, "キャット、ドッグ"),
    ("I love New York", {}, "アイ ラブ ニューヨーク"),
    ("FBI, 2024", {}, "エフビーアイ、トゥエンティートゥエンティーフォー"),
    ("McDonald's 2 cats", {}, "マクドナルド トゥー キャッツ"),
    ("café", {}, "カフェ"),
    ("I love New York", {"separator": "・"}, "アイ・ラブ・ニューヨーク"),
    ("Hello, world!", {"ascii_punctuation": True}, "ハロー, ワールド!"),
    ("see node.js", {}, "シー node.js"),
    ("see node.js", {"read_addresses": True}, "シー ノードドットジェーエス"),
    ("ann@example.com", {"read_addresses": False}, "ann@example.com"),
    ("violin", {}, "バイオリン"),
    ("violin", {"vu": True}, "ヴァイオリン"),
    ("東京 tower", {}, "東京 タワー"),
    ("", {}, ""),
]

# Every call that reads English text, each with options it takes.
ENGLISH_CALLS = [
    ("phonemes", {}), ("syllables", {}), ("romaji", {}),
    ("katakana", {"separator": "", "vu": True}), ("classic_katakana", {"vu_as_bu": True}),
    ("convert", {"vu_as_bu": True}), ("trace", {}), ("read", {"romaji": "caret", "ascii_punctuation": True, "read_addresses": True}),
]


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


def every_kind(text):
    """A text as each kind of object that the calls take."""
    data = text.encode()
    spaced = bytes(byte for pair in zip(data, bytes(len(data))) for byte in pair)
    return [text, data, bytearray(data), memoryview(data), memoryview(spaced)[::2]]


class ClassicTest(unittest.TestCase):
    def test_each_stage_of_every_kind_of_text(self):
        for text, *outputs in EXAMPLES:
            for given in every_kind(text):
                with self.subTest(text=given):
                    self.assertEqual([getattr(romify, call)(given) for call in CLASSIC], outputs)

    def test_each_later_stage_on_its_own(self):
        for text, phonemes, syllables, romaji, katakana in EXAMPLES:
            with self.subTest(text=text):
                self.assertEqual(romify.phonemes_to_syllables(phonemes), syllables)
                self.assertEqual(romify.syllables_to_romaji(syllables), romaji)
                self.assertEqual(romify.romaji_to_katakana(romaji), katakana)
                self.assertEqual(romify.romaji_to_katakana(romaji.encode()), katakana)
        self.assertEqual(romify.romaji_to_katakana("vyu^"), "ヴュー")
        self.assertEqual(romify.romaji_to_katakana("vyu^", vu_as_bu=True), "ビュー")
        # Bytes with no kana pass through; those that are not UTF-8 come out as U+FFFD.
        self.assertEqual(romify.romaji_to_katakana(b"ka \xff"), "カ \ufffd")

    def test_bytes_passed_through_come_out_as_utf8_reads_them(self):
        # Sequences at the edges of well-formed UTF-8, passed through by a
        # stage that has no kana for them: what is not UTF-8 comes out as
        # U+FFFD, one for each piece of it that Python's own decoder replaces.
        for given, expected in [
            (b"\xc3\xa9\xc2\x80\xdf\xbf", "\u00e9\u0080\u07ff"),  # two bytes, at both ends
            (b"\xe0\xa0\x80\xed\x9f\xbf\xee\x80\x80\xef\xbf\xbf",
             "\u0800\ud7ff\ue000\uffff"),  # three bytes, on either side of the surrogates
            (b"\xf0\x90\x80\x80\xf4\x8f\xbf\xbf", "\U00010000\U0010ffff"),  # four bytes
            (b"\xc0\xaf", "\ufffd\ufffd"),  # an overlong /
            (b"\xe0\x80\xaf", "\ufffd\ufffd\ufffd"),  # overlong in three bytes
            (b"\xf0\x8f\xbf\xbf", "\ufffd\ufffd\ufffd\ufffd"),  # overlong in four bytes
            (b"\xed\xa0\x80", "\ufffd\ufffd\ufffd"),  # a surrogate
            (b"\xf4\x90\x80\x80", "\ufffd\ufffd\ufffd\ufffd"),  # above U+10FFFF
            (b"\xe3\x82", "\ufffd"),  # cut short
            (b"\xe3\x82\xab\x80", "\u30ab\ufffd"),  # a continuation byte alone
        ]:
            with self.subTest(given=given):
                self.assertEqual(romify.romaji_to_katakana(given), expected)

    def test_v_in_the_ba_row_on_request(self):
        self.assertEqual(romify.classic_katakana("violin"), "ヴィオリン")
        self.assertEqual(romify.classic_katakana("violin", vu_as_bu=True), "ビオリン")
        self.assertEqual(romify.convert("violin", vu_as_bu=True).katakana, "ビオリン")

    def test_every_stage_at_once(self):
        for text, *outputs in EXAMPLES:
            with self.subTest(text=text):
                conversion = romify.convert(text)
                self.assertEqual([conversion.phonemes, conversion.syllables, conversion.romaji,
                                  conversion.katakana], outputs)
                self.assertIs(conversion.text, text)
                self.assertIsNone(conversion.trace)
                self.assertEqual(romify.trace(text).katakana, outputs[3])

    def test_version(self):
        self.assertEqual(romify.__version__, "1.2.0")


class LoanwordTest(unittest.TestCase):
    def test_katakana_of_every_kind_of_text(self):
        for text, options, katakana in LOANWORDS:
            for given in every_kind(text):
                with self.subTest(text=given, options=options):
                    self.assertEqual(romify.katakana(given, **options), katakana)
                    self.assertEqual(romify.read(given, **options).katakana, katakana)

    def test_each_token_and_its_source(self):
        # Each token: its text, kind, source and phonemes (doc/loanwords.md
        # names the sources; the phonemes are the dictionary's, and for a
        # word of none, the pronunciation model's, as romify-kana reads it).
        text = "McDonald's 2 cats, NASA FBI XQ blorp"
        reading = romify.read(text)
        self.assertEqual([(text[t.begin:t.end], t.kind, t.source, t.phonemes)
                          for t in reading.tokens], [
            ("McDonald's", "word", "loanword", ""), (" ", "space", "text", ""),
            ("2", "number", "number", "T UW1"), (" ", "space", "text", ""),
            ("cats", "word", "unidic", ""), (",", "punctuation", "text", ""),
            (" ", "space", "text", ""), ("NASA", "word", "dictionary", "N AE1 S AH0"),
            (" ", "space", "text", ""), ("FBI", "word", "acronym", ""), (" ", "space", "text", ""),
            ("XQ", "word", "acronym", ""), (" ", "space", "text", ""),
            ("blorp", "word", "model", "B L AO1 R P"),
        ])

    def test_hepburn_romaji(self):
        cases = [
            ("コンピューター", "macron", "konpyūtā"),
            ("コンピューター", "caret", "konpyûtâ"),
            ("コンピューター", "doubled", "konpyuutaa"),
            ("ジョン・スミス", "macron", "jon sumisu"),
            ("キンエン、ホンヤク。", "macron", "kin'en,hon'yaku."),
        ]
        for kana, style, romaji in cases:
            with self.subTest(kana=kana, style=style):
                self.assertEqual(romify.katakana_to_hepburn(kana, long_vowels=style), romaji)
        self.assertEqual(romify.katakana_to_hepburn("コーヒー"), "kōhī")
        self.assertEqual(romify.read("computer", romaji="caret").romaji, "konpyûtâ")
        self.assertIsNone(romify.read("computer").romaji)


class BatchTest(unittest.TestCase):
    TEXTS = [example[0] for example in EXAMPLES] + ["caf\u00e9 R2", "FBI, 2024", b"\xffcat"]

    def test_batch_is_the_call_of_each_text(self):
        for call, options in ENGLISH_CALLS:
            with self.subTest(call=call):
                expected = [getattr(romify, call)(text, **options) for text in self.TEXTS]
                self.assertEqual(romify.batch(self.TEXTS, to=call, **options), expected)
                self.assertEqual(romify.batch(iter(self.TEXTS), to=call, **options), expected)

    def test_batch_of_many_chunks(self):
        self.assertEqual(romify.batch([]), [])
        self.assertEqual(romify.batch(["cat"] * 40000), ["kyatto"] * 40000)
        self.assertEqual(romify.batch(("dog" for _ in range(40000)), to="katakana"), ["ドッグ"] * 40000)
        self.assertEqual(romify.batch(["cat", "dog"]), romify.batch(["cat", "dog"], to="romaji"))

    def test_lexicon_in_a_batch(self):
        lexicon = romify.Lexicon({"tv": "テレビ"})
        self.assertEqual(romify.batch(["tv", "TV show"], to="katakana", lexicon=lexicon),
                         ["テレビ", "テレビ ショー"])
        self.assertEqual(romify.batch(["tv"], to="read", lexicon=lexicon)[0].tokens[0].source, "lexicon")


class RecordTest(unittest.TestCase):
    """The records have the fields and nesting of the command line's JSON."""

    def test_loanword_record(self):
        self.assertEqual(romify.read("cat 2").to_dict(), {
            "text": "cat 2", "katakana": "キャット トゥー",
            "tokens": [
                {"begin": 0, "end": 3, "kind": "word", "source": "unidic", "phonemes": "",
                 "katakana": "キャット"},
                {"begin": 3, "end": 4, "kind": "space", "source": "text", "phonemes": "", "katakana": ""},
                {"begin": 4, "end": 5, "kind": "number", "source": "number", "phonemes": "T UW1",
                 "katakana": "トゥー"}],
            "invalid": []})
        self.assertEqual(romify.read(b"\xff cat", romaji="macron").to_dict(), {
            "text": b"\xff cat", "katakana": "\ufffd キャット", "romaji": "\ufffd kyatto",
            "tokens": [
                {"begin": 0, "end": 1, "kind": "other", "source": "text", "phonemes": "", "katakana": "\ufffd"},
                {"begin": 1, "end": 2, "kind": "space", "source": "text", "phonemes": "", "katakana": ""},
                {"begin": 2, "end": 5, "kind": "word", "source": "unidic", "phonemes": "",
                 "katakana": "キャット"}],
            "invalid": [{"offset": 0, "byte": 255}]})

    def test_json_lines(self):
        # As the command line writes them: no spaces, the text's byte that is
        # not UTF-8 as \ufffd, a control character and DEL escaped, a record
        # within a record, null for no rule.
        self.assertTrue(romify.read(b"\xff\x7f\t\"").to_json().startswith(
            '{"text":"\\ufffd\\u007f\\t\\"","katakana":"\ufffd'))
        self.assertEqual(romify.read(b"\xff \"", romaji="macron").to_json(),
                         '{"text":"\\ufffd \\"","katakana":"\ufffd「","romaji":"\ufffd\\"",'
                         '"tokens":[{"begin":0,"end":1,"kind":"other","source":"text","phonemes":"","katakana":"\ufffd"},'
                         '{"begin":1,"end":2,"kind":"space","source":"text","phonemes":"","katakana":""},'
                         '{"begin":2,"end":3,"kind":"punctuation","source":"text","phonemes":"","katakana":"「"}],'
                         '"invalid":[{"offset":0,"byte":255}]}')
        self.assertEqual(romify.trace("R2").to_json(),
                         '{"text":"R2","phonemes":"r ","syllables":"r ","romaji":"ru","katakana":"ル",'
                         '"skipped":[{"offset":1,"byte":50}],"trace":{"rules":['
                         '{"begin":0,"end":1,"rule":{"list":18,"place":1,"left":"","match":"R","right":"","output":"r"}},'
                         '{"begin":1,"end":2,"rule":null},'
                         '{"begin":2,"end":2,"rule":{"list":0,"place":0,"left":"","match":" ","right":"","output":" "}}],'
                         '"rows":[{"begin":0,"end":1,"phonemes":"r","syllable":"r","row":43},'
                         '{"begin":1,"end":2,"phonemes":" ","syllable":" ","row":null}]}}')

    def test_classic_record(self):
        # Rule 1 of the list of R is [R] -> r; the syllable table's row 43 from 0 (44 in
        # letter_to_sound/english_rules.h and romaji/syllable_table.h) is "r"; rule 0 of the
        # non-letters the word boundary.
        self.assertEqual(romify.convert("R2").to_dict(), {
            "text": "R2", "phonemes": "r ", "syllables": "r ", "romaji": "ru", "katakana": "ル",
            "skipped": [{"offset": 1, "byte": 50}]})
        self.assertEqual(romify.trace("R2").to_dict()["trace"], {
            "rules": [
                {"begin": 0, "end": 1, "rule": {"list": 18, "place": 1, "left": "", "match": "R", "right": "",
                                                "output": "r"}},
                {"begin": 1, "end": 2, "rule": None},
                {"begin": 2, "end": 2, "rule": {"list": 0, "place": 0, "left": "", "match": " ", "right": "",
                                                "output": " "}}],
            "rows": [
                {"begin": 0, "end": 1, "phonemes": "r", "syllable": "r", "row": 43},
                {"begin": 1, "end": 2, "phonemes": " ", "syllable": " ", "row": None}]})

    def records(self):
        conversion = romify.trace("caf\u00e9 R2")
        reading = romify.read(b"caf\xc3\xa9 \xff 2", romaji="doubled")
        return [conversion, conversion.trace, conversion.trace.rules[0], conversion.trace.rules[0].rule,
                conversion.trace.rows[0], conversion.skipped[0], romify.convert("x"), reading, reading.tokens[0],
                reading.invalid[0]]

    def test_records_pickle_compare_and_read_back_from_their_repr(self):
        for record in self.records():
            with self.subTest(record=type(record).__name__):
                copy = pickle.loads(pickle.dumps(record))
                self.assertEqual(copy, record)
                self.assertIs(type(copy), type(record))
                self.assertEqual(hash(copy), hash(record))
                self.assertEqual(eval(repr(record), {"romify": romify}), record)
                self.assertEqual(type(record)(**{name: getattr(record, name) for name in record.__match_args__}),
                                 record)
                self.assertNotEqual(record, tuple(getattr(record, name) for name in record.__match_args__))
                with self.assertRaises(AttributeError):
                    setattr(record, record.__match_args__[0], None)

    def test_records_match_by_position_and_name(self):
        match romify.convert("R2"):
            case romify.Conversion(_, "r ", skipped=(romify.SkippedByte(offset, byte),)):
                self.assertEqual((offset, byte), (1, ord("2")))
            case _:
                self.fail("no match")

    def test_constructor_refuses_missing_and_unknown_fields(self):
        for args, kwargs in [((1,), {}), ((1, 2, 3), {}), ((1,), {"offset": 2}), ((1, 2), {"value": 3})]:
            with self.subTest(args=args, kwargs=kwargs):
                with self.assertRaises(TypeError):
                    romify.SkippedByte(*args, **kwargs)

    def test_optional_fields_only_when_given(self):
        self.assertNotIn("trace", romify.convert("cat").to_dict())
        self.assertIn("trace", romify.trace("cat").to_dict())
        self.assertNotIn("romaji", romify.read("cat").to_dict())
        self.assertEqual(romify.read("cat", romaji="macron").to_dict()["romaji"], "kyatto")

    def test_conventions_when_asked(self):
        # The rows of doc/loanwords.md: the k of cad is kya's, and its
        # final d is doubled after a short vowel (final-stop); goose's UW
        # is long; coffee comes from the loanword table, read from no
        # phonemes; white space is not read at all.
        cases = [("cad", ("kya", "final-stop")), ("goose", ("uw-stressed",)),
                 ("coffee", None), (" ", None)]
        for text, ids in cases:
            with self.subTest(text=text):
                token = romify.read(text, conventions=True).tokens[0]
                self.assertEqual(token.conventions, ids)
                self.assertIsNone(romify.read(text).tokens[0].conventions)
        self.assertNotIn("conventions", romify.read("cad").tokens[0].to_dict())
        self.assertEqual(romify.Token(0, 1, "word", "rules", "", "").conventions, None)


class OffsetTest(unittest.TestCase):
    def test_skipped_bytes_with_their_offsets(self):
        cases = [
            ("cat", []),
            ("R2-D2", [(1, ord("2")), (4, ord("2"))]),
            # A str counts code points: both bytes of the character stand at its offset.
            ("caf\u00e9 1", [(3, 0xC3), (3, 0xA9), (5, ord("1"))]),
            ("\U0001f600x\u00e9", [(0, 0xF0), (0, 0x9F), (0, 0x98), (0, 0x80), (2, 0xC3), (2, 0xA9)]),
            # Bytes count bytes.
            (b"caf\xc3\xa9 1", [(3, 0xC3), (4, 0xA9), (6, ord("1"))]),
            (bytearray(b"\x00\xff"), [(0, 0), (1, 0xFF)]),
        ]
        for text, skipped in cases:
            with self.subTest(text=text):
                self.assertEqual([(byte.offset, byte.byte) for byte in romify.convert(text).skipped], skipped)
                self.assertEqual([(b.offset, b.byte) for b in romify.batch([text], to="convert")[0].skipped],
                                 skipped)

    def test_token_spans(self):
        cases = [
            ("caf\u00e9 dog", [(0, 4), (4, 5), (5, 8)]),
            ("caf\u00e9 dog".encode(), [(0, 5), (5, 6), (6, 9)]),
            ("\U0001f600 R2", [(0, 1), (1, 2), (2, 3), (3, 4)]),
            (b"\xf0\x9f\x98\x80 R2", [(0, 4), (4, 5), (5, 6), (6, 7)]),
        ]
        for text, spans in cases:
            with self.subTest(text=text):
                self.assertEqual([(t.begin, t.end) for t in romify.read(text).tokens], spans)
        self.assertEqual(romify.read(b"ok \xe2\x82 \xff").invalid,
                         (romify.InvalidByte(3, 0xE2), romify.InvalidByte(4, 0x82), romify.InvalidByte(6, 0xFF)))


class InputTest(unittest.TestCase):
    CALLS = [(name, "text") for name, _ in ENGLISH_CALLS] + [
        ("phonemes_to_syllables", "phonemes"), ("syllables_to_romaji", "syllables"),
        ("romaji_to_katakana", "romaji"), ("katakana_to_hepburn", "kana")]

    def test_non_ascii_text_converts_as_its_utf8(self):
        for text in ("caf\u00e9 na\u00efve", "\u6771\u4eac tower", "\U0001f600cat"):
            with self.subTest(text=text):
                self.assertEqual(romify.romaji(text), romify.romaji(text.encode()))
                self.assertEqual(romify.katakana(text), romify.katakana(text.encode()))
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
        self.assertEqual(conversion.skipped, (romify.SkippedByte(len(text), 0xC3), romify.SkippedByte(len(text), 0xA9)))
        self.assertEqual(romify.katakana(text), "キャット、ドッグ " * (count - 1) + "キャット、ドッグ")

    def test_a_non_text_names_its_argument(self):
        for name, argument in self.CALLS:
            for value in (None, 3, ["cat"]):
                with self.subTest(call=name, value=value):
                    with self.assertRaisesRegex(
                            TypeError, rf"^{name}\(\) argument '{argument}' must be str, bytes, bytearray or "
                                       rf"memoryview, not {type(value).__name__}$"):
                        getattr(romify, name)(value)

    def test_refused_arguments(self):
        cases = [
            (TypeError, romify.batch, ("cat",), {}),
            (TypeError, romify.batch, (b"cat",), {}),
            (TypeError, romify.batch, (["cat", 3],), {}),
            (TypeError, romify.batch, (["cat"] * 40000 + [None],), {}),  # after two chunks
            (TypeError, romify.batch, (5,), {}),
            (TypeError, romify.batch, (["cat"],), {"vowels": 1}),
            (TypeError, romify.batch, (["cat"],), {"to": "katakana", "vu_as_bu": True}),
            (TypeError, romify.batch, (["cat"],), {"separator": ""}),  # not an option of romaji
            (TypeError, romify.katakana, ("cat", True), {}),
            (TypeError, romify.katakana, ("violin",), {"vu_as_bu": True}),
            (TypeError, romify.classic_katakana, ("violin",), {"vu": True}),
            (TypeError, romify.katakana, ("cat",), {"separator": b" "}),
            (TypeError, romify.katakana, ("cat",), {"lexicon": {"cat": "x"}}),
            (ValueError, romify.read, ("cat",), {"romaji": "acute"}),
            (TypeError, romify.read, ("cat",), {"romaji": True}),
            (ValueError, romify.katakana_to_hepburn, ("カ",), {"long_vowels": "none"}),
            (TypeError, romify.batch, (), {}),
            (TypeError, romify.romaji, (), {}),
            (ValueError, romify.batch, (["cat"],), {"to": "kana"}),
            (ValueError, romify.batch, (["cat"],), {"to": "romaji_to_katakana"}),
            (TypeError, romify.batch, (["cat"],), {"to": 1}),
            (TypeError, romify.batch, (["cat"],), {"to": b"romaji"}),
            (TypeError, romify.batch, (["cat"],), {"to": None}),
            (UnicodeEncodeError, romify.romaji, ("\udc80",), {}),
            (UnicodeEncodeError, romify.katakana, ("cat",), {"separator": "\udc80"}),
            (UnicodeEncodeError, romify.batch, (["cat", "\udc80"],), {}),
        ]
        for error, function, args, kwargs in cases:
            with self.subTest(function=function.__name__, args=args, kwargs=kwargs):
                with self.assertRaises(error):
                    function(*args, **kwargs)

    def test_batch_names_the_text_it_refuses(self):
        for texts, index in ((["cat", "\udc80"], 1), (["cat"] * 40000 + ["x\ud800y"], 40000)):
            with self.subTest(index=index):
                with self.assertRaises(UnicodeEncodeError) as caught:
                    romify.batch(texts, to="katakana")
                self.assertIn(f"batch() text {index}", str(caught.exception))
                self.assertEqual(caught.exception.object, texts[index])
        with self.assertRaisesRegex(TypeError, r"^batch\(\): text 2 must be str, bytes, bytearray or memoryview, "
                                               r"not int$"):
            romify.batch(["cat", b"dog", 3])

    def test_nothing_is_written_to_standard_error(self):
        code = ("import romify\n"
                "for text in ['R2', b'\\xff', 'caf\\u00e9', 'x' * 5000 + '1']:\n"
                "    romify.phonemes(text); romify.katakana(text); romify.trace(text); romify.convert(text)\n"
                "    romify.read(text); romify.batch([text]); romify.batch([text], to='trace')\n")
        run = subprocess.run([sys.executable, "-c", code], stdout=subprocess.PIPE,
                             stderr=subprocess.PIPE, check=True)
        self.assertEqual(run.stderr, b"")


class LexiconTest(unittest.TestCase):
    def test_made_from_entries_texts_and_files(self):
        with tempfile.TemporaryDirectory() as folder:
            first, second = os.path.join(folder, "first.tsv"), os.path.join(folder, "second.tsv")
            with open(first, "wb") as file:
                file.write("\ufeff# ours\r\ntv\tテレビ\r\n\nwell-known\t ウェルノウン \n".encode())
            with open(second, "w", encoding="utf-8") as file:
                file.write("TV\tティーヴィー\n")
            lexicons = [
                (romify.Lexicon({"tv": "テレビ", "well-known": "ウェルノウン"}), "テレビ"),
                (romify.Lexicon([("TV", "テレビ"), ("well-known", "ウェルノウン")]), "テレビ"),
                (romify.Lexicon.from_text("tv\tテレビ\nwell-known\tウェルノウン\n"), "テレビ"),
                (romify.Lexicon.from_text(b"tv\t\xe3\x83\x86\xe3\x83\xac\xe3\x83\x93\nwell-known\t"
                                          b"\xe3\x82\xa6\xe3\x82\xa7\xe3\x83\xab\xe3\x83\x8e\xe3\x82\xa6\xe3\x83\xb3"),
                 "テレビ"),
                (romify.Lexicon.from_file(first), "テレビ"),
                (romify.Lexicon.from_file(first, os.fsencode(second)), "ティーヴィー"),
            ]
            for lexicon, tv in lexicons:
                with self.subTest(lexicon=lexicon):
                    self.assertEqual(len(lexicon), 2)
                    self.assertEqual((lexicon["Tv"], lexicon.get("WELL-KNOWN"), lexicon.get("x", "-")),
                                     (tv, "ウェルノウン", "-"))
                    self.assertIn("tv", lexicon)
                    self.assertNotIn("cat", lexicon)
                    self.assertNotIn(3, lexicon)
                    with self.assertRaises(KeyError):
                        lexicon["cat"]
                    self.assertEqual(romify.katakana("TV show", lexicon=lexicon), tv + " ショー")
                    token = romify.read("well-known", lexicon=lexicon).tokens[0]
                    self.assertEqual((token.source, token.katakana), ("lexicon", "ウェルノウン"))
                    copy = pickle.loads(pickle.dumps(lexicon))
                    self.assertEqual((len(copy), copy["tv"]), (2, tv))
        self.assertEqual(len(romify.Lexicon()), 0)
        self.assertEqual(romify.katakana("tv", lexicon=None), romify.katakana("tv"))

    def test_malformed_entries_name_their_line(self):
        cases = [
            ({"tv": "テレビ", "café": "カフェ"},
             "<entries>:2: not a word: \"café\" holds \"é\" (a word is ASCII letters, ' and -)"),
            ({"-ing": "イング"}, "<entries>:1: not a word: \"-ing\" (' and - stand only between two letters)"),
            ({"": "x"}, "<entries>:1: empty word"),
            ({" ": ""}, "<entries>:1: empty word"),
            ({"tv": " "}, "<entries>:1: empty reading"),
            ({"#tv": "テレビ"}, "<entries>:1: not a word: \"#tv\" holds \"#\" (a word is ASCII letters, ' and -)"),
            ({"\ufefftv": "テレビ"},
             "<entries>:1: not a word: \"\ufefftv\" holds \"\ufeff\" (a word is ASCII letters, ' and -)"),
            ({"tv": "テ\tレビ"}, "<entries>:1: tab inside the reading at byte 7"),
            ({"t\tv": "テレビ"}, "<entries>:1: tab inside the word at byte 2"),
            ({"tv": "テ\nレビ"}, "<entries>:1: control character U+000A at byte 7"),
            ({"tv\r": "テレビ"}, "<entries>:1: control character U+000D at byte 3"),
            ({"tv": "\x07"}, "<entries>:1: control character U+0007 at byte 4"),
        ]
        for entries, message in cases:
            with self.subTest(entries=entries):
                with self.assertRaises(ValueError) as caught:
                    romify.Lexicon(entries)
                self.assertEqual(str(caught.exception), message)
        texts = [
            ("tv\n", "mine.tsv:1: no tab between the word and its reading"),
            ("# x\ntv\tテレビ\n\tx\n", "mine.tsv:3: empty word"),
            (b"tv\t\xff\n", "mine.tsv:1: invalid UTF-8 at byte 4"),
        ]
        for text, message in texts:
            with self.subTest(text=text):
                with self.assertRaises(ValueError) as caught:
                    romify.Lexicon.from_text(text, name="mine.tsv")
                self.assertEqual(str(caught.exception), message)

    def test_refused_arguments(self):
        with tempfile.TemporaryDirectory() as folder:
            cases = [
                (FileNotFoundError, romify.Lexicon.from_file, (os.path.join(folder, "none.tsv"),)),
                (IsADirectoryError, romify.Lexicon.from_file, (folder,)),
                (TypeError, romify.Lexicon.from_file, ()),
                (TypeError, romify.Lexicon, ("tv\tテレビ",)),
                (TypeError, romify.Lexicon, ([("tv",)],)),
                (TypeError, romify.Lexicon, ({"tv": 3},)),
                (TypeError, romify.Lexicon, (5,)),
                (TypeError, romify.Lexicon.from_text, (3,)),
            ]
            for error, function, args in cases:
                with self.subTest(function=function.__name__, args=args):
                    with self.assertRaises(error):
                        function(*args)


class TraceTest(unittest.TestCase):
    TEXTS = ["computer", "cat, dog", "don't e-mail", "R2-D2?", "", "caf\u00e9 x\u00e9y",
             b"caf\xc3\xa9 \xff", "\U0001f600"]

    def test_rule_outputs_make_the_phonemes(self):
        for text in self.TEXTS:
            with self.subTest(text=text):
                conversion = romify.trace(text)
                outputs = "".join(step.rule.output for step in conversion.trace.rules if step.rule)
                self.assertEqual(outputs, conversion.phonemes)
                self.assertEqual(conversion.phonemes, romify.phonemes(text))

    def test_spans_hold_what_each_rule_matched(self):
        for text in self.TEXTS:
            with self.subTest(text=text):
                steps = romify.trace(text).trace.rules
                as_str = text.decode("latin-1") if isinstance(text, bytes) else text
                for step, following in zip(steps, steps[1:]):
                    self.assertLessEqual(step.end, following.begin + 1)
                for step in steps:
                    if step.rule is None:
                        self.assertEqual(step.end - step.begin, 1)
                    elif step.begin < step.end:
                        self.assertEqual(as_str[step.begin : step.end].upper(), step.rule.match)
                self.assertEqual((steps[-1].begin, steps[-1].end), (len(text), len(text)))

    def test_skipped_bytes_of_one_character_share_its_span(self):
        self.assertEqual([(s.begin, s.end) for s in romify.trace("x\u00e9y").trace.rules if s.rule is None],
                         [(1, 2), (1, 2)])
        self.assertEqual([(s.begin, s.end) for s in romify.trace(b"x\xc3\xa9y").trace.rules if s.rule is None],
                         [(1, 2), (2, 3)])

    def test_syllable_steps_cover_the_phonemes_and_make_the_syllables(self):
        for text in self.TEXTS:
            with self.subTest(text=text):
                conversion = romify.trace(text)
                phonemes, steps = conversion.phonemes, conversion.trace.rows
                self.assertEqual("".join(step.syllable for step in steps), conversion.syllables)
                self.assertEqual([step.begin for step in steps], [0] + [step.end for step in steps[:-1]])
                self.assertEqual(steps[-1].end, len(phonemes))
                for step in steps:
                    self.assertEqual(step.phonemes, phonemes[step.begin : step.end])
                    if step.row is None:
                        self.assertEqual(step.syllable, " ")

    def test_rows_number_the_syllable_table(self):
        # Rows 0, 1 and 43 from 0 of romaji/syllable_table.h.
        rows = {step.phonemes: (step.row, step.syllable) for step in romify.trace("goat, apple, r").trace.rows}
        self.assertEqual((rows.get("@U"), rows.get("@"), rows.get("r")), ((0, "o^"), (1, "a"), (43, "r")))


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
        words = read_words()
        self.assertEqual(romify.batch(words, to="katakana"), native_lines(ROMIFY_KANA_BINARY, words))
        self.assertEqual(romify.batch(words, to="katakana", vu=True),
                         native_lines(ROMIFY_KANA_BINARY, words, "--vu"))
        self.assertEqual([romify.katakana(word) for word in words[::5]],
                         native_lines(ROMIFY_KANA_BINARY, words[::5]))
        self.assertEqual(romify.batch(words, to="classic_katakana"),
                         native_lines(ROMIFY_KANA_BINARY, words, "--classic"))
        self.assertEqual(romify.batch(words, to="classic_katakana", vu_as_bu=True),
                         native_lines(ROMIFY_KANA_BINARY, words, "--classic", "--no-vu"))

    def test_version_is_the_program_version(self):
        run = subprocess.run([ROMIFY_BINARY, "--version"], stdout=subprocess.PIPE, check=True)
        self.assertEqual(romify.__version__ + "\n", run.stdout.decode())


class InterruptTest(unittest.TestCase):
    # A batch, or one long text, in a child process: it first times a tenth
    # of the work, then starts on all of it and is sent SIGINT; it reports
    # when the KeyboardInterrupt came, or that the work ran to its end.
    CHILD = """
import signal, sys, time, romify
# Python's own handler, whatever the child inherits: a shell that starts the
# tests in the background has them ignore SIGINT, and Python then installs
# none.
signal.signal(signal.SIGINT, signal.default_int_handler)
to = sys.argv[1]
texts = ["supercalifragilistic " * 100] * 40000
if to == "katakana, one text":
    work = lambda texts: romify.katakana("".join(texts))
elif to == "read, one text":
    work = lambda texts: romify.read("".join(texts))
else:
    work = lambda texts: romify.batch(texts, to=to)
work(texts[:200])  # warm: the first call's costs are not the work's
start = time.monotonic()
work(texts[: len(texts) // 10])
print("tenth", time.monotonic() - start, flush=True)
try:
    work(texts)
    print("finished", flush=True)
except KeyboardInterrupt:
    print("interrupted", flush=True)
"""

    def test_sigint_stops_a_batch_within_a_chunk(self):
        for to in ("romaji", "katakana", "katakana, one text", "read, one text"):
            with self.subTest(to=to):
                child = subprocess.Popen([sys.executable, "-c", self.CHILD, to], stdout=subprocess.PIPE, text=True)
                try:
                    tenth = float(child.stdout.readline().split()[1])
                    # Into the work, far from its end even where the first
                    # tenth ran slower than the rest.
                    time.sleep(min(tenth, 1.0) / 2)
                    sent = time.monotonic()
                    child.send_signal(signal.SIGINT)
                    outcome = child.stdout.readline().strip()
                    delay = time.monotonic() - sent
                finally:
                    child.stdout.close()
                    child.wait()
                self.assertEqual(outcome, "interrupted")
                # The whole work takes about ten tenths; a chunk (1 MiB of
                # text, or of one text's katakana) a small part of one.
                self.assertLess(delay, 3 * tenth, f"{delay:.2f} s to stop, a tenth of the work takes {tenth:.2f} s")

    def test_a_long_text_reads_as_it_did(self):
        # Long enough to be read in parts that look for signals between them.
        text = "The quick brown fox, 42 jumps; \ufeffcafé \xff over the lazy dog. " * 40000
        expected = subprocess.run([ROMIFY_KANA_BINARY, "-q"], input=text.encode("utf-8", "surrogateescape"),
                                  stdout=subprocess.PIPE, check=True).stdout.decode().rstrip("\n")
        self.assertEqual(romify.katakana(text), expected)
        reading = romify.read(text, romaji="macron")
        self.assertEqual(reading.katakana, expected)
        self.assertEqual(reading.romaji, romify.katakana_to_hepburn(expected))
        # The tokens of a short text are read without the parts.
        short = romify.read(text[: len(text) // 400])
        self.assertEqual(reading.tokens[: len(short.tokens)], short.tokens)
        self.assertEqual(len(reading.tokens), 400 * len(short.tokens))


def work_of_one_thread(words, lexicon):
    return (romify.batch(words), romify.batch(words, to="phonemes"),
            romify.batch(words, to="katakana", lexicon=lexicon),
            [romify.katakana(word, lexicon=lexicon) for word in words[:3000]],
            [romify.syllables(word) for word in words], [romify.trace(word) for word in words[:2000]],
            [romify.read(word) for word in words[:2000]], romify.batch(words[:5000], to="convert"))


class ThreadTest(unittest.TestCase):
    def test_threads_at_once_give_the_results_of_one(self):
        words = read_words()[::7]
        lexicon = romify.Lexicon({word: "テスト" for word in words[::3] if word.isascii() and word.isalpha()})
        expected = work_of_one_thread(words, lexicon)
        with concurrent.futures.ThreadPoolExecutor(8) as pool:
            for result in pool.map(lambda _: work_of_one_thread(words, lexicon), range(16)):
                self.assertEqual(result, expected)


class WorkerTest(unittest.TestCase):
    """What an engine's map over partitions needs: the calls in other
    processes, with their options and lexicon, and results that pickle."""

    def test_partitions_in_worker_processes_give_the_results_of_one_call(self):
        words = read_words()[::11]
        partitions = [words[start : start + 1000] for start in range(0, len(words), 1000)]
        lexicon = romify.Lexicon({"cat": "ネコ"})
        for call, options in [("romaji", {}), ("katakana", {"lexicon": lexicon, "separator": ""}), ("read", {})]:
            with self.subTest(call=call):
                with multiprocessing.get_context("spawn").Pool(2) as pool:
                    results = pool.map(functools.partial(romify.batch, to=call, **options), partitions)
                self.assertEqual([item for partition in results for item in partition],
                                 romify.batch(words, to=call, **options))


class DocsTest(unittest.TestCase):
    def test_docstring_and_document_examples(self):
        for module in (romify, romify._romify):
            with self.subTest(module=module.__name__):
                result = doctest.testmod(module, extraglobs={"romify": romify})
                self.assertGreater(result.attempted, 0)
                self.assertEqual(result.failed, 0)
        for document in DOCUMENTS:
            with self.subTest(document=os.path.relpath(document, os.path.dirname(DOCUMENTS[0]))):
                result = doctest.testfile(document, module_relative=False)
                self.assertGreater(result.attempted, 0)
                self.assertEqual(result.failed, 0)

    def test_stubs_name_every_call_and_field(self):
        with open(os.path.join(os.path.dirname(romify.__file__), "_romify.pyi"), encoding="utf-8") as file:
            stubs = {node.name: node for node in ast.parse(file.read()).body
                     if isinstance(node, (ast.FunctionDef, ast.ClassDef))}
        self.assertEqual(sorted(name for name in romify.__all__ if name != "__version__"), sorted(stubs))
        for name, node in stubs.items():
            with self.subTest(name=name):
                if isinstance(node, ast.ClassDef) and hasattr(getattr(romify, name), "__match_args__"):
                    fields = [item.name for item in node.body if isinstance(item, ast.FunctionDef)
                              and any(isinstance(d, ast.Name) and d.id == "property" for d in item.decorator_list)]
                    self.assertEqual(fields, list(getattr(romify, name).__match_args__))
                    init = next(item for item in node.body if isinstance(item, ast.FunctionDef)
                                and item.name == "__init__")
                    self.assertEqual([a.arg for a in init.args.args[1:]], fields)
                    continue
                if isinstance(node, ast.ClassDef):
                    continue
                parameters = inspect.signature(getattr(romify, name)).parameters.values()
                stub = node.args
                self.assertEqual([p.name for p in parameters if p.kind == p.POSITIONAL_ONLY],
                                 [a.arg for a in stub.posonlyargs])
                if name != "batch":  # its options are those of the call it makes
                    self.assertEqual([(p.name, p.default) for p in parameters if p.kind == p.KEYWORD_ONLY],
                                     [(a.arg, ast.literal_eval(d)) for a, d in zip(stub.kwonlyargs, stub.kw_defaults)])


if __name__ == "__main__":
    unittest.main()
