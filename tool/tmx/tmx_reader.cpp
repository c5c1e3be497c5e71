/*
 * Parses TMX map text, pulled event by event through XmlPull, into a TmxMap, loading external TSX
 * tilesets through a TmxFileSource. Reader holds the shared state: the first error, deduplicated
 * notes on what was dropped, and running counts of cells and objects checked against the caps.
 * Each read_ method is entered just after its element's Start event and consumes events through
 * that element's End, so the caller's next_child loop resumes at the right depth. Any failure
 * returns false all the way up with the first message kept. read_tmx parses a string, and
 * read_tmx_file streams a file from disk under a byte cap.
 */
#include "tool/tmx/tmx_reader.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "tool/tmx/tmx_data.h"
#include "tool/tmx/tmx_files.h"
#include "tool/tmx/tmx_sheet_plan.h"
#include "tool/tmx/xml_pull.h"

namespace {

// An element's start, copied out of the reader so that its attributes stay
// while its children are read.
struct Tag {
  std::string name;
  std::vector<std::pair<std::string, std::string>> attributes;

  explicit Tag(const XmlPull& x) : name(x.name()), attributes(x.attributes()) {}
  const char* Name() const { return name.c_str(); }
  // Linear search in which the first attribute of that name wins. It returns nullptr when the
  // attribute is absent, so callers can tell absent apart from an empty value.
  const char* Attribute(const char* n) const {
    for (const auto& a : attributes)
      if (a.first == n) return a.second.c_str();
    return nullptr;
  }
};

// The fallback is used only when the attribute is absent; a present but empty attribute gives "".
std::string attr(const Tag& e, const char* name, const char* fallback = "") {
  const char* v = e.Attribute(name);
  return v ? v : fallback;
}

// Most properties kept per owner, and most text kept of a property's value:
// this program reads only a few of them.
constexpr size_t kMaxProperties = 4096;
// 1 MiB: read_text fails on a longer property text rather than cutting it.
constexpr size_t kMaxPropertyText = size_t(1) << 20;

// Reading state: what was skipped, the first error, the counts that are capped.
struct Reader {
  // Loads an external TSX file by its resolved path, giving its text or a reason.
  const TmxFileSource& source;
  // The caller's vector, appended to and never cleared here.
  std::vector<std::string>& notes;
  // Empty while nothing has failed; ended() relies on this.
  std::string error;
  // Summed over every tile layer read so far, including layers inside groups.
  uint64_t total_cells = 0;
  // Counted over all object layers, not per layer.
  uint64_t objects = 0;

  // Only the first message is kept, so the root cause survives as outer callers also fail. It
  // returns false so callers can write `return fail(...)`.
  bool fail(const std::string& message) {
    if (error.empty()) error = message;
    return false;
  }
  // A note raised once per tile or per layer appears only once, in order of first appearance.
  void note(const std::string& line) {
    if (std::find(notes.begin(), notes.end(), line) == notes.end()) notes.push_back(line);
  }

  // The next child element of the element whose Start was read last: true
  // with its start in `child`; false at the element's end (or an error, in
  // `error`). Text between children is passed over.
  bool next_child(XmlPull& x, std::unique_ptr<Tag>& child) {
    while (true) {
      switch (x.next()) {
        case XmlPull::Event::Start: child.reset(new Tag(x)); return true;
        case XmlPull::Event::End: return false;
        case XmlPull::Event::Text: continue;
        // Error, or Done before the element's End (a document cut short), is reported as a
        // failure.
        default: return fail("not well-formed XML: " + x.error());
      }
    }
  }
  // Passes over the rest of the element whose Start was read last.
  bool skip(XmlPull& x) {
    // Reads events until the depth falls below its value at entry, which happens at the End of the
    // element just entered. Nested children are consumed along the way.
    const size_t depth = x.depth();
    while (x.depth() >= depth) {
      const XmlPull::Event e = x.next();
      // Done here means the document ended inside the element.
      if (e == XmlPull::Event::Error || e == XmlPull::Event::Done)
        return fail("not well-formed XML: " + x.error());
    }
    return true;
  }
  // The character data of the element whose Start was read last (children
  // passed over), at most `cap` bytes.
  bool read_text(XmlPull& x, std::string& out, size_t cap) {
    // Cleared first so a failed read leaves no stale text from an earlier property.
    out.clear();
    const size_t depth = x.depth();
    while (true) {
      const XmlPull::Event e = x.next();
      if (e == XmlPull::Event::Error || e == XmlPull::Event::Done) return fail("not well-formed XML: " + x.error());
      if (e == XmlPull::Event::End && x.depth() < depth) return true;
      // Only text at the element's own depth counts; the text of nested children is ignored.
      if (e == XmlPull::Event::Text && x.depth() == depth) {
        // The cap is checked before appending, so out never grows past cap bytes.
        if (out.size() + x.text().size() > cap)
          return fail("a text of more than " + std::to_string(cap) + " bytes");
        out += x.text();
      }
    }
  }
  // After next_child returned false: true when it was the element's end.
  bool ended() const { return error.empty(); }

