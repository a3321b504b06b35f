// Using items from window 71: the checks before a use (player level, amount held, free role
// places, free bag places), the amount question and the 3/3 request.
#include "game/windows/bag/BagMgr.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/ItemRow.h"
#include "engine/scripting/api/math/Color.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/windows/items/TableEntryRecord.h"
#include "game/windows/prompts/PromptMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

namespace
{
constexpr int32_t kTipStyle = 7;
constexpr int32_t kUseDialogStyle = 4;
constexpr uint8_t kUnitKind = 116;
constexpr uint8_t kOpenedKind = 166;
constexpr int32_t kKind194Limit = 50;
constexpr int32_t kOtherKindLimit = 255;
constexpr uint32_t kRosterButtonText = 20004;
constexpr uint32_t kBagButtonText = 38142;
constexpr uint32_t kShowBagButtonText = 38143;
// The second argument of the amount question's text.
constexpr char kAmountPickPart[] = " / ";

// Stays null until SetAmountPicker installs one. ShowAmountPick keeps the pick either way, so an
// answer can still be checked against its bounds.
void (*s_AmountPicker)(const AmountPick&) = nullptr;

void Tip(uint32_t id)
{
    PromptMgr::get_Instance()->ShowMessage(kTipStyle, TextUtil::GetText(id));
}

// The first entry of the row's references: what a kind-116 item is used for (1 the role list, 2
// and 3 the bag); 0 without a row or an entry.
uint8_t UseTarget(uint16_t id)
{
    // The tests run left to right: TryGetItem fills the row before its references are read, and
    // the null test comes before the length test.
    DataMgr* data = DataMgr::get_Instance();
    ItemRow row;
    if (data->GetItemTable() == nullptr || !data->TryGetItem(id, row) || row.refs == nullptr || row.refs->GetLength() == 0)
        return 0;
    return row.refs->At(0).kind;
}

// Pieces that make up one use of a kind-116 item. It can be 0, so callers test it before dividing
// by it.
int32_t UnitSize(const TableEntryRecord* entry)
{
    return entry->get_NeededCount();
}
} // namespace

void BagMgr::SetAmountPicker(void (*picker)(const AmountPick&))
{
    s_AmountPicker = picker;
}

// Refuses a null entry, a level that is too low and an empty stack in that order, then tries to
// send without a question. The amount question follows only when TryUseDirectly returns false.
void BagMgr::UseItem(TableEntryRecord* entry)
{
    if (entry == nullptr)
        return;
    // Stored before the checks, because the helpers below, the later amount answer and the result
    // handlers all read currentItem instead of taking a parameter. It stays set when the use is
    // refused.
    currentItem = entry;
    if (PlayerDataMgr::get_Instance()->GetLevel() < entry->get_RequiredLevel())
    {
        Tip(kLevelTooLowText);
        return;
    }
    if (entry->get_Count() == 0)
        return;
    const int32_t owned = CountOfId(entry->get_Id());
    if (!TryUseDirectly(owned))
        AskUseAmount(owned);
}

// True means the use has been dealt with, either sent or refused with a message; false hands it on
// to AskUseAmount.
bool BagMgr::TryUseDirectly(int32_t owned)
{
    const uint8_t kind = currentItem->get_Kind();
    if (kind == kUnitKind)
    {
        const int32_t unit = UnitSize(currentItem);
        // Whole-number division: with a unit of 10, holding 10 to 19 pieces gives 1 and is sent at
        // once, while 20 gives 2 and leads to the question. Holding 9 gives 0 and also goes on to
        // AskUseAmount, whose block check catches it. The zero test must stay first, as it guards
        // the division.
        if (unit == 0 || owned / unit != 1)
            return false;
        // A blocked use still returns true; returning false would make AskUseAmount repeat the
        // check and show the same message twice.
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
    if (kind == 166 || kind == 184 || kind == 194)
    {
        // Only a single held piece skips the question; with 2 or more the player chooses the
        // amount.
        if (owned != 1)
            return false;
        if (!CheckUseBlocked(1))
            SendUse(1);
        return true;
    }
    return false;
}

// Builds the amount question for currentItem. The block check runs first, so no question opens for
// a use that is already refused.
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
        // For kind 116 the player picks whole units, not pieces: 95 pieces with a unit of 30 allow
        // at most 3. A unit of 0 gives a maximum of 0, below the minimum of 1, so
        // OnUseAmountChosen then refuses every answer.
        pick.maximum = unit == 0 ? 0 : owned / unit;
    }
    else
    {
        const int32_t limit = currentItem->get_Kind() == 194 ? kKind194Limit : kOtherKindLimit;
        // The smaller of the amount held and the limit: 60 pieces of kind 194 offer 50, 60 of
        // another kind offer 60, and 300 of another kind offer 255.
        pick.maximum = owned < limit ? owned : limit;
        const NuvraEngine::Color grade = ColorTable::GetGradeColor(currentItem->get_Quality());
        System::String* name = TextUtil::Colorize(currentItem->get_Name(), grade.r, grade.g, grade.b, grade.a);
        pick.text = System::StringFormatter::Format(
            TextUtil::GetText(kAmountPickText),
            {name, System::String::NewUtf8(kAmountPickPart), Runtime::Box<int32_t>(pick.maximum)});
    }
    selectPending = false;
    ShowAmountPick(pick);
}

void BagMgr::ShowAmountPick(const AmountPick& pick)
{
    // Stored before the picker is called, so a picker that answers at once is already checked
    // against this pick's bounds.
    lastPick = pick;
    if (s_AmountPicker != nullptr)
        s_AmountPicker(pick);
}

