# Writes the fingerprint of the pictures' sources (and of the code that renders them) into a
# header, so that rendered pictures kept on disk are only reused for the same sources.
# Called as: cmake -DOUT=<header> -DFILES=<file;file;...> -P source_hash.cmake
set(all "")
foreach(f IN LISTS FILES)
  file(SHA256 "${f}" h)
  get_filename_component(n "${f}" NAME)
  string(APPEND all "${n}=${h}\n")
endforeach()
string(SHA256 digest "${all}")
string(SUBSTRING "${digest}" 0 16 digest)
set(text "#pragma once\n\nnamespace mf {\n\n// Fingerprint of the picture sources and their renderer, written by the build.\ninline constexpr char kPictureSourceHash[] = \"${digest}\";\n\n}  // namespace mf\n")
if(EXISTS "${OUT}")
  file(READ "${OUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUT}" "${text}")
endif()
