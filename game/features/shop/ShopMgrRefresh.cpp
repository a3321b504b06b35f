// The shop manager's mystery-shop refresh (3/34 and the paid refresh, action 84), selling in
// batches (3/4), the bonus rate, the status text and the replies of 3/4, 3/10 and 3/34.
#include "game/features/shop/ShopMgr.h"
#include "game/features/shop/ShopText.h"

#include "game/data/DataMgr.h"
#include "game/data/records/GameConst.h"
#include "game/data/tables/ItemRow.h"
#include "game/framework/DialogCallback.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/net/PacketReader.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/paid/PurchaseOfferMgr.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/shop/PickMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <cmath>
#include <initializer_list>
#include <string>

namespace
{
using RecordList = System::Collections::Generic::List<TableEntryRecord*>;

// OnRefreshReply hides this window after it has applied a reply with result 0 to 3.
constexpr int32_t kWaitWindowId = 3;
// A purchase's tip, and the activity window whose own flows tell their purchases.
constexpr uint32_t kBoughtText = 28085;
constexpr int32_t kActivityWindowId = 88;
constexpr uint32_t kSellTitle = 20453;
constexpr uint32_t kSellText = 20457;
// The lower bound is inclusive: a selected entry of quality 3 makes ConfirmBatchDialog ask first,
// while a selection of quality 2 and below is sold at once.
constexpr uint8_t kHighQuality = 3;

// Times the status notice; the refresh countdown uses the server's time instead. It is never null,
// because SetLocalClock puts the system clock back when it is given null, so the callers below
// call it without a test.
System::DateTime (*s_LocalClock)() = &System::DateTime::GetNow;

// ORs the redraw values into one byte, so a single ShopShownChange can ask for several redraws at
// once, as OnBuyReply does with Page and Goods.
uint8_t Bits(std::initializer_list<ShopRedraw> redraws)
{
    uint8_t bits = 0;
    for (ShopRedraw redraw : redraws)
        bits = static_cast<uint8_t>(bits | static_cast<uint8_t>(redraw));
    return bits;
}
} // namespace

void ShopMgr::SetLocalClock(System::DateTime (*clock)())
{
    s_LocalClock = clock != nullptr ? clock : &System::DateTime::GetNow;
}

// UpdateRefreshCountdown can come here repeatedly while the rounded time is 0. RefreshRequested
// lets one request out and holds back the rest until OnRefreshReply clears it.
void ShopMgr::RequestStock()
{
    if (RefreshRequested)
        return;
    RefreshRequested = true;
    // The body byte tells the two requests of this subtype apart: 1 asks for the stock, 2 in
    // RequestFreeRefresh uses up a refresh. The body is written before Send, which adds the group
    // and subtype.
    PacketCodec::WriteSByte(1);
    NetClient::Send(kGroup, kRefreshSubtype, true);
}

void ShopMgr::RequestFreeRefresh()
{
    PacketCodec::WriteSByte(2);
    NetClient::Send(kGroup, kRefreshSubtype, true);
}

