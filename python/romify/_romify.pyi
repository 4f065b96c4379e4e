# Types of the romify module's calls, which the C++ extension _romify makes.
# The result types are immutable records: fields by name (and in
# __match_args__ order), ==, hash, repr, pickling, and to_dict(), which gives
# the same dicts and lists as the command line's JSON.

import os
from collections.abc import Iterable, Mapping
from typing import Any, Literal, final, overload

__version__: str

_Text = str | bytes | bytearray | memoryview
_Path = str | bytes | os.PathLike[str] | os.PathLike[bytes]
_LongVowels = Literal["macron", "caret", "doubled"]
_Kind = Literal["word", "number", "punctuation", "space", "other"]
_Source = Literal["lexicon", "loanword", "phrase", "unidic", "dictionary", "base", "compound", "acronym", "number", "model", "rules", "text"]

@final
class SkippedByte:
    """A byte of the text that no letter-to-sound rule reads, and so is skipped."""

    def __init__(self, offset: int, byte: int) -> None: ...
    @property
    def offset(self) -> int:
        """The code point that holds it in a str, its byte offset in bytes."""
    @property
    def byte(self) -> int:
        """The byte, 0 to 255."""
    def to_dict(self) -> dict[str, Any]: ...
    def to_json(self) -> str: ...

@final
class InvalidByte:
    """A byte of the text that is not part of well-formed UTF-8, read as U+FFFD."""

    def __init__(self, offset: int, byte: int) -> None: ...
    @property
    def offset(self) -> int:
        """Its byte offset in the text (only bytes can hold one)."""
    @property
    def byte(self) -> int:
        """The byte, 0 to 255."""
    def to_dict(self) -> dict[str, Any]: ...
    def to_json(self) -> str: ...

@final
class Rule:
    """A letter-to-sound rule: `match`, after a text that fits `left` and
    before one that fits `right`, is written as `output`."""

    def __init__(self, list: int, place: int, left: str, match: str, right: str, output: str) -> None: ...
    @property
    def list(self) -> int:
        """0 for the bytes that are no letter, 1 to 26 for A to Z."""
    @property
    def place(self) -> int:
        """Its place in its list, from 0."""
    @property
    def left(self) -> str: ...
    @property
    def match(self) -> str: ...
    @property
    def right(self) -> str: ...
    @property
    def output(self) -> str: ...
    def to_dict(self) -> dict[str, Any]: ...
    def to_json(self) -> str: ...

@final
class RuleStep:
    """One step of the letter-to-sound rules: text[begin:end] read by `rule`,
    None for a byte that no rule reads."""

    def __init__(self, begin: int, end: int, rule: Rule | None) -> None: ...
    @property
    def begin(self) -> int: ...
    @property
    def end(self) -> int: ...
    @property
    def rule(self) -> Rule | None: ...
    def to_dict(self) -> dict[str, Any]: ...
    def to_json(self) -> str: ...

@final
class SyllableStep:
    """One step of the syllable mapping: phonemes[begin:end], what it wrote,
    and the row of the syllable table (from 0), None where no row matches."""

    def __init__(self, begin: int, end: int, phonemes: str, syllable: str, row: int | None) -> None: ...
    @property
    def begin(self) -> int: ...
    @property
    def end(self) -> int: ...
    @property
    def phonemes(self) -> str: ...
    @property
    def syllable(self) -> str: ...
    @property
    def row(self) -> int | None: ...
    def to_dict(self) -> dict[str, Any]: ...
    def to_json(self) -> str: ...

@final
class Trace:
    """The steps of a text's classic reading."""

    def __init__(self, rules: tuple[RuleStep, ...], rows: tuple[SyllableStep, ...]) -> None: ...
    @property
    def rules(self) -> tuple[RuleStep, ...]: ...
    @property
    def rows(self) -> tuple[SyllableStep, ...]: ...
    def to_dict(self) -> dict[str, Any]: ...
    def to_json(self) -> str: ...

@final
class Conversion:
    """The classic reading of one text: every stage, the skipped bytes, and
    from trace() the steps."""

    def __init__(
        self,
        text: str | bytes,
        phonemes: str,
        syllables: str,
        romaji: str,
        katakana: str,
        skipped: tuple[SkippedByte, ...],
        trace: Trace | None,
    ) -> None: ...
    @property
    def text(self) -> str | bytes:
        """The text as given; a bytearray or memoryview as bytes."""
    @property
    def phonemes(self) -> str: ...
    @property
    def syllables(self) -> str: ...
    @property
    def romaji(self) -> str: ...
    @property
    def katakana(self) -> str: ...
    @property
    def skipped(self) -> tuple[SkippedByte, ...]: ...
    @property
    def trace(self) -> Trace | None:
        """The steps from trace(); None from convert(), and then left out of to_dict()."""
    def to_dict(self) -> dict[str, Any]: ...
    def to_json(self) -> str: ...

