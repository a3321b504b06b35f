/*
 * Compresses and decompresses LZ4 data between byte arrays, streams and files. Compression to a
 * file meets in CompressStreamToFile. Decompression to a file runs in an Lz4FileRoutine, which
 * DecompressStreamToFile steps to its end at once and the routine methods hand back for the caller
 * to step. The bool methods report a failed copy as false, while DecompressBytes rethrows it.
 */
#include "game/framework/lz4/Lz4PackWorker.h"

#include "game/framework/lz4/Lz4ChunkStream.h"
#include "game/framework/lz4/Lz4FileRoutine.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/IO/FileStream.h"
#include "platform/runtime/System/IO/MemoryStream.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <filesystem>

namespace
{
// Used while another exception is being handled: a failing Close must neither replace that one nor
// stop the closes that follow. Null stands for a stream that was not created.
void CloseQuietly(System::IO::Stream* stream)
{
    if (stream == nullptr)
        return;
    try
    {
        stream->Close();
    }
    catch (System::Exception*)
    {
    }
}

void CopyThrough(System::IO::Stream* from, System::IO::Stream* to, System::ArrayOf<uint8_t>* buffer)
{
    if (buffer == nullptr)
        Runtime::ThrowInvalidOperation("The pack worker was released.");
    for (;;)
    {
        // A read may fill only part of the buffer, so just got bytes go on, and 0 alone ends the
        // copy. With a 1,000,000-byte buffer and full reads, 2,500,000 bytes pass as 1,000,000,
        // 1,000,000 and 500,000.
        const int32_t got = from->Read(buffer, 0, buffer->GetLength());
        if (got == 0)
            return;
        to->Write(buffer, 0, got);
    }
}

System::IO::MemoryStream* ReadOnlyOver(System::ArrayOf<uint8_t>* bytes, const char* name)
{
    if (bytes == nullptr)
        Runtime::ThrowArgumentNull(name);
    return Runtime::New<System::IO::MemoryStream>(bytes, false);
}
} // namespace

bool Lz4PackWorker::CompressStreamToFile(System::IO::Stream* input, System::String* path)
{
    System::IO::Stream* target = nullptr;
    Lz4ChunkStream* chunks = nullptr;
    try
    {
        // Opened inside the try, so a path that cannot be opened leaves target null and the catch
        // deletes nothing.
        target = Runtime::New<System::IO::FileStream>(path, System::IO::FileMode::Create, System::IO::FileAccess::Write);
        chunks = Runtime::New<Lz4ChunkStream>(target, Lz4ChunkStream::kCompress, true, Lz4ChunkStream::kContentBlockSize);
        CopyThrough(input, chunks, get_DataBuffer());
        // The LZ4 stream's close writes its last block and closes the target.
        chunks->Close();
        // An input that fails to close counts as a failure too, and the finished target is removed
        // again.
        input->Close();
        return true;
    }
    catch (System::Exception*)
    {
        CloseQuietly(chunks);
        CloseQuietly(target);
        CloseQuietly(input);
        if (target != nullptr)
        {
            // Removal follows the closes, since some platforms refuse to delete an open file.
            std::error_code ignored;
            std::filesystem::remove(System::String::ToUtf8(path), ignored);
        }
        return false;
    }
}

bool Lz4PackWorker::DecompressStreamToFile(System::IO::Stream* input, System::String* path, int64_t expectedLength)
{
    auto* routine = Runtime::New<Lz4FileRoutine>(get_DataBuffer(), input, nullptr, path, expectedLength);
    try
    {
        // The yielded values are ignored; only the end or an exception matters here.
        while (routine->MoveNext())
        {
        }
        return true;
    }
    catch (System::Exception*)
    {
        return false;
    }
}

bool Lz4PackWorker::CompressBytesToFile(System::ArrayOf<uint8_t>* bytes, System::String* path)
{
    if (bytes == nullptr || path == nullptr)
        return false;
    return CompressStreamToFile(ReadOnlyOver(bytes, "bytes"), path);
}

bool Lz4PackWorker::CompressFileToFile(System::String* source, System::String* target)
{
    if (source == nullptr || target == nullptr)
        return false;
    System::IO::Stream* input = nullptr;
    try
    {
        input = Runtime::New<System::IO::FileStream>(source, System::IO::FileMode::Open, System::IO::FileAccess::Read);
    }
    catch (System::Exception*)
    {
        return false;
    }
    return CompressStreamToFile(input, target);
}

System::ArrayOf<uint8_t>* Lz4PackWorker::DecompressBytes(System::ArrayOf<uint8_t>* packed)
{
    System::IO::MemoryStream* input = ReadOnlyOver(packed, "packed");
    auto* chunks = Runtime::New<Lz4ChunkStream>(input, Lz4ChunkStream::kDecompress, true, Lz4ChunkStream::kContentBlockSize);
    auto* output = Runtime::New<System::IO::MemoryStream>();
    try
    {
        CopyThrough(chunks, output, get_DataBuffer());
    }
    catch (System::Exception*)
    {
        CloseQuietly(chunks);
        CloseQuietly(output);
        // There is no bool to carry the failure, so the caller gets the exception itself once both
        // streams are closed.
        throw;
    }
    chunks->Close();
    System::ArrayOf<uint8_t>* bytes = output->ToArray();
    output->Close();
    return bytes;
}

bool Lz4PackWorker::DecompressBytesToFile(System::ArrayOf<uint8_t>* packed, System::String* path)
{
    if (packed == nullptr || path == nullptr)
        return false;
    return DecompressStreamToFile(ReadOnlyOver(packed, "packed"), path, -1);
}

System::Collections::IEnumerator* Lz4PackWorker::DecompressBytesRoutine(System::ArrayOf<uint8_t>* packed, System::String* path)
{
    if (path == nullptr)
        Runtime::ThrowArgumentNull("path");
    // The buffer and the input are taken now, not on the first MoveNext, so null arguments raise
    // at the call itself.
    return Runtime::New<Lz4FileRoutine>(get_DataBuffer(), ReadOnlyOver(packed, "packed"), nullptr, path, -1);
}

System::Collections::IEnumerator* Lz4PackWorker::DecompressFileRoutine(System::String* source, System::String* target)
{
    if (source == nullptr)
        Runtime::ThrowArgumentNull("source");
    if (target == nullptr)
        Runtime::ThrowArgumentNull("target");
    // No stream is opened here; the routine gets the source path instead.
    return Runtime::New<Lz4FileRoutine>(get_DataBuffer(), nullptr, source, target, -1);
}

System::Collections::IEnumerator* Lz4PackWorker::EntryRoutine(System::IO::MemoryStream* packed, System::String* path,
                                                              int64_t expectedLength)
{
    return Runtime::New<Lz4FileRoutine>(get_DataBuffer(), packed, nullptr, path, expectedLength);
}

bool Lz4PackWorker::WriteEntry(System::IO::MemoryStream* packed, System::String* path, int64_t expectedLength)
{
    return DecompressStreamToFile(packed, path, expectedLength);
}

// The worker adds no fields to those PackUnpacker registers.
void Lz4PackWorker::RegisterClass(Runtime::ClassBuilder<Lz4PackWorker>&)
{
}
