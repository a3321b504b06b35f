/*
 * Copies a picture into the album folder under the first free number. Save reads and checks the
 * whole source in memory before it touches the folder, so a refused picture leaves no trace there.
 * It then tries the names in turn, letting the exclusive create decide whether one is free, and
 * removes its file again if the copy fails.
 */
#include "platform/ios/PhotoAlbum.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
std::string g_Folder;

constexpr uint8_t kAlbumPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// The image-end chunk: zero length, "IEND", its CRC.
constexpr uint8_t kAlbumPngEnd[12] = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82};

bool ReadPicture(const std::string& path, std::vector<uint8_t>& bytes)
{
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info{};
    // The size is checked before any memory is taken for it. The lower limit of 20 bytes, 8 for
    // the signature and 12 for the end chunk, keeps both comparisons below inside the buffer.
    bool ok = fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && static_cast<uint64_t>(info.st_size) <= PhotoAlbum::kMaxFileSize &&
              static_cast<size_t>(info.st_size) >= sizeof(kAlbumPngSignature) + sizeof(kAlbumPngEnd);
    if (ok)
    {
        bytes.resize(static_cast<size_t>(info.st_size));
        size_t done = 0;
        while (ok && done < bytes.size())
        {
            const ssize_t got = read(fd, bytes.data() + done, bytes.size() - done);
            if (got < 0 && errno == EINTR)
                continue;
            // A read of 0 means that the file has become shorter since its size was taken, which
            // counts as a failure.
            ok = got > 0;
            if (ok)
                done += static_cast<size_t>(got);
        }
    }
    close(fd);
    return ok && std::memcmp(bytes.data(), kAlbumPngSignature, sizeof(kAlbumPngSignature)) == 0 &&
           std::memcmp(bytes.data() + bytes.size() - sizeof(kAlbumPngEnd), kAlbumPngEnd, sizeof(kAlbumPngEnd)) == 0;
}

// A write may take only part of the bytes, so it is repeated from where the last one ended, and
// also after a signal.
bool WriteAll(int fd, const std::vector<uint8_t>& bytes)
{
    size_t done = 0;
    while (done < bytes.size())
    {
        const ssize_t put = write(fd, bytes.data() + done, bytes.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        done += static_cast<size_t>(put);
    }
    return true;
}
} // namespace

void PhotoAlbum::SetFolder(const std::string& folder)
{
    g_Folder = folder;
}

std::string PhotoAlbum::GetFolder()
{
    return g_Folder;
}

std::string PhotoAlbum::Save(const std::string& path)
{
    std::vector<uint8_t> bytes;
    if (g_Folder.empty() || !ReadPicture(path, bytes))
        return {};
    std::error_code error;
    // An error is not looked at here; without a folder the open below fails and nothing is saved.
    std::filesystem::create_directories(g_Folder, error);
    for (int number = 1; number <= kMaxPictures; ++number)
    {
        char name[32];
        std::snprintf(name, sizeof(name), "photo-%04d.png", number);
        const std::string target = (std::filesystem::path(g_Folder) / name).string();
        // A new file only: an album picture is never written over, nor through a link.
        const int fd = open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0)
        {
            // Only a taken name leads on to the next number, so gaps are filled: with 1 and 3
            // present the picture becomes photo-0002.png. Other errors would most likely recur for
            // each number.
            if (errno == EEXIST)
                continue;
            return {};
        }
        // The mode given to open is narrowed by the process's umask; fchmod sets it exactly.
        const bool written = fchmod(fd, 0600) == 0 && WriteAll(fd, bytes);
        // Closed whether or not the write worked, and checked, since some file systems report a
        // write error only here.
        const bool closed = close(fd) == 0;
        if (written && closed)
            return target;
        // A partial file would otherwise stay in the album and hold its number.
        unlink(target.c_str());
        return {};
    }
    return {};
}

