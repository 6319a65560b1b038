#!/usr/bin/env python3
"""The sweeps' judge (scripts/sweep-check.py) fed outcomes recorded from real
runs of tools/window_sweep (tests/data/sweep/), each as it was and changed
into an outcome wrong in one way: the judge calls the right ones right and
every wrong one wrong, for the reason it stands for."""
import importlib.util
import os
import re
import shutil
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "tests", "data", "sweep")

found = importlib.util.spec_from_file_location("sweep_check", os.path.join(HERE, "sweep-check.py"))
judge = importlib.util.module_from_spec(found)
found.loader.exec_module(judge)


def fixture(name):
    return os.path.join(DATA, name)


class Outcomes(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()

    def tearDown(self):
        shutil.rmtree(self.dir)

    def changed(self, name, edit):
        """The fixture `name` with `edit` (text -> text) applied, as a file."""
        text = judge.read_text(fixture(name))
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


class CrashJudge(Outcomes):
    """A kill in the builder's Quit, restored: the icon's four Undo levels
    and the 4-bit icon's three were promised."""

    def judge(self, restore="crash-restore.log"):
        return judge.crash(fixture("crash-ref.log"), fixture("crash-run.log"),
                           restore if os.path.isabs(restore) else fixture(restore), fixture("crash-report"))[0]

    def test_the_recorded_restore_is_right(self):
        self.assertEqual(self.judge(), [])

    def test_an_undo_lost(self):
        # The counter says 0: the noundo line hides the lost levels.
        lost = self.changed("crash-restore.log", self.replace(
            "counter 0 4 1\nundone slot 0 USER/a32.ico 0 32x32x32 0/0 1 6599c90abfec - m\n",
            "counter 0 0 0\nnoundo 0 0\n"))
        self.assertWrongFor(self.judge(lost), "slot 1: the run promised 4 Undo, the restore offers none")

    def test_an_undo_offered_that_is_off(self):
        off = self.changed("crash-restore.log", self.replace(
            "counter 1 3 1\nundone slot 1 USER/b4-true.ico 0 16x16x4 0/0 1 854a1cff95b8 - m\n",
            "counter 1 3 0\nnoundo 1 3\n"))
        self.assertWrongFor(self.judge(off), "slot 2: the run promised 3 Undo, the restore offers an Undo item")

    def test_a_dead_undo_that_changes_nothing(self):
        dead = self.changed("crash-restore.log", self.replace(
            "undone slot 0 USER/a32.ico 0 32x32x32 0/0 1 6599c90abfec - m",
            "undone slot 0 USER/a32.ico 0 32x32x32 0/0 1 6203e3c7b5d7 - m"))
        self.assertWrongFor(self.judge(dead), "Undo in slot 1 changed nothing")

    def test_a_dead_undo_that_says_its_level_is_missing(self):
        dead = self.changed("crash-restore.log", self.replace(
            "undone slot 0 USER/a32.ico 0 32x32x32 0/0 1 6599c90abfec - m\n",
            "undone slot 0 USER/a32.ico 0 32x32x32 0/0 1 6599c90abfec - m\n"
            "undosaid This Undo level cannot be restored: its files are missing or damaged. "
            "The icon is left as it is.\n"))
        self.assertWrongFor(self.judge(dead), "Undo in slot 1 said: This Undo level cannot be restored")

    def test_only_the_restore_question_is_taken_for_it(self):
        said = self.changed("crash-restore.log", self.replace(
            "said Glyphora Editor was not properly closed. Restore all icons?\n",
            "said Glyphora Editor was not properly closed. Restore all icons?\n"
            "said This Undo level cannot be restored: its files are missing or damaged. "
            "The icon is left as it is.\n"))
        self.assertWrongFor(self.judge(said), "said: This Undo level cannot be restored")

    def test_an_older_picture_under_the_slots_name(self):
        older = self.changed("crash-restore.log", self.replace(
            "restored slot 1 USER/b4-true.ico 0 16x16x24 0/0 0 854a1cff95b8 - m",
            "restored slot 1 USER/b4-true.ico 0 16x16x24 0/0 0 c0ffee000000 - m"))
        self.assertWrongFor(self.judge(older), "slot 2 came back as")


class CrashSavedJudge(Outcomes):
    """A kill in File > Save once the new file had taken the icon's place,
    before the slot's record followed, restored by a build that gave the
    slot back changed (as recorded): its file holds what it shows."""

    def judge(self, restore):
        return judge.crash(fixture("crash-saved-ref.log"), fixture("crash-saved-run.log"), restore,
                           fixture("crash-saved-report"))[0]

    def test_the_recorded_restore_left_the_saved_slot_changed(self):
        self.assertWrongFor(self.judge(fixture("crash-saved-restore.log")),
                            "slot 1 came back changed though the save in progress put what it shows in its file")

    def test_the_slot_back_saved_is_right(self):
        saved = self.changed("crash-saved-restore.log", self.replace(
            "restored slot 0 USER/a32.ico 0 32x32x32 0/0 1 ", "restored slot 0 USER/a32.ico 0 32x32x32 0/0 0 "))
        self.assertEqual(self.judge(saved), [])


class CrashAlphaJudge(Outcomes):
    """Kills in the 32-bit icon's first stroke (its record's alpha) and in
    an Undo after it, restored."""

    def judge(self, n, restore=None):
        return judge.crash(fixture("crash-alpha-ref.log"), fixture("crash-alpha-%d-run.log" % n),
                           restore or fixture("crash-alpha-%d-restore.log" % n), fixture("crash-alpha-%d-report" % n))[0]

    def test_the_recorded_restore_in_the_undo_is_right(self):
        self.assertEqual(self.judge(500), [])

    def test_an_alpha_that_does_not_go_with_the_colours(self):
        other = self.changed("crash-alpha-500-restore.log", lambda t: re.sub(
            r"(restored slot 0 [^\n]*\nalpha 0 )[0-9a-f]+", r"\g<1>0123456789ab", t))
        self.assertWrongFor(self.judge(500, other), "slot 1 came back with an alpha it never showed")

    def test_the_recorded_restore_in_the_stroke_tears_the_alpha_from_the_colours(self):
        self.assertWrongFor(self.judge(409), "slot 1 came back with an alpha it never showed")


class ErrorJudge(Outcomes):
    """Duplicate in the builder whose frame list cannot be written (EIO),
    and the first Save whose file cannot be written (EIO)."""

    def frames(self, run="error-frames-run.log"):
        return judge.error(fixture("error-ref-home.log"), run if os.path.isabs(run) else fixture(run),
                           fixture("error-frames-report"), "EIO")[0]

    def save(self, run="error-save-run.log"):
        return judge.error(fixture("error-ref-user.log"), run if os.path.isabs(run) else fixture(run),
                           fixture("error-save-report"), "EIO")[0]

    def test_the_recorded_outcomes_are_right(self):
        self.assertEqual(self.frames(), [])
        self.assertEqual(self.save(), [])

    def test_a_frame_operation_cancelled_unsaid(self):
        unsaid = self.changed("error-frames-run.log", self.drop_lines("said The Undo levels"))
        self.assertWrongFor(self.frames(unsaid), "action 19 duplicate came out otherwise, unsaid")

    def test_a_frame_operation_cancelled_with_a_message_of_another_failure(self):
        other = self.changed("error-frames-run.log", lambda t: re.sub(
            r"said The Undo levels[^\n]*", "said This Undo level cannot be restored: its files are missing or "
            "damaged. The icon is left as it is.", t, count=1))
        self.assertWrongFor(self.frames(other), "said after duplicate: This Undo level")

    def test_a_frame_operation_refused_says_what_was_not_done_and_why(self):
        said = "said The frame was not inserted: the animation's frames cannot be written in /tmp/x: %s."
        refused = self.changed("error-frames-run.log", lambda t: re.sub(
            r"said The Undo levels[^\n]*", said % "Input/output error", t, count=1))
        self.assertEqual(self.frames(refused), [])
        other = self.changed("error-frames-run.log", lambda t: re.sub(
            r"said The Undo levels[^\n]*", said % "the disk is full", t, count=1))
        self.assertWrongFor(self.frames(other), "said after duplicate: The frame was not inserted")

    def test_a_save_failed_and_kept_silently(self):
        silent = self.changed("error-save-run.log", self.drop_lines("said Device I/O Error!"))
        self.assertWrongFor(self.save(silent), "the save of a32.ico failed unsaid")

    def test_a_failed_save_said_only_as_a_working_file(self):
        other = self.changed("error-save-run.log", lambda t: re.sub(
            r"said Device I/O Error![^\n]*", "said The Undo levels and the records kept for a restore after a "
            "crash cannot be written in /tmp/x: Input/output error. Your edits stay in the window.", t, count=1))
        self.assertWrongFor(self.save(other), "the save of a32.ico failed unsaid")


class ErrorStrokeJudge(Outcomes):
    """The first stroke whose slot record cannot be written (ENOSPC): the
    message's box came during the drag and took the rest of it."""

    def judge(self, run="error-stroke-run.log"):
        return judge.error(fixture("error-stroke-ref.log"), run if os.path.isabs(run) else fixture(run),
                           fixture("error-stroke-report"), "ENOSPC")[0]

    def test_a_stroke_cut_short_by_the_messages_box_is_right(self):
        self.assertEqual(self.judge(), [])

    def test_a_stroke_cut_short_unsaid(self):
        unsaid = self.changed("error-stroke-run.log", self.drop_lines("said The Undo levels"))
        self.assertWrongFor(self.judge(unsaid), "slot 1 shows [USER/a32.ico 0 32x32x32 0/0 1 dfb0fe583e33 - m] after stroke")

    def test_a_stroke_cut_short_that_leaves_its_slot_unchanged(self):
        unmarked = self.changed("error-stroke-run.log", lambda t: t.replace(
            "slot 0 USER/a32.ico 0 32x32x32 0/0 1 dfb0fe583e33", "slot 0 USER/a32.ico 0 32x32x32 0/0 0 dfb0fe583e33"))
        self.assertWrongFor(self.judge(unmarked), "slot 1 shows [USER/a32.ico 0 32x32x32 0/0 0 dfb0fe583e33 - m]")


# The start's message for a slot that came back untitled from a32.ico.
UNTITLED_SAID = ("said The icon restored as Untitled came from /tmp/sticky-sweep/home-EROFS-600/user/a32.ico, which "
                 "was changed since it was kept.\n")


class StickyJudge(Outcomes):
    """The program folder read-only from a depth change on, then Exit, a
    start on the folder still read-only and one on the folder mended."""

    def judge(self, run="sticky-run.log", broken="sticky-broken.log", mended="sticky-mended.log"):
        paths = [p if os.path.isabs(p) else fixture(p) for p in (run, broken, mended)]
        return judge.sticky(paths[0], paths[1:], fixture("sticky-report"))[0]

    def test_the_recorded_outcome_shows_an_older_picture_under_the_slots_name(self):
        why = self.judge()
        self.assertWrongFor(why, "the start on the broken folder shows slot 1 as [USER/a32.ico 0 32x32x32 0/0 1 "
                                 "6599c90abfec - m] (its picture after action 4 stroke), not as [USER/a32.ico")
        self.assertWrongFor(why, "the start on the mended folder wrote a32.ico back to an older picture")

    def test_starts_that_show_the_files_as_they_are_or_the_records_pictures_unnamed_are_right(self):
        # a32.ico was last saved after action 30 stroke, from its picture then.
        broken = self.changed("sticky-broken.log", lambda t: t.replace(
            "restored slot 0 USER/a32.ico 0 32x32x32 0/0 1 6599c90abfec", "restored slot 0 USER/a32.ico 0 32x32x32 0/0 0 1f88be35e97f")
            .replace("restored slot 2 USER/walk3.ani 2 32x32x24 1/3 1 5e2b96c19c4f",
                     "restored slot 2 USER/walk3.ani 2 32x32x24 1/3 0 57f97e1bf492")
            .replace("after a32.ico d143e871adc2", "after a32.ico 0fcd290b9a74"))
        mended = self.changed("sticky-mended.log", lambda t: t.replace("a32.ico d143e871adc2", "a32.ico 0fcd290b9a74")
                              .replace("restored slot 0 USER/a32.ico 0 32x32x32 0/0 1 6203e3c7b5d7",
                                       UNTITLED_SAID + "restored slot 0 Untitled 0 32x32x32 0/0 1 6203e3c7b5d7")
                              .replace("after a32.ico 406c0add4250", "after a32.ico 0fcd290b9a74"))
        self.assertEqual(self.judge(broken=broken, mended=mended), [])

    # The same start, the record's pictures brought back untitled without a
    # word of the file they came from; then with the message naming
    # another file.
    def test_the_records_pictures_untitled_unsaid_are_wrong(self):
        for said in ("", UNTITLED_SAID.replace("/a32.ico,", "/b4.ico,")):
            mended = self.changed("sticky-mended.log", lambda t: t.replace(
                "a32.ico d143e871adc2", "a32.ico 0fcd290b9a74")
                .replace("restored slot 0 USER/a32.ico 0 32x32x32 0/0 1 6203e3c7b5d7",
                         said + "restored slot 0 Untitled 0 32x32x32 0/0 1 6203e3c7b5d7")
                .replace("after a32.ico 406c0add4250", "after a32.ico 0fcd290b9a74"))
            self.assertWrongFor(self.judge(mended=mended),
                                "the start on the mended folder brought slot 1 back untitled from a32.ico unsaid")

    # Slot 3 (walk3.ani) was not saved since its record: its pictures
    # untitled are not what a start may show.
    def test_the_records_pictures_untitled_when_its_file_was_not_written_since_are_wrong(self):
        broken = self.changed("sticky-broken.log", lambda t: t.replace(
            "restored slot 0 USER/a32.ico 0 32x32x32 0/0 1 6599c90abfec", "restored slot 0 USER/a32.ico 0 32x32x32 0/0 0 1f88be35e97f")
            .replace("restored slot 2 USER/walk3.ani 2 32x32x24 1/3 1 5e2b96c19c4f",
                     "restored slot 2 USER/Untitled 2 32x32x24 1/3 1 57f97e1bf492")
            .replace("after a32.ico d143e871adc2", "after a32.ico 0fcd290b9a74"))
        self.assertWrongFor(self.judge(broken=broken), "the start on the broken folder shows slot 3 as [USER/Untitled 2 "
                                                       "32x32x24 1/3 1 57f97e1bf492")

    def test_the_records_older_picture_under_the_files_name_is_wrong(self):
        # The record's own pictures, but a32.ico was saved since.
        broken = self.changed("sticky-broken.log", self.replace(
            "restored slot 0 USER/a32.ico 0 32x32x32 0/0 1 6599c90abfec",
            "restored slot 0 USER/a32.ico 0 32x32x32 0/0 0 6203e3c7b5d7"))
        self.assertWrongFor(self.judge(broken=broken), "the start on the broken folder shows slot 1 as [USER/a32.ico 0 "
                                                       "32x32x32 0/0 0 6203e3c7b5d7 - m] (its picture after action 7 flip)")

    def test_exit_without_its_question_over_an_edit(self):
        # The reference run ends with an edit in slot 2 (an Undo after its
        # Save As); its Exit asked.
        self.assertEqual(judge.held_edits(judge.read_log(fixture("sticky-ref.log"))[0]), [1])
        unasked = self.changed("sticky-ref.log", self.replace("quit asked 1", "quit asked 0"))
        why = judge.sticky(unasked, [fixture("sticky-mended.log")] * 2, fixture("sticky-report"))[0]
        self.assertWrongFor(why, "Exit asked nothing over the edit in slot 2")

    def test_an_edit_left_unmarked_is_still_an_edit(self):
        # After the last stroke in slot 1, before its Save: an edit, even
        # with its Changed flag lost.
        run = judge.read_log(fixture("sticky-ref.log"))[0][:30]
        run[-1].slots[0][4] = "0"
        self.assertIn(0, judge.held_edits(run))


class StickyRoadsJudge(Outcomes):
    """The program folder read-only from the Save before Exit on: the builder's
    stroke, the block pasted over a stroke and the recent list were all
    written while it took them; then each judgement's wrong outcome."""

    def judge(self, run="sticky-late-run.log", broken="sticky-late-broken.log", mended="sticky-late-mended.log",
              report="sticky-late-report"):
        paths = [p if os.path.isabs(p) else fixture(p) for p in (run, broken, mended, report)]
        return judge.sticky(paths[0], paths[1:3], paths[3])[0]

    def in_action(self, k, old, new):
        """An edit of the lines of action k only."""
        def edit(text):
            a = text.index("start %d " % k)
            b = text.index("done %d\n" % k)
            assert old in text[a:b], old
            return text[:a] + text[a:b].replace(old, new) + text[b:]
        return edit

    def test_the_recorded_outcome_is_right(self):
        self.assertEqual(self.judge(), [])

    def test_an_older_picture_under_a_newer_name_after_saves(self):
        # a32.ico was saved at action 41 exit-save; the picture after the
        # block's commit is older.
        broken = self.changed("sticky-late-broken.log", self.replace(
            "restored slot 0 USER/a32.ico 0 32x32x32 0/0 1 b78e559d1d02",
            "restored slot 0 USER/a32.ico 0 32x32x32 0/0 1 3b49829cfbd2"))
        self.assertWrongFor(self.judge(broken=broken), "the start on the broken folder shows slot 1 as [USER/a32.ico 0 "
                                                       "32x32x32 0/0 1 3b49829cfbd2 - m] (its picture after action 34")

    @staticmethod
    def hot_spot(name, spot):
        """Every slot line of the file `name` ends with the hot spot `spot`."""
        line = re.compile(r"^(.*slot \d+ USER/%s .* [mb])$" % re.escape(name), re.M)
        return lambda text: line.sub(r"\1 " + spot, text)

    def test_a_hot_spot_only_a_cursor_or_an_animation_keeps(self):
        # A flip moves an icon's hot spot along, but an .ico keeps none: the
        # icon restored from its file has it at 0,0.
        run = self.changed("sticky-late-run.log", self.hot_spot("a32.ico", "31,0"))
        broken = self.changed("sticky-late-broken.log", self.hot_spot("a32.ico", "0,0"))
        mended = self.changed("sticky-late-mended.log", self.hot_spot("a32.ico", "0,0"))
        self.assertEqual(self.judge(run, broken, mended), [])
        # An animation's file keeps it.
        run = self.changed("sticky-late-run.log", self.hot_spot("walk3.ani", "3,4"))
        broken = self.changed("sticky-late-broken.log", self.hot_spot("walk3.ani", "30,25"))
        mended = self.changed("sticky-late-mended.log", self.hot_spot("walk3.ani", "3,4"))
        self.assertWrongFor(self.judge(run, broken, mended), "the start on the broken folder shows slot 3 as "
                                                             "[USER/walk3.ani 2 ")

    def test_an_ani_without_the_builders_stroke(self):
        lacking = self.changed("sticky-late-run.log", self.in_action(
            18, "ani walk3.ani cfa8fd311c49,", "ani walk3.ani 01e427bd650f,"))
        self.assertWrongFor(self.judge(run=lacking), "builder-save wrote walk3.ani without the edit action 15 stroke showed")

    def test_an_ani_save_that_writes_nothing_unsaid(self):
        # Recorded: the folder read-only from the builder's Edit on; the
        # builder opened again without the stroke and its Save wrote nothing.
        why = self.judge("sticky-builder-run.log", "sticky-builder-broken.log", "sticky-builder-mended.log",
                         "sticky-builder-report")
        self.assertWrongFor(why, "builder-save left walk3.ani without the edit action 15 stroke showed, unsaid")
        self.assertWrongFor(why, "the start on the mended folder shows slot 1 as [USER/a32.ico")

    def test_a_floating_block_over_an_older_picture(self):
        # On the canvas, and in the window's picture.
        canvas = self.changed("sticky-late-run.log", self.in_action(
            33, "float 0 0 7 4 4eadbf7c1b3e b463cc936747", "float 0 0 7 4 4eadbf7c1b3e 848e7812c742"))
        self.assertWrongFor(self.judge(run=canvas), "the canvas around the floating block after action 33 paste is the "
                                                    "picture after action 31 copy, not the picture before the paste")
        picture = self.changed("sticky-late-run.log", self.in_action(
            33, "float 0 0 7 4 4eadbf7c1b3e b463cc936747", "float 0 0 7 4 44a598d07275 b463cc936747"))
        self.assertWrongFor(self.judge(run=picture), "the window's picture around the floating block after action 33 "
                                                     "paste is the picture after action 31 copy")

    def test_a_slot_restored_as_its_file_is_now_or_unnamed_with_its_records_pictures(self):
        # a32.ico was saved after the record was last written: the start
        # shows the file as it is now, or the record's pictures unnamed.
        for shown in ("USER/a32.ico 0 32x32x32 0/0 0 234ee313c65f", "Untitled 0 32x32x32 0/0 1 6203e3c7b5d7"):
            logs = [self.changed("sticky-paste-%s.log" % label, self.replace(
                "restored slot 0 USER/a32.ico 0 32x32x32 0/0 1 6203e3c7b5d7", "restored slot 0 " + shown))
                for label in ("broken", "mended")]
            why = self.judge("sticky-paste-run.log", logs[0], logs[1], "sticky-paste-report")
            self.assertEqual([w for w in why if "shows slot" in w], [], shown)
            self.assertWrongFor(why, "the canvas around the floating block")

    def test_a_recorded_paste_over_the_picture_before_the_stroke(self):
        # Recorded: the folder full from the stroke before the paste on.
        why = self.judge("sticky-paste-run.log", "sticky-paste-broken.log", "sticky-paste-mended.log",
                         "sticky-paste-report")
        self.assertWrongFor(why, "the canvas around the floating block after action 33 paste is the picture after "
                                 "action 31 copy, not the picture before the paste")

    def test_a_paste_that_floats_nothing(self):
        def edit(text):
            a, b = text.index("start 33 "), text.index("done 33\n")
            return text[:a] + "".join(l for l in text[a:b].splitlines(True)
                                      if not l.startswith(("float", "under"))) + text[b:]
        none = self.changed("sticky-late-run.log", edit)
        self.assertWrongFor(self.judge(run=none), "the paste left no block floating, unsaid")

    def test_a_recent_list_written_in_place(self):
        cut = self.changed("sticky-late-run.log", self.in_action(
            30, "recent 600 walk3.ani,b4-true.ico,a32.ico", "recent 412 walk3.ani,b4-true.ico"))
        self.assertWrongFor(self.judge(run=cut), "the recent list's file is cut to 412 bytes after action 30 select")

    def test_a_recent_list_that_lost_an_entry(self):
        short = self.changed("sticky-late-run.log", self.in_action(
            30, "recent 600 walk3.ani,b4-true.ico,a32.ico", "recent 400 walk3.ani,b4-true.ico"))
        self.assertWrongFor(self.judge(run=short), "the recent list's file holds [walk3.ani,b4-true.ico] after action 30")

    def test_a_recent_list_lost(self):
        lost = self.changed("sticky-late-broken.log", self.replace(
            "recent 600 walk3.ani,b4-true.ico,a32.ico", "recent -1 -"))
        self.assertWrongFor(self.judge(broken=lost), "the recent list's file holds [nothing] before the start on the "
                                                     "broken folder, not the last list the run wrote")

    def test_an_alpha_dropped(self):
        dropped = self.changed("sticky-late-run.log", self.in_action(37, "alpha 0 b41f297d3ae6", "alpha 0 468986a76911"))
        self.assertWrongFor(self.judge(run=dropped), "slot 1's alpha changed in action 37 slot2 though its picture "
                                                     "did not (its alpha after action")


if __name__ == "__main__":
    unittest.main()
