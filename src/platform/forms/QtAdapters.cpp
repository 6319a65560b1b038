#include "platform/forms/QtAdapters.h"

#include "platform/FileNames.h"
#include "platform/Printer.h"
#include "platform/ShownText.h"
#include "platform/UserFolders.h"
#include "platform/forms/ModalKeyboard.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QScrollBar>
#include <QListView>
#include <QFontDialog>
#include <QMessageBox>
#include <QAbstractItemView>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QUrl>
#include <QWindow>

namespace gly {

MsgResult QtPrompter::Show(const MsgRequest& r) {
  QMessageBox box(QApplication::activeWindow());
  // A message may name a file: its text is shown as written, never taken
  // for markup.
  box.setTextFormat(Qt::PlainText);
  // A carriage return on its own ends a line, as the system's messages
  // write their empty lines.
  box.setText(QString(r.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n')));
  box.setWindowTitle(WindowTitleText(r.title));
  switch (r.icon) {
    case MsgIcon::Critical: box.setIcon(QMessageBox::Critical); break;
    case MsgIcon::Question: box.setIcon(QMessageBox::Question); break;
    case MsgIcon::Exclamation: box.setIcon(QMessageBox::Warning); break;
    case MsgIcon::Information: box.setIcon(QMessageBox::Information); break;
    default: break;
  }
  std::vector<std::pair<QMessageBox::StandardButton, MsgResult>> buttons;
  using SB = QMessageBox::StandardButton;
  switch (r.buttons) {
    case MsgButtons::Ok: buttons = {{SB::Ok, MsgResult::Ok}}; break;
    case MsgButtons::OkCancel: buttons = {{SB::Ok, MsgResult::Ok}, {SB::Cancel, MsgResult::Cancel}}; break;
    case MsgButtons::AbortRetryIgnore:
      buttons = {{SB::Abort, MsgResult::Abort}, {SB::Retry, MsgResult::Retry}, {SB::Ignore, MsgResult::Ignore}};
      break;
    case MsgButtons::YesNoCancel:
      buttons = {{SB::Yes, MsgResult::Yes}, {SB::No, MsgResult::No}, {SB::Cancel, MsgResult::Cancel}};
      break;
    case MsgButtons::YesNo: buttons = {{SB::Yes, MsgResult::Yes}, {SB::No, MsgResult::No}}; break;
    case MsgButtons::RetryCancel: buttons = {{SB::Retry, MsgResult::Retry}, {SB::Cancel, MsgResult::Cancel}}; break;
  }
  for (const auto& [sb, res] : buttons) box.addButton(sb);
  const size_t def = std::min<size_t>(static_cast<size_t>(std::max(r.defaultButton, 0)), buttons.size() - 1);
  box.setDefaultButton(buttons[def].first);
  int clicked = 0;
  RunModal([&] { clicked = box.exec(); });
  for (const auto& [sb, res] : buttons)
    if (clicked == sb) return res;
  // Closed with the window's close box: Cancel where there is one, else the
  // last button.
  for (const auto& [sb, res] : buttons)
    if (res == MsgResult::Cancel) return res;
  return buttons.back().second;
}

void QtPrompter::Beep() { QApplication::beep(); }

QStringList QtFilters(const QString& filter) {
  QStringList out;
  const QStringList parts = filter.split('|');
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QStringList patterns = parts[i + 1].split(';');
    // "*.*" is every file, as on the system the filters were written for;
    // here it would leave out the names without a dot.
    for (QString& p : patterns)
      if (p == QLatin1String("*.*")) p = QStringLiteral("*");
    // Qt filters by the patterns in the last parentheses.
    out << parts[i] + " (" + patterns.join(' ') + ")";
  }
  return out;
}

QString FilterSuffix(const QString& filter, int index) {
  const QStringList parts = filter.split('|');
  if (index < 0 || 2 * index + 1 >= parts.size()) return QString();
  const QString pattern = parts[2 * index + 1].section(';', 0, 0);
  if (!pattern.startsWith(QLatin1String("*.")) || pattern == QLatin1String("*.*")) return QString();
  return pattern.mid(2);
}

namespace {

// The side bar shows the user's places, wide enough for their names.
void ShowUserPlaces(QFileDialog& d) {
  QList<QUrl> urls;
  for (const QString& folder : UserPlaces()) urls << QUrl::fromLocalFile(folder);
  d.setSidebarUrls(urls);
  if (auto* side = d.findChild<QListView*>(QStringLiteral("sidebar"))) {
    const int names = side->sizeHintForColumn(0);
    if (names > 0)
      side->setMinimumWidth(names + 2 * side->frameWidth() + side->verticalScrollBar()->sizeHint().width());
  }
}

QStringList SetFilters(QFileDialog& d, const FileDialogRequest& r) {
  const QStringList filters = QtFilters(r.filter);
  if (filters.isEmpty()) return filters;
  // The type list shows the descriptions only: their patterns are in them
  // already where the program wants them seen.
  d.setOption(QFileDialog::HideNameFilterDetails, true);
  d.setNameFilters(filters);
  d.selectNameFilter(filters.value(std::clamp(r.filterIndex, 1, static_cast<int>(filters.size())) - 1));
  return filters;
}

// The type chosen in the dialog's list, 0-based (-1: none).  The list shows
// the descriptions alone, and the dialog names the chosen type by the text
// shown, which is none of `filters`: the type is known by its place.
int ChosenType(const QFileDialog& d, const QStringList& filters) {
  if (const auto* types = d.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
    const int i = types->currentIndex();
    if (i >= 0 && i < filters.size()) return i;
  }
  return static_cast<int>(filters.indexOf(d.selectedNameFilter()));
}

// Files whose names are not text are not listed by the dialog: a line
// under the list names those of the folder shown, so that none is missing
// without a word.
void NoteNamesNotText(QFileDialog& d) {
  auto* note = new QLabel(&d);
  note->setObjectName(QStringLiteral("NamesNotText"));
  note->setWordWrap(true);
  note->setTextFormat(Qt::PlainText);
  if (auto* grid = qobject_cast<QGridLayout*>(d.layout())) grid->addWidget(note, grid->rowCount(), 0, 1, -1);
  const auto show = [note](const QString& folder) {
    const QStringList names = NamesNotText(folder);
    note->setText(names.isEmpty() ? QString() : kNamesNotListedNote + QLatin1Char(' ') + names.join(QStringLiteral(", ")));
    note->setVisible(!names.isEmpty());
  };
  // The folder shown changes by the user's steps and by setDirectory alike.
  if (auto* model = d.findChild<QFileSystemModel*>()) QObject::connect(model, &QFileSystemModel::rootPathChanged, note, show);
  else QObject::connect(&d, &QFileDialog::directoryEntered, note, show);
  show(d.directory().absolutePath());
}

// The Open and Save dialog.  As a Save dialog it asks before it replaces a
// file, through the program's own message box, where the name reads as
// typed (Qt's own question would take a name such as "<b>a.ico" for
// markup).  No keeps the dialog up.
class FileDialog : public QFileDialog {
 public:
  FileDialog(const QString& title, const QString& folder)
      : QFileDialog(QApplication::activeWindow(), WindowTitleText(title), folder), title_(title) {
    setOption(QFileDialog::DontConfirmOverwrite, true);
  }
  void accept() override {
    if (closing_) return;  // answered Yes already: the dialog is on its way
    const QStringList files = selectedFiles();
    if (acceptMode() == QFileDialog::AcceptSave && !files.isEmpty()) {
      const QFileInfo chosen(files.first());
      if (chosen.exists() && !chosen.isDir()) {
        if (MsgBox(ReplaceQuestion(chosen.fileName()), MsgButtons::YesNo, MsgIcon::Exclamation, title_, 1) !=
            MsgResult::Yes)
          return;
        AcceptOnceTheQuestionIsGone();
        return;
      }
    }
    QFileDialog::accept();
  }

 private:
  // The dialog closes once the window manager has given it the keyboard
  // back after the question: two windows gone in one turn left openbox
  // with the keyboard on a window of its own.  A window manager that does
  // not answer within the guard's time is not waited for.
  void AcceptOnceTheQuestionIsGone() {
    closing_ = true;
    auto close = [this] {
      if (!closing_) return;
      closing_ = false;
      QObject::disconnect(back_);
      if (isVisible()) QFileDialog::accept();
    };
    if (QGuiApplication::focusWindow() == windowHandle()) return close();
    back_ = QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this, close](QWindow* focus) {
      if (focus == windowHandle()) close();
    });
    QTimer::singleShot(kKeyboardBackGuardMs, this, close);
  }

  static constexpr int kKeyboardBackGuardMs = 1000;
  QString title_;
  bool closing_ = false;
  QMetaObject::Connection back_;
};

// What the dialog returns: the file, and the type chosen (1-based; 0 when
// the request offered none).
FileDialogResult Chosen(const QFileDialog& d, const QStringList& filters) {
  return FileDialogResult{d.selectedFiles().first(), ChosenType(d, filters) + 1};
}

}  // namespace

