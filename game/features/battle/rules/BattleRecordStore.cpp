/*
 * Collects the battle log in four lists and a seed text for others to read back. The constructor
 * makes the lists, so the Add methods append without a null test. Set-up code feeds the unit
 * records one by one, and FormatAction turns a resolved action into one text in list B.
 */
#include "game/features/battle/rules/BattleRecordStore.h"

#include "game/features/battle/rules/FightInfo.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

#include <cstring>
#include <string>

bool StoredUnitRecord::Equals(const StoredUnitRecord& other) const
{
    // Pointers inside the record, such as its name, compare by address, so equal text in two
    // string objects counts as different.
    return std::memcmp(&record, &other.record, sizeof(record)) == 0;
}

BattleRecordStore::BattleRecordStore()
{
    textLinesA = Runtime::New<List<System::String*>>();
    textLinesB = Runtime::New<List<System::String*>>();
    unitRecordsA = Runtime::New<List<StoredUnitRecord>>();
    unitRecordsB = Runtime::New<List<StoredUnitRecord>>();
    seedText = System::String::GetEmpty();
}

void BattleRecordStore::Awake() { NuvraEngine::Object::DontDestroyOnLoad(get_CachedGameObject()); }

void BattleRecordStore::AddTextLine(System::String* text) { textLinesA->Add(text); }

// Stores a copy, so later changes to the caller's record do not reach the log.
void BattleRecordStore::AddUnitRecord(const BattleUnitState& record) { unitRecordsA->Add(StoredUnitRecord{record}); }

void BattleRecordStore::AddUnitRecordB(const BattleUnitState& record) { unitRecordsB->Add(StoredUnitRecord{record}); }

void BattleRecordStore::ClearAll()
{
    textLinesA->Clear();
    textLinesB->Clear();
    unitRecordsA->Clear();
    unitRecordsB->Clear();
}

void BattleRecordStore::FormatAction(const sFightInfo& info)
{
    std::string text;
    // There is no test for presence, so follow-up and reply slots that were not used are written
    // as well.
    for (const FightAction& action : info.actions)
    {
        text += "[actor " + std::to_string(action.actorSide + 1) + "/" + std::to_string(action.actorSlot + 1);
        text += " hp " + std::to_string(static_cast<int32_t>(action.actorHp));
        text += " energy " + std::to_string(action.actorEnergy);
        text += " tactic " + std::to_string(static_cast<int32_t>(action.tacticId));
        text += " skill " + std::to_string(action.skill.id);
        if (action.targets != nullptr)
            for (int32_t i = 0; i < action.targets->GetCount(); ++i)
            {
                const FightTargetResult& target = (*action.targets)[i];
                text += " (target " + std::to_string(target.side + 1) + "/" + std::to_string(target.slot + 1);
                text += " hp " + std::to_string(target.hp);
                // The cast wraps large damage: 70000 is written as 4464.
                text += " damage " + std::to_string(static_cast<uint16_t>(target.damage)) + ")";
            }
        text += " seed " + std::to_string(action.randomState[1]) + "," + std::to_string(action.randomState[0]) + "," +
                std::to_string(action.randomState[2]) + "]";
    }
    // Adds a single line for the whole info, with its actions one after another.
    textLinesB->Add(System::String::NewUtf8(text.c_str()));
}

void BattleRecordStore::RegisterClass(Runtime::ClassBuilder<BattleRecordStore>& builder)
{
    builder.Method<&BattleRecordStore::Awake>("Awake");
}
