#pragma once
// GlyphoraSplash: the splash window shown while the program starts.  It
// holds a picture and the labels LabelVer and LabelBuild; a key or a click
// unloads it.  It stands on top of the program's windows until a question
// of the program shows: it is hidden then, for the rest of its life.
#include <QWidget>

class QLabel;

namespace gly {

class GlyphoraSplash : public QWidget {
  Q_OBJECT
 public:
  explicit GlyphoraSplash(QWidget* parent = nullptr);
  ~GlyphoraSplash() override;

  // The load: the labels take the version and build texts, the window is
  // centred on the screen and shown.
  void Form_Load();
  // The unload: the window goes (it deletes itself).
  void Unload();
  // Moved left of the screen's centre by 400 twips and brought to the front.
  void PlaceBesideCentre();

  QLabel* Picture = nullptr;
  QLabel* LabelVer = nullptr;
  QLabel* LabelBuild = nullptr;

 protected:
  // Hides the splash before a message box or a modal dialog shows.
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  void Follow();
  bool unloaded_ = false;
};

}  // namespace gly
