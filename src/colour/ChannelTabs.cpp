/*
 * Holds the channel tab strip's selection and visibility and tells one listener after each change.
 * Only Select also runs TabStripXP_Click, so code that merely mirrors the slot's Channel uses
 * Follow to avoid a second redraw.
 */
#include "colour/ChannelTabs.h"

#include "colour/Alpha.h"

namespace gly {

QString ChannelTabStrip::Caption(int index) {
  static const char* const kNames[kTabs] = {"Color Channel", "Alpha Channel", "Composite Channel"};
  // Index 0 or beyond 3 yields an empty caption.
  if (index < 1 || index > kTabs) return QString();
  return QStringLiteral("    ") + QLatin1String(kNames[index - 1]) + QStringLiteral("    ");
}

void ChannelTabStrip::Select(int index) {
  if (index < 1 || index > kTabs || index == selected_) return;
  selected_ = index;
  Notify();
  TabStripXP_Click();
}

void ChannelTabStrip::Follow(int index) {
  if (index < 1 || index > kTabs || index == selected_) return;
  selected_ = index;
  Notify();
}

void ChannelTabStrip::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  Notify();
}

ChannelTabStrip& TabStripXP() {
  static ChannelTabStrip strip;
  return strip;
}

}  // namespace gly
