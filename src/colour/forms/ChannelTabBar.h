#pragma once
// The widget of the channel tab strip TabStripXP: a QTabBar that shows the
// strip's state (colour/ChannelTabs.h) and hands the user's clicks to it.
#include <QTabBar>

namespace gly {

class ChannelTabBar : public QTabBar {
  Q_OBJECT
 public:
  explicit ChannelTabBar(QWidget* parent = nullptr);
  ~ChannelTabBar() override;

 protected:
  // A wheel notch over the tabs is no choice of a channel (a choice lands a
  // floating block): it passes on to the canvas area behind.
  void wheelEvent(QWheelEvent* event) override;

 private:
  void Follow();
};

}  // namespace gly
