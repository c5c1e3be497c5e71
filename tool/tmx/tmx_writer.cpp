/*
 * Builds a TMX document with tinyxml2's XMLPrinter in one pass: map attributes and properties, the
 * embedded tilesets, the tile layers as CSV, then the object groups. Layers and object groups take
 * ids from one counter starting at 1, and objects are numbered from 1 by a second counter, so
 * nextlayerid and nextobjectid are each one past the ids handed out. is_tmx_attribute_text checks
 * UTF-8 by hand, apart from the writer.
 */
#include "tool/tmx/tmx_writer.h"

#include <tinyxml2.h>

#include <charconv>
#include <cmath>
#include <cstdio>

namespace {

void write_properties(tinyxml2::XMLPrinter& out, const TmxProperties& properties) {
  // An empty set writes nothing, so no empty <properties> element appears. The type attribute is
  // left out for "string", which is the type a reader assumes when none is given.
  if (properties.empty()) return;
  out.OpenElement("properties");
  for (const auto& [name, property] : properties) {
    out.OpenElement("property");
    out.PushAttribute("name", name.c_str());
    if (property.type != "string") out.PushAttribute("type", property.type.c_str());
    out.PushAttribute("value", property.value.c_str());
    out.CloseElement();
  }
  out.CloseElement();
}

// Whole numbers (all that this program writes) without a fraction; others exactly.
void push_number(tinyxml2::XMLPrinter& out, const char* name, double value) {
  // Below 2^53 a double holds every whole number exactly, so the int64 cast loses nothing there.
  // For example, 32.0 is written "32", while 32.5 or 1e17 is written as a double.
  if (value == std::floor(value) && std::fabs(value) < 9.0e15)
    out.PushAttribute(name, static_cast<int64_t>(value));
  else
    out.PushAttribute(name, value);
}

// Rows of comma-separated gids, one row per line, as the format's own tools write them.
std::string csv_of(const TmxTileLayer& layer) {
  std::string text;
  // This allows about four bytes per gid plus the two line breaks.
  text.reserve(layer.gids.size() * 4 + 2);
  text += '\n';
  char number[16];
  for (int r = 0; r < layer.height; ++r) {
    for (int c = 0; c < layer.width; ++c) {
      const uint32_t gid = layer.gids[static_cast<size_t>(r) * layer.width + c];
      // A uint32 has at most ten decimal digits, so the 16-byte buffer always fits.
      const auto end = std::to_chars(number, number + sizeof number, gid).ptr;
      text.append(number, end);
      // Every gid but the layer's very last one is followed by a comma, so rows end in ",\n"
      // except the final one. For example, a 2x2 layer gives "\n1,2,\n3,4\n".
      if (r + 1 < layer.height || c + 1 < layer.width) text += ',';
    }
    text += '\n';
  }
  return text;
}

void write_tileset(tinyxml2::XMLPrinter& out, const TmxTileset& ts) {
  out.OpenElement("tileset");
  out.PushAttribute("firstgid", ts.firstgid);
  out.PushAttribute("name", ts.name.c_str());
  out.PushAttribute("tilewidth", ts.tile_width);
  out.PushAttribute("tileheight", ts.tile_height);
  // Spacing, margin, tile count and columns are written only when nonzero.
  if (ts.spacing) out.PushAttribute("spacing", ts.spacing);
  if (ts.margin) out.PushAttribute("margin", ts.margin);
  if (ts.tile_count) out.PushAttribute("tilecount", ts.tile_count);
  if (ts.columns) out.PushAttribute("columns", ts.columns);
  out.OpenElement("image");
  out.PushAttribute("source", ts.image.source.c_str());
  if (ts.image.has_trans) {
    char rgb[8];
    // The transparent colour is written as six lowercase hex digits; rgb[8] holds them plus the
    // terminating NUL.
    std::snprintf(rgb, sizeof rgb, "%02x%02x%02x", ts.image.trans_r, ts.image.trans_g,
                  ts.image.trans_b);
    out.PushAttribute("trans", rgb);
  }
  if (ts.image.width) out.PushAttribute("width", ts.image.width);
  if (ts.image.height) out.PushAttribute("height", ts.image.height);
  out.CloseElement();
  out.CloseElement();
}

}  // namespace