// Adds kRefreshHours to the base time, takes the whole seconds from the server's now to that
// moment, and then either shows the remaining time, asks for new stock, or shows zeros. It does
// nothing on the other shop pages.
void ShopMgr::UpdateRefreshCountdown()
{
    if (PageKind != kMysteryMode)
        return;
    // A base time that is no date, or whose next refresh would be past the last date, leaves the
    // timer as it is.
    if (!(RefreshBaseTime > -657435.0 && RefreshBaseTime < 2958465.0))
        return;
    const System::DateTime now = DataMgr::get_Instance()->GetServerNow();
    NextRefreshTime = DataMgr::ToLocalDateTime(RefreshBaseTime).AddHours(kRefreshHours);
    const double seconds = NextRefreshTime.Subtract(now).GetTotalSeconds();
    // Rounds to the nearest second, halves to the even one by default: 0.4 and 0.5 become 0, 1.5
    // becomes 2. The moment of refresh is therefore hit within about half a second either side.
    const double rounded = std::nearbyint(seconds);
    // Clamps before the cast, since converting a double outside the int32_t range is undefined.
    // The minimum is written as -2147483647 - 1 because the literal 2147483648 does not fit an
    // int.
    RefreshSecondsLeft = rounded > 2147483647.0 ? 2147483647 : rounded < -2147483648.0 ? -2147483647 - 1 : static_cast<int32_t>(rounded);
    // Below the maximum the timer runs. A count equal to the maximum passes both this test and the
    // one further down and ends at the zeros, whatever time is left.
    if (FreeRefreshes < kMaxFreeRefreshes)
    {
        if (RefreshSecondsLeft > 0)
        {
            timerText = TextUtil::GetText(kTimerText, ShopText::Args({GameUtil::FormatRemaining(now, NextRefreshTime)}));
            Redraw(ShopRedraw::Timer);
            return;
        }
        // Exactly 0 asks for stock and keeps the old text until the reply. A negative value, a
        // refresh time already past, sends nothing here and falls through to the zeros.
        if (RefreshSecondsLeft == 0)
        {
            RequestStock();
            return;
        }
    }
    if (FreeRefreshes > kMaxFreeRefreshes && RefreshSecondsLeft == 0)
    {
        RequestStock();
        return;
    }
    System::String* zeros = System::StringFormatter::Format(
        GameConst::HoursMinutesSecondsFormat(), {Runtime::Box<int32_t>(0), Runtime::Box<int32_t>(0), Runtime::Box<int32_t>(0)});
    timerText = TextUtil::GetText(kTimerText, ShopText::Args({zeros}));
    Redraw(ShopRedraw::Timer);
}

// Labels the button with the free count over the maximum, or with the paid price once no free
// refresh is left. The price is what PaidActionMgr holds at this moment, which is why
// PreloadRefreshCost asks for it ahead.
void ShopMgr::UpdateRefreshButton()
{
    System::String* text = nullptr;
    if (FreeRefreshes != 0)
        text = TextUtil::GetText(kFreeRefreshText, ShopText::Args({Runtime::Box<uint8_t>(FreeRefreshes), Runtime::Box<uint8_t>(kMaxFreeRefreshes)}));
    else
        text = TextUtil::GetText(
            kPaidRefreshText, ShopText::Args({Runtime::Box<uint32_t>(static_cast<uint32_t>(PaidActionMgr::get_Instance()->GetCostAmount(kPaidRefreshAction)))}));
    refreshButtonText = text;
    Redraw(ShopRedraw::RefreshButton);
}

// Tests the same count as UpdateRefreshButton, so a click does what the label says.
void ShopMgr::OnRefreshClicked()
{
    if (FreeRefreshes != 0)
        RequestFreeRefresh();
    else
        RequestPaidRefresh();
}

// Passes no callback: the cost is just loaded into PaidActionMgr, and the next UpdateRefreshButton
// reads it from there.
void ShopMgr::PreloadRefreshCost()
{
    PaidActionMgr::get_Instance()->RequestOne(kPaidRefreshAction, nullptr, false, 0);
}

// First step of the paid route: the action's entry is requested, OnRefreshEntry then performs the
// action, and OnRefreshPerformed reports the outcome.
void ShopMgr::RequestPaidRefresh()
{
    auto* callback = static_cast<IdsCallback*>(System::Delegate::Of<&ShopMgr::OnRefreshEntry>(Runtime::ClassOf<IdsCallback>(), this));
    PaidActionMgr::get_Instance()->RequestOne(kPaidRefreshAction, callback, false, 0);
}

void ShopMgr::OnRefreshEntry(bool ok, System::ArrayOf<int32_t>* ids)
{
    // Another answer only writes a line to the game's debug log (which writes nothing).
    if (!ok || ids == nullptr || ids->GetLength() == 0 || ids->Data()[0] != kPaidRefreshAction)
        return;
    // A second callback is needed because the first one answers for the entry being loaded, not
    // for the refresh being paid.
    auto* callback =
        static_cast<ActionCallback*>(System::Delegate::Of<&ShopMgr::OnRefreshPerformed>(Runtime::ClassOf<ActionCallback>(), this));
    PaidActionMgr::get_Instance()->Perform(kPaidRefreshAction, callback, 0);
}

// A failure or another action's id changes nothing on screen. On success the page is redrawn
// before the button, whose text depends on the free count.
void ShopMgr::OnRefreshPerformed(bool ok, int32_t id)
{
    if (!ok || id != kPaidRefreshAction)
        return;
    Redraw(ShopRedraw::Page);
    UpdateRefreshButton();
    TextUtil::ShowTip(kMessageStyle, TextUtil::GetText(kRefreshedText));
}

