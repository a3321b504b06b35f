// UnitTrainingWindow: the automatic training plan, its confirmation, its paid path (the unit's
// level-ups as action 132) and its application.
#include "game/features/entries/views/UnitTrainingWindow.h"

#include "game/data/SkillSlotRule.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/EntryRuleRows.h"
#include "game/data/tables/EntryRuleTables.h"
#include "game/features/entries/EntryListMgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace
{
void PlanTip(uint32_t text)
{
    PromptMgr::get_Instance()->ShowMessage(UnitTrainingWindow::kTipStyle, TextUtil::GetText(text));
}
} // namespace

// Reads the four bytes at offset 4 of the level record, so the result depends on the layout of
// LevelRecord: moving or resizing a field at its start changes this amount without a compile
// error. memcpy is used because reading through a cast pointer would break the aliasing rules. The
// planner also uses the amount as the price in resource A of leaving a level.
uint32_t UnitTrainingWindow::MainLevelAmount(uint16_t level)
{
    const LevelRecord record = EntryRuleTables::get_Instance()->GetLevelRecord(level);
    uint32_t value = 0;
    std::memcpy(&value, reinterpret_cast<const uint8_t*>(&record) + 4, sizeof(value));
    return value;
}

// Simulates the training on local copies and writes no member, so the caller decides what to do
// with the result. Resource B pays for slot levels and for the per-level price, resource A for the
// unit's level amount. Both are uint32_t with B first, so swapped arguments would compile
// unnoticed.
TrainingPlan UnitTrainingWindow::PlanTraining(const PlayerRow& row, uint16_t mainLevel, uint32_t resourceB,
                                             uint32_t resourceA, uint32_t levelPrice)
{
    TrainingPlan plan;
    // Counts open slots from the front and stops at the first closed one, so the plan works on
    // slots 0 to n - 1 and leaves a slot behind a gap alone.
    int32_t n = 0;
    while (n < kSlotCount && IsSkillSlotActive(static_cast<uint8_t>(n), row.StarRank()))
        ++n;
    // The open slots' levels as the plan raises them.
    uint32_t current[kSlotCount] = {};
    // These two bound phase 1. With slots at 3, 5 and 4 they become 3 and 5: the first step lifts
    // slot 0 to 4, the second lifts slots 0 and 2 to 5, and all three are level.
    uint32_t lowest = 0;
    uint32_t highest = 0;
    for (int32_t i = 0; i < n; ++i)
    {
        current[i] = row.pairs[i].amount;
        // The first slot seeds the minimum; compared with the initial 0 it would stay 0 whatever
        // the levels are.
        lowest = i == 0 ? current[i] : std::min(lowest, current[i]);
        highest = std::max(highest, current[i]);
    }
    const int64_t start = resourceB;
    int64_t b = start;
    bool trainShort = false;
    bool levelShortB = false;
    bool levelShortA = false;
    const uint16_t unitLevel = row.Level();
    int64_t d = resourceA;
    // Raises every slot at or below the level by one when the amount covers all of them; false
    // (nothing changed) when it does not.
    const auto raiseUpTo = [&](uint32_t upTo) {
        // The whole step is summed in 64 bits and compared before anything is spent, so b cannot
        // drop below zero here.
        int64_t cost = 0;
        for (int32_t i = 0; i < n; ++i)
            if (current[i] <= upTo)
                cost += static_cast<int64_t>(current[i]) * kSlotLevelCost;
        if (cost > b)
            return false;
        b -= cost;
        for (int32_t i = 0; i < n; ++i)
            if (current[i] <= upTo)
                ++current[i];
        return true;
    };

    // Phase 1: the lower slots catch up with the highest, level by level.
    for (uint32_t u = lowest; n > 1 && u < highest && !trainShort; ++u)
        trainShort = !raiseUpTo(u);
    // Phase 2: every slot up to the unit's level.
    if (!trainShort && n > 0)
    {
        // Phase 1 ended without a shortage, so the open slots share one level and slot 0 speaks
        // for them. The difference is signed because that level may be above the unit's: a
        // negative count skips the loop, where an unsigned one would wrap to a huge number.
        const int32_t rounds = static_cast<int32_t>(unitLevel) - static_cast<int32_t>(current[0]);
        for (int32_t r = 0; r < rounds && !trainShort; ++r)
            trainShort = !raiseUpTo(UINT32_MAX);
    }
    // Phase 3: the unit's level and every slot together, while the main unit's level allows;
    // the level-ups travel in a byte.
    uint32_t e = unitLevel;
    while (!trainShort && !levelShortB && !levelShortA)
    {
        // e is the unit's level as the plan raises it. It may reach the main unit's level but not
        // pass it.
        if (e >= mainLevel)
        {
            plan.capReached = true;
            break;
        }
        if (plan.rounds == 255)
            break;
        // g is a trial balance: the slots' costs come off it first and the level price must fit in
        // what remains. b and d change only once both resources cover the full round, so a round
        // that fails costs nothing.
        int64_t g = b;
        for (int32_t i = 0; i < n && !trainShort; ++i)
        {
            if (g < static_cast<int64_t>(e) * kSlotLevelCost)
                trainShort = true;
            else
                g -= static_cast<int64_t>(e) * kSlotLevelCost;
        }
        if (trainShort)
            break;
        const int64_t j = MainLevelAmount(static_cast<uint16_t>(e));
        // unitLevel plus the finished rounds equals e, so the price grows with the level. At a
        // price of 10, a unit that started at 20 pays 10 * 22 = 220 for its third round.
        const int64_t m = static_cast<int64_t>(levelPrice) * (unitLevel + plan.rounds);
        if (d >= j && g >= m)
        {
            ++plan.rounds;
            b -= m;
            for (int32_t i = 0; i < n; ++i)
            {
                b -= static_cast<int64_t>(e) * kSlotLevelCost;
                ++current[i];
            }
            d -= j;
            ++e;
            continue;
        }
        // At least one of the two tests above failed, so at least one flag becomes true and ends
        // the loop; both can be set at once.
        levelShortB = g < m;
        levelShortA = d < j;
    }
    plan.levels.resize(n);
    // The plan stores how many levels each slot gains, not the level it reaches: a slot going from
    // 3 to 10 gets 7. FillSlot adds this number and ApplyAutoTraining sends it.
    for (int32_t i = 0; i < n; ++i)
        plan.levels[i] = static_cast<uint16_t>(current[i] - row.pairs[i].amount);
    plan.resourceBAfter = static_cast<uint32_t>(b);
    plan.resourceAAfter = static_cast<uint32_t>(d);
    plan.finalSlotLevel = n > 0 ? static_cast<uint16_t>(current[0]) : 0;
    // Reaching the cap counts as planned even if nothing was spent; PlanAutoTraining separates
    // that case. The tips are filled only when this test fails.
    if (plan.capReached || b != start)
    {
        plan.planned = true;
        return plan;
    }
    if (trainShort || levelShortB)
        plan.tips.push_back(kShortTrainTip);
    if (levelShortA)
        plan.tips.push_back(kShortLevelTip);
    return plan;
}

