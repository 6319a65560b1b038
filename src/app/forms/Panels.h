#pragma once
// Panels of the main window that paint a surface of their own: the status
// area with the open-icon strip, and a strip cell.
#include <QWidget>

namespace gly {

// Pic_StatusArea: paints its surface (EditorControls::StatusArea).
class StatusAreaWidget : public QWidget {
  Q_OBJECT
 public:
  explicit StatusAreaWidget(QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

// ImageIcon(k): slot k's picture, stretched into the cell inside a single
// border.
class IconCell : public QWidget {
  Q_OBJECT
 public:
  IconCell(int slot, QWidget* parent = nullptr);
  int Slot() const { return slot_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int slot_;
};

}  // namespace gly
