#pragma once
// Shared pieces of the File menu, Save as and common-dialog tests: a fresh
// run with the file commands' state reset, test icons in the current slot,
// and outside readers.
#include <QDir>
#include <QFile>
#include <QString>
#include <string>
#include <vector>

#include "Outside.h"
#include "TestSupport.h"
#include "app/Background.h"
#include "document/EditorControls.h"
#include "app/Settings.h"
#include "document/SettingsFile.h"
#include "document/Workspace.h"
#include "canvas/CanvasView.h"
#include "colour/ColourValues.h"
#include "effects/FillTransparent.h"
#include "iconfile/CommonDialogs.h"
#include "iconfile/FileCalls.h"
#include "commands/FileMenu.h"
#include "iconfile/ImportFlow.h"
#include "iconfile/SaveAs.h"
#include "import/ImportState.h"
#include "platform/Dialogs.h"
#include "platform/Prompter.h"

namespace gly::test {

// A fresh run with the settings file open and every File-menu, Save as and
// dialog memory back at its start value.
inline void StartFileRun() {
  StartRun();
  ResetEditorControls();
  ResetSettingsState();
  ResetBackground();
  OpenIconFileList();
  ResetFileMenu();
  ResetFileCalls();
  CommonDialog1() = CommonDialogControl{};
  SaveAsFolder.clear();
  SaveAsName.clear();
  SaveAsFilterIndex = 0;
  JpgQuality = 50;
  JpgProgressive = 0;
  JpgGrayscale = 0;
  SetDialogJpgRunner(nullptr);
  ImportPath.clear();
  ImportKind = 0;
  LastImportRequest().clear();
}

// The current slot becomes a test icon of the given size and depth: smooth
// colours in steps (at most 176 of them, so that a GIF can hold them all;
// four colours in blocks for palette depths), a transparent
// top-left triangle and, for 32 bits, an alpha that rises from left to right.
inline void MakeTestIcon(int size, int bits) {
  Workspace& w = W();
  IconRecord& ic = w.Icon();
  ic.Width = static_cast<int16_t>(size);
  ic.Height = static_cast<int16_t>(size);
  ic.BitCount = static_cast<int16_t>(bits);
  SetPicSize(QStringLiteral("3"));
  w.Pic_TempXP = Picture(size, size, 0);
  static const Rgb kBlocks[4] = {RGB(200, 30, 40), RGB(20, 160, 60), RGB(30, 40, 220), RGB(250, 250, 0)};
  if (bits <= 8) {
    PaletteRow& row = w.Palette();
    row[kPaletteBase] = 0;
    for (int k = 0; k < 4; ++k) row[kPaletteBase + 1 + k] = kBlocks[k];
    ic.ColorsUsed = 5;
  }
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const bool transparent = x + y < size / 3;
      Rgb c = bits <= 8 ? kBlocks[(x / 4 + y / 4) % 4] : RGB(40 + 12 * (x / 2), 60 + 15 * (y / 3), 200 - 6 * (x / 2));
      if (transparent) c = 0;
      w.Pic_Image.SetPixel(x, y, c);
      w.Pic_Mask.SetPixel(x, y, transparent ? 0xFFFFFF : 0);
      const int alpha = transparent ? 0 : (bits == 32 ? 60 + (195 * x) / (size - 1) : 255);
      w.Pic_TempXP.SetPixel(x, y, RGB(255 - alpha, 255 - alpha, 255 - alpha));
    }
  w.Imag_XpCopy[1] = w.Pic_TempXP;
  w.ImageImageTemp[w.CurIndex] = w.Pic_Image;
  w.ImageMaskTemp[w.CurIndex] = w.Pic_Mask;
}

// One pixel as "rrggbbaa".
inline std::string Rgba(Rgb c, int alpha) {
  char buf[10];
  std::snprintf(buf, sizeof buf, "%02x%02x%02x%02x", RedOf(c), GreenOf(c), BlueOf(c), alpha);
  return buf;
}

// An image read by an outside reader (tests/support/readimage.py).
struct OutsideImage {
  int width = 0, height = 0;
  std::vector<std::vector<std::string>> px;  // rows of "rrggbbaa"
  bool ok = false;
  int R(int x, int y) const { return std::stoi(px[y][x].substr(0, 2), nullptr, 16); }
  int G(int x, int y) const { return std::stoi(px[y][x].substr(2, 2), nullptr, 16); }
  int B(int x, int y) const { return std::stoi(px[y][x].substr(4, 2), nullptr, 16); }
  int A(int x, int y) const { return std::stoi(px[y][x].substr(6, 2), nullptr, 16); }
};

inline OutsideImage ReadOutside(const QString& reader, const QString& path, QString* log = nullptr,
                                std::source_location where = std::source_location::current()) {
  QString out;
  const int rc = RunReadImage(reader, path, &out, where);
  if (log) *log = out;
  OutsideImage img;
  if (rc != 0) return img;
  QStringList lines = out.split('\n', Qt::SkipEmptyParts);
  // Lines before the size line are warnings of the reader.
  while (!lines.isEmpty() && lines.first().split(' ').size() != 2) lines.removeFirst();
  if (lines.isEmpty()) return img;
  const QStringList size = lines.takeFirst().split(' ');
  img.width = size.value(0).toInt();
  img.height = size.value(1).toInt();
  for (const QString& line : lines) {
    std::vector<std::string> row;
    for (const QString& word : line.split(' ')) row.push_back(word.toStdString());
    if (static_cast<int>(row.size()) == img.width) img.px.push_back(row);
  }
  img.ok = static_cast<int>(img.px.size()) == img.height;
  return img;
}

inline QByteArray FileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace gly::test
