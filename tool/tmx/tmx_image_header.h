// The format and size of a tileset image, read from its first bytes whatever
// its name says, so that every size limit is applied before any pixel is
// decoded.
#pragma once

#include <cstdint>
#include <string>

struct ImageHeader {
  std::string format;  // the decoder's name as Allegro knows it: ".png", ".tga", ".bmp", ".jpg"
  int64_t width = 0, height = 0;  // pixels as the header says, both at least 1
};

// Reads the header of the image file `path`. The format is the one Allegro's
// own identification finds in the content (the name's extension only when
// the content matches none); PNG, TGA, BMP and JPEG headers are read. False
// with a reason (to follow the path in a message: "is not an image", "is a
// .webp image, which import does not read") when the file cannot be opened,
// is of another format, or its header is cut short or says no pixels.
// Allegro must be initialised with its image add-on.
bool read_image_header(const std::string& path, ImageHeader& header, std::string& error);
