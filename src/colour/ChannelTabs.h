#pragma once
// The channel tab strip TabStripXP above the canvas: tab 1 "Color Channel",
// tab 2 "Alpha Channel", tab 3 "Composite Channel"; tab n stands for the
// slot's Channel n - 1.  Shown only for 32-bit slots.
//
// This is the strip's state; the widget that shows it (colour/forms/
// ChannelTabBar.h) follows it and hands the user's clicks to Select.
#include <QString>
#include <functional>

namespace gly {

class ChannelTabStrip {
 public:
  static constexpr int kTabs = 3;
  // The caption of tab 1..3, with four blanks before and after the name.
  static QString Caption(int index);

  int SelectedItem() const { return selected_; }
  // Selects tab 1..3.  A change of the selection raises TabStripXP_Click,
  // whether the user clicked or code selected, as the strip's click does.
  void Select(int index);
  // Shows tab 1..3 as selected without raising the click (the strip
  // following the slot's Channel).
  void Follow(int index);

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);

  // Called after every change, so that a widget can follow.
  std::function<void()> changed;

 private:
  void Notify() {
    if (changed) changed();
  }
  int selected_ = 1;
  bool visible_ = false;
};

ChannelTabStrip& TabStripXP();

}  // namespace gly
