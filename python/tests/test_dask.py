"""The module on a Dask cluster of worker processes, as doc/python.md shows it.

Needs dask and distributed, which Debian's python3 has from python3-dask and
python3-distributed (scripts/install-build-deps). Without them the test is
skipped, unless ROMIFY_DASK_REQUIRED=1 (tests/check-python sets it for
Debian's python3), which makes their absence a failure.
"""

import glob
import logging
import math
import os
import tempfile
import unittest
import warnings

import romify

try:
    import dask.bag
    import distributed
except ImportError as error:
    MISSING = (f"dask and distributed are not importable by this Python ({error}); Debian's python3 has them "
               "from python3-dask and python3-distributed")
else:
    MISSING = None

WORDS_FILE = "/usr/share/dict/words"
LINES = 1_000_000
PARTITIONS = 8


def read_parts(pattern):
    """The lines of the files that to_textfiles() wrote, in partition order."""
    names = sorted(glob.glob(pattern), key=lambda name: int(name.rsplit("-", 1)[1].split(".")[0]))
    lines = []
    for name in names:
        with open(name, encoding="utf-8") as file:
            lines += file.read().split("\n")
    return len(names), lines


class DaskTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if MISSING and os.environ.get("ROMIFY_DASK_REQUIRED") == "1":
            raise AssertionError(f"ROMIFY_DASK_REQUIRED=1, but {MISSING}")
        if MISSING:
            raise unittest.SkipTest(MISSING)

    def test_partitions_on_worker_processes_give_what_one_process_gives(self):
        with open(WORDS_FILE, encoding="utf-8") as file:
            words = file.read().splitlines()
        corpus = words * math.ceil(LINES / len(words))
        lexicon = romify.Lexicon({"tv": "テレビ", "dog": "イヌ"})
        with warnings.catch_warnings():
            # What the cluster's event loop says of its own, older calls.
            warnings.filterwarnings("ignore", category=DeprecationWarning, module="tornado")
            with tempfile.TemporaryDirectory() as folder, \
                    distributed.LocalCluster(n_workers=2, processes=True, threads_per_worker=1,
                                             dashboard_address=None, silence_logs=logging.ERROR) as cluster, \
                    distributed.Client(cluster) as client:
                self.convert_on(client, folder, corpus, lexicon)

    def convert_on(self, client, folder, corpus, lexicon):
        # Two workers, each a process of its own.
        self.assertEqual(len(set(client.run(os.getpid).values()) - {os.getpid()}), 2)
        path = os.path.join(folder, "corpus.txt")
        with open(path, "w", encoding="utf-8") as file:
            file.write("".join(line + "\n" for line in corpus))
        # The workers read the corpus, convert it and write the results
        # themselves: no line passes through this process on the way.
        lines = dask.bag.read_text(path, blocksize=os.path.getsize(path) // (PARTITIONS + 2)).str.rstrip("\n")
        self.assertGreaterEqual(lines.npartitions, PARTITIONS)
        for to, options in [("katakana", {"lexicon": lexicon}), ("romaji", {})]:
            with self.subTest(to=to):
                pattern = os.path.join(folder, to + "-*.txt")
                lines.map_partitions(romify.batch, to=to, **options).to_textfiles(pattern)
                parts, converted = read_parts(pattern)
                self.assertEqual(parts, lines.npartitions)
                self.assertEqual(len(converted), len(corpus))
                self.assertEqual(converted, romify.batch(corpus, to=to, **options))
