// The market: search replies with the append byte (over-counted and short bodies bounded by the
// body), own listings by slot (five at most), the 18 rows of a page and the next page's search, the search
// ranges of the filters, the category tree's expanding and collapsing, the window opened for an
// item and its goods search, sales raised to the minimum price and refused before sending (a
// wrapped total, a fee not held, too many ids), the reply tips, the remaining-time texts, and a
// search, buy, sell and withdraw against the scripted world. The sell dialogs (one piece of
// equipment, or an amount picked first), the sale slot's purchase, the slot counters of
// variable 107 and the locked market's dialog, answered through the dialog window.
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/player/PlayerRowRecord.h"
#include "game/data/tables/ItemRow.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/ui/RowHighlight.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIMgr.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/market/MarketHandlers.h"
#include "game/features/market/views/MarketBuyPage.h"
#include "game/features/market/MarketMgr.h"
#include "game/features/market/views/MarketWindow.h"
#include "game/features/market/views/OptionLineCell.h"
#include "game/framework/ColorTable.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/playervars/PlayerVarMgr.h"
#include "game/features/progress/TierTableMgr.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/prompts/views/TipWindow.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tests/game/features/items/ItemFixtures.h"
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using WorldListing = LoopbackGameWorld::WorldListing;
// Tests share the scripted world's clock, so the expiry dates in its listings and in those built
// here are measured from the same moment. Dates are in days: adding 1.0 means one day later.
constexpr double kNow = LoopbackGameWorld::kServerTime;

// The tip handler is a plain function pointer and can carry no state, so the recorded tips live in
// a static list. The fixture empties it before each test.
std::vector<std::string>& Tips()
{
    static std::vector<std::string> tips;
    return tips;
}

void RecordTip(int32_t, System::String* text)
{
    Tips().push_back(System::String::ToUtf8(text));
}

// The goods id is derived from the listing id, so a test can tell that a listing was read whole:
// listing 6 carries goods 300 + 6 % 100 = 306.
WorldListing Listing(uint32_t id, uint32_t price = 50, int32_t seller = 9000)
{
    return WorldListing{id, static_cast<uint16_t>(300 + id % 100), 1, price, seller, kNow + 1.0};
}

// Hands a body straight to a handler as a message of group 9, without the socket. Replies are
// therefore handled at once, with no pumping or waiting.
void Deliver(void (*handler)(Packet&), uint8_t subtype, const std::vector<uint8_t>& body)
{
    Packet packet = HandlerPacket(9, subtype, body);
    handler(packet);
}

// Walks the results until the first index is refused, so it also relies on the manager turning
// down the index just past the end.
std::vector<uint32_t> ResultIds()
{
    std::vector<uint32_t> ids;
    MarketListing listing;
    for (int32_t i = 0; MarketMgr::get_Instance()->TryGetResult(i, listing); ++i)
        ids.push_back(listing.listingId);
    return ids;
}

// "k<id>+" for an expanded kind row, "k<id>" a collapsed one, "f<id>*" a selected filter row.
std::string Rows()
{
    std::string rows;
    MarketMgr* market = MarketMgr::get_Instance();
    for (int32_t i = 0; i < market->GetCategoryRowCount(); ++i)
    {
        const MarketCategoryRow row = market->GetCategoryRow(i);
        // A row of another type than the kind row is written as a filter. The selected flag has
        // two meanings: on a kind it stands for expanded, on a filter for chosen.
        rows += (i != 0 ? " " : "") + std::string(row.type == MarketCategoryRow::kKindRow ? "k" : "f") +
                std::to_string(row.id) + (row.selected ? (row.type == MarketCategoryRow::kKindRow ? "+" : "*") : "");
    }
    return rows;
}

// Each test starts from newly made managers and a client connected to a loopback server. Requests
// really cross the connection and are read back as frames, while most replies are delivered
// directly to the handlers.
class MarketMgrTest : public ApiTest
{
protected:
    MarketMgrTest()
    {
        MarketMgr::DestroyInstance();
        DataMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        PaidActionMgr::DestroyInstance();
        // The wait manager is cleared and not destroyed, so no pending request of an earlier test
        // reaches into this one.
        RequestWaitMgr::get_Instance()->ClearAll();
        Tips().clear();
        // The echo source answers a text id with the id itself after a "#", so tests compare ids
        // such as "#28104" and do not depend on wording.
        TextUtil::SetTextSource(&texts);
        TextUtil::SetTipHandler(&RecordTip);
        DataMgr::get_Instance()->SetServerTime(kNow);
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
    }
    ~MarketMgrTest() override
    {
        // The connection is closed before the server stops, and the managers go last, after the
        // tip handler and the text source have been detached from the fixture's members.
        NetClient::Close();
        server.Stop();
        RequestWaitMgr::get_Instance()->ClearAll();
        TextUtil::SetTipHandler(nullptr);
        TextUtil::SetTextSource(nullptr);
        MarketMgr::DestroyInstance();
        PaidActionMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        DataMgr::DestroyInstance();
    }

    static MarketMgr* Market() { return MarketMgr::get_Instance(); }

    // Item 77 of the given kind and grade (named by text 5077 when asked), held at slot 12, as the
    // only sellable entry.
    static void SellableItem(uint8_t kind, uint8_t grade, bool named = false)
    {
        auto* rows = System::ArrayOf<ItemRow>::New(1);
        rows->At(0).Init(0);
        rows->At(0).id = 77;
        rows->At(0).nameText = named ? 5077 : 0;
        rows->At(0).type = kind;
        rows->At(0).grade = grade;
        DataMgr::get_Instance()->StoreItemRows(rows);
        PlayerRowRecord slot = PlayerRowRecord::NewRow();
        slot.id = 77;
        slot.byteA = 3;
        auto* sellable = Runtime::New<MarketMgr::Sellable>();
        // Slot 12 is the value that later shows up in the sell frames as 0c, while the item id 77
        // is not sent.
        sellable->Add(TableEntryRecord::FromSlot(slot, 12));
        Market()->SetSellable(sellable);
        // The index is set after the new list is stored, so it refers to the one entry just added.
        Market()->SetSellIndex(0);
    }

