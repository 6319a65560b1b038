#!/usr/bin/env python3
"""The judge of one point of the crash or error sweep (scripts/crash-sweep.sh,
scripts/error-sweep.sh), from the logs of tools/window_sweep and the report
of tools/fsfault.c.

  sweep-check.py crash REF RUN RESTORE REPORT
  sweep-check.py error REF RUN REPORT
  sweep-check.py points REF KIND EVERY [PART]   (the subset of N: PART
      "spread", every EVERY-th N outside the start and the frame
      operations; "start", every (EVERY/4)-th N of the
      start's opens; "frames", every (EVERY/4)-th N of the builder's frame
      operations; "all" (the default), the three together; every N of a
      run of at most 60; KIND: calls or writes)

Prints one line: "right" or "wrong: reasons", followed by where the run
was stopped ("at call N kind path, in action K name").
"""
import sys

NEVER_SHOWN = "da39a3ee5e6b"  # the hash of no pixels
FRAME_OPS = {"start", "builder-edit2", "save-builder", "move-left", "builder-save", "duplicate", "new-frame",
             "insert", "choose-frame1", "delete", "move-right", "quit"}


class Step:
    def __init__(self, k, name, calls, writes):
        self.k, self.name, self.start_calls, self.start_writes = k, name, calls, writes
        self.end_calls = self.end_writes = None
        self.slots = {}
        self.files = {}
        self.said = []
        self.done = False


def read_log(path):
    steps, extra = [], {"promised": {}, "left": {}, "finished": False, "errors": []}
    cur = None
    try:
        lines = open(path, encoding="utf-8", errors="replace").read().splitlines()
    except OSError:
        lines = []
    for line in lines:
        word, _, rest = line.partition(" ")
        if word == "start":
            k, name, calls, writes = rest.split(" ")[:4]
            cur = Step(int(k), name, int(calls), int(writes))
            steps.append(cur)
        elif word == "end" and cur:
            f = rest.split(" ")
            cur.end_calls, cur.end_writes = int(f[2]), int(f[3])
        elif word == "slot" and cur:
            f = rest.split(" ")
            cur.slots[int(f[0])] = f[1:]
        elif word == "file" and cur:
            name, h = rest.rsplit(" ", 1)
            cur.files[name] = h
        elif word == "said" and cur:
            cur.said.append(rest)
        elif word == "done" and cur:
            cur.done = True
        elif word in ("promised", "left"):
            s, n = rest.split(" ")
            extra[word][int(s)] = int(n)
        elif word == "finished":
            extra["finished"] = True
        elif word == "error":
            extra["errors"].append(rest)
    return steps, extra


def read_report(path):
    out = {"stop": None}
    try:
        for line in open(path, encoding="utf-8", errors="replace"):
            f = line.split(" ", 3)
            if f[0] in ("kill", "fail") and out["stop"] is None:
                out["stop"] = (int(f[1]), f[2], f[3].strip() if len(f) > 3 else "?")
            elif len(f) == 2 and f[1].strip().isdigit():
                out[f[0]] = int(f[1])
    except OSError:
        pass
    return out


# A slot's fields: name kind size frame/frames changed picture frames where.
def fields(slot):
    return " ".join(slot)


