// Using items from window 71: the checks before a use (player level, amount held, free role
// places, free bag places, active timed effects), the amount question and the 3/3 request; the
// collection flag and first-use amount of an item.
#include "game/features/bag/BagMgr.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/CollectionTables.h"
#include "game/data/tables/ItemRow.h"
#include "game/data/tables/ItemUseRules.h"
#include "engine/scripting/api/math/Color.h"
#include "game/framework/ColorTable.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/features/effects/TimedEffectMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/prompts/PromptMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/DateTime.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/TimeSpan.h"
#include "platform/runtime/System/StringFormatter.h"

namespace
{
constexpr int32_t kTipStyle = 7;
constexpr int32_t kUseDialogStyle = 4;
constexpr uint8_t kUnitKind = 116;
constexpr uint8_t kOpenedKind = 166;
constexpr uint8_t kEffectKind = 184;
constexpr int32_t kSameEffectHourLimit = 23;
// Upper bounds for the amount question: kind 194 and the remaining kinds. Kind 116 is limited by
// its whole units instead.
constexpr int32_t kKind194Limit = 50;
constexpr int32_t kOtherKindLimit = 255;
constexpr uint32_t kRosterButtonText = 20004;
// Tab values that the dialog buttons hand to OpenPickWindow.
constexpr int32_t kRolesTab = 0;
constexpr int32_t kBagTab = 1;
constexpr uint32_t kBagButtonText = 38142;
constexpr uint32_t kShowBagButtonText = 38143;
// The second argument of the amount question's text.
constexpr char kAmountPickPart[] = " / ";

// Null until SetAmountPicker registers one; until then ShowAmountPick stores the question but
// shows nothing.
void (*s_AmountPicker)(const AmountPick&) = nullptr;
BagMgr::PickWindowOpener s_PickWindowOpener = nullptr;

// The dialogs' button to the pick window: the button's value is the tab.
void OpenPickWindow(System::Object*, int32_t tab)
{
    if (s_PickWindowOpener != nullptr)
        s_PickWindowOpener(tab);
}

// The delegate has no target object because OpenPickWindow is a free function.
DialogCallback* PickWindowButton()
{
    return static_cast<DialogCallback*>(System::Delegate::Of<&OpenPickWindow>(Runtime::ClassOf<DialogCallback>(), nullptr));
}

BagMgr::BagListScroller s_BagListScroller = nullptr;
BagMgr::WindowHooks s_WindowHooks;

void ShowBagButton(System::Object*, int32_t)
{
    BagMgr::OnBagFullShowBag();
}

void Tip(uint32_t id)
{
    PromptMgr::get_Instance()->ShowMessage(kTipStyle, TextUtil::GetText(id));
}

// The first entry of the row's references: what a kind-116 item is used for (1 the role list, 2
// and 3 the bag); 0 without a row or an entry.
uint8_t UseTarget(uint16_t id)
{
    DataMgr* data = DataMgr::get_Instance();
    ItemRow row;
    // The tests run left to right, so the row's references are read only after the row was found.
    if (data->GetItemTable() == nullptr || !data->TryGetItem(id, row) || row.refs == nullptr || row.refs->GetLength() == 0)
        return 0;
    return row.refs->At(0).kind;
}

// The item's use entry at the index (its row's references); null without a row or that entry.
const ItemRefEntry* UseEntryAt(const TableEntryRecord* entry, int32_t index)
{
    // The result points at this one static entry, and the next successful call overwrites it. Read
    // or copy what you need before asking for another entry.
    static ItemRefEntry s_Entry;
    DataMgr* data = DataMgr::get_Instance();
    ItemRow row;
    if (entry == nullptr || data->GetItemTable() == nullptr || !data->TryGetItem(entry->get_Id(), row) ||
        row.refs == nullptr || row.refs->GetLength() <= index)
        return nullptr;
    s_Entry = row.refs->At(index);
    return &s_Entry;
}

// Pieces that make up one unit of a kind-116 item. It can be 0, so callers test it before
// dividing.
int32_t UnitSize(const TableEntryRecord* entry)
{
    return entry->get_NeededCount();
}
} // namespace