    // Reading a frame takes it off the server, so each call returns what was sent since the last
    // one. Tests use this to check one step at a time, and an empty result means that nothing went
    // out.
    std::vector<std::string> Sent()
    {
        std::vector<std::string> frames;
        for (std::string frame = NetTest::NextSentFrame(server); frame != "none"; frame = NetTest::NextSentFrame(server))
            frames.push_back(frame);
        return frames;
    }

    LoopbackGameServer server;
    EchoTextSource texts{"#"};
};
} // namespace

TEST_F(MarketMgrTest, SearchRepliesAppendOrStartANewListBoundedByTheBody)
{
    // The first argument is the append byte: 0 starts a new list, 1 adds to the present one.
    // Listings 1 and 2 are thus followed by 3, and the next reply with 0 leaves 4 alone.
    Deliver(&MarketHandlers::OnSearchResult, 4, LoopbackGameWorld::MarketSearchBody(0, {Listing(1), Listing(2)}));
    Deliver(&MarketHandlers::OnSearchResult, 4, LoopbackGameWorld::MarketSearchBody(1, {Listing(3)}));
    EXPECT_EQ(ResultIds(), (std::vector<uint32_t>{1, 2, 3}));
    Deliver(&MarketHandlers::OnSearchResult, 4, LoopbackGameWorld::MarketSearchBody(0, {Listing(4)}));
    EXPECT_EQ(ResultIds(), (std::vector<uint32_t>{4}));
    Deliver(&MarketHandlers::OnSearchResult, 4, {7});
    EXPECT_EQ(ResultIds(), (std::vector<uint32_t>{4})); // another status changes nothing

    // A count of 200 over two whole listings and half of a third: the two are taken.
    std::vector<uint8_t> body = LoopbackGameWorld::MarketSearchBody(0, {Listing(5), Listing(6), Listing(7)});
    // The third byte is the count. Raising it to 200 and cutting 40 bytes off the end makes the
    // body the real limit: the reader must stop at listing 6 and not take the damaged 7.
    body[2] = 200;
    body.resize(body.size() - 40);
    Deliver(&MarketHandlers::OnSearchResult, 4, body);
    EXPECT_EQ(ResultIds(), (std::vector<uint32_t>{5, 6}));
    MarketListing listing;
    ASSERT_TRUE(Market()->TryGetResult(1, listing));
    EXPECT_EQ(listing.goods.id, 306);
    EXPECT_EQ(listing.price, 50u);
    EXPECT_EQ(listing.sellerId, 9000);
    EXPECT_DOUBLE_EQ(listing.expiry, kNow + 1.0);
    // Index 2 is one past the last result and -1 is the value used for no choice; both must be
    // refused.
    EXPECT_FALSE(Market()->TryGetResult(2, listing));
    EXPECT_FALSE(Market()->TryGetResult(-1, listing));

    // Status 1 comes as a single byte without a list and empties the results, unlike the status 7
    // above, which left them alone.
    Deliver(&MarketHandlers::OnSearchResult, 4, {1});
    EXPECT_EQ(Market()->GetResultCount(), 0);
}

TEST_F(MarketMgrTest, OwnListingsKeepSlotsOneToFiveOnly)
{
    FrameWriter w;
    w.PutByte(3);
    // Slot 1 is the lowest valid slot, while 6 and 0 lie just outside either end. Their listings
    // must be read past and dropped, leaving a count of 1.
    for (const auto& [slot, id] : {std::pair<uint8_t, uint32_t>{1, 11}, {6, 12}, {0, 13}})
        w.PutByte(slot).PutBytes(LoopbackGameWorld::MarketListingBytes(Listing(id)));
    Deliver(&MarketHandlers::OnOwnListings, 9, w.Body());
    ASSERT_EQ(Market()->GetOwnListingCount(), 1);
    MarketListing listing;
    ASSERT_TRUE(Market()->TryGetOwnListing(0, listing));
    EXPECT_EQ(listing.listingId, 11u);

    // An empty slot (listing id 0) is counted but not offered.
    Deliver(&MarketHandlers::OnOwnListings, 9, LoopbackGameWorld::OwnListingsBody({Listing(0), Listing(14)}));
    EXPECT_EQ(Market()->GetOwnListingCount(), 2);
    EXPECT_FALSE(Market()->TryGetOwnListing(0, listing));
    EXPECT_TRUE(Market()->TryGetOwnListing(1, listing));
    Deliver(&MarketHandlers::OnOwnListings, 9, {0});
    EXPECT_EQ(Market()->GetOwnListingCount(), 0);

    // Slot 1 named six times: one listing, the last one.
    FrameWriter repeated;
    repeated.PutByte(6);
    for (uint32_t id = 21; id <= 26; ++id)
        repeated.PutByte(1).PutBytes(LoopbackGameWorld::MarketListingBytes(Listing(id)));
    Deliver(&MarketHandlers::OnOwnListings, 9, repeated.Body());
    EXPECT_EQ(Market()->GetOwnListingCount(), 1);
    ASSERT_TRUE(Market()->TryGetOwnListing(0, listing));
    EXPECT_EQ(listing.listingId, 26u);
}

TEST_F(MarketMgrTest, AnOwnListingStaysInTheRowOfItsSlot)
{
    // Slots 4 and 2 only, out of order: rows 3 and 1 hold them, rows 0 and 2 are empty.
    FrameWriter w;
    // A row is the slot less one, whatever the order in the message: slot 4 goes to row 3 and slot
    // 2 to row 1.
    w.PutByte(2);
    w.PutByte(4).PutBytes(LoopbackGameWorld::MarketListingBytes(Listing(31)));
    w.PutByte(2).PutBytes(LoopbackGameWorld::MarketListingBytes(Listing(32)));
    Deliver(&MarketHandlers::OnOwnListings, 9, w.Body());
    EXPECT_EQ(Market()->GetOwnListingCount(), 2);
    MarketListing listing;
    for (const auto& [row, id] : {std::pair<int32_t, uint32_t>{0, 0}, {1, 32}, {2, 0}, {3, 31}, {4, 0}})
    {
        EXPECT_EQ(Market()->TryGetOwnListing(row, listing), id != 0) << "row " << row;
        // The listing variable is reused across the rows, so this also checks that a refused row
        // resets it: row 2 must read id 0 and not the 32 left over from row 1.
        EXPECT_EQ(listing.listingId, id) << "row " << row;
    }

    // Withdrawing asks for the listing of the chosen row; an empty row sends nothing.
    Market()->SetResultIndex(0);
    // Withdrawing uses the same chosen index as the search results but looks it up among the own
    // listings. Row 0 is empty here, so the single frame read below must be that of row 3, listing
    // 31 or 1f.
    Market()->SendWithdraw();
    Market()->SetResultIndex(3);
    Market()->SendWithdraw();
    EXPECT_EQ(NetTest::NextSentFrame(server), "9/2: 1f 00 00 00");
}

