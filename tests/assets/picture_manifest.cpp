/*
 * Reads a tab-separated picture manifest into rows and turns a row and a scale into an embedded
 * resource path. ResourcePath uses IsJpegKind to choose between the .jpg and .png extension.
 */
#include "picture_manifest.h"

#include <fstream>
#include <sstream>

namespace mf::test {

std::vector<ManifestRow> LoadManifest(const std::string& path) {
  std::vector<ManifestRow> rows;
  // If the file cannot be opened, the first getline fails and an empty vector is returned.
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    ManifestRow row;
    std::string width, height;
    std::getline(fields, row.name, '\t');
    std::getline(fields, row.kind, '\t');
    std::getline(fields, width, '\t');
    std::getline(fields, height, '\t');
    std::getline(fields, row.source, '\t');
    // std::stoi throws if a width or height field is missing or not numeric.
    row.width = std::stoi(width);
    row.height = std::stoi(height);
    rows.push_back(row);
  }
  return rows;
}

bool IsJpegKind(const std::string& kind) {
  return kind == "jpeg" || kind == "jpeg-strong";
}

std::string ResourcePath(const ManifestRow& row, int scale) {
  // For example, name "logo", kind "mono" and scale 2 give ":/pictures/2x/logo.png".
  return ":/pictures/" + std::to_string(scale) + "x/" + row.name +
         (IsJpegKind(row.kind) ? ".jpg" : ".png");
}

}  // namespace mf::test