  // Whole-attribute decimal integer within [lo, hi]; `fallback` when absent
  // unless `required`.
  bool int_attr(const Tag& e, const char* name, long lo, long hi, int& out, bool required,
                int fallback = 0) {
    const char* v = e.Attribute(name);
    if (!v) {
      if (required) return fail("<" + e.name + "> has no " + name + " attribute");
      out = fallback;
      return true;
    }
    // errno is reset because strtol sets it only on overflow and leaves earlier values in place
    // otherwise.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(v, &end, 10);
    // Rejects overflow, no digits, trailing characters and values out of range. For example,
    // "12px" fails on the trailing text, and "0" for a width with lo = 1 fails the range check.
    if (errno != 0 || end == v || *end != '\0' || value < lo || value > hi)
      return fail("<" + e.name + "> " + name + "=\"" + v + "\" is not a number from " +
                  std::to_string(lo) + " to " + std::to_string(hi));
    // The value lies in [lo, hi], and every caller passes bounds that are within int.
    out = static_cast<int>(value);
    return true;
  }

  bool double_attr(const Tag& e, const char* name, double& out) {
    const char* v = e.Attribute(name);
    // An absent attribute leaves 0 and is not an error.
    out = 0;
    if (!v) return true;
    char* end = nullptr;
    out = std::strtod(v, &end);
    // Trailing text, and inf or nan, are refused.
    if (end == v || *end != '\0' || !std::isfinite(out))
      return fail("<" + e.name + "> " + name + "=\"" + v + "\" is not a number");
    return true;
  }

  // Only "0" hides; an absent attribute or any other value counts as visible.
  bool visible(const Tag& e) { return attr(e, "visible", "1") != "0"; }

  // The children of <properties>.
  bool read_properties(XmlPull& x, TmxProperties& out) {
    std::unique_ptr<Tag> p;
    while (next_child(x, p)) {
      // Non-property children, and properties beyond kMaxProperties, are passed over without an
      // error.
      if (p->name != "property" || out.size() >= kMaxProperties) {
        if (!skip(x)) return false;
        continue;
      }
      TmxProperty property{attr(*p, "type", "string"), attr(*p, "value")};
      // Without a value attribute, the value is the element's text, which is how multi-line string
      // properties are stored.
      if (!p->Attribute("value")) {
        if (!read_text(x, property.value, kMaxPropertyText)) return false;
      } else if (!skip(x)) {
        return false;
      }
      // A later property of the same name replaces the earlier one.
      out[attr(*p, "name")] = std::move(property);
    }
    return ended();
  }