std::optional<FileDialogResult> QtDialogs::File(const FileDialogRequest& r) {
  FileDialog d(r.title, r.initDir);
  d.setOption(QFileDialog::DontUseNativeDialog, true);
  d.setAcceptMode(r.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  d.setFileMode(r.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  ShowUserPlaces(d);
  const QStringList filters = SetFilters(d, r);
  if (r.save) {
    // A name typed without an extension takes the chosen type's (the suffix
    // of its first pattern: "*.gif" gives "gif"), or the default extension
    // where the type has none ("*.*"), so that the overwrite question is
    // about the file that will be written.
    auto follow = [&d, &r, &filters] {
      const QString suffix = FilterSuffix(r.filter, ChosenType(d, filters));
      d.setDefaultSuffix(suffix.isEmpty() ? r.defaultExt : suffix);
    };
    QObject::connect(&d, &QFileDialog::filterSelected, &d, follow);
    follow();
  } else {
    if (!r.defaultExt.isEmpty()) d.setDefaultSuffix(r.defaultExt);
    NoteNamesNotText(d);
  }
  if (!r.fileName.isEmpty()) d.selectFile(r.fileName);
  if (ExecModal(d) != QDialog::Accepted || d.selectedFiles().isEmpty()) return std::nullopt;
  return Chosen(d, filters);
}

std::optional<QString> QtDialogs::Folder(const QString& title) {
  QFileDialog d(QApplication::activeWindow(), WindowTitleText(title));
  d.setOption(QFileDialog::DontUseNativeDialog, true);
  d.setOption(QFileDialog::ShowDirsOnly, true);
  ShowUserPlaces(d);
  d.setFileMode(QFileDialog::Directory);
  if (ExecModal(d) != QDialog::Accepted || d.selectedFiles().isEmpty()) return std::nullopt;
  return d.selectedFiles().first();
}

std::optional<Rgb> QtDialogs::Colour(Rgb initial) { return ColourTitled(initial, QString()); }

std::optional<Rgb> QtDialogs::ColourTitled(Rgb initial, const QString& title) {
  QColorDialog d(QColor::fromRgb(ToQRgb(std::max(initial, 0))), QApplication::activeWindow());
  if (!title.isEmpty()) d.setWindowTitle(title);
  d.setOptions(QColorDialog::DontUseNativeDialog);
  ExecModal(d);
  const QColor c = d.selectedColor();  // invalid when cancelled
  if (!c.isValid()) return std::nullopt;
  return FromQRgb(c.rgb());
}

std::optional<FontChoice> QtDialogs::Font(const FontChoice& initial, int minSize, int maxSize) {
  return FontTitled(initial, minSize, maxSize, QString());
}

std::optional<FontChoice> QtDialogs::FontTitled(const FontChoice& initial, int, int, const QString& title) {
  QFontDialog d(initial.font, QApplication::activeWindow());
  if (!title.isEmpty()) d.setWindowTitle(title);
  d.setOptions(QFontDialog::DontUseNativeDialog);
  if (ExecModal(d) != QDialog::Accepted) return std::nullopt;
  const QFont f = d.selectedFont();
  // Text goes into icon pixels: whatever face is chosen, no smoothing, so
  // that only pixels of exactly the text colour are text.
  QFont chosen = f;
  chosen.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
  return FontChoice{chosen, initial.colour};
}

bool QtDialogs::PrintSetup() {
  bool chosen = false;
  RunModal([&] { chosen = Printer::Current().SetUpDialog(QApplication::activeWindow()); });
  return chosen;
}

}  // namespace gly

namespace gly {

namespace {
QPointer<QFileDialog> g_previewDialog;
}  // namespace

std::optional<FileDialogResult> QtDialogs::OpenWithPreview(const FileDialogRequest& r, const PreviewHook& selected) {
  QFileDialog d(QApplication::activeWindow(), WindowTitleText(r.title), r.initDir);
  d.setObjectName(QStringLiteral("OpenWithPreview"));
  d.setOption(QFileDialog::DontUseNativeDialog, true);
  d.setAcceptMode(QFileDialog::AcceptOpen);
  d.setFileMode(QFileDialog::ExistingFile);
  ShowUserPlaces(d);
  const QStringList filters = SetFilters(d, r);
  if (!r.fileName.isEmpty()) d.selectFile(r.fileName);

  // The pane below the file list: a picture at its own size, or a text.
  auto* pane = new QScrollArea(&d);
  pane->setObjectName(QStringLiteral("OpenPreview"));
  auto* shown = new QLabel(pane);
  shown->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  shown->setMargin(4);
  pane->setWidget(shown);
  pane->setWidgetResizable(true);
  pane->setMinimumHeight(120);
  if (auto* grid = qobject_cast<QGridLayout*>(d.layout())) grid->addWidget(pane, grid->rowCount(), 0, 1, -1);
  NoteNamesNotText(d);
  // A selection is previewed once, whether the user clicked it or the name
  // box's completion selected it.
  QString previewed;
  auto preview = [&](const QString& path) {
    if (!selected || path.isEmpty() || path == previewed) return;
    previewed = path;
    const PreviewPane p = selected(path);
    if (p.keep) return;
    if (!p.picture.isNull()) shown->setPixmap(QPixmap::fromImage(p.picture));
    else {
      shown->setPixmap(QPixmap());
      shown->setText(p.text);
    }
  };
  QObject::connect(&d, &QFileDialog::currentChanged, &d, preview);
  if (auto* view = d.findChild<QAbstractItemView*>(QStringLiteral("treeView")); view && view->selectionModel()) {
    QObject::connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, &d, [&] {
      const QStringList files = d.selectedFiles();
      if (files.size() == 1) preview(files.first());
    });
  }
  if (!r.geometry.isEmpty()) d.setGeometry(r.geometry);
  g_previewDialog = &d;
  const bool accepted = ExecModal(d) == QDialog::Accepted && !d.selectedFiles().isEmpty();
  g_previewDialog = nullptr;
  if (!accepted) return std::nullopt;
  return Chosen(d, filters);
}

void QtDialogs::EndOpenWithPreview() {
  if (g_previewDialog) g_previewDialog->reject();
}

}  // namespace gly
