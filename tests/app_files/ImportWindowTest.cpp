// The import road through the real main window: its File menu actions, the
// scripted Open dialog with preview, and a runner that drives the real
// import window "Import from..." (its buttons, its list, the mouse on its
// picture).
#include <gtest/gtest.h>

#include <map>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QWindow>
#include <QTest>
#include <QProcess>
#include <functional>

#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "../import/ImportKit.h"
#include "ProgramRun.h"
#include "TestSupport.h"
#include "WindowKit.h"
#include "WindowRun.h"
#include "colour/SizeChange.h"
#include "document/EditorControls.h"
#include "document/SettingsRecords.h"
#include "document/Undo.h"
#include "document/Workspace.h"
#include "import/ImportDialog.h"
#include "import/ImportState.h"
#include "app/SlotSwitch.h"
#include "platform/AppFolder.h"
#include <QGroupBox>
#include "import/forms/DialogImp.h"
#include "iconfile/IconWriter.h"
#include "iconfile/HandOver.h"
#include "iconfile/IconExtract.h"
#include "commands/FileMenu.h"
#include "canvas/Preview.h"
#include "platform/Dialogs.h"
#include "platform/Prompter.h"
#include "platform/forms/MainWindow.h"
#include "platform/forms/PictureControlWidget.h"
#include "platform/PictureControl.h"
#include "platform/PictureLimits.h"
#include "platform/RecordFile.h"

namespace gly {
namespace {

using namespace gly::test;

class ImportWindow : public testing::Test {
 protected:
  void SetUp() override {
    editor = LoadMainWindow();
    ASSERT_TRUE(editor);
  }
  void TearDown() override {
    DialogImpRunner() = nullptr;
    EndMainWindow(editor);
  }
  // The window's own File menu action.
  void File(int item) { editor->Action(QStringLiteral("Menu_FileSelection"), item)->trigger(); }
  // Import from Files, choosing `path` in the Open dialog; `drive` works the
  // import window.
  void ImportFromFiles(const QString& path, std::function<void(DialogImp&)> drive) {
    dialogs.previewScripts.push_back({{path}, path, {}});
    Run(std::move(drive));
    File(7);
  }
  void Run(std::function<void(DialogImp&)> drive) {
    shown = false;
    DialogImpRunner() = [this, drive] {
      DialogImp d(MainWindow());
      d.show();
      QApplication::processEvents();
      shown = true;
      drive(d);
      if (d.isVisible()) d.OKButton[1]->click();
    };
  }
  // A picture written by Pillow (Python using `im`), and the pixels Pillow
  // reads back.
  QImage PillowPicture(const QString& name, const QString& code) {
    if (!Pillow(code + "\nim.save('" + name + "')")) return QImage();
    return OutsideRead(QStringLiteral("pillow"), Home() + "/" + name);
  }
  // A 5-image icon file made by icotool -c from Pillow's pictures.
  QString FiveImageIcon() {
    const QString code =
        "for i, s in enumerate([16, 20, 24, 32, 48]):\n"
        "  im = Image.new('RGBA', (s, s), (40 * i, 200 - 30 * i, 90, 255))\n"
        "  for k in range(s): im.putpixel((k, k), (255, 255, 0, 128))\n"
        "  im.putpixel((s - 1, 0), (0, 0, 0, 0))\n"
        "  im.save('p%d.png' % i)\n";
    if (!Pillow(code) || !HaveOutside({Outside::Icotool})) return QString();
    QStringList args{"-c", "-o", Home() + "/five.ico"};
    for (int i = 0; i < 5; ++i) args << Home() + QString("/p%1.png").arg(i);
    return RunProgram("icotool", args) == 0 ? Home() + "/five.ico" : QString();
  }
  // File > Open of `file`, then All and Import Multi Icons in the import
  // window.
  void ImportEveryImage(const QString& file) {
    Run([](DialogImp& d) {
      d.OKButton[6]->click();  // All
      d.OKButton[7]->click();
    });
    dialogs.files.push_back(FileDialogResult{file, 1});
    File(1);
  }
  static int Selected(QListWidget* list) { return static_cast<int>(list->selectedItems().size()); }
  // An icon file of `count` 16 x 16 32-bit images, image k filled with the
  // colour (k, 255 - k, 7), each with its own directory entry.
  QString ManyImageIcon(const QString& name, int count) {
    constexpr int kBytes = 40 + 16 * 16 * 4 + 16 * 4;
    QByteArray head, data;
    auto put16 = [](QByteArray& b, int v) { b.append(char(v & 255)).append(char((v >> 8) & 255)); };
    auto put32 = [&](QByteArray& b, int v) { put16(b, v & 0xFFFF); put16(b, (v >> 16) & 0xFFFF); };
    put16(head, 0);
    put16(head, 1);
    put16(head, count);
    for (int k = 0; k < count; ++k) {
      head.append(char(16)).append(char(16)).append(char(0)).append(char(0));
      put16(head, 1);
      put16(head, 32);
      put32(head, kBytes);
      put32(head, 6 + 16 * count + k * kBytes);
      put32(data, 40);
      put32(data, 16);
      put32(data, 32);
      put16(data, 1);
      put16(data, 32);
      for (int i = 0; i < 6; ++i) put32(data, 0);
      for (int p = 0; p < 256; ++p) data.append(char(7)).append(char(255 - k % 256)).append(char(k % 256)).append(char(255));
      data.append(QByteArray(64, '\0'));
    }
    WriteFileBytes(Home() + "/" + name, head + data);
    return Home() + "/" + name;
  }

  ScriptedPrompter prompter;
  PrompterScope prompterScope{prompter};
  ScriptedDialogs dialogs;
  DialogsScope dialogsScope{dialogs};
  std::unique_ptr<Editor> editor;
  bool shown = false;
};

TEST_F(ImportWindow, APngImportsWithPillowsPixelsAndItsTransparencyAndUndoes) {
  const QImage pillow = PillowPicture("pic.png",
                                      "im = Image.new('RGBA', (32, 32))\n"
                                      "for y in range(32):\n"
                                      "  for x in range(32):\n"
                                      "    im.putpixel((x, y), (x * 8, y * 8, 77, 0 if x > 27 else 255))");
  ASSERT_FALSE(pillow.isNull());
  const QImage before = W().Pic_Image.Image();
  const int16_t width = W().Icon().Width;
  ImportFromFiles(Home() + "/pic.png", [](DialogImp& d) {
    d.OptionSize[1]->click();  // 32 x 32, the picture's own size
    EXPECT_EQ(d.windowTitle(), "Import from... " + Home() + "/pic.png");
    EXPECT_EQ(d.OKButton[0]->text(), "Import Now");
    EXPECT_EQ(d.LabelIcon->text(), "Picture Size: 32 x 32");
    d.OKButton[0]->click();
  });
  ASSERT_TRUE(shown);
  Workspace& w = W();
  EXPECT_EQ(w.Icon().Width, 32);
  EXPECT_EQ(w.Icon().BitCount, 24);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      const bool transparent = x > 27;
      ASSERT_EQ(w.Pic_Mask.Point(x, y), transparent ? RGB(255, 255, 255) : RGB(0, 0, 0)) << x << "," << y;
      const QRgb p = pillow.pixel(x, y);
      ASSERT_EQ(w.Pic_Image.Point(x, y), transparent ? RGB(0, 0, 0) : RGB(qRed(p), qGreen(p), qBlue(p))) << x << "," << y;
    }
  EXPECT_TRUE(w.File().Changed);
  editor->Action(QStringLiteral("Menu_EditSelection"), 0)->trigger();  // Undo
  EXPECT_EQ(W().Icon().Width, width);
  EXPECT_EQ(W().Pic_Image.Image(), before);
}

TEST_F(ImportWindow, ADraggedRegionImportsAsTheControlsResizeOfIt) {
  const QImage pillow = PillowPicture("big.png",
                                      "im = Image.new('RGB', (90, 70))\n"
                                      "for y in range(70):\n"
                                      "  for x in range(90):\n"
                                      "    im.putpixel((x, y), (x * 2, y * 3, (x * y) % 256))");
  ASSERT_FALSE(pillow.isNull());
  ImportFromFiles(Home() + "/big.png", [](DialogImp& d) {
    d.OptionSize[1]->click();
    QWidget* surface = d.wpdlx2->Surface();
    QTest::mousePress(surface, Qt::LeftButton, {}, QPoint(10, 12));
    EXPECT_EQ(d.LabelXY->text(), "10,12");
    QTest::mouseMove(surface, QPoint(49, 51));
    QTest::mouseRelease(surface, Qt::LeftButton, {}, QPoint(49, 51));
    EXPECT_EQ(d.LabelWH->text(), "40 x 40");
    d.OKButton[0]->click();
  });
  ASSERT_TRUE(shown);
  PictureControl control;
  control.SetImage(pillow.convertToFormat(QImage::Format_RGB32).copy(10, 12, 40, 40));
  ASSERT_TRUE(control.Resize(32, 32));
  EXPECT_EQ(W().Pic_Image.Image(), control.Image());
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) ASSERT_EQ(W().Pic_Mask.Point(x, y), RGB(0, 0, 0)) << "a PNG without alpha: opaque";
}