TEST_F(MarketMgrTest, APageShowsEighteenRowsAndFillingTheNextAsksForIt)
{
    Market()->ResetPage();
    EXPECT_EQ(Market()->GetShownRowCount(), 18);
    // Row 17 is the last of the first 18, so filling it leaves the page at 0. Row 18 is the first
    // beyond them and moves the page on, which raises the shown rows to 36.
    Market()->OnResultRowFilled(17);
    EXPECT_EQ(Market()->GetPage(), 0);
    Market()->OnResultRowFilled(18);
    EXPECT_EQ(Market()->GetPage(), 1);
    EXPECT_EQ(Market()->GetShownRowCount(), 36);
    Market()->OnResultRowFilled(36);
    // Filter 101 (the start) searches kind 101 only; each request carries the page it asks for.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"9/4: 65 65 00", "9/4: 65 65 01"}));
}

TEST_F(MarketMgrTest, FiltersSearchTheirKindRanges)
{
    const struct
    {
        // A search frame holds the lowest kind, the highest kind and the page. 256 covers 101 to
        // 109 (65 to 6d), 257 covers 110 to 115, and 151 and above share the range 151 to 254. 150
        // lies just below that and searches itself alone.
        int32_t value;
        const char* frame;
    } cases[] = {{256, "9/4: 65 6d 00"}, {257, "9/4: 6e 73 00"}, {150, "9/4: 96 96 00"},
                 {200, "9/4: 97 fe 00"}, {151, "9/4: 97 fe 00"}, {0, "9/4: 00 00 00"}};
    for (const auto& c : cases)
    {
        Market()->QueryFilter(c.value);
        EXPECT_EQ(NetTest::NextSentFrame(server), c.frame) << c.value;
    }
}

TEST_F(MarketMgrTest, ExpandingAKindListsItsFiltersInOrderAndCollapsingRemovesThem)
{
    // A newly built tree has its three kinds collapsed, so no filter row is listed yet.
    Market()->BuildCategoryRows(nullptr);
    EXPECT_EQ(Rows(), "k101 k110 k151");
    // The flag tells whether the row was already open when clicked: false expands it, true
    // collapses it. The filter 101 appears as chosen at once because it is the starting filter
    // value.
    Market()->OnKindRowClicked(101, false);
    EXPECT_EQ(Rows(), "k101+ f256 f101* f102 f103 f104 f105 f106 f107 f108 k110 k151");
    Market()->OnKindRowClicked(110, false);
    // Kind 110 was opened while 101 was still open, so this checks that collapsing one kind
    // removes its own filters and leaves the other's in place.
    Market()->OnKindRowClicked(101, true);
    EXPECT_EQ(Rows(), "k101 k110+ f257 f110 f111 f112 f113 f114 f115 k151");
    Market()->OnKindRowClicked(99, false); // no such kind
    // Three kinds and the seven filters of kind 110 make ten rows. Index 10 is therefore just past
    // the end and answers with a row of type 0.
    EXPECT_EQ(Market()->GetCategoryRowCount(), 10);
    EXPECT_EQ(Market()->GetCategoryRow(10).type, 0);

    // Picking a filter selects only its row and searches it from page 0.
    Market()->OnFilterRowClicked(112, false);
    EXPECT_EQ(Rows(), "k101 k110+ f257 f110 f111 f112* f113 f114 f115 k151");
    Market()->OnFilterRowClicked(113, true); // already selected: nothing
    EXPECT_EQ(Sent(), (std::vector<std::string>{"9/4: 70 70 00"}));
}