  // <tile gid="..."/> children of <data>, one per cell.
  bool read_tile_elements(XmlPull& x, uint64_t cells, TmxTileLayer& layer) {
    layer.gids.clear();
    // cells was already capped by the map and total-cell checks, so this reservation is bounded.
    layer.gids.reserve(cells);
    std::unique_ptr<Tag> t;
    while (next_child(x, t)) {
      if (t->name == "chunk") return fail("layer '" + layer.name + "' is stored in chunks (an infinite map)");
      if (t->name == "tile") {
        // Checked before the push, so at most `cells` gids are ever stored.
        if (layer.gids.size() == cells)
          return fail("layer '" + layer.name + "': the layer data holds more than the " +
                      std::to_string(cells) + " cells of the layer");
        uint32_t gid = 0;
        // A <tile> without gid counts as an empty cell (0).
        if (const char* v = t->Attribute("gid")) {
          char* end = nullptr;
          errno = 0;
          const unsigned long long value = std::strtoull(v, &end, 10);
          // The '-' test is needed because strtoull accepts a sign and wraps negatives. Values
          // above 32 bits are refused, while the flip bits in the top four bits pass through as
          // written.
          if (errno != 0 || end == v || *end != '\0' || *v == '-' || value > 0xFFFFFFFFull)
            return fail("layer '" + layer.name + "': a <tile> gid is not a number");
          gid = static_cast<uint32_t>(value);
        }
        layer.gids.push_back(gid);
      }
      // Every child, <tile> included, is skipped to consume its End.
      if (!skip(x)) return false;
    }
    if (!ended()) return false;
    // Too few <tile> children fail here; too many already failed above.
    if (layer.gids.size() != cells)
      return fail("layer '" + layer.name + "': the layer data holds " +
                  std::to_string(layer.gids.size()) + " cells, the layer has " + std::to_string(cells));
    return true;
  }

  bool read_layer_data(XmlPull& x, const Tag& data, TmxTileLayer& layer) {
    const uint64_t cells = static_cast<uint64_t>(layer.width) * layer.height;
    const std::string encoding = attr(data, "encoding");
    // Without an encoding, each cell is a <tile> child element.
    if (encoding.empty()) return read_tile_elements(x, cells, layer);
    TmxLayerDataDecoder decoder(encoding, attr(data, "compression"), cells);
    std::string why;
    const size_t depth = x.depth();
    // The encoded text may arrive in several Text events, and each piece is fed to the decoder as
    // it comes.
    while (true) {
      const XmlPull::Event e = x.next();
      if (e == XmlPull::Event::Error || e == XmlPull::Event::Done) return fail("not well-formed XML: " + x.error());
      if (e == XmlPull::Event::End && x.depth() < depth) break;
      if (e == XmlPull::Event::Start) {
        if (x.name() == "chunk") return fail("layer '" + layer.name + "' is stored in chunks (an infinite map)");
        // Child elements other than chunks are passed over, and their text never reaches the
        // decoder.
        if (!skip(x)) return false;
      } else if (e == XmlPull::Event::Text && !decoder.add(x.text().data(), x.text().size(), why)) {
        return fail("layer '" + layer.name + "': " + why);
      }
    }
    // A decoder that cannot finish gives its reason, prefixed with the layer name.
    if (!decoder.finish(layer.gids, why)) return fail("layer '" + layer.name + "': " + why);
    return true;
  }

