#pragma once
// Fixtures for the tests of the open-icon strip, the preview window and the
// hand-over of files: small icon files made with the program's own writer,
// and drops as the shell makes them.
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <atomic>
#include <memory>
#include <thread>

#include "TestSupport.h"
#include "app/SingleInstance.h"
#include "platform/AppFolder.h"
#include "document/Workspace.h"
#include "canvas/CanvasView.h"
#include "iconfile/IconWriter.h"

namespace gly::test {

// The colour an icon made by WriteTestIcon has at (x, y): every icon of its
// own id differs from every other.
inline Rgb TestIconColour(int id, int x, int y) { return RGB((id * 40 + x) & 255, (90 + y) & 255, (id * 7) & 255); }

// Writes an icon of size x size pixels, 24 (or 32) bits per pixel, to path:
// its colours from TestIconColour, pixel (1, 1) transparent, the others
// opaque.  The current slot serves as the scratch (make the run afterwards).
inline bool WriteTestIcon(const QString& path, int id, int size = 16, int bits = 24) {
  Workspace& w = W();
  IconRecord& ic = w.Icon();
  ic.Width = ic.Height = static_cast<int16_t>(size);
  ic.BitCount = static_cast<int16_t>(bits);
  SetPicSize(QStringLiteral("3"));
  if (bits == 32) w.Pic_TempXP = Picture(size, size, RGB(0, 0, 0));  // the alpha picture: 255 - alpha
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const bool clear = x == 1 && y == 1;
      w.Pic_Image.SetPixel(x, y, clear ? RGB(0, 0, 0) : TestIconColour(id, x, y));
      w.Pic_Mask.SetPixel(x, y, clear ? RGB(255, 255, 255) : RGB(0, 0, 0));
      if (clear && bits == 32) w.Pic_TempXP.SetPixel(x, y, RGB(255, 255, 255));
    }
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(BuildIconFileBytes()) > 0;
}

// A drop of these paths from the shell.
inline std::unique_ptr<QMimeData> FileDrop(const QStringList& paths) {
  auto data = std::make_unique<QMimeData>();
  QList<QUrl> urls;
  for (const QString& p : paths) urls << QUrl::fromLocalFile(p);
  data->setUrls(urls);
  return data;
}

// A later start hands `path` over to the running window, which listens
// already; true once the window has taken the file in.
inline bool HandOverFromALaterStart(const QString& path) {
  std::atomic<bool> done = false;
  std::thread later([&] {
    QStringList files{path};
    HandToRunningCopy(files);
    done = true;
  });
  const QString queue = AppFolder() + "/HandOver.queue";
  const bool opened = TurnUntil([&] { return done.load() && !QFileInfo::exists(queue); });
  later.join();
  return opened;
}

}  // namespace gly::test
