#include "iconfile/Crc.h"

namespace gly {

namespace {

// Reflected polynomials: CRC-32 of PNG and zlib, and CRC-16/MODBUS.
constexpr uint32_t kPoly32 = 0xEDB88320u;
constexpr uint16_t kPoly16 = 0xA001u;

// Table of the eight single-bit steps (shift right, xor the polynomial when
// the bit shifted out was 1) for every byte value.
template <typename T, T Poly>
constexpr std::array<T, 256> MakeTable() {
  std::array<T, 256> t{};
  for (uint32_t n = 0; n < 256; ++n) {
    T c = static_cast<T>(n);
    for (int k = 0; k < 8; ++k) c = (c & 1) ? static_cast<T>((c >> 1) ^ Poly) : static_cast<T>(c >> 1);
    t[n] = c;
  }
  return t;
}

constexpr auto kTable32 = MakeTable<uint32_t, kPoly32>();
constexpr auto kTable16 = MakeTable<uint16_t, kPoly16>();

}  // namespace

uint32_t CRC::Crc32(const uint8_t* data, size_t size, uint32_t crc) {
  uint32_t c = ~crc;
  for (size_t i = 0; i < size; ++i) c = kTable32[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  return ~c;
}

uint16_t CRC::Crc16(const uint8_t* data, size_t size) {
  uint16_t c = 0xFFFF;
  for (size_t i = 0; i < size; ++i) c = static_cast<uint16_t>(kTable16[(c ^ data[i]) & 0xFF] ^ (c >> 8));
  return c;
}

bool CRC::Compute(const uint8_t* data, size_t size, ByteArray& result) const {
  if (type_ == 1) {
    const uint32_t c = Crc32(data, size);
    result = {static_cast<uint8_t>(c >> 24), static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8),
              static_cast<uint8_t>(c)};
  } else if (type_ == 0) {
    const uint16_t c = Crc16(data, size);
    result = {static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c)};
  }
  return true;
}

bool CRC::Compute(const ByteArray& data, ByteArray& result) const {
  return Compute(data.data(), data.size(), result);
}

}  // namespace gly
