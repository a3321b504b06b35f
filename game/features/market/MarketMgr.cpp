/*
 * Keeps the client's state of the market behind window 74 and turns the player's clicks into
 * requests. Selling runs from BeginSell through one or two dialogs to ConfirmSell and SendSell,
 * each step finding the goods again through sellIndex; buying and withdrawing send the listing at
 * resultIndex. The reply handlers fill results and ownListings, which are then read by row.
 * Category rows start as kinds and expand into filters, and a clicked filter sets filterValue and
 * page for the next query. OnInit has to fill the kinds and filters before BuildCategoryRows has
 * anything to list.
 */
#include "game/features/market/MarketMgr.h"


#include "engine/scripting/api/core/Debug.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/ItemRow.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/ui/UIMgr.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/features/progress/TierTableMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/StringFormatter.h"
#include "platform/runtime/System/DateTime.h"
#include "platform/runtime/System/String.h"

#include <cmath>
#include <iterator>
#include <limits>

namespace
{
// The feature's constant tables: the listing fee per grade 1-5, the three top-level kinds with
// their names, and the filters under kinds 101 and 110 (256 and 257 stand for all of the kind).
constexpr uint16_t kGradeFees[5] = {100, 200, 500, 1000, 2000};
// The value and text tables are parallel, paired by position, so a new entry needs a place in
// both: kFilterValuesA[3] is 103 and its name is kFilterTextsA[3], text 20198.
constexpr uint16_t kKindIds[3] = {101, 110, 151};
constexpr uint32_t kKindTextIds[3] = {20194, 20127, 20474};
constexpr uint16_t kFilterValuesA[9] = {256, 101, 102, 103, 104, 105, 106, 107, 108};
constexpr uint32_t kFilterTextsA[9] = {20195, 20196, 20197, 20198, 20199, 20200, 20201, 20202, 20203};
constexpr uint16_t kFilterValuesB[7] = {257, 110, 111, 112, 113, 114, 115};
constexpr uint32_t kFilterTextsB[7] = {20128, 20129, 20130, 20131, 20132, 20133, 20134};
constexpr uint8_t kSingleFilterValue = 151;
constexpr uint32_t kSingleFilterText = 20474;
constexpr int32_t kSaleFlagA = 27;
constexpr int32_t kSaleFlagB = 28;
constexpr int32_t kPaidSlotAction = 17;
// DateTime ticks of the OLE Automation epoch, 30 December 1899.
constexpr int64_t kOADateEpochTicks = 599264352000000000;
// A tick is 100 nanoseconds, so a day has 24 * 3600 * 10,000,000 of them. The constant is a double
// so that the division keeps the part of the day.
constexpr double kTicksPerDay = 864000000000.0;

void Warn(const char* text)
{
    NuvraEngine::Debug::LogWarning(System::String::NewUtf8(text));
}

void ShowText(uint32_t id)
{
    TextUtil::ShowTip(MarketMgr::kMessageStyle, TextUtil::GetText(id));
}

uint32_t PlayerCurrency()
{
    return PlayerDataMgr::get_Instance()->GetResourceAmount(MarketMgr::kCurrencyKind);
}

// Makes a delegate of type D that calls the member function F on the given manager. The cast holds
// because the delegate is created with D's own runtime class.
template <class D, auto F>
D* Bound(MarketMgr* self)
{
    return static_cast<D*>(System::Delegate::Of<F>(Runtime::ClassOf<D>(), self));
}

// Gives a member function the static shape a dialog button calls. The delegate carries no target;
// the manager is fetched when the button is pressed.
template <void (MarketMgr::*F)()>
void RunOnMarket(System::Object*, int32_t)
{
    (MarketMgr::get_Instance()->*F)();
}

template <void (MarketMgr::*F)()>
DialogCallback* Button()
{
    return static_cast<DialogCallback*>(
        System::Delegate::Of<&RunOnMarket<F>>(Runtime::ClassOf<DialogCallback>(), nullptr));
}

void AmountChosen(System::Object*, int32_t amount)
{
    MarketMgr::get_Instance()->OnSellAmountChosen(amount);
}

bool ConfirmOneButton()
{
    return MarketMgr::get_Instance()->ConfirmSellOne();
}

bool ConfirmAmountButton()
{
    return MarketMgr::get_Instance()->ConfirmSellAmount();
}

// Drops the result of F, since a dialog callback returns nothing. A refused sale is reported by
// ConfirmSell or SendSell themselves, where they have something to show.
template <bool (*F)()>
void RunConfirm(System::Object*, int32_t)
{
    F();
}

template <bool (*F)()>
DialogCallback* ConfirmButton()
{
    return static_cast<DialogCallback*>(System::Delegate::Of<&RunConfirm<F>>(Runtime::ClassOf<DialogCallback>(), nullptr));
}

// A dialog of three buttons whose only answering one is the third.
void AskToConfirm(uint32_t title, System::String* text, DialogCallback* confirm)
{
    PromptMgr::get_Instance()->ShowThreeButtonDialog(TextUtil::GetText(title), text, nullptr, 0, nullptr, 0,
                                                     TextUtil::GetEmptyText(), confirm, 0, TextUtil::GetEmptyText(), 0);
}

// Boxed as 64-bit signed, so an amount past 2,147,483,647 is not formatted as negative:
// 3,000,000,000 stays 3,000,000,000.
System::Object* BoxUInt(uint32_t value)
{
    return Runtime::Box<int64_t>(static_cast<int64_t>(value));
}
} // namespace

