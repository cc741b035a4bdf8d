// The standard CRC-32 (the checksum of IEEE 802.3 and zip): reflected polynomial 0xEDB88320,
// initial value all ones, result inverted. The version check compares the server's reply with it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace turnex {

std::uint32_t crc32(std::string_view datos);

// The checksum as an unsigned decimal number without leading zeros ("3367682162").
std::string crc32Decimal(std::string_view datos);

// The checksum as eight upper-case hexadecimal digits ("C8BAC072").
std::string crc32Hex(std::string_view datos);

}  // namespace turnex