// Takes the picker's answer and checks it again against the last pick shown. The amount counts
// units for kind 116 and pieces for the other kinds.
void BagMgr::OnUseAmountChosen(int32_t amount)
{
    if (currentItem == nullptr || amount < lastPick.minimum || amount > lastPick.maximum)
        return;
    // Units become pieces here: 3 units of 30 send 90. The product is formed in 64 bits so that it
    // cannot overflow before the range test below.
    const int64_t pieces = currentItem->get_Kind() == kUnitKind ? static_cast<int64_t>(amount) * UnitSize(currentItem) : amount;
    // The request carries 16 bits: a larger amount is refused, never cut.
    if (pieces <= 0 || pieces > 0xFFFF)
        return;
    SendUse(static_cast<int32_t>(pieces));
}

// Returns true when the use must not go on, having already shown the tip or dialog that says why,
// so callers add no message. The amount is in pieces, also for kind 116. Kinds other than 116 and
// 194 are not blocked here.
bool BagMgr::CheckUseBlocked(int32_t amount)
{
    const uint8_t kind = currentItem->get_Kind();
    if (kind == kUnitKind)
    {
        const uint8_t target = UseTarget(currentItem->get_Id());
        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        // The order decides which message appears: a full role list is reported before too few
        // pieces, and too few pieces before a full bag.
        if (target == 1 && player->CountOccupiedUnits() >= player->GetUnitCapacity())
        {
            PromptMgr::get_Instance()->ShowTwoButtonDialog(TextUtil::GetText(kFullTitleText), TextUtil::GetText(kRosterFullText),
                                                           nullptr, 0, nullptr, 0, TextUtil::GetText(kRosterButtonText),
                                                           kUseDialogStyle);
            return true;
        }
        if (amount < UnitSize(currentItem))
        {
            Tip(kBelowUnitText);
            return true;
        }
        if ((target == 2 || target == 3) && IsFull())
        {
            ShowBagFullDialog();
            return true;
        }
        return false;
    }
    if (kind == 194)
    {
        const int32_t free = GetFreeSlots();
        // The overflow question is put for no more pieces than there are free places: using 10
        // with 4 places free tests 4.
        const int32_t capped = amount < free ? amount : free;
        if (WouldOverflow(currentItem->get_Id(), capped) || IsFull())
        {
            ShowBagFullDialog();
            return true;
        }
    }
    return false;
}

void BagMgr::ShowBagFullDialog()
{
    PromptMgr::get_Instance()->ShowThreeButtonDialog(TextUtil::GetText(kFullTitleText), TextUtil::GetText(kBagFullText),
                                                     nullptr, 0, nullptr, 0, TextUtil::GetText(kBagButtonText), nullptr,
                                                     0, TextUtil::GetText(kShowBagButtonText), kUseDialogStyle);
}

void BagMgr::SendUse(int32_t amount)
{
    // This range test is what keeps the narrowing casts to 16 bits below from changing the amount.
    if (currentItem == nullptr || currentItem->get_Count() == 0 || amount < 0 || amount > 0xFFFF)
        return;
    // The count is noted before the request goes out, because OnOpenedResult receives no amount
    // and works out its message from it.
    if (currentItem->get_Kind() == kOpenedKind)
    {
        openedCount = static_cast<uint16_t>(amount);
        openedPending = true;
    }
    // The id is written before the amount, and both before Send; this order is the layout of the
    // request.
    PacketCodec::WriteUInt16(currentItem->get_Id());
    PacketCodec::WriteUInt16(static_cast<uint16_t>(amount));
    NetClient::Send(kLayoutGroup, kUseSubtype, true);
}

// Tells the player what an opened kind-166 item gave, worked out from the item's row and the count
// noted by SendUse.
void BagMgr::OnOpenedResult()
{
    if (currentItem == nullptr || currentItem->get_Kind() != kOpenedKind || !openedPending)
        return;
    // Cleared at once, so another result without a new use shows nothing.
    openedPending = false;
    DataMgr* data = DataMgr::get_Instance();
    ItemRow row;
    // Starts zeroed, so without a row or a reference the amount in the message is 0.
    ItemRefEntry use{};
    if (data->GetItemTable() != nullptr && data->TryGetItem(currentItem->get_Id(), row) && row.refs != nullptr &&
        row.refs->GetLength() > 0)
        use = row.refs->At(0);
    // An obtained item the table does not hold is named by the empty text.
    ItemRow obtained;
    // The reference's kind serves as an item id here, unlike in UseTarget, where it selects a
    // destination.
    System::String* name = data->GetItemTable() != nullptr && data->TryGetItem(use.kind, obtained)
                               ? TextUtil::GetText(obtained.nameText)
                               : TextUtil::GetEmptyText();
    // The amount per item times the items opened: a reference amount of 5 with 3 opened shows 15.
    const int32_t amount = static_cast<int32_t>(use.amount) * static_cast<int32_t>(openedCount);
    PromptMgr::get_Instance()->ShowMessage(
        kTipStyle, System::StringFormatter::Format(TextUtil::GetText(kOpenedText), {name, Runtime::Box<int32_t>(amount)}));
}

// Only kind 184 gets a tip. The kind is read from currentItem, the item last passed to UseItem.
void BagMgr::OnItemUsed()
{
    if (currentItem != nullptr && currentItem->get_Kind() == 184)
        Tip(kUsedEffectText);
}
