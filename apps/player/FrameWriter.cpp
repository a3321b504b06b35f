#include "apps/player/FrameWriter.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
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

bool IsWritableFolder(const std::string& folder)
{
    struct stat info = {};
    return stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && access(folder.c_str(), W_OK | X_OK) == 0;
}

void ReportPngError(png_structp png, png_const_charp message)
{
    auto* error = static_cast<std::string*>(png_get_error_ptr(png));
    if (error != nullptr)
        *error = message != nullptr ? message : "libpng error";
    png_longjmp(png, 1);
}

void IgnorePngWarning(png_structp, png_const_charp) {}
} // namespace

bool WritePngRGBA(const std::string& path, int width, int height, const uint8_t* bottomUpRows, std::string& error)
{
    if (width <= 0 || height <= 0 || bottomUpRows == nullptr)
    {
        error = "no pixels to write";
        return false;
    }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
    {
        error = std::string("cannot write '") + path + "': " + std::strerror(errno);
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &error, &ReportPngError, &IgnorePngWarning);
    png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
    if (png == nullptr || info == nullptr)
    {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        error = "libpng could not start";
        return false;
    }
    std::vector<png_const_bytep> rows(static_cast<size_t>(height));
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        rows[static_cast<size_t>(y)] = bottomUpRows + rowBytes * static_cast<size_t>(height - 1 - y);
    if (setjmp(png_jmpbuf(png)) != 0)
    {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_rows(png, const_cast<png_bytepp>(rows.data()), static_cast<png_uint_32>(height));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    if (std::fclose(file) != 0)
    {
        error = std::string("cannot write '") + path + "': " + std::strerror(errno);
        return false;
    }
    return true;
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
    if (!m_KeepAlpha)
    {
        // The drawable's alpha is what the blending left there, not coverage: a frame as the
        // screen shows it is opaque.
        m_Opaque.assign(bottomUpRows, bottomUpRows + bytes);
        for (size_t i = 3; i < bytes; i += 4)
            m_Opaque[i] = 255;
        bottomUpRows = m_Opaque.data();
    }
    if (!m_LastPath.empty())
    {
        m_Last.assign(bottomUpRows, bottomUpRows + bytes);
        m_LastWidth = width;
        m_LastHeight = height;
    }
    if (m_Folder.empty())
        return;
    char name[32];
    std::snprintf(name, sizeof(name), "frame-%06lld.png", static_cast<long long>(m_Written + 1));
    std::string error;
    if (!WritePngRGBA(m_Folder + "/" + name, width, height, bottomUpRows, error))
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
    return WritePngRGBA(m_LastPath, m_LastWidth, m_LastHeight, m_Last.data(), error);
}
