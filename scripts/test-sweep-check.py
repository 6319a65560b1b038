#!/usr/bin/env python3
"""The sweeps' judge (scripts/sweep-check.py) fed outcomes recorded from real
runs of tools/window_sweep (tests/data/sweep/), each as it was and changed
into an outcome wrong in one way: the judge calls the right ones right and
every wrong one wrong, for the reason it stands for."""
import importlib.util
import os
import shutil
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "tests", "data", "sweep")

spec = importlib.util.spec_from_file_location("sweep_check", os.path.join(HERE, "sweep-check.py"))
judge = importlib.util.module_from_spec(spec)
spec.loader.exec_module(judge)


def fixture(name):
    return os.path.join(DATA, name)


class Outcomes(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()

    def tearDown(self):
        shutil.rmtree(self.dir)

    def changed(self, name, edit):
        """The fixture `name` with `edit` (text -> text) applied, as a file."""
        text = open(fixture(name), encoding="utf-8").read()
        out = edit(text)
        self.assertNotEqual(out, text, "the change to %s did nothing" % name)
        path = os.path.join(self.dir, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(out)
        return path

    @staticmethod
    def replace(old, new, count=1):
        def edit(text):
            assert old in text, old
            return text.replace(old, new, count)
        return edit

    @staticmethod
    def drop_lines(start):
        return lambda text: "".join(l for l in text.splitlines(True) if not l.startswith(start))

    def assertWrongFor(self, why, reason):
        self.assertTrue(why, "called right")
        self.assertTrue(any(reason in w for w in why), "wrong for another reason: %s" % "; ".join(why))
