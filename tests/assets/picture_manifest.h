#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace mf::test {

// One row of assets/art/manifest.tsv: a picture the program embeds and how it is stored.
struct ManifestRow {
  std::string name;
  std::string kind;  // jpeg-strong, jpeg, mono, glyph, rgb24
  int width = 0;
  int height = 0;
  std::string source;  // an SVG in art/, or crop:<picture>:<left>:<top>
};

// Reads the manifest; '#' lines and blank lines are skipped. An unreadable file gives no rows.
std::vector<ManifestRow> LoadManifest(const std::string& path);

// The embedded resource path of a picture at a scale (1, 2, or 3 for a photo): JPEG kinds end in .jpg.
std::string ResourcePath(const ManifestRow& row, int scale);

bool IsJpegKind(const std::string& kind);

// Names the row in test messages.
inline void PrintTo(const ManifestRow& row, std::ostream* out) {
  *out << row.name;
}

}  // namespace mf::test