// Computes a plan, keeps it in members and asks for confirmation. The answer goes to
// OnPlanConfirmed, which leads to ApplyAutoTraining either at once or, when the unit's level rises
// too, after the paid action has succeeded. No resource is changed before that. The main unit gets
// a tip instead of a plan.
void UnitTrainingWindow::PlanAutoTraining()
{
    if (IsMainUnit())
    {
        PlanTip(kNoPlanTip);
        return;
    }
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    const uint32_t resourceB = player->GetResourceAmount(kTrainResource);
    const uint32_t resourceA = player->GetResourceAmount(kLevelResource);
    const TrainingPlan plan = PlanTraining(ShownRow(), player->GetMainLevel(), resourceB, resourceA,
                                           EntryListMgr::get_Instance()->GetPerLevelPrice());
    // Kept for ApplyAutoTraining, which runs from a later callback. FillSlot ignores these levels
    // until drawWithPlan is set, so an open dialog does not alter the slots.
    plannedLevels = plan.levels;
    plannedRounds = plan.rounds;
    if (!plan.planned)
    {
        for (uint32_t tip : plan.tips)
            PlanTip(tip);
        return;
    }
    // At the cap with resource B untouched there is nothing to confirm, so a tip replaces the
    // dialog.
    if (plan.capReached && plan.resourceBAfter == resourceB)
    {
        PlanTip(kNothingToPlanTip);
        return;
    }
    const auto slotLevel = Runtime::Box<uint16_t>(plan.finalSlotLevel);
    const auto spentB = Runtime::Box<int32_t>(static_cast<int32_t>(resourceB - plan.resourceBAfter));
    const auto spentA = Runtime::Box<int32_t>(static_cast<int32_t>(resourceA - plan.resourceAAfter));
    System::String* text = nullptr;
    confirmRounds = plan.rounds;
    confirmResourceB = plan.resourceBAfter;
    // Direct means slot levels alone, with no level-up to pay for. A plan at the cap with 0 rounds
    // is not direct, but ConfirmPaidTraining sends it to ApplyAutoTraining as well.
    confirmDirect = !plan.capReached && plan.rounds == 0;
    // The placeholders follow the argument order: in the first two texts the second argument is
    // the spent resource A, in the last it is resource B, as no level-up means that A is not
    // spent.
    if (plan.capReached)
        text = System::StringFormatter::Format(TextUtil::GetText(kPlanCapText), {slotLevel, spentA, spentB});
    else if (plan.rounds > 0)
        text = System::StringFormatter::Format(TextUtil::GetText(kPlanRoundsText), {slotLevel, spentA, spentB});
    else
        text = System::StringFormatter::Format(TextUtil::GetText(kPlanText), {slotLevel, spentB});
    auto* confirm = static_cast<DialogCallback*>(
        System::Delegate::Of<&UnitTrainingWindow::OnPlanConfirmed>(Runtime::ClassOf<DialogCallback>(), this));
    System::String* empty = TextUtil::GetEmptyText();
    PromptMgr::get_Instance()->ShowThreeButtonDialog(TextUtil::GetText(kPlanTitle), text, nullptr, 0, nullptr, 0, empty,
                                                     confirm, 0, empty, kDialogStyle);
}

