/*
 * Gives the client and the worker one shared reading of the command stream: how far a command's
 * fixed payload reaches, and how blocks, names and compute resource tables are laid out behind it.
 * The stream carries no type marks, so a reader finds the next value only by asking for the same
 * sizes and alignments in the same order as the writer. Each write function for names and tables
 * therefore has a read counterpart here, and a change to one must be made in the other. Text and
 * arrays are read as pointers that this code does not copy.
 */
#include "engine/gfx/threaded/GfxCommandStream.h"

#include "engine/gfx/device/GfxComputeTypes.h"

#include <initializer_list>

namespace
{
constexpr uint32_t kStreamChunkSize = 4096;

using Part = GfxCommandPayloadShape::Part;

// Sets `known` even for an empty list, which is how a command without payload differs from an id
// the table lacks. Nothing checks the number of parts against the room in `parts`; the longest
// list used here has four.
GfxCommandPayloadShape Shape(std::initializer_list<Part> parts)
{
    GfxCommandPayloadShape shape = {};
    shape.known = true;
    for (const Part& part : parts)
        shape.parts[shape.partCount++] = part;
    return shape;
}

constexpr Part A8 = {8, 8};
constexpr Part I4 = {4, 4};
} // namespace

// Maps a command id to the sizes and alignments of its fixed parts. Every size is a constant, so
// data whose length varies from one command to the next can't be described here. An entry must
// agree with what the writer of that command puts in the stream, or a skip ends at the wrong
// place.
GfxCommandPayloadShape GetGfxCommandPayloadShape(uint32_t id)
{
    switch (id)
    {
    // No payload, among them the ids the format names but gives no handler.
    case 10001: case 10002: case 10008: case 10025: case 10033: case 10044: case 10069: case 10070:
    case 10073: case 10074: case 10081: case 10086: case 10087: case 10088: case 10089: case 10090:
    case 10091: case 10093: case 10095: case 10108: case 10110: case 10120: case 10121: case 10138:
    case 10152: case 10153:
        return Shape({});
    case 10003: case 10005: case 10006: case 10007: case 10017: case 10021: case 10022: case 10034:
    case 10042: case 10061: case 10066: case 10094: case 10131: case 10145: case 10154: case 10155:
    case 10156: case 10157: case 10163:
        return Shape({I4});
    case 10004: return Shape({{28, 4}});
    case 10009: case 10010: case 10011: case 10012: case 10013: case 10014: case 10016: case 10031:
    case 10045: case 10046: case 10047: case 10048: case 10049: case 10054: case 10055: case 10072:
    case 10096: case 10099: case 10100: case 10103: case 10119: case 10140: case 10147:
        return Shape({A8});
    case 10015: case 10117: return Shape({A8, I4});
    // The callback and its user data.
    case 10132: return Shape({A8, A8});
    // Parts stay separate because the gap between them depends on where the payload starts. From a
    // position divisible by 8, the 4-byte part is followed by 4 bytes of padding and the whole
    // takes 24 bytes; starting 4 bytes later there is no gap and it takes 20.
    case 10134: return Shape({I4, A8, A8});
    case 10018: case 10019: case 10020: return Shape({{64, 4}});
    case 10023: case 10024: case 10077: case 10079: return Shape({{16, 4}});
    case 10032: case 10092: case 10136: case 10137: return Shape({{8, 4}});
    case 10037: return Shape({{72, 8}});
    case 10038: case 10043: case 10075: case 10076: case 10078: case 10135: case 10150: case 10151:
        return Shape({{12, 4}});
    case 10039: return Shape({{176, 8}});
    case 10107: return Shape({{96, 8}});
    case 10051: return Shape({{56, 8}});
    case 10052: return Shape({A8, {32, 4}});
    case 10053: return Shape({A8, {28, 4}});
    case 10056: return Shape({{112, 8}});
    case 10057: case 10118: return Shape({A8, A8});
    // Same size as the `{16, 4}` entries above, but the start is rounded up to 8, so the two can't
    // be merged.
    case 10058: case 10059: return Shape({{16, 8}});
    case 10060: return Shape({{24, 8}});
    case 10067: case 10082: case 10084: return Shape({{32, 8}});
    case 10083: case 10141: return Shape({{40, 8}});
    case 10085: return Shape({A8});
    case 10104: return Shape({A8, {32, 4}});
    case 10144: return Shape({I4, A8, A8, I4});
    case 10149: return Shape({A8, {12, 4}});
    default:
        if (id >= 10111 && id <= 10116)
            return Shape({});
        if (id >= 10122 && id <= 10130)
            return Shape({});
        // The zeroed shape has `known` false and no parts, unlike `Shape({})`.
        return GfxCommandPayloadShape{};
    }
}

