// The shop manager's purchases: the checks, the most units, the cost and quantity dialogs and
// the purchase request 3/10.
#include "game/features/shop/ShopMgr.h"
#include "game/features/shop/ShopText.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/ItemRow.h"
#include "game/framework/ColorTable.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/bag/ItemTipUtil.h"
#include "game/features/paid/PurchaseOfferMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/shop/PickMgr.h"
#include "game/framework/pay/PayChannelMgr.h"
#include "game/framework/pay/PayGateMgr.h"
#include "engine/scripting/api/core/Debug.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"

#include <cmath>
#include <limits>
#include <string>

namespace
{
constexpr uint32_t kCostTitle = 20005;
constexpr uint32_t kQuantityTitle = 20501;
constexpr uint32_t kCostLabel = 20328;
constexpr uint32_t kBonusLabel = 20329;
constexpr uint32_t kConfirmLabel = 20001;
constexpr uint32_t kBagFullTitle = 28097;
constexpr uint32_t kBagFullText = 38144;
constexpr uint32_t kBagFullButton1 = 38142;
constexpr uint32_t kBagFullButton2 = 38143;
constexpr int32_t kBonusResource = 4;
constexpr int32_t kBonusCostType = 1;

// The resource kinds whose owned amount the shop reads.
bool IsReadableCost(int32_t kind)
{
    // Kinds outside this list count as 0 owned in LoadOwnedCost, so goods priced 1 or more in such
    // a kind end at the shortage prompt in BuyEntry.
    switch (kind)
    {
    case 1:
    case 3:
    case 4:
    case 5:
    case 27:
    case 28:
    case 43:
    case 49: return true;
    default: return false;
    }
}

System::String* Decimal(int64_t value)
{
    return System::String::NewUtf8(std::to_string(value).c_str());
}


void Message(uint32_t text, System::ArrayOf<System::Object*>* args = nullptr)
{
    TextUtil::ShowTip(ShopMgr::kMessageStyle, TextUtil::GetText(text, args));
}

// The method is fixed at compile time and bound to the given manager, so the dialog can call it
// later with itself and the button's value.
template <auto Method>
DialogCallback* Button(ShopMgr* target)
{
    return static_cast<DialogCallback*>(System::Delegate::Of<Method>(Runtime::ClassOf<DialogCallback>(), target));
}

// Static actions have no instance to run on, hence the null target.
template <auto Function>
DialogCallback* StaticButton()
{
    return static_cast<DialogCallback*>(System::Delegate::Of<Function>(Runtime::ClassOf<DialogCallback>(), nullptr));
}

// Callers get no sign of failure: without an item table the row stays all zero, and type 0 is
// neither a gift box nor one of the single-buy kinds.
ItemRow ItemOf(uint16_t id)
{
    ItemRow row{};
    if (DataMgr::get_Instance()->GetItemTable() != nullptr)
        DataMgr::get_Instance()->TryGetItem(id, row);
    return row;
}

// quantity x price, refused (false) when it does not fit a signed 32-bit amount.
bool TotalPrice(int32_t quantity, int32_t price, int32_t& total)
{
    // Widening one factor first makes the multiplication 64-bit, so it cannot wrap before the
    // range test. 255 x 10,000,000 gives 2,550,000,000, above 2,147,483,647, and is refused with
    // total left untouched.
    const int64_t product = static_cast<int64_t>(quantity) * price;
    if (product > std::numeric_limits<int32_t>::max() || product < std::numeric_limits<int32_t>::min())
        return false;
    total = static_cast<int32_t>(product);
    return true;
}
} // namespace

void ShopMgr::SelectAndBuy(int32_t index)
{
    // The selection moves only after this test, so a bad index keeps the earlier one.
    if (Entries == nullptr || index < 0 || index >= Entries->GetCount())
        return;
    SelectedIndex = index;
    BuyEntry();
}

namespace
{
// The tip of a goods item; a gift box's index is remembered.
void ShowTipOf(ShopMgr* shop, uint16_t itemId, int32_t index)
{
    ItemTipUtil::ShowItemTip(itemId);
    // Every item gets its tip, but only a gift box goes on to store the index and set KeepState;
    // for other items the page state and selection stay as they were.
    if (ItemOf(itemId).type != ShopMgr::kGiftKind)
        return;
    shop->PendingIndex = index;
    shop->PurchasePending = true;
    shop->SelectedIndex = index;
    shop->KeepState = true;
}
} // namespace

