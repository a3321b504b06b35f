// Lz4FileRoutine: decompresses a chunk stream (bytes, or a file) into a target file over frames.
// The first step opens the input, creates the target (replacing an old one) and puts a
// decompress-mode Lz4ChunkStream over the input; each step writes up to the worker's data buffer
// (1,000,000 bytes) and waits a frame; the step whose read gives nothing closes the LZ4 stream,
// the target and the input, in this order, and ends. A failing step closes what it opened,
// removes the target and lets the failure through; so does unpacking more or fewer bytes than an
// expected length (when one is given). Main thread.
#pragma once

#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
class String;
}
namespace System::IO
{
class Stream;
}
class Lz4ChunkStream;

class Lz4FileRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    Lz4FileRoutine() {}
    // input (an open stream) or sourcePath (opened on the first step); expectedLength below 0
    // takes any length.
    Lz4FileRoutine(System::ArrayOf<uint8_t>* workBuffer, System::IO::Stream* inputStream, System::String* source,
                   System::String* target, int64_t expected)
        : buffer(workBuffer), input(inputStream), sourcePath(source), targetPath(target), expectedLength(expected)
    {
    }

    bool MoveNext() override;
    System::Object* get_Current() override { return nullptr; }
    int64_t GetWritten() const { return written; }

    static void RegisterClass(Runtime::ClassBuilder<Lz4FileRoutine>& builder);

private:
    void Open();
    void CloseAll();

    System::ArrayOf<uint8_t>* buffer = nullptr;
    System::IO::Stream* input = nullptr;
    System::String* sourcePath = nullptr;
    System::String* targetPath = nullptr;
    System::IO::Stream* target = nullptr;
    Lz4ChunkStream* chunks = nullptr;
    int64_t expectedLength = -1;
    int64_t written = 0;
    bool done = false;
};