// Creates the lists up front; the methods below use them without a null check, except for
// sellable, which GetSellableCount tests.
MarketMgr::MarketMgr()
    : results(Runtime::New<Listings>()), ownListings(Runtime::New<Listings>(kMaxOwnListings)),
      categoryRows(Runtime::New<Rows>()), kinds(Runtime::New<Filters>()), filters(Runtime::New<Filters>()),
      sellable(Runtime::New<Sellable>())
{
    pendingGoods = PlayerRowRecord::NewRow();
}

void MarketMgr::OnInit()
{
    // The kind entries carry value 0; only their kind and text are used when BuildCategoryRows
    // makes rows of them.
    for (int32_t i = 0; i < 3; ++i)
        kinds->Add(MarketFilterEntry{kKindIds[i], 0, kKindTextIds[i]});
    // Reversed here, because expanding a kind inserts each filter right below the kind row: the
    // rows then read in the order of the tables above.
    for (int32_t j = static_cast<int32_t>(std::size(kFilterValuesA)) - 1; j >= 0; --j)
        filters->Add(MarketFilterEntry{kKindIds[0], kFilterValuesA[j], kFilterTextsA[j]});
    for (int32_t k = static_cast<int32_t>(std::size(kFilterValuesB)) - 1; k >= 0; --k)
        filters->Add(MarketFilterEntry{kKindIds[1], kFilterValuesB[k], kFilterTextsB[k]});
    // Kind 151 has a single filter whose value equals the kind's own id, one of the cases for
    // which FindKindRow compares the row type too.
    filters->Add(MarketFilterEntry{kKindIds[2], kSingleFilterValue, kSingleFilterText});
}

WindowBase* MarketMgr::GetWindow74()
{
    // A missing UI manager counts as a closed window, so callers need only one null test.
    return UIMgr::HasInstance() ? UIMgr::get_Instance()->GetWindow(kWindowId) : nullptr;
}

void MarketMgr::OpenWindow(int32_t mode)
{
    // The sale slot's price (paid action 17) is asked for by the main screen's market button
    // before it calls here.
    windowMode = mode;
    if (!UIMgr::HasInstance())
        return;
    auto* args = System::ArrayOf<int32_t>::New(1);
    args->At(0) = mode;
    UIMgr::get_Instance()->OpenWindow(kWindowId, args);
}

