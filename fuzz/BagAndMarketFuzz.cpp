// The bag and the market of arbitrary bytes: the bag's full row list (3/1), the market's search
// results (9/4) and own listings (9/9) through the client's dispatch, and a typed price, into the
// bag page of window 71 and the sell page of window 74, over a small item table of every kind
// group. The first input byte picks the input (mod 4: 3/1, 9/4, 9/9, the price text; the text is
// the rest of the input as Latin-1, its first byte the amount of a sale). No connection: a request
// ends in the connection-lost dialog. A crash, a hang, a sanitizer report, a bag grid that is no
// whole number of lines or larger than the capacity, the past-capacity cells and the locked line,
// a listing past the market's bounds or a price posted that is not the typed one (raised to 10)
// is a finding.
#include "GameFuzzSetup.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/imgui/GUIEventBindings.h"
#include "engine/ui/imgui/GUIUtilityBindings.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/ItemRow.h"
#include "game/net/NetClient.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/bag/views/BagMainPage.h"
#include "game/features/bag/views/BagWindow.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/market/MarketMgr.h"
#include "game/features/market/views/MarketSellPage.h"
#include "game/features/market/views/MarketWindow.h"
#include "game/world/startup/GameSwitchboard.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
constexpr uint8_t kKinds[] = {101, 105, 110, 114, 115, 116, 151, 160, 183, 194, 254};

BagMainPage* s_BagPage = nullptr;
MarketSellPage* s_SellPage = nullptr;
MarketWindow* s_Market = nullptr;

bool InitializeBagAndMarketFuzz()
{
    InitializeGameFuzzEngine("Bag And Market Fuzz Domain");
    RegisterGameFeatures();
    NetClient::SetHandlerInstaller(&InstallGameHandlers);
    NetClient::Init();
    AttachGameFuzzUI();
    // The price field's input events.
    RegisterGUIEventInternalCalls();
    RegisterGUIUtilityInternalCalls();
    auto* rows = System::ArrayOf<ItemRow>::New(static_cast<int32_t>(std::size(kKinds)));
    for (int32_t i = 0; i < rows->GetLength(); ++i)
    {
        ItemRow& row = rows->At(i);
        row.Init(0);
        row.id = static_cast<uint16_t>(i + 1);
        row.type = kKinds[i];
        row.grade = static_cast<uint8_t>(i % 6);
        row.value8 = static_cast<uint8_t>(i * 30);
        row.flags = static_cast<uint16_t>(0x0006 | (0x5555 >> i));
    }
    DataMgr::get_Instance()->StoreItemRows(rows);
    auto* bagObject = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("Wi071Bag"));
    s_BagPage = Runtime::New<BagMainPage>(bagObject->AddComponent<BagWindow>());
    auto* marketObject = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("Wi074Market"));
    s_Market = marketObject->AddComponent<MarketWindow>();
    auto* field = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("Price"));
    s_Market->priceField = field->AddComponent<NuvraEngine::UI::InputField>();
    s_SellPage = Runtime::New<MarketSellPage>(s_Market);
    return true;
}

int32_t RoundUpToLine(int32_t n)
{
    return (n + BagWindow::kCellsPerLine - 1) / BagWindow::kCellsPerLine * BagWindow::kCellsPerLine;
}

// The bag page's grid: whole lines, and no more cells than the capacity or the entries the bag
// holds beyond it, made whole lines, and one locked line.
void CheckBagGrid()
{
    const int32_t capacity = PlayerDataMgr::get_Instance()->GetBagCapacity();
    const int32_t owned = BagMgr::get_Instance()->GetItemCount();
    const int32_t cells = s_BagPage->GetCellCount();
    const int32_t bound = RoundUpToLine(std::max(capacity, owned)) + BagWindow::kCellsPerLine;
    if (cells % BagWindow::kCellsPerLine != 0 || cells > bound || cells < capacity)
        std::abort();
}

void CheckMarket()
{
    MarketMgr* market = MarketMgr::get_Instance();
    if (market->GetOwnListingCount() > MarketMgr::kMaxOwnListings || market->GetResultCount() < 0)
        std::abort();
    MarketListing listing;
    for (int32_t i = 0; i < market->GetOwnListingCount(); ++i)
        market->TryGetOwnListing(i, listing);
}

// The sell page's post of the typed price: a price the page reads is the typed value raised to
// 10; any other text leaves the price as it was.
void PostPrice(const uint8_t* data, size_t size)
{
    MarketMgr* market = MarketMgr::get_Instance();
    // The bag's equipment that may be sold, as the sell page's first category offers it.
    auto* offered = Runtime::New<MarketMgr::Sellable>();
    EntryList* equipment = BagMgr::get_Instance()->GetFlaggedTabList(FlaggedTab::Equipment);
    for (int32_t i = 0; i < equipment->GetCount(); ++i)
        offered->Add((*equipment)[i]);
    market->SetSellable(offered);
    market->SetSellIndex(offered->GetCount() > 0 ? 0 : -1);
    std::string text;
    for (size_t i = 1; i < size; ++i)
        text.push_back(static_cast<char>(data[i] & 0x7F));
    System::String* typed = System::String::NewUtf8(text.c_str());
    s_Market->SetPriceText(typed);
    uint32_t expected = 0;
    const bool readable = MarketSellPage::ParsePrice(typed, expected);
    const uint32_t before = 123;
    market->SetPrice(before);
    s_SellPage->Post();
    const bool posted = market->GetSellIndex() >= 0 && readable;
    if (posted && market->GetPrice() != (expected < MarketMgr::kMinimumPrice ? MarketMgr::kMinimumPrice : expected))
        std::abort();
    if (!readable && market->GetPrice() != before)
        std::abort();
    if (posted && size > 0)
        market->SendSell(data[0] % 4 == 3 ? 255 : 1 + data[0] % 3);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeBagAndMarketFuzz();
    (void)initialized;
    if (size == 0 || size > 65529)
        return 0;
    switch (data[0] % 4)
    {
    case 0:
        DispatchGameFuzzFrame(3, 1, data + 1, size - 1);
        break;
    case 1:
        DispatchGameFuzzFrame(MarketMgr::kGroup, MarketMgr::kSearchSubtype, data + 1, size - 1);
        break;
    case 2:
        DispatchGameFuzzFrame(MarketMgr::kGroup, MarketMgr::kOwnListingsSubtype, data + 1, size - 1);
        break;
    default:
        PostPrice(data, size);
        break;
    }
    CheckBagGrid();
    CheckMarket();
    return 0;
}
