/*
 * Packs floats, unsigned integers and unit quaternions into the bit stream of a PackedBitVector
 * and unpacks them again. The storing side sizes and zeroes the byte array, then pushes codes
 * through PBVBitWriter. Float and integer decoding checks IsConsistent first and then runs through
 * PBVForEachGroup, apart from shortcuts for a few widths; rotations use PBVBitReader. No field
 * records which form a vector holds, so it must be read back by the method that matches the one
 * that filled it.
 */
#include "engine/gfx/mesh/PackedBitVector.h"

#include "engine/core/Math/Quaternionf.h"
#include "engine/core/Objects/Transfer.h"
#include "engine/gfx/mesh/MeshTransferUtility.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace
{
// Bit writer and reader over a byte array, least significant bit first.
class PBVBitWriter
{
public:
    // Bits are ORed into the bytes, so the vector must already have its final size and be all
    // zero. Only a reference is kept, so the vector must outlive the writer.
    explicit PBVBitWriter(std::vector<uint8_t>& bytes) : m_Bytes(bytes) {}
    // Splits the value at byte boundaries, low bits first. With 6 bits of a byte used, the 10-bit
    // value 0x2AB puts its low 2 bits (3) at the top of that byte and the other 8 (0xAA) in the
    // next.
    void Write(uint32_t value, int bits)
    {
        for (int done = 0; done < bits;)
        {
            const int take = std::min(8 - m_Bit, bits - done);
            const uint32_t part = (value >> done) & ((1u << take) - 1u);
            // Bits beyond the end of the array are dropped, while the position below still moves
            // on.
            if (m_Index < m_Bytes.size())
                m_Bytes[m_Index] = static_cast<uint8_t>(m_Bytes[m_Index] | (part << m_Bit));
            done += take;
            m_Bit += take;
            if (m_Bit == 8)
            {
                m_Bit = 0;
                ++m_Index;
            }
        }
    }

private:
    std::vector<uint8_t>& m_Bytes;
    size_t m_Index = 0;
    int m_Bit = 0;
};

// Reads through a 64-bit window refilled a word at a time; bytes past the end read as zero.
class PBVBitReader
{
public:
    // Starts at the byte holding `firstBit` and drops the bits before it: bit 13 loads from byte 1
    // and skips 5. The first refill gives at least 56 bits, so at least 49 remain for the first
    // read. The byte pointer is kept, so the vector must not be resized meanwhile.
    PBVBitReader(const std::vector<uint8_t>& bytes, uint64_t firstBit)
        : m_Data(bytes.data()), m_Size(bytes.size()), m_Index(static_cast<size_t>(firstBit / 8))
    {
        Refill();
        const int skip = static_cast<int>(firstBit % 8);
        m_Window >>= skip;
        m_Avail -= skip;
    }
    // `bits` from 0 to 32.
    uint32_t Read(int bits)
    {
        if (m_Avail < bits)
            Refill();
        // The 64-bit constant keeps this right at both ends: width 32 gives 0xFFFFFFFF and width 0
        // gives an empty mask.
        const uint64_t mask = (1ull << bits) - 1ull;
        const auto value = static_cast<uint32_t>(m_Window & mask);
        m_Window >>= bits;
        m_Avail -= bits;
        return value;
    }

private:
    // Tops the window up to at least 56 bits. Bit i of the window is always stream bit (position
    // + i), so bits loaded ahead of `m_Avail` are loaded again unchanged by the next refill.
    void Refill()
    {
        if (m_Index + 8 <= m_Size)
        {
            uint64_t word;
            std::memcpy(&word, m_Data + m_Index, 8);
            if constexpr (std::endian::native == std::endian::big)
                word = __builtin_bswap64(word);
            m_Window |= word << m_Avail;
            // Counts whole bytes that fit: with 20 bits held, take is (63 - 20) >> 3 = 5, so 60
            // bits become valid and the index moves by 5, although 8 bytes were loaded.
            const int take = (63 - m_Avail) >> 3;
            m_Index += static_cast<size_t>(take);
            m_Avail += take * 8;
            return;
        }
        // With fewer than eight bytes left, bytes are added singly. The index may run past the
        // size, which is what lets reads beyond the end yield zeros.
        while (m_Avail <= 56)
        {
            const uint64_t byte = m_Index < m_Size ? m_Data[m_Index] : 0;
            m_Window |= byte << m_Avail;
            ++m_Index;
            m_Avail += 8;
        }
    }

    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Index;
    uint64_t m_Window = 0;
    int m_Avail = 0;
};

// Largest code of a width, which is also the mask of one code: 10 bits give 1023. Width 0 gives 0,
// so callers must not divide by it unchecked.
uint64_t PBVMaxCode(int bits)
{
    return bits >= 32 ? 0xFFFFFFFFull : (1ull << bits) - 1ull;
}

// The caller must guarantee eight readable bytes. Copying allows any alignment, and the swap makes
// byte 0 the lowest bits on big-endian machines, as the stream order needs.
inline uint64_t PBVLoadWord(const uint8_t* bytes)
{
    uint64_t word;
    std::memcpy(&word, bytes, 8);
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap64(word);
    return word;
}

// Calls `take(q)` with each group of `Group` codes, for `groups` groups of codes of `bits` bits
// (1 to 32) from stream bit `firstBit` on, in order. Each code whose first byte has eight bytes
// behind it inside the data is one unaligned word load (a code spans at most 39 bits from its
// byte); the last few are gathered byte by byte, so nothing is read past the data and missing
// bytes read as zero. Inlined into each caller, so the caller's loop state stays in registers.
template <int Group, class Take>
__attribute__((always_inline)) inline void PBVForEachGroup(const std::vector<uint8_t>& bytes, uint64_t firstBit,
                                                           int bits, uint64_t groups, Take&& take)
{
    const uint8_t* data = bytes.data();
    const size_t size = bytes.size();
    const uint64_t mask = PBVMaxCode(bits);
    const auto step = static_cast<uint64_t>(bits);
    uint64_t fast = 0;
    // (size - 8) * 8 + 7 is the last bit at which a code may start and still have a full word to
    // load; the test above keeps both subtractions from wrapping. With 16 bytes and 10-bit codes
    // from bit 0 that is bit 71, so 71 / 10 + 1 = 8 codes qualify, or 2 whole groups of 3.
    if (size >= 8 && firstBit / 8 <= size - 8)
        fast = std::min<uint64_t>(groups, (((size - 8) * 8 + 7 - firstBit) / step + 1) / Group);
    uint32_t q[Group];
    if (bits == 16 && firstBit % 16 == 0)
    {
        // Whole little-endian halves: no shifts.
        const uint8_t* at = data + firstBit / 8;
        for (uint64_t g = 0; g < fast; ++g, at += 2 * Group)
        {
            #pragma GCC unroll 4
            for (int j = 0; j < Group; ++j)
                q[j] = static_cast<uint32_t>(at[2 * j] | (at[2 * j + 1] << 8));
            take(q);
        }
    }
    else if (bits == 8 && firstBit % 8 == 0)
    {
        const uint8_t* at = data + firstBit / 8;
        for (uint64_t g = 0; g < fast; ++g, at += Group)
        {
            #pragma GCC unroll 4
            for (int j = 0; j < Group; ++j)
                q[j] = at[j];
            take(q);
        }
    }
    else
    {
        uint64_t bit = firstBit;
        for (uint64_t g = 0; g < fast; ++g)
        {
            #pragma GCC unroll 4
            for (int j = 0; j < Group; ++j, bit += step)
                q[j] = static_cast<uint32_t>((PBVLoadWord(data + bit / 8) >> (bit % 8)) & mask);
            take(q);
        }
    }
    // Resumes right after the last group decoded above, whichever of the three loops ran.
    uint64_t bit = firstBit + fast * Group * step;
    for (uint64_t g = fast; g < groups; ++g)
    {
        #pragma GCC unroll 4
        for (int j = 0; j < Group; ++j, bit += step)
        {
            uint64_t word = 0;
            const uint64_t first = bit / 8;
            // Five bytes suffice because a code starts at most 7 bits into its first byte and is
            // at most 32 bits wide.
            for (uint64_t i = 0; i < 5 && first + i < size; ++i)
                word |= static_cast<uint64_t>(data[first + i]) << (8 * i);
            q[j] = static_cast<uint32_t>((word >> (bit % 8)) & mask);
        }
        take(q);
    }
}

// `chunks` chunks of `Group` floats, `stride` bytes apart, from `Group` codes each.
template <int Group>
void PBVDequantizeChunks(const std::vector<uint8_t>& bytes, uint64_t firstBit, int bits, double step, double origin,
                         const float* table, uint8_t* out, int stride, uint64_t chunks)
{
    // The choice between table and arithmetic is made once, outside the loop. `out` is captured by
    // reference and advances by `stride`, so bytes between chunks stay untouched.
    if (table != nullptr)
        PBVForEachGroup<Group>(bytes, firstBit, bits, chunks, [&](const uint32_t* q) {
            float* chunk = reinterpret_cast<float*>(out);
            #pragma GCC unroll 4
            for (int j = 0; j < Group; ++j)
                chunk[j] = table[q[j]];
            out += stride;
        });
    else
        PBVForEachGroup<Group>(bytes, firstBit, bits, chunks, [&](const uint32_t* q) {
            float* chunk = reinterpret_cast<float*>(out);
            #pragma GCC unroll 4
            for (int j = 0; j < Group; ++j)
                chunk[j] = static_cast<float>(step * q[j] + origin);
            out += stride;
        });
}

// Widths up to this many bits may decode through a table of every code's float (16 KB).
constexpr int kPBVTableBits = 12;

// Rounds up to whole bytes: 3 items of 10 bits are 30 bits, so 4 bytes. The product is 64-bit, so
// large item counts do not wrap.
size_t PBVByteCount(uint64_t items, int bits)
{
    return static_cast<size_t>((items * static_cast<uint64_t>(bits) + 7) / 8);
}

// Bits needed to write the value: 0 gives 0, 5 gives 3, 255 gives 8 and 256 gives 9.
int PBVBitLength(uint32_t value)
{
    int bits = 0;
    while (value != 0)
    {
        ++bits;
        value >>= 1;
    }
    return bits;
}

// Scans all values for the largest, which sets the width for every item, then writes them. {3, 9,
// 0} needs 4 bits each, so 12 bits in 2 bytes. Empty or all-zero input gets width 0 and no bytes,
// and PBVLoad rebuilds the zeros from the count alone. `range` and `start` are left as they were.
template <class T>
void PBVStore(PackedBitVector& vector, const T* values, size_t count)
{
    uint32_t largest = 0;
    for (size_t i = 0; i < count; ++i)
        largest = std::max<uint32_t>(largest, values[i]);
    vector.numItems = static_cast<uint32_t>(count);
    vector.bitSize = static_cast<uint8_t>(PBVBitLength(largest));
    vector.data.assign(PBVByteCount(count, vector.bitSize), 0);
    PBVBitWriter writer(vector.data);
    for (size_t i = 0; i < count; ++i)
        writer.Write(values[i], vector.bitSize);
}

// The destination must have room for `numItems` values. On false it is untouched. Codes wider than
// T keep their low bits: 70000 read into 16 bits becomes 4464.
template <class T>
bool PBVLoad(const PackedBitVector& vector, T* destination)
{
    if (!vector.IsConsistent())
        return false;
    const int bits = vector.bitSize;
    const uint32_t count = vector.numItems;
    if (bits == 0)
    {
        std::fill(destination, destination + count, T(0));
        return true;
    }
    if constexpr (sizeof(T) == 2 && std::endian::native == std::endian::little)
    {
        // 16-bit codes into 16-bit values: the stored bytes as they are.
        if (bits == 16 && count != 0)
        {
            std::memcpy(destination, vector.data.data(), static_cast<size_t>(count) * 2);
            return true;
        }
    }
    uint32_t i = 0;
    if (bits == 1)
    {
        // Eight codes a byte.
        const uint8_t* bytes = vector.data.data();
        for (; i + 8 <= count; i += 8)
        {
            const uint32_t byte = bytes[i / 8];
            #pragma GCC unroll 8
            for (uint32_t k = 0; k < 8; ++k)
                destination[i + k] = static_cast<T>((byte >> k) & 1u);
        }
        for (; i < count; ++i)
            destination[i] = static_cast<T>((bytes[i / 8] >> (i % 8)) & 1u);
        return true;
    }
    PBVForEachGroup<1>(vector.data, 0, bits, count, [&](const uint32_t* q) { destination[i++] = static_cast<T>(q[0]); });
    return true;
}
} // namespace

