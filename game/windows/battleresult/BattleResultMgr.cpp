/*
 * Collects a finished battle's rewards, totals and grade, and hands them out for display.
 * SetRewards replaces the previous battle's result; the getters, GetGroupedEntries and Describe
 * then read from it. Grouping is left to RewardListMgr, item lookup to DataMgr and stage stars to
 * PlayerDataMgr. The window is looked up through UIMgr when asked for and then remembered.
 */
#include "game/windows/battleresult/BattleResultMgr.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/Object.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/ItemRow.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowBase.h"
#include "game/windows/battle/rules/BattleMgr.h"
#include "game/windows/rewards/RewardListMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

#include <limits>
#include <string>

namespace
{
// Adds without wrapping: a total stops at the largest value it can hold.
void AddSaturating(int32_t& total, uint32_t amount)
{
    // The amount is unsigned and may alone exceed an int32_t, so the sum is made in 64 bits:
    // 2147483000 plus 1000 stops at 2147483647.
    const int64_t sum = static_cast<int64_t>(total) + amount;
    total = sum > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max() : static_cast<int32_t>(sum);
}

// Without an item table nothing can be checked, so every kind passes; with one, a row whose id is
// 0 means the kind was not found.
bool IsKnownKind(uint16_t kind)
{
    DataMgr* data = DataMgr::get_Instance();
    return data->GetItemTable() == nullptr || data->GetItem(kind).id != 0;
}
} // namespace

BattleResultMgr::BattleResultMgr() : rewards(Runtime::New<Rewards>()), caption(System::String::NewUtf8("")) {}

// The totals and the list start empty each time, so a second call does not add to the first.
// gainValue, baseValue and the caption are left alone. With gradeValue 0, BattleMgr must still
// hold the stage of this battle.
void BattleResultMgr::SetRewards(System::ArrayOf<RewardEntry>* entries, uint8_t gradeValue)
{
    grade = gradeValue != 0 ? gradeValue : ComputeGrade();
    firstTotal = secondTotal = thirdTotal = 0;
    rewards->Clear();
    const int32_t count = entries != nullptr ? entries->GetLength() : 0;
    for (int32_t i = 0; i < count; ++i)
    {
        const RewardEntry& entry = entries->At(i);
        if (entry.kind == 0 || entry.amount == 0)
            continue;
        switch (entry.kind)
        {
        case 6:
        case 12:
            AddSaturating(firstTotal, entry.amount);
            break;
        case 7:
        case 13:
            AddSaturating(secondTotal, entry.amount);
            break;
        case 16:
        case 17:
            AddSaturating(thirdTotal, entry.amount);
            break;
        default:
            if (!IsKnownKind(entry.kind))
            {
                NuvraEngine::Debug::LogWarning(System::String::NewUtf8(
                    ("Battle reward of unknown kind " + std::to_string(entry.kind) + " skipped").c_str()));
                // Leaves only the switch; the remaining entries are still handled.
                break;
            }
            rewards->Add(entry);
            break;
        }
    }
}

// Asks HasInstance first, so a missing battle manager counts as stage 0. Only the low byte of the
// star value is kept.
uint8_t BattleResultMgr::ComputeGrade() const
{
    const int32_t stage = BattleMgr::HasInstance() ? BattleMgr::get_Instance()->GetStageId() : 0;
    if (stage == 0)
        return 1;
    return static_cast<uint8_t>(PlayerDataMgr::get_Instance()->GetStageStars(static_cast<uint32_t>(stage)) & 0xFF);
}

int32_t BattleResultMgr::GetRewardCount() const
{
    return rewards != nullptr ? rewards->GetCount() : 0;
}

RewardEntry BattleResultMgr::GetReward(int32_t index) const
{
    if (index < 0 || index >= GetRewardCount())
        return RewardEntry{};
    return rewards->Get(index);
}

// Copies kind and amount into a new array for the reward list. A null list counts as length 0, so
// the loop never touches it.
System::ArrayOf<ItemEntry>* BattleResultMgr::GetGroupedEntries() const
{
    auto* amounts = System::ArrayOf<ItemAmount>::New(GetRewardCount());
    for (int32_t i = 0; i < amounts->GetLength(); ++i)
        amounts->At(i) = ItemAmount{rewards->Get(i).kind, rewards->Get(i).amount};
    return RewardListMgr::get_Instance()->BuildGroupedEntries(amounts);
}

// Built from the grouped entries, so order and number can differ from the stored rewards. Example:
// "grade 3 rewards character 12 x1, 40 x5".
std::string BattleResultMgr::Describe() const
{
    std::string text = "grade " + std::to_string(grade) + " rewards ";
    System::ArrayOf<ItemEntry>* entries = GetGroupedEntries();
    if (entries->GetLength() == 0)
        return text + "none";
    for (int32_t i = 0; i < entries->GetLength(); ++i)
    {
        const ItemEntry& entry = entries->At(i);
        text += (i != 0 ? ", " : "") + std::string(entry.isCharacter ? "character " : "") + std::to_string(entry.itemId) +
                " x" + std::to_string(entry.amount);
    }
    return text;
}

// The remembered window is used only while the engine's object test accepts it; otherwise it is
// looked up again, and without a UIMgr the answer is null.
WindowBase* BattleResultMgr::GetWindow()
{
    if (NuvraEngine::Object::op_Implicit(window))
        return window;
    window = UIMgr::HasInstance() ? UIMgr::get_Instance()->GetWindow(kWindowId) : nullptr;
    return window;
}

void BattleResultMgr::RefreshWindow()
{
    if (rewards == nullptr || !UIMgr::HasInstance() || !UIMgr::get_Instance()->IsWindowVisible(kWindowId))
        return;
    // The reward grid and the grade display are drawn by window 34's class, which comes later.
    ++refreshCount;
}

// The grade, the remembered window and adviceMode stay as they are.
void BattleResultMgr::Reset()
{
    rewards->Clear();
    firstTotal = secondTotal = thirdTotal = 0;
    gainValue = baseValue = 0;
    caption = System::String::NewUtf8("");
}

void BattleResultMgr::RegisterClass(Runtime::ClassBuilder<BattleResultMgr>& builder)
{
    builder.Field("firstTotal", &BattleResultMgr::firstTotal);
    builder.Field("secondTotal", &BattleResultMgr::secondTotal);
    builder.Field("grade", &BattleResultMgr::grade);
    builder.Field("window", &BattleResultMgr::window);
    builder.Field("rewards", &BattleResultMgr::rewards);
    builder.Field("adviceMode", &BattleResultMgr::adviceMode);
    builder.Field("thirdTotal", &BattleResultMgr::thirdTotal);
    builder.Field("gainValue", &BattleResultMgr::gainValue);
    builder.Field("baseValue", &BattleResultMgr::baseValue);
    builder.Field("caption", &BattleResultMgr::caption);
}

void RegisterBattleResultClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registrations, so a nested call would return at once.
    s_Registered = true;
    RegisterRewardListClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<BattleResultMgr, System::Object>(game, "", "BattleResultMgr");
}
