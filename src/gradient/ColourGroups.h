#pragma once
// The named colour groups of the two gradient dialogs: files of 100 records
// of 100 bytes, each a name (ended by three backslashes, blank-padded to 68
// bytes) and the eight colour slots, every colour combined with
// GroupColorMask and a slot that is off stored negated.
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "platform/Rgb.h"

namespace gly {

// The one mask of every group file, for writing and for reading.
constexpr int32_t GroupColorMask = 0x5A3C9;
constexpr int kGroupCount = 100;
constexpr int kGroupRecordBytes = 100;
constexpr int kGroupNameBytes = 68;
// The longest name that keeps its end marker.
constexpr int kGroupNameKept = kGroupNameBytes - 3;

struct GradientGroup {
  QByteArray GroupName = QByteArray(kGroupNameBytes, ' ');
  std::array<int32_t, 8> StoredColors{};
};

// The group files of the data folder.
inline constexpr const char* kGradientGroupFile = "Zuzarodatg.dat";
inline constexpr const char* kGradientGroupFactoryFile = "Zuzarodatgdef.dat";
inline constexpr const char* kTextGroupFile = "TextGradientColor.dat";
inline constexpr const char* kTextGroupFactoryFile = "TextGradientColorDef.dat";

// A slot's colour as stored: colour XOR mask, negated when the slot is off.
int32_t StoreGroupColour(Rgb colour, bool on);
// The colour of a stored slot; none when the slot is off.
std::optional<Rgb> GroupColourOf(int32_t stored);

// The record's bytes and back.  Parsing needs all 100 bytes.
QByteArray GroupRecordBytes(const GradientGroup& g);
std::optional<GradientGroup> ParseGroupRecord(const QByteArray& bytes);

// The name field for a name: cut to 65 bytes so that the marker always
// fits, the marker, blanks to 68 bytes.
QByteArray GroupNameField(const QString& name);
// The text of a name field: before the marker, or the whole field when the
// marker is missing.
QString GroupNameText(const QByteArray& field);
// "n - " for group index k.
QString GroupPrefix(int k);
// The name shown for group k: the prefix and the text, the prefix added only
// when the text does not begin with it already.
QString GroupShownName(int k, const QString& text);

// Record k of a group file in the data folder; none when the file cannot be
// opened or ends before the record does.
std::optional<GradientGroup> ReadGroup(const char* file, int k);
// Writes record k; false when the file cannot be written.
bool WriteGroup(const char* file, int k, const GradientGroup& g);

}  // namespace gly
