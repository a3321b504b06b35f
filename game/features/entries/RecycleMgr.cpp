#include "game/features/entries/RecycleMgr.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/SkillRow.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/entries/UnitLevelCost.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "platform/runtime/ClassBuilder.h"

#include <algorithm>
#include <cmath>
#include <iterator>

int32_t RecycleMgr::GetSelectionAt(int32_t position) const
{
    return position >= 0 && position < GetSelectionCount() ? selection[static_cast<size_t>(position)] : kPastEnd;
}

bool RecycleMgr::Contains(int32_t key) const
{
    return std::find(selection.begin(), selection.end(), key) != selection.end();
}

void RecycleMgr::Toggle(int32_t key)
{
    if (Contains(key))
        Remove(key);
    else
        selection.push_back(key);
}

void RecycleMgr::Remove(int32_t key)
{
    selection.erase(std::remove(selection.begin(), selection.end(), key), selection.end());
}

int32_t RecycleMgr::UnitLevelRefund(uint16_t level)
{
    return static_cast<int32_t>(std::floor(static_cast<double>(UnitLevelCost::At(level).a) * 0.7));
}

int32_t RecycleMgr::UnitStarRefund(int32_t grade, int32_t star) const
{
    if (grade < 0 || grade >= static_cast<int32_t>(std::size(starRefunds)))
        return 0;
    return std::max(0, (star - grade) * starRefunds[grade] * 10);
}

bool RecycleMgr::HasNoMarkedAbility(uint8_t unit)
{
    const PlayerRow row = PlayerDataMgr::get_Instance()->GetUnitRow(unit);
    DataMgr* data = DataMgr::get_Instance();
    for (size_t i = 2; i < std::size(row.pairs); ++i)
        if (row.pairs[i].key != 0 && EntryListMgr::IsSkillExcluded(data->GetSkill(row.pairs[i].key)))
            return false;
    return true;
}

bool RecycleMgr::PassesGradeTest(uint8_t unit)
{
    DataMgr* data = DataMgr::get_Instance();
    if (data->GetCharacterTable() == nullptr)
        return true;
    return data->GetCharacter(PlayerDataMgr::get_Instance()->GetUnitRow(unit).dataId).grade < kTopGrade;
}

bool RecycleMgr::AllSelectedUnitsPass() const
{
    EntryListMgr* entries = EntryListMgr::get_Instance();
    for (int32_t key : selection)
    {
        const uint8_t unit = entries->GetEntryAt(static_cast<uint8_t>(key));
        if (!HasNoMarkedAbility(unit) || !PassesGradeTest(unit))
            return false;
    }
    return true;
}

void RecycleMgr::SendUnitRecycle() const
{
    EntryListMgr* entries = EntryListMgr::get_Instance();
    PacketCodec::WriteByte(static_cast<uint8_t>(selection.size()));
    for (int32_t key : selection)
        PacketCodec::WriteByte(entries->GetEntryAt(static_cast<uint8_t>(key)));
    NetClient::Send(kGroup, kUnitRecycleSubtype, true);
}

void RecycleMgr::RegisterClass(Runtime::ClassBuilder<RecycleMgr>& builder)
{
    builder.Field("pageMode", &RecycleMgr::pageMode);
    builder.Field("lastToggledKey", &RecycleMgr::lastToggledKey);
}
