#include "platform/ShownText.h"

#include <QTextDocument>

namespace gly {

namespace {
const QString kPlaceholder = QStringLiteral("[*]");
const QString kPlaceholderTwice = QStringLiteral("[*][*]");
}  // namespace

QString MenuText(const QString& text) {
  return QString(text).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QString MenuTextRead(const QString& menuText) {
  return QString(menuText).replace(QStringLiteral("&&"), QStringLiteral("&"));
}

QString WindowTitleText(const QString& title) { return QString(title).replace(kPlaceholder, kPlaceholderTwice); }

QString WindowTitleRead(const QString& windowTitle) {
  return QString(windowTitle).replace(kPlaceholderTwice, kPlaceholder);
}

QString ToolTipText(const QString& text) {
  // A tool tip guesses: it shows markup only where the text looks like it.
  if (!Qt::mightBeRichText(text)) return text;
  return Qt::convertFromPlainText(text, Qt::WhiteSpaceNoWrap);
}

}  // namespace gly
