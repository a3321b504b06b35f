/*
 * Fills one reward's display record from its item id and answers what a cell draws for it. SetItem
 * has to run first: it decides heroCard, and the icon, grade and frame getters branch on that flag
 * without going back to the tables. SetRequirement works apart from the item and stores its
 * comparison with the player's tier, while IsBonusHeld asks the player data again at each call.
 */
#include "game/features/signin/RewardItemEntry.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/BattleUnitRow.h"
#include "game/data/tables/LineupTables.h"
#include "game/framework/TextUtil.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <string>

void RewardItemEntry::SetItem(uint16_t id)
{
    itemId = id;
    // Before the item table is loaded (the placeholders are made at the manager's start) every
    // id reads as the zeroed row.
    const auto* items = DataMgr::get_Instance()->GetItemTable();
    // Zeroed before the lookup because one entry can take several ids in turn: a null table or an
    // unknown id must not leave the previous item's row behind.
    itemRecord = ItemRow{};
    if (items != nullptr)
        items->TryGetValue(id, itemRecord);
    // A null or empty refs array gives a null pointer, which the test below takes as no hero card.
    const ItemRefEntry* use =
        itemRecord.refs != nullptr && itemRecord.refs->GetLength() > 0 ? &itemRecord.refs->At(0) : nullptr;
    heroCard = itemRecord.type == kHeroCardKind && use != nullptr && use->kind == kHeroUse;
    if (!heroCard)
    {
        // heroTemplate and heroProfile still hold the last hero after this return, so check
        // IsHeroCard before reading them.
        heroId = 0;
        return;
    }
    heroId = use->amount;
    heroTemplate = DataMgr::get_Instance()->GetBattleUnit(heroId);
    heroProfile = LineupTables::get_Instance()->GetHeroProfile(heroId);
}

System::ArrayOf<uint16_t>* RewardItemEntry::GetIconIds() const
{
    System::ArrayOf<uint16_t>* ids = System::ArrayOf<uint16_t>::New(3);
    if (!heroCard)
    {
        for (int32_t i = 0; i < 3; ++i)
            ids->At(i) = kItemIconIds[i];
        return ids;
    }
    ids->At(0) = heroProfile.cardIconId;
    ids->At(1) = heroProfile.valueCount > 0 ? heroProfile.levelValues[0] : 0;
    ids->At(2) = 0;
    return ids;
}

int32_t RewardItemEntry::GetGradeValue() const
{
    return heroCard ? static_cast<int32_t>(heroProfile.gradeValue) : itemRecord.grade;
}

uint8_t RewardItemEntry::GetFrameByte() const
{
    return heroCard ? heroProfile.frameByte : itemRecord.grade;
}

void RewardItemEntry::SetRequirement(int32_t value)
{
    requirement = value;
    hasRequirement = value > 0;
    // Compared once, here: a later tier change shows only after SetRequirement runs again. A value
    // of 0 or less is met at any tier.
    requirementMet = static_cast<int32_t>(PlayerDataMgr::get_Instance()->GetTier()) >= value;
    if (value <= 0)
        return;
    // A value of 5 is shown as V5 and 12 as V.12. The return above leaves an earlier
    // requirementText in place, so read it together with hasRequirement.
    const std::string shown = std::string(value < 10 ? kShortNumberPrefix : kLongNumberPrefix) + std::to_string(value);
    requirementText = System::StringFormatter::Format(TextUtil::GetText(kRequirementText),
                                                      {System::String::NewUtf8(shown.c_str())});
}

bool RewardItemEntry::IsBonusHeld() const
{
    // Both tests come before the lookup, so flag id 0 is never asked of the player data.
    if (!hasRequirement || bonusFlagId == 0)
        return true;
    return PlayerDataMgr::get_Instance()->IsFlagSet(bonusFlagId);
}

void RewardItemEntry::RegisterClass(Runtime::ClassBuilder<RewardItemEntry>& builder)
{
    builder.Field("index", &RewardItemEntry::index);
    builder.Field("countText", &RewardItemEntry::countText);
    builder.Field("statusText", &RewardItemEntry::statusText);
    builder.Field("multiItem", &RewardItemEntry::multiItem);
    builder.Field("makeUpMark", &RewardItemEntry::makeUpMark);
    builder.Field("signMark", &RewardItemEntry::signMark);
    builder.Field("signedMark", &RewardItemEntry::signedMark);
    builder.Field("itemId", &RewardItemEntry::itemId);
    builder.Field("requirement", &RewardItemEntry::requirement);
    builder.Field("bonusFlagId", &RewardItemEntry::bonusFlagId);
    builder.Field("hasRequirement", &RewardItemEntry::hasRequirement);
    builder.Field("requirementMet", &RewardItemEntry::requirementMet);
    builder.Field("requirementText", &RewardItemEntry::requirementText);
    builder.Field("heroCard", &RewardItemEntry::heroCard);
    builder.Field("heroId", &RewardItemEntry::heroId);
    builder.Method<&RewardItemEntry::GetIconIds>("GetIconIds");
    builder.Method<&RewardItemEntry::GetGradeValue>("GetGradeValue");
    builder.Method<&RewardItemEntry::GetFrameByte>("GetFrameByte");
}
