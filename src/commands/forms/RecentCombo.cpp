#include "commands/forms/RecentCombo.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <exception>

#include "commands/RecentFiles.h"

namespace gly {

namespace {
// No exception leaves an event handler.
void OpenGuarded() {
  try {
    OpenFileList();
  } catch (const std::exception&) {
  }
}

bool IsEnter(const QKeyEvent* key) { return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter; }
}  // namespace

ComboFileListBox::ComboFileListBox(QWidget* parent) : QComboBox(parent) {
  setObjectName(QStringLiteral("ComboFileList"));
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  setMaxCount(kRecentEntries);
  // The open list's own view: the combo box's list takes its clicks and keys
  // through filters of its own; these, installed after them, see each event
  // first.
  view()->installEventFilter(this);
  view()->viewport()->installEventFilter(this);
  connect(lineEdit(), &QLineEdit::textEdited, this, [](const QString& text) { SetComboFileListText(text); });
  // ComboFileList_Click: an entry chosen from the open list.  The combo box
  // also reports an entry as activated when its text field is left (the
  // keyboard goes elsewhere, the list opens) with an entry's text in it, on
  // Enter, on the mouse wheel and on the arrow keys: none of those opens.
  connect(this, &QComboBox::activated, this, [this](int index) {
    const bool chosen = choosing_;
    choosing_ = false;
    if (!chosen || updating_ || index < 0) return;
    SetComboFileListText(itemText(index));
    OpenGuarded();
  });
  SetComboFileListHook([this](const RecentList&) { ShowList(); });
  ShowList();
}

ComboFileListBox::~ComboFileListBox() { SetComboFileListHook(nullptr); }

void ComboFileListBox::ShowList() {
  const RecentList& list = ComboFileList();
  updating_ = true;
  const QSignalBlocker block(this);
  clear();
  addItems(list.Items);
  setCurrentIndex(-1);
  setEditText(list.Text);
  updating_ = false;
}

bool ComboFileListBox::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == view() || watched == view()->viewport()) {
    // A release over an entry, or Enter, Return or Select on it, chooses
    // it: the list reports the choice within this very event (a key's as
    // the key is offered as a shortcut, before it is pressed).  What the
    // event leaves undecided is no choice for anything after it.
    const bool key = type == QEvent::ShortcutOverride || type == QEvent::KeyPress;
    const bool choice =
        (watched == view()->viewport() && type == QEvent::MouseButtonRelease) ||
        (watched == view() && key &&
         (IsEnter(static_cast<QKeyEvent*>(event)) || static_cast<QKeyEvent*>(event)->key() == Qt::Key_Select));
    if (choice) {
      choosing_ = true;
      QTimer::singleShot(0, this, [this] { choosing_ = false; });
    }
  }
  return QComboBox::eventFilter(watched, event);
}

// ComboFileList_KeyUp: Enter (key code 13) opens the typed path once it
// is released.  The keys of the text field come here (the combo box hands
// them on to it); an Enter pressed in the open list closed the list, and
// its release here opens nothing more.
void ComboFileListBox::keyPressEvent(QKeyEvent* event) {
  if (IsEnter(event)) enterPressed_ = true;
  QComboBox::keyPressEvent(event);
}

void ComboFileListBox::keyReleaseEvent(QKeyEvent* event) {
  QComboBox::keyReleaseEvent(event);
  if (!IsEnter(event) || event->isAutoRepeat() || !enterPressed_) return;
  enterPressed_ = false;
  SetComboFileListText(lineEdit()->text());
  OpenGuarded();
}

ComboFileListBox* MakeComboFileList(QWidget* parent) { return new ComboFileListBox(parent); }

}  // namespace gly
