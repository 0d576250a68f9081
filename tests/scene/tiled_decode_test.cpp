/*
 * Checks the two decoding steps for Tiled tile data: base64 text to bytes, and the bytes,
 * compressed or not, to 32-bit tile ids. The tile data tests allow for a build without compression
 * support: good compressed cases are then passed over, and bad ones must give a different message.
 */
#include "engine/scene/tiled_decode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fq {
namespace {

struct Base64Case {
  const char* text;
  std::vector<uint8_t> bytes;
  const char* error;  // nullptr: decodes to `bytes`
};

TEST(Base64, DecodesAndRejects) {
  // Line breaks inside the text are skipped. The rejected texts each break another rule: length,
  // alphabet, data after padding, too much padding.
  const Base64Case cases[] = {
      {"", {}, nullptr},
      {"TWFu", {'M', 'a', 'n'}, nullptr},
      {"TWE=", {'M', 'a'}, nullptr},
      {"TQ==", {'M'}, nullptr},
      {"TW\nFu\r\n", {'M', 'a', 'n'}, nullptr},
      {"/+8=", {0xFF, 0xEF}, nullptr},
      {"TWF", {}, "truncated base64 data"},
      {"TW!u", {}, "invalid base64 character"},
      {"TQ==TWFu", {}, "base64 data after padding"},
      {"T===", {}, "bad base64 padding"},
  };
  for (const Base64Case& c : cases) {
    std::vector<uint8_t> out;
    std::string err;
    bool ok = decodeBase64(c.text, out, err);
    if (c.error) {
      EXPECT_FALSE(ok) << c.text;
      EXPECT_EQ(err, c.error) << c.text;
    } else {
      EXPECT_TRUE(ok) << c.text << ": " << err;
      EXPECT_EQ(out, c.bytes) << c.text;
    }
  }
}

// Tile ids [1, 0, 2, 0, 1, 1], little-endian, in each of Tiled's encodings.
constexpr const char* kPlain = "AQAAAAAAAAACAAAAAAAAAAEAAAABAAAA";
constexpr const char* kZlib = "eJxjZIAAJijNCMUAAFwABg==";
constexpr const char* kGzip = "H4sIAAAAAAACA2NkgAAmKM0IxQCf7VLRGAAAAA==";
constexpr const char* kZlibTruncated = "eJxjZIAAJijNCA==";
constexpr const char* kZlibSevenTiles = "eJxjZIAAJijNiIQBAHgABw==";

TEST(TileData, DecodesEveryEncodingToTheSameIds) {
  const std::vector<uint32_t> expected{1, 0, 2, 0, 1, 1};
  struct Case {
    const char* data;
    const char* compression;
  };
  for (Case c : {Case{kPlain, ""}, Case{kZlib, "zlib"}, Case{kGzip, "gzip"}}) {
    // Compressed forms are left out when the build cannot unpack them; the plain one is still
    // checked.
    if (*c.compression && !tileCompressionSupported()) continue;
    std::vector<uint32_t> ids;
    std::string err;
    EXPECT_TRUE(decodeTileData(c.data, c.compression, 6, ids, err)) << c.compression << ": " << err;
    EXPECT_EQ(ids, expected) << c.compression;
  }
}

TEST(TileData, WrongSizesAndBrokenStreamsAreErrors) {
  struct Case {
    const char* data;
    const char* compression;
    size_t count;
    const char* error;
  };
  // kPlain is 24 bytes, 4 to an id, so it holds 6 tiles; 5 and 7 both have to fail. "AQAA" gives 3
  // bytes, less than one id. The last two cases name a compression that the data does not use.
  const Case cases[] = {
      {kPlain, "", 7, "data holds 6 tiles, expected 7"},
      {kPlain, "", 5, "data holds 6 tiles, expected 5"},
      {"AQAA", "", 1, "data holds 0 tiles and a partial one, expected 1"},
      {kPlain, "zstd", 6, "unsupported compression \"zstd\""},
      {kZlibTruncated, "zlib", 6, "compressed data is truncated"},
      {kZlibSevenTiles, "zlib", 6, "compressed data holds more tiles than the layer's size"},
      {kZlib, "zlib", 7, "compressed data holds 6 tiles, expected 7"},
      {kPlain, "zlib", 6, "compressed data is corrupt"},
      {kZlib, "gzip", 6, "compressed data is corrupt"},
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> ids;
    std::string err;
    EXPECT_FALSE(decodeTileData(c.data, c.compression, c.count, ids, err)) << c.error;
    // Without compression support, zlib and gzip fail with one common message. zstd is unsupported
    // either way, so its text is compared in both kinds of build.
    if (std::string(c.compression) == "zlib" || std::string(c.compression) == "gzip") {
      if (!tileCompressionSupported()) {
        EXPECT_NE(err.find("not supported by this build"), std::string::npos) << err;
        continue;
      }
    }
    EXPECT_EQ(err, c.error);
  }
}

}  // namespace
}  // namespace fq
