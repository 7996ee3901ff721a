// The embedded pictures: every one the face and the information windows use, in the size and
// storage kind the face expects, and the face photo consistent with the pictures laid over it.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QColor>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QRect>
#include <QRegularExpression>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "face/elements.h"
#include "picture_manifest.h"

namespace mf {
namespace {

using test::ManifestRow;

const std::vector<ManifestRow>& Manifest() {
  static const std::vector<ManifestRow> rows = test::LoadManifest(MF_PICTURE_MANIFEST);
  return rows;
}

const ManifestRow* FindRow(std::string_view name) {
  for (const auto& row : Manifest())
    if (row.name == name) return &row;
  return nullptr;
}

QByteArray ReadResource(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

QImage LoadPicture(std::string_view name, int scale) {
  const ManifestRow* row = FindRow(name);
  if (row == nullptr) return {};
  return QImage(QString::fromStdString(test::ResourcePath(*row, scale)))
      .convertToFormat(QImage::Format_RGB32);
}

std::string KindOf(PictureKind kind) {
  switch (kind) {
    case PictureKind::JpegStrong:
      return "jpeg-strong";
    case PictureKind::Jpeg:
      return "jpeg";
    case PictureKind::Mono:
      return "mono";
    case PictureKind::Glyph:
      return "glyph";
    case PictureKind::Rgb24:
      return "rgb24";
    case PictureKind::None:
      break;
  }
  return "none";
}

// The two pictures of the information windows, which are not face elements.
struct WindowPicture {
  std::string_view name;
  int width, height;
};
constexpr WindowPicture kWindowPictures[] = {{"Im_Piccina", 228, 136}, {"Im_Foto", 252, 84}};

TEST(PictureManifest, ListsEveryFacePictureWithItsElementsSizeAndKind) {
  ASSERT_FALSE(Manifest().empty()) << "cannot read " << MF_PICTURE_MANIFEST;
  for (const ElementInfo& e : kElementTable) {
    const ManifestRow* row = FindRow(e.name);
    if (e.picture == PictureKind::None) {
      EXPECT_EQ(row, nullptr) << e.name << " starts empty and has no picture";
      continue;
    }
    ASSERT_NE(row, nullptr) << e.name;
    EXPECT_EQ(row->kind, KindOf(e.picture)) << e.name;
    EXPECT_EQ(row->width, e.width) << e.name;
    EXPECT_EQ(row->height, e.height) << e.name;
  }
}

TEST(PictureManifest, HoldsOnlyFaceElementsAndTheWindowPictures) {
  std::set<std::string> known;
  for (const ElementInfo& e : kElementTable) known.insert(std::string(e.name));
  for (const auto& w : kWindowPictures) {
    const ManifestRow* row = FindRow(w.name);
    ASSERT_NE(row, nullptr) << w.name;
    EXPECT_EQ(row->kind, "jpeg") << w.name;
    EXPECT_EQ(row->width, w.width) << w.name;
    EXPECT_EQ(row->height, w.height) << w.name;
    known.insert(std::string(w.name));
  }
  std::set<std::string> seen;
  for (const auto& row : Manifest()) {
    EXPECT_TRUE(known.count(row.name)) << row.name << " is no picture of the program";
    EXPECT_TRUE(seen.insert(row.name).second) << row.name << " listed twice";
  }
}

// Nothing stray is embedded: every resource of ours is a picture of the manifest (rendered at a
// scale, or its vector source) or one of the window icon's sizes. Qt's own resources aside.
TEST(EmbeddedResources, AreOnlyPicturesAndIconsTheProgramUses) {
  static const QRegularExpression rendered(R"(^:/pictures/[1-9]x/(\w+)\.(png|jpg)$)");
  static const QRegularExpression source(R"(^:/art/(\w+\.svg)$)");
  // The window icon: its committed sizes and the drawing the sizes between them are drawn from.
  static const QRegularExpression icon(
      R"(^:/(icons/moneyfall-(16|24|32|48|64|128|256)\.png|art/icon\.svg)$)");
  int pictures = 0;
  QDirIterator it(QStringLiteral(":/"), QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    if (path.startsWith(QStringLiteral(":/qt-project.org/")) ||
        path.startsWith(QStringLiteral(":/qpdf/")))
      continue;
    bool used = icon.match(path).hasMatch();
    if (const auto m = rendered.match(path); m.hasMatch()) {
      const ManifestRow* row = FindRow(m.captured(1).toStdString());
      used = row != nullptr && (m.captured(2) == "jpg") == test::IsJpegKind(row->kind);
      pictures += used;
    } else if (const auto s = source.match(path); s.hasMatch()) {
      const std::string svg = s.captured(1).toStdString();
      used = used || std::any_of(Manifest().begin(), Manifest().end(),
                                 [&](const ManifestRow& row) { return row.source == svg; });
    }
    EXPECT_TRUE(used) << path.toStdString() << " is embedded but no picture the program uses";
  }
  EXPECT_GE(pictures, 2 * int(Manifest().size())) << "the pictures are not embedded at 1x and 2x";
}

// --- Every picture, at both scales -------------------------------------------------------

class EmbeddedPicture : public ::testing::TestWithParam<ManifestRow> {};

TEST_P(EmbeddedPicture, IsStoredAtOneAndTwoTimesItsSizeAndAPhotoAtThreeTimes) {
  const ManifestRow& row = GetParam();
  // Photos are scaled smoothly to any ratio from the least of these at or above it.
  for (int scale :
       test::IsJpegKind(row.kind) ? std::vector<int>{1, 2, 3} : std::vector<int>{1, 2}) {
    const std::string path = test::ResourcePath(row, scale);
    QImage image(QString::fromStdString(path));
    ASSERT_FALSE(image.isNull()) << path << " is missing or unreadable";
    EXPECT_EQ(image.width(), row.width * scale) << path;
    EXPECT_EQ(image.height(), row.height * scale) << path;
  }
}

// Bit depth and colour type from a PNG's header chunk, which always comes first.
struct PngHeader {
  int bit_depth = -1;
  int colour_type = -1;
};

PngHeader ReadPngHeader(const QByteArray& bytes) {
  static const QByteArray kSignature("\x89PNG\r\n\x1a\n", 8);
  if (!bytes.startsWith(kSignature) || bytes.size() < 26 || bytes.mid(12, 4) != "IHDR") return {};
  return {static_cast<unsigned char>(bytes[24]), static_cast<unsigned char>(bytes[25])};
}

std::set<QRgb> ColoursOf(const QImage& image) {
  std::set<QRgb> colours;
  const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < rgb.height(); ++y)
    for (int x = 0; x < rgb.width(); ++x) colours.insert(rgb.pixel(x, y) & 0xFFFFFFu);
  return colours;
}

constexpr QRgb kBlack = 0x000000;
constexpr QRgb kWhite = 0xFFFFFF;
constexpr QRgb kGrey = kLcdGrey;

TEST_P(EmbeddedPicture, IsStoredInItsKind) {
  const ManifestRow& row = GetParam();
  for (int scale : {1, 2}) {
    const std::string path = test::ResourcePath(row, scale);
    const QByteArray bytes = ReadResource(path);
    ASSERT_FALSE(bytes.isEmpty()) << path;
    if (test::IsJpegKind(row.kind)) {
      EXPECT_TRUE(bytes.startsWith("\xFF\xD8\xFF")) << path << " is no JPEG file";
      continue;
    }
    const PngHeader header = ReadPngHeader(bytes);
    const std::set<QRgb> colours = ColoursOf(QImage::fromData(bytes, "PNG"));
    if (row.kind == "mono" || row.kind == "glyph") {
      EXPECT_EQ(header.bit_depth, 1) << path;
      EXPECT_TRUE(header.colour_type == 0 || header.colour_type == 3) << path;
    } else {
      ASSERT_EQ(row.kind, "rgb24");
      EXPECT_EQ(header.bit_depth, 8) << path;
      EXPECT_EQ(header.colour_type, 2) << path << " is not 24-bit RGB";
    }
    const std::set<QRgb> allowed =
        row.kind == "glyph" ? std::set<QRgb>{kBlack, kGrey} : std::set<QRgb>{kBlack, kWhite};
    for (QRgb c : colours)
      EXPECT_TRUE(allowed.count(c)) << path << " has colour #" << std::hex << c;
    EXPECT_TRUE(colours.count(kBlack)) << path << " shows nothing";
  }
}

// Sum of the first quantisation table of a JPEG file (the luminance one): the coarser the
// coding, the larger it is. -1 when the file has none.
int FirstQuantisationSum(const QByteArray& bytes) {
  for (int i = 2; i + 4 < bytes.size();) {
    if (static_cast<unsigned char>(bytes[i]) != 0xFF) return -1;
    const int marker = static_cast<unsigned char>(bytes[i + 1]);
    const int length =
        (static_cast<unsigned char>(bytes[i + 2]) << 8) | static_cast<unsigned char>(bytes[i + 3]);
    if (marker == 0xDB) {
      const int precision = static_cast<unsigned char>(bytes[i + 4]) >> 4;
      int sum = 0;
      for (int k = 0; k < 64; ++k) {
        const int at = i + 5 + k * (precision + 1);
        if (at + precision >= bytes.size()) return -1;
        sum += precision ? (static_cast<unsigned char>(bytes[at]) << 8) |
                               static_cast<unsigned char>(bytes[at + 1])
                         : static_cast<unsigned char>(bytes[at]);
      }
      return sum;
    }
    if (marker == 0xDA) return -1;
    i += 2 + length;
  }
  return -1;
}

TEST(JpegPictures, FacePhotoIsCompressedMoreStronglyThanTheOthers) {
  int strong = -1;
  std::vector<std::pair<std::string, int>> full;
  for (const auto& row : Manifest()) {
    if (!test::IsJpegKind(row.kind)) continue;
    const int sum = FirstQuantisationSum(ReadResource(test::ResourcePath(row, 1)));
    ASSERT_GT(sum, 0) << row.name << " has no quantisation table";
    if (row.kind == "jpeg-strong")
      strong = sum;
    else
      full.emplace_back(row.name, sum);
  }
  ASSERT_GT(strong, 0) << "no face photo";
  ASSERT_FALSE(full.empty());
  for (const auto& [name, sum] : full) EXPECT_GT(strong, 2 * sum) << name;
}

std::string RowName(const ::testing::TestParamInfo<ManifestRow>& info) {
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(AllPictures, EmbeddedPicture, ::testing::ValuesIn(Manifest()), RowName);

// --- The face photo and what lies over it ------------------------------------------------

// Mean absolute difference per channel of the picture against the face at an offset.
double MeanDifference(const QImage& picture, const QImage& face, QPoint at, const QRect& part) {
  double sum = 0;
  int count = 0;
  for (int y = part.top(); y <= part.bottom(); ++y)
    for (int x = part.left(); x <= part.right(); ++x) {
      const QRgb a = picture.pixel(x, y);
      const QRgb b = face.pixel(x + at.x(), y + at.y());
      sum += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
             std::abs(qBlue(a) - qBlue(b));
      count += 3;
    }
  return count == 0 ? 0 : sum / count;
}

// Fraction of the pixels where the picture and the face differ clearly, by more than JPEG
// coding of the same image ever moves a pixel.
double StrongDifferences(const QImage& picture, const QImage& face, QPoint at, const QRect& part) {
  constexpr int kClear = 48;
  int strong = 0;
  for (int y = part.top(); y <= part.bottom(); ++y)
    for (int x = part.left(); x <= part.right(); ++x) {
      const QRgb a = picture.pixel(x, y);
      const QRgb b = face.pixel(x + at.x(), y + at.y());
      if (std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                    std::abs(qBlue(a) - qBlue(b))}) > kClear)
        ++strong;
    }
  return double(strong) / (part.width() * part.height());
}

QRect Scaled(const ElementInfo& e, int scale) {
  return {e.left * scale, e.top * scale, e.width * scale, e.height * scale};
}

class FacePhoto : public ::testing::TestWithParam<int> {
 protected:
  int scale() const { return GetParam(); }
  QImage face_ = LoadPicture("Im_Base", GetParam());
  QImage screen_ = LoadPicture("Im_Base2", GetParam());
};

TEST_P(FacePhoto, ScreenCopyLiesExactlyOverTheFacesScreen) {
  ASSERT_FALSE(face_.isNull());
  ASSERT_FALSE(screen_.isNull());
  const QRect place = Scaled(Info(El::Im_Base2), scale());
  // Keep one pixel off the edges so that the shifted comparisons stay inside the face.
  const QRect inner = screen_.rect().adjusted(1, 1, -1, -1);
  const double here = MeanDifference(screen_, face_, place.topLeft(), inner);
  const double strong_here = StrongDifferences(screen_, face_, place.topLeft(), inner);
  // The face photo is coded coarsely, so the two differ a little everywhere; clear differences
  // are rare where they match and common as soon as they are one pixel apart.
  EXPECT_LT(here, 8.0) << "the screen copy is not the face's screen";
  EXPECT_LT(strong_here, 0.005) << "the screen copy is not the face's screen";
  for (QPoint shift : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
    const double there = StrongDifferences(screen_, face_, place.topLeft() + shift, inner);
    EXPECT_LT(strong_here * 4 + 0.005, there)
        << "matches as well one pixel off, at shift " << shift.x() << "," << shift.y();
  }
}

// The glyphs are black on the screen's grey: where an opaque glyph or a reel symbol is shown,
// the photo beneath must be exactly that grey, or the glyph would show a box.
constexpr El kGlyphPlaces[] = {El::Im_NumPos2, El::Im_NumPosPP, El::Im_NumPos3, El::Im_NumPos4,
                               El::Im_NumPos5, El::Im_777Pos1,  El::Im_777Pos2, El::Im_777Pos3};

TEST_P(FacePhoto, IsExactlyTheScreensGreyWhereGlyphsAreShown) {
  const struct {
    const char* name;
    const QImage& image;
    QPoint origin;
  } pictures[] = {{"Im_Base2", screen_, Scaled(Info(El::Im_Base2), scale()).topLeft()},
                  {"Im_Base", face_, QPoint(0, 0)}};
  for (const auto& picture : pictures) {
    ASSERT_FALSE(picture.image.isNull()) << picture.name;
    for (El place : kGlyphPlaces) {
      const QRect r = Scaled(Info(place), scale()).translated(-picture.origin);
      int off = 0;
      for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
          if ((picture.image.pixel(x, y) & 0xFFFFFFu) != kGrey) ++off;
      EXPECT_EQ(off, 0) << picture.name << " under " << Info(place).name;
    }
  }
}

// Each pictured button shows the released look over the face's pressed look.
struct ButtonLook {
  El element;
  QRgb released;  // the picture's centre
  QRgb pressed;   // the face photo's centre beneath it
};
constexpr ButtonLook kButtonLooks[] = {
    {El::Puls_Modo, 0xFE733B, 0xFEA33B},
    {El::Puls_ACL, 0xFEECED, 0xC8C8C9},
    {El::Im_Puls_Sx, 0xFEFEFC, 0xE1E1DE},
    {El::Im_Puls_Dx, 0xFEFEFE, 0xE0E1E1},
};

// Mean colour of the 3x3 pixels around a point.
QColor MeanAround(const QImage& image, QPoint c) {
  int r = 0, g = 0, b = 0;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const QRgb p = image.pixel(c + QPoint(dx, dy));
      r += qRed(p), g += qGreen(p), b += qBlue(p);
    }
  return QColor(r / 9, g / 9, b / 9);
}