TEST_F(MarketMgrTest, TheCategoryTreesLinesShowTheirRowsMarkersAndRunTheirCallbacks)
{
    // The classes have to be registered before a component of theirs can be added to an object
    // below.
    RegisterMarketClasses();
    RegisterMarketPageClasses();
    RegisterMarketWindowClasses();
    NuvraEngine::GameObject* lineObject = NewObject("Line");
    auto* cell = lineObject->AddComponent<OptionLineCell>();
    // Before its first fill a cell has no line and says so with -1, since 0 would be a valid line.
    EXPECT_EQ(cell->GetLine(), -1);
    cell->lineRoot = lineObject;
    cell->firstMarker = NewObject("KindMark", lineObject)->AddComponent<NuvraEngine::UI::Image>();
    cell->secondMarker = NewObject("FilterMark", lineObject)->AddComponent<NuvraEngine::UI::Image>();
    NuvraEngine::GameObject* buttonObject = NewObject("Button", lineObject);
    cell->button = buttonObject->AddComponent<NuvraEngine::UI::Button>();
    cell->label = NewObject("Label", lineObject)->AddComponent<NuvraEngine::UI::Text>();
    Market()->BuildCategoryRows(nullptr);
    Market()->OnKindRowClicked(101, false);
    ASSERT_EQ(Rows(), "k101+ f256 f101* f102 f103 f104 f105 f106 f107 f108 k110 k151");

    // Kind rows show the first marker, filter rows the second in the colour of their choice; a
    // line past the tree hides the line.
    const struct
    {
        int32_t line;
        bool shown, kindMark, filterMark;
        int32_t colour;
    } cases[] = {{0, true, true, false, -1},
                 {1, true, false, true, OptionLineCell::kOtherColour},
                 {2, true, false, true, OptionLineCell::kChosenColour},
                 {10, true, true, false, -1},
                 {12, false, true, false, -1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE("line " + std::to_string(c.line));
        cell->FillItem(c.line);
        EXPECT_EQ(cell->GetLine(), c.line);
        EXPECT_EQ(lineObject->get_activeSelf(), c.shown);
        // A hidden line's markers and label are not compared, so the marker values in the last
        // case have no effect.
        if (!c.shown)
            continue;
        EXPECT_EQ(cell->firstMarker->get_gameObject()->get_activeSelf(), c.kindMark);
        EXPECT_EQ(cell->secondMarker->get_gameObject()->get_activeSelf(), c.filterMark);
        EXPECT_EQ(System::String::ToUtf8(cell->label->get_text()),
                  System::String::ToUtf8(Market()->GetCategoryRow(c.line).text));
        if (c.colour >= 0)
        {
            const NuvraEngine::Color want = ColorTable::Entry(c.colour);
            const NuvraEngine::Color got = cell->secondMarker->get_color();
            // Alpha is left out of the comparison; red, green and blue must match the table
            // exactly.
            EXPECT_TRUE(want.r == got.r && want.g == got.g && want.b == got.b) << c.colour;
        }
    }
    const NuvraEngine::Color other = ColorTable::Entry(OptionLineCell::kOtherColour);
    // The checks above compare with the same colour table the cell may use, so they would not
    // notice a wrong table. Pinning the green part of both entries, 92 and 234 of 255, does.
    EXPECT_EQ(std::lround(other.g * 255.0f), 92);
    const NuvraEngine::Color chosen = ColorTable::Entry(OptionLineCell::kChosenColour);
    EXPECT_EQ(std::lround(chosen.g * 255.0f), 234);

    // The line's button runs its row's callback: filter 256 chosen and searched (kinds 101-109).
    cell->FillItem(1);
    cell->button->get_onClick()->Invoke();
    // The choice moves from 101 to 256, so only one filter carries the mark.
    EXPECT_EQ(Rows(), "k101+ f256* f101 f102 f103 f104 f105 f106 f107 f108 k110 k151");
    EXPECT_EQ(Sent(), (std::vector<std::string>{"9/4: 65 6d 00"}));
}

TEST_F(MarketMgrTest, TheWindowOpenedForAnItemSearchesThatItemFirst)
{
    auto* rows = System::ArrayOf<ItemRow>::New(2);
    rows->At(0).Init(0);
    rows->At(0).id = 880;
    rows->At(0).type = 200;
    rows->At(1).Init(0);
    rows->At(1).id = 881;
    rows->At(1).type = 120;
    DataMgr::get_Instance()->StoreItemRows(rows);
    // The first value is a number with four different bytes, so its byte order can be read off the
    // frame: it goes out as 04 03 02 01.
    MarketGoods goods{0x01020304, PlayerRowRecord::NewRow()};
    goods.goods.id = 880;
    Market()->OpenWindowForItem(2, goods);
    EXPECT_EQ(Market()->GetTabIndex(), 2);
    EXPECT_EQ(Market()->GetItemKind(), 200);
    EXPECT_EQ(Market()->GetWindowMode(), 2);
    Market()->BuildCategoryRows(nullptr);
    Market()->OnKindRowClicked(151, false);
    // Kind 200 falls in the range of kind 151, whose tree holds the single filter 151.
    EXPECT_EQ(Rows(), "k101 k110 k151+ f151");
    // While an item is pending, this pick searches the item's own kind and id, not the filter's
    // whole range: c8 c8 is kind 200, 01 the count of ids and 70 03 the id 880. That uses the item
    // up, so the next pick is an ordinary search.
    Market()->OnFilterRowClicked(151, false);
    EXPECT_FALSE(Market()->IsItemPending());
    Market()->OnFilterRowClicked(257, false);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"9/4: c8 c8 00 01 70 03 04 03 02 01", "9/4: 6e 73 00"}));

    goods.goods.id = 881;
    // Opening with tab 0 leaves the tab at 2, the value set by the earlier call.
    Market()->OpenWindowForItem(0, goods);
    EXPECT_EQ(Market()->GetTabIndex(), 2);
    // Kind 120 has no filter: the kind opens, nothing is picked and nothing is sent.
    Market()->BuildCategoryRows(nullptr);
    // Kind 120 lies between the ranges 110 to 115 and 151 to 254. With nothing to pick, the item
    // stays pending and no search is spent on it.
    Market()->OnKindRowClicked(151, false);
    EXPECT_TRUE(Market()->IsItemPending());
    EXPECT_FALSE(server.ReadFrame(100).has_value());
}

TEST_F(MarketMgrTest, SalesAreRaisedToTheMinimumPriceAndRefusedBeforeSending)
{
    // The player holds 150 of the currency against a fee of 200, so the first sale must stop with
    // a tip. Raising the amount to exactly 200 is enough for it to go through.
    PlayerDataMgr::get_Instance()->SetResourceAmount(MarketMgr::kCurrencyKind, 150);
    SellableItem(120, 2); // fee 200 for grade 2
    // 5 is below the minimum price, so the confirmed sale carries 10 instead, which is the 0a in
    // the first frame.
    Market()->SetPrice(5);
    EXPECT_FALSE(Market()->ConfirmSellOne());
    EXPECT_EQ(Tips(), (std::vector<std::string>{"#28104"}));
    PlayerDataMgr::get_Instance()->SetResourceAmount(MarketMgr::kCurrencyKind, 200);
    EXPECT_TRUE(Market()->ConfirmSellOne());
    EXPECT_EQ(Market()->GetPrice(), 10u);

    // A total past 32 bits would wrap: refused, nothing sent.
    Market()->SetPrice(0x80000000u);
    Market()->SetSellAmount(2);
    EXPECT_FALSE(Market()->ConfirmSellAmount());
    Market()->SetSellAmount(1);
    EXPECT_TRUE(Market()->ConfirmSellAmount());
    // There is a single sellable entry at index 0, so index 1 has nothing to sell and no frame
    // goes out.
    Market()->SetSellIndex(1);
    EXPECT_FALSE(Market()->SendSell(1));
    // Slot, amount and price follow the first byte as 32-bit numbers with the low byte first: 0c
    // is slot 12, and 00 00 00 80 is the price 0x80000000.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"9/1: 01 0c 00 00 00 01 00 00 00 0a 00 00 00",
                                                "9/1: 01 0c 00 00 00 01 00 00 00 00 00 00 80"}));

    // Buy and withdraw need a chosen listing; a goods search at most 255 ids.
    Market()->SetResultIndex(-1);
    Market()->SendBuy();
    Market()->SendWithdraw();
    // The number of ids travels in one byte, so 255 is the most it can state; 256 would be written
    // as 0.
    EXPECT_FALSE(Market()->SendQueryForGoods(1, 2, 0, System::ArrayOf<uint16_t>::New(256), 0));
    EXPECT_TRUE(Market()->SendQueryForGoods(1, 2, 0, System::ArrayOf<uint16_t>::New(1), 0));
    // The last argument was 0 and adds nothing to the frame, which ends after the one id. The item
    // search of the window, where that number was not 0, had four more bytes.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"9/4: 01 02 00 01 00 00"}));
}