  bool read_layer(XmlPull& x, const Tag& e, bool parent_visible, const TmxMap& map, TmxTileLayer& layer) {
    layer.name = attr(e, "name");
    layer.visible = parent_visible && visible(e);
    // A layer without a size has the map's.
    if (!int_attr(e, "width", 1, TMX_MAX_SIDE, layer.width, false, map.width) ||
        !int_attr(e, "height", 1, TMX_MAX_SIDE, layer.height, false, map.height))
      return false;
    // Every layer must be map-sized. tmx_map_size_error and the total-cell count rely on this.
    if (layer.width != map.width || layer.height != map.height)
      return fail("layer '" + layer.name + "' is " + std::to_string(layer.width) + " x " +
                  std::to_string(layer.height) + " cells, the map " + std::to_string(map.width) +
                  " x " + std::to_string(map.height));
    // Counted before the data is read, so an oversized map fails before any gids are decoded.
    total_cells += static_cast<uint64_t>(layer.width) * layer.height;
    if (total_cells > TMX_MAX_TOTAL_CELLS)
      return fail("the map's tile layers hold more than " + std::to_string(TMX_MAX_TOTAL_CELLS) +
                  " cells together");
    // Compared as text, so an offset written as "0.0" is also noted.
    if (attr(e, "offsetx", "0") != "0" || attr(e, "offsety", "0") != "0")
      note("layer offsets are not kept (layer '" + layer.name + "')");
    if (attr(e, "opacity", "1") != "1") note("layer opacity is not kept (layer '" + layer.name + "')");
    if (e.Attribute("tintcolor")) note("layer tint is not kept (layer '" + layer.name + "')");
    if (!layer.visible) note("layer '" + layer.name + "' is hidden in the map; it is imported all the same");
    bool has_data = false;
    std::unique_ptr<Tag> child;
    while (next_child(x, child)) {
      // Only the first <data> is read; any later one is skipped.
      if (child->name == "data" && !has_data) {
        has_data = true;
        if (!read_layer_data(x, *child, layer)) return false;
        continue;
      }
      if (child->name == "properties") note("layer properties are skipped");
      if (!skip(x)) return false;
    }
    if (!ended()) return false;
    if (!has_data) return fail("layer '" + layer.name + "' has no <data>");
    return true;
  }

  bool read_object(XmlPull& x, const Tag& o, TmxObject& object) {
    // Counted before parsing, so the cap holds across all object layers.
    if (++objects > TMX_MAX_OBJECTS)
      return fail("the map has more than " + std::to_string(TMX_MAX_OBJECTS) + " objects");
    if (!double_attr(o, "x", object.x) || !double_attr(o, "y", object.y) ||
        !double_attr(o, "width", object.width) || !double_attr(o, "height", object.height))
      return false;
    // An object with a gid is a tile object, not a rectangle.
    object.rectangle = !o.Attribute("gid");
    std::unique_ptr<Tag> child;
    while (next_child(x, child)) {
      const std::string& n = child->name;
      // A shape child marks the object as not a rectangle; its own properties are still read.
      if (n == "ellipse" || n == "point" || n == "polygon" || n == "polyline" || n == "text")
        object.rectangle = false;
      if (n == "properties" ? !read_properties(x, object.properties) : !skip(x)) return false;
    }
    return ended();
  }

  bool read_object_group(XmlPull& x, const Tag& e, bool parent_visible, TmxObjectGroup& group) {
    group.name = attr(e, "name");
    group.visible = parent_visible && visible(e);
    std::unique_ptr<Tag> child;
    while (next_child(x, child)) {
      if (child->name == "properties") {
        if (!read_properties(x, group.properties)) return false;
      } else if (child->name == "object") {
        group.objects.emplace_back();
        if (!read_object(x, *child, group.objects.back())) return false;
      } else if (!skip(x)) {
        return false;
      }
    }
    return ended();
  }

  // <image>: its attributes; an image stored inside the file is refused.
  bool read_image(XmlPull& x, const Tag& e, const std::string& folder, TmxImage& image) {
    image.source = attr(e, "source");
    bool has_data = false;
    std::unique_ptr<Tag> child;
    while (next_child(x, child)) {
      // Children are skipped, but a <data> child is remembered to explain a missing source.
      has_data = has_data || child->name == "data";
      if (!skip(x)) return false;
    }
    if (!ended()) return false;
    if (image.source.empty())
      return fail(has_data ? "tileset images stored inside the file are not supported"
                           : "a tileset <image> has no source");
    // Relative sources resolve against the folder of the file that names the image, which is the
    // TSX file for external tilesets.
    image.path = resolve_path(folder, image.source);
    std::string trans = attr(e, "trans");
    if (!trans.empty()) {
      // The leading '#' is optional.
      if (trans[0] == '#') trans.erase(0, 1);
      char* end = nullptr;
      const unsigned long rgb = std::strtoul(trans.c_str(), &end, 16);
      // Exactly six hex digits are needed. For example, "#ff00ff" gives rgb 0xFF00FF, which yields
      // r = 255, g = 0 and b = 255.
      if (trans.size() != 6 || *end != '\0')
        return fail("trans=\"" + attr(e, "trans") + "\" is not a colour (rrggbb)");
      image.has_trans = true;
      image.trans_r = static_cast<uint8_t>(rgb >> 16);
      image.trans_g = static_cast<uint8_t>(rgb >> 8);
      image.trans_b = static_cast<uint8_t>(rgb);
    }
    // Width and height are optional and stay 0 when absent.
    return int_attr(e, "width", 0, 1 << 20, image.width, false) &&
           int_attr(e, "height", 0, 1 << 20, image.height, false);
  }

