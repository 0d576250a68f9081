/*
 * Turns the text of one block of tile data into 32-bit ids. decodeTileData drives the work: base64
 * text becomes bytes, the bytes are inflated if a compression is named, their length is checked
 * against the expected tile count, and then each four bytes form one id. A step that fails sets
 * err and returns false, and the ids in out are written after the last check has passed.
 */
#include "engine/scene/tiled_decode.h"

#if __has_include(<zlib.h>) && defined(FQ_HAVE_ZLIB)
#include <zlib.h>
#define FQ_TILED_ZLIB 1
#endif

namespace fq {

namespace {

int base64Value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

#ifdef FQ_TILED_ZLIB
// Inflates into exactly `expected` bytes; more or fewer is an error, so a hostile stream cannot
// make us allocate beyond what the layer's declared size allows.
bool inflateExact(const std::vector<uint8_t>& in, bool gzip, size_t expected, std::vector<uint8_t>& out,
                  std::string& err) {
  z_stream z{};
  // Adding 16 to the window bits makes zlib expect a gzip header; without it a zlib header is
  // expected.
  if (inflateInit2(&z, gzip ? 16 + MAX_WBITS : MAX_WBITS) != Z_OK) {
    err = "cannot start decompression";
    return false;
  }
  out.assign(expected, 0);
  z.next_in = const_cast<Bytef*>(in.data());
  z.avail_in = static_cast<uInt>(in.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(expected);
  int rc = inflate(&z, Z_FINISH);
  size_t produced = expected - z.avail_out;
  // With expected = 16 and a stream of 20 bytes, the first call fills all 16 and stops with
  // Z_BUF_ERROR. The one-byte probe then gets filled too, so produced becomes 17 and the size
  // error below is reported. If only the end of the stream is left, the probe stays empty and rc
  // becomes Z_STREAM_END.
  if (rc == Z_BUF_ERROR && z.avail_out == 0) {
    // Output full but the stream goes on: find out whether anything but the end is left.
    uint8_t probe = 0;
    z.next_out = &probe;
    z.avail_out = 1;
    rc = inflate(&z, Z_FINISH);
    if (z.avail_out == 0) produced = expected + 1;
  }
  inflateEnd(&z);
  if (produced > expected) {
    err = "compressed data holds more tiles than the layer's size";
    return false;
  }
  if (rc != Z_STREAM_END) {
    err = produced < expected && (rc == Z_BUF_ERROR || rc == Z_OK) ? "compressed data is truncated"
                                                                   : "compressed data is corrupt";
    return false;
  }
  if (produced != expected) {
    err = "compressed data holds " + std::to_string(produced / 4) + " tiles, expected " + std::to_string(expected / 4);
    return false;
  }
  return true;
}
#endif

}  // namespace

bool tileCompressionSupported() {
#ifdef FQ_TILED_ZLIB
  return true;
#else
  return false;
#endif
}

bool decodeBase64(std::string_view text, std::vector<uint8_t>& out, std::string& err) {
  out.clear();
  out.reserve(text.size() / 4 * 3);
  uint32_t acc = 0;
  int bits = 0, groupLen = 0, padding = 0;
  for (char c : text) {
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
    if (c == '=') {
      ++padding;
      ++groupLen;
      if (padding > 2) {
        err = "bad base64 padding";
        return false;
      }
      continue;
    }
    int v = base64Value(c);
    if (v < 0 || padding > 0) {
      err = v < 0 ? "invalid base64 character" : "base64 data after padding";
      return false;
    }
    // For "TWFu" the first two values are 19 and 22, so acc is 1238 with 12 bits; shifting right
    // by 4 gives 77, the first byte, and 4 bits stay for the next. Older bits drop off the top of
    // acc harmlessly.
    acc = (acc << 6) | static_cast<uint32_t>(v);
    bits += 6;
    ++groupLen;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<uint8_t>((acc >> bits) & 0xFF));
    }
  }
  // Padding counts towards the group, so "TQ==" passes and "TQ" fails. Empty text passes with no
  // bytes.
  if (groupLen % 4 != 0) {
    err = "truncated base64 data";
    return false;
  }
  return true;
}

bool decodeTileData(std::string_view base64, std::string_view compression, size_t count, std::vector<uint32_t>& out,
                    std::string& err) {
  std::vector<uint8_t> bytes;
  if (!decodeBase64(base64, bytes, err)) return false;
  const size_t expected = count * 4;
  if (compression == "zlib" || compression == "gzip") {
#ifdef FQ_TILED_ZLIB
    std::vector<uint8_t> raw;
    if (!inflateExact(bytes, compression == "gzip", expected, raw, err)) return false;
    bytes.swap(raw);
#else
    err = "compression \"" + std::string(compression) + "\" is not supported by this build";
    return false;
#endif
  } else if (!compression.empty()) {
    err = "unsupported compression \"" + std::string(compression) + "\"";
    return false;
  }
  if (bytes.size() != expected) {
    err = "data holds " + std::to_string(bytes.size() / 4) + " tiles" + (bytes.size() % 4 ? " and a partial one" : "") +
          ", expected " + std::to_string(count);
    return false;
  }
  out.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* b = bytes.data() + i * 4;
    // Built by shifts so that the result does not depend on the host's byte order: bytes 05 00 00
    // 80 give 0x80000005.
    out[i] = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
  }
  return true;
}

}  // namespace fq
