// PackUnpackRoutine: the routines of PackUnpacker. Unpack: resets the worker, runs the header
// routine over the whole pack, then checks the header arrived and resets the worker again.
// Header: one step taking the bytes, then the entry routine over the data after the header.
// Entries: for each entry collects its packed bytes, runs the worker's entry routine and, once
// it ended, counts and marks the file. Nested routines are yielded to the routine manager,
// which runs each to its end first. Main thread.
#pragma once

#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace System
{
class String;
}
class PackUnpacker;

class PackUnpackRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    static constexpr int32_t kUnpack = 0;
    static constexpr int32_t kHeader = 1;
    static constexpr int32_t kEntries = 2;

    PackUnpackRoutine() {}
    PackUnpackRoutine(PackUnpacker* owner, int32_t kind, System::ArrayOf<uint8_t>* data, int32_t start, int32_t length)
        : worker(owner), mode(kind), bytes(data), offset(start), count(length), dataOffset(start)
    {
    }

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }

    static void RegisterClass(Runtime::ClassBuilder<PackUnpackRoutine>& builder);

private:
    bool StepEntries();

    PackUnpacker* worker = nullptr;
    int32_t mode = kUnpack;
    System::ArrayOf<uint8_t>* bytes = nullptr;
    int32_t offset = 0;
    int32_t count = 0;
    int32_t step = 0;
    int32_t entryIndex = 0;
    // The running data offset of the entry phase.
    int32_t dataOffset = 0;
    System::String* entryPath = nullptr;
    System::Object* current = nullptr;
};
