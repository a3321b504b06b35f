// TrackedRecord: one row of the tracked-record table: its id (also the player counter id that
// finds it when a counter changes), a title text id, the tracker slot it belongs in (0 = none),
// the player counter whose value is the index of its current step, the player flag that unlocks
// it (window 44 lists it when the flag or the counter is there), its label text id, the player
// level the task needs (window 51 shows a hint and walks nowhere below it), the argument window
// 51's task button opens window 43 with, and its steps: each a text id and the target the walk
// button heads for (seven 32-bit values; the second is the destination id, whose low 16 bits 0
// mean nowhere to walk). TrackedRecordTable holds the rows by id. ReadTable reads the table
// file: an int32 row count, then per row u16 id, u32 title text id, byte slot, u16 counter id,
// u16 unlock flag id, u32 label text id, u16 minimum level, i32 window-43 argument, byte step
// count and per step a u32 text id and seven u32 target values, little-endian, nothing after
// the last row; a count the bytes
// cannot hold, a short row, a repeated id or trailing bytes refuse the whole file (the table is
// left as it was). Managed objects; main thread.
// Block 4 of the game's features (window 51's records).
#pragma once

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Object.h"

#include <cstddef>
#include <cstdint>

namespace System
{
template <class T>
class ArrayOf;
namespace Collections::Generic
{
template <class K, class V>
class Dictionary;
}
} // namespace System

class TrackedRecord final : public System::Object
{
public:
    TrackedRecord() {}

    uint16_t id = 0;
    uint32_t titleTextId = 0;
    uint8_t slotNo = 0;
    uint16_t counterId = 0;
    uint16_t unlockFlagId = 0;
    uint32_t labelTextId = 0;
    uint16_t minimumLevel = 0;
    int32_t window43Arg = 0;
    System::ArrayOf<uint32_t>* stepTextIds = nullptr;
    // kTargetFields values per step.
    System::ArrayOf<uint32_t>* stepTargets = nullptr;

    static constexpr int32_t kTargetFields = 7;

    int32_t GetStepCount() const;
    // The step's text id; 0 outside the steps.
    uint32_t GetStepTextId(int32_t index) const;
    // Copies the step's target into out; false (out untouched) outside the steps.
    bool GetStepTarget(int32_t index, uint32_t (&out)[kTargetFields]) const;

    static void RegisterClass(Runtime::ClassBuilder<TrackedRecord>& builder);
};

class TrackedRecordTable final : public System::Object
{
public:
    TrackedRecordTable();

    // Null when the id has no row.
    TrackedRecord* Find(uint16_t id) const;
    int32_t GetCount() const;
    void Add(TrackedRecord* record);
    // Replaces the rows with the file's; false (rows kept) for a file that is not such a table.
    bool ReadTable(const uint8_t* bytes, size_t length);

    static void RegisterClass(Runtime::ClassBuilder<TrackedRecordTable>& builder);

private:
    System::Collections::Generic::Dictionary<uint16_t, TrackedRecord*>* rows = nullptr;
};
