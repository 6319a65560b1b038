#include "commands/forms/RecentCombo.h"

#include <QKeyEvent>
#include <QLineEdit>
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
}  // namespace

ComboFileListBox::ComboFileListBox(QWidget* parent) : QComboBox(parent) {
  setObjectName(QStringLiteral("ComboFileList"));
  setEditable(true);
  setInsertPolicy(QComboBox::NoInsert);
  setMaxCount(kRecentEntries);
  lineEdit()->installEventFilter(this);
  connect(lineEdit(), &QLineEdit::textEdited, this, [](const QString& text) { SetComboFileListText(text); });
  // ComboFileList_Click: an entry chosen from the list.
  connect(this, &QComboBox::activated, this, [this](int index) {
    if (updating_ || enterPressed_ || index < 0) return;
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

// ComboFileList_KeyUp: Enter (key code 13) opens the typed path.
bool ComboFileListBox::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lineEdit() && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      if (event->type() == QEvent::KeyPress) {
        enterPressed_ = true;
      } else if (!key->isAutoRepeat()) {
        enterPressed_ = false;
        SetComboFileListText(lineEdit()->text());
        OpenGuarded();
      }
    }
  }
  return QComboBox::eventFilter(watched, event);
}

ComboFileListBox* MakeComboFileList(QWidget* parent) { return new ComboFileListBox(parent); }

}  // namespace gly
