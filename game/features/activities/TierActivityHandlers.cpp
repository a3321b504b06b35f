/*
 * Turns an activity's tier table into display rows and reports whether something can be collected,
 * for two ways of measuring progress. SetEntry copies the definition, the tiers and the end time;
 * a subclass's Refresh measures the progress, has BuildRows make the rows and ends with
 * CheckExpiry. Show publishes the rows of the last refresh with Claim as their click, and
 * UpdateTime keeps the countdown and the expiry current. These steps share rows, rowCount and
 * state, so Show and Claim depend on a Refresh after SetEntry.
 */
#include "game/features/activities/TierActivityHandlers.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/RewardRecord.h"
#include "game/framework/TextUtil.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/activities/ActivityEntry.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/activities/Window88Entry.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

#include <algorithm>

namespace
{
// The unsigned cast makes the shift fill with zeros, so the result lies in 0 to 65535 even for a
// negative counter.
uint32_t CounterHighHalf(uint32_t counter)
{
    return static_cast<uint32_t>(PlayerDataMgr::get_Instance()->GetCounter(static_cast<int32_t>(counter))) >> 16;
}

// Progress past the target is shown as the target: target 100 and progress 130 give 100 and 100.
System::String* TierProgressText(uint32_t target, int64_t progress)
{
    auto* args = System::ArrayOf<System::Object*>::New(2);
    args->At(0) = Runtime::Box(static_cast<int64_t>(std::min<int64_t>(target, progress)));
    args->At(1) = Runtime::Box(target);
    return TextUtil::GetFormattedText(Window88Mgr::kProgressText, args);
}
} // namespace

// Puts state back to 1, which BuildRows may raise to 2 and expiry to 3. Without an entry or its
// activity the copies are reset to defaults, so nothing of the previous entry stays in them.
void TierActivityHandler::SetEntry(Window88Entry* value)
{
    state = 1;
    entry = value;
    ActivityEntry* detail = value == nullptr ? nullptr : value->activity;
    rule = detail == nullptr ? ActivityDef{} : detail->GetDef();
    tiers = detail == nullptr ? LinkRow{} : detail->GetLinkRow();
    endTime = detail == nullptr ? System::DateTime{} : detail->GetEndTime();
}

void TierActivityHandler::BuildRows(const Progress& progress)
{
    rows = nullptr;
    rowCount = 0;
    if (rule.linkId == 0 || tiers.items == nullptr)
        return;
    const int32_t count = std::min(tiers.GetItemCount(), kMaxTiers);
    // Counting first gives the array exactly one slot per row, since tiers with tableId 0 are
    // skipped again below. With tableId 40, 0, 41 there are two rows, whose order values are 0 and
    // 2.
    int32_t used = 0;
    for (int32_t i = 0; i < count; ++i)
        used += tiers.items->At(i).tableId != 0 ? 1 : 0;
    rows = System::ArrayOf<ActivityWindowRow>::New(used);
    for (int32_t i = 0; i < count; ++i)
    {
        const LinkItem tier = tiers.items->At(i);
        if (tier.tableId == 0)
            continue;
        ActivityWindowRow row{};
        row.order = static_cast<uint8_t>(i);
        auto* args = System::ArrayOf<System::Object*>::New(1);
        args->At(0) = Runtime::Box(tier.value);
        row.title = TextUtil::GetFormattedText(tier.captionText, args);
        row.thirdText = progress.text(*this, tier);
        RewardRecord set{};
        // A missing record leaves the row without rewards but still listed. Slot j belongs to
        // entry j, so an entry with wordA 0 leaves a gap and later ones do not move up.
        if (DataMgr::get_Instance()->GetRewardRecord(tier.tableId, set) && set.entries != nullptr)
            for (int32_t j = 0; j < set.entries->GetLength() && j < ActivityWindowRow::kRewardCount; ++j)
                if (set.entries->At(j).wordA != 0)
                    row.rewards[j] = RewardEntry{set.entries->At(j).wordA, set.entries->At(j).value};
        if (progress.reached(*this, tier))
        {
            // Row state 2 means already collected, while the handler's state 2 means at least one
            // reached tier is still to be collected.
            if (PlayerDataMgr::get_Instance()->IsFlagSet(tier.flagId))
                row.state = 2;
            else
            {
                row.state = 1;
                state = 2;
            }
        }
        rows->At(rowCount++) = row;
    }
}

void TierActivityHandler::CheckExpiry()
{
    // Refresh calls this after BuildRows so that 3 overrides a 2 set there. The comparison is
    // strict: at the exact end tick the activity still counts as running.
    if (endTime.GetTicks() < DataMgr::get_Instance()->GetServerNow().GetTicks())
    {
        expired = true;
        state = 3;
    }
}

void TierActivityHandler::ColourHeading()
{
    Window88Mgr::get_Instance()->PageChanges().Fire({Window88PageChange::What::TierShown});
}

void TierActivityHandler::Show()
{
    shownSecond = -1; // another tab may have written the heading
    ColourHeading();
    Window88Mgr::get_Instance()->PublishItems(
        rows, [](System::Object* target, int32_t index) { static_cast<TierActivityHandler*>(target)->Claim(index); }, this);
}