int Distance(const QColor& a, QRgb b) {
  return std::max({std::abs(a.red() - qRed(b)), std::abs(a.green() - qGreen(b)),
                   std::abs(a.blue() - qBlue(b))});
}

TEST_P(FacePhoto, ButtonsShowTheirReleasedLookOverThePressedOne) {
  ASSERT_FALSE(face_.isNull());
  constexpr int kTolerance = 18;
  for (const ButtonLook& look : kButtonLooks) {
    const ElementInfo& e = Info(look.element);
    const QImage button = LoadPicture(e.name, scale());
    ASSERT_FALSE(button.isNull()) << e.name;
    const QRect place = Scaled(e, scale());
    const QColor released = MeanAround(button, button.rect().center());
    const QColor pressed = MeanAround(face_, place.center());
    EXPECT_LE(Distance(released, look.released), kTolerance)
        << e.name << " released look is " << released.name().toStdString();
    EXPECT_LE(Distance(pressed, look.pressed), kTolerance)
        << e.name << " pressed look is " << pressed.name().toStdString();
  }
}

TEST_P(FacePhoto, ButtonsSitSeamlesslyInTheFace) {
  ASSERT_FALSE(face_.isNull());
  for (El id : {El::Puls_SoundOff, El::Puls_SoundOn, El::Puls_Modo, El::Puls_ACL, El::Im_Puls_Sx,
                El::Im_Puls_Dx}) {
    const ElementInfo& e = Info(id);
    const QImage button = LoadPicture(e.name, scale());
    ASSERT_FALSE(button.isNull()) << e.name;
    const QRect place = Scaled(e, scale());
    // The outermost ring of the picture is the panel around the control, the same in both looks.
    const QRect all = button.rect();
    const double ring =
        (MeanDifference(button, face_, place.topLeft(), QRect(0, 0, all.width(), 1)) +
         MeanDifference(button, face_, place.topLeft(),
                        QRect(0, all.height() - 1, all.width(), 1)) +
         MeanDifference(button, face_, place.topLeft(), QRect(0, 0, 1, all.height())) +
         MeanDifference(button, face_, place.topLeft(),
                        QRect(all.width() - 1, 0, 1, all.height()))) /
        4;
    EXPECT_LT(ring, 10.0) << e.name << " does not match the face around it";
  }
}

