/*
 * Turns the link row of an activity into rated reward rows for window 88 and sends the claims of
 * single rows through ActivityMgr. Init copies the activity's records, Evaluate rebuilds the rows
 * and the state from them, and Show hands over the rows last built, so they run in that order.
 * Level and value rows share RateRows and are published as a list; fund rows are rated by their
 * own loop and read by the window through getters. Sending a claim changes no row here: a status
 * moves only when Evaluate reads the player's flags again.
 */
#include "game/features/activities/RewardRowActivity.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/RewardRecord.h"
#include "game/framework/TextUtil.h"
#include "game/features/activities/ActivityEntry.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/framework/DialogCallback.h"
#include "game/ui/UIMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/activities/ActivityText.h"
#include "game/features/activities/Window88Mgr.h"
#include "game/features/entries/EntryListMgr.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "game/features/activities/Window88Entry.h"
#include "game/features/paid/PurchaseOfferMgr.h"
#include "platform/runtime/Boxing.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Delegate.h"

#include <string>

namespace
{
bool HasRowFlag(uint16_t flag)
{
    return PlayerDataMgr::get_Instance()->IsFlagSet(flag);
}

uint16_t PlayerLevel()
{
    return PlayerDataMgr::get_Instance()->GetLevel();
}

int32_t Resource1()
{
    return static_cast<int32_t>(PlayerDataMgr::get_Instance()->GetResourceAmount(1));
}
} // namespace

void RewardRowActivity::Init(Window88Entry* value)
{
    // Rating only moves the state to 2 or 3, so the value 1 comes from here.
    state = 1;
    entry = value;
    // Without an entry or its activity, def and link keep what they held.
    if (value != nullptr && value->activity != nullptr)
    {
        def = value->activity->GetDef();
        link = value->activity->GetLinkRow();
    }
}

const RewardRowItem& RewardRowActivity::GetRow(int32_t index) const
{
    // One shared zeroed row answers an index out of range, so callers may bind the reference
    // before testing the index. It reads as link index 0 with status kLocked, which is why Claim
    // still needs its own bounds test.
    static const RewardRowItem s_None{};
    return index >= 0 && index < rowCount ? rows[index] : s_None;
}

void RewardRowActivity::AddRow(const RewardRowItem& row)
{
    // A row past kMaxRows is dropped silently.
    if (rowCount < kMaxRows)
        rows[rowCount++] = row;
}

RewardRowItem RewardRowActivity::MakeRow(int32_t index, const LinkItem& item) const
{
    RewardRowItem row{};
    // The place in the link row, not in the rows array; this is the number a claim sends.
    row.index = static_cast<uint8_t>(index);
    auto* args = System::ArrayOf<System::Object*>::New(1);
    args->At(0) = Runtime::Box(item.value);
    row.caption = TextUtil::GetFormattedText(item.captionText, args);
    RewardRecord set{};
    // If the reward set is missing, the row is still made, with its caption and empty rewards.
    if (DataMgr::get_Instance()->GetRewardRecord(item.tableId, set) && set.entries != nullptr)
        for (int32_t i = 0; i < set.entries->GetLength() && i < RewardRowItem::kRewardCount; ++i)
        {
            const QuestRewardEntry& reward = set.entries->At(i);
            // An empty entry leaves a gap instead of moving the later ones up: wordA values 5, 0,
            // 7 fill rewards[0] and rewards[2].
            if (reward.wordA != 0)
                row.rewards[i] = RewardEntry{reward.wordA, reward.value};
        }
    return row;
}

void RewardRowActivity::SendRowClaim(uint8_t rowIndex) const
{
    ActivityMgr::get_Instance()->SendClaim(def.id, kClaimByte, rowIndex);
}

// Skipped elements make row positions and link indices differ: with tableId 0 at element 1 of
// three, the rows at positions 0 and 1 carry the indices 0 and 2. statusOf is a plain function
// pointer whose lambdas capture nothing, so the activity is passed to it as self.
void RewardRowActivity::RateRows(uint8_t (*statusOf)(const RewardRowActivity* self, const LinkItem& item))
{
    ClearRows();
    int32_t claimed = 0;
    for (int32_t i = 0; i < link.GetItemCount(); ++i)
    {
        const LinkItem item = link.items->At(i);
        if (item.tableId == 0)
            continue;
        RewardRowItem row = MakeRow(i, item);
        row.status = statusOf(this, item);
        if (row.status == RewardRowItem::kClaimed)
            ++claimed;
        else if (row.status == RewardRowItem::kClaimable)
            state = 2;
        AddRow(row);
    }
    // Runs after the loop so that it overrides the 2; with no rows, 0 equals 0 and the state is 3
    // as well.
    if (claimed == GetRowCount())
        state = 3;
}

