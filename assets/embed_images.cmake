# Writes a C++ source that holds PNG files as byte arrays.
#   cmake -DIMAGES_DIR=<dir> -DNAMES=<a,b,...> -DOUTPUT=<file.cpp> -P embed_images.cmake
# For every name N the source defines N_png[] (the bytes of <dir>/N.png) and
# N_png_len (their count), as declared in assets/embedded_images.h.
string(REPLACE "," ";" NAMES "${NAMES}")
string(REPEAT "0x[0-9a-f][0-9a-f]," 16 line_of_bytes)
set(body "// Generated from assets/images/ by assets/embed_images.cmake; do not edit.\n")
string(APPEND body "#include \"assets/embedded_images.h\"\n")
foreach(name IN LISTS NAMES)
  file(READ "${IMAGES_DIR}/${name}.png" hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR length "${digits} / 2")
  # Every pair of hex digits becomes 0xNN, 16 bytes a line.
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," hex "${hex}")
  string(REGEX REPLACE "(${line_of_bytes})" "\\1\n" hex "${hex}")
  string(APPEND body "\nextern const unsigned char ${name}_png[] = {\n${hex}\n};\n")
  string(APPEND body "extern const unsigned int ${name}_png_len = ${length};\n")
endforeach()
# Rewrite only on change, so an unchanged image set does not rebuild the library.
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
  if(old STREQUAL body)
    return()
  endif()
endif()
file(WRITE "${OUTPUT}" "${body}")
