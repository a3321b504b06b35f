/*
 * Steps a PackUnpacker through a pack by yielding nested routines. One class serves three modes,
 * and step has its own meaning in each. A yielded routine must have ended before MoveNext is
 * called again, since the code that then runs closes the entry's stream or checks the result.
 */
#include "game/framework/lz4/PackUnpackRoutine.h"

#include "game/framework/lz4/PackUnpacker.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/System/String.h"

namespace
{
System::Object* AsYielded(System::Collections::IEnumerator* routine)
{
    return dynamic_cast<System::Object*>(routine);
}
} // namespace

bool PackUnpackRoutine::MoveNext()
{
    current = nullptr;
    if (mode == kEntries)
        return StepEntries();
    if (mode == kHeader)
    {
        if (step++ > 0)
            return false;
        int32_t dataStart = 0;
        int32_t dataCount = 0;
        // False means the header needs more bytes or no data follows it, so there are no entries
        // to run.
        if (!worker->TakeHeader(bytes, offset, count, dataStart, dataCount))
            return false;
        current = AsYielded(worker->EntriesRoutine(bytes, dataStart, dataCount));
        return true;
    }
    if (step == 0)
    {
        step = 1;
        worker->ResetCounters();
        current = AsYielded(worker->HeaderRoutine(bytes, 0, bytes == nullptr ? 0 : bytes->GetLength()));
        return true;
    }
    if (step == 1)
    {
        step = 2;
        // Must precede ResetCounters, which clears the entryNames that EndUnpack tests.
        worker->EndUnpack();
        worker->ResetCounters();
    }
    return false;
}

bool PackUnpackRoutine::StepEntries()
{
    if (step == 1)
    {
        // The entry routine yielded last time has run to its end.
        worker->FinishEntry(entryPath);
        entryPath = nullptr;
        ++entryIndex;
        step = 0;
    }
    // step is 0 when an entry may begin, 1 while its routine runs and 2 once all are done, so
    // later calls keep returning false.
    if (step != 0 || entryIndex >= worker->EntryCount())
    {
        step = 2;
        return false;
    }
    // BeginEntry moves dataOffset past the entry it takes, so the next one starts there; offset +
    // count stays the fixed end.
    entryPath = worker->BeginEntry(entryIndex, bytes, dataOffset, offset + count);
    current = AsYielded(worker->EntryRoutine(worker->entryStream, entryPath, worker->entryUnpackedSizes->At(entryIndex)));
    step = 1;
    return true;
}

void PackUnpackRoutine::RegisterClass(Runtime::ClassBuilder<PackUnpackRoutine>& builder)
{
    builder.Field("worker", &PackUnpackRoutine::worker);
    builder.Field("mode", &PackUnpackRoutine::mode);
    builder.Field("bytes", &PackUnpackRoutine::bytes);
    builder.Field("offset", &PackUnpackRoutine::offset);
    builder.Field("count", &PackUnpackRoutine::count);
    builder.Field("step", &PackUnpackRoutine::step);
    builder.Field("entryIndex", &PackUnpackRoutine::entryIndex);
    builder.Field("dataOffset", &PackUnpackRoutine::dataOffset);
    builder.Field("entryPath", &PackUnpackRoutine::entryPath);
    builder.Field("current", &PackUnpackRoutine::current);
    builder.Implements<System::Collections::IEnumerator>();
    builder.Method<&PackUnpackRoutine::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    builder.Method<&PackUnpackRoutine::get_Current>("get_Current", Runtime::kMethodPublic | Runtime::kMethodVirtual);
}
