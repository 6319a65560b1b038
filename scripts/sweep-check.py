#!/usr/bin/env python3
"""The judge of one point of the crash or error sweep (scripts/crash-sweep.sh,
scripts/error-sweep.sh), from the logs of tools/window_sweep and the report
of tools/fsfault.c.

  sweep-check.py crash REF RUN RESTORE REPORT
  sweep-check.py error REF RUN REPORT ERRNO
  sweep-check.py sticky RUN AGAIN AGAIN REPORT
      (a run whose writes failed for good from one on, ended by File >
      Exit, then a start on the folder still broken and one on the folder
      mended: every save of an animation holds the edit the main window
      last showed on its frames; a restored slot shows under a file's name
      only what that file holds, or its record's pictures where the file's
      bytes are as the record knew them, else it is unnamed, and said, or
      free; the canvas
      around a pasted block that floats is the picture before the paste;
      the recent list's file is whole and never lost; a slot switch or a
      save leaves a 32-bit slot's alpha as it was)
  sweep-check.py points REF KIND EVERY [PART]   (the subset of N: PART
      "spread", every EVERY-th N outside the start and the frame
      operations; "start", every (EVERY/4)-th N of the
      start's opens; "frames", every (EVERY/4)-th N of the builder's frame
      operations; "lists", every N that writes or removes the frame list
      (Frames.dat*) or a slot's record (LastShown/<slot>.dat*), from the
      reference's trace REF.trace; "all" (the default), the four together;
      "even", every EVERY-th N of the whole run;
      every N of a run of at most 60; KIND: calls or writes)

Prints one line: "right" or "wrong: reasons", followed by where the run
was stopped ("at call N kind path, in action K name").
"""
import re
import sys

NEVER_SHOWN = "da39a3ee5e6b"  # the hash of no pixels
FRAME_OPS = {"start", "builder-edit2", "save-builder", "move-left", "builder-save", "duplicate", "new-frame",
             "insert", "choose-frame1", "delete", "move-right", "quit"}


# The program's own messages, each accepted only where it stands for what
# happened.  (A message's line breaks are blanks in the logs.)
RESTORE_QUESTION = "Glyphora Editor was not properly closed. Restore all icons?"
# A working file (an undo level, a record, the frame list) that cannot be
# written: "...cannot be written in FOLDER: WHY. Your edits stay...".
WORKING_WRITE = "The Undo levels and the records kept for a restore after a crash cannot be written in "
WORKING_WHY = {"ENOSPC": "the disk is full", "EIO": "Input/output error", "EROFS": "the folder is read-only"}
# A command on an animation's frames that the program folder refused:
# "WHAT: the animation's frames cannot be written in FOLDER: WHY.", or for
# an edit the current frame could not take, "WHAT: the frame you edited
# cannot be kept in FOLDER: WHY. Your edit stays in the window, ...".
FRAME_NOT_DONE = ("The frame was not moved", "The frame was not inserted", "The frames were not inserted",
                  "The frame was not deleted", "The frame's delay was not changed", "The animation was not made",
                  "The Animation Cursor Builder was not opened",
                  "The picture of another frame was not brought back")
FRAME_WHY = (": the animation's frames cannot be written in ", ": the frame you edited cannot be kept in ")
# A file that a save (of the user's file, or of a frame file the builder
# writes) could not write: "WHAT  PATH".
SAVE_FAILED = {"ENOSPC": "Disk Full!", "EIO": "Device I/O Error!", "EROFS": "Disk Write Protect!"}
QUIT_ASKED = "quit asked 1"


def says_working_failure(m, errno):
    return m.startswith(WORKING_WRITE) and (": %s. " % WORKING_WHY.get(errno, "?")) in m


def says_frame_refused(m, errno):
    return any(m.startswith(what + why) for what in FRAME_NOT_DONE for why in FRAME_WHY) and \
        (": %s." % WORKING_WHY.get(errno, "?")) in m


def says_save_failed(m, errno, name=None):
    """The save's own failure message, naming the file `name` (when given)."""
    if not m.startswith(SAVE_FAILED.get(errno, "?")):
        return False
    return name is None or m.endswith("/" + name)


