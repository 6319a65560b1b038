#include "platform/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>

#include "platform/XSelection.h"

namespace gly::Clipboard {

namespace {

QClipboard* Board() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return nullptr;
  return QGuiApplication::clipboard();
}

}  // namespace

void SetImage(const QImage& image) {
  if (QClipboard* c = Board()) c->setImage(image.convertToFormat(QImage::Format_RGB32));
}

QImage Held() {
  QClipboard* c = Board();
  if (!c) return {};
  const QMimeData* data = c->mimeData();
  if (!data || !data->hasImage()) return {};
  return qvariant_cast<QImage>(data->imageData());
}

void PutBack(const QImage& image) {
  QClipboard* c = Board();
  if (!c || image.isNull() || Held() == image) return;
  c->setImage(image);
}

QImage Image() {
  const QImage in = Held();
  if (in.isNull()) return {};
  if (!in.hasAlphaChannel()) return in.convertToFormat(QImage::Format_RGB32);
  QImage out(in.size(), QImage::Format_RGB32);
  out.fill(Qt::white);
  QPainter p(&out);
  p.drawImage(0, 0, in);
  return out;
}

bool HasImage() {
  QClipboard* c = Board();
  if (!c) return false;
  // An X clipboard that nobody owns offers nothing; Qt would first load every
  // image plugin to learn which types it reads.
  if (XClipboardHasNoOwner()) return false;
  const QMimeData* data = c->mimeData();
  // The same answer as hasImage(), which asks the system once for every
  // image type Qt reads (on X a round trip each); the list of formats holds
  // Qt's image type whenever one of them is offered, and is asked once.
  return data && data->formats().contains(QStringLiteral("application/x-qt-image"));
}

void SetText(const QString& text) {
  if (QClipboard* c = Board()) c->setText(text);
}

}  // namespace gly::Clipboard