// Stops at the first match. Null entries are passed over, and a null or empty selection gives
// false, so ConfirmBatchDialog then goes straight to SellAll.
bool ShopMgr::HasHighQualitySelection()
{
    RecordList* selection = BagMgr::get_Instance()->GetSelection();
    for (int32_t i = 0; selection != nullptr && i < selection->GetCount(); ++i)
        if (selection->Get(i) != nullptr && selection->Get(i)->get_Quality() >= kHighQuality)
            return true;
    return false;
}

void ShopMgr::ConfirmBatchDialog()
{
    if (!HasHighQualitySelection())
    {
        SellAll();
        return;
    }
    // Of the dialog's three callbacks two are null; the last one leads through OnConfirmBatch to
    // SellAll.
    auto* sell = static_cast<DialogCallback*>(System::Delegate::Of<&ShopMgr::OnConfirmBatch>(Runtime::ClassOf<DialogCallback>(), this));
    PromptMgr::get_Instance()->ShowThreeButtonDialog(TextUtil::GetText(kSellTitle), TextUtil::GetText(kSellText), nullptr, 0,
                                                     nullptr, 0, TextUtil::GetEmptyText(), sell, 0, TextUtil::GetEmptyText(),
                                                     ShopText::kDialogStyle);
}

// Starts a sale of the current selection, split when it is over kSellBatchSize. BatchPending
// blocks a second sale while replies are outstanding; OnSellReply clears it after the last batch.
void ShopMgr::SellAll()
{
    RecordList* selection = BagMgr::get_Instance()->GetSelection();
    if (selection == nullptr || selection->GetCount() == 0 || BatchPending)
        return;
    BatchPending = true;
    if (selection->GetCount() > kSellBatchSize)
        SendSellBatches(selection);
    else
        SendSell(selection);
}

// SellAll reads the selection again, so what is sold is what is selected when the player confirms;
// if that is empty by then, nothing is sent.
void ShopMgr::OnConfirmBatch(System::Object*, int32_t)
{
    SellAll();
}

// The body is a count byte and then five bytes per entry: slot, id and selection. Three entries
// make 1 + 3 * 5 = 16 bytes. The count is cut to a byte, so callers must keep the list within
// kSellBatchSize.
void ShopMgr::SendSell(RecordList* entries)
{
    const int32_t count = entries->GetCount();
    PacketCodec::WriteByte(static_cast<uint8_t>(count));
    for (int32_t i = 0; i < count; ++i)
    {
        const TableEntryRecord* entry = entries->Get(i);
        // A null entry still writes its five bytes, as zeros, because the count has already been
        // sent and the entries after it would otherwise shift.
        PacketCodec::WriteUInt16(entry == nullptr ? 0 : entry->get_SlotId());
        PacketCodec::WriteUInt16(entry == nullptr ? 0 : entry->get_Id());
        PacketCodec::WriteByte(entry == nullptr ? 0 : entry->get_Selection());
    }
    NetClient::Send(kGroup, kSellSubtype, true);
}

// Both lists are emptied first, so the selection passed in must be neither SellBatch nor SellRest,
// or its entries would be lost before they are copied.
void ShopMgr::SplitSellBatches(RecordList* selection)
{
    SellBatch->Clear();
    SellRest->Clear();
    for (int32_t i = 0; selection != nullptr && i < selection->GetCount(); ++i)
        (i < kSellBatchSize ? SellBatch : SellRest)->Add(selection->Get(i));
}

// Sends the first part alone. The remainder stays in SellRest until OnSellReply calls
// SendSellRest.
void ShopMgr::SendSellBatches(RecordList* selection)
{
    SplitSellBatches(selection);
    if (SellBatch->GetCount() != 0)
        SendSell(SellBatch);
}