void LevelRewardActivity::Evaluate()
{
    // The flag counts only once the level is reached.
    RateRows([](const RewardRowActivity*, const LinkItem& item) {
        // Reaching the value is enough: for a value of 10, level 9 is locked and level 10 goes on
        // to the flag.
        if (PlayerLevel() < item.value)
            return RewardRowItem::kLocked;
        return HasRowFlag(item.flagId) ? RewardRowItem::kClaimed : RewardRowItem::kClaimable;
    });
}

void RewardRowActivity::Claim(int32_t index) const
{
    // index is a position in the rows; the number sent is the link index stored there.
    if (index >= 0 && index < GetRowCount())
        SendRowClaim(GetRow(index).index);
}

void RewardRowActivity::ShowRows()
{
    // A separate array, because the list reorders what it shows while rows keeps the link order.
    shown = System::ArrayOf<ActivityWindowRow>::New(rowCount);
    for (int32_t i = 0; i < rowCount; ++i)
    {
        ActivityWindowRow& line = shown->At(i);
        // Carries the link index through the list's reordering. If row 0 is claimed and sinks to
        // the end, the line now at position 0 has order 1, and clicking it claims link index 1.
        line.order = rows[i].index;
        for (int32_t r = 0; r < RewardRowItem::kRewardCount; ++r)
            line.rewards[r] = rows[i].rewards[r];
        line.title = rows[i].caption;
        line.secondText = TextUtil::GetEmptyText();
        line.thirdText = TextUtil::GetEmptyText();
        line.state = rows[i].status;
    }
    Window88Mgr::get_Instance()->PublishItems(
        shown, [](System::Object* target, int32_t index) { static_cast<RewardRowActivity*>(target)->ClaimShown(index); },
        this);
}

void RewardRowActivity::ClaimShown(int32_t index) const
{
    // Reads shown rather than rows, since the clicked position refers to the reordered list.
    if (shown != nullptr && index >= 0 && index < shown->GetLength())
        SendRowClaim(shown->At(index).order);
}

void ValueRewardActivity::Show()
{
    // The rows are published even when the view is not loaded; only the page change depends on it.
    ShowRows();
    Window88Mgr* hub = Window88Mgr::get_Instance();
    if (hub->HasLoadedView())
        hub->PageChanges().Fire({Window88PageChange::What::ValueRewardShown, nullptr, nullptr, nullptr, this});
}

void ValueRewardActivity::OpenWindow17()
{
    EntryListMgr::get_Instance()->OpenWindow17WithTarget(kWindow17Target, nullptr);
}

void ValueRewardActivity::Evaluate()
{
    // The reply only stores the value, so rows rated below change at the next Evaluate. Until a
    // first reply the held value is 0, which locks each unflagged row whose value is above 0.
    PlayerVarMgr::get_Instance()->RequestOneOf4_114(
        kServerValueId, static_cast<ShortVarCallback*>(System::Delegate::Of<&ValueRewardActivity::OnServerValues>(
                            Runtime::ClassOf<ShortVarCallback>(), this)));
    // A claimed row counts whatever the value.
    RateRows([](const RewardRowActivity* self, const LinkItem& item) {
        if (HasRowFlag(item.flagId))
            return RewardRowItem::kClaimed;
        // The cast holds because RateRows passes its own this, and this lambda is handed over only
        // from ValueRewardActivity.
        const uint16_t held = static_cast<const ValueRewardActivity*>(self)->GetServerValue();
        return held < item.value ? RewardRowItem::kLocked : RewardRowItem::kClaimable;
    });
}

void ValueRewardActivity::OnValue(bool ok, bool found, uint16_t value)
{
    // A failed reply, or one without the value, keeps the number held before instead of dropping
    // it to 0.
    if (ok && found)
        serverValue = value;
}

void ValueRewardActivity::OnServerValues(bool ok, ShortVarEntries* entries)
{
    ShortVarEntry value{};
    const bool found = ok && entries != nullptr && entries->TryGetValue(kServerValueId, value);
    OnValue(ok, found, value.value);
}

