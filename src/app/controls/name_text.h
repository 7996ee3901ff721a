#pragma once

#include <QString>
#include <string_view>

namespace mf {

// A name from the core's tables (a control, a key, a pad button), as Qt text.
inline QString NameText(std::string_view name) {
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

}  // namespace mf
