// Long runs of the undo store: 150 edits of a 256 x 256 32-bit icon with
// Undo and Redo across both kinds of pruning, and levels that come back
// after a restart, after a crash and after a killed process.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <map>

#include "UndoTestKit.h"
#include "platform/Prompter.h"

namespace gly {
namespace {

using namespace gly::test;

// What the user expects of Undo and Redo: a line of states and a place in it.
struct History {
  std::vector<Snap> states;
  size_t pos = 0;

  void Edit(int id) {
    EditTo(id);
    states.resize(pos + 1);
    states.push_back(TakeSnap());
    ++pos;
  }
  // Undo as long as the Undo item is enabled, checking every state reached;
  // returns how many steps it took.
  int UndoAll(int limit = 1000) {
    int steps = 0;
    while (EditUndoView().UndoItem && steps < limit) {
      EditUndo();
      --pos;
      ++steps;
      EXPECT_TRUE(SameSnap(states.at(pos), TakeSnap())) << "undo to state " << pos;
    }
    return steps;
  }
  int RedoAll(int limit = 1000) {
    int steps = 0;
    while (EditUndoView().RedoItem && steps < limit) {
      EditRedo();
      ++pos;
      ++steps;
      EXPECT_TRUE(SameSnap(states.at(pos), TakeSnap())) << "redo to state " << pos;
    }
    return steps;
  }
};

// Edits now and then change the icon's size and depth, as a size or depth
// change does (a level first, then the new shape).
void EditWithShapes(History& h, int id) {
  if (id % 10 == 3) {
    SaveGetUndo("SAVE", false, false);
    SetIconShape(48, 40, 8);
  } else if (id % 10 == 6) {
    SaveGetUndo("SAVE", false, false);
    SetIconShape(256, 256, 32);
  }
  h.Edit(id);
}

TEST(UndoHistory, HundredFiftyEditsWithUndoAndRedoAcrossPruning) {
  StartUndoRun();
  ScriptedPrompter prompter;
  PrompterScope scope(prompter);
  SetIconShape(256, 256, 32);
  PaintState(0);
  History h;
  h.states.push_back(TakeSnap());

  // Edits 1..103, answering No at the limit: every level past 100 drops the
  // oldest one.
  AutoDeleteUndo = false;
  prompter.answers.assign(20, MsgResult::No);
  for (int id = 1; id <= 103; ++id) EditWithShapes(h, id);
  EXPECT_EQ(UndoState[0].CurLevel, 100);
  // The first Undo keeps state 103 as a level, dropping one more old one.
  EXPECT_EQ(h.UndoAll(), 99);
  EXPECT_EQ(h.pos, h.states.size() - 100);
  EXPECT_EQ(h.RedoAll(), 99);
  EXPECT_EQ(h.pos, h.states.size() - 1);

  // Edits 104..150 with pruning without a question: the newest 20 levels
  // stay.
  AutoDeleteUndo = true;
  for (int id = 104; id <= 150; ++id) EditWithShapes(h, id);
  const size_t top = h.pos;
  EXPECT_EQ(h.UndoAll(), 66);
  EXPECT_EQ(h.RedoAll(30), 30);
  // A new edit after some Undos drops the levels above it; a Redo then
  // keeps the edit.
  h.Edit(151);
  EditRedo();
  EXPECT_TRUE(SameSnap(h.states.at(h.pos), TakeSnap()));
  EXPECT_FALSE(EditUndoView().RedoItem);
  EXPECT_EQ(h.UndoAll(), 31);
  EXPECT_EQ(h.RedoAll(), 31);
  EXPECT_LT(h.pos, top);
}

// A run that writes levels into two slots with different shapes.
std::map<std::pair<int, int>, Snap> WriteLevelsOfTwoSlots() {
  std::map<std::pair<int, int>, Snap> levels;  // (slot, level) -> content
  const struct {
    int slot, count, w, h, bits;
  } plans[] = {{0, 5, 32, 32, 24}, {4, 4, 16, 20, 32}};
  int id = 0;
  for (const auto& p : plans) {
    W().CurIndex = static_cast<int16_t>(p.slot);
    for (int k = 1; k <= p.count; ++k) {
      SetIconShape(p.w + k, p.h, k == 2 ? 8 : p.bits);
      PaintState(++id);
      levels[{p.slot, k}] = TakeSnap();
      SaveGetUndo("SAVE", false, false);
    }
  }
  return levels;
}

// A new run: a fresh workspace, the settings file opened again and the index
// read as the start-up reads it.
void NewRun() {
  StartUndoRun();
  UndoIndexFile("Get", 0, 9);
  ResetUndoLevels(true, true);
}

// Every level of the slot comes back: down to level 1, then up to the top.
void ExpectEveryLevelBack(int slot, const std::map<std::pair<int, int>, Snap>& levels) {
  W().CurIndex = static_cast<int16_t>(slot);
  ResetUndoLevels(false, true);
  const int top = UndoState[slot].TopLevel;
  ASSERT_GT(top, 0) << "slot " << slot;
  for (int k = top - 1; k >= 1; --k) {
    EditUndo();
    ASSERT_EQ(UndoState[slot].CurLevel, k);
    EXPECT_TRUE(SameSnap(levels.at({slot, k}), TakeSnap())) << "slot " << slot << " level " << k;
  }
  for (int k = 2; k <= top; ++k) {
    EditRedo();
    ASSERT_EQ(UndoState[slot].CurLevel, k);
    EXPECT_TRUE(SameSnap(levels.at({slot, k}), TakeSnap())) << "slot " << slot << " level " << k;
  }
}

TEST(UndoHistory, LevelsComeBackInTheNextRunAfterAnExitOrACrash) {
  for (const bool exited : {true, false}) {
    StartUndoRun();
    const auto levels = WriteLevelsOfTwoSlots();
    if (exited) UndoIndexFile("Save", 0, 9);  // the exit's full index
    NewRun();
    EXPECT_EQ(UndoState[0].TopLevel, 5) << exited;
    EXPECT_EQ(UndoState[4].TopLevel, 4) << exited;
    EXPECT_EQ(UndoState[1].TopLevel, 0) << exited;
    ExpectEveryLevelBack(0, levels);
    ExpectEveryLevelBack(4, levels);
  }
}

TEST(UndoHistory, CrashRightAfterPruningFindsEveryLevelAtItsOwnShape) {
  for (const bool yes : {true, false}) {
    StartUndoRun();
    AutoDeleteUndo = yes;
    ScriptedPrompter prompter;
    PrompterScope scope(prompter);
    prompter.answers = {MsgResult::No};
    std::map<std::pair<int, int>, Snap> before;
    for (int k = 1; k <= 100; ++k) {
      SetIconShape(2 + k % 7, 2 + k % 5, k % 3 ? 32 : 24);
      PaintState(k);
      before[{0, k}] = TakeSnap();
      SaveGetUndo("SAVE", false, false);
    }
    SetIconShape(9, 9, 32);
    PaintState(101);
    const Snap fresh = TakeSnap();
    SaveGetUndo("SAVE", false, false);  // prunes

    std::map<std::pair<int, int>, Snap> after;
    const int kept = yes ? 20 : 99, shift = yes ? 80 : 1;
    for (int j = 1; j <= kept; ++j) after[{0, j}] = before.at({0, j + shift});
    after[{0, kept + 1}] = fresh;
    NewRun();  // no index written at exit: the run crashed
    ASSERT_EQ(UndoState[0].TopLevel, kept + 1) << yes;
    ExpectEveryLevelBack(0, after);
  }
}

TEST(UndoHistory, LevelsSurviveAKilledProcess) {
  const QString tool = QStringLiteral(GLYPHORA_BIN_DIR) + "/undo_crash";
  ASSERT_TRUE(QFileInfo::exists(tool));
  QString out;
  // The first run writes levels and is killed before it can close anything.
  EXPECT_NE(RunProgram(tool, {"write"}, &out), 0) << out.toStdString();
  EXPECT_TRUE(out.contains("written")) << out.toStdString();
  // The next run finds every level.
  EXPECT_EQ(RunProgram(tool, {"check"}, &out), 0) << out.toStdString();
  EXPECT_TRUE(out.contains("all levels back")) << out.toStdString();
}

}  // namespace
}  // namespace gly
