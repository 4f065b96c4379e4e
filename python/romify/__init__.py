"""English text read the Japanese way, in two readings.

The loanword reading writes English in the katakana that Japanese writes
for the words it borrows: katakana() and read(), with a Lexicon of your own
words. The classic reading runs the letter-to-sound rules through three
stages, phonemes, syllables and romaji, and writes the romaji in katakana:
phonemes(), syllables(), romaji(), classic_katakana(), convert(), trace(),
and each stage on its own. batch() makes any of them of many texts at once.

Every call takes a text as a str (converted as its UTF-8) or as bytes, a
bytearray or a memoryview (taken as they stand), keeps no state, and may be
called from any thread. Nothing is ever written to standard error: bytes
that are not read are reported as data.

>>> import romify
>>> romify.katakana("computer")
'コンピューター'
>>> romify.katakana("cat, dog"), romify.classic_katakana("cat, dog")
('キャット、ドッグ', 'キャット ドグ')
>>> romify.romaji("computer")
'konpyu^ta^'
>>> romify.read("FBI").tokens[0].source
'acronym'
>>> romify.convert("R2").skipped
(romify.SkippedByte(offset=1, byte=50),)
>>> romify.batch(["cat", "dog"], to="katakana")
['キャット', 'ドッグ']
"""

from romify._romify import (
    Conversion,
    InvalidByte,
    Lexicon,
    Reading,
    Rule,
    RuleStep,
    SkippedByte,
    SyllableStep,
    Token,
    Trace,
    __version__,
    batch,
    classic_katakana,
    convert,
    katakana,
    katakana_to_hepburn,
    phonemes,
    phonemes_to_syllables,
    read,
    romaji,
    romaji_to_katakana,
    syllables,
    syllables_to_romaji,
    trace,
)

__all__ = [
    "Conversion",
    "InvalidByte",
    "Lexicon",
    "Reading",
    "Rule",
    "RuleStep",
    "SkippedByte",
    "SyllableStep",
    "Token",
    "Trace",
    "__version__",
    "batch",
    "classic_katakana",
    "convert",
    "katakana",
    "katakana_to_hepburn",
    "phonemes",
    "phonemes_to_syllables",
    "read",
    "romaji",
    "romaji_to_katakana",
    "syllables",
    "syllables_to_romaji",
    "trace",
]