void MarketMgr::OpenWindowForItem(int32_t mode, const MarketGoods& goods)
{
    // The goods are kept here until a filter row is clicked; OnFilterRowClicked then searches for
    // exactly these goods instead of the whole filter.
    pendingGoods = goods.goods;
    pendingInstanceId = goods.instanceId;
    DataMgr* data = DataMgr::get_Instance();
    // Without an item table the kind is 0, which the next line sorts under tab 2.
    const uint8_t kind = data->GetItemTable() != nullptr ? data->GetItem(goods.goods.id).type : 0;
    // Kinds 101 to 109 give tab 0, 110 to 115 tab 1 and all others tab 2: kind 104 gives 0, kind
    // 112 gives 1, kind 151 gives 2.
    tabIndex = kind >= 101 && kind <= 109 ? 0 : (kind >= 110 && kind <= 115 ? 1 : 2);
    itemKind = kind;
    // Set before the window opens, so that whatever runs during the opening already finds the
    // pending goods.
    pendingItem = true;
    OpenWindow(mode);
}

int32_t MarketMgr::GetSellableCount() const
{
    return sellable != nullptr ? sellable->GetCount() : 0;
}

// Clears entry first, so a caller never sees an old pointer after a false. True only says that the
// index is inside the list, which is why callers test the entry for null as well.
bool MarketMgr::TryGetSellable(int32_t index, TableEntryRecord*& entry) const
{
    entry = nullptr;
    if (index < 0 || index >= GetSellableCount())
        return false;
    entry = sellable->Get(index);
    return true;
}

void MarketMgr::AddResult(const MarketListing& listing)
{
    results->Add(listing);
}

void MarketMgr::ClearResults()
{
    results->Clear();
}

int32_t MarketMgr::GetResultCount() const
{
    return results->GetCount();
}

bool MarketMgr::TryGetResult(int32_t index, MarketListing& listing) const
{
    listing = MarketListing{};
    if (index < 0 || index >= results->GetCount())
        return false;
    listing = results->Get(index);
    return true;
}

void MarketMgr::SetOwnListing(uint8_t slot, const MarketListing& listing)
{
    if (slot >= kMaxOwnListings)
        return;
    // The sell page's rows are the sale slots: a listing stays in the row of its slot, the slots
    // before it that the message skipped read as empty.
    while (ownListings->GetCount() <= slot)
        ownListings->Add(MarketListing{});
    // The loop above has made the row exist, which Set needs. Slot 3 arriving in an empty list
    // gives four rows, 0 to 2 zeroed, and sets bit 3 of the mask (value 8).
    ownListings->Set(slot, listing);
    ownSlotMask = static_cast<uint8_t>(ownSlotMask | (1u << slot));
}

void MarketMgr::ClearOwnListings()
{
    // Rows and mask are cleared together: the mask tells which rows hold a real listing, and a bit
    // left behind would be counted by GetOwnListingCount.
    ownListings->Clear();
    ownSlotMask = 0;
}

// Counts the bits of the mask, not the rows, because the list also holds padding rows. With slots
// 0, 2 and 4 filled the mask is 21 and the count 3, while the list has 5 rows.
int32_t MarketMgr::GetOwnListingCount() const
{
    int32_t count = 0;
    for (int32_t slot = 0; slot < kMaxOwnListings; ++slot)
        count += (ownSlotMask >> slot) & 1;
    return count;
}

bool MarketMgr::TryGetOwnListing(int32_t index, MarketListing& listing) const
{
    listing = MarketListing{};
    if (index < 0 || index >= ownListings->GetCount())
        return false;
    listing = ownListings->Get(index);
    // A padding row is zeroed, so its listing id of 0 marks the slot as empty although the index
    // is inside the list.
    return listing.listingId != 0;
}

void MarketMgr::OnResultRowFilled(int32_t index)
{
    if (index < GetShownRowCount())
        return;
    QueryFilter(filterValue);
    ++page;
}

uint8_t MarketMgr::GetSaleSlotCount() const
{
    // Slot 0 is always open, slots 1 and 2 open with the bought levels, 3 and 4 with the flags.
    const PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // The bought levels count for at most two slots. With extraSlots 3, flag 27 set and flag 28
    // not, the result is 1 + 2 + 1 = 4; the highest possible is 5.
    const int32_t levels = extraSlots < 2 ? extraSlots : 2;
    return static_cast<uint8_t>(1 + levels + (player->IsFlagSet(kSaleFlagA) ? 1 : 0) +
                                (player->IsFlagSet(kSaleFlagB) ? 1 : 0));
}

