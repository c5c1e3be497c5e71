// `ivrel-tool dump`: a loaded level as JSON, streamed as it is produced.
#pragma once

class Iv_Leveleditor;
class ChunkedFdStream;

// Writes the level as one JSON object and a newline, keys in this order and
// no others:
//   type, width, height, layers, tile_size, tiles_per_row,
//   cells  (rows of columns of layers of [number, sheet, solid 0/1, x, y]),
//   groups (objects flags, x, y, w, h, in the level's order).
// tile_size and tiles_per_row are the values the level was read with. No
// whitespace. Stops early once a write has failed; false then (see
// out.error()).
bool write_level_json(const Iv_Leveleditor& level, ChunkedFdStream& out);
