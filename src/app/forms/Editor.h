#pragma once
// Editor: the main window.  It owns the run's workspace (the ten slots and
// the working pictures, app/Workspace.h) and the controls that the shared
// procedures drive.
#include <QCursor>
#include <QLabel>
#include <QMainWindow>
#include <QPixmap>
#include <QToolButton>
#include <map>
#include <vector>

namespace gly {

class Editor : public QMainWindow {
  Q_OBJECT
 public:
  explicit Editor(QWidget* parent = nullptr);
  ~Editor() override;

  // The main toolbar's buttons, members 1..14 (member 0 unused).
  std::vector<QToolButton*> ImageTool;
  // The tool palette's buttons by tool code.
  std::map<int, QToolButton*> ImageDrawtool;
  // The button pictures, 1-based: 1..14 toolbar, 21..34 greyed toolbar,
  // 35..38 the rotate buttons (normal and greyed).
  std::vector<QPixmap> ImageList2;
  // The help picture and the hand pointer every dialog's help picture takes.
  QLabel* ImageHelp = nullptr;
  QCursor ExchMouseIcon;

  // Rebuilds AppTitle and the window title for the current slot.
  void SetCaption();
  // The picture number shown on a toolbar or palette button (for tests).
  int PictureNumber(const QToolButton* button) const;

 private:
  void BuildButtonPictures();
  void BuildToolbar();
};

// The main window of this run (nullptr before it is made and after it ends).
Editor* Ed();

}  // namespace gly