// The order of the checks decides which message the player sees: locked first, then finished, then
// the payment branch, and only then money. This method sends nothing itself; it ends in a message,
// a payment or a dialog whose button sends the request.
void ShopMgr::BuyEntry()
{
    const ShopGoodsRow row = GetSelectedRow();
    if (IsRequirementUnmet(row))
    {
        Message(kLockedText);
        return;
    }
    if (IsSelectedDone())
    {
        Message(kDoneText);
        return;
    }
    // This must come before LoadOwnedCost: cost type 2 is not a readable kind, so paid goods would
    // read as 0 owned and stop at the shortage prompt.
    if (IsPaidGoods(row))
    {
        BuyPaidGoods(row);
        return;
    }
    LoadOwnedCost(row.value8);
    const int32_t price = GetUnitPrice();
    // Whole units only: 250 owned at a price of 100 gives 2, and 99 owned gives 0. A price below 1
    // counts as 1, which avoids dividing by zero and leads to the single dialog.
    const int32_t affordable = price >= 1 ? OwnedCostAmount / price : 1;
    if (affordable == 0)
    {
        ShowNotEnough(0, row.value8);
        return;
    }
    const ItemRow item = ItemOf(row.itemId);
    // The quantity dialog needs all three: a kind that may be bought in numbers, money for more
    // than one unit, and at least two purchases left under the row's limit.
    if (!IsSingleBuyKind(item.type) && affordable != 1 && !IsNearLimit())
        ConfirmMultiBuy();
    else
        ConfirmSingleBuy();
}

void ShopMgr::BuyPaidGoods(const ShopGoodsRow& row)
{
    // payingGoodsId doubles as the lock: while it is not 0, a second payment cannot replace the
    // goods the running one is for.
    if (payingGoodsId != 0 || !PayGateMgr::get_Instance()->IsPayAllowed())
    {
        NuvraEngine::Debug::LogWarning(System::String::NewUtf8(
            ("Shop: goods " + std::to_string(row.id) + " not bought: a payment is running").c_str()));
        return;
    }
    // Set before the channel is called, because OnGoodsPaymentPaid reads it. A channel reporting
    // success within the call would otherwise find 0 and no request would go out.
    payingGoodsId = row.id;
    PayChannelMgr::Get().PayInSettingsChannel(row.value15);
    // A payment that ended within the call without being paid (nothing configured, no charge
    // record, the Alipay channel, whose service tells the server and not the game) is over.
    if (!PayGateMgr::get_Instance()->IsPaying())
        payingGoodsId = 0;
}

void ShopMgr::OnGoodsPaymentPaid()
{
    ShopMgr* shop = get_Instance();
    // The id is copied and cleared before sending, so a repeated report finds 0 and sends nothing,
    // and the next payment can start.
    const uint16_t goods = shop->payingGoodsId;
    shop->payingGoodsId = 0;
    // The server confirms the paid order's goods and grants them with its reply.
    if (goods != 0)
        shop->SendBuyMessage(goods, 1, true);
}

void ShopMgr::OnGoodsPaymentFailed()
{
    // Forgetting the id sends no request and lets BuyPaidGoods accept the next payment.
    get_Instance()->payingGoodsId = 0;
}

void ShopMgr::OnGoodsPaymentEnded()
{
    get_Instance()->payingGoodsId = 0;
}

// The amount stays in OwnedCostAmount, where GetMultiBuyMaximum reads it without loading it again.
// Load the cost kind of the selected goods before asking for that maximum.
void ShopMgr::LoadOwnedCost(int32_t kind)
{
    // Amounts past the signed range are held as its maximum (an amount never reads negative).
    const uint32_t owned = IsReadableCost(kind) ? PlayerDataMgr::get_Instance()->GetResourceAmount(static_cast<uint8_t>(kind)) : 0;
    OwnedCostAmount = owned > static_cast<uint32_t>(std::numeric_limits<int32_t>::max()) ? std::numeric_limits<int32_t>::max()
                                                                                          : static_cast<int32_t>(owned);
}

int32_t ShopMgr::GetUnitPrice()
{
    return GetSelectedRow().value10;
}

bool ShopMgr::IsSelectedDone()
{
    return IsEntryMarked(GetSelectedRow());
}

