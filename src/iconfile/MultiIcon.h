#pragma once
// The Multi-Format Icon: one icon file with a directory entry and an image
// per one-image icon joined into it.  The entries are copied from the
// one-image files unchanged except their ImageOffset; the images follow the
// directory back to back in the entries' order.
#include <QByteArray>
#include <vector>

namespace gly {

// Joins the bytes of one-image icon files (22-byte header, image at 22).  A
// file that is cut short or holds no image contributes nothing, so Count is
// always the number of entries written.  entries (when given) receives it.
QByteArray BuildMultiFormatIcon(const std::vector<QByteArray>& singleIcons, int* entries = nullptr);

}  // namespace gly
