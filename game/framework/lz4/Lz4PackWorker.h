// Lz4PackWorker: the pack worker the game uses, PackUnpacker with its LZ4 file operations. Every
// copy goes through the worker's one 1,000,000-byte data buffer and a Lz4ChunkStream (high
// compression flag on, 1,048,576-byte blocks) over the side that is compressed: compress mode
// over the target when compressing, decompress mode over the source when decompressing. The
// streams close in the order LZ4 stream, target, source, also on failure; a target file that a
// failure cut short is removed, so a half-written file never passes for an installed one.
// Main thread.
#pragma once

#include "game/framework/lz4/PackUnpacker.h"

#include <cstdint>

class Lz4PackWorker final : public PackUnpacker
{
public:
    Lz4PackWorker() {}

    bool CompressBytesToFile(System::ArrayOf<uint8_t>* bytes, System::String* path) override;
    bool CompressFileToFile(System::String* source, System::String* target) override;
    System::ArrayOf<uint8_t>* DecompressBytes(System::ArrayOf<uint8_t>* packed) override;
    bool DecompressBytesToFile(System::ArrayOf<uint8_t>* packed, System::String* path) override;
    System::Collections::IEnumerator* DecompressBytesRoutine(System::ArrayOf<uint8_t>* packed, System::String* path) override;
    System::Collections::IEnumerator* DecompressFileRoutine(System::String* source, System::String* target) override;

    static void RegisterClass(Runtime::ClassBuilder<Lz4PackWorker>& builder);

protected:
    System::Collections::IEnumerator* EntryRoutine(System::IO::MemoryStream* packed, System::String* path,
                                                    int64_t expectedLength) override;
    bool WriteEntry(System::IO::MemoryStream* packed, System::String* path, int64_t expectedLength) override;

private:
    // Decompresses input into a new file at path; false on failure (streams closed, file removed).
    bool DecompressStreamToFile(System::IO::Stream* input, System::String* path, int64_t expectedLength);
    // Compresses input into a new file at path; false on failure.
    bool CompressStreamToFile(System::IO::Stream* input, System::String* path);
};
