/*
 * A proxy style that builds only the two toolbar extension icons itself, from Qt's built-in
 * common-style PNGs at three sizes each, and passes every other icon to the base style. The reader
 * has its format fixed to png and detection turned off, so it never asks the image plugins about
 * the files.
 */
#include "platform/forms/ProgramStyle.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QStyleOption>
#include <QWidget>
#include <array>

namespace gly {

QIcon ProgramStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                 const QWidget* widget) const {
  // The direction comes from the option, else from the widget, else from the application.
  const bool rtl = option ? option->direction == Qt::RightToLeft
                          : (widget ? widget->layoutDirection() : QGuiApplication::layoutDirection()) == Qt::RightToLeft;
  QString name;
  std::array<int, 3> sizes{};
  if (standardIcon == SP_ToolBarHorizontalExtensionButton) {
    name = rtl ? QStringLiteral("toolbar-ext-h-rtl-%1.png") : QStringLiteral("toolbar-ext-h-%1.png");
    sizes = {8, 16, 32};
  } else if (standardIcon == SP_ToolBarVerticalExtensionButton) {
    // Only the horizontal button has a right-to-left picture.
    name = QStringLiteral("toolbar-ext-v-%1.png");
    sizes = {5, 10, 20};
  } else {
    return QProxyStyle::standardIcon(standardIcon, option, widget);
  }
  QIcon icon;
  for (int size : sizes) {
    // For example, the vertical button at size 10 reads toolbar-ext-v-10.png.
    QImageReader reader(QStringLiteral(":/qt-project.org/styles/commonstyle/images/") + name.arg(size), "png");
    reader.setAutoDetectImageFormat(false);
    const QImage picture = reader.read();
    // If any one size fails, the base style's icon is returned instead of a partial set.
    if (picture.isNull()) return QProxyStyle::standardIcon(standardIcon, option, widget);
    icon.addPixmap(QPixmap::fromImage(picture));
  }
  return icon;
}

}  // namespace gly