// Does not use RateRows, because here tableId is an amount of resource 1 and not a reward set id,
// so there is no record to look up and no caption to format.
void FundActivity::Evaluate()
{
    bought = HasRowFlag(def.ValueAt(0));
    ClearRows();
    int32_t claimed = 0;
    // The limit counts link elements, including skipped ones: an empty element among the first
    // eight leaves seven rows, and the ninth element is not taken.
    for (int32_t i = 0; i < link.GetItemCount() && i < kMaxFundRows; ++i)
    {
        const LinkItem item = link.items->At(i);
        if (item.tableId == 0)
            continue;
        RewardRowItem row{};
        row.index = static_cast<uint8_t>(i);
        row.rewards[0] = RewardEntry{1, item.tableId};
        // Otherwise the row keeps the zeroed status, kLocked, and its flag is not read.
        if (PlayerLevel() >= item.value && bought)
        {
            if (HasRowFlag(item.flagId))
            {
                row.status = RewardRowItem::kClaimed;
                ++claimed;
            }
            else
            {
                row.status = RewardRowItem::kClaimable;
                state = 2;
            }
        }
        AddRow(row);
    }
    if (claimed == GetRowCount())
        state = 3;
}

bool FundActivity::Claim(int32_t index)
{
    // The balance must be noted before the claim goes out, as OnClaimed measures the gain against
    // it.
    balanceBefore = Resource1();
    const RewardRowItem& row = GetRow(index);
    if (index < 0 || index >= GetRowCount() || row.status == RewardRowItem::kClaimed)
        return false;
    if (row.status == RewardRowItem::kClaimable)
    {
        SendRowClaim(row.index);
        return true;
    }
    TextUtil::ShowTip(ActivityMgr::kTipStyle, TextUtil::GetText(bought ? kLockedBoughtText : kLockedUnboughtText));
    return false;
}

bool FundActivity::Buy()
{
    // A balance equal to the price is enough. This is the only balance test of the purchase:
    // OnBuyButton opens the confirmation without one, and the balance may change while the dialog
    // is open.
    if (static_cast<uint32_t>(Resource1()) < def.ValueAt(1))
    {
        ShowNotEnough(0, 1);
        return false;
    }
    return ActivityMgr::get_Instance()->UseEntry(def.id);
}

int32_t FundActivity::OnClaimed() const
{
    // With 500 noted by Claim and 800 held now, the gain is 300. The new balance must already be
    // in PlayerDataMgr when this is called.
    return bought ? Resource1() - balanceBefore : 0;
}

namespace
{
// The click delegate is bound to a method without arguments, so the row number is fixed as a
// template argument, one instance for each row.
template <int32_t Row>
NuvraEngine::Events::EngineAction* FundRowAction(FundActivity* fund)
{
    return static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<&FundActivity::PressRow<Row>>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), fund));
}

// Needs one entry for each of the kMaxFundRows rows. Raising that constant alone would leave null
// pointers at the end, which GetRowClick would call.
constexpr NuvraEngine::Events::EngineAction* (*kFundRowActions[FundActivity::kMaxFundRows])(FundActivity*) = {
    &FundRowAction<0>, &FundRowAction<1>, &FundRowAction<2>, &FundRowAction<3>,
    &FundRowAction<4>, &FundRowAction<5>, &FundRowAction<6>, &FundRowAction<7>};

} // namespace

void FundActivity::OnBuyButton()
{
    if (PlayerDataMgr::get_Instance()->GetTier() < def.minPrivilege)
    {
        auto* open = static_cast<DialogCallback*>(
            System::Delegate::Of<&FundActivity::OnOpenWindow83>(Runtime::ClassOf<DialogCallback>(), this));
        PromptMgr::get_Instance()->ShowTwoButtonDialog(TextUtil::GetText(kBuyTitle), TextUtil::GetText(kPrivilegeLowText),
                                                       nullptr, 0, open, 0, TextUtil::GetText(kPrivilegeLabel), kDialogStyle);
        return;
    }
    const CostLine price{TextUtil::GetText(kPriceLabel), 1,
                         System::String::NewUtf8(std::to_string(def.ValueAt(1)).c_str())};
    auto* confirm = static_cast<DialogCallback*>(
        System::Delegate::Of<&FundActivity::OnBuyConfirmed>(Runtime::ClassOf<DialogCallback>(), this));
    PromptMgr::get_Instance()->ShowCostDialog(TextUtil::GetText(kBuyTitle), TextUtil::GetText(kPriceText), price, CostLine{},
                                              confirm, TextUtil::GetEmptyText());
}

