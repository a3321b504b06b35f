// A read-only kit stream over bytes in memory (not copied: they must outlive the stream). Reads
// past the end deliver the whole elements that are there and clear the ok flag for good.
#pragma once

#include "platform/kits/gi/GeoBase.h"

#include <cstddef>
#include <cstdint>

namespace Geo
{
class GeoMemoryStream : public IGeoStream
{
public:
    GeoMemoryStream(const void* bytes, size_t size) : m_Bytes(static_cast<const uint8_t*>(bytes)), m_Size(size) {}
    size_t Write(const void*, size_t, size_t) override
    {
        m_Ok = false;
        return 0;
    }
    size_t Read(void* destination, size_t elementSize, size_t count) override;
    int64_t Tell() override { return int64_t(m_Position); }
    bool Seek(int64_t position) override
    {
        m_Position = uint64_t(position);
        return true;
    }
    bool IsEof() override { return m_Position >= m_Size; }
    bool IsOk() override { return m_Ok; }

private:
    const uint8_t* m_Bytes;
    size_t m_Size;
    uint64_t m_Position = 0;
    bool m_Ok = true;
};
} // namespace Geo