TEST_F(MarketMgrTest, TheChosenResultDecidesAffordAndOwnListing)
{
    PlayerDataMgr::get_Instance()->SetPlayerId(4242);
    PlayerDataMgr::get_Instance()->SetResourceAmount(MarketMgr::kCurrencyKind, 100);
    // Listing 1 costs exactly the 100 the player holds and can be bought; listing 2 costs one more
    // and names the player as its seller.
    Deliver(&MarketHandlers::OnSearchResult, 4,
            LoopbackGameWorld::MarketSearchBody(0, {Listing(1, 100), Listing(2, 101, 4242)}));
    Market()->SetResultIndex(0);
    EXPECT_FALSE(Market()->CannotAfford());
    EXPECT_FALSE(Market()->IsOwnListing());
    Market()->SetResultIndex(1);
    EXPECT_TRUE(Market()->CannotAfford());
    EXPECT_TRUE(Market()->IsOwnListing());
    // Sending by itself does not look at price or seller: listing 2 is too dear and the player's
    // own, yet the frame goes out. Those refusals belong to the buy page, which has to check
    // before it gets here.
    Market()->SendBuy();
    EXPECT_EQ(NetTest::NextSentFrame(server), "9/3: 02 00 00 00");

    // Slot 0 is always usable, levels past 2 open no further slot, each flag one more.
    const struct
    {
        // The count is one, plus the level up to 2, plus one for the flag: level 2 with the flag
        // gives 1 + 2 + 1 = 4, and level 5 without it gives 1 + 2 = 3.
        uint8_t level;
        bool flag28;
        uint8_t slots;
    } cases[] = {{0, false, 1}, {1, false, 2}, {2, true, 4}, {5, false, 3}};
    for (const auto& c : cases)
    {
        PlayerDataMgr::get_Instance()->SetFlag(28, c.flag28);
        Market()->SetSlotCounters(c.level, 2);
        EXPECT_EQ(Market()->GetSaleSlotCount(), c.slots) << "level " << int(c.level);
    }
}

TEST_F(MarketMgrTest, ReplyResultsShowTheirTexts)
{
    // An empty text in a case means that the result must show no tip. The same code differs
    // between replies: 6 has a text after a sale but none after a withdrawal.
    const struct
    {
        void (*handler)(Packet&);
        uint8_t subtype;
        uint8_t result;
        const char* tip;
    } cases[] = {{&MarketHandlers::OnSellResult, 1, 6, "#21084"}, {&MarketHandlers::OnSellResult, 1, 7, "#28104"},
                 {&MarketHandlers::OnSellResult, 1, 5, ""},       {&MarketHandlers::OnWithdrawResult, 2, 6, ""},
                 {&MarketHandlers::OnBuyResult, 3, 0, "#28103"},  {&MarketHandlers::OnBuyResult, 3, 5, "#21250"},
                 {&MarketHandlers::OnBuyResult, 3, 1, ""}};
    for (const auto& c : cases)
    {
        Tips().clear();
        Deliver(c.handler, c.subtype, {c.result});
        EXPECT_EQ(Tips().empty() ? "" : Tips().front(), c.tip) << int(c.subtype) << "/" << int(c.result);
    }
    // Without window 74 the purchase's search is not repeated.
    EXPECT_FALSE(server.ReadFrame(100).has_value());
}

TEST_F(MarketMgrTest, TheRemainingTimeChoosesItsText)
{
    const struct
    {
        // Each boundary belongs to the longer time: 29 minutes and 30 minutes give different
        // texts, as do 179 and 180. An end long past and one that is not a number both fall to the
        // text for the shortest time.
        double minutes;
        uint32_t text;
    } cases[] = {{-600.0, 21083}, {29.0, 21083}, {30.0, 21082}, {60.0, 21081}, {179.0, 21081},
                 {180.0, 21080},  {1439.0, 21080}, {1440.0, 21079}, {2880.0, 21078}, {NAN, 21083}};
    // The server clock runs on from the moment it is set: set it again before each case, with a
    // margin of some milliseconds past each boundary.
    for (const auto& c : cases)
    {
        DataMgr::get_Instance()->SetServerTime(kNow);
        // Minutes become days through 1440. The added 1e-7 of a day is about 8.6 milliseconds,
        // enough to keep a case of exactly 30 minutes from slipping below its boundary while the
        // clock runs.
        EXPECT_EQ(MarketMgr::GetRemainingTimeTextId(kNow + c.minutes / 1440.0 + 1e-7), c.text) << c.minutes;
    }
}

