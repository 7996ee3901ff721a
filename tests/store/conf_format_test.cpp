// Settings files as people and other programs leave them: the store reads each as QSettings
// reads the same bytes, and after one of its writes QSettings reads every other key as before.
#include <gtest/gtest.h>

#include <QSettings>
#include <QStringList>
#include <string>

#include "conf_reading.h"
#include "store_fixture.h"

namespace mf {
namespace {

// One hand-made settings file: the bytes laid down as the store's file, and what Hiscore1 and
// Hiscore2 must read as, each a decimal number, "none" or the store's error text.
struct HandMade {
  // The case's label, printed on failure and reduced to letters and digits for the test's name.
  const char* what;
  std::string bytes;
  // As the device reads them (see DeviceReading).
  std::string hiscore1;
  std::string hiscore2;
  // False where QSettings reads another value that it would not write back as it reads it:
  // such a file is never rewritten.
  bool rewritable = true;
};

// Found by GoogleTest through argument-dependent lookup, so a failing case is shown by its label
// rather than by its raw bytes.
void PrintTo(const HandMade& c, std::ostream* os) {
  *os << c.what;
}

class HandMadeFileTest : public SettingsHighScoreStoreTest,
                         public ::testing::WithParamInterface<HandMade> {
 protected:
  // Makes the config folder first, since the fixture can start without it; the stream is a
  // temporary, so it is flushed and closed before the next statement opens the file.
  void Lay(const std::string& bytes) {
    fs::create_directories(ConfFile().parent_path());
    std::ofstream(ConfFile(), std::ios::binary) << bytes;
  }
};

// Both expectations come from one reading of the untouched bytes: the store's own reading and the
// device's reading of QSettings' values must each equal the case's values.
TEST_P(HandMadeFileTest, ReadsAsQSettingsBeforeAndAfterAWrite) {
  const HandMade& c = GetParam();
  Lay(c.bytes);
  // Read before the store opens, so nothing the store does can change what QSettings saw.
  const QVariantMap before = QtReads(ConfFile());
  store_.Open();
  EXPECT_EQ(StoreReading(store_, "Hiscore1"), c.hiscore1);
  EXPECT_EQ(StoreReading(store_, "Hiscore2"), c.hiscore2);
  EXPECT_EQ(DeviceReading(before, "HiScore1", "Hiscore1"), c.hiscore1);
  EXPECT_EQ(DeviceReading(before, "HiScore2", "Hiscore2"), c.hiscore2);

  // A file QSettings would not write back as it read it must refuse the write with the set-data
  // error and keep every byte.
  if (!c.rewritable) {
    try {
      store_.WriteInteger("HiScore1", 12345);
      FAIL() << "rewritten";
    } catch (const DeviceError& e) {
      EXPECT_STREQ(e.what(), "Failed to set data for 'HiScore1'");
    }
    EXPECT_EQ(ReadText(ConfFile()), c.bytes);
    return;
  }
  // The store is asked with the device's spelling Hiscore1 and writes HiScore1; the later reads
  // check that both reach one value.
  store_.WriteInteger("HiScore1", 12345);
  const fs::path old_file = dir_ / "before.conf";
  // The original bytes go to a second file so QSettings can read the old and the rewritten file
  // side by side.
  std::ofstream(old_file, std::ios::binary) << c.bytes;
  // Every key but HiScore1 must keep its value and type; HiScore1 must read as the text "12345".
  ExpectSameReadings(old_file, ConfFile(), {{"HiScore1", QStringLiteral("12345")}});
  EXPECT_EQ(StoreReading(store_, "Hiscore1"), "12345");
  EXPECT_EQ(StoreReading(store_, "Hiscore2"), c.hiscore2);
}

// What the store throws when QSettings reads a typed value instead of text, as for the rectangle
// case.
const std::string kWrongType = "Invalid data type for 'Hiscore1'";

// Worked case: "a key twice" holds 5, then 50, and reads 50, because the later line wins for the
// store as for QSettings.
INSTANTIATE_TEST_SUITE_P(
    Files, HandMadeFileTest,
    ::testing::Values(
        HandMade{"empty", "", "none", "none"},
        HandMade{"a BOM before a section", "\xEF\xBB\xBF[Other]\nfoo=1\nHiScore2=5000\n", "none",
                 "none"},
        HandMade{"a BOM before [General]", "\xEF\xBB\xBF[General]\nHiScore1=250\n", "250", "none"},
        HandMade{"an unterminated quote", "[General]\nHiScore2=99\nnote=\"unfinished", "none",
                 "99"},
        HandMade{"a backslash at the end", "[General]\nHiScore2=99\nnote=abc\\", "none", "99"},
        HandMade{"a key twice", "[General]\nHiScore1=5\nHiScore1=50\n", "50", "none"},
        HandMade{"[General] twice", "[General]\nHiScore1=5\n[Other]\na=1\n[General]\nHiScore1=7\n",
                 "7", "none"},
        HandMade{"a line continued over CR LF", "[General]\nHiScore1=1\\\r\n5\n", "15", "none"},
        HandMade{"an unknown escape", "[General]\nHiScore1=5\\xq\nHiScore2=2\\x35\n", "none", "25"},
        HandMade{"octal escapes", "[General]\nHiScore1=\\062\\065\n", "25", "none"},
        HandMade{"escapes too long for a character",
                 "[General]\nHiScore1=\\x123456789abcdef01\nHiScore2=\\01234567012345670123\n",
                 "none", "none"},
        HandMade{"@Rect( with one number", "[General]\nHiScore1=@Rect(1)\n", "none", "none"},
        HandMade{"a rectangle", "[General]\nHiScore1=@Rect(0 0 10 10)\nHiScore2=4\n", kWrongType,
                 "4"},
        HandMade{"a vertical tab before a section",
                 "[General]\nHiScore2=3\n\v[Other]\nHiScore1=1\n", "1", "3"},
        HandMade{"an incomplete UTF-8 sequence at the end", "[General]\nHiScore2=3\nx=\xC3", "none",
                 "3"},
        HandMade{"CR line ends", "[General]\rHiScore1=3\rHiScore2=4\r", "3", "4"},
        HandMade{"CR LF line ends", "[General]\r\nHiScore1=250\r\n", "250", "none"},
        HandMade{"quotes, blanks and comments",
                 "[General]\nHiScore1 = \"250\" ; Sunday\nHiScore2=\" 250 \"\n", "250", "none"},
        HandMade{"lists", "[General]\nHiScore1=1,000\nHiScore2=\"1, 2\"\n", "none", "none"},
        HandMade{"@String and @@", "[General]\nHiScore1=@String(250)\nHiScore2=@@250\n", "250",
                 "none"},
        HandMade{"no section", "HiScore1=5\n[Other]\nHiScore2=6\n", "5", "none"},
        HandMade{"[general] in lower case", "[general]\nHiScore1=5\n", "5", "none"},
        HandMade{"[%General]", "[%General]\nHiScore1=5\n[General]\nHiScore2=6\n", "none", "6"},
        HandMade{"an escaped key", "[General]\nHi%53core1=5\n", "5", "none"},
        HandMade{"a line with no key", "[General]\n=5\nHiScore2\nHiScore1=6\n", "6", "none"},
        HandMade{"comments, sections and lists kept",
                 "; kept\n[General]\nHiScore2=7\nOther=\"x, y\"\n\n[Extra]\nHiScore1=9\nk=a, "
                 "b\na\\b=1\n",
                 "none", "7"},
        HandMade{"a date in @Variant",
                 "[General]\nd=@Variant(\\0\\0\\0\\xe\\0%\\x86\\x44)\nHiScore2=1\n", "none", "1"},
        HandMade{"a number in @Variant", "[General]\nv=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\n)\n",
                 "none", "none", false},
        HandMade{"a one-item list in @Variant",
                 "[General]\nl=@Variant(\\0\\0\\0\\v\\0\\0\\0\\x1\\0\\0\\0\\x2\\0\\x61)\n", "none",
                 "none", false},
        HandMade{"@Invalid()", "[General]\nHiScore2=3\ny=@Invalid()\n", "none", "3", false},
        HandMade{"a key with a slash at its start", "[General]\n/a=1\n", "none", "none", false}),
    [](const auto& info) {
      // GoogleTest takes only letters, digits and underscores in a test's name, so "a BOM before a
      // section" becomes "aBOMbeforeasection"; labels must still differ once reduced.
      std::string name;
      // isalnum is given an unsigned char because a negative char value is undefined for it.
      for (const char* c = info.param.what; *c; ++c)
        if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
      return name;
    });

// Several spellings of one name: the reading at start and the write's comparison see the
// same value, so an equal score changes nothing and a higher one replaces every spelling.
struct Spellings {
  // A file holding one score under several spellings of its name.
  std::string bytes;
  // The value the store reads for Hiscore1 in that file.
  int reads_as;
};

class SpellingsTest : public SettingsHighScoreStoreTest,
                      public ::testing::WithParamInterface<Spellings> {};

// Example: "hiscore1=7, HISCORE1=5, Hiscore1=6" reads 5; writing 5 leaves the bytes unchanged, and
// writing 6 leaves the single key HiScore1=6.
TEST_P(SpellingsTest, OneReadingForStartAndWrite) {
  fs::create_directories(ConfFile().parent_path());
  std::ofstream(ConfFile(), std::ios::binary) << GetParam().bytes;
  store_.Open();
  const int read = store_.ReadInteger("Hiscore1", -1);
  EXPECT_EQ(read, GetParam().reads_as);
  store_.WriteInteger("HiScore1", read);
  // An equal score must not rewrite the file at all, not even to merge its spellings.
  EXPECT_EQ(ReadText(ConfFile()), GetParam().bytes);
  store_.WriteInteger("HiScore1", read + 1);
  // Opened only after the write, so it reads the rewritten file.
  const QSettings qt(QString::fromStdString(ConfFile().string()), QSettings::IniFormat);
  EXPECT_EQ(qt.childKeys(), QStringList{"HiScore1"});
  EXPECT_EQ(qt.value("HiScore1"), QString::number(read + 1));
}

// The first two cases differ only in line order and both read 5; the last reads 2 because a
// repeated key takes its later line.
INSTANTIATE_TEST_SUITE_P(Files, SpellingsTest,
                         ::testing::Values(
                             // The written spelling wins over the one the device reads under.
                             Spellings{"[General]\nHiscore1=900\nHiScore1=5\n", 5},
                             Spellings{"[General]\nHiScore1=5\nHiscore1=900\n", 5},
                             // Without it, the first in QSettings' order of keys.
                             Spellings{"[General]\nhiscore1=7\nHISCORE1=5\nHiscore1=6\n", 5},
                             Spellings{"[General]\nHiscore1=1\nHiscore1=2\n", 2}));

}  // namespace
}  // namespace mf
