#pragma once
// The import dialog's preview picture Picturetemp, which the alpha reader
// paints in its preview mode.  Completed with the import dialog.
#include "platform/Picture.h"

namespace gly {

Picture& ImportPreviewPicture();

}  // namespace gly
