/*
 * Binds a QTabBar to the TabStripXP strip both ways: a click selects strip item index + 1, and the
 * strip's changed callback makes the bar follow its selection and visibility.
 */
#include "colour/forms/ChannelTabBar.h"

#include <QSignalBlocker>
#include <QWheelEvent>

#include "colour/ChannelTabs.h"

namespace gly {

ChannelTabBar::ChannelTabBar(QWidget* parent) : QTabBar(parent) {
  setObjectName(QStringLiteral("TabStripXP"));
  for (int i = 1; i <= ChannelTabStrip::kTabs; ++i) addTab(ChannelTabStrip::Caption(i));
  Follow();
  connect(this, &QTabBar::currentChanged, this, [](int index) { TabStripXP().Select(index + 1); });
  TabStripXP().changed = [this] { Follow(); };
}

ChannelTabBar::~ChannelTabBar() { TabStripXP().changed = nullptr; }

void ChannelTabBar::wheelEvent(QWheelEvent* event) { event->ignore(); }

void ChannelTabBar::Follow() {
  // Blocking signals keeps this follow from echoing back into Select.
  const QSignalBlocker block(this);
  setCurrentIndex(TabStripXP().SelectedItem() - 1);
  setVisible(TabStripXP().Visible());
}

}  // namespace gly
