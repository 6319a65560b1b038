#pragma once
// The program's style: the desktop's own, except for the pictures of the
// extension buttons of menu and tool bars, which it reads as the PNG files
// they are.  The common style reads them through a reader that first asks
// every image plugin whether it knows the file: every plugin and the
// libraries behind it would be loaded while the main window's menu bar is
// made, before the window first shows.
#include <QProxyStyle>

namespace gly {

class ProgramStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
};

}  // namespace gly