TEST_F(ImportWindow, JpegAndGifWithoutTransparencyImportOpaque) {
  for (const char* name : {"photo.jpg", "flat.gif"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(Pillow(QString("im = Image.new('RGB', (20, 20), (255, 255, 255))\nim.save('%1')").arg(name)));
    bool dialogShown = false;
    Run([&](DialogImp& d) {
      dialogShown = true;
      d.OptionSize[0]->click();
      d.OKButton[0]->click();
    });
    dialogs.files.push_back(FileDialogResult{Home() + "/" + name, 1});
    const size_t previews = dialogs.previewRequests.size();
    File(1);  // File > Open: no Open dialog of the import
    EXPECT_EQ(dialogs.previewRequests.size(), previews);
    ASSERT_TRUE(dialogShown);
    EXPECT_EQ(W().Icon().Width, 16);
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) ASSERT_EQ(W().Pic_Mask.Point(x, y), RGB(0, 0, 0));
    EXPECT_EQ(W().Pic_Image.Point(3, 3), RGB(255, 255, 255)) << "white stays white";
    SetIconChanged(false);
  }
}

TEST_F(ImportWindow, TheSizeControlsStartFromTheCurrentIcon) {
  ASSERT_TRUE(Pillow("im = Image.new('RGB', (50, 40), (9, 9, 9))\nim.save('s.png')"));
  struct Case {
    int side, option;
    QString box;
    int bar;
  };
  for (const Case& c : {Case{32, 1, "32", 223}, Case{256, 8, "256", -1}, Case{24, 7, "24", 231}}) {
    SCOPED_TRACE(c.side);
    ChangeIconSize(c.side, c.side, 24, true);
    SetIconChanged(false);
    ImportFromFiles(Home() + "/s.png", [&](DialogImp& d) {
      EXPECT_TRUE(d.OptionSize[static_cast<size_t>(c.option)]->isChecked());
      EXPECT_EQ(d.TextSize[0]->text(), c.box);
      EXPECT_EQ(d.TextSize[1]->text(), c.box);
      if (c.bar >= 0) EXPECT_EQ(d.VScrollSize[0]->value(), c.bar);
      EXPECT_EQ(d.FrameCustom->isEnabled(), c.option == 7);
      EXPECT_EQ(d.TargetWidth, c.side);
    });
    ASSERT_TRUE(shown);
  }
}

TEST_F(ImportWindow, TheCustomBoxesClampRoundAndSquare) {
  ASSERT_TRUE(Pillow("im = Image.new('RGB', (50, 40), (9, 9, 9))\nim.save('s.png')"));
  ImportFromFiles(Home() + "/s.png", [](DialogImp& d) {
    d.OptionSize[kCustomOption]->click();
    struct Case {
      const char* typed;
      const char* shown;
      int target;
    };
    for (const Case& c : {Case{"300", "255", 255}, Case{"-5", "0", 0}, Case{"abc", "0", 0}, Case{"12.7", "13", 13}}) {
      d.TextSize[0]->setText(QLatin1String(c.typed));
      EXPECT_EQ(d.TextSize[0]->text(), c.shown) << c.typed;
      EXPECT_EQ(d.VScrollSize[0]->value(), 255 - c.target) << c.typed;
      EXPECT_EQ(d.TargetWidth, c.target) << c.typed;
    }
    // Below 2 x 2 nothing can be imported.
    d.TextSize[0]->setText("1");
    EXPECT_FALSE(d.OKButton[0]->isEnabled());
    d.TextSize[0]->setText("20");
    EXPECT_TRUE(d.OKButton[0]->isEnabled());
    d.Check1->click();  // Square: the width, changed last, wins
    EXPECT_EQ(d.TextSize[1]->text(), "20");
    d.VScrollSize[1]->setValue(155);
    EXPECT_EQ(d.TextSize[0]->text(), "100");
    EXPECT_EQ(d.TextSize[1]->text(), "100");
    EXPECT_EQ(d.TargetWidth, 100);
    EXPECT_EQ(d.TargetHeight, 100);
    // 256 x 256 and then Custom: 255 in both boxes.
    d.OptionSize[kVistaOption]->click();
    d.OptionSize[kCustomOption]->click();
    EXPECT_FALSE(d.OptionSize[kVistaOption]->isChecked());
    EXPECT_EQ(d.TextSize[0]->text(), "255");
    EXPECT_EQ(d.VScrollSize[1]->value(), 0);
  });
  ASSERT_TRUE(shown);
  EXPECT_FALSE(W().File().Changed) << "Cancel imports nothing";
}

TEST_F(ImportWindow, AFiveImageIconListsFiveAndTheThirdImportsAsPillowReadsIt) {
  const QString ico = FiveImageIcon();
  ASSERT_FALSE(ico.isEmpty());
  ASSERT_EQ(RunProgram("icotool", {"-x", "-i", "3", "-o", Home() + "/third.png", ico}), 0);
  const QImage third = OutsideRead(QStringLiteral("pillow"), Home() + "/third.png");
  ASSERT_EQ(third.size(), QSize(24, 24));
  Run([](DialogImp& d) {
    EXPECT_TRUE(d.IconMode());
    ASSERT_EQ(d.LEADImgListImp->count(), 5);
    EXPECT_EQ(d.LEADImgListImp->item(2)->text(), "24 x 24 - 32bitColors");
    EXPECT_TRUE(d.OKButton[6]->isEnabled()) << "All: more than one icon";
    EXPECT_FALSE(d.FrameSize->isEnabled());
    d.LEADImgListImp->item(2)->setSelected(true);
    d.LEADImgListImp->setCurrentRow(2);
    EXPECT_EQ(d.LabelIcon->text(), "Icon Size: 24 x 24");
    EXPECT_EQ(d.LabelDepth->text(), "Color Depth: 32-Bit Colors");
    d.OKButton[0]->click();
  });
  dialogs.files.push_back(FileDialogResult{ico, 1});
  File(1);
  ASSERT_TRUE(shown);
  Workspace& w = W();
  ASSERT_EQ(w.Icon().Width, 24);
  EXPECT_EQ(w.Icon().BitCount, 32);
  EXPECT_EQ(w.File().FileName, "Untitled");
  EXPECT_TRUE(w.File().Changed);
  EXPECT_EQ(w.IconSource[w.CurIndex].SourcePath, ico);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 24; ++x) {
      const QRgb p = third.pixel(x, y);
      ASSERT_EQ(255 - RedOf(w.Pic_TempXP.Point(x, y)), qAlpha(p)) << x << "," << y;
      ASSERT_EQ(w.Pic_Mask.Point(x, y) == RGB(255, 255, 255), qAlpha(p) == 0) << x << "," << y;
      if (qAlpha(p) > 0) ASSERT_EQ(w.Pic_Image.Point(x, y), RGB(qRed(p), qGreen(p), qBlue(p))) << x << "," << y;
    }
  editor->Action(QStringLiteral("Menu_EditSelection"), 0)->trigger();
  EXPECT_EQ(W().Icon().Width, 32) << "Undo restores the slot";
}

