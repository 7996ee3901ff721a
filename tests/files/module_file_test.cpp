// A module file reaches the system's loader only when it is a regular file holding every
// segment its program headers name: a file cut short would end the program with a bus error
// when the loader's mapping of it is touched, and a FIFO would block the loader for good.
#include "files/module_file.h"

#include <gtest/gtest.h>
#include <link.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "support/temp_folder.h"

namespace mf::testing {
namespace {

namespace fs = std::filesystem;
using Status = ModuleFileStatus;

// A real module of this system's kind: this test's own program, an ELF file like the modules.
std::string OwnProgram() {
  std::ifstream in("/proc/self/exe", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Where the last segment named by the program headers ends, read with the system's own
// definitions of the format.
std::size_t SegmentsEnd(const std::string& elf) {
  ElfW(Ehdr) header;
  std::copy_n(elf.data(), sizeof header, reinterpret_cast<char*>(&header));
  std::size_t end = 0;
  for (int i = 0; i < header.e_phnum; ++i) {
    ElfW(Phdr) segment;
    std::copy_n(elf.data() + header.e_phoff + i * sizeof segment, sizeof segment,
                reinterpret_cast<char*>(&segment));
    end = std::max<std::size_t>(end, segment.p_offset + segment.p_filesz);
  }
  return end;
}

class ModuleFileTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& bytes) {
    const fs::path path = temp_.Path() / "module.so";
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    return path.string();
  }
  TempFolder temp_{"mf_module_file"};
  const std::string elf_ = OwnProgram();
};

TEST_F(ModuleFileTest, AWholeModuleIsLoadableAndOneCutAnywhereBeforeItsLastSegmentsEndIsNot) {
  ASSERT_GT(elf_.size(), 64u * 1024);
  const std::size_t end = SegmentsEnd(elf_);
  ASSERT_GT(end, 32u * 1024);
  ASSERT_LE(end, elf_.size());
  EXPECT_EQ(CheckModuleFile(Write(elf_)), Status::Loadable);
  // What lies past the segments (the section headers) is never mapped: a cut there is harmless.
  EXPECT_EQ(CheckModuleFile(Write(elf_.substr(0, end))), Status::Loadable);
  for (const std::size_t size :
       {std::size_t{0}, std::size_t{1}, std::size_t{63}, std::size_t{64}, std::size_t{1024},
        std::size_t{4096}, std::size_t{16 * 1024}, std::size_t{32 * 1024}, end - 1}) {
    SCOPED_TRACE("cut to " + std::to_string(size) + " bytes");
    EXPECT_EQ(CheckModuleFile(Write(elf_.substr(0, size))), Status::Damaged);
  }
}

TEST_F(ModuleFileTest, OnlyAnElfFileOfThisSystemsKindIsLoadable) {
  struct Case {
    const char* what;
    std::size_t at;
    char byte;
  } const cases[] = {
      {"no ELF magic", 1, 'X'},
      {"the other word size", EI_CLASS, sizeof(void*) == 8 ? ELFCLASS32 : ELFCLASS64},
      {"big-endian", EI_DATA, ELFDATA2MSB},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string changed = elf_;
    changed[c.at] = c.byte;
    EXPECT_EQ(CheckModuleFile(Write(changed)), Status::Damaged);
  }
  // Program headers said to lie past the end of the file.
  std::string far = elf_;
  ElfW(Ehdr) header;
  std::copy_n(far.data(), sizeof header, reinterpret_cast<char*>(&header));
  header.e_phoff = far.size() - header.e_phentsize;
  std::copy_n(reinterpret_cast<const char*>(&header), sizeof header, far.data());
  EXPECT_EQ(CheckModuleFile(Write(far)), Status::Damaged);
  EXPECT_EQ(CheckModuleFile(Write("#!/bin/sh\necho not a module\n")), Status::Damaged);
}

TEST_F(ModuleFileTest, NothingButARegularFileIsOpened) {
  const fs::path fifo = temp_.Path() / "fifo.so";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(CheckModuleFile(fifo.string()), Status::NotRegular);
  EXPECT_EQ(CheckModuleFile(temp_.Path().string()), Status::NotRegular);
  EXPECT_EQ(CheckModuleFile((temp_.Path() / "none.so").string()), Status::Missing);
  fs::create_symlink(Write(elf_), temp_.Path() / "link.so");
  EXPECT_EQ(CheckModuleFile((temp_.Path() / "link.so").string()), Status::Loadable);
}

}  // namespace
}  // namespace mf::testing