  // <tile> of a tileset: only its animation's first frame is kept.
  bool read_tile(XmlPull& x, const Tag& t, TmxTileset& ts) {
    int id = 0;
    // The id is required, and the bound keeps it clear of the four flag bits.
    if (!int_attr(t, "id", 0, (1 << 28) - 1, id, true)) return false;
    std::unique_ptr<Tag> child;
    while (next_child(x, child)) {
      if (child->name == "image")
        return fail("tileset '" + ts.name + "' gives tiles images of their own (not supported)");
      if (child->name == "properties") note("tile properties are skipped");
      if (child->name == "objectgroup") note("tile collision shapes are skipped");
      // Children other than <animation> are skipped after any note about them.
      if (child->name != "animation") {
        if (!skip(x)) return false;
        continue;
      }
      std::unique_ptr<Tag> frame;
      bool first = true;
      while (next_child(x, frame)) {
        // Only the first <frame> is read; later frames are skipped.
        if (first && frame->name == "frame") {
          first = false;
          int frame_id = 0;
          if (!int_attr(*frame, "tileid", 0, (1 << 28) - 1, frame_id, true)) return false;
          // A tile beyond the most a sheet holds is never shown: not kept.
          if (id < TMX_MAX_SHEET_TILES) ts.first_frame[id] = frame_id;
          note("animated tiles show their first frame");
        }
        if (!skip(x)) return false;
      }
      if (!ended()) return false;
    }
    return ended();
  }

  // The tileset element itself (embedded, or the root of a TSX file).
  bool read_tileset_body(XmlPull& x, const Tag& e, const std::string& folder, TmxTileset& ts) {
    ts.name = attr(e, "name");
    // Tile width and height are required; spacing, margin, tile count and columns default to 0.
    if (!int_attr(e, "tilewidth", 1, 4096, ts.tile_width, true) ||
        !int_attr(e, "tileheight", 1, 4096, ts.tile_height, true) ||
        !int_attr(e, "spacing", 0, 4096, ts.spacing, false) ||
        !int_attr(e, "margin", 0, 4096, ts.margin, false) ||
        !int_attr(e, "tilecount", 0, 1 << 26, ts.tile_count, false) ||
        !int_attr(e, "columns", 0, 1 << 20, ts.columns, false))
      return false;
    bool has_image = false;
    std::unique_ptr<Tag> child;
    while (next_child(x, child)) {
      const std::string& n = child->name;
      // Only the first <image> is read; a second one is skipped.
      if (n == "image" && !has_image) {
        has_image = true;
        if (!read_image(x, *child, folder, ts.image)) return false;
        continue;
      }
      if (n == "tile") {
        if (!read_tile(x, *child, ts)) return false;
        continue;
      }
      if (n == "tileoffset" && (attr(*child, "x", "0") != "0" || attr(*child, "y", "0") != "0"))
        note("tile offsets are not kept (tileset '" + ts.name + "')");
      if (n == "properties") note("tileset properties are skipped");
      if (!skip(x)) return false;
    }
    if (!ended()) return false;
    if (!has_image)
      return fail("tileset '" + ts.name + "' is not made of one image (separate tile images are not supported)");
    return true;
  }

