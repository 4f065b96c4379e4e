"""English text read the Japanese way: phonemes, syllables, romaji, katakana.

Every call takes English text as a str (converted as its UTF-8) or as bytes
(taken as they stand), keeps no state, and may be called from any thread.
Nothing is ever written to standard error: bytes that no rule converts are
left out of the result.

>>> import romify
>>> romify.romaji("computer")
'konpyu^ta^'
>>> romify.katakana("computer")
'コンピューター'
>>> romify.phonemes("cat, dog")
'k&t  d0g '
>>> romify.batch(["cat", "dog"])
['kyatto', 'dogu']
"""

from romify._romify import (
    RuleStep,
    SkippedByte,
    __version__,
    batch,
    katakana,
    phonemes,
    romaji,
    syllables,
    trace,
)

__all__ = [
    "RuleStep",
    "SkippedByte",
    "__version__",
    "batch",
    "katakana",
    "phonemes",
    "romaji",
    "syllables",
    "trace",
]
