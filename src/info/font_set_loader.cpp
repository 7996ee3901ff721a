#include "info/font_set_loader.h"

#include <QThreadPool>

#ifdef MONEYFALL_HAS_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace mf {

FontSetLoader::FontSetLoader() : loaded_(done_.get_future()) {
#ifdef MONEYFALL_HAS_FONTCONFIG
  QThreadPool::globalInstance()->start([this] {
    FcInit();
    done_.set_value();
  });
#else
  done_.set_value();
#endif
}

FontSetLoader::~FontSetLoader() {
  Wait();
}

void FontSetLoader::Wait() {
  loaded_.wait();
}

}  // namespace mf
