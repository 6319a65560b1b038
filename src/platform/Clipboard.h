#pragma once
// Clipboard: the system clipboard as the user's Cut, Copy and Paste meet it
// (QClipboard).  A picture goes out as an opaque image and comes in as
// Format_RGB32, any alpha it carries flattened over white.  The program
// never carries its own pictures through it.
#include <QImage>
#include <QString>

namespace gly::Clipboard {

// Puts a picture on the clipboard (replacing what it held).
void SetImage(const QImage& image);
// The clipboard's picture, Format_RGB32 over white; null when it holds none.
QImage Image();
// Whether the clipboard holds a picture now.
bool HasImage();
// Puts a text on the clipboard.
void SetText(const QString& text);

// The clipboard's picture as the user put it there, its alpha kept; null
// when it holds none.  With PutBack it keeps the user's picture over a
// command that may use the clipboard meanwhile.
QImage Held();
// Puts a picture kept by Held() back on the clipboard, unchanged, unless
// the clipboard holds that picture still (its owner is left alone then).
void PutBack(const QImage& image);

}  // namespace gly::Clipboard