std::string write_tmx(const TmxMap& map) {
  tinyxml2::XMLPrinter out;
  out.PushDeclaration("xml version=\"1.0\" encoding=\"UTF-8\"");
  int next_id = 1;
  int next_object_id = 1;
  out.OpenElement("map");
  out.PushAttribute("version", "1.8");
  out.PushAttribute("orientation", "orthogonal");
  out.PushAttribute("renderorder", "right-down");
  out.PushAttribute("width", map.width);
  out.PushAttribute("height", map.height);
  out.PushAttribute("tilewidth", map.tile_width);
  out.PushAttribute("tileheight", map.tile_height);
  out.PushAttribute("infinite", 0);
  size_t objects = 0;
  for (const TmxObjectGroup& g : map.object_groups) objects += g.objects.size();
  // Ids 1..n went to the n layers and groups, so the next free id is n + 1.
  out.PushAttribute("nextlayerid", static_cast<int>(map.layers.size() + map.object_groups.size() + 1));
  out.PushAttribute("nextobjectid", static_cast<int64_t>(objects + 1));
  write_properties(out, map.properties);
  for (const TmxTileset& ts : map.tilesets) write_tileset(out, ts);

  for (const TmxTileLayer& layer : map.layers) {
    out.OpenElement("layer");
    out.PushAttribute("id", next_id++);
    out.PushAttribute("name", layer.name.c_str());
    out.PushAttribute("width", layer.width);
    out.PushAttribute("height", layer.height);
    if (!layer.visible) out.PushAttribute("visible", 0);
    out.OpenElement("data");
    out.PushAttribute("encoding", "csv");
    out.PushText(csv_of(layer).c_str());
    out.CloseElement();
    out.CloseElement();
  }
  for (const TmxObjectGroup& group : map.object_groups) {
    out.OpenElement("objectgroup");
    out.PushAttribute("id", next_id++);
    out.PushAttribute("name", group.name.c_str());
    if (!group.visible) out.PushAttribute("visible", 0);
    write_properties(out, group.properties);
    for (const TmxObject& o : group.objects) {
      out.OpenElement("object");
      out.PushAttribute("id", next_object_id++);
      push_number(out, "x", o.x);
      push_number(out, "y", o.y);
      push_number(out, "width", o.width);
      push_number(out, "height", o.height);
      write_properties(out, o.properties);
      out.CloseElement();
    }
    out.CloseElement();
  }
  out.CloseElement();
  // CStrSize counts the terminating NUL, which must not go into the std::string. The guard keeps a
  // size of 0 from wrapping.
  return std::string(out.CStr(), out.CStrSize() > 0 ? out.CStrSize() - 1 : 0);
}

bool is_tmx_attribute_text(const std::string& text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    const unsigned lead = *p++;
    uint32_t c;
    int more;
    if (lead < 0x80) c = lead, more = 0;
    else if (lead >= 0xC2 && lead <= 0xDF) c = lead & 0x1F, more = 1;
    else if (lead >= 0xE0 && lead <= 0xEF) c = lead & 0x0F, more = 2;
    else if (lead >= 0xF0 && lead <= 0xF4) c = lead & 0x07, more = 3;
    else return false;  // a continuation byte, or a lead that starts no character
    // A sequence cut off by the end of the text is refused.
    if (end - p < more) return false;
    for (int i = 0; i < more; ++i, ++p) {
      if ((*p & 0xC0) != 0x80) return false;
      c = c << 6 | (*p & 0x3F);
    }
    // Two-byte overlong forms are already excluded by the 0xC2 lower bound on the lead byte.
    // Surrogates, U+FFFE, U+FFFF and everything below 0x20 (tab, LF and CR included) are refused
    // as well. For example, "\xC3\xA9" gives c = 0x03 << 6 | 0x29 = 0xE9, which is accepted.
    const bool overlong = (more == 2 && c < 0x800) || (more == 3 && c < 0x10000);
    if (overlong || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) || c == 0xFFFE || c == 0xFFFF ||
        c < 0x20)
      return false;
  }
  return true;
}
