// A streaming XML reader that hands out one event at a time, so that a map
// of any size is read in bounded memory: element text (a layer's data) comes
// in pieces of at most kTextPiece bytes; names and attribute values are held
// whole, each within a limit.
//
// It reads UTF-8 documents: elements, attributes, character references and
// the five predefined entities, CDATA sections (as text), comments and
// processing instructions (skipped), a document type declaration (skipped;
// no other entity is defined by it). Anything else that is not well-formed
// is an error, reported once with its line.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class XmlPull {
 public:
  // Fills `buffer` with up to `size` bytes of the document; returns how many,
  // 0 at its end. A read error is reported by returning 0 and a reason in
  // `error`.
  using Source = std::function<size_t(char* buffer, size_t size, std::string& error)>;

  enum class Event { Start, End, Text, Done, Error };

  static constexpr size_t kTextPiece = size_t(64) << 10;
  static constexpr size_t kMaxName = 1024;
  static constexpr size_t kMaxAttributeValue = size_t(1) << 20;
  static constexpr size_t kMaxAttributes = 256;
  static constexpr size_t kMaxDepth = 256;

  explicit XmlPull(Source source);
  // Reads from a string, which must outlive the reader.
  explicit XmlPull(const std::string& text);

  // The next event: Start (name() and attributes() of the element; an empty
  // element <a/> is followed by its End), End (name()), Text (text(): a
  // piece of an element's character data, entities decoded), Done (after
  // the root element closed), Error (error(); every later call too).
  Event next();

  const std::string& name() const { return name_; }
  const std::vector<std::pair<std::string, std::string>>& attributes() const { return attributes_; }
  // The value of attribute `name` of the current Start; nullptr when absent.
  const char* attribute(const char* name) const;
  const std::string& text() const { return text_; }
  const std::string& error() const { return error_; }
  size_t depth() const { return open_.size(); }  // elements open after the current event

 private:
  int peek();
  int get();
  bool fill();
  bool fail(const std::string& message);
  bool expect(const char* literal);
  bool read_name(std::string& out);
  bool skip_space();
  bool read_reference(std::string& out);
  bool read_start_tag();
  bool read_end_tag();
  bool skip_until(const char* terminator);
  bool skip_doctype();
  Event read_text();
  Event read_cdata();

  Source source_;
  std::string buffer_;
  size_t pos_ = 0;
  bool at_end_ = false;
  uint64_t line_ = 1;

  std::string name_, text_, error_;
  std::vector<std::pair<std::string, std::string>> attributes_;
  std::vector<std::string> open_;
  bool empty_pending_ = false;  // the Start of an empty element was handed out
  bool in_cdata_ = false;
  std::string cdata_carry_;  // ']'s that may begin the end of a CDATA section
  bool started_ = false;
  bool root_seen_ = false;
  bool failed_ = false;
};