// Returns the opener it replaces, so a caller can put it back later; the scroller and hook setters
// do the same.
BagMgr::PickWindowOpener BagMgr::SetPickWindowOpener(PickWindowOpener opener)
{
    const PickWindowOpener previous = s_PickWindowOpener;
    s_PickWindowOpener = opener;
    return previous;
}

BagMgr::BagListScroller BagMgr::SetBagListScroller(BagListScroller scroller)
{
    const BagListScroller previous = s_BagListScroller;
    s_BagListScroller = scroller;
    return previous;
}

void BagMgr::OnBagFullShowBag()
{
    if (s_BagListScroller != nullptr)
        s_BagListScroller(PlayerDataMgr::get_Instance()->GetBagCapacity());
}

BagMgr::WindowHooks BagMgr::SetWindowHooks(WindowHooks hooks)
{
    const WindowHooks previous = s_WindowHooks;
    s_WindowHooks = hooks;
    return previous;
}

// Hooks are tested one by one, so a window may register just those it needs.
void BagMgr::NotifyBagChanged(bool reloaded)
{
    if (s_WindowHooks.bagChanged != nullptr)
        s_WindowHooks.bagChanged(reloaded);
}

void BagMgr::NotifyExpanded()
{
    if (s_WindowHooks.expanded != nullptr)
        s_WindowHooks.expanded();
}

void BagMgr::NotifySelectionChanged()
{
    if (s_WindowHooks.selectionChanged != nullptr)
        s_WindowHooks.selectionChanged();
}

void BagMgr::SetAmountPicker(void (*picker)(const AmountPick&))
{
    s_AmountPicker = picker;
}

// The confirm callback carries only an amount. OnAmountDialogConfirmed looks up the purpose in
// lastPick, so the question has to go through ShowAmountPick first.
void BagMgr::ShowAmountDialog(const AmountPick& pick)
{
    auto* confirm = static_cast<DialogCallback*>(
        System::Delegate::Of<&BagMgr::OnAmountDialogConfirmed>(Runtime::ClassOf<DialogCallback>(), get_Instance()));
    PromptMgr::get_Instance()->ShowQuantityDialog(TextUtil::GetText(pick.titleText), pick.text, pick.minimum, pick.maximum,
                                                  pick.initial, CostLine{}, CostLine{}, nullptr, TextUtil::GetEmptyText(),
                                                  confirm);
}

void BagMgr::OnAmountDialogConfirmed(System::Object*, int32_t amount)
{
    if (lastPick.forSelection)
        OnSelectAmountChosen(amount);
    else
        OnUseAmountChosen(amount);
}

// Checks level and count, then tries a use without a question and asks for an amount only if that
// declines.
void BagMgr::UseItem(TableEntryRecord* entry)
{
    if (entry == nullptr)
        return;
    // Set before any check, because the steps that follow read the item from here and not from a
    // parameter.
    currentItem = entry;
    if (PlayerDataMgr::get_Instance()->GetLevel() < entry->get_RequiredLevel())
    {
        Tip(kLevelTooLowText);
        return;
    }
    if (entry->get_Count() == 0)
        return;
    // The owned amount is looked up by id and not taken from this entry's count.
    const int32_t owned = CountOfId(entry->get_Id());
    if (!TryUseDirectly(owned))
        AskUseAmount(owned);
}

