#include "files/module_file.h"

#include <bit>
#include <cstdint>
#include <optional>
#include <string_view>

#include "files/regular_file.h"

namespace mf {

#ifndef _WIN32
namespace {

// The parts of an ELF file's layout the check reads, for this system's word size; the file
// must be little-endian, as this system is.
struct ElfLayout {
  unsigned char word_class;  // e_ident[EI_CLASS]
  std::size_t header_size;
  std::size_t program_offset_at, entry_size_at, entry_count_at;  // in the file header
  std::size_t segment_offset_at, segment_size_at;                // in a program header
  std::size_t program_header_size;
};
constexpr ElfLayout kElf32{1, 52, 28, 42, 44, 4, 16, 32};
constexpr ElfLayout kElf64{2, 64, 32, 54, 56, 8, 32, 56};
constexpr const ElfLayout& kElf = sizeof(void*) == 8 ? kElf64 : kElf32;
static_assert(std::endian::native == std::endian::little);

// A little-endian field of `size` bytes (2, 4 or 8) at `at`.
std::uint64_t Field(std::string_view bytes, std::size_t at, std::size_t size) {
  std::uint64_t value = 0;
  for (std::size_t i = size; i-- > 0;)
    value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

std::size_t WordSize() {
  return kElf.word_class == 2 ? 8 : 4;
}

// True when [offset, offset + length) lies within a file of `size` bytes.
bool Within(std::uint64_t offset, std::uint64_t length, std::uint64_t size) {
  return offset <= size && length <= size - offset;
}

bool SegmentsWithin(RegularFile& file) {
  const std::uint64_t size = file.size();
  const std::optional<std::string> header = file.ReadAt(0, kElf.header_size);
  if (!header ||
      header->compare(0, 4,
                      "\x7f"
                      "ELF") != 0 ||
      static_cast<unsigned char>((*header)[4]) != kElf.word_class || (*header)[5] != 1)
    return false;
  const std::uint64_t table = Field(*header, kElf.program_offset_at, WordSize());
  const std::uint64_t entry_size = Field(*header, kElf.entry_size_at, 2);
  const std::uint64_t entries = Field(*header, kElf.entry_count_at, 2);
  // 0xffff means the count is kept elsewhere, which no module of ours does.
  if (entry_size != kElf.program_header_size || entries == 0 || entries == 0xffff ||
      !Within(table, entries * entry_size, size))
    return false;
  const std::optional<std::string> headers =
      file.ReadAt(table, static_cast<std::size_t>(entries * entry_size));
  if (!headers) return false;
  for (std::uint64_t i = 0; i < entries; ++i) {
    const std::size_t at = static_cast<std::size_t>(i * entry_size);
    if (!Within(Field(*headers, at + kElf.segment_offset_at, WordSize()),
                Field(*headers, at + kElf.segment_size_at, WordSize()), size))
      return false;
  }
  return true;
}

}  // namespace
#endif

ModuleFileStatus CheckModuleFile(const std::string& path) {
  RegularFile file = RegularFile::Open(path);
  switch (file.status()) {
    case RegularFile::Status::Missing:
      return ModuleFileStatus::Missing;
    case RegularFile::Status::NotRegular:
      return ModuleFileStatus::NotRegular;
    case RegularFile::Status::Unreadable:
      return ModuleFileStatus::Unreadable;
    case RegularFile::Status::Opened:
      break;
  }
#ifdef _WIN32
  // Windows' loader checks an image against the file's size itself and refuses one cut short.
  return ModuleFileStatus::Loadable;
#else
  return SegmentsWithin(file) ? ModuleFileStatus::Loadable : ModuleFileStatus::Damaged;
#endif
}

}  // namespace mf
