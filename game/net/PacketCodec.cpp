#include "game/net/PacketCodec.h"

#include <zlib.h>

#include <cstring>
#include <vector>

namespace
{
bool IsValidRange(System::ArrayOf<uint8_t>* data, int32_t offset, int32_t count)
{
    return data != nullptr && offset >= 0 && count >= 0 && offset <= data->GetLength() - count;
}

System::ArrayOf<uint8_t>* ToManagedArray(const uint8_t* bytes, size_t length)
{
    auto* array = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(length));
    if (length > 0)
        std::memcpy(array->Data(), bytes, length);
    return array;
}
} // namespace

System::ArrayOf<uint8_t>* PacketCodec::Compress(System::ArrayOf<uint8_t>* data, int32_t offset, int32_t count)
{
    if (!IsValidRange(data, offset, count))
        return nullptr;
    z_stream stream{};
    if (deflateInit2(&stream, 9, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return nullptr;
    std::vector<uint8_t> out(deflateBound(&stream, static_cast<uLong>(count)));
    stream.next_in = data->Data() + offset;
    stream.avail_in = static_cast<uInt>(count);
    stream.next_out = out.data();
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    const size_t written = stream.total_out;
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        return nullptr;
    return ToManagedArray(out.data(), written);
}

System::ArrayOf<uint8_t>* PacketCodec::Decompress(System::ArrayOf<uint8_t>* data, int32_t offset, int32_t count,
                                                  int32_t maxLength)
{
    if (!IsValidRange(data, offset, count) || maxLength < 0)
        return nullptr;
    z_stream stream{};
    if (inflateInit2(&stream, 15) != Z_OK)
        return nullptr;
    stream.next_in = data->Data() + offset;
    stream.avail_in = static_cast<uInt>(count);
    std::vector<uint8_t> out;
    uint8_t chunk[16384];
    int result = Z_OK;
    bool tooLong = false;
    while (result == Z_OK)
    {
        stream.next_out = chunk;
        stream.avail_out = sizeof(chunk);
        result = inflate(&stream, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END)
            break;
        const size_t produced = sizeof(chunk) - stream.avail_out;
        if (out.size() + produced > static_cast<size_t>(maxLength))
        {
            tooLong = true;
            break;
        }
        out.insert(out.end(), chunk, chunk + produced);
        // No progress with input left means the stream ends early.
        if (result == Z_OK && produced == 0 && stream.avail_in == 0)
            break;
    }
    inflateEnd(&stream);
    if (tooLong || result != Z_STREAM_END)
        return nullptr;
    return ToManagedArray(out.data(), out.size());
}
