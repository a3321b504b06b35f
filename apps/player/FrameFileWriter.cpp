#include "apps/player/FrameFileWriter.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The drawable's alpha is what the blending left there, not coverage: a frame as the screen shows
// it is opaque. Whole pixels at a time, so the loop runs in vector registers.
void CopyOpaque(const uint8_t* source, uint8_t* destination, size_t pixels)
{
    for (size_t i = 0; i < pixels; ++i)
    {
        uint32_t pixel;
        std::memcpy(&pixel, source + i * 4, 4);
        const uint8_t opaque[4] = {0, 0, 0, 255};
        uint32_t alpha;
        std::memcpy(&alpha, opaque, 4);
        pixel |= alpha;
        std::memcpy(destination + i * 4, &pixel, 4);
    }
}

bool IsWritableFolder(const std::string& folder)
{
    struct stat info = {};
    return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && access(folder.c_str(), W_OK | X_OK) == 0;
}

bool WriteBytes(const std::string& path, const uint8_t* bytes, size_t size, std::string& error)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
    {
        error = std::string("cannot write '") + path + "': " + std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(bytes, 1, size, file) == size;
    const int writeErrno = errno;
    if (std::fclose(file) != 0 || !written)
    {
        error = std::string("cannot write '") + path + "': " + std::strerror(written ? errno : writeErrno);
        return false;
    }
    return true;
}
} // namespace

bool WritePngRGBA(const std::string& path, int width, int height, const uint8_t* bottomUpRows, std::string& error)
{
    PngSubEncoder encoder;
    return WritePngRGBA(path, width, height, bottomUpRows, false, encoder, error);
}

bool WritePngRGBA(const std::string& path, int width, int height, const uint8_t* bottomUpRows, bool opaque,
                  PngSubEncoder& encoder, std::string& error)
{
    if (width <= 0 || height <= 0 || bottomUpRows == nullptr)
    {
        error = "no pixels to write";
        return false;
    }
    // Every row sub-filtered (the adaptive filter choice alone took more time than the deflate),
    // the last row of the buffer first, so bottom-up rows come out top-down; the file in one write.
    if (!encoder.Encode(bottomUpRows, width, height, width * 4, 4, opaque) || encoder.Size() == 0)
    {
        error = "the PNG encoder failed for '" + path + "'";
        return false;
    }
    return WriteBytes(path, encoder.Data(), encoder.Size(), error);
}

FrameFileWriter::FrameFileWriter(std::string framesFolder, std::string lastFramePath, bool keepAlpha)
    : m_Folder(std::move(framesFolder)), m_LastPath(std::move(lastFramePath)), m_KeepAlpha(keepAlpha)
{
}

bool FrameFileWriter::Check(std::string& error)
{
    if (!m_Folder.empty())
    {
        struct stat info = {};
        if (stat(m_Folder.c_str(), &info) != 0 && mkdir(m_Folder.c_str(), 0777) != 0)
        {
            error = "cannot create the frame folder '" + m_Folder + "': " + std::strerror(errno);
            return false;
        }
        if (!IsWritableFolder(m_Folder))
        {
            error = "the frame folder '" + m_Folder + "' is not a writable folder";
            return false;
        }
    }
    if (!m_LastPath.empty())
    {
        struct stat info = {};
        if (stat(m_LastPath.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        {
            error = "the frame file '" + m_LastPath + "' is a folder";
            return false;
        }
        if (!IsWritableFolder(FolderOf(m_LastPath)))
        {
            error = "the frame file '" + m_LastPath + "' cannot be written: its folder is missing or not writable";
            return false;
        }
    }
    return true;
}

void FrameFileWriter::OnFrame(int width, int height, const uint8_t* bottomUpRows)
{
    if (width <= 0 || height <= 0 || bottomUpRows == nullptr)
        return;
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    // One copy at most, for the last-frame file (made opaque as it is copied); the frame folder's
    // file is encoded from that copy or from the frame itself, the alpha replaced as it is read.
    bool opaque = !m_KeepAlpha;
    if (!m_LastPath.empty())
    {
        if (m_LastBytes != bytes)
        {
            m_Last.reset(new uint8_t[bytes]);
            m_LastBytes = bytes;
        }
        if (m_KeepAlpha)
            std::memcpy(m_Last.get(), bottomUpRows, bytes);
        else
            CopyOpaque(bottomUpRows, m_Last.get(), bytes / 4);
        bottomUpRows = m_Last.get();
        opaque = false;
        m_LastWidth = width;
        m_LastHeight = height;
    }
    if (m_Folder.empty())
        return;
    char name[32];
    std::snprintf(name, sizeof(name), "frame-%06lld.png", static_cast<long long>(m_Written + 1));
    std::string error;
    if (!WritePngRGBA(m_Folder + "/" + name, width, height, bottomUpRows, opaque, m_Encoder, error))
    {
        std::fprintf(stderr, "nuvra-player: %s\n", error.c_str());
        return;
    }
    ++m_Written;
}

bool FrameFileWriter::WriteLastFrame(std::string& error)
{
    if (m_LastPath.empty() || m_LastBytes == 0)
        return true;
    return WritePngRGBA(m_LastPath, m_LastWidth, m_LastHeight, m_Last.get(), false, m_Encoder, error);
}
