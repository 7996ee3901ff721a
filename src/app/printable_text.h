#pragma once

#include <QString>
#include <string>

namespace mf {

// A text for a line on the terminal, as UTF-8, with every character that is not printable
// written as an escape: a line end, tab or other control character in a setting's value can
// then neither end the line nor start one that looks like the program's own ("\n", "\r",
// "\t", "\x1b", "\u202e"). Printable characters, spaces and backslashes stay as they are.
std::string PrintableText(const QString& text);

}  // namespace mf