// An icon file as favicon generators write it, whose directory lists each
// 32-bit image without the AND mask that follows it: every image is listed
// and imports with the pixels Pillow reads.
TEST_F(ImportWindow, AFaviconListedShortOfItsMasksImportsEveryImageAsPillowReadsIt) {
  const QString ico = Home() + "/favicon.ico";
  ASSERT_TRUE(QFile::copy(QStringLiteral(GLYPHORA_TEST_DATA) + "/resources/favicon.ico", ico));
  const int sides[4] = {16, 32, 48, 64};
  // Pillow's frames in the file's order, as PNG files.
  ASSERT_TRUE(Pillow("icon = Image.open('favicon.ico')\n"
                     "entry = icon.ico.entry\n"
                     "order = sorted(range(len(entry)), key=lambda i: entry[i]['offset'])\n"
                     "for k, i in enumerate(order): icon.ico.frame(i).save('frame%d.png' % k)\n"));
  std::vector<QImage> pillow;
  for (int k = 0; k < 4; ++k) {
    pillow.push_back(OutsideRead(QStringLiteral("pillow"), Home() + QString("/frame%1.png").arg(k)));
    ASSERT_EQ(pillow.back().size(), QSize(sides[k], sides[k])) << k;
  }
  for (int s = 0; s < kSlots; ++s) W().OpenFiles[s].Changed = kFalse;
  Run([](DialogImp& d) {
    ASSERT_EQ(d.LEADImgListImp->count(), 4);
    for (int k = 0; k < 4; ++k) d.LEADImgListImp->item(k)->setSelected(true);
    d.OKButton[7]->click();
  });
  dialogs.files.push_back(FileDialogResult{ico, 1});
  File(1);
  ASSERT_TRUE(shown);
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    Pic_Icons_MouseDown(static_cast<int16_t>(k), 1, 0, 0, 0);
    const Workspace& w = W();
    ASSERT_EQ(w.Icon().Width, sides[k]);
    ASSERT_EQ(w.Icon().BitCount, 32);
    for (int y = 0; y < sides[k]; ++y)
      for (int x = 0; x < sides[k]; ++x) {
        const QRgb p = pillow[k].pixel(x, y);
        ASSERT_EQ(255 - RedOf(w.Pic_TempXP.Point(x, y)), qAlpha(p)) << x << "," << y;
        ASSERT_EQ(w.Pic_Mask.Point(x, y) == RGB(255, 255, 255), qAlpha(p) == 0) << x << "," << y;
        if (qAlpha(p) > 0) ASSERT_EQ(w.Pic_Image.Point(x, y), RGB(qRed(p), qGreen(p), qBlue(p))) << x << "," << y;
      }
  }
}

TEST_F(ImportWindow, MultipleImportFillsSlotsAndMarksOnlyThose) {
  const QString ico = FiveImageIcon();
  ASSERT_FALSE(ico.isEmpty());
  struct Case {
    int start;
    std::vector<int> picked;
    std::vector<int> filled;
  };
  for (const Case& c : {Case{0, {0, 1, 2}, {0, 1, 2}}, Case{0, {1, 3}, {0, 1}}, Case{8, {0, 1, 2, 3}, {8, 9}}}) {
    SCOPED_TRACE(c.start);
    for (int s = 0; s < kSlots; ++s) W().OpenFiles[s].Changed = kFalse;
    Pic_Icons_MouseDown(static_cast<int16_t>(c.start), 1, 0, 0, 0);
    Run([&](DialogImp& d) {
      for (int i : c.picked) d.LEADImgListImp->item(i)->setSelected(true);
      EXPECT_TRUE(d.OKButton[7]->isEnabled());
      d.OKButton[7]->click();
    });
    dialogs.files.push_back(FileDialogResult{ico, 1});
    File(1);
    for (int s = 0; s < kSlots; ++s) {
      const bool filled = std::find(c.filled.begin(), c.filled.end(), s) != c.filled.end();
      EXPECT_EQ(W().OpenFiles[s].Changed != 0, filled) << "slot " << s;
      if (filled) EXPECT_EQ(SlotMenu(s + 1).Caption, QString("&%1 - Untitled").arg((s + 1) % 10));
    }
    EXPECT_EQ(W().CurIndex, c.filled.back());
    const int sides[5] = {16, 20, 24, 32, 48};
    EXPECT_EQ(W().Icon().Width, sides[c.picked[c.filled.size() - 1]]);
  }
}

TEST_F(ImportWindow, TheUsersClipboardSurvivesAnImport) {
  ASSERT_TRUE(Pillow("im = Image.new('RGB', (30, 30), (1, 200, 3))\nim.save('c.png')"));
  QClipboard* board = QGuiApplication::clipboard();
  for (bool text : {true, false}) {
    SCOPED_TRACE(text ? "text" : "bitmap");
    QImage held(5, 6, QImage::Format_RGB32);
    held.fill(qRgb(7, 8, 9));
    if (text) board->setText(QStringLiteral("kept text"));
    else board->setImage(held);
    ImportFromFiles(Home() + "/c.png", [](DialogImp& d) { d.OKButton[0]->click(); });
    ASSERT_TRUE(shown);
    if (text) {
      EXPECT_EQ(board->text(), "kept text");
      if (QGuiApplication::platformName() == QLatin1String("xcb") && HaveOutside({Outside::Xclip})) {
        EXPECT_EQ(XClipboardText(), "kept text")
            << "another program reads the text back unchanged";
      }
    } else {
      EXPECT_EQ(board->image().convertToFormat(QImage::Format_RGB32), held);
    }
    EXPECT_FALSE(QFileInfo::exists(AppFolder() + "/SaveClipboardtemp.bmp"));
    SetIconChanged(false);
  }
}

TEST_F(ImportWindow, AnUnreadablePictureGivenDirectlySaysSoAndShowsNoWindow) {
  WriteFileBytes(Home() + "/bad.gif", QByteArray("GIF89a") + QByteArray(5, '\0'));
  WriteFileBytes(Home() + "/a.pcx", QByteArray(200, '\x0a'));
  // A BMP whose rows the file does not hold: our reader refuses it, and no
  // other reader is asked.
  ASSERT_TRUE(QFile::copy(QStringLiteral(GLYPHORA_TEST_DATA "/outside/truncated.bmp"), Home() + "/truncated.bmp"));
  for (const char* name : {"bad.gif", "a.pcx", "truncated.bmp"}) {
    SCOPED_TRACE(name);
    prompter.shown.clear();
    const QImage before = W().Pic_Image.Image();
    Run([](DialogImp&) {});
    dialogs.files.push_back(FileDialogResult{Home() + "/" + name, 1});
    File(1);
    EXPECT_FALSE(shown);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, "This format is not supported");
    EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Exclamation);
    EXPECT_EQ(W().Pic_Image.Image(), before);
  }
}

// An OS/2 BMP whose colour table holds 252 of its 256 entries, the data
// offset ending the table: File > Open takes it into a 16 x 16 icon with the
// pixels Pillow reads.
TEST_F(ImportWindow, AnOs2BmpWithAShortColourTableOpensAsPillowReadsIt) {
  const QString path = Home() + "/short.bmp";
  ASSERT_TRUE(QFile::copy(QStringLiteral(GLYPHORA_TEST_DATA "/outside/os2-short-table.bmp"), path));
  const QImage pillow = OutsideRead(QStringLiteral("pillow"), path);
  ASSERT_EQ(pillow.size(), QSize(16, 16));
  Run([](DialogImp& d) {
    EXPECT_EQ(d.LabelIcon->text(), "Picture Size: 16 x 16");
    d.OptionSize[0]->click();
    d.OKButton[0]->click();
  });
  dialogs.files.push_back(FileDialogResult{path, 1});
  File(1);
  ASSERT_TRUE(shown);
  EXPECT_TRUE(prompter.shown.empty());
  const Workspace& w = W();
  ASSERT_EQ(w.Icon().Width, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const QRgb p = pillow.pixel(x, y);
      ASSERT_EQ(w.Pic_Image.Point(x, y), RGB(qRed(p), qGreen(p), qBlue(p))) << x << "," << y;
      ASSERT_EQ(w.Pic_Mask.Point(x, y), RGB(0, 0, 0)) << x << "," << y;
    }
}

