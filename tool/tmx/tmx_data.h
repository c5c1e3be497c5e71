// The cell data of a TMX tile layer: CSV, or base64 of little-endian 32-bit
// gids, uncompressed or zlib or gzip compressed. Decoded as its text arrives,
// so that only the gids themselves are held.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Decodes the text of one layer's <data>, given in pieces, into exactly
// `cells` gids. `encoding` is "csv" or "base64"; `compression` is "", "zlib"
// or "gzip" (base64 only). A piece or the end that cannot be decoded gives
// false with a reason in `error` (an unknown encoding or compression, a
// malformed value, data cut short or corrupt, more or fewer cells than
// `cells`); no later call succeeds then.
class TmxLayerDataDecoder {
 public:
  TmxLayerDataDecoder(const std::string& encoding, const std::string& compression, uint64_t cells);
  ~TmxLayerDataDecoder();
  TmxLayerDataDecoder(const TmxLayerDataDecoder&) = delete;
  TmxLayerDataDecoder& operator=(const TmxLayerDataDecoder&) = delete;

  bool add(const char* text, size_t size, std::string& error);
  // The gids, after the last piece.
  bool finish(std::vector<uint32_t>& gids, std::string& error);

 private:
  bool fail(std::string& error, const std::string& why);
  bool add_csv(const char* text, size_t size, std::string& error);
  bool push_csv_gid(std::string& error);
  bool add_base64(const char* text, size_t size, std::string& error);
  bool add_bytes(const uint8_t* bytes, size_t size, std::string& error);
  bool add_gid_bytes(const uint8_t* bytes, size_t size, std::string& error);

  enum class Csv { ExpectGid, InGid, AfterGid };
  bool csv_ = false, base64_ = false, gzip_ = false;
  uint64_t cells_;
  std::string failure_;  // the first error; decoding stops there
  std::vector<uint32_t> gids_;
  // CSV
  Csv csv_state_ = Csv::ExpectGid;
  uint64_t value_ = 0;
  bool any_gid_ = false;
  // base64
  uint32_t quad_ = 0;
  int have_ = 0, padding_ = 0;
  // compression
  std::unique_ptr<z_stream> z_;
  int z_status_ = Z_OK;
  uint64_t inflated_ = 0;
  // gid bytes
  uint64_t gid_bytes_ = 0;  // all that arrived, beyond the cells too
  uint8_t partial_[4] = {0, 0, 0, 0};
};

// The whole text at once (tests, the fuzz target).
bool decode_tmx_layer_data(const std::string& text, const std::string& encoding,
                           const std::string& compression, uint64_t cells,
                           std::vector<uint32_t>& gids, std::string& error);

// Base64 (RFC 4648, padded) with whitespace anywhere; false on any other
// character, bad padding or a length that is not a whole number of quads.
bool decode_base64(const std::string& text, std::vector<uint8_t>& out);