bool MarketMgr::CannotAfford() const
{
    MarketListing listing;
    // A balance equal to the price is enough. Without a result at resultIndex the answer is false,
    // so false alone does not prove that there is something to buy.
    return TryGetResult(resultIndex, listing) && PlayerCurrency() < listing.price;
}

bool MarketMgr::IsOwnListing() const
{
    MarketListing listing;
    // As in CannotAfford, false also covers the case of no result at resultIndex.
    return TryGetResult(resultIndex, listing) && listing.sellerId == PlayerDataMgr::get_Instance()->GetPlayerId();
}

void MarketMgr::ShowNotEnoughCurrency() const
{
    ShowText(kNotEnoughText);
}

void MarketMgr::ShowOwnListing() const
{
    ShowText(kOwnListingText);
}

// Every refusal comes before the first write, so a sale that is not sent leaves no bytes behind in
// the codec's shared body. False means that nothing was sent.
bool MarketMgr::SendSell(int32_t amount)
{
    TableEntryRecord* entry = nullptr;
    if (!TryGetSellable(sellIndex, entry) || entry == nullptr)
        return false;
    // Raises the field itself, not a copy, so the higher price stays in force after this call.
    if (price < kMinimumPrice)
        price = kMinimumPrice;
    // The server multiplies price and amount: a total past 32 bits would wrap there.
    if (amount <= 0)
        return false;
    // Both factors are widened before multiplying, or the product would wrap before it is
    // compared. A price of 100,000 and an amount of 50,000 make 5,000,000,000, above the limit of
    // 4,294,967,295, and are refused.
    if (static_cast<uint64_t>(price) * static_cast<uint64_t>(amount) > std::numeric_limits<uint32_t>::max())
    {
        // The same refusal as a price the player typed that is no 32-bit number.
        TextUtil::ShowTip(kMessageStyle, TextUtil::GetText(kBadPriceText));
        return false;
    }
    // The order and width of these writes are the request's wire format. The goods are named by
    // their slot id, not by the item id or the row index.
    PacketCodec::WriteSByte(1);
    PacketCodec::WriteInt32(entry->get_SlotId());
    PacketCodec::WriteUInt32(static_cast<uint32_t>(amount));
    PacketCodec::WriteUInt32(price);
    NetClient::Send(kGroup, kSellSubtype, true);
    return true;
}

// Here resultIndex is a sale slot, the row in ownListings; SendBuy reads the same field as a row
// of the search results. The caller has to have set it for the list it means.
void MarketMgr::SendWithdraw()
{
    // A slot the last own-listings message left out holds nothing to withdraw.
    if (resultIndex < 0 || resultIndex >= ownListings->GetCount() || ((ownSlotMask >> resultIndex) & 1) == 0)
        return;
    PacketCodec::WriteUInt32(ownListings->Get(resultIndex).listingId);
    NetClient::Send(kGroup, kWithdrawSubtype, true);
}

// Checks only that the row exists. Price and ownership are separate questions, answered by
// CannotAfford and IsOwnListing, and are not asked here.
void MarketMgr::SendBuy()
{
    if (resultIndex < 0 || resultIndex >= results->GetCount())
        return;
    PacketCodec::WriteUInt32(results->Get(resultIndex).listingId);
    NetClient::Send(kGroup, kBuySubtype, true);
}

void MarketMgr::SendQuery(uint8_t lowest, uint8_t highest, uint8_t pageNumber)
{
    PacketCodec::WriteByte(lowest);
    PacketCodec::WriteByte(highest);
    PacketCodec::WriteByte(pageNumber);
    NetClient::Send(kGroup, kSearchSubtype, true);
}