void UnitTrainingWindow::OnPlanConfirmed(System::Object*, int32_t)
{
    if (confirmDirect)
        ApplyAutoTraining(confirmResourceB);
    else
        ConfirmTraining(confirmRounds, confirmResourceB);
}

void UnitTrainingWindow::ConfirmTraining(uint8_t rounds, uint32_t resourceBAfter)
{
    // The callbacks of the paid action bring no resource amount, so the target has to wait in a
    // member until OnPaidTrainingDone.
    resourceBAfterPlan = resourceBAfter;
    ConfirmPaidTraining(rounds);
}

// With no level-up there is no paid action and the slots are trained at once. Otherwise two
// answers must come first: OnPaidCostKnown for the cost, then OnPaidActionDone for the action
// itself.
void UnitTrainingWindow::ConfirmPaidTraining(uint8_t rounds)
{
    if (rounds == 0)
    {
        ApplyAutoTraining(resourceBAfterPlan);
        return;
    }
    paidRounds = rounds;
    auto* known = static_cast<IdsCallback*>(
        System::Delegate::Of<&UnitTrainingWindow::OnPaidCostKnown>(Runtime::ClassOf<IdsCallback>(), this));
    PaidActionMgr::get_Instance()->RequestOne(kPaidLevelAction, known, true, unitIndex);
}

void UnitTrainingWindow::OnPaidCostKnown(bool ok, System::ArrayOf<int32_t>*)
{
    if (!ok)
        return;
    // The body is written in a fixed order, the unit before the rounds, and must be detached
    // before GetDetached hands it to PerformWithData.
    PacketCodec::WriteSByte(1);
    PacketCodec::WriteByte(unitIndex);
    PacketCodec::WriteByte(paidRounds);
    PacketCodec::DetachBody();
    auto* done = static_cast<ActionCallback*>(
        System::Delegate::Of<&UnitTrainingWindow::OnPaidActionDone>(Runtime::ClassOf<ActionCallback>(), this));
    PaidActionMgr::get_Instance()->PerformWithData(kPaidLevelAction, PacketCodec::GetDetached(), done, unitIndex);
}

void UnitTrainingWindow::OnPaidActionDone(bool ok, int32_t) { OnPaidTrainingDone(ok); }

// After a failure neither the resource nor the slots change; the planned levels stay in their
// member until the next plan replaces them.
void UnitTrainingWindow::OnPaidTrainingDone(bool success)
{
    if (success)
        ApplyAutoTraining(resourceBAfterPlan);
}

// resourceBAfter is the amount to be left, not the amount to spend. The new balance and levels are
// shown first, then the slot levels are sent.
void UnitTrainingWindow::ApplyAutoTraining(uint32_t resourceBAfter)
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // The balance may have changed since the plan was made. If 300 should remain but only 200 are
    // there, setting the target would raise the balance, so nothing is applied.
    if (player->GetResourceAmount(kTrainResource) < resourceBAfter)
        return;
    player->SetResourceAmount(kTrainResource, resourceBAfter);
    paidTrainingApplied = true;
    SetTab(tabIndex);
    // The flag is on for this one redraw, which adds the planned levels to those of the row. Left
    // on, a later FillSlots would go on adding whatever plannedLevels holds.
    drawWithPlan = true;
    FillSlots();
    drawWithPlan = false;
    RefreshCurrencyLabel(false);
    // One message per raised slot, in the layout SendHeldLevels uses: planned levels of 7, 0 and 2
    // give two messages, for slot 0 with 7 and slot 2 with 2.
    for (size_t i = 0; i < plannedLevels.size(); ++i)
    {
        if (plannedLevels[i] == 0)
            continue;
        PacketCodec::WriteByte(unitIndex);
        PacketCodec::WriteByte(static_cast<uint8_t>(i));
        PacketCodec::WriteUInt16(plannedLevels[i]);
        NetClient::Send(kGroup, kTrainSubtype, false);
    }
    // Cleared last, because both the redraw and the sending loop read the list.
    plannedLevels.clear();
    plannedRounds = 0;
}