// True means the use is settled, including when it was refused with a message; false makes UseItem
// go on to the amount question.
bool BagMgr::TryUseDirectly(int32_t owned)
{
    const uint8_t kind = currentItem->get_Kind();
    if (kind == kUnitKind)
    {
        const int32_t unit = UnitSize(currentItem);
        // Exactly one whole unit needs no question. With a unit of 10, owning 10 to 19 sends 10 at
        // once, while 9 or 20 returns false. The zero test must stay first to keep the division
        // valid.
        if (unit == 0 || owned / unit != 1)
            return false;
        if (!CheckUseBlocked(owned))
            SendUse(unit);
        return true;
    }
    if (kind == 154)
    {
        if (CheckUseBlocked(owned))
            return false;
        SendUse(1);
        return true;
    }
    if (kind == 155)
    {
        SendUse(1);
        return true;
    }
    if (kind == kOpenedKind || kind == kEffectKind)
    {
        const ItemUseRuleRecord rule = ItemUseRules::get_Instance()->GetRule(currentItem->get_Id());
        if (rule.directUse == ItemUseRuleRecord::kDirectUse)
        {
            // Kind 166 skips the effect check. A conflict on kind 184 has already shown its tip,
            // so true is returned and no amount question follows.
            if (kind == kOpenedKind || CheckEffectConflict(rule))
                SendUse(1);
            return true;
        }
    }
    if (kind == kOpenedKind || kind == kEffectKind || kind == 194)
    {
        // A single piece leaves nothing to ask; with more than one the player chooses the amount.
        if (owned != 1)
            return false;
        if (!CheckUseBlocked(1))
            SendUse(1);
        return true;
    }
    return false;
}

// Tests the block with everything owned, so a use that cannot succeed is refused before the
// question appears.
void BagMgr::AskUseAmount(int32_t owned)
{
    if (CheckUseBlocked(owned))
        return;
    AmountPick pick;
    pick.titleText = kUseTitleText;
    pick.minimum = 1;
    pick.initial = 1;
    if (currentItem->get_Kind() == kUnitKind)
    {
        const int32_t unit = UnitSize(currentItem);
        pick.text = TextUtil::GetText(kUnitPickText);
        // For kind 116 the player picks units, not pieces: 35 owned with a unit of 10 allow 3. A
        // unit of 0 gives maximum 0, and OnUseAmountChosen then refuses every amount.
        pick.maximum = unit == 0 ? 0 : owned / unit;
    }
    else
    {
        const int32_t limit = currentItem->get_Kind() == 194 ? kKind194Limit : kOtherKindLimit;
        // Owning 80 of kind 194 offers 50; owning 300 of another kind offers 255.
        pick.maximum = owned < limit ? owned : limit;
        const NuvraEngine::Color grade = ColorTable::GetGradeColor(currentItem->get_Quality());
        System::String* name = TextUtil::Colorize(currentItem->get_Name(), grade.r, grade.g, grade.b, grade.a);
        pick.text = System::StringFormatter::Format(
            TextUtil::GetText(kAmountPickText),
            {name, System::String::NewUtf8(kAmountPickPart), Runtime::Box<int32_t>(pick.maximum)});
    }
    // currentItem now belongs to the use flow, so a selection question still open must not accept
    // an answer for it.
    selectPending = false;
    ShowAmountPick(pick);
}

void BagMgr::ShowAmountPick(const AmountPick& pick)
{
    // Stored before the picker runs, because both the routing of the answer and its range check
    // read lastPick.
    lastPick = pick;
    if (s_AmountPicker != nullptr)
        s_AmountPicker(pick);
}

// The answer is checked against the limits of the question that was asked, whatever the picker
// returns.
void BagMgr::OnUseAmountChosen(int32_t amount)
{
    if (currentItem == nullptr || amount < lastPick.minimum || amount > lastPick.maximum)
        return;
    // Units are turned back into pieces, so 3 units of 10 send 30. The product is 64-bit, so it
    // cannot overflow before the range check; a unit of 0 gives 0 pieces and is refused there.
    const int64_t pieces = currentItem->get_Kind() == kUnitKind ? static_cast<int64_t>(amount) * UnitSize(currentItem) : amount;
    // The request carries 16 bits: a larger amount is refused, never cut.
    if (pieces <= 0 || pieces > 0xFFFF)
        return;
    SendUse(static_cast<int32_t>(pieces));
}

