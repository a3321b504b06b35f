#include "tools/tables/EventScriptTableWriter.h"

#include "tools/tables/TableFileWriter.h"

#include <algorithm>

namespace
{
constexpr size_t kStepSlots = 20;
constexpr size_t kCallSlots = 30;
constexpr size_t kValueCount = 31;
constexpr int32_t kAbsent = 2147483647;

void WriteCalls(TableFileWriter& file, const std::vector<EventScriptSpec::Call>& calls)
{
    for (size_t i = 0; i < kCallSlots; ++i)
    {
        for (size_t v = 0; v < kValueCount; ++v)
        {
            int32_t value = v == 0 ? 0 : kAbsent;
            if (i < calls.size() && v < calls[i].size())
                value = calls[i][v];
            file.WriteInt32(value);
        }
    }
}

uint8_t CountOf(size_t listed, size_t slots)
{
    return static_cast<uint8_t>(std::min(listed, slots));
}
} // namespace

std::vector<uint8_t> WriteEventScriptTable(const std::vector<EventScriptSpec>& scripts)
{
    TableFileWriter file(static_cast<int32_t>(scripts.size()));
    for (const EventScriptSpec& script : scripts)
    {
        file.WriteInt32(script.id);
        file.WriteUInt8(script.kind);
        file.WriteUInt8(CountOf(script.steps.size(), kStepSlots));
        file.WriteUInt8(CountOf(script.conditions.size(), kCallSlots));
        file.WriteUInt8(CountOf(script.actions.size(), kCallSlots));
        for (size_t s = 0; s < kStepSlots; ++s)
            for (size_t b = 0; b < 6; ++b)
                file.WriteUInt8(s < script.steps.size() ? script.steps[s][b] : 255);
        WriteCalls(file, script.conditions);
        WriteCalls(file, script.actions);
    }
    return file.GetBytes();
}

std::vector<EventScriptSpec> EventScriptDemoRows()
{
    EventScriptSpec link;
    link.id = kDemoLinkScriptId;
    // Step 0: condition 0 (slot 1, which always holds), then action 0; nothing when it fails.
    link.steps = {{0, 0, 0, 0, 255, 255}};
    link.conditions = {{1}};
    // 272: a1 present (the window form's id, unused), a2 = 1: the first link.
    link.actions = {{272, 20, 1}};
    return {link};
}
