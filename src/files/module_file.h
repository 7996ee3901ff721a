#pragma once

#include <string>

namespace mf {

// Whether a module file (a shared library the program loads while it runs) can be handed to
// the system's loader. The loader opens whatever is at the name, so a FIFO would block it for
// good and a device could be acted on; and it maps the file's segments into memory, so a
// segment that reaches past the end of a file cut short ends the program with a bus error
// when it is first touched. Only a regular file is Loadable, and on systems that load ELF
// files only one of this system's kind whose size covers its program headers and every
// segment they name.
enum class ModuleFileStatus { Loadable, Missing, NotRegular, Unreadable, Damaged };

ModuleFileStatus CheckModuleFile(const std::string& path);

}  // namespace mf