void FundActivity::OnBuyConfirmed(System::Object*, int32_t)
{
    Buy();
}

void FundActivity::OnOpenWindow83(System::Object*, int32_t)
{
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->OpenWindow(kPrivilegeWindow, System::ArrayOf<int32_t>::New(0));
}

void FundActivity::ClearEffects()
{
    // Before the first Show effects is null, but effectCount is then 0 and the loop does not touch
    // it.
    for (int32_t i = 0; i < effectCount; ++i)
    {
        if (s_StopEffect != nullptr && effects->At(i) != nullptr)
            s_StopEffect(effects->At(i));
        effects->At(i) = nullptr;
    }
    effectCount = 0;
}

void FundActivity::Show()
{
    Window88Mgr* hub = Window88Mgr::get_Instance();
    if (!hub->HasLoadedView())
        return;
    // Old effects go first: the window's handler of the page change below fills the array again
    // from place 0 through PlayRowEffect, which also needs the array to exist by then.
    ClearEffects();
    claimedTotal = 0;
    grandTotal = 0;
    if (effects == nullptr)
        effects = System::ArrayOf<System::Object*>::New(kMaxFundRows);
    for (int32_t i = 0; i < GetShownRowCount(); ++i)
    {
        const RewardRowItem& row = GetRow(i);
        const LinkItem item = link.items->At(row.index);
        // For amounts 100, 200 and 300 with the first claimed, the totals become 600 and 100, and
        // GetTotalsText shows 100 claimed and 500 remaining.
        grandTotal += item.tableId;
        if (row.status == RewardRowItem::kClaimed)
            claimedTotal += item.tableId;
    }
    hub->PageChanges().Fire({Window88PageChange::What::FundShown, nullptr, nullptr, this});
}

FundActivity::FundRow FundActivity::GetFundRow(int32_t index) const
{
    const RewardRowItem& row = GetRow(index);
    // The row's own link index finds its element, since skipped elements shift the positions.
    const LinkItem item = link.items->At(row.index);
    return FundRow{FormatActivityText(kRowLevelText, item.value), TextUtil::GetText(kRowClaimText), item.tableId, row.status};
}

NuvraEngine::Events::EngineAction* FundActivity::GetRowClick(int32_t index)
{
    return index >= 0 && index < kMaxFundRows ? kFundRowActions[index](this) : nullptr;
}

void FundActivity::PlayRowEffect(NuvraEngine::Transform* parent)
{
    if (s_PlayEffect != nullptr && effects != nullptr && effectCount < kMaxFundRows)
        effects->At(effectCount++) = s_PlayEffect(kRowEffect, parent);
}

System::String* FundActivity::GetPrivilegeText() const
{
    return FormatActivityText(kPrivilegeText, static_cast<int32_t>(def.minPrivilege));
}

System::String* FundActivity::GetTotalsText() const
{
    return FormatActivityText(kTotalsText, claimedTotal, grandTotal - claimedTotal);
}

void RewardRowActivity::RegisterClass(Runtime::ClassBuilder<RewardRowActivity>& builder)
{
    builder.Field("state", &RewardRowActivity::state);
    builder.Field("entry", &RewardRowActivity::entry);
    builder.Field("def", &RewardRowActivity::def);
    builder.Field("link", &RewardRowActivity::link);
    builder.Field("shown", &RewardRowActivity::shown);
}

void RegisterRewardRowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the work, so a nested call returns at once.
    s_Registered = true;
    // The value rows ask for their server value with the player variables' callback class: a run
    // without the game's start-up registration (the offline player's window 88) needs it too.
    RegisterPlayerVarClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    // Registered before the three classes that name it as their base.
    Runtime::RegisterClass<RewardRowActivity, System::Object>(game, "", "RewardRowActivity");
    Runtime::RegisterClass<LevelRewardActivity, RewardRowActivity>(game, "", "LevelRewardActivity");
    Runtime::RegisterClass<ValueRewardActivity, RewardRowActivity>(game, "", "ValueRewardActivity");
    Runtime::RegisterClass<FundActivity, RewardRowActivity>(game, "", "FundActivity");
}