// With a batch size of 255, 600 entries go out as 255 from SellAll, then 255 and 90 from here,
// each after a success reply.
void ShopMgr::SendSellRest()
{
    // The rest goes in one message and the batches are cleared: a 3/4 body carries at most 255
    // entries, so a rest past them is split again (copied first) and what lies past the first
    // 255 waits for the next reply instead of a count byte that would wrap.
    if (SellRest->GetCount() == 0)
        return;
    auto* rest = Runtime::New<RecordList>();
    for (int32_t i = 0; i < SellRest->GetCount(); ++i)
        rest->Add(SellRest->Get(i));
    // The copy above must be complete before this, since it empties the list the copy was made
    // from.
    ClearSellBatches();
    if (rest->GetCount() <= kSellBatchSize)
        SendSell(rest);
    else
        SendSellBatches(rest);
}

bool ShopMgr::HasSellRest() const
{
    return SellRest->GetCount() != 0;
}

void ShopMgr::ClearSellBatches()
{
    SellBatch->Clear();
    SellRest->Clear();
}

// The answer arrives in OnBonusRate; until then BonusRate keeps its last value.
void ShopMgr::RequestState127()
{
    auto* callback = static_cast<PairVarCallback*>(System::Delegate::Of<&ShopMgr::OnBonusRate>(Runtime::ClassOf<PairVarCallback>(), this));
    PlayerVarMgr::get_Instance()->RequestOneOf4_106(kBonusRateVar, callback);
}

// A failed answer, a null dictionary or one without the key leaves the old rate. Of the pair, the
// second value is the rate.
void ShopMgr::OnBonusRate(bool ok, System::Collections::Generic::Dictionary<uint8_t, PairVarEntry>* entries)
{
    PairVarEntry entry{};
    if (ok && entries != nullptr && entries->TryGetValue(kBonusRateVar, entry))
        BonusRate = entry.second;
}

// Shares one notice and one start time with ShowStatusTextB, so a later text replaces the earlier
// one and its second starts anew.
void ShopMgr::ShowStatusTextA(System::String* argument)
{
    StatusTextShown = true;
    noticeText = TextUtil::GetText(kStatusTextA, ShopText::Args({argument}));
    Redraw(ShopRedraw::Notice);
    StatusShownAt = s_LocalClock();
}

void ShopMgr::ShowStatusTextB(System::String* argument)
{
    StatusTextShown = true;
    noticeText = TextUtil::GetText(kStatusTextB, ShopText::Args({argument}));
    Redraw(ShopRedraw::Notice);
    StatusShownAt = s_LocalClock();
}

// Has to be called repeatedly to have effect: it compares the clock on each call and hides the
// notice once a full second has gone by.
void ShopMgr::ExpireNotice()
{
    if (StatusTextShown && s_LocalClock().Subtract(StatusShownAt).GetTotalSeconds() >= 1.0)
        HideStatusText();
}

void ShopMgr::HideStatusText()
{
    StatusTextShown = false;
    noticeText = TextUtil::GetEmptyText();
    Redraw(ShopRedraw::Notice);
}

void ShopMgr::ShowPurchaseRefused()
{
    TextUtil::ShowTip(kMessageStyle, TextUtil::GetText(kPurchaseRefusedText));
}

// Gives the item's name with the count, so a count of 5 adds " x5"; types 101 to 115 and 151 get
// the bare name.
System::String* ShopMgr::GetEntryNameText(uint16_t itemId, uint8_t count)
{
    ItemRow item{};
    DataMgr* data = DataMgr::get_Instance();
    // Id 0, an item table not yet there and an unknown id all give the empty text, so callers need
    // no null test.
    if (itemId == 0 || data->GetItemTable() == nullptr || !data->TryGetItem(itemId, item))
        return TextUtil::GetEmptyText();
    System::String* name = TextUtil::GetText(item.nameText);
    if ((item.type >= 101 && item.type <= 115) || item.type == 151)
        return name;
    return System::String::Concat(name, System::String::NewUtf8((" x" + std::to_string(count)).c_str()));
}