// Runs `work` in a child process: what it returned, and how far the
// child's peak resident memory rose above what it held at the start (kB;
// -1 when the child did not report within a minute).
struct ChildRun {
  bool result = false;
  long peakGrowthKb = -1;
};
ChildRun RunInChild(const std::function<bool()>& work) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    rusage before{}, after{};
    getrusage(RUSAGE_SELF, &before);
    const bool result = work();
    getrusage(RUSAGE_SELF, &after);
    const long out[2] = {result ? 1 : 0, after.ru_maxrss - before.ru_maxrss};
    const ssize_t written = write(fds[1], out, sizeof out);
    _exit(written == sizeof out ? 0 : 1);
  }
  close(fds[1]);
  ChildRun run;
  pollfd p{fds[0], POLLIN, 0};
  long in[2] = {0, -1};
  if (pid > 0 && poll(&p, 1, 60000) == 1 && read(fds[0], in, sizeof in) == sizeof in) {
    run.result = in[0] != 0;
    run.peakGrowthKb = in[1];
  } else if (pid > 0) {
    kill(pid, SIGKILL);
  }
  close(fds[0]);
  if (pid > 0) waitpid(pid, nullptr, 0);
  return run;
}

// A few bytes that announce a large picture, and a large file holding a
// picture larger than any picture may be: each is refused with a few MB
// at the most (the peak measured in a child process), and File > Open
// says what it says of any picture it cannot read.
TEST_F(ImportWindow, PicturesThatCannotBeAreRefusedBeforeTheirMemory) {
  // A Targa header: the picture type, sides and bits.
  const auto tga = [](int type, int side, int bits) {
    QByteArray h(18, '\0');
    h[2] = static_cast<char>(type);
    h[12] = static_cast<char>(side & 255);
    h[13] = static_cast<char>(side >> 8);
    h[14] = h[12];
    h[15] = h[13];
    h[16] = static_cast<char>(bits);
    return h;
  };
  WriteFileBytes(Home() + "/rle16384.tga", tga(10, 16384, 32) + QByteArray(1, '\xff'));       // 19 bytes
  WriteFileBytes(Home() + "/raw16384.tga", tga(2, 16384, 32) + QByteArray(4, '\x7f'));        // 22 bytes
  WriteFileBytes(Home() + "/rle8192.tga", tga(10, 8192, 32) + QByteArray(1, '\xff'));         // within the limit
  WriteFileBytes(Home() + "/raw8192.tga", tga(2, 8192, 32) + QByteArray(4, '\x7f'));
  // 32768 x 32768 at one bit a pixel: 128 MiB of rows, all in the file.
  WriteFileBytes(Home() + "/big.bmp", BmpHeaders(32768, 32768, 1));
  {
    QFile f(Home() + "/big.bmp");
    ASSERT_TRUE(f.resize(62 + int64_t{32768} / 8 * 32768));
  }
  for (const char* name : {"rle16384.tga", "raw16384.tga", "rle8192.tga", "raw8192.tga", "big.bmp"}) {
    SCOPED_TRACE(name);
    const QString path = Home() + "/" + name;
    const ChildRun run = RunInChild([&] { return PictureControl().Load(path); });
    EXPECT_FALSE(run.result);
    ASSERT_GE(run.peakGrowthKb, 0) << "the child did not report";
    ASSERT_LT(run.peakGrowthKb, 8 * 1024) << "kB";
    prompter.shown.clear();
    Run([](DialogImp&) {});
    dialogs.files.push_back(FileDialogResult{path, 1});
    File(1);
    EXPECT_FALSE(shown);
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, "This format is not supported");
  }
}

// Grey and RGB pictures with a colour key (tests/data/outside): the pixels
// that match the key come in transparent, the rest with Pillow's colours.
TEST_F(ImportWindow, AColourKeyedPngComesInWithItsKeyedPixelsTransparent) {
  for (const char* name : {"grey-key.png", "rgb-key.png"}) {
    SCOPED_TRACE(name);
    const QString png = Home() + "/" + name;
    ASSERT_TRUE(QFile::copy(QStringLiteral(GLYPHORA_TEST_DATA "/outside/") + name, png));
    const QImage pillow = OutsideRead(QStringLiteral("pillow"), png);
    ASSERT_EQ(pillow.size(), QSize(16, 16));
    ImportFromFiles(png, [](DialogImp& d) {
      d.OptionSize[0]->click();  // 16 x 16, the picture's own size
      d.OKButton[0]->click();
    });
    ASSERT_TRUE(shown);
    const Workspace& w = W();
    ASSERT_EQ(w.Icon().Width, 16);
    int keyed = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const QRgb p = pillow.pixel(x, y);
        const bool transparent = qAlpha(p) == 0;
        keyed += transparent;
        ASSERT_EQ(w.Pic_Mask.Point(x, y), transparent ? RGB(255, 255, 255) : RGB(0, 0, 0)) << x << "," << y;
        ASSERT_EQ(w.Pic_Image.Point(x, y), transparent ? RGB(0, 0, 0) : RGB(qRed(p), qGreen(p), qBlue(p)))
            << x << "," << y;
      }
    EXPECT_GT(keyed, 0);
    SetIconChanged(false);
  }
}

