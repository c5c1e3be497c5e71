// The cell data of a TMX tile layer: CSV, or base64 of little-endian 32-bit
// gids, uncompressed or zlib or gzip compressed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Decodes `text` into exactly `cells` gids. `encoding` is "csv" or "base64";
// `compression` is "", "zlib" or "gzip" (base64 only). False with a reason in
// `error` for an unknown encoding or compression, a malformed value, data cut
// short or corrupt, or a cell count other than `cells`.
bool decode_tmx_layer_data(const std::string& text, const std::string& encoding,
                           const std::string& compression, uint64_t cells,
                           std::vector<uint32_t>& gids, std::string& error);

// Base64 (RFC 4648, padded) with whitespace anywhere; false on any other
// character, bad padding or a length that is not a whole number of quads.
bool decode_base64(const std::string& text, std::vector<uint8_t>& out);
