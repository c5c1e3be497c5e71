/*
 * Turns the text of a TMX layer's <data> into 32-bit gids as the text arrives in pieces, and also
 * decodes plain base64. TmxLayerDataDecoder chooses CSV or base64 in its constructor. CSV text
 * goes through a three-state parser straight to gids. Base64 text goes through the Base64 helper,
 * whose partial quad is kept in the decoder's members between pieces, then through zlib when
 * compression is set, and then four little-endian bytes at a time into gids. The first failure is
 * stored and returned again by every later add or finish, and finish hands the gids over only when
 * exactly the layer's cell count arrived.
 */
#include "tool/tmx/tmx_data.h"

#include <cctype>

namespace {

// The standard base64 alphabet as 0 to 63; -1 for anything else, '=' included, which Base64::add
// handles before calling this.
int base64_value(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

bool is_space(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// Base64 one character at a time: whitespace anywhere, '=' padding at the
// end only. Each call gives the bytes a character completes (0 to 3).
struct Base64 {
  uint32_t quad = 0;
  int have = 0, padding = 0;

  // False on a character that cannot stand here.
  bool add(char ch, uint8_t out[3], int& n) {
    n = 0;
    if (is_space(ch)) return true;
    // Padding needs at least two data characters in the quad and may fill it to four, no further:
    // after two characters, two '=' pass and a third fails (2 + 3 > 4).
    if (ch == '=') return have >= 2 && ++padding + have <= 4;
    const int v = base64_value(static_cast<unsigned char>(ch));
    // Once any '=' has been seen, a data character is refused, so padding can only end the text.
    if (v < 0 || padding > 0) return false;
    // Each character adds 6 bits; after four, the low 24 bits of quad are the three output bytes,
    // high byte first.
    quad = quad << 6 | static_cast<uint32_t>(v);
    if (++have == 4) {
      out[0] = static_cast<uint8_t>(quad >> 16);
      out[1] = static_cast<uint8_t>(quad >> 8);
      out[2] = static_cast<uint8_t>(quad);
      n = 3;
      quad = 0;
      have = 0;
    }
    return true;
  }
  // The bytes of a padded last quad; false when the text stops mid-quad.
  bool finish(uint8_t out[2], int& n) {
    n = 0;
    // Without padding the text must end on a quad boundary: one to three loose characters are an
    // error.
    if (padding == 0) return have == 0;
    if (have + padding != 4) return false;
    // Two characters hold 12 bits, one byte plus 4 spare bits. For example, values 16 and 16 give
    // quad 16 << 6 | 16 = 1040, and 1040 >> 4 = 65.
    if (have == 2) out[n++] = static_cast<uint8_t>(quad >> 4);
    if (have == 3) {
      // Three characters hold 18 bits, two bytes plus 2 spare bits; the casts keep only the low 8
      // bits of each shift.
      out[n++] = static_cast<uint8_t>(quad >> 10);
      out[n++] = static_cast<uint8_t>(quad >> 2);
    }
    return true;
  }
};

}  // namespace

TmxLayerDataDecoder::TmxLayerDataDecoder(const std::string& encoding, const std::string& compression,
                                         uint64_t cells)
    : cells_(cells) {
  if (encoding == "csv") {
    csv_ = true;
    if (!compression.empty()) failure_ = "CSV layer data cannot be compressed";
  } else if (encoding == "base64") {
    base64_ = true;
    if (!compression.empty() && compression != "zlib" && compression != "gzip") {
      failure_ = "layer data compression '" + compression + "' is not supported (zlib or gzip)";
    } else if (!compression.empty()) {
      gzip_ = compression == "gzip";
      z_.reset(new z_stream{});
      // Window bits 15 read a zlib header; adding 16 makes zlib read a gzip header instead.
      if (inflateInit2(z_.get(), gzip_ ? 15 + 16 : 15) != Z_OK) {
        z_.reset();
        failure_ = "cannot start the decompressor";
      }
    }
  } else {
    failure_ = "layer data encoding '" + encoding + "' is not supported (csv or base64)";
  }
  // One gid per cell, held from the start (the cells were checked against
  // the map's limits) so that the vector never doubles past them.
  if (failure_.empty()) gids_.reserve(cells);
}

TmxLayerDataDecoder::~TmxLayerDataDecoder() {
  if (z_) inflateEnd(z_.get());
}

// Keeps only the first reason, so a caller who goes on calling add or finish after a failure gets
// that same reason back.
bool TmxLayerDataDecoder::fail(std::string& error, const std::string& why) {
  if (failure_.empty()) failure_ = why;
  error = failure_;
  return false;
}

bool TmxLayerDataDecoder::add(const char* text, size_t size, std::string& error) {
  if (!failure_.empty()) return fail(error, failure_);
  return csv_ ? add_csv(text, size, error) : add_base64(text, size, error);
}

// Refuses the gid that would go past the layer's cells at once, instead of holding extra gids
// until finish counts them.
bool TmxLayerDataDecoder::push_csv_gid(std::string& error) {
  if (gids_.size() == cells_)
    return fail(error, "the layer data holds more than the " + std::to_string(cells_) +
                           " cells of the layer");
  gids_.push_back(static_cast<uint32_t>(value_));
  any_gid_ = true;
  return true;
}

bool TmxLayerDataDecoder::add_csv(const char* text, size_t size, std::string& error) {
  const std::string not_a_gid = "the CSV layer data holds something other than a gid";
  for (size_t i = 0; i < size; ++i) {
    const char ch = text[i];
    const bool digit = std::isdigit(static_cast<unsigned char>(ch)) != 0;
    // ExpectGid is at the start or after a comma, InGid is inside digits, and AfterGid follows a
    // gid ended by whitespace and waits for the comma. A gid may be split across pieces because
    // value_ and the state persist.
    switch (csv_state_) {
      case Csv::ExpectGid:
        if (is_space(ch)) break;
        if (!digit) return fail(error, not_a_gid);
        value_ = static_cast<uint64_t>(ch - '0');
        csv_state_ = Csv::InGid;
        break;
      case Csv::InGid:
        if (digit) {
          value_ = value_ * 10 + static_cast<uint64_t>(ch - '0');
          // Checked after each digit; value_ stays below 2^36 here, so the uint64_t cannot
          // overflow before the check.
          if (value_ > 0xFFFFFFFFu) return fail(error, "a gid of the CSV layer data does not fit in 32 bits");
        } else if (ch == ',' || is_space(ch)) {
          if (!push_csv_gid(error)) return false;
          csv_state_ = ch == ',' ? Csv::ExpectGid : Csv::AfterGid;
        } else {
          return fail(error, not_a_gid);
        }
        break;
      case Csv::AfterGid:
        if (is_space(ch)) break;
        if (ch != ',') return fail(error, not_a_gid);
        csv_state_ = Csv::ExpectGid;
        break;
    }
  }
  return true;
}

bool TmxLayerDataDecoder::add_base64(const char* text, size_t size, std::string& error) {
  // Rebuilt from the members on each piece so a quad can be split across pieces; it is stored back
  // only after the whole piece succeeds.
  Base64 b64{quad_, have_, padding_};
  uint8_t bytes[3];
  int n;
  for (size_t i = 0; i < size; ++i) {
    if (!b64.add(text[i], bytes, n)) return fail(error, "the base64 layer data is cut short or corrupt");
    if (n > 0 && !add_bytes(bytes, static_cast<size_t>(n), error)) return false;
  }
  quad_ = b64.quad, have_ = b64.have, padding_ = b64.padding;
  return true;
}

bool TmxLayerDataDecoder::add_bytes(const uint8_t* bytes, size_t size, std::string& error) {
  if (!z_) return add_gid_bytes(bytes, size, error);
  const std::string corrupt =
      std::string("the ") + (gzip_ ? "gzip" : "zlib") + " layer data is cut short or corrupt";
  z_->next_in = const_cast<Bytef*>(bytes);
  z_->avail_in = static_cast<uInt>(size);
  uint8_t chunk[16384];
  // Inflates into a 16 KiB chunk until this input is used up or the stream has ended; the gids are
  // taken from each chunk as soon as it is produced.
  while (z_->avail_in > 0 && z_status_ == Z_OK) {
    z_->next_out = chunk;
    z_->avail_out = sizeof chunk;
    z_status_ = inflate(z_.get(), Z_NO_FLUSH);
    if (z_status_ != Z_OK && z_status_ != Z_STREAM_END && z_status_ != Z_BUF_ERROR)
      return fail(error, corrupt);
    if (z_status_ == Z_BUF_ERROR) z_status_ = Z_OK;  // no progress: wants more input
    const size_t produced = sizeof chunk - z_->avail_out;
    inflated_ += produced;
    // A small stream that inflates to far more than the cells is refused as
    // soon as it does.
    if (inflated_ > cells_ * 4)
      return fail(error, "the layer data holds more than the cells of the layer");
    // The decompressed bytes go through the same gid assembly as uncompressed base64.
    if (!add_gid_bytes(chunk, produced, error)) return false;
  }
  return true;  // bytes after the end of the stream are ignored
}

// Assembles little-endian gids across calls through partial_. Bytes past cells_ * 4 are counted
// but not stored, so finish can report the true count: for 6 cells, 26 bytes end as 6 gids and "6
// and a part cells".
bool TmxLayerDataDecoder::add_gid_bytes(const uint8_t* bytes, size_t size, std::string& error) {
  (void)error;
  for (size_t i = 0; i < size; ++i) {
    partial_[gid_bytes_ % 4] = bytes[i];
    ++gid_bytes_;
    if (gid_bytes_ % 4 == 0 && gids_.size() < cells_)
      gids_.push_back(uint32_t(partial_[0]) | uint32_t(partial_[1]) << 8 |
                      uint32_t(partial_[2]) << 16 | uint32_t(partial_[3]) << 24);
  }
  return true;
}

bool TmxLayerDataDecoder::finish(std::vector<uint32_t>& gids, std::string& error) {
  if (!failure_.empty()) return fail(error, failure_);
  if (csv_) {
    // CSV text need not end with whitespace or a comma, so a gid still in progress is completed
    // here.
    if (csv_state_ == Csv::InGid) {  // the last gid, with nothing after it
      if (!push_csv_gid(error)) return false;
      csv_state_ = Csv::AfterGid;
    }
    if (!any_gid_) return fail(error, "the layer data is empty");
    // Reached only after at least one gid, so this state means the text ended on a trailing comma,
    // such as "1,2,".
    if (csv_state_ == Csv::ExpectGid) return fail(error, "the CSV layer data holds something other than a gid");
    if (gids_.size() != cells_)
      return fail(error, "the layer data holds " + std::to_string(gids_.size()) +
                             " cells, the layer has " + std::to_string(cells_));
    gids.swap(gids_);
    return true;
  }
  Base64 b64{quad_, have_, padding_};
  uint8_t bytes[2];
  int n;
  if (!b64.finish(bytes, n)) return fail(error, "the base64 layer data is cut short or corrupt");
  // The one or two bytes of a padded last quad still go through decompression and gid assembly
  // like any other bytes.
  if (n > 0 && !add_bytes(bytes, static_cast<size_t>(n), error)) return false;
  // A compressed stream must reach its end marker; running out of input before it counts as cut
  // short.
  if (z_ && z_status_ != Z_STREAM_END)
    return fail(error, std::string("the ") + (gzip_ ? "gzip" : "zlib") +
                           " layer data is cut short or corrupt");
  if (gid_bytes_ != cells_ * 4)
    return fail(error, "the layer data holds " + std::to_string(gid_bytes_ / 4) +
                           (gid_bytes_ % 4 ? " and a part" : "") + " cells, the layer has " +
                           std::to_string(cells_));
  gids.swap(gids_);
  return true;
}

bool decode_tmx_layer_data(const std::string& text, const std::string& encoding,
                           const std::string& compression, uint64_t cells,
                           std::vector<uint32_t>& gids, std::string& error) {
  TmxLayerDataDecoder decoder(encoding, compression, cells);
  return decoder.add(text.data(), text.size(), error) && decoder.finish(gids, error);
}

bool decode_base64(const std::string& text, std::vector<uint8_t>& out) {
  out.clear();
  // Three bytes per four characters is the most the text can give; whitespace and padding only
  // make the output smaller.
  out.reserve(text.size() / 4 * 3);
  Base64 b64;
  uint8_t bytes[3];
  int n;
  for (char ch : text) {
    if (!b64.add(ch, bytes, n)) return false;
    out.insert(out.end(), bytes, bytes + n);
  }
  if (!b64.finish(bytes, n)) return false;
  out.insert(out.end(), bytes, bytes + n);
  return true;
}