// The width limit matters as much as the size: the decoders gather at most five bytes per code.
// Extra bytes at the end are accepted.
bool PackedBitVector::IsConsistent() const
{
    return bitSize <= 32 && data.size() >= PBVByteCount(numItems, bitSize);
}

void PackedBitVector::Clear()
{
    *this = PackedBitVector();
}

// Makes two passes over the source: the first finds the lowest and highest value, the second maps
// each float linearly from that span to a code. Clearing first means that empty input leaves an
// empty vector.
void PackedBitVector::QuantizeFloats(const float* source, int itemsPerChunk, int chunkStride, int chunkCount, int bits,
                                     bool adjust)
{
    Clear();
    float lo = std::numeric_limits<float>::infinity();
    float hi = -std::numeric_limits<float>::infinity();
    const uint8_t* base = reinterpret_cast<const uint8_t*>(source);
    for (int c = 0; c < chunkCount; ++c)
    {
        const float* chunk = reinterpret_cast<const float*>(base + static_cast<size_t>(c) * chunkStride);
        for (int i = 0; i < itemsPerChunk; ++i)
        {
            lo = std::min(lo, chunk[i]);
            hi = std::max(hi, chunk[i]);
        }
    }
    numItems = static_cast<uint32_t>(std::max(itemsPerChunk, 0) * std::max(chunkCount, 0));
    if (numItems == 0)
        return;
    range = hi - lo;
    start = lo;
    int b = bits;
    // The width follows the range so that precision stays roughly the same in absolute terms: a
    // range of 10 adds 4 bits, while a range of 0.25 takes 2 away.
    if (adjust && range > 0.0f)
        b += static_cast<int>(std::ceil(std::log2(range)));
    // Below 1 bit nothing could be told apart; the smallest packing keeps one bit per item.
    b = std::clamp(b, 1, 32);
    // Must come after the clamp, which would raise the width to 1. A constant stream needs no
    // bytes, since `start` holds its value.
    if (hi == lo)
        b = 0;
    bitSize = static_cast<uint8_t>(b);
    data.assign(PBVByteCount(numItems, b), 0);
    if (b == 0)
        return;
    PBVBitWriter writer(data);
    const float scale = range > 0.0f ? 1.0f / range : 0.0f;
    const float maxCode = static_cast<float>(PBVMaxCode(b));
    for (int c = 0; c < chunkCount; ++c)
    {
        const float* chunk = reinterpret_cast<const float*>(base + static_cast<size_t>(c) * chunkStride);
        for (int i = 0; i < itemsPerChunk; ++i)
        {
            // With 8 bits, start -1 and range 2, the value 0 gives t = 0.5 and code 127.5 + 0.5 =
            // 128, which decodes to about 0.0039.
            const float t = std::clamp((chunk[i] - start) * scale, 0.0f, 1.0f);
            const float code = maxCode * t + 0.5f;
            const uint32_t q =
                code >= 4294967295.0f ? 0xFFFFFFFFu : static_cast<uint32_t>(static_cast<uint64_t>(code));
            // The minimum is needed at large widths, where float rounding can pass the top code:
            // at 24 bits 16777215 + 0.5 becomes 16777216, whose extra bit would be cut off and
            // leave 0.
            writer.Write(static_cast<uint32_t>(std::min<uint64_t>(q, PBVMaxCode(b))), b);
        }
    }
}