  bool read_tileset(XmlPull& x, const Tag& e, const std::string& folder, TmxTileset& ts) {
    int firstgid = 0;
    // Capped at 0x0FFFFFFF so a gid never reaches into the flag bits.
    if (!int_attr(e, "firstgid", 1, 0x0FFFFFFF, firstgid, true)) return false;
    ts.firstgid = static_cast<uint32_t>(firstgid);
    ts.source = attr(e, "source");
    if (ts.source.empty()) return read_tileset_body(x, e, folder, ts);
    // The map's own <tileset> element is passed over; only its firstgid and source are used.
    if (!skip(x)) return false;

    const std::string path = resolve_path(folder, ts.source);
    std::string text, why;
    if (!source(path, text, why)) return fail("tileset " + ts.source + ": " + why);
    XmlPull tsx(text);
    const XmlPull::Event first = tsx.next();
    if (first == XmlPull::Event::Error)
      return fail("tileset " + ts.source + " is not well-formed XML: " + tsx.error());
    if (first != XmlPull::Event::Start || tsx.name() != "tileset")
      return fail("tileset " + ts.source + " is not a TSX tileset");
    const Tag root(tsx);
    // The TSX file's folder is used, so image paths in it resolve relative to the TSX file, not to
    // the map.
    if (!read_tileset_body(tsx, root, folder_of_path(path), ts)) return false;
    // Nothing may follow the TSX root element.
    if (tsx.next() != XmlPull::Event::Done)
      return fail("tileset " + ts.source + " is not well-formed XML: " + tsx.error());
    return true;
  }

  // One child of <map> or of a <group> that is a layer of some kind.
  bool read_layer_item(XmlPull& x, const Tag& e, bool parent_visible, TmxMap& map) {
    if (e.name == "layer") {
      map.layers.emplace_back();
      // The layer is appended first and then filled, so a failure leaves a partly read layer in
      // map.
      return read_layer(x, e, parent_visible, map, map.layers.back());
    }
    if (e.name == "objectgroup") {
      map.object_groups.emplace_back();
      return read_object_group(x, e, parent_visible, map.object_groups.back());
    }
    // A group's layers are appended flat, in document order, and each inherits hidden if any
    // enclosing group is hidden.
    if (e.name == "group") {
      note("layer groups are flattened");
      const bool shown = parent_visible && visible(e);
      std::unique_ptr<Tag> child;
      while (next_child(x, child))
        if (!read_layer_item(x, *child, shown, map)) return false;
      return ended();
    }
    if (e.name == "imagelayer") note("image layer '" + attr(e, "name") + "' is skipped");
    // Image layers and any unknown elements are skipped.
    return skip(x);
  }

  bool read_map(XmlPull& x, const Tag& root, const std::string& folder, TmxMap& map) {
    if (root.name != "map") return fail("not a TMX map (the document is a <" + root.name + ">)");
    const std::string orientation = attr(root, "orientation");
    if (orientation != "orthogonal")
      return fail("only orthogonal maps can be imported; this one is " +
                  (orientation.empty() ? std::string("of no stated orientation") : orientation));
    // Any value but "0" counts as infinite.
    if (attr(root, "infinite", "0") != "0") return fail("infinite maps cannot be imported");
    if (!int_attr(root, "width", 1, TMX_MAX_SIDE, map.width, true) ||
        !int_attr(root, "height", 1, TMX_MAX_SIDE, map.height, true) ||
        !int_attr(root, "tilewidth", 1, 4096, map.tile_width, true) ||
        !int_attr(root, "tileheight", 1, 4096, map.tile_height, true))
      return false;
    // Checked before any layer is read, so an oversized header fails before any cell data is
    // allocated.
    if (static_cast<uint64_t>(map.width) * map.height > TMX_MAX_LAYER_CELLS)
      return fail("the map has more than " + std::to_string(TMX_MAX_LAYER_CELLS) + " cells");
    if (root.Attribute("backgroundcolor")) note("the map's background colour is not kept");

    std::unique_ptr<Tag> child;
    while (next_child(x, child)) {
      if (child->name == "properties") {
        if (!read_properties(x, map.properties)) return false;
      } else if (child->name == "tileset") {
        // Checked before appending, so at most TMX_MAX_TILESETS tilesets are kept.
        if (map.tilesets.size() == TMX_MAX_TILESETS)
          return fail("the map has more than " + std::to_string(TMX_MAX_TILESETS) + " tilesets");
        map.tilesets.emplace_back();
        if (!read_tileset(x, *child, folder, map.tilesets.back())) return false;
      } else if (!read_layer_item(x, *child, true, map)) {
        return false;
      }
    }
    if (!ended()) return false;
    // Tilesets may appear in any order. Sorting makes gid lookup by largest firstgid possible and
    // puts equal firstgids next to each other for the check below.
    std::stable_sort(map.tilesets.begin(), map.tilesets.end(),
                     [](const TmxTileset& a, const TmxTileset& b) { return a.firstgid < b.firstgid; });
    for (size_t i = 1; i < map.tilesets.size(); ++i)
      if (map.tilesets[i].firstgid == map.tilesets[i - 1].firstgid)
        return fail("two tilesets share firstgid " + std::to_string(map.tilesets[i].firstgid));
    return true;
  }

