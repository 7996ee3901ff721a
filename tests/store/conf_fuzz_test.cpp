// Settings files made at random from the pieces of the format that matter (section headers,
// escapes, quotes, line ends, typed values, broken UTF-8): the store reads every one as
// QSettings reads the same bytes, and a rewrite keeps every other value. Seeded, so a
// failure repeats; the sanitizer build runs it too.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>

#include "conf_reading.h"
#include "store/qsettings_ini.h"
#include "store_fixture.h"

namespace mf {
namespace {

// A file is lines, each a section header, a key with a value, or odd bytes, ended by one of
// the line ends the format knows (or none).
constexpr std::array<const char*, 7> kHeaders{"[General]",  "[general]", "[Other]",
                                              "[%General]", "\v[Other]", "\xEF\xBB\xBF[General]",
                                              "[Oth"};
constexpr std::array<const char*, 6> kKeys{"HiScore1",   "HiScore2", "Hi%53core1",
                                           " HiScore2 ", "note",     "a\\b"};
constexpr std::array<const char*, 30> kValuePieces{
    "1",     "25",     "007",      "-",           " ",         "\"",     "\\",          "\\x",
    "\\x35", "ff",     "\\0",      "\\062",       "\\n",       "\\\r\n", "99999999999", ",",
    ";",     "@Rect(", "@String(", "@ByteArray(", "@Variant(", "@@",     ")",           "=",
    "\xC3",  "\xE9",   "/",        "\t",          "\r",        "0 0 1 1"};
constexpr std::array<const char*, 5> kLineEnds{"\n", "\r\n", "\r", "\n\n", ""};

template <std::size_t N>
const char* Pick(std::mt19937& random, const std::array<const char*, N>& pieces) {
  return pieces[std::uniform_int_distribution<std::size_t>(0, N - 1)(random)];
}

std::string RandomFile(std::mt19937& random) {
  std::uniform_int_distribution<int> lines(0, 6);
  std::uniform_int_distribution<int> kind(0, 9);
  std::uniform_int_distribution<int> pieces(0, 3);
  std::string file;
  for (int n = lines(random); n > 0; --n) {
    const int k = kind(random);
    if (k == 0) {
      file += Pick(random, kHeaders);
    } else {
      if (k > 1) file += std::string(Pick(random, kKeys)) + "=";
      for (int p = pieces(random); p >= 0; --p) file += Pick(random, kValuePieces);
    }
    file += Pick(random, kLineEnds);
  }
  return file;
}

TEST_F(SettingsHighScoreStoreTest, RandomFilesReadAsQSettingsReadsThem) {
  constexpr int kCases = 2000;
  constexpr int kRewriteEvery = 40;  // a rewrite syncs its private copy: slower
  std::mt19937 random(20240611);
  store_.Open();
  int numbers = 0;
  int rewrites = 0;
  int rewritten = 0;
  for (int i = 0; i < kCases; ++i) {
    const std::string bytes = RandomFile(random);
    std::ofstream(ConfFile(), std::ios::binary | std::ios::trunc) << bytes;
    // QSettings keeps what it read of a file by its name, until the file's size or time
    // changes: each case is read from a new name.
    const fs::path reference = dir_ / ("case" + std::to_string(i) + ".conf");
    std::ofstream(reference, std::ios::binary) << bytes;
    const QVariantMap qt = QtReads(reference);
    for (const auto& [key, asked] : {std::pair{"HiScore1", "Hiscore1"}, {"HiScore2", "Hiscore2"}}) {
      const std::string expected = DeviceReading(qt, key, asked);
      ASSERT_EQ(StoreReading(store_, asked), expected) << "case " << i << ": " << bytes;
      numbers += expected != "none" && expected.rfind("Invalid", 0) != 0;
    }
    if (i % kRewriteEvery != 0) continue;
    ++rewrites;
    const std::optional<QByteArray> updated =
        WithIniValue(QByteArray::fromStdString(bytes), "HiScore1", "12345");
    if (!updated) continue;
    ++rewritten;
    const fs::path rewrite = dir_ / ("rewritten" + std::to_string(i) + ".conf");
    std::ofstream(rewrite, std::ios::binary) << updated->toStdString();
    ExpectSameReadings(reference, rewrite, {{"HiScore1", QStringLiteral("12345")}});
    ASSERT_FALSE(HasFailure()) << "case " << i << ": " << bytes;
  }
  // The pieces make files that hold numbers, and most rewrite.
  EXPECT_GT(numbers, kCases / 40);
  EXPECT_GT(rewritten, rewrites / 2);
  std::printf("[  figure  ] %d of %d readings numbers, %d of %d rewritten\n", numbers, 2 * kCases,
              rewritten, rewrites);
}

}  // namespace
}  // namespace mf