// Moves the read position by fetching each part and dropping the pointer. An unknown shape has no
// parts, so nothing is skipped; the caller has to look at `known` to tell that from an empty
// payload.
void SkipGfxCommandPayload(ThreadedStreamBuffer& stream, const GfxCommandPayloadShape& shape)
{
    for (uint8_t i = 0; i < shape.partCount; ++i)
        stream.GetReadDataPointer(shape.parts[i].size, shape.parts[i].alignment);
}

// Puts a block in the stream in one of three ways: as an address, in streamed chunks, or inline.
// The choice isn't written here, so the reader must learn it from elsewhere, such as a flag in the
// command's payload.
void WriteGfxDataBlock(ThreadedStreamBuffer& stream, const void* data, uint32_t size, bool byReference,
                       bool recording, uint32_t alignment)
{
    // Only the address travels, so the memory must stay alive and unchanged until the reader has
    // finished with it. `size` and `alignment` play no part.
    if (byReference)
    {
        WriteGfxPointer(stream, data);
        stream.WriteSubmitData();
        return;
    }
    // A recording keeps a block of any size inline; otherwise only blocks larger than the stream's
    // maximum chunk are streamed, and one of exactly that size still goes inline.
    if (!recording && size > stream.GetMaxChunkSize())
    {
        stream.WriteStreamingData(data, size, alignment, kStreamChunkSize);
        return;
    }
    // Submits what was written earlier apart from the block, which gets its own submit at the end.
    // With a size of 0 and an alignment above 4 no space is reserved, yet both submits still
    // happen.
    stream.WriteSubmitData();
    if (alignment <= 4)
        WriteGfxBytes(stream, data, size);
    else if (void* slot = size != 0 ? stream.GetWriteDataPointer(size, alignment) : nullptr)
    {
        memcpy(slot, data, size);
        memset(static_cast<char*>(slot) + size, 0, ((size + 3u) & ~3u) - size);
    }
    stream.WriteSubmitData();
}

void WriteGfxName(ThreadedStreamBuffer& stream, const char* name)
{
    stream.WriteValueType<uint32_t>(GfxNameLengthField(name));
    WriteGfxNameText(stream, name);
}

// Writes the text without its length field, for commands that carry the field in their own
// payload. The reader needs that field first to know how much to take.
void WriteGfxNameText(ThreadedStreamBuffer& stream, const char* name)
{
    const uint32_t length = GfxNameLengthField(name) - 1;
    // Room for the text and its terminator, rounded up to 4. A length of 5 reserves 8 bytes, a
    // length of 4 also 8, and an empty name 4.
    const uint32_t reserved = (length + 4) & ~3u;
    if (char* slot = static_cast<char*>(stream.GetWriteDataPointer(reserved, 4)))
    {
        // Clearing first supplies the terminator and keeps the padding bytes defined.
        memset(slot, 0, reserved);
        if (length > 0)
            memcpy(slot, name, length);
    }
}

const char* ReadGfxName(ThreadedStreamBuffer& stream)
{
    return ReadGfxNameText(stream, stream.ReadValueType<uint32_t>());
}

const char* ReadGfxNameText(ThreadedStreamBuffer& stream, uint32_t lengthField)
{
    // The field already counts the terminator, so adding 3 here matches the writer's 4: for a
    // length of 5 the field is 6 and both sides get 8. A field of 0 reads nothing and gives an
    // empty string, so callers never receive null.
    const uint32_t reserved = (lengthField + 3) & ~3u;
    const char* text = reserved != 0 ? static_cast<const char*>(stream.GetReadDataPointer(reserved, 4)) : nullptr;
    return text != nullptr ? text : "";
}