// Sends the same subtype as SendQuery with a longer body: a count, the ids and, when not 0, the
// instance id. A null ids array counts as empty and still sends its count of 0.
bool MarketMgr::SendQueryForGoods(uint8_t lowest, uint8_t highest, uint8_t pageNumber, System::ArrayOf<uint16_t>* ids,
                                  uint32_t instanceId)
{
    const int32_t count = ids != nullptr ? ids->GetLength() : 0;
    // The count travels in one byte: 256 would be written as 0 while the ids followed. The test
    // stands before the writes, so a refusal leaves the body untouched.
    if (count >= 256)
        return false;
    PacketCodec::WriteByte(lowest);
    PacketCodec::WriteByte(highest);
    PacketCodec::WriteByte(pageNumber);
    PacketCodec::WriteByte(static_cast<uint8_t>(count));
    for (int32_t i = 0; i < count; ++i)
        PacketCodec::WriteUInt16(ids->At(i));
    // The instance id is left out altogether when it is 0, so the body is then four bytes shorter.
    if (instanceId != 0)
        PacketCodec::WriteUInt32(instanceId);
    NetClient::Send(kGroup, kSearchSubtype, true);
    return true;
}

// Turns a filter value into the range of kinds to search, both ends sent, and asks for the current
// page. The two values for a whole kind are tested first, because otherwise they would not get
// their own ranges. A single kind is sent as both ends, and whatever is left, negative values
// included, becomes kSetKind to 254.
void MarketMgr::QueryFilter(int32_t value)
{
    uint8_t lowest = 0;
    uint8_t highest = 0;
    if (value == kAllOfKindA)
    {
        lowest = 101;
        highest = 109;
    }
    else if (value == kAllOfKindB)
    {
        lowest = 110;
        highest = 115;
    }
    else if (value >= 0 && value < kSetKind)
    {
        lowest = highest = static_cast<uint8_t>(value);
    }
    else
    {
        lowest = kSetKind;
        highest = 254;
    }
    SendQuery(lowest, highest, page);
}

uint16_t MarketMgr::GetGradeFee(uint8_t grade) const
{
    // Grades count from 1 and the table from 0: grade 3 reads index 2, a fee of 500. Any other
    // grade gives 0, so callers that charge the fee have to check the grade themselves.
    return grade >= 1 && grade <= std::size(kGradeFees) ? kGradeFees[grade - 1] : 0;
}

bool MarketMgr::ConfirmSellOne()
{
    return ConfirmSell(1);
}

bool MarketMgr::ConfirmSellAmount()
{
    return ConfirmSell(sellAmount);
}

bool MarketMgr::ConfirmSell(int32_t amount)
{
    TableEntryRecord* entry = nullptr;
    if (!TryGetSellable(sellIndex, entry) || entry == nullptr)
        return false;
    // The grade is checked before the fee, because GetGradeFee gives 0 for an unknown grade and
    // every balance would cover that.
    const uint8_t grade = entry->get_Grade();
    if (grade < 1 || grade > std::size(kGradeFees))
    {
        Warn("Market sale refused: the goods' grade has no listing fee");
        return false;
    }
    // Only the listing fee is needed to sell; a balance equal to it is enough. A player with 499
    // is refused at grade 3 and one with 500 goes on to SendSell.
    if (PlayerCurrency() < GetGradeFee(grade))
    {
        ShowText(kNotEnoughText);
        return false;
    }
    return SendSell(amount);
}

bool MarketMgr::IsBuyingUnlocked()
{
    // While there is no tier table manager, buying counts as locked.
    return TierTableMgr::HasInstance() && TierTableMgr::get_Instance()->IsFlagNumberSet(kMarketFunctionBit);
}

void MarketMgr::ShowLockedDialog()
{
    PromptMgr::get_Instance()->ShowTwoButtonDialog(TextUtil::GetText(kLockedTitle), TextUtil::GetText(kLockedText),
                                                   nullptr, 0, Button<&MarketMgr::OpenWindow83>(), 0,
                                                   TextUtil::GetText(kLockedButton), 0);
}

void MarketMgr::OpenWindow83()
{
    if (UIMgr::HasInstance())
        UIMgr::get_Instance()->OpenWindow(kShopWindowId, nullptr);
}

