// Every command of the main window's menus and toolbar, run once on a
// loaded window with an open icon: none may throw out of its handler or
// bring the program down, whatever it does so far.  Message boxes and the
// common dialogs are answered by the scripted stand-ins (cancel).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QToolButton>

#include "ProgramRun.h"
#include "TestSupport.h"
#include "WindowRun.h"
#include "document/EditorControls.h"
#include "app/Startup.h"
#include "app/ViewBackground.h"
#include "document/Workspace.h"
#include "app/forms/Editor.h"
#include "canvas/CanvasView.h"
#include "iconfile/CursorFile.h"
#include "iconfile/IconWriter.h"
#include "platform/Dialogs.h"
#include "platform/Prompter.h"
#include "platform/ScreenMetrics.h"

namespace gly {
namespace {

using namespace gly::test;

TEST(MenuSmoke, EveryMenuCommandAndToolbarButtonRuns) {
  ScriptedPrompter prompter;
  ScriptedDialogs dialogs;
  PrompterScope ps(prompter);
  DialogsScope ds(dialogs);
  {
    auto editor = LoadMainWindow();
    ASSERT_TRUE(editor);

    // An icon to work on: a 32x32 32-bit icon saved and opened again.
    W().Icon().BitCount = 32;
    SetPicSize(QStringLiteral("3"));
    W().Pic_Image.PSet(3, 3, RGB(200, 10, 10));
    W().Pic_Mask.PSet(3, 3, 0);
    ASSERT_TRUE(SaveIconFile(Home() + "/smoke.ico"));
    uint8_t kind = 0;
    ASSERT_TRUE(NowOpenIconFile(Home() + "/", "smoke.ico", kind));

    int ran = 0;
    for (const auto& [array, items] : editor->MenuActions) {
      for (const auto& [index, action] : items) {
        if (!action || action->isSeparator() || action->menu()) continue;
        // File > Exit ends the window's life; the close is tested elsewhere.
        if (array == QLatin1String("Menu_FileSelection") && index == 29) continue;
        SCOPED_TRACE((array + QString::number(index)).toStdString());
        EXPECT_NO_THROW(action->trigger());
        QApplication::processEvents();
        ++ran;
      }
    }
    for (int k = 1; k < static_cast<int>(editor->ImageTool.size()); ++k) {
      SCOPED_TRACE(k);
      EXPECT_NO_THROW(editor->ImageTool[k]->click());
      QApplication::processEvents();
    }
    EXPECT_GT(ran, 50);
    // The slot still holds a well-formed icon the program can write.
    EXPECT_FALSE(BuildIconFileBytes().isEmpty());
    EndMainWindow(editor);
  }
}

}  // namespace
}  // namespace gly