// Mean brightness of a band of the picture, as a fraction of its width from left to right.
double Brightness(const QImage& image, double from, double to) {
  double sum = 0;
  int count = 0;
  const int y0 = image.height() / 3, y1 = image.height() * 2 / 3;
  for (int y = y0; y < y1; ++y)
    for (int x = int(image.width() * from); x < int(image.width() * to); ++x) {
      sum += qGray(image.pixel(x, y));
      ++count;
    }
  return sum / count;
}

TEST_P(FacePhoto, SoundSwitchKnobIsAtSoundOrAtOff) {
  const QImage on = LoadPicture("Puls_SoundOn", scale());
  const QImage off = LoadPicture("Puls_SoundOff", scale());
  ASSERT_FALSE(on.isNull());
  ASSERT_FALSE(off.isNull());
  // The white knob brightens the half of the slot where it stands.
  EXPECT_GT(Brightness(on, 0.2, 0.5), Brightness(on, 0.5, 0.8) + 40);
  EXPECT_GT(Brightness(off, 0.5, 0.8), Brightness(off, 0.2, 0.5) + 40);
  // The face photo shows the switch at SOUND: the picture of that look matches it.
  const QRect place = Scaled(Info(El::Puls_SoundOn), scale());
  EXPECT_LT(MeanDifference(on, face_, place.topLeft(), on.rect()) * 2,
            MeanDifference(off, face_, place.topLeft(), off.rect()));
}