// Goods of kinds 101 to 115 are sold singly and go straight to the confirmation. Other goods first
// ask for an amount, and OnSellAmountChosen then shows the same confirmation. Nothing is sent from
// here.
void MarketMgr::BeginSell()
{
    TableEntryRecord* entry = nullptr;
    if (!TryGetSellable(sellIndex, entry) || entry == nullptr)
        return;
    const uint8_t kind = entry->get_Kind();
    if (kind >= 101 && kind <= 115)
    {
        AskToConfirm(kSellTitle,
                     System::StringFormatter::Format(TextUtil::GetText(kSellText),
                                                     {entry->get_Name(), BoxUInt(price),
                                                      BoxUInt(GetGradeFee(entry->get_Grade()))}),
                     ConfirmButton<&ConfirmOneButton>());
        return;
    }
    // The number dialog is bounded by what the bag holds of this id and by kMaxSellAmount,
    // whichever is smaller: owning 7 with a higher maximum offers 1 to 7.
    const int32_t owned = BagMgr::get_Instance()->CountOfId(entry->get_Id());
    PromptMgr::get_Instance()->ShowNumberDialog(
        TextUtil::GetText(kAmountTitle), TextUtil::GetText(kAmountText), 1, std::min(kMaxSellAmount, owned), 1, nullptr,
        static_cast<DialogCallback*>(System::Delegate::Of<&AmountChosen>(Runtime::ClassOf<DialogCallback>(), nullptr)),
        TextUtil::GetEmptyText());
}

void MarketMgr::OnSellAmountChosen(int32_t amount)
{
    // Looked up again instead of being carried over from BeginSell, since the list may have
    // changed while the dialog was open.
    TableEntryRecord* entry = nullptr;
    if (!TryGetSellable(sellIndex, entry) || entry == nullptr)
        return;
    // Kept in a field because the confirm button's callback has no room for it; ConfirmSellAmount
    // reads it back.
    sellAmount = amount;
    // Name and amount are joined first and then take the place the bare name has in the single
    // sale's text, so one text serves both.
    System::String* goods = System::StringFormatter::Format(TextUtil::GetText(kAmountLineText),
                                                            {entry->get_Name(), Runtime::Box<int32_t>(sellAmount)});
    AskToConfirm(kSellTitle,
                 System::StringFormatter::Format(TextUtil::GetText(kSellText),
                                                 {goods, BoxUInt(price), BoxUInt(GetGradeFee(entry->get_Grade()))}),
                 ConfirmButton<&ConfirmAmountButton>());
}

void MarketMgr::BeginBuySlot()
{
    // The cost is read anew at each attempt, before the limit test, so slotCost is current even
    // when no dialog follows.
    slotCost = PaidActionMgr::get_Instance()->GetCostAmount(kSlotAction);
    if (extraSlots == extraSlotLimit)
    {
        ShowText(kNoMoreSlotsText);
        return;
    }
    AskToConfirm(kSlotTitle,
                 System::StringFormatter::Format(TextUtil::GetText(kSlotText), {Runtime::Box<int32_t>(slotCost)}),
                 Button<&MarketMgr::PerformBuySlot>());
}

void MarketMgr::PerformBuySlot()
{
    // No payload: an empty body is detached, so no earlier request's bytes travel with it.
    PacketCodec::DetachBody();
    // The answer comes back to OnSlotBought on this manager.
    PaidActionMgr::get_Instance()->PerformWithData(kSlotAction, PacketCodec::GetDetached(),
                                                   Bound<ActionCallback, &MarketMgr::OnSlotBought>(this), 0);
}

void MarketMgr::OnSlotBought(bool ok, int32_t action)
{
    // A failed purchase or the answer to another paid action changes nothing and shows nothing.
    if (!ok || action != kSlotAction)
        return;
    PaidActionMgr::get_Instance()->RequestOne(kSlotAction, nullptr, false, 0);
    ShowText(kSlotBoughtText);
    // Window 74's current page would be told to update here.
}

void MarketMgr::RequestSlotInfo()
{
    PlayerVarMgr::get_Instance()->RequestOneOf4_106(kSlotVariable, Bound<PairVarCallback, &MarketMgr::OnSlotInfo>(this));
}

