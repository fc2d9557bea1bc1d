/*
 * Creates the data folder and its files with owner-only modes and replaces files so that a reader
 * sees the old or the new text, never half of it.
 */
#include "rt/store/PrivateFiles.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace velmora::rt {

bool makePrivateDir(const std::filesystem::path& dir) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        if (dir.has_parent_path() && !dir.parent_path().empty()) std::filesystem::create_directories(dir.parent_path(), ec);
        // EEXIST is no failure here, as another process may have made the folder meanwhile; the
        // check below settles whether it is a directory.
        if (::mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
    if (!std::filesystem::is_directory(dir, ec)) return false;
    struct stat st {};
    if (::stat(dir.c_str(), &st) == 0 && (st.st_mode & 0777) != 0700) ::chmod(dir.c_str(), 0700);
    return true;
}

bool touchPrivateFile(const std::filesystem::path& file) {
    // A symbolic link as the last path part is refused, so the mode change cannot land on another
    // file.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    const bool ok = ::fchmod(fd, 0600) == 0;
    ::close(fd);
    return ok;
}

bool writePrivateFile(const std::filesystem::path& file, std::string_view text) {
    const std::string tmp = file.string() + ".tmp";
    ::unlink(tmp.c_str());
    // O_EXCL insists on a new file, which is why a leftover one is removed first.
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    std::size_t done = 0;
    bool ok = ::fchmod(fd, 0600) == 0;
    while (ok && done < text.size()) {
        // A write may take only part of the text; the loop goes on from there.
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) ok = false;
        else done += static_cast<std::size_t>(n);
    }
    ok = ::close(fd) == 0 && ok;
    // Renamed only after every write and the close succeeded.
    ok = ok && ::rename(tmp.c_str(), file.c_str()) == 0;
    if (!ok) ::unlink(tmp.c_str());
    return ok;
}

}  // namespace velmora::rt