void TierActivityHandler::UpdateTime()
{
    if (endTime.GetTicks() < DataMgr::get_Instance()->GetServerNow().GetTicks())
        expired = true;
    if (expired)
    {
        state = 3;
        if (entry != nullptr)
            if (Window88Entry* stored = Window88Mgr::get_Instance()->GetEntry(entry->kind))
                stored->SetState(3);
    }
    // Written when the whole second changes, not each frame.
    const System::DateTime now = DataMgr::get_Instance()->GetServerNow();
    // Integer division drops the fraction: 25,000,000 and 29,999,999 ticks are both second 2, and
    // 30,000,000 is second 3.
    const int64_t second = now.GetTicks() / System::TimeSpan::kTicksPerSecond;
    if (second == shownSecond)
        return;
    Window88Mgr* mgr = Window88Mgr::get_Instance();
    if (mgr->HasLoadedView())
    {
        mgr->PageChanges().Fire({Window88PageChange::What::TimeLeft, GameUtil::FormatDaysAndClock(now, endTime)});
        // Stored only after the write, so while no view is loaded the next call tries again.
        shownSecond = second;
    }
}

void TierActivityHandler::Claim(int32_t index)
{
    if (index < 0 || index >= rowCount)
        return;
    // Sends the tier's table position, not the row index: with tableId 40, 0, 41 and the rows in
    // table order, index 1 sends 2.
    ActivityMgr::get_Instance()->SendClaim(rule.id, kClaimByte, rows->At(index).order);
}

ActivityWindowRow TierActivityHandler::GetRow(int32_t index) const
{
    return index >= 0 && index < rowCount ? rows->At(index) : ActivityWindowRow{};
}

// High halves 1 and 32 combine to 1 * 65536 + 32 = 65568.
int32_t CounterTierHandler::CombineCounters(uint32_t counterA, uint32_t counterB)
{
    return static_cast<int32_t>((CounterHighHalf(counterA) << 16) | (CounterHighHalf(counterB) & 0xFFFF));
}

void CounterTierHandler::Refresh()
{
    // Must come before BuildRows, whose callbacks read progressValue. They are plain function
    // pointers without captures, so the handler arrives as self, and the cast to the derived class
    // is what permits access to the protected member.
    progressValue = CombineCounters(rule.AmountAt(1), rule.AmountAt(2));
    BuildRows({[](const TierActivityHandler& self, const LinkItem& tier) {
                   return TierProgressText(tier.value, static_cast<const CounterTierHandler&>(self).progressValue);
               },
               [](const TierActivityHandler& self, const LinkItem& tier) {
                   return static_cast<const CounterTierHandler&>(self).progressValue >= static_cast<int64_t>(tier.value);
               }});
    CheckExpiry();
}

void ConditionTierHandler::Refresh()
{
    holder = Window88Mgr::EvaluateCondition(static_cast<int32_t>(rule.AmountAt(0)), static_cast<int32_t>(rule.AmountAt(1)),
                                            static_cast<int32_t>(rule.AmountAt(2)));
    BuildRows({[](const TierActivityHandler& self, const LinkItem& tier) {
                   const auto& me = static_cast<const ConditionTierHandler&>(self);
                   // Kind 13 shows the measured value against the target, capped at it; the other
                   // kinds leave the wording to the manager, which is given the condition's kind.
                   if (me.entry != nullptr && me.entry->kind == 13)
                       return TierProgressText(tier.value, std::min<uint32_t>(tier.value, me.holder->value));
                   return Window88Mgr::get_Instance()->GetProgressText(static_cast<int32_t>(me.rule.AmountAt(0)), tier.value,
                                                                       me.holder->value);
               },
               [](const TierActivityHandler& self, const LinkItem& tier) {
                   const auto& me = static_cast<const ConditionTierHandler&>(self);
                   return Window88Mgr::get_Instance()->IsConditionMet(static_cast<int32_t>(me.rule.AmountAt(0)), me.holder,
                                                                      tier.value);
               }});
    CheckExpiry();
}

void TierActivityHandler::RegisterClass(Runtime::ClassBuilder<TierActivityHandler>& builder)
{
    builder.Field("state", &TierActivityHandler::state);
    builder.Field("entry", &TierActivityHandler::entry);
    builder.Field("rule", &TierActivityHandler::rule);
    builder.Field("tiers", &TierActivityHandler::tiers);
    builder.Field("expired", &TierActivityHandler::expired);
    builder.Field("rows", &TierActivityHandler::rows);
    builder.Field("rowCount", &TierActivityHandler::rowCount);
    builder.Field("holder", &TierActivityHandler::holder);
}

void RegisterTierHandlerClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<TierActivityHandler, System::Object>(game, "", "TierActivityHandler");
    Runtime::RegisterClass<CounterTierHandler, TierActivityHandler>(game, "", "CounterTierHandler");
    Runtime::RegisterClass<ConditionTierHandler, TierActivityHandler>(game, "", "ConditionTierHandler");
    // Both ranges include their last kind, and each factory call makes a new handler.
    for (int32_t kind = 8; kind <= 12; ++kind)
        Window88Mgr::SetHandlerFactory(kind, [] { return static_cast<IActivityHandler*>(Runtime::New<CounterTierHandler>()); });
    for (int32_t kind = 13; kind <= 17; ++kind)
        Window88Mgr::SetHandlerFactory(kind, [] { return static_cast<IActivityHandler*>(Runtime::New<ConditionTierHandler>()); });
}
