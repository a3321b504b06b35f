// `ImageDecoder`: the small interface of the PNG and JPEG decoders. A decoder reads its header
// when given a reader (`SetReader`, `SetMemorySource`) and then decodes rows straight into the
// caller's pixels (`DecodeInto`). Any failure sets the error flag, zeroes width and height and
// releases the library structures; every later call then does nothing. One decoder per thread.
#pragma once

#include "engine/gfx/image/TextureFormat.h"

#include <cstddef>
#include <cstdint>

class ImageDecoder
{
public:
    // (context, destination, byte count) -> bytes delivered.
    using ReadFunction = size_t (*)(void* context, uint8_t* destination, size_t count);

    ImageDecoder() = default;
    virtual ~ImageDecoder();
    ImageDecoder(const ImageDecoder&) = delete;
    ImageDecoder& operator=(const ImageDecoder&) = delete;

    // Stores the reader, then reads the header.
    virtual void SetReader(void* context, ReadFunction read);
    virtual void ReadHeader() = 0;
    // Writes height rows of `rowBytes` into `data`, the image's top row last with `flip`.
    virtual void DecodeInto(uint8_t* data, int rowBytes, bool flip, TextureFormat format) = 0;

    // Reads from (data, size); null data is an error.
    void SetMemorySource(const uint8_t* data, size_t size);

    bool HasError() const { return m_Error != 0; }
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }

protected:
    void SetError();
    size_t Read(uint8_t* destination, size_t count) { return m_Read(m_ReadContext, destination, count); }

    uint8_t m_Error = 0;
    int m_Width = 0;
    int m_Height = 0;
    void* m_ReadContext = nullptr;
    ReadFunction m_Read = nullptr;

private:
    struct MemorySource
    {
        const uint8_t* data;
        size_t remaining;
    };
    static size_t ReadMemory(void* context, uint8_t* destination, size_t count);
    MemorySource m_Memory = {nullptr, 0};
};