// Icons the open path reads that the import used to find nothing in: 32-bit
// images stored without their AND masks (as Python's imaging library writes
// them), and a cursor whose directory gives 8 bytes for each image.  Both
// are listed whole through File > Import and import as their files hold them.
TEST_F(ImportWindow, AMasklessIconAndACursorOfShortEntriesAreListedAndImport) {
  struct Case {
    const char* file;
    QStringList rows;
    int pick;
    int kind, side, bits, hotX, hotY;
  };
  const Case cases[] = {
      {"maskless32.ico", {"16 x 16 - 32bitColors", "32 x 32 - 32bitColors"}, 1, 0, 32, 32, 0, 0},
      {"size8.cur", {"32 x 32 - 16Colors", "16 x 16 - 32bitColors"}, 0, 1, 32, 4, 5, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const QString path = Home() + "/" + c.file;
    ASSERT_TRUE(QFile::copy(QStringLiteral(GLYPHORA_TEST_DATA "/outside/") + c.file, path));
    // Pillow's image of the file: the 32 x 32 frame of the icon, the
    // cursor's largest (its colours only: Pillow leaves a cursor's mask out).
    ASSERT_TRUE(Pillow(QString("im = Image.open('%1')\n"
                               "if hasattr(im, 'ico'): im = im.ico.getimage((32, 32))\n"
                               "im.convert('RGBA').save('theirs.png')\n")
                           .arg(c.file)));
    const QImage theirs = OutsideRead(QStringLiteral("pillow"), Home() + "/theirs.png");
    ASSERT_EQ(theirs.size(), QSize(32, 32));
    const size_t messages = prompter.shown.size();
    ImportFromFiles(path, [&](DialogImp& d) {
      ASSERT_EQ(d.LEADImgListImp->count(), c.rows.size());
      for (int k = 0; k < c.rows.size(); ++k) EXPECT_EQ(d.LEADImgListImp->item(k)->text(), c.rows[k]) << k;
      d.LEADImgListImp->item(c.pick)->setSelected(true);
      d.LEADImgListImp->setCurrentRow(c.pick);
      d.OKButton[0]->click();
    });
    ASSERT_TRUE(shown);
    ASSERT_EQ(prompter.shown.size(), messages) << prompter.shown.back().text.toStdString();
    const Workspace& w = W();
    EXPECT_EQ(w.Icon().Kind, c.kind);
    ASSERT_EQ(w.Icon().Width, c.side);
    EXPECT_EQ(w.Icon().BitCount, c.bits);
    if (c.kind == 1) {
      EXPECT_EQ(w.Icon().HotSpotX, c.hotX);
      EXPECT_EQ(w.Icon().HotSpotY, c.hotY);
    }
    // The cursor's sixteen colours hold no black: one of them gives way to
    // black, its pixels showing their nearest colour that stays, as the
    // saved cursor will hold them.
    std::map<Rgb, Rgb> gaveWay;
    for (int y = 0; y < 32; ++y)
      for (int x = 0; x < 32; ++x) {
        const QRgb p = theirs.pixel(x, y);
        // The icon's corner is transparent by its alpha, the cursor's left
        // column by its mask.
        const bool transparent = c.kind == 0 ? qAlpha(p) == 0 : x == 0;
        ASSERT_EQ(w.Pic_Mask.Point(x, y) == RGB(255, 255, 255), transparent) << x << "," << y;
        const Rgb file = RGB(qRed(p), qGreen(p), qBlue(p)), shown = w.Pic_Image.Point(x, y);
        if (!transparent && shown != file) {
          ASSERT_EQ(gaveWay.emplace(file, shown).first->second, shown) << x << "," << y;
          continue;
        }
        if (!transparent) ASSERT_EQ(shown, file) << x << "," << y;
        if (c.bits == 32) ASSERT_EQ(255 - RedOf(w.Pic_TempXP.Point(x, y)), qAlpha(p)) << x << "," << y;
      }
    EXPECT_EQ(gaveWay.size(), c.bits == 4 ? 1u : 0u);
    SetIconChanged(false);
  }
}

// An icon made only of inverted pixels (an I-beam: XOR white under the
// AND bit) in the import window's list and its preview: the beam shows
// over their ground inverted, as the canvas shows inverted pixels, not as
// an empty entry; the transparent pixels show the ground.
TEST_F(ImportWindow, AnIBeamOfInvertedPixelsShowsInTheList) {
  constexpr Rgb kWhite = RGB(255, 255, 255);
  auto inBeam = [](int x, int y) { return x >= 14 && x <= 17 && y >= 4 && y <= 27; };
  Workspace& w = W();
  w.Icon().Width = w.Icon().Height = 32;
  w.Icon().BitCount = 24;
  w.Pic_Image = Picture(32, 32, RGB(0, 0, 0));
  w.Pic_Mask = Picture(32, 32, kWhite);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      if (inBeam(x, y)) w.Pic_Image.PSet(x, y, kWhite);
  const QString path = Home() + "/ibeam.ico";
  ASSERT_TRUE(SaveIconFile(path));
  auto wrongPixels = [&](const QImage& picture, QRgb ground) {
    int wrong = picture.size() == QSize(32, 32) ? 0 : 1024;
    for (int y = 0; y < 32 && wrong < 1024; ++y)
      for (int x = 0; x < 32; ++x)
        wrong += (picture.pixel(x, y) & 0xFFFFFFu) != ((inBeam(x, y) ? ~ground : ground) & 0xFFFFFFu);
    return wrong;
  };
  ImportFromFiles(path, [&](DialogImp& d) {
    ASSERT_EQ(d.LEADImgListImp->count(), 1);
    const QImage listed = d.LEADImgListImp->item(0)->icon().pixmap(32, 32).toImage();
    EXPECT_EQ(wrongPixels(listed, 0xFFFFFFFFu), 0) << "the list's entry over white";
    d.LEADImgListImp->item(0)->setSelected(true);
    d.LEADImgListImp->setCurrentRow(0);
    QApplication::processEvents();
    EXPECT_EQ(wrongPixels(d.Preview, ToQRgb(Ctl().BackColor)), 0) << "the preview over the window's ground";
  });
  ASSERT_TRUE(shown);
}

TEST_F(ImportWindow, ACursorFoundInAFileImportsAsACursorWithItsHotSpot) {
  QFile::copy(QStringLiteral(GLYPHORA_TEST_DATA) + "/resources/arrows.cur", Home() + "/arrows.cur");
  Run([](DialogImp& d) {
    ASSERT_EQ(d.LEADImgListImp->count(), 2);
    d.LEADImgListImp->item(1)->setSelected(true);
    d.LEADImgListImp->setCurrentRow(1);
    d.OKButton[0]->click();
  });
  dialogs.files.push_back(FileDialogResult{Home() + "/arrows.cur", 1});
  File(1);  // a cursor file of two images: the import window lists them
  ASSERT_TRUE(shown);
  EXPECT_EQ(W().Icon().Kind, 1);
  EXPECT_EQ(W().Icon().Width, 48);
  EXPECT_EQ(W().Icon().HotSpotX, 40);
  EXPECT_EQ(W().Icon().HotSpotY, 2);
}

TEST_F(ImportWindow, AnIconFromALibraryKeepsItsSourceAndSavesBackOverIt) {
  // A folder and name with capitals: the source is kept as chosen.
  QDir().mkpath(Home() + "/Lib");
  const QString dll = Home() + "/Lib/Icons32.DLL";
  ASSERT_TRUE(QFile::copy(QStringLiteral(GLYPHORA_TEST_DATA) + "/resources/icons32.dll", dll));
  ImportFromFiles(dll, [](DialogImp& d) {
    ASSERT_GE(d.LEADImgListImp->count(), 4);
    d.LEADImgListImp->item(3)->setSelected(true);
    d.LEADImgListImp->setCurrentRow(3);
    d.OKButton[0]->click();
  });
  ASSERT_TRUE(shown);
  Workspace& w = W();
  const IconSourceRecord src = w.IconSource[w.CurIndex];
  EXPECT_TRUE(src.Taken);
  EXPECT_EQ(src.SourcePath, dll);
  EXPECT_GT(src.Position, 0);
  EXPECT_TRUE(editor->Action(QStringLiteral("Menu_FileSelection"), 10)->isEnabled()) << "Save Back";
  // An edit, saved back over the image in the library.
  w.Pic_Image.PSet(1, 1, RGB(1, 2, 3));
  SetIconChanged(true);
  prompter.answers = {MsgResult::Yes};
  const QByteArray before = WholeFile(dll);
  File(10);
  const QByteArray after = WholeFile(dll);
  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(after.mid(src.Position - 1, src.Length), BuildIconFileBytes().mid(22));
  EXPECT_EQ(after.left(src.Position - 1), before.left(src.Position - 1)) << "nothing else of the file changed";
}

TEST_F(ImportWindow, AFoundImageTheReaderRefusesIsReportedAndTheWindowStays) {
  const QString ico = FiveImageIcon();
  ASSERT_FALSE(ico.isEmpty());
  bool stayed = false;
  Run([&](DialogImp& d) {
    // The found image spoilt after the listing.
    WriteFileBytes(AppFolder() + "/IconTempPriv/2.ico", QByteArray(30, '\x01'));
    d.LEADImgListImp->item(1)->setSelected(true);
    d.LEADImgListImp->setCurrentRow(1);
    const size_t asked = prompter.shown.size();
    d.OKButton[0]->click();
    stayed = d.isVisible();
    ASSERT_EQ(prompter.shown.size(), asked + 1);
    EXPECT_EQ(prompter.shown.back().text, "This is not an icon file. Please use [File->Import from...] function.");
  });
  dialogs.files.push_back(FileDialogResult{ico, 1});
  File(1);
  EXPECT_TRUE(stayed);
  EXPECT_EQ(W().File().FileName, "Untitled");
  EXPECT_FALSE(W().File().Changed);
}

TEST_F(ImportWindow, OpenAsksAgainWithTheCommandThatCameHere) {
  ASSERT_TRUE(Pillow("im = Image.new('RGB', (20, 20), (5, 5, 5))\nim.save('o.png')"));
  // From File > Open: File > Open again (its dialog, cancelled).
  Run([](DialogImp& d) { d.OKButton[4]->click(); });
  dialogs.files.push_back(FileDialogResult{Home() + "/o.png", 1});
  File(1);
  ASSERT_TRUE(shown);
  EXPECT_EQ(dialogs.fileRequests.size(), 2u);
  EXPECT_TRUE(dialogs.previewRequests.empty());
  // From Import from Files: the import's Open dialog again.
  dialogs.fileRequests.clear();
  ImportFromFiles(Home() + "/o.png", [](DialogImp& d) { d.OKButton[4]->click(); });
  EXPECT_EQ(dialogs.previewRequests.size(), 2u);
  EXPECT_TRUE(dialogs.fileRequests.empty());
  EXPECT_FALSE(W().File().Changed);
}

TEST_F(ImportWindow, WithoutAPreviewNothingIsImported) {
  const int level = UndoState[W().CurIndex].CurLevel;
  const QImage before = W().Pic_Image.Image();
  EXPECT_FALSE(ImportPictureIntoSlot(QImage(), QImage(), false, 32, 32));
  QImage tiny(1, 1, QImage::Format_RGB32);
  EXPECT_FALSE(ImportPictureIntoSlot(tiny, QImage(), false, 1, 1));
  EXPECT_EQ(UndoState[W().CurIndex].CurLevel, level);
  EXPECT_EQ(W().Pic_Image.Image(), before);
  EXPECT_FALSE(W().File().Changed);
}

TEST_F(ImportWindow, AnUpperCasePngKeepsItsNameAndItsTransparency) {
  ASSERT_TRUE(Pillow("im = Image.new('RGBA', (16, 16), (10, 20, 30, 255))\nim.putpixel((3, 4), (0, 0, 0, 0))\n"
                     "im.save('Shape.PNG', 'PNG')"));
  ImportFromFiles(Home() + "/Shape.PNG", [](DialogImp& d) {
    EXPECT_EQ(d.windowTitle(), "Import from... " + Home() + "/Shape.PNG");
    EXPECT_TRUE(d.PngMaskReady);
    d.OptionSize[0]->click();
    d.OKButton[0]->click();
  });
  ASSERT_TRUE(shown);
  EXPECT_EQ(W().Pic_Mask.Point(3, 4), RGB(255, 255, 255));
  EXPECT_EQ(W().Pic_Mask.Point(4, 4), RGB(0, 0, 0));
}

TEST_F(ImportWindow, AHandedOverPictureAndTheClipboardsBitmapReachTheWindow) {
  ASSERT_TRUE(Pillow("im = Image.new('RGB', (21, 13), (100, 50, 25))\nim.save('given.bmp')"));
  QSize seen;
  Run([&](DialogImp& d) { seen = d.wpdlx2->Control().Image().size(); });
  QString path = Home() + "/given.bmp";
  LoadExternalFile(path);  // a file handed over by a second start
  EXPECT_EQ(seen, QSize(21, 13));

  // Import from System Clipboard: the window shows the clipboard's bitmap,
  // which is there again afterwards; no keeper file is written.
  QImage held(9, 7, QImage::Format_RGB32);
  held.fill(qRgb(3, 4, 5));
  QGuiApplication::clipboard()->setImage(held);
  seen = {};
  Run([&](DialogImp& d) {
    seen = d.wpdlx2->Control().Image().size();
    EXPECT_FALSE(QFileInfo::exists(AppFolder() + "/SaveClipboardtemp.bmp"));
    d.OptionSize[0]->click();
    d.OKButton[0]->click();
  });
  Menu_File_Click();
  editor->ApplyControls();
  File(8);
  EXPECT_EQ(seen, QSize(9, 7));
  EXPECT_EQ(W().Icon().Width, 16);
  EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32), held);
  EXPECT_FALSE(editor->Action(QStringLiteral("Menu_FileSelection"), 10)->isEnabled()) << "no Save Back";
}

