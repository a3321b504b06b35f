// DuelRecordMgr: the player's duel records as the duel list shows them, a plain singleton: per
// record its id, the side value (1: the first participant challenged) and the two participants
// (player id, value, name). The feature that receives the records sets them; GetRecord gives a
// zeroed record outside the list. OpenRecord hands a record id to the record opener that the
// duel feature installs (nothing opens without one). Main thread.
// Block 5 of the game's features.
#pragma once

#include "game/framework/Singleton.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace System
{
class String;
}

struct DuelParticipant
{
    int32_t playerId;
    int32_t value;
    System::String* name;

    static void RegisterClass(Runtime::ClassBuilder<DuelParticipant>& builder);
};

struct DuelRecord
{
    int32_t id;
    int32_t side;
    DuelParticipant first;
    DuelParticipant second;

    static void RegisterClass(Runtime::ClassBuilder<DuelRecord>& builder);
};

class DuelRecordMgr final : public Singleton<DuelRecordMgr>
{
public:
    DuelRecordMgr() {}

    // Null empties the list.
    void SetRecords(System::ArrayOf<DuelRecord>* value) { records = value; }
    int32_t GetCount() const { return records != nullptr ? records->GetLength() : 0; }
    DuelRecord GetRecord(int32_t index) const;

    using RecordOpener = void (*)(int32_t id);
    static void SetRecordOpener(RecordOpener opener) { s_Opener = opener; }
    void OpenRecord(int32_t id);

    static void RegisterClass(Runtime::ClassBuilder<DuelRecordMgr>& builder);

private:
    System::ArrayOf<DuelRecord>* records = nullptr;
    static inline RecordOpener s_Opener = nullptr;
};
