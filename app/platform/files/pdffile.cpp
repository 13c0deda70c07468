/*
 * Judges a finished PDF by its last bytes, without parsing the document. It reads at most the last
 * 1024 bytes, expects the end marker there, takes the offset named after "startxref" and looks for
 * the table at that place. Each step relies on the one before, and the first that fails gives the
 * message.
 */
#include "platform/files/pdffile.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zemlo::platform {

namespace {

// Loops because pread may return fewer bytes than asked for. At the end of the file or on an
// error, `into` keeps what was read and the result is false.
bool readAt(int fd, off_t offset, std::string &into, std::size_t count)
{
    into.assign(count, '\0');
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::pread(fd, into.data() + done, count - done, offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<std::size_t>(n);
    }
    into.resize(done);
    return done == count;
}

} // namespace

std::string pdfFileProblem(const std::string &path)
{
    // O_NONBLOCK keeps the open from waiting for a writer on a named pipe; the type check below
    // then refuses it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return std::string("The file written cannot be read back: ") + std::strerror(errno) + ".";
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return "The file written cannot be read back.";
    const auto size = static_cast<std::uint64_t>(st.st_size);
    const std::string brokenOff = "The file written holds " + std::to_string(size) +
                                  " bytes and breaks off before its end; the disk may be full.";

    // The trailer: "startxref", the offset of the table, "%%EOF" and at most
    // a line end or two.
    const std::size_t tailSize = static_cast<std::size_t>(std::min<std::uint64_t>(size, 1024));
    std::string tail;
    if (!readAt(fd, static_cast<off_t>(size - tailSize), tail, tailSize))
        return brokenOff;
    // An empty file gives an empty tail and ends here too, as broken off.
    const std::size_t last = tail.find_last_not_of("\r\n \t\f");
    const std::string marker = "%%EOF";
    if (last == std::string::npos || last + 1 < marker.size() ||
        tail.compare(last + 1 - marker.size(), marker.size(), marker) != 0)
        return brokenOff;
    // The last "startxref" counts, since a PDF with appended updates can hold several.
    const std::size_t start = tail.rfind("startxref");
    if (start == std::string::npos)
        return brokenOff;
    std::size_t p = start + 9;
    while (p < tail.size() && std::strchr("\r\n \t\f", tail[p]) != nullptr)
        ++p;
    std::uint64_t offset = 0;
    bool digits = false;
    // Stopping once the offset reaches the size also prevents overflow. With 12288 bytes and the
    // digits 99999999, reading stops at 99999, which the check below refuses.
    while (p < tail.size() && tail[p] >= '0' && tail[p] <= '9' && offset < size) {
        offset = offset * 10 + static_cast<std::uint64_t>(tail[p] - '0');
        digits = true;
        ++p;
    }
    std::string table;
    if (!digits || offset + 4 > size || !readAt(fd, static_cast<off_t>(offset), table, 4) || table != "xref")
        return "The file written holds " + std::to_string(size) +
               " bytes and its table of contents is not where its end names it; the disk may be full.";
    return {};
}

} // namespace zemlo::platform