TEST_F(ImportWindow, ThePreviewWindowGoesBackWhereItWas) {
  ASSERT_TRUE(Pillow("im = Image.new('RGB', (30, 30), (1, 2, 3))\nim.save('w.png')"));
  PreviewWindow& p = PreviewWindowState();
  p.Visible = true;
  p.Left = 4500;
  p.Top = 2100;
  ImportFromFiles(Home() + "/w.png", [&](DialogImp& d) {
    EXPECT_EQ(p.Caption, " 32 x 32") << "the window shows the import's preview";
    d.OKButton[1]->click();
  });
  ASSERT_TRUE(shown);
  EXPECT_EQ(p.Left, 4500);
  EXPECT_EQ(p.Top, 2100);
  EXPECT_TRUE(p.Visible);
}

TEST_F(ImportWindow, TheListIsFilledOnceNotOnEveryActivation) {
  const QString ico = FiveImageIcon();
  ASSERT_FALSE(ico.isEmpty());
  Run([](DialogImp& d) {
    ASSERT_EQ(d.LEADImgListImp->count(), 5);
    d.LEADImgListImp->item(4)->setSelected(true);
    // Back from a message box: the window is activated and shown again.
    QFile::remove(AppFolder() + "/IconTempPriv/1.ico");
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&d, &activate);
    d.hide();
    d.show();
    EXPECT_EQ(d.LEADImgListImp->count(), 5);
    EXPECT_TRUE(d.LEADImgListImp->item(4)->isSelected()) << "the selection is kept";
    EXPECT_FALSE(QFileInfo::exists(AppFolder() + "/IconTempPriv/1.ico")) << "the file was not scanned again";
  });
  dialogs.files.push_back(FileDialogResult{ico, 1});
  File(1);
  EXPECT_TRUE(shown);
}

TEST_F(ImportWindow, CopyPasteReloadAndAllInPictureMode) {
  const QImage pillow = PillowPicture("cp.png",
                                      "im = Image.new('RGB', (60, 50))\n"
                                      "for y in range(50):\n"
                                      "  for x in range(60):\n"
                                      "    im.putpixel((x, y), (x * 4, y * 5, 9))");
  ASSERT_FALSE(pillow.isNull());
  QClipboard* board = QGuiApplication::clipboard();
  ImportFromFiles(Home() + "/cp.png", [&](DialogImp& d) {
    const QImage whole = d.wpdlx2->Control().Image();
    // No rectangle: the whole picture goes to the clipboard.
    d.OKButton[2]->click();
    EXPECT_EQ(board->image().convertToFormat(QImage::Format_RGB32), whole);
    EXPECT_TRUE(d.OKButton[3]->isEnabled());
    EXPECT_EQ(d.LabelIcon->text(), "Picture Size: 60 x 50");
    // A rectangle, then All: the region last taken (the whole picture).
    QWidget* surface = d.wpdlx2->Surface();
    QTest::mousePress(surface, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(surface, QPoint(20, 25));
    QTest::mouseRelease(surface, Qt::LeftButton, {}, QPoint(20, 25));
    d.OKButton[6]->click();
    EXPECT_EQ(d.LabelXY->text(), "00,00");
    EXPECT_EQ(d.LabelWH->text(), "60 x 50");
    d.OKButton[2]->click();
    EXPECT_EQ(board->image().convertToFormat(QImage::Format_RGB32), whole);
    // Paste puts the clipboard's picture in; Reload the file's again.
    QImage other(7, 3, QImage::Format_RGB32);
    other.fill(qRgb(1, 1, 1));
    board->setImage(other);
    d.OKButton[3]->click();
    EXPECT_EQ(d.wpdlx2->Control().Image().size(), QSize(7, 3));
    EXPECT_FALSE(d.PreviewShown);
    EXPECT_EQ(d.LabelIcon->text(), "Picture Size: 7 x 3");
    d.OKButton[5]->click();
    EXPECT_EQ(d.wpdlx2->Control().Image(), whole);
    EXPECT_TRUE(d.LabelWH->text().isEmpty());
  });
  ASSERT_TRUE(shown);
  EXPECT_FALSE(W().File().Changed);
}

TEST_F(ImportWindow, AllSelectsEveryIconAndA256IconShowsItsLabels) {
  ASSERT_TRUE(HaveOutside({Outside::Icotool}));
  ASSERT_TRUE(Pillow("Image.new('RGBA', (256, 256), (9, 90, 200, 128)).save('big.png')\n"
                     "Image.new('RGB', (256, 256), (9, 90, 200)).save('flat.png')\n"
                     "im = Image.new('RGBA', (16, 16))\n"
                     "for k in range(256): im.putpixel((k % 16, k // 16), (k, 2, 3, k))\n"
                     "im.save('small.png')"));
  ASSERT_EQ(RunProgram("icotool", {"-c", "-o", Home() + "/v.ico", "-r", Home() + "/big.png", "-r", Home() + "/flat.png",
                                   Home() + "/small.png"}),
            0);
  Run([](DialogImp& d) {
    ASSERT_EQ(d.LEADImgListImp->count(), 3);
    struct Case {
      int row;
      const char* size;
      const char* depth;
    };
    for (const Case& c : {Case{0, "Icon Size: 256 x 256 (Vista)", "Color Depth: 32-Bit Colors"},
                          Case{1, "Icon Size: 256 x 256 (Vista)", "Color Depth: True Colors"},
                          Case{2, "Icon Size: 16 x 16", "Color Depth: 32-Bit Colors"}}) {
      d.LEADImgListImp->clearSelection();
      d.LEADImgListImp->item(c.row)->setSelected(true);
      d.LEADImgListImp->setCurrentRow(c.row);
      EXPECT_EQ(d.LabelIcon->text(), c.size) << c.row;
      EXPECT_EQ(d.LabelDepth->text(), c.depth) << c.row;
    }
    EXPECT_EQ(d.TargetWidth, 16) << "the chosen icon's own size";
    d.OKButton[6]->click();
    EXPECT_EQ(d.LEADImgListImp->selectedItems().size(), 3);
    EXPECT_EQ(ImportChosen, 1);
    EXPECT_TRUE(d.OKButton[7]->isEnabled());
  });
  dialogs.files.push_back(FileDialogResult{Home() + "/v.ico", 1});
  File(1);
  ASSERT_TRUE(shown);
}

// A file in which the search finds no icon is refused with the message
// alone, before anything is asked: no import window ever stands (a modal
// window that closed itself while it was being shown once stayed on the
// screen unpainted and took all input).  File > Open and a hand-over.
TEST_F(ImportWindow, AFileWithoutIconsSaysSoAndImportsNothing) {
  WriteFileBytes(Home() + "/empty.dll", QByteArray(300, 'z'));
  WriteFileBytes(Home() + "/empty.ico", QByteArray());
  // A directory that promises three images, cut off after its first entry.
  WriteFileBytes(Home() + "/cut.ico", QByteArray::fromHex("000001000300101000000100200068040000"));
  struct Case {
    const char* name;
    bool handOver;
  };
  for (const Case& c : {Case{"empty.dll", false}, Case{"empty.ico", false}, Case{"cut.ico", false},
                        Case{"empty.ico", true}, Case{"cut.ico", true}}) {
    SCOPED_TRACE(std::string(c.name) + (c.handOver ? " handed over" : " opened"));
    PencilStroke(*editor, 3);
    const QImage before = W().Pic_Image.Image();
    const int16_t slot = W().CurIndex;
    prompter.shown.clear();
    Run([](DialogImp&) {});
    QString path = Home() + "/" + c.name;
    if (c.handOver) {
      LoadExternalFile(path);
    } else {
      dialogs.files.push_back(FileDialogResult{path, 1});
      File(1);
    }
    EXPECT_FALSE(shown) << "no import window";
    for (QWidget* top : QApplication::topLevelWidgets())
      EXPECT_FALSE(top->isVisible() && top != editor.get() && top->isModal()) << top->objectName().toStdString();
    ASSERT_EQ(prompter.shown.size(), 1u) << "no question about the slot's changes first";
    EXPECT_EQ(prompter.shown[0].text, "No icon found in this file.");
    EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Information);
    Pic_Icons_MouseDown(slot, 1, 0, 0, 0);
    EXPECT_EQ(W().Pic_Image.Image(), before);
    EXPECT_TRUE(W().File().Changed);
  }
}

