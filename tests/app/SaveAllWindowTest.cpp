// Save all as Multi-Format Icon (F4) and Save as .icl through the real main
// window's menu actions, with three icons open and the Save dialog given a
// name: each file reads back as the three icons.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>

#include "TestSupport.h"
#include "WindowRun.h"
#include "app/SlotSwitch.h"
#include "document/Workspace.h"
#include "iconfile/CursorFile.h"
#include "iconfile/IconFormat.h"
#include "iconfile/IconWriter.h"
#include "platform/Dialogs.h"
#include "platform/Prompter.h"
#include "platform/RecordFile.h"

namespace gly {
namespace {

using namespace gly::test;

// Little-endian reads at a byte offset, following the icon file layout.
int U16(const QByteArray& b, int at) { return GetLE16(reinterpret_cast<const uint8_t*>(b.constData()) + at); }
uint32_t U32(const QByteArray& b, int at) { return GetLE32(reinterpret_cast<const uint8_t*>(b.constData()) + at); }

// One image of an icon file (at its entry) as a one-image icon.
std::optional<ParsedIcon> Image(const QByteArray& entry16, const QByteArray& data) {
  // The icon header: reserved 0, type 1 at offset 2, count 1 at offset 4. The entry's data offset
  // at byte 12 becomes 22 (6 + 16), so the image data follows the entry directly.
  QByteArray file(6, '\0');
  file[2] = 1;
  file[4] = 1;
  QByteArray entry = entry16;
  PutLE32(entry, 12, 22);
  return ParseSingleImageIcon(file + entry + data);
}

// Saves three 24-bit icons (16 red, 32 green, 48 blue), then opens each into slots 0, 1 and 2 of
// one run.
class SaveAllWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    editor = LoadMainWindow();
    ASSERT_TRUE(editor);
    const int sizes[3] = {16, 32, 48};
    const Rgb colours[3] = {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200)};
    for (int k = 0; k < 3; ++k) {
      Workspace& w = W();
      w.Icon().Width = w.Icon().Height = static_cast<int16_t>(sizes[k]);
      w.Icon().BitCount = 24;
      w.Pic_Image = Picture(sizes[k], sizes[k], colours[k]);
      w.Pic_Mask = Picture(sizes[k], sizes[k], RGB(0, 0, 0));
      ASSERT_TRUE(SaveIconFile(Home() + QStringLiteral("/i%1.ico").arg(k)));
    }
    StartRun();
    for (int k = 0; k < 3; ++k) {
      // Clicking strip cell k first makes slot k current, so each file opens into its own slot.
      if (k > 0) Pic_Icons_MouseDown(static_cast<int16_t>(k), 1, 0, 0, 0);
      uint8_t kind = 0;
      ASSERT_TRUE(NowOpenIconFile(Home() + "/", QStringLiteral("i%1.ico").arg(k), kind));
    }
    editor->ApplyControls();
  }
  void TearDown() override { EndMainWindow(editor); }
  static void ExpectThree(const std::vector<std::optional<ParsedIcon>>& images) {
    ASSERT_EQ(images.size(), 3u);
    const int sizes[3] = {16, 32, 48};
    const Rgb colours[3] = {RGB(200, 0, 0), RGB(0, 200, 0), RGB(0, 0, 200)};
    for (int k = 0; k < 3; ++k) {
      ASSERT_TRUE(images[k]) << k;
      EXPECT_EQ(images[k]->width, sizes[k]);
      EXPECT_EQ(FromQRgb(images[k]->colour.pixel(5, 5)), colours[k]) << k;
    }
  }

  // Prompts and file dialogs take scripted answers. Members are destroyed in reverse order, so
  // both scopes outlive the editor.
  ScriptedPrompter prompter;
  PrompterScope prompterScope{prompter};
  ScriptedDialogs dialogs;
  DialogsScope dialogsScope{dialogs};
  std::unique_ptr<Editor> editor;
};

TEST_F(SaveAllWindowTest, F4WritesTheThreeIconsIntoOneFile) {
  QAction* f4 = editor->Action(QStringLiteral("Menu_FileSelection"), 5);
  ASSERT_TRUE(f4);
  EXPECT_EQ(f4->shortcut(), QKeySequence(Qt::Key_F4));
  EXPECT_TRUE(f4->isEnabled());
  prompter.answers = {MsgResult::Yes};
  dialogs.files.push_back(FileDialogResult{Home() + "/all.ico", 1});
  f4->trigger();
  QApplication::processEvents();
  const QByteArray m = WholeFile(Home() + "/all.ico");
  // 54 bytes is the 6-byte header plus three 16-byte entries. Each entry gives the size at byte 8
  // and the offset at byte 12.
  ASSERT_GE(m.size(), 54);
  ASSERT_EQ(U16(m, 4), 3);
  std::vector<std::optional<ParsedIcon>> images;
  for (int j = 0; j < 3; ++j) {
    const QByteArray entry = m.mid(6 + 16 * j, 16);
    images.push_back(Image(entry, m.mid(U32(entry, 12), U32(entry, 8))));
  }
  ExpectThree(images);
  // Saving all leaves the last slot current.
  EXPECT_EQ(W().CurIndex, 2);
}

TEST_F(SaveAllWindowTest, SaveAsIconLibraryWritesTheThreeIcons) {
  dialogs.files.push_back(FileDialogResult{Home() + "/all.icl", 3});
  editor->Action(QStringLiteral("Menu_FileSelection"), 3)->trigger();
  QApplication::processEvents();
  const QByteArray lib = WholeFile(Home() + "/all.icl");
  ASSERT_GE(lib.size(), 300);
  // Fixed offsets in the library: a shift at 192 and the count at 196. Record fields shifted left
  // by that shift give the file offsets of each group, whose 16-byte entry starts at 6 and holds
  // the size at group byte 14, and of each image.
  ASSERT_EQ(U16(lib, 196), 3);
  const int shift = U16(lib, 192);
  std::vector<std::optional<ParsedIcon>> images;
  for (int i = 0; i < 3; ++i) {
    const QByteArray group = lib.mid(U16(lib, 202 + 12 * i) << shift, 32);
    QByteArray entry = group.mid(6, 16);
    const int image = U16(lib, 210 + 36 + 12 * i) << shift;
    images.push_back(Image(entry, lib.mid(image, U32(group, 14))));
  }
  ExpectThree(images);
  EXPECT_EQ(W().CurIndex, 2);
  // Saving the library asks no question.
  EXPECT_TRUE(prompter.shown.empty());
}

}  // namespace
}  // namespace gly