bool PackedBitVector::DequantizeFloats(float* destination, int itemsPerChunk, int chunkStride, uint32_t firstItem,
                                       int chunkCount) const
{
    if (!IsConsistent() || itemsPerChunk <= 0)
        return false;
    // A remainder too short for a whole chunk is left out: 10 items in chunks of 3 give 3 chunks.
    if (chunkCount < 0)
        chunkCount = static_cast<int>(numItems / static_cast<uint32_t>(itemsPerChunk));
    const uint64_t wanted = static_cast<uint64_t>(chunkCount) * static_cast<uint64_t>(itemsPerChunk);
    // `firstItem` is tested first so that the subtraction cannot wrap.
    if (firstItem > numItems || wanted > numItems - firstItem)
        return false;
    // Locals: the destination could alias the fields, which would reload them every item.
    const int bits = bitSize;
    const double origin = start;
    // Width 0 has a top code of 0, so the division is avoided here and the constant is written out
    // below.
    const double step = bits == 0 ? 0.0 : static_cast<double>(range) / static_cast<double>(PBVMaxCode(bits));
    uint8_t* base = reinterpret_cast<uint8_t*>(destination);
    if (wanted == 0)
        return true;
    if (bits == 0)
    {
        const float value = static_cast<float>(origin);
        for (int c = 0; c < chunkCount; ++c)
        {
            float* chunk = reinterpret_cast<float*>(base + static_cast<size_t>(c) * chunkStride);
            std::fill(chunk, chunk + itemsPerChunk, value);
        }
        return true;
    }
    // Codes go out in chunk order: item i of chunk c, chunk after chunk. A stream with many more
    // items than codes reads each code's float from a table made once: every entry is the same
    // double expression as the direct path, so the floats are the same.
    const bool useTable = bits <= kPBVTableBits && (uint64_t(1) << bits) * 2 <= wanted;
    // Filled and read only when `useTable` holds: 8-bit codes have 256 entries and need at least
    // 512 wanted items. Codes are masked to their width, so each is a valid index.
    float table[1u << kPBVTableBits];
    if (useTable)
    {
        const uint32_t codes = 1u << bits;
        for (uint32_t q = 0; q < codes; ++q)
            table[q] = static_cast<float>(step * q + origin);
    }
    const uint64_t firstBit = static_cast<uint64_t>(firstItem) * static_cast<uint64_t>(bits);
    const float* codeTable = useTable ? table : nullptr;
    const auto chunks = static_cast<uint64_t>(chunkCount);
    // Chunks of up to four items (positions, normals, texture coordinates, colours) decode a
    // chunk per step.
    using DecodeChunks = void (*)(const std::vector<uint8_t>&, uint64_t, int, double, double, const float*, uint8_t*,
                                  int, uint64_t);
    static constexpr DecodeChunks kByChunkSize[] = {PBVDequantizeChunks<1>, PBVDequantizeChunks<2>,
                                                    PBVDequantizeChunks<3>, PBVDequantizeChunks<4>};
    if (itemsPerChunk <= 4)
    {
        // The array starts at chunk size 1, hence the minus one; sizes below 1 were rejected at
        // the top.
        kByChunkSize[itemsPerChunk - 1](data, firstBit, bits, step, origin, codeTable, base, chunkStride, chunks);
        return true;
    }
    // Longer chunks: item by item.
    for (uint64_t c = 0; c < chunks; ++c)
        PBVDequantizeChunks<1>(data, firstBit + c * static_cast<uint64_t>(itemsPerChunk) * static_cast<uint64_t>(bits),
                               bits, step, origin, codeTable, base + c * static_cast<uint64_t>(chunkStride), 4,
                               static_cast<uint64_t>(itemsPerChunk));
    return true;
}

