# Types of the romify module's calls, which the C++ extension _romify makes.
# The result types are struct sequences: tuples whose items are also named.

from collections.abc import Iterable
from typing import Literal, final, overload

__version__: str

_Text = str | bytes
_Stage = Literal["phonemes", "syllables", "romaji", "katakana"]

@final
class SkippedByte(tuple[int, int]):
    """A byte of the text that no rule converts, and so is skipped."""

    @property
    def offset(self) -> int:
        """A code point offset into a str, a byte offset into bytes."""
    @property
    def value(self) -> int:
        """The byte, 0 to 255."""

@final
class Conversion(tuple[str, str, str, str, tuple[SkippedByte, ...]]):
    """Every stage of one text, and the bytes skipped on the way."""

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

@final
class RuleStep(tuple[int, int, str | None, str | None, str | None, str | None, int, int]):
    """One step of the letter-to-sound conversion: text[begin:end] consumed
    by the rule (left, match, right, output), the place-th of its list; the
    texts are None where no rule converts the byte."""

    @property
    def begin(self) -> int: ...
    @property
    def end(self) -> int: ...
    @property
    def left(self) -> str | None: ...
    @property
    def match(self) -> str | None: ...
    @property
    def right(self) -> str | None: ...
    @property
    def output(self) -> str | None: ...
    @property
    def list(self) -> int: ...
    @property
    def place(self) -> int: ...

@final
class SyllableStep(tuple[int, int, str | None, str | None]):
    """One step of the syllable mapping: phonemes[begin:end] and the row
    that gave its syllable; None where no row matches (a space is written)."""

    @property
    def begin(self) -> int: ...
    @property
    def end(self) -> int: ...
    @property
    def phonemes(self) -> str | None: ...
    @property
    def syllable(self) -> str | None: ...

@final
class Trace(tuple[tuple[RuleStep, ...], tuple[SyllableStep, ...]]):
    """The steps of a text's conversion."""

    @property
    def rules(self) -> tuple[RuleStep, ...]: ...
    @property
    def syllables(self) -> tuple[SyllableStep, ...]: ...

def phonemes(text: _Text, /) -> str: ...
def syllables(text: _Text, /) -> str: ...
def romaji(text: _Text, /) -> str: ...
def katakana(text: _Text, /, *, vu_as_bu: bool = False) -> str: ...
def convert(text: _Text, /, *, vu_as_bu: bool = False) -> Conversion: ...
def trace(text: _Text, /) -> Trace: ...
# batch(): a text that is neither str nor bytes raises TypeError, a str with
# a lone surrogate UnicodeEncodeError, each naming the text's index; `to`
# raises TypeError when it is no str and ValueError for an unknown name.
# The batch converts in chunks and checks for signals after each, so Ctrl-C
# raises KeyboardInterrupt within a chunk (16384 texts or 1 MiB of text).
@overload
def batch(texts: Iterable[_Text], /, *, to: _Stage = "romaji", vu_as_bu: bool = False) -> list[str]: ...
@overload
def batch(texts: Iterable[_Text], /, *, to: Literal["convert"], vu_as_bu: bool = False) -> list[Conversion]: ...