TEST_F(MarketMgrTest, SearchBuySellAndWithdrawAgainstTheWorld)
{
    GameWorldConfig config;
    // The world answers the fixture's server, so from here on replies travel over the connection
    // and have to be pumped before their effect can be seen.
    LoopbackGameWorld world(server, config);
    Market()->QueryFilter(256);
    ASSERT_TRUE(NetTest::PumpUntil([] { return MarketMgr::get_Instance()->GetResultCount() == 3; }, 2000));
    // The second of the three results is the one bought, which the world's log names as listing
    // 502.
    Market()->SetResultIndex(1);
    Market()->SendBuy();
    ASSERT_TRUE(NetTest::PumpUntil([] { return !Tips().empty(); }, 2000));
    EXPECT_EQ(Tips(), (std::vector<std::string>{"#28103"}));

    // Selling checks the fee on the client before sending, so the player needs currency here
    // although the world would answer either way.
    PlayerDataMgr::get_Instance()->SetResourceAmount(MarketMgr::kCurrencyKind, 5000);
    SellableItem(120, 1);
    Market()->SetPrice(75);
    Market()->SetSellAmount(2);
    ASSERT_TRUE(Market()->ConfirmSellAmount());
    // The sale is complete for this test only once the own listings arrive, since the withdrawal
    // below needs a listing in row 0 to name.
    ASSERT_TRUE(NetTest::PumpUntil([] { return MarketMgr::get_Instance()->GetOwnListingCount() == 1; }, 2000));
    MarketListing own;
    ASSERT_TRUE(Market()->TryGetOwnListing(0, own));
    EXPECT_EQ(own.price, 75u);
    Market()->SetResultIndex(0);
    Market()->SendWithdraw();
    ASSERT_TRUE(NetTest::PumpUntil([] { return MarketMgr::get_Instance()->GetOwnListingCount() == 0; }, 2000));

    const std::vector<std::string> log = world.GetLog();
    // The last four log lines are compared, one for each request. This needs at least four lines
    // in the log, which the waits above make sure of, apart from the last step's own reply.
    const std::vector<std::string> market(log.end() - 4, log.end());
    EXPECT_EQ(market, (std::vector<std::string>{"9/4 search 101-109 page 0: 3 listings", "9/3 buy 502: result 0",
                                                "9/1 sell 12 x2 at 75: result 0", "9/2 withdraw 601: result 0"}));
    for (const std::string& line : market)
        std::printf("Market: %s\n", line.c_str());
}

namespace
{
// The dialog window and the tip window under a UI manager, window 83 beside them; the player
// holds 40 of item 77 (kind 120, grade 2: fee 200) and 300 of the currency.
class MarketDialogTest : public MarketMgrTest
{
protected:
    // The base fixture has already run, so its managers and connection exist; this one adds the
    // window side. Leftovers are cleared first because the window manager and its stack are
    // static.
    MarketDialogTest()
    {
        Clear();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        for (int32_t id : {TipWindow::kWindowId, DialogWindow::kWindowId, MarketMgr::kShopWindowId})
        {
            NuvraEngine::GameObject* holder = NewObject("Window");
            holder->SetActive(false);
            // Window 83 is a plain base window here, as the tests only look at whether it becomes
            // visible.
            WindowBase* window = id == DialogWindow::kWindowId ? static_cast<WindowBase*>(holder->AddComponent<DialogWindow>())
                                 : id == TipWindow::kWindowId  ? holder->AddComponent<TipWindow>()
                                                               : holder->AddComponent<WindowBase>();
            EXPECT_TRUE(ui->RegisterWindow(id, window));
        }
        EXPECT_TRUE(ui->TryGetWindow(DialogWindow::kWindowId, dialog));
        texts.Set(MarketMgr::kSellText, "sell {0} at {1} fee {2}");
        // The amount line takes the item's name first and the amount second, so its placeholders
        // are swapped on purpose. The result, "3 of #5077", then stands in for the name in the
        // sell text.
        texts.Set(MarketMgr::kAmountLineText, "{1} of {0}");
        texts.Set(MarketMgr::kSlotText, "slot for {0}");
        PlayerDataMgr::get_Instance()->SetResourceAmount(MarketMgr::kCurrencyKind, 300);
    }
    // This runs before the base destructor, so the windows and prompts are gone before the market
    // and player data they use.
    ~MarketDialogTest() override { Clear(); }
    static void Clear()
    {
        PromptMgr::DestroyInstance();
        UIMgr::DestroyInstance();
        UIMgr::ClearNavigationStack();
        BagMgr::DestroyInstance();
        PaidActionMgr::DestroyInstance();
        PlayerVarMgr::DestroyInstance();
        TierTableMgr::DestroyInstance();
    }
    // Two bag rows of 40 and 20 give the player 60 of item 77. The rows are written to the player
    // data first, and the bag manager is loaded afterwards so that it sees them.
    static void HoldItems(uint8_t kind)
    {
        SellableItem(kind, 2, true);
        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        player->SetBagCapacity(5);
        player->SetItemRow(0, ItemFixtures::Slot(77, 40));
        player->SetItemRow(1, ItemFixtures::Slot(77, 20));
        BagMgr::get_Instance()->LoadFromPlayerData();
    }
    std::string DialogText() const { return System::String::ToUtf8(dialog->GetText()); }

    UIMgr* ui = nullptr;
    DialogWindow* dialog = nullptr;
};
} // namespace

TEST_F(MarketDialogTest, SellingEquipmentConfirmsOneAndOtherGoodsAskTheAmountFirst)
{
    // Kind 105 is sold as a single piece, so the confirmation appears without an amount picker and
    // the frame carries an amount of 1.
    HoldItems(105);
    Market()->SetPrice(30);
    Market()->BeginSell();
    EXPECT_EQ(System::String::ToUtf8(dialog->GetTitle()), "#20493");
    EXPECT_EQ(DialogText(), "sell #5077 at 30 fee 200");
    dialog->PressMessageButton(2);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"9/1: 01 0c 00 00 00 01 00 00 00 1e 00 00 00"}));

    // Other goods: the picker goes up to what the player owns (60), then the sale is confirmed.
    HoldItems(3);
    Market()->BeginSell();
    EXPECT_EQ(System::String::ToUtf8(dialog->GetSliderTitle()), "#20501");
    // The picker starts at 1, so two steps up give 3. Its own button does not send anything yet;
    // it stores the amount and brings up the confirmation.
    dialog->StepSlider(true);
    dialog->StepSlider(true);
    dialog->PressSliderButton(1);
    EXPECT_EQ(Market()->GetSellAmount(), 3);
    EXPECT_EQ(DialogText(), "sell 3 of #5077 at 30 fee 200");
    dialog->PressMessageButton(2);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"9/1: 01 0c 00 00 00 03 00 00 00 1e 00 00 00"}));
    Market()->BeginSell();
    // A hundred steps are more than the 60 owned, so the value must stop at the limit.
    for (int32_t i = 0; i < 100; ++i)
        dialog->StepSlider(true);
    EXPECT_EQ(dialog->GetSliderValue(), 60);

    // Without a sellable entry nothing asks.
    Market()->SetSellIndex(3);
    Market()->SetPrice(99);
    Market()->BeginSell();
    // The slider still shows the 60 from the dialog before. A newly opened picker would have
    // started over, so the old value shows that no dialog was opened for the missing entry.
    EXPECT_EQ(dialog->GetSliderValue(), 60);
}

