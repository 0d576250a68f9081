#pragma once
// Decoding of Tiled's packed tile data: base64 text, optionally zlib- or gzip-compressed, holding
// little-endian 32-bit tile ids. Never reads or writes past what it was given; a wrong length, bad
// base64 or a broken stream is an error message, not a crash.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fq {

// False (with `err` set) on characters outside the base64 alphabet or a truncated group.
// Whitespace (Tiled's XML habit) is skipped.
bool decodeBase64(std::string_view text, std::vector<uint8_t>& out, std::string& err);

// `compression` is Tiled's member: "" (none), "zlib" or "gzip". Exactly `count` ids are expected.
bool decodeTileData(std::string_view base64, std::string_view compression, size_t count, std::vector<uint32_t>& out,
                    std::string& err);

// Whether this build can read compressed layers.
bool tileCompressionSupported();

}  // namespace fq
