/*
 * Unpacks one LZ4 chunk stream into a file, one buffer per MoveNext call. The first call opens the
 * streams, later calls move bytes from chunks through buffer to target, and the call that reads
 * nothing checks the total and closes everything. All failures inside a step meet in one handler
 * that ends the routine, closes the streams and removes a target it created.
 */
#include "game/framework/lz4/Lz4FileRoutine.h"

#include "game/framework/lz4/Lz4ChunkStream.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/IO/FileStream.h"
#include "platform/runtime/System/IO/IOException.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/Throw.h"

#include <filesystem>

void Lz4FileRoutine::Open()
{
    // The input is opened before the target is created, so a missing source leaves an existing
    // target file untouched.
    if (input == nullptr)
        input = Runtime::New<System::IO::FileStream>(sourcePath, System::IO::FileMode::Open, System::IO::FileAccess::Read);
    target = Runtime::New<System::IO::FileStream>(targetPath, System::IO::FileMode::Create, System::IO::FileAccess::Write);
    // The last two arguments affect writing only; in decompress mode the chunks carry their own
    // lengths.
    chunks = Runtime::New<Lz4ChunkStream>(input, Lz4ChunkStream::kDecompress, true, Lz4ChunkStream::kContentBlockSize);
}

void Lz4FileRoutine::CloseAll()
{
    // LZ4 stream, target, input; each close is tried whatever the one before did.
    for (System::IO::Stream* stream : {static_cast<System::IO::Stream*>(chunks), target, input})
    {
        if (stream == nullptr)
            continue;
        try
        {
            // Closing chunks also closes input, so input is normally closed twice. It stays in the
            // list for the case where Open failed before chunks was made.
            stream->Close();
        }
        catch (System::Exception*)
        {
        }
    }
    chunks = nullptr;
    target = nullptr;
    input = nullptr;
}

bool Lz4FileRoutine::MoveNext()
{
    if (done)
        return false;
    try
    {
        // These checks sit inside the try so that an input stream handed in by the caller is
        // closed when they fail.
        if (buffer == nullptr)
            Runtime::ThrowInvalidOperation("The pack worker was released.");
        if (targetPath == nullptr)
            Runtime::ThrowArgumentNull("path");
        if (chunks == nullptr)
            Open();
        const int32_t got = chunks->Read(buffer, 0, buffer->GetLength());
        if (got > 0)
        {
            // Tested before the write, so surplus bytes never reach the target. With 1,500,000
            // expected and a 1,000,000-byte buffer, a second read of 500,001 bytes raises.
            if (expectedLength >= 0 && written + got > expectedLength)
                Runtime::Throw(Runtime::New<System::IO::IOException>(
                    System::String::NewUtf8("The packed file unpacks to more bytes than its pack entry says.")));
            target->Write(buffer, 0, got);
            written += got;
            return true;
        }
        // An input cut between two chunks looks like a clean end to Lz4ChunkStream, so only this
        // comparison notices the missing bytes.
        if (expectedLength >= 0 && written != expectedLength)
            Runtime::Throw(Runtime::New<System::IO::IOException>(
                System::String::NewUtf8("The packed file unpacks to fewer bytes than its pack entry says.")));
        done = true;
        CloseAll();
        return false;
    }
    catch (System::Exception*)
    {
        done = true;
        // Has to be noted before CloseAll, which sets target to null.
        const bool created = target != nullptr;
        CloseAll();
        if (created)
        {
            std::error_code ignored;
            // The file is removed after closing because some platforms refuse to delete an open
            // file. The error_code form keeps a failed removal from replacing the exception
            // rethrown below.
            std::filesystem::remove(System::String::ToUtf8(targetPath), ignored);
        }
        throw;
    }
}

void Lz4FileRoutine::RegisterClass(Runtime::ClassBuilder<Lz4FileRoutine>& builder)
{
    builder.Field("buffer", &Lz4FileRoutine::buffer);
    builder.Field("input", &Lz4FileRoutine::input);
    builder.Field("sourcePath", &Lz4FileRoutine::sourcePath);
    builder.Field("targetPath", &Lz4FileRoutine::targetPath);
    builder.Field("target", &Lz4FileRoutine::target);
    builder.Field("chunks", &Lz4FileRoutine::chunks);
    builder.Field("expectedLength", &Lz4FileRoutine::expectedLength);
    builder.Field("written", &Lz4FileRoutine::written);
    builder.Field("done", &Lz4FileRoutine::done);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&Lz4FileRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&Lz4FileRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}