TEST_F(MarketDialogTest, ASaleSlotIsBoughtWhileTheLimitIsNotReached)
{
    // Variable 107: one extra slot bought of two.
    PlayerVarMgr::get_Instance()->SetPairVar(MarketMgr::kSlotVariable, 1, 2);
    // The counters are read from the variable at this call: 1 is the number of extra slots already
    // bought and 2 the most that can be.
    Market()->RequestSlotInfo();
    EXPECT_EQ(Market()->GetExtraSlots(), 1);
    EXPECT_EQ(Market()->GetExtraSlotLimit(), 2);

    // The price shown in the dialog comes from the paid action's entry, and 250 is within the 300
    // the player holds.
    PaidActionMgr::get_Instance()->SetEntry(MarketMgr::kSlotAction, MarketMgr::kCurrencyKind, 250, 0, 0);
    Market()->BeginBuySlot();
    EXPECT_EQ(DialogText(), "slot for 250");
    dialog->PressMessageButton(2);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"3/31: 11 00 00"}));
    // Another action's success and this action's failure must both stay silent; a tip follows only
    // when the slot action itself succeeded.
    Market()->OnSlotBought(true, 16);
    Market()->OnSlotBought(false, MarketMgr::kSlotAction);
    EXPECT_TRUE(Tips().empty());
    Market()->OnSlotBought(true, MarketMgr::kSlotAction);
    EXPECT_EQ(Tips(), (std::vector<std::string>{"#28134"}));

    Tips().clear();
    // With two of two bought the limit is reached, so the request ends in a tip and no dialog asks
    // for payment.
    Market()->SetSlotCounters(2, 2);
    Market()->BeginBuySlot();
    EXPECT_EQ(Tips(), (std::vector<std::string>{"#980015"}));
}

TEST_F(MarketDialogTest, ALockedMarketOffersWindowEightyThree)
{
    EXPECT_FALSE(MarketMgr::IsBuyingUnlocked());
    FrameWriter mask;
    // Bit 9 of the mask, the value 512, is the one that unlocks buying; the message sets that bit
    // alone.
    mask.PutUInt16(1 << 9);
    Packet packet = HandlerPacket(TierTableMgr::kMaskGroup, TierTableMgr::kMaskSubtype, mask.Body());
    TierTableMgr::OnFlagMaskMessage(packet);
    EXPECT_TRUE(MarketMgr::IsBuyingUnlocked());

    Market()->ShowLockedDialog();
    EXPECT_EQ(System::String::ToUtf8(dialog->GetTitle()), "#20460");
    EXPECT_EQ(DialogText(), "#21084");
    EXPECT_EQ(System::String::ToUtf8(dialog->GetButtonLabel(2)), "#21085");
    // Button 2 accepts the offer. The window was registered inactive, so being visible afterwards
    // comes from this press.
    dialog->PressMessageButton(2);
    EXPECT_TRUE(ui->IsWindowVisible(MarketMgr::kShopWindowId));
}

