#include "apps/player/FrameWriter.h"

#include "engine/gfx/image/ImageEncoding.h"
#include "engine/gfx/image/TextureFormat.h"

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

bool WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
    {
        error = std::string("cannot write '") + path + "': " + std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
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
    std::vector<uint8_t> encoded;
    return WritePngRGBA(path, width, height, bottomUpRows, encoded, error);
}

bool WritePngRGBA(const std::string& path, int width, int height, const uint8_t* bottomUpRows,
                  std::vector<uint8_t>& encoded, std::string& error)
{
    if (width <= 0 || height <= 0 || bottomUpRows == nullptr)
    {
        error = "no pixels to write";
        return false;
    }
    // The engine's own encoder (the one behind Texture2D.EncodeToPNG, zlib level 1) with every row
    // sub-filtered: the adaptive filter choice alone took more time than the deflate. It writes
    // the last row of the buffer first, so bottom-up rows come out top-down.
    encoded.clear();
    if (!WritePNG(bottomUpRows, width, height, width * 4, kTexFormatRGBA32, encoded, PngRowFilter::Sub) ||
        encoded.empty())
    {
        error = "the PNG encoder failed for '" + path + "'";
        return false;
    }
    return WriteBytes(path, encoded, error);
}

FrameWriter::FrameWriter(std::string framesFolder, std::string lastFramePath, bool keepAlpha)
    : m_Folder(std::move(framesFolder)), m_LastPath(std::move(lastFramePath)), m_KeepAlpha(keepAlpha)
{
}

bool FrameWriter::Check(std::string& error)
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

void FrameWriter::OnFrame(int width, int height, const uint8_t* bottomUpRows)
{
    if (width <= 0 || height <= 0 || bottomUpRows == nullptr)
        return;
    const size_t bytes = static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    // One copy at most: the last-frame buffer when a last frame is kept, else the opaque buffer
    // when the alpha is replaced; a folder-only run that keeps the alpha encodes the frame as it is.
    std::vector<uint8_t>* copy = !m_LastPath.empty() ? &m_Last : (!m_KeepAlpha ? &m_Opaque : nullptr);
    if (copy != nullptr)
    {
        copy->resize(bytes);
        if (m_KeepAlpha)
            std::memcpy(copy->data(), bottomUpRows, bytes);
        else
            CopyOpaque(bottomUpRows, copy->data(), bytes / 4);
        bottomUpRows = copy->data();
    }
    if (!m_LastPath.empty())
    {
        m_LastWidth = width;
        m_LastHeight = height;
    }
    if (m_Folder.empty())
        return;
    char name[32];
    std::snprintf(name, sizeof(name), "frame-%06lld.png", static_cast<long long>(m_Written + 1));
    std::string error;
    if (!WritePngRGBA(m_Folder + "/" + name, width, height, bottomUpRows, m_Encoded, error))
    {
        std::fprintf(stderr, "nuvra-player: %s\n", error.c_str());
        return;
    }
    ++m_Written;
}

bool FrameWriter::WriteLastFrame(std::string& error)
{
    if (m_LastPath.empty() || m_Last.empty())
        return true;
    return WritePngRGBA(m_LastPath, m_LastWidth, m_LastHeight, m_Last.data(), m_Encoded, error);
}