bool ShopMgr::IsSingleBuyKind(uint8_t kind)
{
    // The last condition looks at the selected row, not at the argument: a value16 of 2 makes the
    // answer true for whatever kind is passed, so the result depends on the current selection.
    return (kind >= 101 && kind <= 115) || (kind >= 31 && kind <= 41) || GetSelectedRow().value16 == 2;
}

bool ShopMgr::IsNearLimit()
{
    const ShopGoodsRow row = GetSelectedRow();
    // A value18 of 0 means the row has no purchase limit.
    if (row.value18 == 0)
        return false;
    // True when at most one purchase is left. With a limit of 5, a counter of 4 leaves 1 and gives
    // true, while a counter of 3 leaves 2 and gives false.
    return row.value18 - CounterValue(row.value17) < 2;
}

int32_t ShopMgr::GetBonusAmount(int32_t price) const
{
    // Only full hundreds of price plus bonus base earn a bonus. A price of 250 and a base of 30
    // make 280, which counts as 2 hundreds; at a fraction of 0.5 the result is 100.
    const float base = static_cast<float>(price + PlayerDataMgr::get_Instance()->GetBonusBase());
    const int32_t hundreds = static_cast<int32_t>(std::floor(base * 0.01f));
    return static_cast<int32_t>(std::floor(static_cast<float>(hundreds) * 100.0f * GetBonusFraction()));
}

void ShopMgr::ConfirmSingleBuy()
{
    const ShopGoodsRow row = GetSelectedRow();
    // Goods with item id 38 pass even when the bag is full.
    if (BagMgr::get_Instance()->IsFull() && row.itemId != kBagFreeItemId)
    {
        ShowBagFullDialog();
        return;
    }
    const ItemRow item = ItemOf(row.itemId);
    System::String* text = TextUtil::GetText(kSingleBuyText, ShopText::Args({TextUtil::GetText(item.nameText)}));
    const int32_t price = row.value10;
    CostLine first{TextUtil::GetText(kCostLabel), row.value8, Decimal(price)};
    // The second cost line stays empty unless the goods are paid with cost type 1, the one that
    // shows a bonus amount.
    CostLine second{};
    if (row.value8 == kBonusCostType)
        second = CostLine{TextUtil::GetText(kBonusLabel), kBonusResource, Decimal(GetBonusAmount(price))};
    // Nothing is sent yet. The button leads through OnConfirmBuyOne to SendBuyOne, which reads the
    // selection again at that moment.
    PromptMgr::get_Instance()->ShowCostDialog(TextUtil::GetText(kCostTitle), text, first, second,
                                              Button<&ShopMgr::OnConfirmBuyOne>(this), TextUtil::GetEmptyText());
}

int32_t ShopMgr::GetMultiBuyMaximum()
{
    const ShopGoodsRow row = GetSelectedRow();
    const BagMgr* bag = BagMgr::get_Instance();
    // No room for even one unit gives 0; item 38 is exempt here as in the dialogs.
    if (bag->WouldOverflow(row.itemId, 1) && row.itemId != kBagFreeItemId)
        return 0;
    const int32_t price = row.value10;
    const int32_t affordable = price > 0 ? OwnedCostAmount / price : 0;
    int32_t limit = affordable;
    // A purchase limit replaces the affordable count for now: with a limit of 5 and a counter of
    // 2, limit becomes 3. The money is applied again at the end.
    if (row.value18 != 0)
        limit = row.value18 - CounterValue(row.value17);
    const ItemRow item = ItemOf(row.itemId);
    int32_t room = 0;
    // On the other path the count is capped at 255, the largest quantity SendBuy accepts.
    if (bag->WouldOverflow(row.itemId, limit) && IsSingleBuyKind(item.type))
        room = PlayerDataMgr::get_Instance()->GetBagCapacity() - GetEntryCount();
    else
        room = limit < 255 ? limit : 255;
    // The chosen count is tested against the bag once more and falls back to the room the bag
    // reports for this item.
    if (bag->WouldOverflow(row.itemId, room))
        room = bag->RoomForId(row.itemId);
    // Needed because the purchase limit may exceed the money: 20 purchases left but money for 7
    // gives 7.
    return affordable < room ? affordable : room;
}

