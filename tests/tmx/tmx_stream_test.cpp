// The map is read as it arrives, a piece at a time: whatever the pieces, the
// XML events and the decoded layer data are those of the whole text, and a
// document that is not well-formed is an error wherever it breaks.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>

#include "tests/tmx/tmx_test_support.h"
#include "tool/tmx/tmx_data.h"
#include "tool/tmx/xml_pull.h"

namespace {

using tmx_test::base64_of;
using tmx_test::zlib_of;

// A source that hands out `piece` bytes at a time.
XmlPull::Source pieces_of(const std::string& text, size_t piece) {
  size_t at = 0;
  return [&text, piece, at](char* buffer, size_t size, std::string&) mutable {
    const size_t n = std::min({piece, size, text.size() - at});
    std::memcpy(buffer, text.data() + at, n);
    at += n;
    return n;
  };
}

// The events of a whole document as one line each; adjacent text joined.
std::vector<std::string> events(XmlPull& x) {
  std::vector<std::string> out;
  while (true) {
    const XmlPull::Event e = x.next();
    if (e == XmlPull::Event::Text) {
      if (out.empty() || out.back().rfind("text:", 0) != 0) out.push_back("text:");
      out.back() += x.text();
      continue;
    }
    if (e == XmlPull::Event::Start) {
      std::string line = "start:" + x.name();
      for (const auto& a : x.attributes()) line += " " + a.first + "=" + a.second;
      out.push_back(line);
    } else if (e == XmlPull::Event::End) {
      out.push_back("end:" + x.name());
    } else {
      out.push_back(e == XmlPull::Event::Done ? "done" : "error");
      return out;
    }
  }
}

TEST(XmlPullTest, AnySplitOfTheDocumentGivesTheSameEvents) {
  const std::string doc =
      "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!DOCTYPE map [<!ELEMENT map ANY>]>\n"
      "<!-- a comment -- with dashes -->"
      "<map a=\"1 &amp; 2\" b='&#x41;&#66;&lt;'><e/>text &gt; more"
      "<![CDATA[ raw <not a tag> ]] ]]]]><d x=\"\"> \xC3\xA9 </d><?pi data?></map>\n";
  XmlPull whole(doc);
  const std::vector<std::string> expected = events(whole);
  ASSERT_EQ(expected.back(), "done") << whole.error();
  EXPECT_EQ(expected[0], "start:map a=1 & 2 b=AB<");
  EXPECT_EQ(expected[3], "text:text > more raw <not a tag> ]] ]]");
  for (size_t piece = 1; piece <= 7; ++piece) {
    XmlPull split(pieces_of(doc, piece));
    EXPECT_EQ(events(split), expected) << "pieces of " << piece;
  }
}

TEST(XmlPullTest, WhatIsNotWellFormedIsAnError) {
  const std::string long_name(XmlPull::kMaxName + 1, 'n');
  std::string deep;
  for (size_t i = 0; i <= XmlPull::kMaxDepth; ++i) deep += "<a>";
  for (const std::string& bad :
       {std::string(""), std::string("<a>"), std::string("<a></b>"), std::string("<a/><b/>"),
        std::string("x<a/>"), std::string("<a>&nbsp;</a>"), std::string("<a x='1' x='2'/>"),
        std::string("<a x='<'/>"), std::string("<a x=1/>"), std::string("<a><!-- open </a>"),
        std::string("<a><![CDATA[ open </a>"), std::string("<a>&#0;</a>"),
        "<" + long_name + "/>", deep}) {
    XmlPull x(bad);
    EXPECT_EQ(events(x).back(), "error") << bad.substr(0, 40);
    EXPECT_FALSE(x.error().empty());
  }
}

TEST(TmxLayerDataDecoderTest, AnySplitOfTheTextGivesTheSameGids) {
  std::vector<uint32_t> cells;
  std::string bytes;
  for (uint32_t i = 0; i < 300; ++i) {
    cells.push_back(i * 2654435761u);
    for (int s = 0; s < 32; s += 8) bytes += static_cast<char>((cells.back() >> s) & 0xFF);
  }
  std::string csv = "\n";
  for (uint32_t g : cells) csv += std::to_string(g) + (csv.size() % 5 ? ", " : ",\n");
  csv.erase(csv.size() - 2);
  const struct {
    const char* encoding;
    const char* compression;
    std::string text;
  } cases[] = {{"csv", "", csv}, {"base64", "", base64_of(bytes)}, {"base64", "zlib", base64_of(zlib_of(bytes))}};
  for (const auto& c : cases) {
    for (size_t piece : {size_t(1), size_t(3), size_t(64), c.text.size()}) {
      TmxLayerDataDecoder decoder(c.encoding, c.compression, cells.size());
      std::string error;
      bool ok = true;
      for (size_t at = 0; at < c.text.size() && ok; at += piece)
        ok = decoder.add(c.text.data() + at, std::min(piece, c.text.size() - at), error);
      std::vector<uint32_t> gids;
      ok = ok && decoder.finish(gids, error);
      EXPECT_TRUE(ok) << c.encoding << " " << c.compression << " pieces of " << piece << ": " << error;
      EXPECT_EQ(gids, cells) << c.encoding << " " << c.compression << " pieces of " << piece;
    }
  }
}

// A small zlib stream that inflates to far more than the layer holds is
// refused as soon as it passes the layer's size.
TEST(TmxLayerDataDecoderTest, AnInflationBeyondTheLayerStopsThere) {
  const std::string huge = base64_of(zlib_of(std::string(64 << 20, '\0')));
  TmxLayerDataDecoder decoder("base64", "zlib", 16);
  std::string error;
  EXPECT_FALSE(decoder.add(huge.data(), huge.size(), error));
  EXPECT_EQ(error, "the layer data holds more than the cells of the layer");
}

}  // namespace
