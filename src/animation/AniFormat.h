#pragma once
// The Animated Cursor File (.ani) in memory: the reader of outside bytes and
// the writer of our own layout.  Neither touches a file or the slots.
#include <QByteArray>
#include <QSize>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace gly {

constexpr int kMaxAniSteps = 32767;
constexpr int kDefaultFrameDelay = 10;
// The longest delay a frame takes (the builder's delay box goes as far),
// in 1/60 s.
constexpr int kMaxFrameDelay = 10000;

// What an accepted .ani file holds, one entry per animation step.
struct AniContent {
  // Each step's picture as a one-image icon file (type 1, image at 22) whose
  // bytes 10 and 12 carry the hot spot found in front of it (0, 0 for a
  // picture stored as an icon).  Steps that name the same picture share its
  // bytes.
  std::vector<QByteArray> frames;
  // 1/60 s, as the file holds it from 1 to kMaxFrameDelay; a longer one
  // plays as kMaxFrameDelay, 0 or a negative one as 10.  The header's rate
  // (read the same way) where the file has none for a step.
  std::vector<int16_t> delays;
  uint8_t hotSpotX = 0;         // of the step that becomes frame 1
  uint8_t hotSpotY = 0;
  // A frame's directory lists more than one image (several sizes or
  // depths): each frame keeps its first image only.
  bool severalImages = false;
  // The size of every frame's picture, when they all have one size.
  QSize pictureSize;
};

// Walks the RIFF chunks of an .ani file.  nullopt for anything that is not
// a well-formed animated cursor (why, when given, says what); every count,
// offset and size is checked against its list and the file.
std::optional<AniContent> ParseAniFile(const QByteArray& file, QString* why = nullptr);

// The 88-byte text of our files' INFO list.
QByteArray AniInfoText();

// Our .ani file of these frame files (one-image icon files), delays and hot
// spot: "anih" first, an INFO list, "rate" and the "fram" list.
QByteArray BuildAniFile(const std::vector<QByteArray>& frameFiles, const std::vector<int16_t>& delays,
                        uint8_t hotSpotX, uint8_t hotSpotY);

}  // namespace gly
