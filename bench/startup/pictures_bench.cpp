// Time to make the face's pictures at a device pixel ratio: rendered from their sources (a
// cold cache) and read back from the cache (a warm one), and the splash's box photo.
// Usage: pictures_bench [ratio...]   (default 1 1.25 1.75 2 3)
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "pictures/face_pictures.h"
#include "info/info_picture.h"
#include "pictures/source_hash.h"

namespace {

// Runs f the given number of times, timing each in nanoseconds converted to ms, and returns the
// middle of the sorted times; with 9 runs that is index 9 / 2 = 4, the fifth of nine, so one or
// two slow outliers do not move the figure.
template <typename F>
double MedianMs(int runs, F&& f) {
  std::vector<double> ms;
  for (int i = 0; i < runs; ++i) {
    QElapsedTimer t;
    t.start();
    f();
    ms.push_back(t.nsecsElapsed() / 1e6);
  }
  std::sort(ms.begin(), ms.end());
  return ms[ms.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::vector<double> ratios;
  for (int i = 1; i < argc; ++i) ratios.push_back(QString(argv[i]).toDouble());
  if (ratios.empty()) ratios = {1, 1.25, 1.75, 2, 3};
  constexpr int kRuns = 9;
  std::printf("ratio  face cold  face warm  splash cold  splash warm   (median of %d, ms)\n",
              kRuns);
  for (const double ratio : ratios) {
    // Each ratio gets a fresh temporary folder, so pictures cached for one ratio never serve
    // another.
    QTemporaryDir folder;
    const mf::PictureCache cache(folder.path(), mf::kPictureSourceHash);
    // The face's cached file is removed before every build, so each of the runs renders from its
    // sources.
    const double cold = MedianMs(kRuns, [&] {
      QFile::remove(cache.FileFor("face", ratio));
      mf::FacePictures pictures(ratio, &mf::FacePictures::RenderEmbedded, &cache);
    });
    // Runs after the cold loop, whose last build left the face's file in the cache, so every run
    // here reads it back.
    const double warm = MedianMs(kRuns, [&] {
      mf::FacePictures pictures(ratio, &mf::FacePictures::RenderEmbedded, &cache);
    });
    // The photo source is made once, outside the timed calls, so only the splash picture's own
    // build is measured.
    const auto splash_photo = mf::CachedInfoPictures(cache);
    const double splash_cold = MedianMs(kRuns, [&] {
      QFile::remove(cache.FileFor("Im_Piccina", ratio));
      mf::InfoPicture("Im_Piccina", {228, 136}, ratio, splash_photo);
    });
    const double splash_warm = MedianMs(kRuns, [&] {
      mf::InfoPicture("Im_Piccina", {228, 136}, ratio, splash_photo);
    });
    std::printf("%5.2f  %9.1f  %9.1f  %11.1f  %11.1f\n", ratio, cold, warm, splash_cold,
                splash_warm);
  }
  return 0;
}
