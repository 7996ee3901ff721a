#pragma once

class QKeyEvent;

namespace mf {

// The key's code as the device knows keys: the left arrow is 37, the right arrow 39,
// function keys 112 and up, letters and digits their upper-case character code. Keys
// without such a code give 0, which the device ignores like any key it does not use.
int WindowsVirtualKey(const QKeyEvent& event);

}  // namespace mf