void PackedBitVector::StoreIntegers(const uint32_t* values, size_t count)
{
    PBVStore(*this, values, count);
}

void PackedBitVector::StoreIntegers(const uint16_t* values, size_t count)
{
    PBVStore(*this, values, count);
}

bool PackedBitVector::LoadIntegers(uint32_t* destination) const
{
    return PBVLoad(*this, destination);
}

bool PackedBitVector::LoadIntegers(uint16_t* destination) const
{
    return PBVLoad(*this, destination);
}

// Each quaternion takes 3 + 9 + 10 + 10 = 32 bits. The component of largest magnitude is left out
// and later rebuilt from unit length, so the input must be normalised. On equal magnitudes the
// lowest index is dropped.
void PackedBitVector::StoreRotations(const Quaternionf* rotations, size_t count)
{
    Clear();
    numItems = static_cast<uint32_t>(count);
    bitSize = 32;
    data.assign(count * 4, 0);
    PBVBitWriter writer(data);
    for (size_t k = 0; k < count; ++k)
    {
        const float q[4] = {rotations[k].x, rotations[k].y, rotations[k].z, rotations[k].w};
        int dropped = 0;
        for (int i = 1; i < 4; ++i)
        {
            if (std::fabs(q[i]) > std::fabs(q[dropped]))
                dropped = i;
        }
        writer.Write(static_cast<uint32_t>(dropped) | (q[dropped] < 0.0f ? 4u : 0u), 3);
        for (int j = 0; j < 4; ++j)
        {
            if (j == dropped)
                continue;
            // The component after the dropped one, wrapping from w to x, gets 9 bits.
            // LoadRotations must use the same rule, or all later fields shift.
            const int n = j == (dropped + 1) % 4 ? 9 : 10;
            const float t = std::clamp((q[j] + 1.0f) * 0.5f, 0.0f, 1.0f);
            // Maps -1 to 1 onto the code range and truncates: 0 becomes 255 in 9 bits and 511 in
            // 10, so it reads back slightly below zero.
            writer.Write(static_cast<uint32_t>(static_cast<float>((1u << n) - 1u) * t), n);
        }
    }
}