// Window 74's buy page over the frame's widgets: entering resets the filter and shows panels 1
// and 4 (the keep-state flag repeats the last search instead), the search's kind ranges and name
// matches, and the order of the buy button's refusals.
TEST_F(MarketDialogTest, TheBuyPageSearchesByNameAndRefusesABuyInItsOrder)
{
    using UIImage = NuvraEngine::UI::Image;
    using UIText = NuvraEngine::UI::Text;
    auto* items = System::ArrayOf<ItemRow>::New(4);
    // The names become "#5501", "#5502", "#5503" and "#5601". A search for "55" thus matches the
    // first three, and the kinds decide which of them a filter lets through.
    const uint16_t ids[] = {501, 502, 503, 601};
    const uint8_t kinds[] = {101, 105, 120, 101};
    for (int32_t i = 0; i < 4; ++i)
    {
        items->At(i).Init(0);
        items->At(i).id = ids[i];
        items->At(i).nameText = ids[i] + 5000; // "#5501" ...
        items->At(i).type = kinds[i];
    }
    DataMgr::get_Instance()->StoreItemRows(items);
    // Room in the bag keeps the full-bag refusal out of the way until the test asks for it.
    PlayerDataMgr::get_Instance()->SetBagCapacity(10);

    NuvraEngine::GameObject* root = NewObject("Wi074Market");
    MarketWindow* window = root->AddComponent<MarketWindow>();
    EXPECT_TRUE(ui->RegisterWindow(MarketWindow::kWindowId, window));
    window->money.text = NewObject("Money", root)->AddComponent<UIText>();
    window->pageTabs = System::ArrayOf<TabEntry*>::New(2);
    for (int32_t i = 0; i < 2; ++i)
    {
        TabEntry* tab = Runtime::New<TabEntry>();
        tab->image = NewObject("TabIcon", root)->AddComponent<UIImage>();
        tab->label = NewObject("TabLabel", root)->AddComponent<UIText>();
        tab->marker = NewObject("TabMark", root);
        window->pageTabs->At(i) = tab;
    }
    // The panels start active, so those found hidden later were switched off by the page.
    for (NuvraEngine::GameObject** panel : {&window->buyPanelA, &window->sellPanelA, &window->buyPanelB,
                                            &window->sellPanelB, &window->postPanel, &window->emptyResultHint})
        *panel = NewObject("Panel", root);
    for (NuvraEngine::UI::Button** button : {&window->firstActionButton, &window->secondActionButton})
    {
        NuvraEngine::GameObject* object = NewObject("Button", root);
        *button = object->AddComponent<NuvraEngine::UI::Button>();
        (*button)->set_image(object->AddComponent<UIImage>());
        NewObject("Label", object)->AddComponent<UIText>();
    }
    window->searchField = NewObject("Search", root)->AddComponent<NuvraEngine::UI::InputField>();
    // Sets the text, searches, and returns what is left in the field. An empty answer to a text
    // that was not empty therefore means that a request was sent.
    const auto search = [&](const char* text) {
        window->SetSearchText(System::String::NewUtf8(text));
        static_cast<MarketBuyPage*>(window->GetCurrentPage())->Search();
        return System::String::ToUtf8(window->GetSearchText());
    };

    // The filter is given a value first, so the 0 expected after entering shows a real reset.
    Market()->SetFilterValue(256);
    window->Show(System::ArrayOf<int32_t>::New(1)); // page 0
    ASSERT_NE(dynamic_cast<MarketBuyPage*>(window->GetCurrentPage()), nullptr);
    EXPECT_EQ(Market()->GetFilterValue(), 0);
    EXPECT_EQ(Market()->GetResultIndex(), 0);
    EXPECT_TRUE(window->buyPanelA->get_activeSelf() && window->buyPanelB->get_activeSelf());
    EXPECT_FALSE(window->sellPanelA->get_activeSelf() || window->postPanel->get_activeSelf());
    EXPECT_TRUE(window->emptyResultHint->get_activeSelf());
    EXPECT_FALSE(window->firstActionButton->get_interactable());
    EXPECT_TRUE(Sent().empty()) << "a fresh page builds its tree and asks nothing";

    // Kind 0 alone matches nothing; 256 is 101-109 by the names holding "55"; the field is cleared
    // only when a request went out.
    EXPECT_EQ(search(""), "");
    EXPECT_EQ(search("55"), "55");
    Market()->SetFilterValue(256);
    // The range 101 to 109 leaves out item 503 with kind 120, and the name leaves out 601, so the
    // ids sent are 501 and 502, written f5 01 and f6 01.
    EXPECT_EQ(search("55"), "");
    // "#" is part of each echoed name, so here the kind alone decides and item 503 is the one
    // sent.
    Market()->SetFilterValue(120);
    EXPECT_EQ(search("#"), "");
    // The two tips belong to the two searches that sent nothing: the empty text and the one
    // without a match.
    EXPECT_EQ(Tips(), (std::vector<std::string>{"#20478", "#28101"}));
    EXPECT_EQ(Sent(), (std::vector<std::string>{"9/4: 65 6d 00 02 f5 01 f6 01", "9/4: 78 78 00 01 f7 01"}));

    PlayerDataMgr::get_Instance()->SetPlayerId(4242);
    PlayerDataMgr::get_Instance()->SetResourceAmount(MarketMgr::kCurrencyKind, 100);
    // The three listings are one that can just be paid, one that costs 1 too much, and one of the
    // player's own that is cheap enough to reach the last check.
    Deliver(&MarketHandlers::OnSearchResult, 4,
            LoopbackGameWorld::MarketSearchBody(0, {Listing(1, 100), Listing(2, 101), Listing(3, 50, 4242)}));
    // The reply has the page reload its list.
    EXPECT_FALSE(window->emptyResultHint->get_activeSelf());
    EXPECT_TRUE(window->firstActionButton->get_interactable() && window->secondActionButton->get_interactable());

    auto* page = static_cast<MarketBuyPage*>(window->GetCurrentPage());
    Tips().clear();
    Market()->SetResultIndex(0);
    page->Buy(); // buying locked: the locked dialog
    EXPECT_EQ(System::String::ToUtf8(dialog->GetTitle()), "#20460");
    // Buying is unlocked only now, so the press above met the lock before anything else was looked
    // at.
    FrameWriter mask;
    mask.PutUInt16(1 << 9);
    Packet packet = HandlerPacket(TierTableMgr::kMaskGroup, TierTableMgr::kMaskSubtype, mask.Body());
    TierTableMgr::OnFlagMaskMessage(packet);
    Market()->SetResultIndex(-1);
    page->Buy();
    Market()->SetResultIndex(1);
    page->Buy(); // 101 above 100
    Market()->SetResultIndex(2);
    page->Buy(); // the player's own
    EXPECT_EQ(Tips(), (std::vector<std::string>{"#21248", "#28104", "#21250"}));
    // The chosen row is still the player's own listing. A bag without capacity brings the dialog
    // in place of the own-listing tip, which fixes the order of the two checks.
    PlayerDataMgr::get_Instance()->SetBagCapacity(0);
    page->Buy(); // a full bag before the own listing
    EXPECT_EQ(DialogText(), "#28009");
    EXPECT_EQ(Tips().size(), 3u);
    PlayerDataMgr::get_Instance()->SetBagCapacity(10);
    Market()->SetResultIndex(0);
    page->Buy();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"9/3: 01 00 00 00"}));
    // Bought: the page reloads and the filter's search goes out again; an emptied result list
    // (status 1) shows the hint again.
    Deliver(&MarketHandlers::OnBuyResult, 3, {0});
    // The repeated search carries the filter's kinds and page only; the ids from the earlier name
    // search are not sent again.
    EXPECT_EQ(Sent(), (std::vector<std::string>{"9/4: 78 78 00"}));
    Deliver(&MarketHandlers::OnSearchResult, 4, {1});
    EXPECT_TRUE(window->emptyResultHint->get_activeSelf());
    EXPECT_FALSE(window->firstActionButton->get_interactable());

    // With the keep-state flag the page repeats the search of its filter; closing clears the row
    // and the tab.
    Market()->SetKeepState(true);
    Market()->SetFilterValue(257);
    page->Enter();
    EXPECT_EQ(Sent(), (std::vector<std::string>{"9/4: 6e 73 00"}));
    page->Close();
    // The chosen row goes to -1 and not to 0, because 0 would name the first result the next time
    // something is bought.
    EXPECT_EQ(Market()->GetResultIndex(), -1);
    EXPECT_EQ(Market()->GetTabIndex(), 0);
}
