/*
 * Holds the main window in a QPointer, so MainWindow returns null once that window is deleted.
 */
#include "platform/forms/MainWindow.h"

#include <QLabel>
#include <QPointer>

#include "platform/MainWindowFrame.h"

namespace gly {

namespace {
QPointer<QWidget> g_mainWindow;
}  // namespace

QWidget* MainWindow() { return g_mainWindow.data(); }

void SetMainWindow(QWidget* window) {
  g_mainWindow = window;
  // The query reads g_mainWindow on each call, so after deletion it gives an empty QRect.
  SetMainWindowFrameQuery([] { return g_mainWindow ? g_mainWindow->frameGeometry() : QRect(); });
}

void SetHelpImage(QWidget* dialog) {
  QWidget* main = MainWindow();
  if (!main || !dialog) return;
  auto* help = dialog->findChild<QLabel*>(QStringLiteral("ImageHelp"));
  auto* source = main->findChild<QLabel*>(QStringLiteral("ImageHelp"));
  // If either label is missing, the dialog is left unchanged.
  if (!help || !source) return;
  help->setCursor(source->cursor());
  help->setPixmap(source->pixmap());
}

}  // namespace gly
