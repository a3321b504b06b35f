// Window 80's pages over goods lists and show arrays of arbitrary bytes: the first byte gives the
// show array's length (0 to 6), the next 24 bytes its values (four bytes each, little-endian, so
// kinds, the option value and the tab and mode bytes take any 32-bit value), a byte the clicked
// tab-row or header object's number, and the rest goods rows of 16 bytes (kind, tab, slot,
// enabled, item, count, currency, list price, price, tag, requirement kind and value, mark kind
// and value). The window is shown, its tab and mode controls clicked, every line of its list
// filled through the current page, and the list recounted. A crash, a hang, a sanitizer report,
// or a recounted list shorter than the entries the page shows is a finding.
#include "GameFuzzSetup.h"

#include "game/data/DataMgr.h"
#include "game/features/shop/views/ShopEntryView.h"
#include "game/features/shop/ShopMgr.h"
#include "game/features/shop/views/ShopWindow.h"
#include "game/world/startup/GameSwitchboard.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
constexpr size_t kArgBytes = 24;
constexpr size_t kRowBytes = 16;

ShopWindow* g_ShopWindow = nullptr;

bool InitializeShopPagesFuzz()
{
    InitializeGameFuzzEngine("Shop Pages Fuzz Domain");
    RegisterGameFeatures();
    NetClient::SetHandlerInstaller(&InstallGameHandlers);
    NetClient::Init();
    UIMgr* ui = AttachGameFuzzUI();
    auto* holder = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("UI080"));
    g_ShopWindow = holder->AddComponent<ShopWindow>();
    ui->RegisterWindow(ShopWindow::kWindowId, g_ShopWindow);
    return true;
}

int32_t ReadInt(const uint8_t* data)
{
    return static_cast<int32_t>(static_cast<uint32_t>(data[0]) | static_cast<uint32_t>(data[1]) << 8 |
                                static_cast<uint32_t>(data[2]) << 16 | static_cast<uint32_t>(data[3]) << 24);
}

ShopGoodsRow ReadRow(const uint8_t* data, uint16_t id)
{
    ShopGoodsRow row{};
    row.Init(0);
    row.id = id;
    row.value2 = data[0];
    row.value3 = data[1];
    row.value4 = data[2];
    row.value5 = data[3];
    row.itemId = static_cast<uint16_t>(data[4] | data[5] << 8);
    row.value7 = data[6];
    row.value8 = data[7];
    row.value9 = static_cast<int32_t>(data[8] | data[9] << 8) - 1000;
    row.value10 = static_cast<int32_t>(data[10] | data[11] << 8) - 1000;
    row.value11 = data[12];
    row.value13 = data[13] & 7;
    row.value14 = data[14];
    row.value16 = data[15] & 3;
    row.value17 = data[14];
    row.value18 = data[15];
    return row;
}

System::ArrayOf<ShopEntryView*>* NewViews()
{
    auto* views = System::ArrayOf<ShopEntryView*>::New(ShopListLine::kCellsPerLine);
    for (int32_t i = 0; i < views->GetLength(); ++i)
        views->At(i) = Runtime::New<ShopEntryView>();
    return views;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeShopPagesFuzz();
    (void)initialized;
    if (size < 2 + kArgBytes || size > 2 + kArgBytes + kRowBytes * 64)
        return 0;
    const size_t rows = (size - 2 - kArgBytes) / kRowBytes;
    auto* goods = System::ArrayOf<ShopGoodsRow>::New(static_cast<int32_t>(rows));
    for (size_t i = 0; i < rows; ++i)
        goods->At(static_cast<int32_t>(i)) = ReadRow(data + 2 + kArgBytes + i * kRowBytes, static_cast<uint16_t>(i + 1));
    DataMgr::get_Instance()->StoreFeatureListRows(goods);

    const int32_t length = data[0] % 7;
    auto* args = System::ArrayOf<int32_t>::New(length);
    for (int32_t i = 0; i < length; ++i)
        args->At(i) = ReadInt(data + 1 + 4 * i);
    ShopMgr* shop = ShopMgr::get_Instance();
    shop->KeepState = (data[0] & 0x80) != 0;
    g_ShopWindow->OnShow(args);
    auto* clicked = Runtime::New<NuvraEngine::GameObject>(
        System::String::NewUtf8(("Tab" + std::to_string(data[1 + kArgBytes] & 7)).c_str()));
    g_ShopWindow->OnTabClick(clicked);
    g_ShopWindow->OnModeClick(clicked);
    // Gone with the input: a game object kept from every input would make each one look like a
    // leak to the fuzzer, which then scans the heap after each.
    NuvraEngine::Object::DestroyImmediate(clicked);

    if (auto* page = dynamic_cast<ShopLinePage*>(g_ShopWindow->GetCurrentPage()))
    {
        const int32_t lines = g_ShopWindow->GetListCount() / 2 + 2;
        for (int32_t line = 0; line < lines; ++line)
            page->FillLine(line, NewViews());
    }
    // The list recounted where it stands: every entry has its item.
    g_ShopWindow->RefreshGoods();
    const int32_t entries = shop->Entries == nullptr ? 0 : shop->Entries->GetCount();
    if (g_ShopWindow->IsSectionShown(ShopSection::ListArea) && shop->PageKind != ShopMgr::kMysteryMode &&
        g_ShopWindow->GetListCount() < entries)
        std::abort();
    shop->KeepState = false;
    shop->ArgFlag = false;
    return 0;
}
