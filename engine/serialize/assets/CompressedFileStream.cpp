/*
 * Unpacks an LZMA stream while it arrives and passes the output on in blocks. The first
 * `ProcessData` call reads the header and creates the decoder; `Decode` then feeds each piece
 * through it to `HandleBlock` until the size given in the header is reached. An abort or an error
 * stops further decoding. `Finish` ends the writing and frees the decoder, so no data may follow
 * it.
 */
#include "engine/core/Allocator/DecompressorWorkBuffers.h"
#include "engine/core/Logging/LogAssert.h"
#include "engine/serialize/assets/FileStream.h"

#include "engine/serialize/assets/internal/LzmaStreamDecoder.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr size_t kLzmaHeaderSize = 13;

const NuvraLzmaAllocator kDecoderAllocator = {&DecompressorAllocate, &DecompressorFree};
} // namespace

struct CompressedFileStream::Decoder
{
    NuvraLzmaDecoder* state = nullptr;
    std::vector<uint8_t> output;
};

CompressedFileStream::CompressedFileStream() = default;

CompressedFileStream::~CompressedFileStream()
{
    ReleaseDecoder();
}

void CompressedFileStream::ReleaseDecoder()
{
    // `Decoder` does not free its state itself, so the state has to be destroyed before the reset.
    // The null test lets `Finish`, `Abort` and the destructor each call this in turn.
    if (m_Decoder && m_Decoder->state != nullptr)
        NuvraLzmaDecoderDestroy(m_Decoder->state);
    m_DecoderReady = false;
    m_Decoder.reset();
}

bool CompressedFileStream::ReadLzmaHeader(const uint8_t*& bytes, size_t& length)
{
    // The first piece has to hold the whole header; a shorter one is an error, not a reason to
    // wait for more.
    if (length < kLzmaHeaderSize)
    {
        SetError(Format("Invalid Nuvra Web File (LZMA header to short, got %d, needed %d).", int(length),
                        int(kLzmaHeaderSize)));
        return false;
    }
    // The dictionary never needs to be larger than the output: a stored dictionary size is
    // outside data and is not reserved beyond that.
    const uint32_t total = uint32_t(bytes[5]) | uint32_t(bytes[6]) << 8 | uint32_t(bytes[7]) << 16 |
                           uint32_t(bytes[8]) << 24;
    uint8_t properties[5] = {bytes[0], bytes[1], bytes[2], bytes[3], bytes[4]};
    const uint32_t dictionary = uint32_t(properties[1]) | uint32_t(properties[2]) << 8 |
                                uint32_t(properties[3]) << 16 | uint32_t(properties[4]) << 24;
    // With an output of 10000 bytes, a stored dictionary of 8388608 is lowered to 10000, written
    // back as the bytes 10 27 00 00. An output of 100 gives the floor of 4096; smaller stored
    // values are kept.
    const uint32_t needed = std::max<uint32_t>(total, 4096);
    if (dictionary > needed)
        for (int i = 0; i < 4; ++i)
            properties[1 + i] = uint8_t(needed >> (8 * i));
    int result = 0;
    NuvraLzmaDecoder* state = NuvraLzmaDecoderCreate(properties, &kDecoderAllocator, &result);
    if (state == nullptr)
    {
        SetError(Format("Invalid Nuvra Web File (Couldn't Decode LZMA Header, Error %d, props: %02x%02x%02x%02x%02x)",
                        int(result), bytes[0], bytes[1], bytes[2], bytes[3], bytes[4]));
        return false;
    }
    m_Decoder = std::make_unique<Decoder>();
    m_Decoder->state = state;
    m_DecoderReady = true;
    m_ExpectedTotal = total;
    m_Decoder->output.resize(kBlockSize);
    // Both are references, so `ProcessData` goes on with the compressed data behind the header.
    bytes += kLzmaHeaderSize;
    length -= kLzmaHeaderSize;
    return true;
}

void CompressedFileStream::ProcessData(const uint8_t* bytes, size_t length)
{
    if (m_Aborted || HasError())
        return;
    if (!m_DecoderReady)
    {
        if (!ReadLzmaHeader(bytes, length))
            return;
    }
    Decode(bytes, length);
}

void CompressedFileStream::Decode(const uint8_t* bytes, size_t length)
{
    while (!m_Aborted && !HasError())
    {
        const uint64_t decoded = m_Decoded;
        const uint64_t total = m_ExpectedTotal;
        if (decoded >= total)
            return;
        size_t step = kBlockSize;
        int mustEnd = 0;
        // With a total of two and a half blocks, two full blocks are asked for first, then a half
        // one with `mustEnd` set.
        if (decoded + kBlockSize > total)
        {
            step = size_t(total - decoded);
            mustEnd = 1;
        }
        size_t consumed = length;
        const int result =
            NuvraLzmaDecoderDecode(m_Decoder->state, m_Decoder->output.data(), &step, bytes, &consumed, mustEnd);
        if (result != 0)
        {
            SetError("Invalid Nuvra Web File (Decompression Failure).");
            return;
        }
        bytes += consumed;
        length -= consumed;
        // The loop ends when no output comes, not when the input is used up, so output still held
        // by the decoder is drained first.
        if (step == 0)
            return;
        HandleBlock(m_Decoder->output.data(), step, decoded);
        // Moved on only after the block was handed over, so it counts handled bytes and gives the
        // next block's offset.
        m_Decoded = decoded + step;
    }
}

void CompressedFileStream::Finish()
{
    FinishWriting(m_Aborted);
    ReleaseDecoder();
}

void CompressedFileStream::Abort()
{
    m_Aborted = true;
    ReleaseDecoder();
}

CompressedFileStreamMemory::~CompressedFileStreamMemory() = default;

CompressedFileStreamDiskCache::CompressedFileStreamDiskCache(const std::string& url, const Hash128& hash)
    : m_Key{url, hash}
{
}

CompressedFileStreamDiskCache::~CompressedFileStreamDiskCache() = default;
