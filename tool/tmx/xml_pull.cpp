/*
 * A pull parser over a byte buffer refilled from a Source in 64 KiB chunks. next() decides by the
 * byte after '<' whether to read a start or end tag or to skip a processing instruction, comment
 * or doctype, and hands other content out as Text through read_text or read_cdata. open_ holds the
 * names of the open elements, which checks nesting and Done. empty_pending_ turns <a/> into a
 * Start followed by an End. in_cdata_ and cdata_carry_ let one CDATA section span several Text
 * events. failed_ latches the first error. name(), attributes() and text() are overwritten by the
 * next call.
 */
#include "tool/tmx/xml_pull.h"

#include <cstring>

namespace {

constexpr size_t kChunk = size_t(64) << 10;

// These four are the only whitespace characters XML allows.
bool is_space(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Names as XML allows them, for the ASCII part; any byte of a multi-byte
// UTF-8 character is taken as a name character.
bool is_name_start(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || c >= 0x80; }
bool is_name_char(int c) { return is_name_start(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// Callers pass only code points that read_reference has checked, so the four-byte branch stays at
// or below 0x10FFFF.
void append_utf8(std::string& out, uint32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | c >> 6);
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | c >> 12);
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | c >> 18);
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

}  // namespace

XmlPull::XmlPull(Source source) : source_(std::move(source)) {}

XmlPull::XmlPull(const std::string& text) {
  size_t offset = 0;
  // The lambda keeps its own offset (it is mutable) and each call copies the next bytes. Once all
  // are copied it returns 0, which ends the document. The string is held by reference.
  source_ = [&text, offset](char* buffer, size_t size, std::string&) mutable {
    const size_t n = std::min(size, text.size() - offset);
    std::memcpy(buffer, text.data() + offset, n);
    offset += n;
    return n;
  };
}

bool XmlPull::fill() {
  if (at_end_ || failed_) return false;
  // Consumed bytes before pos_ are dropped first, so the buffer holds at most the unread rest plus
  // one chunk.
  buffer_.erase(0, pos_);
  pos_ = 0;
  const size_t old = buffer_.size();
  buffer_.resize(old + kChunk);
  std::string why;
  const size_t got = source_(&buffer_[old], kChunk, why);
  buffer_.resize(old + got);
  // A read of 0 with no reason is the normal end of input. With a reason it is a failure, kept
  // verbatim without a line number.
  if (got == 0) {
    at_end_ = true;
    if (!why.empty()) {  // the source's own reason, which names its file
      error_ = why;
      failed_ = true;
    }
    return false;
  }
  return true;
}

int XmlPull::peek() {
  // Returns -1 at the end of input or on a read failure; callers tell the two apart by failed_.
  if (pos_ == buffer_.size() && !fill()) return -1;
  return static_cast<unsigned char>(buffer_[pos_]);
}

int XmlPull::get() {
  const int c = peek();
  if (c >= 0) {
    ++pos_;
    // Only consumed newlines count, so the line in a message is the one that holds the byte just
    // read.
    if (c == '\n') ++line_;
  }
  return c;
}

bool XmlPull::fail(const std::string& message) {
  // Only the first message is kept; later failures leave it as it was.
  if (!failed_) error_ = message + " (line " + std::to_string(line_) + ")";
  failed_ = true;
  return false;
}

bool XmlPull::expect(const char* literal) {
  for (const char* p = literal; *p; ++p)
    if (get() != static_cast<unsigned char>(*p)) return fail(std::string("expected \"") + literal + "\"");
  return true;
}

bool XmlPull::skip_space() {
  while (is_space(peek())) get();
  return true;
}

bool XmlPull::read_name(std::string& out) {
  out.clear();
  if (!is_name_start(peek())) return fail("a name was expected");
  while (is_name_char(peek())) {
    // This is checked before each append, so a name of exactly kMaxName bytes passes.
    if (out.size() == kMaxName) return fail("a name longer than " + std::to_string(kMaxName) + " bytes");
    out += static_cast<char>(get());
  }
  return true;
}

// After '&': a character reference or one of the five predefined entities.
bool XmlPull::read_reference(std::string& out) {
  std::string ref;
  int c;
  while ((c = get()) != ';') {
    // The length cap stops an '&' with no ';' from reading the rest of the document into ref.
    if (c < 0 || ref.size() > 12) return fail("an unterminated '&' reference");
    ref += static_cast<char>(c);
  }
  if (ref == "lt") out += '<';
  else if (ref == "gt") out += '>';
  else if (ref == "amp") out += '&';
  else if (ref == "quot") out += '"';
  else if (ref == "apos") out += '\'';
  else if (ref.size() > 1 && ref[0] == '#') {
    // For example, "&#x41;" gives hex, digits "41", code 0x41 and so 'A'. An empty digit string,
    // trailing junk (*end) or a code outside XML's character ranges is refused.
    const bool hex = ref[1] == 'x';
    const char* digits = ref.c_str() + (hex ? 2 : 1);
    char* end = nullptr;
    const unsigned long code = std::strtoul(digits, &end, hex ? 16 : 10);
    const bool allowed = code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
                         (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
    if (!*digits || *end || !allowed) return fail("the character reference &" + ref + "; names no character");
    append_utf8(out, static_cast<uint32_t>(code));
  } else {
    return fail("the entity &" + ref + "; is not defined");
  }
  return true;
}

bool XmlPull::read_start_tag() {
  // Only one root element is allowed; after it closes, open_ is empty again.
  if (open_.empty() && root_seen_) return fail("a second root element");
  if (open_.size() == kMaxDepth) return fail("elements nested deeper than " + std::to_string(kMaxDepth));
  if (!read_name(name_)) return false;
  attributes_.clear();
  while (true) {
    const bool spaced = is_space(peek());
    skip_space();
    const int c = peek();
    if (c == '>' || c == '/') {
      get();
      if (c == '/' && get() != '>') return fail("'/' in a tag not followed by '>'");
      empty_pending_ = c == '/';
      break;
    }
    // Each attribute must be preceded by whitespace, so <a x="1"y="2"> is refused.
    if (!spaced) return fail("attributes must be separated by spaces");
    if (attributes_.size() == kMaxAttributes)
      return fail("an element with more than " + std::to_string(kMaxAttributes) + " attributes");
    std::string attribute, value;
    if (!read_name(attribute)) return false;
    skip_space();
    if (get() != '=') return fail("attribute '" + attribute + "' has no value");
    skip_space();
    const int quote = get();
    if (quote != '"' && quote != '\'') return fail("attribute '" + attribute + "' has no quoted value");
    int v;
    while ((v = get()) != quote) {
      // A raw '<' inside a value is not well-formed XML.
      if (v < 0 || v == '<') return fail("attribute '" + attribute + "' is not closed");
      // This is checked before each byte or reference is added, so a value may end slightly past
      // the cap when a reference expands.
      if (value.size() >= kMaxAttributeValue)
        return fail("attribute '" + attribute + "' is longer than " + std::to_string(kMaxAttributeValue) + " bytes");
      if (v == '&') {
        if (!read_reference(value)) return false;
      } else {
        value += static_cast<char>(v);
      }
    }
    // A linear search, bounded by kMaxAttributes.
    for (const auto& a : attributes_)
      if (a.first == attribute) return fail("attribute '" + attribute + "' is given twice");
    attributes_.emplace_back(std::move(attribute), std::move(value));
  }
  root_seen_ = true;
  open_.push_back(name_);
  return true;
}

bool XmlPull::read_end_tag() {
  if (!read_name(name_)) return false;
  skip_space();
  if (get() != '>') return fail("end tag </" + name_ + " is not closed");
  // The name must match the innermost open element.
  if (open_.empty() || open_.back() != name_)
    return fail("</" + name_ + "> does not close " + (open_.empty() ? "any element" : "<" + open_.back() + ">"));
  open_.pop_back();
  return true;
}

bool XmlPull::skip_until(const char* terminator) {
  const std::string end(terminator);
  // A sliding window over the last bytes read, so a terminator is found wherever chunk boundaries
  // fall, e.g. the "-->" ending a comment.
  std::string last;  // the last end.size() bytes read
  while (last != end) {
    const int c = get();
    if (c < 0) return fail("the document ends before \"" + end + "\"");
    last += static_cast<char>(c);
    if (last.size() > end.size()) last.erase(0, 1);
  }
  return true;
}

// After "<!DOCTYPE": up to its '>', an internal subset in brackets included.
bool XmlPull::skip_doctype() {
  int depth = 0, quote = 0, c;
  while ((c = get()) >= 0) {
    // Inside a quoted literal, brackets and '>' do not count. The closing '>' counts only outside
    // the internal subset.
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '[') {
      ++depth;
    } else if (c == ']') {
      --depth;
    } else if (c == '>' && depth <= 0) {
      return true;
    }
  }
  return fail("the document type declaration is not closed");
}

XmlPull::Event XmlPull::read_text() {
  text_.clear();
  int c;
  // Text stops at '<', at the end of input or at kTextPiece bytes; the next call continues with
  // the same element's text.
  while ((c = peek()) >= 0 && c != '<' && text_.size() < kTextPiece) {
    get();
    if (c == '&') {
      if (!read_reference(text_)) return Event::Error;
    } else {
      text_ += static_cast<char>(c);
    }
  }
  if (c < 0 && failed_) return Event::Error;
  return Event::Text;
}

XmlPull::Event XmlPull::read_cdata() {
  // The section continues with up to two ']' bytes carried from the previous piece.
  text_.swap(cdata_carry_);
  cdata_carry_.clear();
  while (true) {
    const int c = get();
    if (c < 0) {
      fail("a CDATA section is not closed");
      return Event::Error;
    }
    text_ += static_cast<char>(c);
    if (text_.size() >= 3 && text_.compare(text_.size() - 3, 3, "]]>") == 0) {
      text_.resize(text_.size() - 3);
      in_cdata_ = false;
      return Event::Text;
    }
    if (text_.size() >= kTextPiece) {
      // A piece may end inside "]]>": its last ']'s wait for the next piece.
      size_t keep = 0;
      while (keep < 2 && text_[text_.size() - 1 - keep] == ']') ++keep;
      cdata_carry_ = text_.substr(text_.size() - keep);
      text_.resize(text_.size() - keep);
      return Event::Text;
    }
  }
}

const char* XmlPull::attribute(const char* name) const {
  for (const auto& a : attributes_)
    if (a.first == name) return a.second.c_str();
  return nullptr;
}

XmlPull::Event XmlPull::next() {
  if (failed_) return Event::Error;
  // This is the End of the empty element whose Start was returned last. Its name is still in
  // name_.
  if (empty_pending_) {
    empty_pending_ = false;
    open_.pop_back();
    return Event::End;
  }
  // An open CDATA section continues before anything else is parsed.
  if (in_cdata_) return read_cdata();
  if (!started_) {
    started_ = true;
    // Only at the very start of the document: an 0xEF must be followed by the rest of the UTF-8
    // byte order mark.
    if (peek() == 0xEF && !(get(), expect("\xBB\xBF"))) return Event::Error;  // a byte order mark
  }
  while (true) {
    const int c = peek();
    if (c < 0) {
      if (failed_) return Event::Error;
      if (!open_.empty()) return fail("the document ends inside <" + open_.back() + ">"), Event::Error;
      if (!root_seen_) return fail("the document is empty"), Event::Error;
      return Event::Done;
    }
    if (c != '<') {
      // Between elements, any text goes out as Text; outside the root element only whitespace is
      // allowed, and it is skipped.
      if (!open_.empty()) return read_text();
      if (!is_space(c)) return fail("text outside the root element"), Event::Error;
      get();
      continue;
    }
    get();
    const int kind = peek();
    if (kind == '/') {
      get();
      return read_end_tag() ? Event::End : Event::Error;
    }
    // This covers the XML declaration and other processing instructions, which carry nothing the
    // reader uses.
    if (kind == '?') {
      if (!skip_until("?>")) return Event::Error;
      continue;
    }
    if (kind == '!') {
      get();
      if (peek() == '-') {
        if (!expect("--") || !skip_until("-->")) return Event::Error;
        continue;
      }
      if (peek() == '[') {
        if (!expect("[CDATA[")) return Event::Error;
        if (open_.empty()) return fail("a CDATA section outside the root element"), Event::Error;
        in_cdata_ = true;
        return read_cdata();
      }
      // Anything after "<!" that is neither a comment nor CDATA must be a doctype.
      if (!expect("DOCTYPE") || !skip_doctype()) return Event::Error;
      continue;
    }
    return read_start_tag() ? Event::Start : Event::Error;
  }
}