bool PackedBitVector::LoadRotations(Quaternionf* destination) const
{
    // The check assumes four bytes per rotation and does not consult `bitSize`.
    if (data.size() < static_cast<size_t>(numItems) * 4)
        return false;
    PBVBitReader reader(data, 0);
    for (uint32_t k = 0; k < numItems; ++k)
    {
        const uint32_t head = reader.Read(3);
        const int dropped = static_cast<int>(head & 3u);
        float q[4] = {};
        float sum = 0.0f;
        for (int j = 0; j < 4; ++j)
        {
            if (j == dropped)
                continue;
            const int n = j == (dropped + 1) % 4 ? 9 : 10;
            const float half = static_cast<float>((1u << n) - 1u) / 2.0f;
            q[j] = static_cast<float>(reader.Read(n)) / half - 1.0f;
            sum += q[j] * q[j];
        }
        // Rounding can push the sum of squares just above 1; the maximum keeps the root from
        // becoming NaN. The root is never negative, so the sign comes from bit 2 of the head.
        q[dropped] = std::sqrt(std::max(0.0f, 1.0f - sum));
        if ((head & 4u) != 0)
            q[dropped] = -q[dropped];
        destination[k] = Quaternionf(q[0], q[1], q[2], q[3]);
    }
    return true;
}

// Count, bytes and width arrive as separate fields and are not compared here; after reading,
// IsConsistent decides whether they fit together.
void PackedBitVector::TransferFloatForm(Transfer& transfer)
{
    TransferField(transfer, "m_NumItems", numItems);
    TransferField(transfer, "m_Range", range);
    TransferField(transfer, "m_Start", start);
    TransferByteVectorField(transfer, "m_Data", data, 0);
    TransferField(transfer, "m_BitSize", bitSize);
    transfer.Align();
}

void PackedBitVector::TransferIntegerForm(Transfer& transfer)
{
    TransferField(transfer, "m_NumItems", numItems);
    TransferByteVectorField(transfer, "m_Data", data, 0);
    TransferField(transfer, "m_BitSize", bitSize);
    transfer.Align();
}

void PackedBitVector::TransferRotationForm(Transfer& transfer)
{
    TransferField(transfer, "m_NumItems", numItems);
    TransferByteVectorField(transfer, "m_Data", data, 0);
    transfer.Align();
    // The width is not among the fields, so reading has to restore the value StoreRotations sets.
    if (transfer.IsReading())
        bitSize = 32;
}
