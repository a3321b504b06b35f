/*
 * Connects the content downloader to the unpacking routines and supplies the decompress and write
 * steps they run. Install hands DownloadMgr plain functions that forward to the singleton, whose
 * methods only create a PackUnpackRoutine. Reading and writing start when that routine is
 * advanced, so damaged or null bytes raise there and not when the routine is made.
 */
#include "game/world/lz4/PackUnpacker.h"

#include "game/framework/Lz4ChunkStream.h"
#include "game/framework/update/DownloadMgr.h"
#include "game/world/lz4/PackUnpackRoutine.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/IO/FileStream.h"
#include "platform/runtime/System/IO/MemoryStream.h"
#include "platform/runtime/System/String.h"

#include <filesystem>

namespace
{
System::Collections::IEnumerator* UnpackPackBytes(System::ArrayOf<uint8_t>* bytes)
{
    return PackUnpacker::get_Instance()->UnpackPack(bytes);
}

System::Collections::IEnumerator* UnpackFileBytes(System::ArrayOf<uint8_t>* bytes, System::String* path)
{
    return PackUnpacker::get_Instance()->UnpackFile(bytes, path);
}
} // namespace

System::Collections::IEnumerator* PackUnpacker::UnpackPack(System::ArrayOf<uint8_t>* bytes)
{
    return Runtime::New<PackUnpackRoutine>(bytes, nullptr);
}

System::Collections::IEnumerator* PackUnpacker::UnpackFile(System::ArrayOf<uint8_t>* bytes, System::String* path)
{
    // The routine takes a null path to mean pack mode, so a null here would make it read a single
    // file's bytes as a pack header.
    if (path == nullptr)
        Runtime::ThrowArgumentNull("path");
    return Runtime::New<PackUnpackRoutine>(bytes, path);
}

void PackUnpacker::Install()
{
    DownloadMgr::Unpacker unpacker;
    unpacker.unpackPack = &UnpackPackBytes;
    unpacker.unpackFile = &UnpackFileBytes;
    unpacker.release = [] { PackUnpacker::DestroyInstance(); };
    DownloadMgr::SetUnpacker(unpacker);
}

System::ArrayOf<uint8_t>* PackUnpacker::DecompressAll(System::ArrayOf<uint8_t>* bytes)
{
    if (bytes == nullptr)
        Runtime::ThrowArgumentNull("bytes");
    auto* input = Runtime::New<System::IO::MemoryStream>(bytes, false);
    auto* chunks = Runtime::New<Lz4ChunkStream>(input, Lz4ChunkStream::kDecompress, false, Lz4ChunkStream::kContentBlockSize);
    // The result gathers in its own memory stream, so the compressed and the unpacked bytes are
    // both held in memory until this returns.
    auto* output = Runtime::New<System::IO::MemoryStream>();
    chunks->CopyTo(output);
    chunks->Close();
    return output->ToArray();
}

void PackUnpacker::WriteFile(System::String* path, System::ArrayOf<uint8_t>* bytes)
{
    const std::filesystem::path target(System::String::ToUtf8(path));
    // A folder error is dropped here; if the folder is really absent, opening the file below
    // raises instead.
    std::error_code ignored;
    std::filesystem::create_directories(target.parent_path(), ignored);
    auto* file = Runtime::New<System::IO::FileStream>(path, System::IO::FileMode::Create);
    try
    {
        file->Write(bytes, 0, bytes->GetLength());
        file->Close();
    }
    catch (System::Exception*)
    {
        // Closes the file before passing the same exception on, so a failed write doesn't leave it
        // open.
        file->Close();
        throw;
    }
}

void PackUnpacker::RegisterClass(Runtime::ClassBuilder<PackUnpacker>& builder)
{
    builder.Field("writtenCount", &PackUnpacker::writtenCount);
}

void RegisterPackUnpackerClasses(Runtime::Image* image)
{
    if (Runtime::MetadataRegistry::FindClass(image, "", "PackUnpacker") == nullptr)
    {
        Runtime::RegisterClass<PackUnpacker, System::Object>(image, "", "PackUnpacker");
        Runtime::RegisterClass<PackUnpackRoutine, System::Object>(image, "", "PackUnpackRoutine");
    }
    // Runs on every call, even when the classes are already registered, and hands over the same
    // functions again.
    PackUnpacker::Install();
}
