/*
 * Decides whether a file may be handed to the loader. The file is opened without blocking and
 * checked to be a regular file. Its 64-bit ELF header and program headers are then read with
 * pread, to confirm that the header tables and every loadable segment lie within the file's size.
 * The result is an empty text when every check passes, else a short reason.
 */
#include "outside/pack_file.h"

#include <elf.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace pelvanto::outside {

namespace {

bool readAt(int fd, void* into, std::size_t size, off_t at) {
    // A short read counts as a failure just as an error does.
    return ::pread(fd, into, size, at) == static_cast<ssize_t>(size);
}

// Whether the parts the headers name lie within the file's `size` bytes.
bool wholeElf(int fd, off_t size) {
    Elf64_Ehdr header{};
    if (!readAt(fd, &header, sizeof header, 0) || std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 ||
        header.e_ident[EI_CLASS] != ELFCLASS64 || header.e_phentsize != sizeof(Elf64_Phdr))
        return false;
    const auto within = [&](unsigned long long offset, unsigned long long length) {
        // Compares the length with size minus offset instead of adding offset and length, so large
        // header values cannot wrap around; with size 1000, offset 900 and length 200 the check
        // fails because 200 > 100.
        return offset <= static_cast<unsigned long long>(size) &&
               length <= static_cast<unsigned long long>(size) - offset;
    };
    if (!within(header.e_phoff, static_cast<unsigned long long>(header.e_phnum) * sizeof(Elf64_Phdr)))
        return false;
    if (!within(header.e_shoff, static_cast<unsigned long long>(header.e_shnum) * header.e_shentsize))
        return false;
    std::vector<Elf64_Phdr> segments(header.e_phnum);
    if (!segments.empty() && !readAt(fd, segments.data(), segments.size() * sizeof(Elf64_Phdr),
                                     static_cast<off_t>(header.e_phoff)))
        return false;
    for (const Elf64_Phdr& segment : segments)
        if (segment.p_type == PT_LOAD && !within(segment.p_offset, segment.p_filesz)) return false;
    return true;
}

}  // namespace

std::string packFileRefusal(const std::string& path) {
    // O_NONBLOCK keeps the open from hanging on a FIFO with no writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return "cannot be opened";
    struct stat st {};
    std::string why;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        why = "is not a regular file";
    else if (!wholeElf(fd, st.st_size))
        why = "is not a whole library (cut short or damaged)";
    ::close(fd);
    return why;
}

}  // namespace pelvanto::outside