// True means the use is blocked and the player has been shown why. The amount is in pieces, and
// only kinds 116 and 194 have conditions here.
bool BagMgr::CheckUseBlocked(int32_t amount)
{
    const uint8_t kind = currentItem->get_Kind();
    if (kind == kUnitKind)
    {
        const uint8_t target = UseTarget(currentItem->get_Id());
        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        // Target 1 needs a free role place. This comes before the unit check, so a full role list
        // is reported first.
        if (target == 1 && player->CountOccupiedUnits() >= player->GetUnitCapacity())
        {
            PromptMgr::get_Instance()->ShowTwoButtonDialog(TextUtil::GetText(kFullTitleText), TextUtil::GetText(kRosterFullText),
                                                           nullptr, 0, PickWindowButton(), kRolesTab,
                                                           TextUtil::GetText(kRosterButtonText), kUseDialogStyle);
            return true;
        }
        if (amount < UnitSize(currentItem))
        {
            Tip(kBelowUnitText);
            return true;
        }
        // Targets 2 and 3 need a place in the bag, so the role list plays no part for them.
        if ((target == 2 || target == 3) && IsFull())
        {
            ShowBagFullDialog();
            return true;
        }
        return false;
    }
    if (kind == 194)
    {
        // The amount is capped to the free places before the overflow test: 30 wanted with 12 free
        // tests 12. A full bag blocks on its own.
        const int32_t free = GetFreeSlots();
        const int32_t capped = amount < free ? amount : free;
        if (WouldOverflow(currentItem->get_Id(), capped) || IsFull())
        {
            ShowBagFullDialog();
            return true;
        }
    }
    return false;
}

// One button opens the pick window on the bag tab, the other runs the registered bag scroller.
void BagMgr::ShowBagFullDialog()
{
    PromptMgr::get_Instance()->ShowThreeButtonDialog(TextUtil::GetText(kFullTitleText), TextUtil::GetText(kBagFullText),
                                                     nullptr, 0, PickWindowButton(), kBagTab, TextUtil::GetText(kBagButtonText),
                                                     static_cast<DialogCallback*>(System::Delegate::Of<&ShowBagButton>(
                                                         Runtime::ClassOf<DialogCallback>(), nullptr)),
                                                     0, TextUtil::GetText(kShowBagButtonText), kUseDialogStyle);
}

// Last check for each path that sends a use. The amount is in pieces and must fit the 16-bit
// field.
void BagMgr::SendUse(int32_t amount)
{
    if (currentItem == nullptr || currentItem->get_Count() == 0 || amount < 0 || amount > 0xFFFF)
        return;
    if (currentItem->get_Kind() == kOpenedKind)
    {
        // Kept for OnOpenedResult, which needs the amount to work out the total. It is stored
        // before sending, so it is in place when the result arrives.
        openedCount = static_cast<uint16_t>(amount);
        openedPending = true;
    }
    // The id goes before the amount; this write order is the layout of the request.
    PacketCodec::WriteUInt16(currentItem->get_Id());
    PacketCodec::WriteUInt16(static_cast<uint16_t>(amount));
    NetClient::Send(kLayoutGroup, kUseSubtype, true);
}

// Shows what opening a kind-166 item gave. It works from the remembered amount and the item's
// table row, so currentItem must still be the item that was opened.
void BagMgr::OnOpenedResult()
{
    if (currentItem == nullptr || currentItem->get_Kind() != kOpenedKind || !openedPending)
        return;
    // Cleared at once, so one request shows at most one message.
    openedPending = false;
    DataMgr* data = DataMgr::get_Instance();
    ItemRow row;
    // Starts zeroed, so an item without a row or references shows an amount of 0.
    ItemRefEntry use{};
    if (data->GetItemTable() != nullptr && data->TryGetItem(currentItem->get_Id(), row) && row.refs != nullptr &&
        row.refs->GetLength() > 0)
        use = row.refs->At(0);
    // An obtained item the table does not hold is named by the empty text.
    ItemRow obtained;
    // The reference's kind field is used as an item id here.
    System::String* name = data->GetItemTable() != nullptr && data->TryGetItem(use.kind, obtained)
                               ? TextUtil::GetText(obtained.nameText)
                               : TextUtil::GetEmptyText();
    // An entry amount of 5 with 3 items opened shows 15.
    const int32_t amount = static_cast<int32_t>(use.amount) * static_cast<int32_t>(openedCount);
    PromptMgr::get_Instance()->ShowMessage(
        kTipStyle, System::StringFormatter::Format(TextUtil::GetText(kOpenedText), {name, Runtime::Box<int32_t>(amount)}));
}