void MarketMgr::OnSlotInfo(bool ok, PairVarEntries* values)
{
    PairVarEntry entry{};
    // A failed answer, or one without the slot variable, leaves both counts as they were.
    if (!ok || values == nullptr || !values->TryGetValue(kSlotVariable, entry))
        return;
    // The first value is the number bought and the second its limit; BeginBuySlot refuses once the
    // two are equal.
    extraSlots = entry.first;
    extraSlotLimit = entry.second;
}

int32_t MarketMgr::FindKindRow(uint16_t kind) const
{
    for (int32_t i = 0; i < categoryRows->GetCount(); ++i)
    {
        const MarketCategoryRow& row = categoryRows->Get(i);
        // The type has to match as well, since filter rows share ids with kinds: 101 is both a
        // kind and a filter below it. By id alone a filter row could be taken for a kind.
        if (row.type == MarketCategoryRow::kKindRow && row.id == kind)
            return i;
    }
    return -1;
}

void MarketMgr::BuildCategoryRows(void (*done)())
{
    // With keepState set the present rows stay, expanded kinds included, and done is not called.
    if (keepState)
        return;
    categoryRows->Clear();
    for (int32_t i = 0; i < kinds->GetCount(); ++i)
    {
        const MarketFilterEntry& kind = kinds->Get(i);
        // A kind that already has a row is skipped, so ids of kind rows stay unique and
        // FindKindRow has one answer.
        if (FindKindRow(kind.kind) < 0)
            categoryRows->Add(MarketCategoryRow{MarketCategoryRow::kKindRow, kind.kind, false,
                                                TextUtil::GetText(kind.textId), &KindRowClicked});
    }
    if (done != nullptr)
        done();
}

// Opens or closes a kind in the flat row list. The expanded argument is the state before the click
// and has to match the rows: passing false for an open kind would insert its filters a second
// time.
void MarketMgr::OnKindRowClicked(uint16_t kind, bool expanded)
{
    const int32_t at = FindKindRow(kind);
    if (at < 0)
        return;
    // The row is changed in a copy, which has to be written back with Set to take effect.
    MarketCategoryRow row = categoryRows->Get(at);
    row.selected = !expanded;
    categoryRows->Set(at, row);
    if (expanded)
    {
        // The kind's filters are the unbroken run of filter rows right below it. The index stays
        // at + 1, since each removal moves the next row up; the run ends at the next kind row or
        // the end of the list.
        while (at + 1 < categoryRows->GetCount() && categoryRows->Get(at + 1).type == MarketCategoryRow::kFilterRow)
            categoryRows->RemoveAt(at + 1);
        return;
    }
    for (int32_t i = 0; i < filters->GetCount(); ++i)
    {
        const MarketFilterEntry& filter = filters->Get(i);
        if (filter.kind != kind)
            continue;
        // Inserting always at the same place turns the stored order round: of kind 101's filters
        // 108 goes in first and 256 last, so 256 ends up on top. The selected state comes from
        // filterValue, so a closed and reopened kind still shows the current choice.
        categoryRows->Insert(at + 1, MarketCategoryRow{MarketCategoryRow::kFilterRow, filter.value,
                                                       filterValue == filter.value, TextUtil::GetText(filter.textId),
                                                       &FilterRowClicked});
    }
}

// A click on the row already selected does nothing, so it sends no second query. Otherwise the
// clicked row becomes the only selected filter among all rows, whichever kind it belongs to.
void MarketMgr::OnFilterRowClicked(uint16_t value, bool selected)
{
    if (selected)
        return;
    for (int32_t i = 0; i < categoryRows->GetCount(); ++i)
    {
        MarketCategoryRow row = categoryRows->Get(i);
        if (row.type != MarketCategoryRow::kFilterRow)
            continue;
        row.selected = row.id == value;
        categoryRows->Set(i, row);
    }
    filterValue = value;
    // A new filter starts at the first page, and has to do so before QueryFilter, which sends
    // page.
    page = 0;
    if (!pendingItem)
    {
        QueryFilter(value);
        return;
    }
    // The first filter click after OpenWindowForItem searches for the pending goods by id and
    // kind. The flag is then cleared, so the next click is an ordinary filter search.
    auto* ids = System::ArrayOf<uint16_t>::New(1);
    ids->At(0) = pendingGoods.id;
    const uint8_t kind = static_cast<uint8_t>(itemKind);
    SendQueryForGoods(kind, kind, 0, ids, pendingInstanceId);
    pendingItem = false;
}

