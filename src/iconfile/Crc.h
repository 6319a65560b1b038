#pragma once
// Checksums of the PNG streams: CRC-32 (the PNG chunk CRC) and CRC-16/MODBUS.
#include <array>
#include <cstddef>
#include <cstdint>

#include "iconfile/Memory.h"

namespace gly {

class CRC {
 public:
  // 0 selects CRC-16/MODBUS, 1 selects CRC-32; a new object has 1.
  int32_t CRCType() const { return type_; }
  void SetCRCType(int32_t type) { type_ = type; }

  // Runs over the whole data and writes the result most significant byte
  // first: four bytes for CRC-32, two for CRC-16.  Any other CRCType returns
  // true and leaves `result` as it was.
  bool Compute(const ByteArray& data, ByteArray& result) const;
  bool Compute(const uint8_t* data, size_t size, ByteArray& result) const;

  // The bare register values, for callers that write them themselves.
  static uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
  static uint16_t Crc16(const uint8_t* data, size_t size);

 private:
  int32_t type_ = 1;
};

}  // namespace gly