  bool read_document(XmlPull& x, const std::string& folder, TmxMap& map) {
    const XmlPull::Event first = x.next();
    // The first event must be the root element's Start.
    if (first != XmlPull::Event::Start) return fail("not well-formed XML: " + x.error());
    const Tag root(x);
    if (!read_map(x, root, folder, map)) return false;
    // Nothing may follow the root element.
    if (x.next() != XmlPull::Event::Done) return fail("not well-formed XML: " + x.error());
    return true;
  }
};

bool read_with(XmlPull& x, const std::string& folder, const TmxFileSource& source, TmxMap& map,
               std::vector<std::string>& notes, std::string& error) {
  // Reset so nothing from an earlier map remains; on failure, map holds what was read before the
  // error.
  map = TmxMap();
  // The counts start at 0 for each document.
  Reader reader{source, notes, "", 0, 0};
  if (!reader.read_document(x, folder, map)) {
    error = reader.error;
    return false;
  }
  return true;
}

}  // namespace

// folder resolves relative tileset and image sources, and source loads external TSX files.
bool read_tmx(const std::string& text, const std::string& folder, const TmxFileSource& source,
              TmxMap& map, std::vector<std::string>& notes, std::string& error) {
  XmlPull x(text);
  return read_with(x, folder, source, map, notes, error);
}

bool read_tmx_file(const std::string& path, TmxMap& map, std::vector<std::string>& notes,
                   std::string& error) {
  // is_regular_file's message is prefixed with the path.
  if (!is_regular_file(path, error)) {
    error = path + " " + error;
    return false;
  }
  // The file is closed on every return.
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), std::fclose);
  if (!file) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  // The map is read as it is parsed, a piece at a time: only what it holds
  // is kept, never its text.
  uint64_t total = 0;
  // Returning 0 with why set stops the parse with that reason.
  XmlPull x([&](char* buffer, size_t size, std::string& why) -> size_t {
    const size_t got = std::fread(buffer, 1, size, file.get());
    total += got;
    // The total includes the piece just read, so a file of exactly TMX_MAX_FILE_BYTES passes and
    // one more byte fails.
    if (total > TMX_MAX_FILE_BYTES) {
      // The shift by 20 converts bytes to MiB.
      why = path + " is larger than " + std::to_string(TMX_MAX_FILE_BYTES >> 20) + " MiB";
      return 0;
    }
    // 0 bytes without a stream error is the end of the file.
    if (got == 0 && std::ferror(file.get())) why = path + ": read error";
    return got;
  });
  // TSX files are read whole, each capped at TMX_MAX_TSX_BYTES.
  const TmxFileSource from_disk = [](const std::string& p, std::string& t, std::string& e) {
    return read_whole_file(p, TMX_MAX_TSX_BYTES, t, e);
  };
  if (read_with(x, folder_of_path(path), from_disk, map, notes, error)) return true;
  // A read error or the size limit is the reason, not the XML it cut short.
  if (!x.error().empty() && x.error().find(path) != std::string::npos) error = x.error();
  return false;
}
