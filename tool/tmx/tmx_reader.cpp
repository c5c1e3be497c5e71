#include "tool/tmx/tmx_reader.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <set>

#include "tool/tmx/tmx_data.h"
#include "tool/tmx/tmx_files.h"

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

namespace {

bool is(const XMLElement* e, const char* name) { return std::strcmp(e->Name(), name) == 0; }

std::string attr(const XMLElement* e, const char* name, const char* fallback = "") {
  const char* v = e->Attribute(name);
  return v ? v : fallback;
}

// Reading state: where relative paths start, what was skipped, the first error.
struct Reader {
  const TmxFileSource& source;
  std::vector<std::string>& notes;
  std::string error;
  uint64_t total_cells = 0;

  bool fail(const std::string& message) {
    if (error.empty()) error = message;
    return false;
  }
  void note(const std::string& line) {
    if (std::find(notes.begin(), notes.end(), line) == notes.end()) notes.push_back(line);
  }

  // Whole-attribute decimal integer within [lo, hi]; `fallback` when absent
  // unless `required`.
  bool int_attr(const XMLElement* e, const char* name, long lo, long hi, int& out, bool required,
                int fallback = 0) {
    const char* v = e->Attribute(name);
    if (!v) {
      if (required)
        return fail(std::string("<") + e->Name() + "> has no " + name + " attribute");
      out = fallback;
      return true;
    }
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(v, &end, 10);
    if (errno != 0 || end == v || *end != '\0' || value < lo || value > hi)
      return fail(std::string("<") + e->Name() + "> " + name + "=\"" + v +
                  "\" is not a number from " + std::to_string(lo) + " to " + std::to_string(hi));
    out = static_cast<int>(value);
    return true;
  }

  bool double_attr(const XMLElement* e, const char* name, double& out) {
    const char* v = e->Attribute(name);
    out = 0;
    if (!v) return true;
    char* end = nullptr;
    out = std::strtod(v, &end);
    if (end == v || *end != '\0' || !std::isfinite(out))
      return fail(std::string("<") + e->Name() + "> " + name + "=\"" + v + "\" is not a number");
    return true;
  }

  bool visible(const XMLElement* e) { return attr(e, "visible", "1") != "0"; }

  void read_properties(const XMLElement* e, TmxProperties& out) {
    for (const XMLElement* p = e->FirstChildElement("property"); p;
         p = p->NextSiblingElement("property")) {
      const char* value = p->Attribute("value");
      if (!value) value = p->GetText();
      out[attr(p, "name")] = TmxProperty{attr(p, "type", "string"), value ? value : ""};
    }
  }

  bool read_layer_data(const XMLElement* data, TmxTileLayer& layer) {
    if (data->FirstChildElement("chunk"))
      return fail("layer '" + layer.name + "' is stored in chunks (an infinite map)");
    const uint64_t cells = static_cast<uint64_t>(layer.width) * layer.height;
    const std::string encoding = attr(data, "encoding");
    if (encoding.empty()) {  // one <tile gid="..."/> per cell
      layer.gids.clear();
      for (const XMLElement* t = data->FirstChildElement("tile"); t;
           t = t->NextSiblingElement("tile")) {
        if (layer.gids.size() == cells)
          return fail("layer '" + layer.name + "': the layer data holds more than the " +
                      std::to_string(cells) + " cells of the layer");
        unsigned gid = 0;
        if (t->Attribute("gid") && t->QueryUnsignedAttribute("gid", &gid) != tinyxml2::XML_SUCCESS)
          return fail("layer '" + layer.name + "': a <tile> gid is not a number");
        layer.gids.push_back(gid);
      }
      if (layer.gids.size() != cells)
        return fail("layer '" + layer.name + "': the layer data holds " +
                    std::to_string(layer.gids.size()) + " cells, the layer has " +
                    std::to_string(cells));
      return true;
    }
    const char* text = data->GetText();
    std::string why;
    if (!decode_tmx_layer_data(text ? text : "", encoding, attr(data, "compression"), cells,
                               layer.gids, why))
      return fail("layer '" + layer.name + "': " + why);
    return true;
  }

  bool read_layer(const XMLElement* e, bool parent_visible, const TmxMap& map, TmxTileLayer& layer) {
    layer.name = attr(e, "name");
    layer.visible = parent_visible && visible(e);
    // A layer without a size has the map's.
    if (!int_attr(e, "width", 1, TMX_MAX_SIDE, layer.width, false, map.width) ||
        !int_attr(e, "height", 1, TMX_MAX_SIDE, layer.height, false, map.height))
      return false;
    if (layer.width != map.width || layer.height != map.height)
      return fail("layer '" + layer.name + "' is " + std::to_string(layer.width) + " x " +
                  std::to_string(layer.height) + " cells, the map " + std::to_string(map.width) +
                  " x " + std::to_string(map.height));
    total_cells += static_cast<uint64_t>(layer.width) * layer.height;
    if (total_cells > TMX_MAX_TOTAL_CELLS)
      return fail("the map's tile layers hold more than " + std::to_string(TMX_MAX_TOTAL_CELLS) +
                  " cells together");
    if (attr(e, "offsetx", "0") != "0" || attr(e, "offsety", "0") != "0")
      note("layer offsets are not kept (layer '" + layer.name + "')");
    if (attr(e, "opacity", "1") != "1") note("layer opacity is not kept (layer '" + layer.name + "')");
    if (e->Attribute("tintcolor")) note("layer tint is not kept (layer '" + layer.name + "')");
    if (!layer.visible) note("layer '" + layer.name + "' is hidden in the map; it is imported all the same");
    if (e->FirstChildElement("properties")) note("layer properties are skipped");
    const XMLElement* data = e->FirstChildElement("data");
    if (!data) return fail("layer '" + layer.name + "' has no <data>");
    return read_layer_data(data, layer);
  }