def same(got, ref):
    """Whether a restored slot shows the state `ref`: in the builder ("b")
    its frame files count, the current one too; in the main window ("m")
    the slot's picture and the other frames' files."""
    if not ref:
        return False
    if ref[7] == "b":
        # The slot's record keeps the size and depth of the frame it
        # showed last.
        return [got[i] for i in (0, 1, 3, 4, 6)] == [ref[i] for i in (0, 1, 3, 4, 6)]
    if got[:5] != ref[:5]:
        return False
    if got[5] != ref[5]:
        return False
    if ref[1] != "2":
        return True
    current = int(ref[3].split("/")[0]) - 1
    a, b = got[6].split(","), ref[6].split(",")
    return len(a) == len(b) and all(x == y for i, (x, y) in enumerate(zip(a, b)) if i != current)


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
    lines = open(restore_path, encoding="utf-8", errors="replace").read().splitlines() if restore_path else []
    if "checked" not in lines:
        why.append("the restart failed")
    killed_files, after_files, restored, undone, said = {}, {}, {}, {}, []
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
        elif word == "undone":
            f = rest.split(" ")
            undone[int(f[1])] = f[2:]
        elif word == "said":
            said.append(rest)
    # Each slot as before or after the action in progress.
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
        if not any(same(got, o) for o in ok):
            why.append("slot %d came back as [%s], not [%s]%s" % (
                s + 1, fields(got), fields(after.slots.get(s, [])),
                " or [%s]" % fields(before.slots.get(s, [])) if before else ""))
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
    # One Undo reaches an earlier state of the same slot and frame.
    # The blank picture of a slot before its first open is earlier too.
    blank = {got[5] for got in restored.values() if got[0] == "Untitled" and got[4] == "0"}
    # A frame moved by the builder keeps its levels under its new number:
    # any picture the slot showed earlier will do.
    for s, got in sorted(undone.items()):
        earlier = {st.slots[s][5] for st in ref[:k] if s in st.slots}
        if got[5] not in earlier and got[5] not in blank:
            why.append("Undo in slot %d gave a picture it never showed (frame %s)" % (s + 1, got[3]))
    for m in said:
        if "restore" not in m.lower() and "crash" not in m.lower():
            why.append("said: " + m)
    return why, where


def error(ref_path, run_path, report_path):
    ref, _ = read_log(ref_path)
    run, extra = read_log(run_path)
    report = read_report(report_path)
    why = []
    if report["stop"] is None:
        return None, "no call failed"
    fail_at = report["stop"][0]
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
        if not st.done:
            why.append("action %d %s did not end" % (st.k, st.name))
        cur = run[diverged]
        for s, got in sorted(cur.slots.items()):
            ok = [r.slots.get(s)] + ([prev.slots.get(s)] if prev else [])
            # The start has no earlier state: a file it could not open leaves
            # its slot as every slot was before the opens, untitled and
            # unchanged, with no frames (its picture is the blank one of a
            # slot made current), when the start said why.
            if not prev and new_said and got[0] == "Untitled" and got[1] == "0" and got[3] == "0/0" and \
                    got[4] == "0" and got[6] == "-":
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
            elif not new_said:
                why.append("the save of %s failed unsaid" % name)
        if (st.slots != r.slots or st.files != r.files) and not new_said and not why:
            why.append("action %d %s came out otherwise, unsaid" % (st.k, st.name))
        where = "%s, first seen after action %d %s" % (fault_in, st.k, st.name)
    else:
        where = fault_in
    # After the fault: the tail's save works and every promised Undo.
    # (A fault in the tail's own save is that save's to say.)
    tail = [st for st in run if st.name.startswith("tail") and not (fault and fault.k == st.k)]
    # Only a call in the user's folder is the save's own: one in the program
    # folder is a working file's, said once as such or written again.
    own = "/user/" in report["stop"][2]
    if fault and fault.name == "tail-save" and own and not run[fault.k - 1].said:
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


def points(ref_path, kind, every, part):
    ref, _ = read_log(ref_path)
    report = read_report(ref_path.replace(".log", ".report"))
    total = report.get("total" if kind == "calls" else "writes", 0)
    chosen = set()
    # A small run (the user's folder) is swept whole; the start and the
    # frame operations four times as densely as the rest.
    if total <= 60:
        print(" ".join(str(n) for n in range(1, total + 1)) if part in ("all", "spread") else "")
        return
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
        if part in ("all", name):
            chosen.update(range(lo + 1, hi + 1, dense))
    # The spread leaves to the two dense parts what they cover.
    if part in ("all", "spread"):
        chosen.update(n for n in range(1, total + 1, every) if n not in ranges["start"] | ranges["frames"])
        chosen.add(total)
    print(" ".join(str(n) for n in sorted(n for n in chosen if 1 <= n <= total)))


def main():
    mode = sys.argv[1]
    if mode == "points":
        points(sys.argv[2], sys.argv[3], int(sys.argv[4]), sys.argv[5] if len(sys.argv) > 5 else "all")
        return
    if mode == "crash":
        why, where = crash(*sys.argv[2:6])
        report = read_report(sys.argv[5])
    else:
        why, where = error(*sys.argv[2:5])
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
