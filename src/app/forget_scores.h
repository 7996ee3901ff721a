#pragma once

#include <functional>
#include <iostream>
#include <string>

namespace mf {

// --forget-scores: asks on `out` whether to forget the high scores kept in `file`, reads one
// short line from `in` (at most 64 characters; a longer one is no answer), and only on "y" or "yes"
// (in any case) calls `forget`, which gives whether the store could be written. Says on `out` what
// was done. Gives the exit code: 0 forgotten or declined (any other answer, or none before the end
// of the input), 1 when `forget` failed, the reason then on `err`.
int ForgetScoresOnRequest(const std::string& file, std::istream& in, std::ostream& out,
                          std::ostream& err, const std::function<bool()>& forget);

}  // namespace mf