def read_text(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        return f.read()


def log_lines(path):
    """The lines of a log; none when the program never wrote it."""
    try:
        return read_text(path).splitlines()
    except OSError:
        return []


class Step:
    def __init__(self, k, name, calls, writes):
        self.k, self.name, self.start_calls, self.start_writes = k, name, calls, writes
        self.end_calls = self.end_writes = None
        self.slots = {}
        self.files = {}
        self.said = []
        self.current = None  # the current slot at its end
        self.undo = None  # (slot, counter): what Undo promised in the current slot
        self.done = False
        self.over = {}  # slot: the look of an animation slot's picture in the main window
        self.alpha = {}  # slot: a 32-bit slot's alpha
        self.ani = {}  # name: the looks of an animation file's frames
        self.recent = None  # (bytes, names): the recent list's file
        self.listed = None  # names: the recent list as the window lists it
        # A block floating over the current slot: (x1, y1, x2, y2, around),
        # around: what lies around it in the window's picture and on the canvas.
        self.floating = None
        self.under = {}  # action: the current slot's picture and canvas after it, around the block's place


def read_log(path):
    steps, extra = [], {"promised": {}, "left": {}, "finished": False, "errors": []}
    cur = None
    for line in log_lines(path):
        word, _, rest = line.partition(" ")
        if word == "start":
            k, name, calls, writes = rest.split(" ")[:4]
            cur = Step(int(k), name, int(calls), int(writes))
            steps.append(cur)
        elif word == "end" and cur:
            f = rest.split(" ")
            cur.end_calls, cur.end_writes = int(f[2]), int(f[3])
            cur.current = int(f[5]) if len(f) > 5 else None
        elif word == "slot" and cur:
            f = rest.split(" ")
            cur.slots[int(f[0])] = f[1:]
        elif word == "file" and cur:
            name, h = rest.rsplit(" ", 1)
            cur.files[name] = h
        elif word == "said" and cur:
            cur.said.append(rest)
        elif word == "undo" and cur:
            f = rest.split(" ")
            cur.undo = (int(f[0]), int(f[1]))
        elif word == "done" and cur:
            cur.done = True
        elif word in ("over", "alpha") and cur:
            k, h = rest.split(" ")
            getattr(cur, word)[int(k)] = h
        elif word == "under" and cur:
            f = rest.split(" ")
            cur.under[int(f[0])] = tuple(f[1:])
        elif word == "ani" and cur:
            name, looks = rest.rsplit(" ", 1)
            cur.ani[name] = looks.split(",")
        elif word == "recent" and cur:
            cur.recent = read_recent(rest)
        elif word == "listed" and cur:
            cur.listed = names(rest)
        elif word == "float" and cur:
            f = rest.split(" ")
            cur.floating = tuple(int(x) for x in f[:4]) + (tuple(f[4:]),)
        elif word in ("promised", "left"):
            s, n = rest.split(" ")
            extra[word][int(s)] = int(n)
        elif word == "finished":
            extra["finished"] = True
        elif line == QUIT_ASKED:
            extra["quit_asked"] = True
        elif word == "error":
            extra["errors"].append(rest)
    return steps, extra


def names(field):
    return [] if field == "-" else field.split(",")


def read_recent(rest):
    size, field = rest.split(" ")
    return int(size), names(field)


def read_report(path):
    out = {"stop": None}
    for line in log_lines(path):
        f = line.split(" ", 3)
        if f[0] in ("kill", "fail") and out["stop"] is None:
            out["stop"] = (int(f[1]), f[2], f[3].strip() if len(f) > 3 else "?")
        elif len(f) == 2 and f[1].strip().isdigit():
            out[f[0]] = int(f[1])
    return out


# A slot's fields: name kind size frame/frames changed picture frames where
# hotspot (x,y; not in logs recorded before it was kept).
def fields(slot):
    return " ".join(slot)


def same_hot_spot(got, ref):
    """Whether two states of a slot agree on the hot spot, where the slot's
    file keeps one: a cursor's or an animation's.  An icon's file has none
    (a flip moves it along, but the icon opened again has it at 0,0)."""
    return ref[1] == "0" or got[8:9] == ref[8:9]


def same(got, ref):
    """Whether a restored slot shows the state `ref`: an animation in the
    builder ("b") by its frame files, the current one too; in the main
    window ("m"), and any other slot, by the slot's picture (and an
    animation's other frames' files)."""
    if not ref:
        return False
    if ref[7] == "b" and ref[1] == "2":
        # The slot's record keeps the size and depth of the frame it
        # showed last.
        return [got[i] for i in (0, 1, 3, 4, 6)] == [ref[i] for i in (0, 1, 3, 4, 6)]
    if got[:5] != ref[:5]:
        return False
    if got[5] != ref[5] or not same_hot_spot(got, ref):
        return False
    if ref[1] != "2":
        return True
    current = int(ref[3].split("/")[0]) - 1
    a, b = got[6].split(","), ref[6].split(",")
    return len(a) == len(b) and all(x == y for i, (x, y) in enumerate(zip(a, b)) if i != current)


def saved_unmarked(got, ref, killed_files, after, before):
    """Whether a slot came back changed where the action in progress saved
    it (after it the slot is unchanged, under the same name): the kill came
    once the save had put the file in place (the file holds what it holds
    after the action, which wrote it) but before the slot's record followed.
    Its file holds what it shows: a saved slot."""
    if not ref or got[4] != "1" or ref[4] != "0" or not got[0].startswith("USER/"):
        return False
    name = got[0][len("USER/"):]
    held = killed_files.get(name)
    if held is None or held != after.files.get(name) or (before and before.files.get(name) == held):
        return False
    return same(got[:4] + ["0"] + got[5:], ref)


def crash(ref_path, run_path, restore_path, report_path):
    ref, _ = read_log(ref_path)
    run, _ = read_log(run_path)
    report = read_report(report_path)
    why = []
    if not run:
        return ["the run logged nothing"], "no action"
    k = len(run)  # the action in progress (or just ended) at the kill
    if k > len(ref):
        return ["the run went further than the reference"], "?"
    where = "in action %d %s" % (k, ref[k - 1].name)
    if report["stop"] is None:
        why.append("the run was not killed")
    before = ref[k - 2] if k >= 2 else None
    after = ref[k - 1]
    lines = read_text(restore_path).splitlines() if restore_path else []
    if "checked" not in lines:
        why.append("the restart failed")
    killed_files, after_files, restored, undone, said, undo_said, offered = {}, {}, {}, {}, [], {}, {}
    restored_alpha, last = {}, None
    phase = "killed"
    for line in lines:
        word, _, rest = line.partition(" ")
        if word == "asked":
            phase = "started"
        elif word == "file" and phase == "killed":
            name, h = rest.rsplit(" ", 1)
            killed_files[name] = h
        elif word == "after":
            name, h = rest.rsplit(" ", 1)
            after_files[name] = h
        elif word == "restored":
            f = rest.split(" ")
            restored[int(f[1])] = f[2:]
        elif word == "alpha" and phase == "started" and last == "restored":
            s, h = rest.split(" ")
            restored_alpha[int(s)] = h
        elif word == "counter":
            f = rest.split(" ")
            offered[int(f[0])] = (int(f[1]), f[2] == "1")
        elif word == "undone":
            f = rest.split(" ")
            undone[int(f[1])] = f[2:]
        elif word == "undosaid":
            undo_said.setdefault(max(restored), []).append(rest)
        elif word == "said":
            said.append(rest)
        last = word
    promise = promises(ref)
    # Each slot as before or after the action in progress; what Undo
    # promised in the state it came back as.
    owed = {}
    for s, got in sorted(restored.items()):
        ok = [after.slots.get(s)]
        if before:
            ok.append(before.slots.get(s))
        elif got[0] == "Untitled" and got[4] == "0":
            continue  # nothing was on screen yet
        # A slot never shown keeps no picture: any blank one will do.
        if [o for o in ok if o and o[5] == NEVER_SHOWN and o[:5] == got[:5]]:
            continue
        # In the start a slot may come back as its file opened, before the
        # builder's Edit marked it changed: the file holds those pictures.
        if not before and after.slots.get(s) and got[4] == "0" and \
                same(got[:4] + after.slots[s][4:5] + got[5:], after.slots[s]):
            continue
        matched = [promise[k - 1].get(s, 0)] if same(got, after.slots.get(s)) else []
        if before and same(got, before.slots.get(s)):
            matched.append(promise[k - 2].get(s, 0))
        if not matched:
            why.append("slot %d came back as [%s], not [%s]%s" % (
                s + 1, fields(got), fields(after.slots.get(s, [])),
                " or [%s]" % fields(before.slots.get(s, [])) if before else ""))
        elif saved_unmarked(got, after.slots.get(s), killed_files, after, before):
            why.append("slot %d came back changed though the save in progress put what it shows in its file" % (s + 1))
        else:
            owed[s] = min(matched)
            # A 32-bit slot's alpha comes back with its colours: the alpha
            # of the state they are.
            alphas_then = {st.alpha.get(s) for st in ([after] + ([before] if before else []))
                           if same(got, st.slots.get(s)) and st.alpha.get(s)}
            if s in restored_alpha and alphas_then and restored_alpha[s] not in alphas_then:
                older = [st for st in ref[:k] if st.alpha.get(s) == restored_alpha[s]]
                why.append("slot %d came back with %s" % (
                    s + 1, "its alpha after action %d %s" % (older[-1].k, older[-1].name) if older
                    else "an alpha it never showed"))
    # The user's files: each as before or after, nothing else beside them.
    names = set(killed_files) | set(after.files) | (set(before.files) if before else set(ref[0].files))
    base = before.files if before else None
    for name in sorted(names):
        got = killed_files.get(name)
        allowed = {after.files.get(name)}
        if base is not None:
            allowed.add(base.get(name))
        else:
            allowed.add(got if name in ("a32.ico", "b4.ico", "walk3.ani") else None)
        if got not in allowed:
            other = [n for n, h in after.files.items() if h == got and n != name]
            why.append("user file %s holds %s" % (
                name, "what %s holds" % other[0] if other else ("nothing" if got is None else "another picture")))
    for name in sorted(set(after_files) - set(after.files) - (set(base) if base else set())):
        why.append("leftover file %s beside the user's files" % name)
    # Where the run promised an Undo, the restore gives one, without a word,
    # and it reaches an earlier state of the same slot other than the one
    # restored.  The blank picture of a slot before its first open is
    # earlier too; a frame moved by the builder keeps its levels under its
    # new number: any picture the slot showed earlier will do.
    blank = {got[5] for got in restored.values() if got[0] == "Untitled" and got[4] == "0"}
    for s, n in sorted(owed.items()):
        if n > 0 and s not in undone:
            counter, on = offered.get(s, (0, False))
            why.append("slot %d: the run promised %d Undo, the restore offers %s (its counter says %d)" % (
                s + 1, n, "an Undo item that is off" if counter else "none", counter))
    for s, got in sorted(undone.items()):
        if undo_said.get(s):
            why.append("Undo in slot %d said: %s" % (s + 1, undo_said[s][0]))
        elif state(got) == state(restored[s]):
            # Undo offered with nothing promised (the counter at 0) may
            # change nothing.
            if owed.get(s, 0) > 0:
                why.append("Undo in slot %d changed nothing" % (s + 1))
            continue
        earlier = {st.slots[s][5] for st in ref[:k] if s in st.slots}
        if got[5] not in earlier and got[5] not in blank:
            why.append("Undo in slot %d gave a picture it never showed (frame %s)" % (s + 1, got[3]))
    # The start says nothing but its restore question.
    for m in said:
        if m != RESTORE_QUESTION:
            why.append("said: " + m)
    return why, where


def read_again(path):
    """A start after a run that ended with File > Exit: the slots as it
    showed them, the files before it and after its saves, the recent list's
    file before it and after its Exit (and as it listed it then)."""
    out = {"restored": {}, "before": {}, "after": {}, "checked": False, "said": [], "saved": {}, "recent": [],
           "listed": None}
    for line in log_lines(path):
        word, _, rest = line.partition(" ")
        if word == "recent":
            out["recent"].append(read_recent(rest))
        elif word == "listed":
            out["listed"] = names(rest)
        elif word == "saved":
            f = rest.split(" ")
            out["saved"][int(f[1])] = f[2:]
        elif word in ("file", "after"):
            name, h = rest.rsplit(" ", 1)
            out["before" if word == "file" else "after"][name] = h
        elif word == "restored":
            f = rest.split(" ")
            out["restored"][int(f[1])] = f[2:]
        elif word == "said":
            out["said"].append(rest)
        elif word == "checked":
            out["checked"] = True
    return out


def kept(slot):
    """What a file keeps of a slot: kind, size and depth, frame count,
    picture, frames."""
    return [slot[1], slot[2], slot[3].split("/")[-1], slot[5], slot[6]]


def held_edits(run):
    """The slots whose last state holds an edit their file does not: each
    file holds its slot as the start opened it, or as it was when a save
    wrote the file (its bytes changed)."""
    synced, files, builder = {}, {}, {}
    for st in run:
        for s, slot in st.slots.items():
            if not slot[0].startswith("USER/"):
                continue
            name = slot[0][5:]
            # An animation saved in the builder, back in the main window
            # with the same frames: the canvas shows a frame the file holds.
            back = builder.get(s) and slot[7] == "m" and kept(slot)[4] == synced[s][1][4]
            if st.name == "start" or back or (name in st.files and st.files.get(name) != files.get(name)):
                synced[s] = (slot[0], kept(slot))
                builder[s] = slot[7] == "b" and slot[1] == "2"
        files = st.files
    blank = lambda slot: ("Untitled", kept(slot)) if slot[5] == NEVER_SHOWN or slot[4] == "0" else None
    return [s for s, slot in sorted(run[-1].slots.items()) if (slot[0], kept(slot)) != synced.get(s, blank(slot))]


def file_pictures(run):
    """What each file of the user's folder held, by its bytes: {(name, hash):
    [slot states]}, the state of a slot naming it at the start that opened
    it or when a save wrote it (its bytes changed), or unchanged while it
    named the file as it was."""
    out, files = {}, {}
    for st in run:
        for s, slot in st.slots.items():
            if not slot[0].startswith("USER/"):
                continue
            name = slot[0][5:]
            if name not in st.files:
                continue
            if st.name == "start" or st.files[name] != files.get(name) or slot[4] == "0":
                out.setdefault((name, st.files[name]), []).append(slot)
        files = st.files
    return out


def matches(got, slot, name_too=True):
    """Whether a restored slot shows the state `slot` (its Changed flag is the
    start's to say; an untitled one shows the pictures unnamed)."""
    lead = got[:1] if name_too else slot[:1]
    return same(lead + got[1:4] + slot[4:5] + got[5:], slot)


def holds(got, states):
    """Whether a slot restored under a file's name shows what that file
    holds: one of its states, a cursor's hot spot included (an animation by its size
    and current frame: its frame files are the start's to write)."""
    for slot in states:
        if got[1:3] == slot[1:3] and got[5] == slot[5] and same_hot_spot(got, slot):
            return True
    return False


def said_untitled(said, name):
    """Whether a start said that a slot came back untitled from the user's
    file NAME ("The icon restored as Untitled came from PATH, ..." or, for
    several, a line "Icon No.N PATH")."""
    at = re.compile(r"/" + re.escape(name) + r"(,| |$)")
    return any("restored as Untitled came from" in m and at.search(m) for m in said)


# The actions of the run that are a drag of the pencil on the canvas.
STROKES = {"stroke", "exit-stroke", "exit-click", "tail-stroke"}
# The actions of the run that save a slot's file.
SAVES = {"save", "saveas", "builder-save", "exit-save", "tail-save"}


def ani_edits(run):
    """Each save of an animation holds the last edit the main window showed
    on one of its frames."""
    why, pending, prev = [], {}, None
    for st in run:
        if prev:
            for s, slot in st.slots.items():
                p = prev.slots.get(s)
                if not p or slot[1] != "2" or not slot[0].startswith("USER/") or s not in st.over:
                    continue
                # An edit: the same frame in the main window, another picture.
                if slot[7] == p[7] == "m" and slot[0] == p[0] and slot[3] == p[3] and \
                        st.over[s] != prev.over.get(s):
                    pending[slot[0][5:]] = (st.over[s], st)
            for name, looks in st.ani.items():
                if name not in pending:
                    continue
                look, edit = pending[name]
                if st.files.get(name) != prev.files.get(name):
                    del pending[name]
                    if look not in looks:
                        why.append("%s wrote %s without the edit action %d %s showed" % (
                            st.name, name, edit.k, edit.name))
                elif st.name in SAVES and st.slots.get(st.current, [""])[0] == "USER/" + name and \
                        not any(m.endswith("/" + name) for m in st.said):
                    # A save of the animation that wrote nothing, and said
                    # nothing about it.
                    del pending[name]
                    why.append("%s left %s without the edit action %d %s showed, unsaid" % (
                        st.name, name, edit.k, edit.name))
        prev = st
    return why


def floating(run):
    """The canvas around a pasted block that floats is the picture before
    the paste."""
    why, paste = [], None
    for st in run:
        if st.name == "paste":
            paste = st
            if st.floating is None and st.done and not st.said:
                why.append("the paste left no block floating, unsaid")
        if st.floating is None or paste is None:
            continue
        around, want = st.floating[4], st.under.get(paste.k - 1, ())
        for i, what in enumerate(("the window's picture", "the canvas")):
            if i >= len(around) or (i < len(want) and around[i] == want[i]):
                continue
            older = [k for k, h in sorted(st.under.items()) if i < len(h) and h[i] == around[i] and k < paste.k - 1]
            why.append("%s around the floating block after action %d %s is %s, not the picture before the paste" % (
                what, st.k, st.name, "the picture after action %d %s" % (older[-1], run[older[-1] - 1].name)
                if older else "another picture"))
    return why


def alphas(run):
    """A 32-bit slot's alpha changes only with its picture (a slot switch or
    a save over a folder that could not take its alpha file brings back the
    alpha the window held)."""
    why = []
    for prev, st in zip(run, run[1:]):
        # A slot switch or a save: no edit (the end of a floating block
        # carries its alpha on its own).
        if "slot" not in st.name and "save" not in st.name:
            continue
        for s, a in sorted(st.alpha.items()):
            b, p, g = prev.alpha.get(s), prev.slots.get(s), st.slots.get(s)
            if b is None or a == b or not p or not g or p[:4] != g[:4] or p[5] != g[5]:
                continue
            older = [o for o in run[:st.k - 1] if o.alpha.get(s) == a]
            why.append("slot %d's alpha changed in action %d %s though its picture did not%s" % (
                s + 1, st.k, st.name, " (its alpha after action %d %s)" % (older[-1].k, older[-1].name)
                if older else ""))
    return why


def recent_whole(recent, label):
    size, _ = recent
    if size > 0 and size % 200:
        return ["the recent list's file is cut to %d bytes %s (written in place)" % (size, label)]
    return []


def recent_lists(run, fault, agains):
    """The recent list's file: whole, the list the window had while its
    writes went through, then the last of those (never lost); after the
    start on the mended folder, the list the window had at its Exit."""
    why = []
    k = fault.k if fault else len(run)
    for st in run:
        if st.recent is None or st.listed is None:
            continue
        label = "after action %d %s" % (st.k, st.name)
        bad = recent_whole(st.recent, label)
        if st.k < k and not bad and sorted(st.recent[1]) != sorted(st.listed):
            bad.append("the recent list's file holds [%s] %s, not the list the window had [%s]" % (
                ",".join(st.recent[1]), label, ",".join(st.listed)))
        why += bad
    allowed = [sorted(st.listed) for st in run[max(0, k - 2):k] if st.listed is not None]
    if not fault and run and run[-1].listed is not None:
        allowed.append(sorted(run[-1].listed))
    for label, again in agains:
        for n, recent in enumerate(again["recent"]):
            when = "before the start on the %s folder" % label if n == 0 else \
                "after the Exit of the start on the %s folder" % label
            bad = recent_whole(recent, when)
            if not bad and n == 0 and allowed and sorted(recent[1]) not in allowed:
                bad.append("the recent list's file holds [%s] %s, not the last list the run wrote [%s]%s" % (
                    ",".join(recent[1]) or "nothing", when, ",".join(allowed[-1]),
                    " (lost)" if not recent[1] else ""))
            if not bad and n == 1 and label == "mended" and again["listed"] is not None and \
                    sorted(recent[1]) != sorted(again["listed"]):
                bad.append("the recent list's file holds [%s] %s, not the list the window had [%s]" % (
                    ",".join(recent[1]) or "nothing", when, ",".join(again["listed"])))
            why += bad
            if n == 0 and not bad:
                allowed = [sorted(recent[1])]
    return why


def sticky(run_path, again_paths, report_path):
    run, extra = read_log(run_path)
    report = read_report(report_path)
    why = []
    if not run:
        return ["the run logged nothing"], "no action"
    fail_at = report["stop"][0] if report["stop"] else None
    fault = next((st for st in run if st.end_writes is not None and st.start_writes < fail_at <= st.end_writes),
                 None) if fail_at else None
    where = "from action %d %s on" % (fault.k, fault.name) if fault else "from after the run"
    if not extra["finished"]:
        why.append("the program did not finish the run")
    # The user's files, never written back to an older version.
    history = {}
    for st in run:
        for name, h in st.files.items():
            if not history.get(name) or history[name][-1] != h:
                if h in history.get(name, []):
                    why.append("%s wrote %s back to an older picture" % (st.name, name))
                history.setdefault(name, []).append(h)
    # Exit asks whenever a slot holds an edit its file does not.
    held = held_edits(run)
    if extra["finished"] and held and not extra.get("quit_asked"):
        why.append("Exit asked nothing over the edit%s in slot %s" % (
            "s" if len(held) > 1 else "", ", ".join(str(s + 1) for s in held)))
    why += ani_edits(run) + floating(run) + alphas(run)
    # No slot's record was written from the fault on: each start shows a
    # slot under a file's name only as that file holds it, or as its record
    # held it (before or after the action the fault came in) where the file
    # is as it was then; else unnamed with the record's pictures, or free.
    k = fault.k if fault else len(run)
    kept_states = [run[k - 1]] + ([run[k - 2]] if k >= 2 else [])
    pictures = file_pictures(run)
    agains = []
    for label, path in zip(("broken", "mended"), again_paths):
        again = read_again(path)
        agains.append((label, again))
        if not again["checked"]:
            why.append("the start on the %s folder failed" % label)
        for s, got in sorted(again["restored"].items()):
            if got[0] == "Untitled" and got[4] == "0" and got[6] == "-":
                continue  # left free
            # A slot brought back unnamed may keep its folder ("USER/Untitled").
            unnamed = got[0].split("/")[-1] == "Untitled"
            name = got[0][5:] if got[0].startswith("USER/") and not unnamed else None
            now = again["before"].get(name) if name else None
            if name and holds(got, pictures.get((name, now), [])):
                continue
            # Unnamed only where the record's file was written since (else
            # it comes back under its name).
            written_since = lambda st: st.slots[s][0].startswith("USER/") and \
                again["before"].get(st.slots[s][0][5:]) != st.files.get(st.slots[s][0][5:])
            came = [st for st in kept_states
                    if s in st.slots and (st.slots[s][0] == got[0] and (name is None or st.files.get(name) == now) or
                                          unnamed and written_since(st)) and matches(got, st.slots[s], name is not None)]
            if came:
                # A slot that lost its file's name says so, naming the file.
                lost = {st.slots[s][0][5:] for st in came if unnamed and written_since(st)}
                if lost and not any(said_untitled(again["said"], n) for n in lost):
                    why.append("the start on the %s folder brought slot %d back untitled from %s unsaid" % (
                        label, s + 1, sorted(lost)[0]))
                continue
            older = [st for st in run if s in st.slots and st.slots[s][5] == got[5]]
            held_now = pictures.get((name, now), [])
            why.append("the start on the %s folder shows slot %d as [%s] (%s), not as [%s]%s or free" % (
                label, s + 1, fields(got), "its picture after action %d %s" % (older[0].k, older[0].name)
                if older else "a picture it never showed",
                fields(held_now[-1] if held_now else kept_states[0].slots.get(s, [])),
                " or the record's pictures unnamed" if name else ""))
        for name, h in sorted(again["after"].items()):
            if not history.get(name) or history[name][-1] != h:
                if h in history.get(name, []):
                    why.append("the start on the %s folder wrote %s back to an older picture" % (label, name))
                history.setdefault(name, []).append(h)
        # What its saves wrote, each file as the slot saved showed it.
        for s, slot in again["saved"].items():
            if slot[0].startswith("USER/") and slot[4] == "0" and slot[0][5:] in again["after"]:
                pictures.setdefault((slot[0][5:], again["after"][slot[0][5:]]), []).append(slot)
    why += recent_lists(run, fault, agains)
    return why, where


def promises(ref):
    """What Undo promised in each slot at the end of each action: the
    counter shown when the slot was last current in the main window."""
    cur, out = {}, []
    for st in ref:
        if st.undo:
            s, n = st.undo
            # The builder's frame operations keep no canvas levels: the
            # counter it leaves on the strip promises nothing.
            cur[s] = n if st.slots.get(s, ["m"])[-1] == "m" else 0
        out.append(dict(cur))
    return out


def state(slot):
    """What an Undo can change: kind, size and depth, frame, picture, frames."""
    return slot[1:4] + slot[5:7]


def error(ref_path, run_path, report_path, errno="ENOSPC"):
    ref, _ = read_log(ref_path)
    run, extra = read_log(run_path)
    report = read_report(report_path)
    why = []
    if report["stop"] is None:
        return None, "no call failed"
    fail_at = report["stop"][0]
    # Only a call in the user's folder is the save's own: one in the program
    # folder is a working file's, said once as such or written again.
    own = "/user/" in report["stop"][2]
    if not extra["finished"]:
        why.append("the program did not finish the run")
    # The action the fault came in: the first whose state or files differ,
    # or that said something the reference did not.
    diverged = None
    for i, st in enumerate(run):
        if i >= len(ref):
            break
        r = ref[i]
        if st.slots != r.slots or st.files != r.files or st.said != r.said:
            diverged = i
            break
    # The action the failed call came in, as the reference counted it.
    fault = next((st for st in ref if st.end_writes is not None and st.start_writes < fail_at <= st.end_writes), None)
    fault_in = "in action %d %s" % (fault.k, fault.name) if fault else "between actions"
    if diverged is not None:
        st, r = run[diverged], ref[diverged]
        prev = ref[diverged - 1] if diverged else None
        new_said = [m for m in st.said if m not in r.said]
        # What the failure may be said as: a working file that cannot be
        # written, a frame command refused for it, or a file a save could
        # not write.
        working = [m for m in new_said if says_working_failure(m, errno) or says_frame_refused(m, errno)]
        saved = [m for m in new_said if says_save_failed(m, errno)]
        for m in new_said:
            if m not in working and m not in saved:
                why.append("said after %s: %s" % (st.name, m))
        if not st.done:
            why.append("action %d %s did not end" % (st.k, st.name))
        cur = run[diverged]
        for s, got in sorted(cur.slots.items()):
            ok = [r.slots.get(s)] + ([prev.slots.get(s)] if prev else [])
            # The start has no earlier state: a file it could not open leaves
            # its slot as every slot was before the opens, untitled and
            # unchanged, with no frames (its picture is the blank one of a
            # slot made current), when the start said why.
            if not prev and working and got[0] == "Untitled" and got[1] == "0" and got[3] == "0/0" and \
                    got[4] == "0" and got[6] == "-":
                continue
            # The message about the working file came as a box during the
            # drag: the box took the rest of the mouse, and the stroke ended
            # where it was, its slot marked changed.
            if working and st.name in STROKES and s == st.current and r.slots.get(s) and \
                    got[:4] == r.slots[s][:4] and got[4] == "1" and got[6:] == r.slots[s][6:] and \
                    got[5] not in {o.slots[s][5] for o in ref[:diverged - 1] if s in o.slots} - {prev.slots[s][5]}:
                continue
            if not any(same(got, o) for o in ok) and not st.name.startswith("tail"):
                why.append("slot %d shows [%s] after %s, not [%s]" % (s + 1, fields(got), st.name,
                                                                       fields(r.slots.get(s, []))))
        for name in sorted(set(st.files) | set(r.files)):
            got, want = st.files.get(name), r.files.get(name)
            if got == want:
                continue
            old = prev.files.get(name) if prev else None
            if got != old:
                why.append("user file %s is neither the old nor the new one after %s" % (name, st.name))
            elif not any(says_save_failed(m, errno, name) for m in saved):
                why.append("the save of %s failed unsaid" % name)
        if (st.slots != r.slots or st.files != r.files) and not (working or saved) and not why:
            why.append("action %d %s came out otherwise, unsaid" % (st.k, st.name))
        where = "%s, first seen after action %d %s" % (fault_in, st.k, st.name)
    else:
        where = fault_in
    # After the fault: the tail's save works and every promised Undo.
    # (A fault in the tail's own save is that save's to say.)
    tail = [st for st in run if st.name.startswith("tail") and not (fault and fault.k == st.k)]
    if fault and fault.name == "tail-save" and own and \
            not any(says_save_failed(m, errno, "a32.ico") for m in run[fault.k - 1].said):
        why.append("the failed save was not said")
    if extra["finished"]:
        for st in tail:
            if st.said:
                why.append("%s said: %s" % (st.name, st.said[0]))
        save = next((st for st in tail if st.name == "tail-save"), None)
        if fault and fault.name == "tail-save":
            save = None
        if save:
            i = run.index(save)
            if save.files.get("a32.ico") == run[i - 1].files.get("a32.ico"):
                why.append("the save once the fault was gone wrote nothing")
        for s, n in extra["left"].items():
            if n != 0:
                why.append("slot %d: %d of %d promised undo levels left unreachable" % (s + 1, n,
                                                                                     extra["promised"][s]))
        ref_names = set(ref[-1].files)
        for name in sorted(set(run[-1].files) - ref_names):
            why.append("leftover file %s beside the user's files" % name)
    return why, where


# The frame list and the slots' records (with their fresh copies): every
# write of them is in the subset.
LISTS = re.compile(r"/(Frames\.dat[^/]*|LastShown/[0-9]+\.dat[^/]*)$")


def list_points(trace_path, kind):
    """The N (calls or writes) of the reference's trace that write or remove
    the frame list or a slot's record."""
    out, writes = set(), 0
    try:
        lines = read_text(trace_path).splitlines()
    except OSError:
        return out
    for line in lines:
        f = line.split(" ", 3)
        if len(f) < 4:
            continue
        w = f[1] == "1"
        writes += w
        # The removal of a fresh copy left by an earlier write is a clean-up
        # whose failure changes nothing.
        cleanup = f[2] in ("unlink", "unlinkat") and f[3].endswith(".partial")
        if LISTS.search(f[3]) and (w or kind == "calls") and not cleanup:
            out.add(int(f[0]) if kind == "calls" else writes)
    return out


def subset(ref, kind, every, part, total):
    """The N of one part of the subset (see points)."""
    chosen = set()
    dense = max(1, every // 4)
    # The N of the start and of the frame operations, by part: every
    # dense-th of each action's from its first on.
    ranges = {"start": set(), "frames": set()}
    for st in ref:
        if st.end_calls is None or st.name not in FRAME_OPS:
            continue
        lo, hi = (st.start_calls, st.end_calls) if kind == "calls" else (st.start_writes, st.end_writes)
        name = "start" if st.name == "start" else "frames"
        ranges[name].update(range(lo + 1, hi + 1))
        if part == name:
            chosen.update(range(lo + 1, hi + 1, dense))
    if part == "even":
        chosen.update(range(1, total + 1, every))
    # The spread leaves to the two dense parts what they cover.
    if part == "spread":
        chosen.update(n for n in range(1, total + 1, every) if n not in ranges["start"] | ranges["frames"])
        chosen.add(total)
    return {n for n in chosen if 1 <= n <= total}


def points(ref_path, kind, every, part):
    ref, _ = read_log(ref_path)
    report = read_report(ref_path.replace(".log", ".report"))
    total = report.get("total" if kind == "calls" else "writes", 0)
    # A small run (the user's folder) is swept whole; the start and the
    # frame operations four times as densely as the rest.
    if total <= 60:
        print(" ".join(str(n) for n in range(1, total + 1)) if part in ("all", "spread") else "")
        return
    others = ("start", "frames", "spread")
    chosen = set()
    for p in others + ("even",):
        if part == p or (part == "all" and p in others):
            chosen |= subset(ref, kind, every, p, total)
    # The lists leave to the other parts what they take.
    if part in ("all", "lists"):
        taken = set().union(*(subset(ref, kind, every, p, total) for p in others))
        # The script's own writes: the error sweep's checks after it write
        # the same records again.
        script = [st for st in ref if st.end_calls is not None and not st.name.startswith("tail")]
        last = (script[-1].end_calls if kind == "calls" else script[-1].end_writes) if script else total
        chosen |= {n for n in list_points(ref_path.replace(".log", ".trace"), kind) if n <= last} - taken
    print(" ".join(str(n) for n in sorted(chosen)))


def main():
    mode = sys.argv[1]
    if mode == "points":
        points(sys.argv[2], sys.argv[3], int(sys.argv[4]), sys.argv[5] if len(sys.argv) > 5 else "all")
        return
    if mode == "crash":
        why, where = crash(*sys.argv[2:6])
        report = read_report(sys.argv[5])
    elif mode == "sticky":
        why, where = sticky(sys.argv[2], sys.argv[3:5], sys.argv[5])
        report = read_report(sys.argv[5])
    else:
        why, where = error(*sys.argv[2:6])
        report = read_report(sys.argv[4])
        if why is None:
            print("right (no call failed)")
            return
    stop = report["stop"]
    at = "at %s %d %s %s, %s" % ("call" if mode == "crash" else "write", stop[0], stop[1], stop[2],
                                  where) if stop else where
    print(("right" if not why else "wrong: " + "; ".join(why)) + " -- " + at)


if __name__ == "__main__":
    main()