// The window that finds nothing to list as it is shown closes once it
// stands: neither it nor its system window is left on the screen.
TEST_F(ImportWindow, AWindowWithNothingToListEndsOnceItStands) {
  ImportKind = 2;
  ImportPath = Home() + "/gone.ico";
  ImportList().clear();
  DialogImp d(MainWindow());
  d.show();
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
  EXPECT_TRUE(d.Closed());
  EXPECT_FALSE(d.isVisible());
  EXPECT_FALSE(d.windowHandle() && d.windowHandle()->isVisible()) << "a system window left standing, unpainted";
  ImportPath.clear();
}

// Import Multi Icons fills the slots from the current one to the last and
// then says how many of the selected images found no slot.
TEST_F(ImportWindow, ImportMultiIconsNamesTheImagesThatFoundNoSlot) {
  const QString ten = ManyImageIcon("ten.ico", 10);
  struct Case {
    int start;
    const char* message;
  };
  for (const Case& c : {Case{0, nullptr}, Case{1, "1 image was not imported: no free slot is left."},
                        Case{7, "7 images were not imported: no free slot is left."}}) {
    SCOPED_TRACE(c.start);
    for (int s = 0; s < kSlots; ++s) W().OpenFiles[s].Changed = kFalse;
    Pic_Icons_MouseDown(static_cast<int16_t>(c.start), 1, 0, 0, 0);
    prompter.shown.clear();
    ImportEveryImage(ten);
    ASSERT_TRUE(shown);
    EXPECT_EQ(W().CurIndex, 9);
    for (int s = c.start; s < kSlots; ++s) {
      const int k = s - c.start;
      const Picture& stored = s == W().CurIndex ? W().Pic_Image : W().ImageImageTemp[s];
      EXPECT_EQ(stored.Point(3, 3), RGB(k, 255 - k, 7)) << "slot " << s << " holds image " << k + 1;
    }
    if (!c.message) {
      EXPECT_TRUE(prompter.shown.empty());
      continue;
    }
    ASSERT_EQ(prompter.shown.size(), 1u);
    EXPECT_EQ(prompter.shown[0].text, c.message);
    EXPECT_EQ(prompter.shown[0].icon, MsgIcon::Information);
  }
}

// A changed slot whose changes the user keeps gets no image, and that image
// is counted with the ones that found no slot; each slot is asked about its
// changes once in one import, the current one included.
TEST_F(ImportWindow, ImportMultiIconsCountsTheImagesOfKeptSlotsAndAsksOncePerSlot) {
  const QString ten = ManyImageIcon("ten.ico", 10);
  struct Case {
    int start;
    int kept;  // the changed slot answered No
    const char* message;
  };
  for (const Case& c : {Case{0, 3, "1 image was not imported."}, Case{7, 8, "8 images were not imported."}}) {
    SCOPED_TRACE(c.start);
    for (int s = 0; s < kSlots; ++s) W().OpenFiles[s].Changed = kFalse;
    Pic_Icons_MouseDown(static_cast<int16_t>(c.start), 1, 0, 0, 0);
    W().OpenFiles[c.start].Changed = kTrue;
    W().OpenFiles[c.kept].Changed = kTrue;
    const uint32_t keptPixel = W().ImageImageTemp[c.kept].Point(3, 3);
    prompter.shown.clear();
    prompter.answers = {MsgResult::Yes, MsgResult::No};
    ImportEveryImage(ten);
    ASSERT_TRUE(shown);
    std::vector<std::string> asked;
    for (const MsgRequest& r : prompter.shown)
      if (r.text.endsWith("Discard changes?")) asked.push_back(r.text.section(QChar(13), 0, 0).toStdString());
    EXPECT_EQ(asked, (std::vector<std::string>{"Icon: No." + std::to_string(c.start + 1),
                                               "Icon: No." + std::to_string(c.kept + 1)}));
    for (int s = c.start; s < kSlots; ++s) {
      const Picture& stored = s == W().CurIndex ? W().Pic_Image : W().ImageImageTemp[s];
      const int k = s - c.start;
      EXPECT_EQ(stored.Point(3, 3), s == c.kept ? keptPixel : RGB(k, 255 - k, 7)) << "slot " << s;
    }
    ASSERT_FALSE(prompter.shown.empty());
    EXPECT_EQ(prompter.shown.back().text.toStdString(), c.message);
    EXPECT_EQ(prompter.shown.back().icon, MsgIcon::Information);
  }
}