void ShopMgr::ConfirmMultiBuy()
{
    const ShopGoodsRow row = GetSelectedRow();
    // The same test opens GetMultiBuyMaximum, so its early 0 for a full bag is answered here with
    // the dialog instead of a quantity range.
    if (BagMgr::get_Instance()->WouldOverflow(row.itemId, 1) && row.itemId != kBagFreeItemId)
    {
        ShowBagFullDialog();
        return;
    }
    const int32_t maximum = GetMultiBuyMaximum();
    ItemRow item{};
    // Without an item row there is no name or grade to show, so no dialog opens.
    if (DataMgr::get_Instance()->GetItemTable() == nullptr || !DataMgr::get_Instance()->TryGetItem(row.itemId, item))
        return;
    const NuvraEngine::Color grade = ColorTable::GetGradeColor(item.grade);
    System::String* name = TextUtil::Colorize(TextUtil::GetText(item.nameText), grade.r, grade.g, grade.b, grade.a);
    System::String* text = TextUtil::GetText(kMultiBuyText, ShopText::Args({name, System::String::NewUtf8(" x"), Decimal(maximum)}));
    const int32_t price = row.value10;
    // The opening lines show the price of one unit; OnQuantityChanged replaces them with totals as
    // the player changes the quantity.
    CostLine first{TextUtil::GetText(kCostLabel), row.value8, Decimal(price)};
    CostLine second{};
    if (row.value8 == kBonusCostType)
        second = CostLine{TextUtil::GetText(kBonusLabel), kBonusResource, Decimal(GetBonusAmount(price))};
    auto* change = static_cast<QuantityCallback*>(
        System::Delegate::Of<&ShopMgr::OnQuantityChanged>(Runtime::ClassOf<QuantityCallback>(), this));
    PromptMgr::get_Instance()->ShowQuantityDialog(TextUtil::GetText(kQuantityTitle), text, 1, maximum, 1, first, second,
                                                  change, TextUtil::GetText(kConfirmLabel),
                                                  Button<&ShopMgr::OnConfirmBuyQuantity>(this));
}

// Neither button resumes the purchase; they only open window 18 or window 71, and the player has
// to start the purchase again.
void ShopMgr::ShowBagFullDialog()
{
    PromptMgr::get_Instance()->ShowThreeButtonDialog(
        TextUtil::GetText(kBagFullTitle), TextUtil::GetText(kBagFullText), nullptr, 0, StaticButton<&ShopMgr::OpenWindow18>(),
        0, TextUtil::GetText(kBagFullButton1), StaticButton<&ShopMgr::OpenWindow71>(), 0,
        TextUtil::GetText(kBagFullButton2), ShopText::kDialogStyle);
}

void ShopMgr::OnQuantityChanged(int32_t quantity)
{
    const int32_t price = GetUnitPrice();
    int32_t total = 0;
    // When the total does not fit, the dialog keeps the texts it already shows.
    if (!TotalPrice(quantity, price, total))
        return;
    if (PageKind == 1)
        PromptMgr::get_Instance()->SetCostTexts(Decimal(total), Decimal(GetBonusAmount(total)));
    else
        PromptMgr::get_Instance()->SetCostTexts(Decimal(total), TextUtil::GetEmptyText());
}

// The order of the writes is the layout of the request body: the leading 1, the goods id, then the
// quantity. A quantity above 255 would be cut to its low byte (256 becomes 0), so callers must
// keep it within 1 to 255.
void ShopMgr::SendBuyMessage(uint16_t id, int32_t quantity, bool single)
{
    PacketCodec::WriteSByte(1);
    PacketCodec::WriteUInt16(id);
    if (single)
        PacketCodec::WriteSByte(1);
    else
        PacketCodec::WriteByte(static_cast<uint8_t>(quantity));
    NetClient::Send(kGroup, kBuySubtype, true);
    // There is one slot for the request in flight, so another purchase sent before the reply
    // overwrites it.
    sentGoodsId = id;
    sentQuantity = single ? 1 : quantity;
}

void ShopMgr::SendBuy(int32_t quantity)
{
    // A quantity the byte cannot carry, none at all, or one whose total price does not fit is
    // refused.
    int32_t total = 0;
    // The total is computed only to see whether it fits; its value is not used.
    if (!HasSelectedGoods() || quantity < 1 || quantity >= 256 || !TotalPrice(quantity, GetUnitPrice(), total))
        return;
    SendBuyMessage(GetSelectedRow().id, quantity, false);
}

