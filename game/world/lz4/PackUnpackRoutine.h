// PackUnpackRoutine: the routine of PackUnpacker::UnpackPack and UnpackFile. Pack mode: step one
// checks the header and every name, each further step writes one entry; file mode: one step
// decompresses the bytes and writes them to the path. Main thread.
#pragma once

#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>
#include <string>
#include <vector>

namespace System
{
class String;
}

class PackUnpackRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    PackUnpackRoutine() {}
    PackUnpackRoutine(System::ArrayOf<uint8_t>* data, System::String* path) : bytes(data), filePath(path) {}

    bool MoveNext() override;
    System::Object* get_Current() override { return nullptr; }

    static void RegisterClass(Runtime::ClassBuilder<PackUnpackRoutine>& builder);

private:
    struct PlannedEntry
    {
        std::string name;
        uint32_t offset;
        uint32_t compressedLength;
        uint32_t uncompressedLength;
    };

    void Plan();

    System::ArrayOf<uint8_t>* bytes = nullptr;
    // Set in file mode.
    System::String* filePath = nullptr;
    int32_t step = 0;
    // Native plan of the pack's entries (never refers to managed objects).
    std::vector<PlannedEntry>* entries = nullptr;
};
