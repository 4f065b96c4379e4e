# Types of the romify module's calls, which the C++ extension _romify makes.

from collections.abc import Iterable
from typing import Literal, final

__version__: str

_Text = str | bytes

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
class RuleStep(tuple[int, int, str | None, str | None, str | None, str | None, int, int]):
    """One step of the letter-to-sound conversion."""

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

def phonemes(text: _Text, /) -> str: ...
def syllables(text: _Text, /) -> str: ...
def romaji(text: _Text, /) -> str: ...
def katakana(text: _Text, /, *, vu_as_bu: bool = False) -> str: ...
def trace(text: _Text, /) -> tuple[RuleStep, ...]: ...
def batch(
    texts: Iterable[_Text],
    /,
    *,
    to: Literal["phonemes", "syllables", "romaji", "katakana"] = "romaji",
    vu_as_bu: bool = False,
) -> list[str]: ...