// A long list (a program file may hold well over a thousand images) opens
// at its first icon, and the panel on the right keeps its place whatever
// the list and the labels show.
TEST_F(ImportWindow, ALongListOpensAtItsFirstIconAndThePanelStaysPut) {
  std::vector<int> places;
  for (int n : {2, 300}) {
    SCOPED_TRACE(n);
    Run([&](DialogImp& d) {
      QApplication::processEvents();
      QListWidget* list = d.LEADImgListImp;
      ASSERT_EQ(list->count(), n);
      EXPECT_EQ(list->verticalScrollBar()->isVisible(), n > 2);
      EXPECT_EQ(list->verticalScrollBar()->value(), list->verticalScrollBar()->minimum());
      EXPECT_TRUE(list->viewport()->rect().contains(list->visualItemRect(list->item(0))));
      QWidget* panel = d.FrameSize;
      places.push_back(panel->mapTo(&d, QPoint()).x());
      list->item(1)->setSelected(true);
      list->setCurrentRow(1);
      QApplication::processEvents();
      EXPECT_FALSE(d.LabelIcon->text().isEmpty());
      places.push_back(panel->mapTo(&d, QPoint()).x());
      d.resize(100, 100);  // the window keeps its least size
      EXPECT_GE(d.width(), 9960 / 15);
      EXPECT_GE(d.height(), 6240 / 15);
    });
    dialogs.files.push_back(FileDialogResult{ManyImageIcon(QString("m%1.ico").arg(n), n), 1});
    File(1);
    ASSERT_TRUE(shown);
  }
  ASSERT_EQ(places.size(), 4u);
  for (int x : places) EXPECT_EQ(x, places[0]);
}

// A list longer than the window's first step fills from a timer: the
// window stands before the list is whole, opens at its first icon and stays
// there; "All" takes every icon, the ones still to come too; and item i
// imports found icon i + 1 (icon k of the file is red k mod 256, green
// 255 - k mod 256).
TEST_F(ImportWindow, ALongListFillsAfterTheWindowComesAndItemIImportsIconIPlusOne) {
  constexpr int n = 3000, pick = 2999;
  const QString file = ManyImageIcon("long.ico", n);
  Run([&](DialogImp& d) {
    QListWidget* list = d.LEADImgListImp;
    EXPECT_GT(list->count(), 0);
    EXPECT_LT(list->count(), n) << "the window came before the list was whole";
    EXPECT_EQ(d.LabelDepth->text(), "Total: 3000");
    d.OKButton[6]->click();  // All
    EXPECT_EQ(list->count(), n);
    EXPECT_EQ(list->selectedItems().size(), n);
    QApplication::processEvents();
    EXPECT_EQ(list->verticalScrollBar()->value(), list->verticalScrollBar()->minimum());
    EXPECT_TRUE(list->viewport()->rect().contains(list->visualItemRect(list->item(0))));
    list->clearSelection();
    list->item(pick)->setSelected(true);
    list->setCurrentRow(pick);
    EXPECT_EQ(list->item(pick)->text(), "16 x 16 - 32bitColors");
    const QImage thumb = list->item(pick)->icon().pixmap(16, 16).toImage();
    ASSERT_EQ(thumb.size(), QSize(16, 16));
    EXPECT_EQ(thumb.pixel(3, 3), qRgb(pick % 256, 255 - pick % 256, 7));
    d.OKButton[0]->click();
  });
  dialogs.files.push_back(FileDialogResult{file, 1});
  File(1);
  ASSERT_TRUE(shown);
  ASSERT_EQ(W().Icon().Width, 16);
  EXPECT_EQ(W().Pic_Image.Point(3, 3), RGB(pick % 256, 255 - pick % 256, 7));
}

// A library whose groups name its three images 1.5 million times
// (tests/data/resources/fanout.icl): File > Open lists its first icons, the
// window comes while the list fills, and Cancel ends it there: nothing is
// imported and the slot stays as it was.
TEST_F(ImportWindow, CancelEndsTheWindowWhileALongListFills) {
  ASSERT_TRUE(QFile::copy(QStringLiteral(GLYPHORA_TEST_DATA "/resources/fanout.icl"), Home() + "/fanout.icl"));
  const QImage before = W().Pic_Image.Image();
  Run([&](DialogImp& d) {
    EXPECT_EQ(d.LabelDepth->text(), "Total: " + QString::number(kMaxFoundIcons));
    QListWidget* list = d.LEADImgListImp;
    const int first = list->count();
    ASSERT_TRUE(TurnUntil([&] { return list->count() > first; })) << "the list fills on";
    const int atCancel = list->count();
    EXPECT_LT(atCancel, kMaxFoundIcons);
    d.OKButton[1]->click();  // Cancel
    EXPECT_FALSE(d.isVisible());
    for (int k = 0; k < 10; ++k) QApplication::processEvents();
    EXPECT_EQ(list->count(), atCancel) << "the filling ended with the window";
  });
  dialogs.files.push_back(FileDialogResult{Home() + "/fanout.icl", 1});
  File(1);
  ASSERT_TRUE(shown);
  EXPECT_TRUE(prompter.shown.empty());
  EXPECT_EQ(W().Pic_Image.Image(), before);
  EXPECT_FALSE(W().File().Changed);
}

// The user's picture on the clipboard when an import starts is there again
// when it ends, whatever the import window put on the clipboard meanwhile;
// on an X server another program (xclip) reads it back with its alpha.
TEST_F(ImportWindow, TheUsersClipboardPictureComesBackWhateverTheWindowCopied) {
  ASSERT_TRUE(Pillow("im = Image.new('RGB', (30, 30), (1, 200, 3))\nim.save('c.png')"));
  const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb");
  if (x11) ASSERT_TRUE(HaveOutside({Outside::Xclip}));
  QImage user(6, 5, QImage::Format_ARGB32);
  const QString userPng = Home() + "/user.png";
  auto board = [&] {
    if (!x11) return QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_ARGB32);
    QProcess xclip;
    xclip.start("xclip", {"-selection", "clipboard", "-t", "image/png", "-o"});
    // This process may own the clipboard: it answers while xclip waits.
    EXPECT_TRUE(TurnUntil([&] { return xclip.state() == QProcess::NotRunning; })) << "xclip never ended";
    return QImage::fromData(xclip.readAllStandardOutput()).convertToFormat(QImage::Format_ARGB32);
  };
  for (const int ending : {0, 1}) {  // Import Now, Cancel
    SCOPED_TRACE(ending);
    // Each round's picture is its own: the program still holds the last
    // round's once it has put it back.
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 6; ++x)
        user.setPixel(x, y, qRgba(40 * x, 50 * y, 99 + 100 * ending, x == 2 && y == 3 ? 128 : 255));
    ASSERT_TRUE(user.save(userPng));
    if (x11) {
      // xclip takes the clipboard from a child it leaves behind, after the
      // command has ended: the window's Copy comes once this round's picture
      // is on the clipboard and the program has heard that it lost it.
      ASSERT_EQ(QProcess::execute("xclip", {"-selection", "clipboard", "-t", "image/png", "-i", userPng}), 0);
      ASSERT_TRUE(TurnUntil([&] {
        const QClipboard* held = QGuiApplication::clipboard();
        return !held->ownsClipboard() && held->image().convertToFormat(QImage::Format_ARGB32) == user;
      })) << "xclip never took the clipboard";
    } else {
      QGuiApplication::clipboard()->setImage(user);
    }
    ASSERT_EQ(board(), user);
    ImportFromFiles(Home() + "/c.png", [&](DialogImp& d) {
      d.OKButton[2]->click();  // Copy to Clipboard: the import's picture
      EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(30, 30));
      d.OKButton[static_cast<size_t>(ending)]->click();
    });
    ASSERT_TRUE(shown);
    EXPECT_EQ(board(), user) << "the user's own picture, alpha and all";
    SetIconChanged(false);
  }
}

// The import's Open dialog stands 30 pixels below the main window's top,
// centred on the screen less 26 pixels.
TEST_F(ImportWindow, TheImportsOpenDialogStandsBelowTheMainWindowsTop) {
  editor->showNormal();
  editor->setGeometry(60, 170, 900, 700);
  QApplication::processEvents();
  const int top = editor->frameGeometry().top();
  ASSERT_GT(top, 0);
  dialogs.previewScripts.push_back({{}, std::nullopt, {}});
  File(7);
  ASSERT_EQ(dialogs.previewRequests.size(), 1u);
  EXPECT_EQ(dialogs.previewRequests[0].geometry, QRect((1280 - 547) / 2 - 26, top + 30, 547, 416));
}

}  // namespace
}  // namespace gly
