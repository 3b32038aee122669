/*
 * Reads and writes whole files through raw POSIX descriptors, so that the kind of a file can be
 * checked before its contents are touched. The reader opens first and then checks the descriptor
 * it holds; the writer checks the name, then whatever is at the path, and only then creates its
 * temporary file. Both return false with a reason in the caller's error string, and no state is
 * kept between calls.
 */
#include "engine/platform/UserFiles.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISLNK(mode)) return "a symbolic link";
    return "not a regular file";
}

bool EndsWithPng(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    // A bare ".png" is four characters and is refused, while "a.png" is five and passes.
    if (name.size() <= 4) return false;
    std::string ext = name.substr(name.size() - 4);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".png";
}

constexpr uint8_t PNG_SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// O_NOFOLLOW makes the open fail on a symbolic link. A file shorter than eight bytes gives a short
// read and so does not count as a PNG.
bool StartsAsPng(const std::string& path) {
    const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    uint8_t head[8] = {};
    const ssize_t n = read(fd, head, sizeof head);
    close(fd);
    return n == static_cast<ssize_t>(sizeof head) && std::memcmp(head, PNG_SIGNATURE, sizeof head) == 0;
}

}  // namespace

bool ReadUserFile(const std::string& path, size_t maxBytes, std::string& out, std::string& error) {
    // O_NONBLOCK: opening a FIFO with no writer would wait for ever; the kind is checked before
    // anything is read from it.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0) {
        error = std::strerror(errno);
        close(fd);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = KindOf(st.st_mode) + ", not a regular file";
        close(fd);
        return false;
    }
    // An early refusal from the reported size; the loop below still counts the bytes it really
    // gets.
    if (static_cast<unsigned long long>(st.st_size) > maxBytes) {
        error = "larger than " + std::to_string(maxBytes) + " bytes (" + std::to_string(st.st_size) + ")";
        close(fd);
        return false;
    }
    // Cleared only once the checks have passed, so earlier failures leave the caller's string
    // alone. A failure inside the loop leaves partial contents in it.
    out.clear();
    char buffer[16384];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::strerror(errno);
            close(fd);
            return false;
        }
        if (n == 0) break;
        out.append(buffer, static_cast<size_t>(n));
        if (out.size() > maxBytes) {   // grew while being read
            error = "larger than " + std::to_string(maxBytes) + " bytes";
            close(fd);
            return false;
        }
    }
    close(fd);
    return true;
}

bool WritePngFile(const std::string& path, const std::vector<uint8_t>& png, std::string& error) {
    if (!EndsWithPng(path)) {
        error = "the file name must end in .png";
        return false;
    }
    struct stat st {};
    // lstat describes a symbolic link itself, where stat would describe its target and let the
    // link through.
    if (lstat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            error = KindOf(st.st_mode) + " is there; not replaced";
            return false;
        }
        if (!StartsAsPng(path)) {
            error = "a file that is not a PNG is there; not replaced";
            return false;
        }
    }
    const std::filesystem::path target(path);
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    // For "shots/a.png" the template is "shots/.a.png.tmp-XXXXXX". It shares the target's folder
    // because rename cannot cross file systems. mkstemp overwrites the X's in place, so temp then
    // holds the real name.
    std::string temp = (folder / ("." + target.filename().string() + ".tmp-XXXXXX")).string();
    const int fd = mkstemp(temp.data());   // O_CREAT | O_EXCL: never opens what is already there
    if (fd < 0) {
        error = std::string("cannot create a file in ") + folder.string() + ": " + std::strerror(errno);
        return false;
    }
    size_t done = 0;
    while (done < png.size()) {
        // write may take fewer bytes than asked, so each pass resumes at done.
        const ssize_t n = write(fd, png.data() + done, png.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    // Saved before close, which may set errno itself.
    const int writeErrno = errno;
    const bool closed = close(fd) == 0;
    if (done < png.size() || !closed) {
        error = std::string("cannot write: ") + std::strerror(done < png.size() ? writeErrno : errno);
        unlink(temp.c_str());
        return false;
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        error = std::string("cannot put the file in place: ") + std::strerror(errno);
        unlink(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace engine
