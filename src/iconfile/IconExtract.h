#pragma once
// Listing the icons found in a file for the import dialog: the files
// IconTempPriv/1.ico, 2.ico ... (n.cur for a cursor), the positions in
// ExtAddLong.dat, and the flags the dialog reads.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

#include "document/Workspace.h"
#include "iconfile/IconFound.h"
#include "platform/WorkingFile.h"

namespace gly {

// The results of the last listing that found at least one image.  Entry
// k - 1 belongs to found icon k.
inline int16_t ImportFoundCount = 0;
inline std::vector<int16_t> ImportIsBig;     // at least 97 pixels wide or high
inline std::vector<int16_t> ImportIs32Bit;   // 32 bits per pixel, not 256 x 256
inline std::vector<int16_t> ImportIs256;     // 256 x 256
inline std::vector<int16_t> ImportIsCursor;  // written as n.cur

// One line of the import dialog's list.
struct ImportListEntry {
  QString sizeText;   // "32 x 32"
  QString path;       // the found icon's file
  QString depthWord;  // "Mono", "16Colors", ... "32bitColors"
};
// The list FillImportList made last, and the count it showed ("Total: " n).
std::vector<ImportListEntry>& ImportList();
QString& ImportTotalText();

// The patterns of the shipped data files: the icon-file pattern
// (PNGhead.dat) and the scan pattern (Duzode.tab).
QByteArray IconFilePattern();
QByteArray IconScanPattern();

// Finds the images of a file's bytes as the import does: an .ico or .cur
// file that starts with its pattern is split; any other file is read as a
// program file or library, and one without icon resources is scanned.
std::vector<FoundImage> FindIconsInFile(const QString& path, const QByteArray& data);
std::vector<FoundImage> FindIconsInFile(const QString& path, const QByteArray& data, const QByteArray& filePattern,
                                        const QByteArray& scanPattern);
// The patterns as shipped with the program (for the tools, which have no
// program folder of their own).
QByteArray ShippedIconFilePattern();
QByteArray ShippedIconScanPattern();

// Clears (or creates) the work folder and writes each image as n.ico or
// n.cur, and ExtAddLong.dat with each image's position and length.  The
// first step the folder refuses ends the writing and tells why.
WorkingWriteResult WriteFoundIcons(const std::vector<FoundImage>& found, const QString& folder);
// The file of found icon n (1-based) in the work folder.
QString FoundIconPath(const QString& folder, int n);

// Where found icon n (1-based) of the last listing of `source` lay, for the
// slot's source record when it is imported: position and length from
// ExtAddLong.dat, size and depth from the image's own header.  False when
// the listing holds no such icon.
bool FoundIconSource(const QString& folder, int n, const QString& source, IconSourceRecord& record);

// What a listing of ImportPath came to.
enum class IconListing { Listed, NoIconFound, FolderRefused };
// Lists the icons of ImportPath into IconTempPriv and the import list; says
// "No icon found in this file." and clears ImportPath when there is none.
// Icons found that the folder cannot take are said as its refusal
// (FoundIconsRefusalText), ImportPath cleared the same; with refusalWaits
// nothing is said of them, and the caller says it when it matters.
IconListing LoadIconsOfFile(int16_t flag, bool refusalWaits = false);
// "The icons found in this file were not listed: their files cannot be
// written in <folder>: the folder is read-only."
QString FoundIconsRefusalText(const QString& folder, const WorkingWriteResult& why);
// The byte scan and the splitter of the file at `path`, each writing into
// AppFolder/folder; count is the number of images written.
bool SplitIcoFile(const QString& path, int16_t& count, const QString& folder);
void ScanFileForIcons(const QString& path, int16_t& count, const QString& folder);
void FillImportList(const std::vector<FoundImage>& found, const QString& folder);

// Converts a picture file to a BMP file; false when it cannot.
bool ConvertWithPictureControl(const QString& source, const QString& target);

}  // namespace gly
