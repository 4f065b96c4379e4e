"""English text read the Japanese way: phonemes, syllables, romaji, katakana.

Every call takes English text as a str (converted as its UTF-8) or as bytes
(taken as they stand), keeps no state, and may be called from any thread.
Nothing is ever written to standard error: bytes that no rule converts are
left out of the result, and convert() reports them as data.

>>> import romify
>>> romify.romaji("computer")
'konpyu^ta^'
>>> romify.katakana("computer")
'コンピューター'
>>> romify.phonemes("cat, dog")
'k&t  d0g '
>>> romify.convert("R2").skipped
(romify.SkippedByte(offset=1, value=50),)
>>> romify.batch(["cat", "dog"])
['kyatto', 'dogu']
"""

from romify._romify import (
    Conversion,
    RuleStep,
    SkippedByte,
    SyllableStep,
    Trace,
    __version__,
    batch,
    convert,
    katakana,
    phonemes,
    romaji,
    syllables,
    trace,
)

__all__ = [
    "Conversion",
    "RuleStep",
    "SkippedByte",
    "SyllableStep",
    "Trace",
    "__version__",
    "batch",
    "convert",
    "katakana",
    "phonemes",
    "romaji",
    "syllables",
    "trace",
]