// The large machine's lever moves, so it is LCD segments only: the arm pictures hold it up or
// pulled down. A knob printed on the photo would show a second lever while it is pulled down.
TEST_P(FacePhoto, PrintsNoLeverKnobWhereTheManWorksTheLever) {
  ASSERT_FALSE(face_.isNull());
  for (El arm : {El::Im_Man4B, El::Im_Man4C}) {
    const QRect r = Scaled(Info(arm), scale());
    int red = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) {
        const QRgb p = face_.pixel(x, y);
        if (qRed(p) > 170 && qGreen(p) < 75 && qBlue(p) < 90) ++red;
      }
    EXPECT_EQ(red, 0) << "a red knob is printed under " << Info(arm).name;
  }
}

// The man at the large machine stands on the raised level, clear of the spectators' heads
// along the screen's bottom edge (the only blue of the screen).
TEST_P(FacePhoto, LargeMachinesManStandsClearOfTheSpectators) {
  ASSERT_FALSE(face_.isNull());
  const QRect screen = Scaled(Info(El::Im_Base2), scale());
  int spectators_top = screen.bottom() + 1;
  for (int y = screen.top(); y <= screen.bottom() && spectators_top > screen.bottom(); ++y)
    for (int x = screen.left(); x <= screen.right(); ++x) {
      const QRgb p = face_.pixel(x, y);
      if (qBlue(p) > 150 && qBlue(p) > qRed(p) + 60 && qBlue(p) > qGreen(p) + 30) {
        spectators_top = y;
        break;
      }
    }
  ASSERT_LE(spectators_top, screen.bottom()) << "no spectators on the screen";
  const QImage man = LoadPicture("Im_Man4", scale());
  ASSERT_FALSE(man.isNull());
  const QRect place = Scaled(Info(El::Im_Man4), scale());
  int lowest = -1;
  for (int y = 0; y < man.height(); ++y)
    for (int x = 0; x < man.width(); ++x)
      if ((man.pixel(x, y) & 0xFFFFFFu) == kBlack) lowest = place.top() + y;
  ASSERT_GE(lowest, 0) << "Im_Man4 shows nothing";
  EXPECT_LE(lowest + 2 * scale(), spectators_top)
      << "his feet reach row " << lowest << ", the spectators start at " << spectators_top;
}

INSTANTIATE_TEST_SUITE_P(BothScales, FacePhoto, ::testing::Values(1, 2),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::to_string(info.param) + "x";
                         });

}  // namespace
}  // namespace mf
