#include "info/font_set_loader.h"

#include <QThreadPool>
#include <memory>

#ifdef MONEYFALL_HAS_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace mf {

FontSetLoader::FontSetLoader() {
  // The job owns its promise: the loader may end as soon as the promise is kept.
  auto done = std::make_shared<std::promise<void>>();
  loaded_ = done->get_future();
#ifdef MONEYFALL_HAS_FONTCONFIG
  QThreadPool::globalInstance()->start([done] {
    FcInit();
    done->set_value();
  });
#else
  done->set_value();
#endif
}

FontSetLoader::~FontSetLoader() {
  Wait();
}

void FontSetLoader::Wait() {
  loaded_.wait();
}

}  // namespace mf