// True means the effect may start. A running effect with the same id is judged first; one of the
// same group matters only when there is none with that id.
bool BagMgr::CheckEffectConflict(const ItemUseRuleRecord& rule)
{
    ItemUseRules* rules = ItemUseRules::get_Instance();
    const EffectGroupRecord effect = rules->GetEffectGroup(rule.effectId);
    TimedEffectMgr* effects = TimedEffectMgr::get_Instance();
    // Rebuilt before the walk because same and sameGroup point into this list; nothing further
    // down may rebuild it while they are in use.
    effects->RebuildDisplayList();
    System::Collections::Generic::List<TimedEffectSlot>* active = effects->GetDisplayList();
    const TimedEffectSlot* same = nullptr;
    const TimedEffectSlot* sameGroup = nullptr;
    for (int32_t i = 0; i < active->GetCount(); ++i)
    {
        const TimedEffectSlot& slot = (*active)[i];
        if (same == nullptr && slot.record.id == rule.effectId)
            same = &slot;
        // The first match is kept. The same effect also matches its own group, but the branch for
        // same returns before sameGroup is looked at.
        if (sameGroup == nullptr && rules->GetEffectGroup(slot.record.id).group == effect.group)
            sameGroup = &slot;
    }
    if (same != nullptr)
    {
        // Rule 1 allows the repeat and rule 2 refuses it; any other value falls through to the
        // time check.
        if (rule.sameEffectRule == 1)
            return true;
        if (rule.sameEffectRule == 2)
        {
            Tip(kEffectRefusedText);
            return false;
        }
        // Only the hours part of the time to the active effect's end counts, whole days aside.
        const int64_t now = DataMgr::get_Instance()->GetServerNow().GetTicks();
        const int64_t end = System::DateTime::FromOADate(same->endTime).GetTicks();
        const int64_t distance = now > end ? now - end : end - now;
        // 2 days and 5 hours are 53 hours, which leaves 5 and is allowed; 23 and a half hours
        // leave 23 and are refused.
        if ((distance / System::TimeSpan::kTicksPerHour) % 24 < kSameEffectHourLimit)
            return true;
        Tip(kEffectRunningText);
        return false;
    }
    if (sameGroup == nullptr)
        return true;
    switch (rule.sameGroupRule)
    {
    case 1:
        return true;
    case 2:
        Tip(kEffectRefusedText);
        return false;
    case 3:
    case 4:
        // Rules 3 and 4 act alike: an equal or higher level may replace the running effect, a
        // lower one is refused.
        if (rule.effectLevel >= rules->GetEffectGroup(sameGroup->record.id).level)
            return true;
        Tip(kEffectLevelText);
        return false;
    // An unlisted rule value refuses the use without a tip.
    default:
        return false;
    }
}

// The second reference, index 1, names the collection entry whose flag is looked up for the
// player. An item with fewer than two references gives false.
bool BagMgr::IsCollectionFlagSet(const TableEntryRecord* entry)
{
    const ItemRefEntry* use = UseEntryAt(entry, 1);
    if (use == nullptr)
        return false;
    const CollectionEntryRecord collection = CollectionTables::get_Instance()->GetEntry(use->kind);
    return PlayerDataMgr::get_Instance()->IsFlagSet(collection.ownedFlag);
}

// True only when the first reference exists and its amount is 0; an item without references gives
// false, the same as one with an amount.
bool BagMgr::HasNoFirstUseAmount(const TableEntryRecord* entry)
{
    const ItemRefEntry* use = UseEntryAt(entry, 0);
    return use != nullptr && use->amount == 0;
}

// Judges by currentItem, so it must still be the item that was used; kinds other than 184 show
// nothing.
void BagMgr::OnItemUsed()
{
    if (currentItem != nullptr && currentItem->get_Kind() == kEffectKind)
        Tip(kUsedEffectText);
}