// Result 0 replaces the whole stock, 1 updates the count and base time, 2 and 3 report a failure.
// A result outside these returns at once, without touching the wait window or RefreshRequested.
void ShopMgr::OnRefreshReply(PacketReader& body)
{
    const uint8_t result = PacketCodec::ReadByte(body);
    switch (result)
    {
    case 0:
    {
        // StockIds and StockSold are parallel lists: the same index means the same goods, so they
        // are cleared and filled together.
        StockIds->Clear();
        StockSold->Clear();
        RefreshBaseTime = PacketCodec::ReadDouble(body);
        FreeRefreshes = PacketCodec::ReadByte(body);
        const int32_t count = PacketCodec::ReadByte(body);
        // RecordList past the body's end are not there.
        for (int32_t i = 0; i < count && body.Remaining() >= 3; ++i)
        {
            // Each entry is three bytes, the sold flag first and then the two-byte id, which is
            // why the flag is read before the id although it is stored second.
            const bool soldOut = PacketCodec::ReadByte(body) != 0;
            StockIds->Add(PacketCodec::ReadUInt16(body));
            StockSold->Add(soldOut);
        }
        // Told after both lists are complete, so PickMgr finds the new stock.
        PickMgr::get_Instance()->OnShopGoodsArrived();
        break;
    }
    case 1:
        // Here the count comes before the base time, the reverse of result 0; swapping the reads
        // would garble both.
        FreeRefreshes = PacketCodec::ReadByte(body);
        RefreshBaseTime = PacketCodec::ReadDouble(body);
        if (HasShownView())
            UpdateRefreshButton();
        break;
    case 2: TextUtil::ShowTip(kMessageStyle, TextUtil::GetText(kRefreshFailedText)); break;
    case 3: ShowNotEnough(result, 49); break;
    default: return;
    }
    if (UIMgr::HasInstance() && UIMgr::get_Instance()->IsWindowVisible(kWaitWindowId))
        UIMgr::get_Instance()->HideWindow(kWaitWindowId, true);
    RefreshRequested = false;
}

// Drives the batches: each success reply sends the next part, and the closing steps below run for
// the reply that finds nothing left.
void ShopMgr::OnSellReply(uint8_t result)
{
    if (result != 1)
        return;
    if (HasSellRest())
    {
        SendSellRest();
        return;
    }
    shownChanges.Fire(ShopShownChange{Bits({ShopRedraw::Page})});
    // The gain tip reads the traded picks' worth; then they are gone: window 71 reloads without
    // their marks, window 80 refreshes its page and is told.
    Redraw(ShopRedraw::TradeDone);
    BagMgr::get_Instance()->ClearSelection();
    BagMgr::NotifyBagChanged();
    Redraw(ShopRedraw::Picks);
    ClearSellBatches();
    // From here SellAll accepts a new sale.
    BatchPending = false;
}

void ShopMgr::OnBuyReply(uint8_t result)
{
    // Copied and cleared before any branch, so a refused purchase does not leave its goods to be
    // reported with a later one.
    const uint16_t goods = sentGoodsId;
    const int32_t quantity = sentQuantity;
    sentGoodsId = 0;
    sentQuantity = 0;
    if (result == 18)
    {
        ShowPurchaseRefused();
        return;
    }
    if (result != 1)
        return;
    // The goods are rebuilt for a shown shop only.
    if (HasShownView())
    {
        if (PageKind != kMysteryMode)
            RebuildEntries();
        shownChanges.Fire(ShopShownChange{Bits({ShopRedraw::Page, ShopRedraw::Goods})});
    }
    if (!UIMgr::HasInstance() || !UIMgr::get_Instance()->IsWindowVisible(kActivityWindowId))
        TextUtil::ShowTip(kMessageStyle, TextUtil::GetText(kBoughtText));
    // The sink is optional and is told of the purchase even when no shop view is shown.
    if (s_PurchaseSink != nullptr)
        s_PurchaseSink(goods, quantity);
}

// A static function, as RegisterHandlers passes plain function pointers; it hands the body on to
// the single manager.
void ShopMgr::OnRefreshMessage(Packet& packet)
{
    get_Instance()->OnRefreshReply(packet.body);
}

void ShopMgr::OnSellMessage(Packet& packet)
{
    get_Instance()->OnSellReply(PacketCodec::ReadByte(packet.body));
}

void ShopMgr::OnBuyMessage(Packet& packet)
{
    get_Instance()->OnBuyReply(PacketCodec::ReadByte(packet.body));
}

void ShopMgr::RegisterHandlers()
{
    NetClient::RegisterHandler(kGroup, kSellSubtype, &OnSellMessage);
    // A purchase is applied once per request: a second reply to one request is dropped.
    NetClient::RegisterReplyHandler(kGroup, kBuySubtype, &OnBuyMessage);
    NetClient::RegisterHandler(kGroup, kRefreshSubtype, &OnRefreshMessage);
}