  bool read_object_group(const XMLElement* e, bool parent_visible, TmxObjectGroup& group) {
    group.name = attr(e, "name");
    group.visible = parent_visible && visible(e);
    if (const XMLElement* props = e->FirstChildElement("properties"))
      read_properties(props, group.properties);
    for (const XMLElement* o = e->FirstChildElement("object"); o;
         o = o->NextSiblingElement("object")) {
      TmxObject object;
      if (!double_attr(o, "x", object.x) || !double_attr(o, "y", object.y) ||
          !double_attr(o, "width", object.width) || !double_attr(o, "height", object.height))
        return false;
      object.rectangle = !o->Attribute("gid") && !o->FirstChildElement("ellipse") &&
                         !o->FirstChildElement("point") && !o->FirstChildElement("polygon") &&
                         !o->FirstChildElement("polyline") && !o->FirstChildElement("text");
      if (const XMLElement* props = o->FirstChildElement("properties"))
        read_properties(props, object.properties);
      group.objects.push_back(std::move(object));
    }
    return true;
  }

  bool read_image(const XMLElement* e, const std::string& folder, TmxImage& image) {
    image.source = attr(e, "source");
    if (image.source.empty())
      return fail(e->FirstChildElement("data") ? "tileset images stored inside the file are not supported"
                                               : "a tileset <image> has no source");
    image.path = resolve_path(folder, image.source);
    std::string trans = attr(e, "trans");
    if (!trans.empty()) {
      if (trans[0] == '#') trans.erase(0, 1);
      char* end = nullptr;
      const unsigned long rgb = std::strtoul(trans.c_str(), &end, 16);
      if (trans.size() != 6 || *end != '\0')
        return fail("trans=\"" + attr(e, "trans") + "\" is not a colour (rrggbb)");
      image.has_trans = true;
      image.trans_r = static_cast<uint8_t>(rgb >> 16);
      image.trans_g = static_cast<uint8_t>(rgb >> 8);
      image.trans_b = static_cast<uint8_t>(rgb);
    }
    return int_attr(e, "width", 0, 1 << 20, image.width, false) &&
           int_attr(e, "height", 0, 1 << 20, image.height, false);
  }

  // The tileset element itself (embedded, or the root of a TSX file).
  bool read_tileset_body(const XMLElement* e, const std::string& folder, TmxTileset& ts) {
    ts.name = attr(e, "name");
    if (!int_attr(e, "tilewidth", 1, 4096, ts.tile_width, true) ||
        !int_attr(e, "tileheight", 1, 4096, ts.tile_height, true) ||
        !int_attr(e, "spacing", 0, 4096, ts.spacing, false) ||
        !int_attr(e, "margin", 0, 4096, ts.margin, false) ||
        !int_attr(e, "tilecount", 0, 1 << 26, ts.tile_count, false) ||
        !int_attr(e, "columns", 0, 1 << 20, ts.columns, false))
      return false;
    const XMLElement* image = e->FirstChildElement("image");
    if (!image)
      return fail("tileset '" + ts.name + "' is not made of one image (separate tile images are not supported)");
    if (!read_image(image, folder, ts.image)) return false;
    if (const XMLElement* offset = e->FirstChildElement("tileoffset"))
      if (attr(offset, "x", "0") != "0" || attr(offset, "y", "0") != "0")
        note("tile offsets are not kept (tileset '" + ts.name + "')");
    if (e->FirstChildElement("properties")) note("tileset properties are skipped");
    for (const XMLElement* t = e->FirstChildElement("tile"); t; t = t->NextSiblingElement("tile")) {
      int id = 0;
      if (!int_attr(t, "id", 0, (1 << 28) - 1, id, true)) return false;
      if (t->FirstChildElement("image"))
        return fail("tileset '" + ts.name + "' gives tiles images of their own (not supported)");
      if (t->FirstChildElement("properties")) note("tile properties are skipped");
      if (t->FirstChildElement("objectgroup")) note("tile collision shapes are skipped");
      if (const XMLElement* anim = t->FirstChildElement("animation")) {
        if (const XMLElement* frame = anim->FirstChildElement("frame")) {
          int frame_id = 0;
          if (!int_attr(frame, "tileid", 0, (1 << 28) - 1, frame_id, true)) return false;
          ts.first_frame[id] = frame_id;
          note("animated tiles show their first frame");
        }
      }
    }
    return true;
  }