void MarketMgr::KindRowClicked(NuvraEngine::GameObject*, uint16_t id, bool selected)
{
    get_Instance()->OnKindRowClicked(id, selected);
}

// Static, because a row stores a plain function pointer; the row's id and selected state come in
// as arguments.
void MarketMgr::FilterRowClicked(NuvraEngine::GameObject*, uint16_t id, bool selected)
{
    get_Instance()->OnFilterRowClicked(id, selected);
}

int32_t MarketMgr::GetCategoryRowCount() const
{
    return categoryRows->GetCount();
}

MarketCategoryRow MarketMgr::GetCategoryRow(int32_t index) const
{
    if (index < 0 || index >= categoryRows->GetCount())
        return MarketCategoryRow{};
    return categoryRows->Get(index);
}

// Picks a text for the time left until date, given in days since the OLE Automation epoch. The
// server's ticks are brought to the same scale, and the difference in days times 1440 gives
// minutes. At 45000.0 now, a date of 45000.0625 is 90 minutes away and gives text 21081.
uint32_t MarketMgr::GetRemainingTimeTextId(double date)
{
    const double now =
        static_cast<double>(DataMgr::get_Instance()->GetServerNow().GetTicks() - kOADateEpochTicks) / kTicksPerDay;
    const double minutes = (date - now) * 1440.0;
    // A date that is not a number counts as past.
    if (!(minutes >= 30.0))
        return 21083;
    // The limits rise, so each test needs only its upper bound; a value exactly on a limit belongs
    // to the longer time, 60 minutes to 21081.
    if (minutes < 60.0)
        return 21082;
    if (minutes < 180.0)
        return 21081;
    if (minutes < 1440.0)
        return 21080;
    if (minutes < 2880.0)
        return 21079;
    return 21078;
}

System::String* MarketMgr::GetRemainingTimeText(double date)
{
    return TextUtil::GetText(GetRemainingTimeTextId(date));
}

void MarketMgr::RegisterClass(Runtime::ClassBuilder<MarketMgr>& builder)
{
    builder.Field("extraSlots", &MarketMgr::extraSlots);
    builder.Field("extraSlotLimit", &MarketMgr::extraSlotLimit);
    builder.Field("page", &MarketMgr::page);
    builder.Field("price", &MarketMgr::price);
    builder.Field("sellIndex", &MarketMgr::sellIndex);
    builder.Field("resultIndex", &MarketMgr::resultIndex);
    builder.Field("filterValue", &MarketMgr::filterValue);
    builder.Field("tabIndex", &MarketMgr::tabIndex);
    builder.Field("itemKind", &MarketMgr::itemKind);
    builder.Field("keepState", &MarketMgr::keepState);
    builder.Field("pendingItem", &MarketMgr::pendingItem);
    builder.Field("windowMode", &MarketMgr::windowMode);
    builder.Field("slotCost", &MarketMgr::slotCost);
    builder.Field("sellAmount", &MarketMgr::sellAmount);
    builder.Field("results", &MarketMgr::results);
    builder.Field("ownListings", &MarketMgr::ownListings);
    builder.Field("ownSlotMask", &MarketMgr::ownSlotMask);
    builder.Field("categoryRows", &MarketMgr::categoryRows);
    builder.Field("kinds", &MarketMgr::kinds);
    builder.Field("filters", &MarketMgr::filters);
    builder.Field("sellable", &MarketMgr::sellable);
}

void RegisterMarketClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registering starts, so a call that comes in during it returns at once, as
    // later calls do.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<MarketListing>(game, "", "MarketListing");
    Runtime::RegisterValueType<MarketFilterEntry>(game, "", "MarketFilterEntry");
    Runtime::RegisterValueType<MarketCategoryRow>(game, "", "MarketCategoryRow");
    Runtime::RegisterClass<MarketMgr, System::Object>(game, "", "MarketMgr");
}
