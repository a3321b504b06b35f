// The player's frame files: presented frames as PNG images (8-bit RGBA, rows top-down, alpha 255
// unless the drawable's alpha is asked for), one
// file per frame in a folder ("frame-000001.png", ...) and/or the last frame in one file. The
// paths are checked when the run starts, so a path that cannot be written ends the start with a
// message instead of failing later. Main thread only.
#pragma once

#include "engine/gfx/image/ImageEncoding.h"

#include <cstdint>
#include <memory>
#include <string>

// Writes the pixels (tightly packed RGBA8 rows, bottom row first) as a PNG file, rows turned
// top-down, through the engine's sub-filtered PNG encoder (zlib level 1). False with the reason
// in `error`.
bool WritePngRGBA(const std::string& path, int width, int height, const uint8_t* bottomUpRows, std::string& error);
// The same through `encoder` (its buffers kept from call to call); `opaque` writes alpha 255.
bool WritePngRGBA(const std::string& path, int width, int height, const uint8_t* bottomUpRows, bool opaque,
                  PngSubEncoder& encoder, std::string& error);

class FrameFileWriter
{
public:
    // Empty strings: nothing of that kind is written. `keepAlpha`: the drawable's alpha is written
    // as it is (otherwise every pixel is opaque).
    FrameFileWriter(std::string framesFolder, std::string lastFramePath, bool keepAlpha = false);

    // Whether the paths can be written (the folder is created when missing); the reason otherwise.
    bool Check(std::string& error);
    // One presented frame: written at once into the folder, kept for the last-frame file.
    void OnFrame(int width, int height, const uint8_t* bottomUpRows);
    // Writes the last-frame file when a frame was presented; false (with the reason) on failure.
    bool WriteLastFrame(std::string& error);

    int64_t FramesWritten() const { return m_Written; }
    bool Enabled() const { return !m_Folder.empty() || !m_LastPath.empty(); }

private:
    std::string m_Folder;
    std::string m_LastPath;
    int64_t m_Written = 0;
    int m_LastWidth = 0;
    int m_LastHeight = 0;
    bool m_KeepAlpha = false;
    // The last frame as it is written (opaque unless the alpha is kept); not zeroed when grown.
    std::unique_ptr<uint8_t[]> m_Last;
    size_t m_LastBytes = 0;
    PngSubEncoder m_Encoder;
};