  bool read_tileset(const XMLElement* e, const std::string& folder, TmxTileset& ts) {
    int firstgid = 0;
    if (!int_attr(e, "firstgid", 1, 0x0FFFFFFF, firstgid, true)) return false;
    ts.firstgid = static_cast<uint32_t>(firstgid);
    ts.source = attr(e, "source");
    if (ts.source.empty()) return read_tileset_body(e, folder, ts);

    const std::string path = resolve_path(folder, ts.source);
    std::string text, why;
    if (!source(path, text, why)) return fail("tileset " + ts.source + ": " + why);
    XMLDocument doc;
    if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS)
      return fail("tileset " + ts.source + " is not well-formed XML: " + doc.ErrorStr());
    const XMLElement* root = doc.RootElement();
    if (!root || !is(root, "tileset")) return fail("tileset " + ts.source + " is not a TSX tileset");
    return read_tileset_body(root, folder_of_path(path), ts);
  }

  // The children of <map> or of a <group>, in order.
  bool read_layers(const XMLElement* parent, bool parent_visible, TmxMap& map) {
    for (const XMLElement* e = parent->FirstChildElement(); e; e = e->NextSiblingElement()) {
      if (is(e, "layer")) {
        map.layers.emplace_back();
        if (!read_layer(e, parent_visible, map, map.layers.back())) return false;
      } else if (is(e, "objectgroup")) {
        map.object_groups.emplace_back();
        if (!read_object_group(e, parent_visible, map.object_groups.back())) return false;
      } else if (is(e, "group")) {
        note("layer groups are flattened");
        if (!read_layers(e, parent_visible && visible(e), map)) return false;
      } else if (is(e, "imagelayer")) {
        note("image layer '" + attr(e, "name") + "' is skipped");
      }
    }
    return true;
  }

  bool read_map(const XMLElement* root, const std::string& folder, TmxMap& map) {
    if (!is(root, "map")) return fail("not a TMX map (the document is a <" + std::string(root->Name()) + ">)");
    const std::string orientation = attr(root, "orientation");
    if (orientation != "orthogonal")
      return fail("only orthogonal maps can be imported; this one is " +
                  (orientation.empty() ? std::string("of no stated orientation") : orientation));
    if (attr(root, "infinite", "0") != "0") return fail("infinite maps cannot be imported");
    if (!int_attr(root, "width", 1, TMX_MAX_SIDE, map.width, true) ||
        !int_attr(root, "height", 1, TMX_MAX_SIDE, map.height, true) ||
        !int_attr(root, "tilewidth", 1, 4096, map.tile_width, true) ||
        !int_attr(root, "tileheight", 1, 4096, map.tile_height, true))
      return false;
    if (static_cast<uint64_t>(map.width) * map.height > TMX_MAX_LAYER_CELLS)
      return fail("the map has more than " + std::to_string(TMX_MAX_LAYER_CELLS) + " cells");
    if (const XMLElement* props = root->FirstChildElement("properties"))
      read_properties(props, map.properties);
    if (root->Attribute("backgroundcolor")) note("the map's background colour is not kept");

    for (const XMLElement* e = root->FirstChildElement("tileset"); e;
         e = e->NextSiblingElement("tileset")) {
      map.tilesets.emplace_back();
      if (!read_tileset(e, folder, map.tilesets.back())) return false;
    }
    std::stable_sort(map.tilesets.begin(), map.tilesets.end(),
                     [](const TmxTileset& a, const TmxTileset& b) { return a.firstgid < b.firstgid; });
    for (size_t i = 1; i < map.tilesets.size(); ++i)
      if (map.tilesets[i].firstgid == map.tilesets[i - 1].firstgid)
        return fail("two tilesets share firstgid " + std::to_string(map.tilesets[i].firstgid));
    return read_layers(root, true, map);
  }
};

}  // namespace

bool read_tmx(const std::string& text, const std::string& folder, const TmxFileSource& source,
              TmxMap& map, std::vector<std::string>& notes, std::string& error) {
  map = TmxMap();
  XMLDocument doc;
  if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS) {
    error = std::string("not well-formed XML: ") + doc.ErrorStr();
    return false;
  }
  const XMLElement* root = doc.RootElement();
  if (!root) {
    error = "the document is empty";
    return false;
  }
  Reader reader{source, notes, "", 0};
  if (!reader.read_map(root, folder, map)) {
    error = reader.error;
    return false;
  }
  return true;
}

bool read_tmx_file(const std::string& path, TmxMap& map, std::vector<std::string>& notes,
                   std::string& error) {
  std::string text;
  if (!read_whole_file(path, TMX_MAX_FILE_BYTES, text, error)) return false;
  const TmxFileSource from_disk = [](const std::string& p, std::string& t, std::string& e) {
    return read_whole_file(p, TMX_MAX_FILE_BYTES, t, e);
  };
  return read_tmx(text, folder_of_path(path), from_disk, map, notes, error);
}