namespace
{
// One group of the resource tables: its count and its arrays in stream order, all of 4-byte
// elements.
struct ResourceGroup
{
    int count;
    int arrayCount;
    // Unused entries stay null through aggregate initialisation, and a null entry takes no space
    // in the stream beyond its clear mask bit.
    const void* arrays[5];
};

void WriteResourceGroup(ThreadedStreamBuffer& stream, const ResourceGroup& group)
{
    const int32_t count = group.count > 0 ? group.count : 0;
    uint32_t mask = 0;
    // Bit k tells the reader that array k follows. With a count of 3 and only arrays 0 and 2
    // present the mask is 5, and two runs of 12 bytes follow. A count of zero or below is written
    // as 0 with an empty mask, so no array is touched.
    for (int k = 0; k < group.arrayCount; ++k)
        mask |= count > 0 && group.arrays[k] != nullptr ? 1u << k : 0u;
    stream.WriteValueType<int32_t>(count);
    stream.WriteValueType<uint32_t>(mask);
    for (int k = 0; k < group.arrayCount; ++k)
    {
        if ((mask & (1u << k)) != 0)
            WriteGfxBytes(stream, group.arrays[k], static_cast<uint32_t>(count) * 4u);
    }
}

// `arrayCount` isn't in the stream and must equal the writer's for this group, or arrays whose
// bits are set would be left unread. Absent arrays come back null.
ResourceGroup ReadResourceGroup(ThreadedStreamBuffer& stream, int arrayCount)
{
    ResourceGroup group = {};
    group.count = stream.ReadValueType<int32_t>();
    group.arrayCount = arrayCount;
    const uint32_t mask = stream.ReadValueType<uint32_t>();
    for (int k = 0; k < arrayCount; ++k)
    {
        if ((mask & (1u << k)) != 0)
            group.arrays[k] = ReadGfxBytes(stream, static_cast<uint32_t>(group.count) * 4u);
    }
    return group;
}

// Gives an array back its element type without conversion, so `T` must be 4 bytes wide like the
// elements written.
template <class T>
const T* As(const void* array)
{
    return static_cast<const T*>(array);
}
} // namespace

// The position of each array in its braces is its mask bit and its index on the reading side.
// Reordering, adding or removing one needs the same change in `ReadComputeResourceTables`.
void WriteComputeResourceTables(ThreadedStreamBuffer& stream, const ComputeResourceTables& t)
{
    WriteResourceGroup(stream, {t.textureCount, 4, {t.textures, t.textureDimensions, t.textureUnits, t.samplerKinds}});
    WriteResourceGroup(stream, {t.bufferCount,
                                4,
                                {t.buffers, t.bufferBindings, t.bufferCounterSlots, t.bufferCounterOffsets}});
    WriteResourceGroup(stream, {t.randomWriteCount,
                                5,
                                {t.randomWriteTextures, t.randomWriteBuffers, t.randomWriteBindings,
                                 t.randomWriteCounterSlots, t.randomWriteCounterOffsets}});
}

void ReadComputeResourceTables(ThreadedStreamBuffer& stream, ComputeResourceTables& t)
{
    // The groups must be read in the order written, with array counts 4, 4 and 5. The tables
    // receive the pointers as read, so they must not be used after the stream memory behind them
    // is reused.
    const ResourceGroup textures = ReadResourceGroup(stream, 4);
    t.textureCount = textures.count;
    t.textures = As<TextureID>(textures.arrays[0]);
    t.textureDimensions = As<int32_t>(textures.arrays[1]);
    t.textureUnits = As<int32_t>(textures.arrays[2]);
    t.samplerKinds = As<int32_t>(textures.arrays[3]);
    const ResourceGroup buffers = ReadResourceGroup(stream, 4);
    t.bufferCount = buffers.count;
    t.buffers = As<ComputeBufferID>(buffers.arrays[0]);
    t.bufferBindings = As<int32_t>(buffers.arrays[1]);
    t.bufferCounterSlots = As<int32_t>(buffers.arrays[2]);
    t.bufferCounterOffsets = As<int32_t>(buffers.arrays[3]);
    const ResourceGroup writes = ReadResourceGroup(stream, 5);
    t.randomWriteCount = writes.count;
    t.randomWriteTextures = As<TextureID>(writes.arrays[0]);
    t.randomWriteBuffers = As<ComputeBufferID>(writes.arrays[1]);
    t.randomWriteBindings = As<uint32_t>(writes.arrays[2]);
    t.randomWriteCounterSlots = As<int32_t>(writes.arrays[3]);
    t.randomWriteCounterOffsets = As<int32_t>(writes.arrays[4]);
}