void ShopMgr::SendBuyOne()
{
    // Goods gone from the list while their dialog was open are not bought.
    if (HasSelectedGoods())
        SendBuyMessage(GetSelectedRow().id, 1, true);
}

bool ShopMgr::HasSelectedGoods() const
{
    // The index can outlive the list it was chosen from, as when a dialog is open while the list
    // is rebuilt shorter, so it is checked at the time of use.
    return Entries != nullptr && SelectedIndex >= 0 && SelectedIndex < Entries->GetCount();
}

void ShopMgr::SendBuyMystery()
{
    // SelectedIndex is shared with the ordinary goods list, but here it indexes StockIds. It must
    // come from a click in the mystery shop.
    if (SelectedIndex < 0 || SelectedIndex >= StockIds->GetCount())
        return;
    SendBuyMessage(StockIds->Get(SelectedIndex), 1, true);
}

int32_t ShopMgr::GetMysteryPrice()
{
    // An invalid selection or a missing table reads as price 0.
    if (SelectedIndex < 0 || SelectedIndex >= StockIds->GetCount() || DataMgr::get_Instance()->GetFeatureListTable() == nullptr)
        return 0;
    return DataMgr::get_Instance()->GetFeatureListRow(StockIds->Get(SelectedIndex)).value10;
}

void ShopMgr::OnMysteryGoodsClicked(int32_t index)
{
    // Stored before the range test because GetMysteryPrice and SendBuyMystery take the index from
    // here; both test it again themselves.
    SelectedIndex = index;
    if (index < 0 || index >= StockIds->GetCount())
        return;
    // StockSold runs parallel to StockIds, so one index must mean the same goods in both lists.
    if (StockSold->Get(index))
    {
        Message(kSoldOutText);
        return;
    }
    const int32_t price = GetMysteryPrice();
    const ShopGoodsRow row = DataMgr::get_Instance()->GetFeatureListRow(StockIds->Get(SelectedIndex));
    LoadOwnedCost(row.value8);
    // The amount must cover one purchase in full: 299 owned at a price of 300 brings the shortage
    // prompt, 300 opens the dialog.
    if (OwnedCostAmount < price)
    {
        ShowNotEnough(0, row.value8);
        return;
    }
    const ItemRow item = ItemOf(row.itemId);
    System::String* text =
        TextUtil::GetText(kMysteryBuyText, ShopText::Args({TextUtil::GetText(item.nameText), Runtime::Box<int32_t>(row.value7)}));
    PromptMgr::get_Instance()->ShowCostDialog(TextUtil::GetText(kCostTitle), text,
                                              CostLine{TextUtil::GetText(kCostLabel), row.value8, Decimal(price)}, CostLine{},
                                              Button<&ShopMgr::OnConfirmBuyMystery>(this), TextUtil::GetText(kCostTitle));
}

void ShopMgr::ShowEntryDetail(int32_t index)
{
    if (Entries == nullptr || index < 0 || index >= Entries->GetCount())
        return;
    ShowTipOf(this, Entries->Get(index).itemId, index);
}

void ShopMgr::PreviewMysteryGift(int32_t index)
{
    if (StockIds == nullptr || index < 0 || index >= StockIds->GetCount() ||
        DataMgr::get_Instance()->GetFeatureListTable() == nullptr)
        return;
    // The stock holds goods ids, not item ids, so the goods row is looked up first to find the
    // item.
    ShowTipOf(this, DataMgr::get_Instance()->GetFeatureListRow(StockIds->Get(index)).itemId, index);
}

void ShopMgr::OnConfirmBuyOne(System::Object*, int32_t)
{
    SendBuyOne();
}

// Here the button's value is the chosen quantity; SendBuy checks it again before sending.
void ShopMgr::OnConfirmBuyQuantity(System::Object*, int32_t quantity)
{
    SendBuy(quantity);
}

void ShopMgr::OnConfirmBuyMystery(System::Object*, int32_t)
{
    SendBuyMystery();
}

void ShopMgr::OpenWindow18(System::Object*, int32_t)
{
    PickMgr::get_Instance()->ShowWindow18WithValue(1);
}

void ShopMgr::OpenWindow71(System::Object*, int32_t)
{
    BagMgr::OpenWindow71ForKind(Window71Mode::Features);
}
