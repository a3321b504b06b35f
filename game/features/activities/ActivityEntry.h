// ActivityEntry: the client's view of one activity, kept by ActivityMgr under its 16-bit id: the
// server's record (zeroed until one arrives), the definition row and the link row of that
// definition. An activity whose definition is not server-timed is always open; a server-timed
// one is open strictly between its start and end on the server clock. An entry whose record
// carried a time before 1970 or after 2100 is marked closed (logged once) and never opens.
// Owned by ActivityMgr's cache; main thread.
#pragma once

#include "game/data/records/ActivityDef.h"
#include "game/data/records/LinkRow.h"
#include "game/features/activities/ActivityData.h"
#include "platform/runtime/System/Object.h"
#include "platform/runtime/System/TimeSpan.h"

#include <cstdint>

class ActivityEntry final : public System::Object
{
public:
    // The first and last years a server time may name.
    static constexpr int32_t kFirstYear = 1970;
    static constexpr int32_t kLastYear = 2100;

    ActivityEntry() {}

    // Not loaded, zeroed record, the definition whose id is the id, its link row.
    static ActivityEntry* New(uint16_t id);
    // The record copied, the definition whose key is the record's kind, its link row; not loaded.
    static ActivityEntry* New(uint16_t id, const ActivityData& data);

    // Loaded; the record copied; definition and link looked up again from its kind.
    void SetData(const ActivityData& data);

    bool IsOpen() const;
    // Zero once the end has passed, else end - server now.
    System::TimeSpan GetTimeLeft() const;
    // False when the entry is locked for the player (ActivityMgr::IsEntryLocked), else IsOpen.
    bool IsAvailable(bool showMessage) const;
    uint32_t GetDefValue(int32_t index) const { return def.AmountAt(index); }

    bool IsLoaded() const { return loaded; }
    void SetLoaded(bool value) { loaded = value; }
    // Closed by a record whose times lie outside the years the server may name.
    bool IsClosed() const { return closed; }
    bool IsServerTimed() const { return def.serverTimed != 0; }
    uint16_t GetId() const { return id; }
    uint8_t GetTab() const { return def.tab; }
    const ActivityDef& GetDef() const { return def; }
    const LinkRow& GetLinkRow() const { return link; }
    const ActivityData& GetData() const { return data; }
    uint8_t GetState() const { return data.state; }
    System::DateTime GetStartTime() const { return data.startTime; }
    System::DateTime GetEndTime() const { return data.endTime; }
    System::DateTime GetTime3() const { return data.time3; }
    System::DateTime GetTime4() const { return data.time4; }
    uint8_t GetFlagByte() const { return data.flag; }
    System::ArrayOf<uint32_t>* GetValues() const { return data.values; }

    static void RegisterClass(Runtime::ClassBuilder<ActivityEntry>& builder);

private:
    void TakeRecord(const ActivityData& record);

    bool loaded = false;
    bool closed = false;
    uint16_t id = 0;
    ActivityData data{};
    ActivityDef def{};
    LinkRow link{};
};