@final
class Token:
    """One token of the loanword reading and how it was read."""

    def __init__(
        self,
        begin: int,
        end: int,
        kind: _Kind,
        source: _Source,
        phonemes: str,
        katakana: str,
        conventions: tuple[str, ...] | None = None,
    ) -> None: ...
    @property
    def begin(self) -> int: ...
    @property
    def end(self) -> int: ...
    @property
    def kind(self) -> _Kind: ...
    @property
    def source(self) -> _Source:
        """Where its reading came from; 'text' for a token that is not read."""
    @property
    def phonemes(self) -> str:
        """The ARPAbet phonemes its reading was made from, or ''."""
    @property
    def katakana(self) -> str: ...
    @property
    def conventions(self) -> tuple[str, ...] | None:
        """The ids of the conventions that its reading followed, for a word or
        number read from phonemes, from read(conventions=True); else None, and
        left out of to_dict()."""
    def to_dict(self) -> dict[str, Any]: ...
    def to_json(self) -> str: ...

@final
class Reading:
    """The loanword reading of one text, and every token of it."""

    def __init__(
        self,
        text: str | bytes,
        katakana: str,
        romaji: str | None,
        tokens: tuple[Token, ...],
        invalid: tuple[InvalidByte, ...],
    ) -> None: ...
    @property
    def text(self) -> str | bytes:
        """The text as given; a bytearray or memoryview as bytes."""
    @property
    def katakana(self) -> str: ...
    @property
    def romaji(self) -> str | None:
        """The Hepburn romaji when read() was asked for it; else None, and left out of to_dict()."""
    @property
    def tokens(self) -> tuple[Token, ...]: ...
    @property
    def invalid(self) -> tuple[InvalidByte, ...]: ...
    def to_dict(self) -> dict[str, Any]: ...
    def to_json(self) -> str: ...

@final
class Lexicon:
    """The user's own readings of words, built once and then only read (any
    number of threads may share one); it pickles. A malformed entry or line
    is a ValueError 'NAME:LINE: message'."""

    def __init__(self, entries: Mapping[str, str] | Iterable[tuple[str, str]] = (), /) -> None: ...
    @classmethod
    def from_text(cls, text: _Text, /, name: str = "<text>") -> Lexicon: ...
    @classmethod
    def from_file(cls, path: _Path, /, *paths: _Path) -> Lexicon: ...
    def get(self, word: str, default: str | None = None, /) -> str | None: ...
    def __getitem__(self, word: str) -> str: ...
    def __contains__(self, word: object) -> bool: ...
    def __len__(self) -> int: ...

# The loanword reading.
def katakana(
    text: _Text,
    /,
    *,
    separator: str = " ",
    ascii_punctuation: bool = False,
    read_addresses: bool = False,
    vu: bool = False,
    lexicon: Lexicon | None = None,
) -> str: ...
def read(
    text: _Text,
    /,
    *,
    separator: str = " ",
    ascii_punctuation: bool = False,
    read_addresses: bool = False,
    vu: bool = False,
    lexicon: Lexicon | None = None,
    romaji: _LongVowels | None = None,
    conventions: bool = False,
) -> Reading: ...

# The classic reading.
def phonemes(text: _Text, /) -> str: ...
def syllables(text: _Text, /) -> str: ...
def romaji(text: _Text, /) -> str: ...
def classic_katakana(text: _Text, /, *, vu_as_bu: bool = False) -> str: ...
def convert(text: _Text, /, *, vu_as_bu: bool = False) -> Conversion: ...
def trace(text: _Text, /, *, vu_as_bu: bool = False) -> Conversion: ...

# Each later stage on its own, and the romaji of katakana.
def phonemes_to_syllables(phonemes: _Text, /) -> str: ...
def syllables_to_romaji(syllables: _Text, /) -> str: ...
def romaji_to_katakana(romaji: _Text, /, *, vu_as_bu: bool = False) -> str: ...
def katakana_to_hepburn(kana: _Text, /, *, long_vowels: _LongVowels = "macron") -> str: ...

# batch(texts, to=NAME, **options) is [NAME(text, **options) for text in
# texts], converted in chunks with the GIL released. A text that is no text
# raises TypeError, a str with a lone surrogate UnicodeEncodeError, each
# naming the text's index; `to` raises TypeError when it is no str and
# ValueError for an unknown name; an option that NAME does not take
# TypeError. The batch checks for signals after each chunk (16384 texts or
# 1 MiB of text), so Ctrl-C raises KeyboardInterrupt within one.
@overload
def batch(texts: Iterable[_Text], /, *, to: Literal["phonemes", "syllables", "romaji"] = "romaji") -> list[str]: ...
@overload
def batch(
    texts: Iterable[_Text],
    /,
    *,
    to: Literal["katakana"],
    separator: str = " ",
    ascii_punctuation: bool = False,
    read_addresses: bool = False,
    vu: bool = False,
    lexicon: Lexicon | None = None,
) -> list[str]: ...
@overload
def batch(
    texts: Iterable[_Text],
    /,
    *,
    to: Literal["read"],
    separator: str = " ",
    ascii_punctuation: bool = False,
    read_addresses: bool = False,
    vu: bool = False,
    lexicon: Lexicon | None = None,
    romaji: _LongVowels | None = None,
    conventions: bool = False,
) -> list[Reading]: ...
@overload
def batch(texts: Iterable[_Text], /, *, to: Literal["classic_katakana"], vu_as_bu: bool = False) -> list[str]: ...
@overload
def batch(texts: Iterable[_Text], /, *, to: Literal["convert", "trace"], vu_as_bu: bool = False) -> list[Conversion]: ...
