// Rebuilding window 80's kind-1 page over 200 goods: the window built from its prefab and
// registered with the UI manager, shown on the kind-1 page, then its goods list rebuilt from the
// goods rows (ShopMgr::RebuildEntries: the rows of the page's kind and tab, upgrade chains
// collapsed) and the list recounted and drawn from its first line (every pooled line's two cells
// filled through the page: name, icon, marks, label, tag, one price or both, the buttons bound);
// against a plain loop that selects the same rows from a std::vector of structs and writes the
// same cell states (item, count, the prices shown, whether both show) of the same pooled lines
// into a std::vector. Prints the ratio of the medians (target 2).
#include "UIBenchSetup.h"

#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/text/TextScriptBindings.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/ItemRow.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/features/shop/ShopMgr.h"
#include "game/features/shop/views/ShopWindow.h"
#include "game/world/startup/GameFeatureStartup.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "tools/ui/UIPrefab.h"
#include "tools/ui/UISpriteSet.h"
#include "tools/windows/ShopPrefabs.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
using namespace NuvraEngine;

constexpr int32_t kGoods = 200;
constexpr int32_t kItemIds = 20;
// The kind-1 page's first tab lists the goods of kind filter 0 and tab 1.
constexpr uint8_t kKindFilter = 0;
constexpr uint16_t kTab = 1;

ShopWindow* s_Window = nullptr;

struct PlainGoods
{
    uint8_t kind;
    uint16_t tab;
    uint16_t item;
    uint8_t count;
    int32_t listPrice;
    int32_t price;
};

struct PlainCell
{
    uint16_t item;
    uint8_t count;
    int32_t shownPrice;
    int32_t shownListPrice;
    bool bothPrices;
};

std::vector<PlainGoods> s_PlainGoods;

bool Setup()
{
    auto* items = System::ArrayOf<ItemRow>::New(kItemIds);
    for (int32_t i = 0; i < kItemIds; ++i)
    {
        ItemRow& row = items->At(i);
        row.Init(0);
        row.id = static_cast<uint16_t>(i + 1);
        row.nameText = static_cast<uint32_t>(900000 + i);
        row.type = 151;
        row.grade = static_cast<uint8_t>(1 + i % 4);
    }
    DataMgr::get_Instance()->StoreItemRows(items);
    // Every goods row its own slot (no chains): all 200 are listed.
    auto* goods = System::ArrayOf<ShopGoodsRow>::New(kGoods);
    for (int32_t i = 0; i < kGoods; ++i)
    {
        ShopGoodsRow& row = goods->At(i);
        row.Init(0);
        row.id = static_cast<uint16_t>(1000 + i);
        row.value2 = kKindFilter;
        row.value3 = kTab;
        row.value4 = static_cast<uint8_t>(i % 250);
        row.value5 = 1;
        row.itemId = static_cast<uint16_t>(1 + i % kItemIds);
        row.value7 = static_cast<uint8_t>(1 + i % 5);
        row.value8 = 1;
        row.value9 = 100 + i;
        row.value10 = i % 3 == 0 ? 80 + i : 100 + i;
        row.value11 = static_cast<uint8_t>(i % 22);
        s_PlainGoods.push_back(PlainGoods{row.value2, row.value3, row.itemId, row.value7, row.value9, row.value10});
    }
    DataMgr::get_Instance()->StoreFeatureListRows(goods);
    PlayerDataMgr::get_Instance()->SetResourceAmount(1, 5000);

    RegisterShopViewClasses();
    auto* uiObject = Runtime::New<GameObject>(System::String::NewUtf8("UIMgr"));
    Runtime::GCHandle::New(uiObject);
    UIMgr* ui = UIMgr::Attach(uiObject);
    std::string error;
    UISpriteSet sprites;
    GameObject* root = BuildUIPrefab(ShopWindowPrefab(), sprites, nullptr, error);
    if (root == nullptr)
    {
        std::fprintf(stderr, "shop prefab: %s\n", error.c_str());
        return false;
    }
    Runtime::GCHandle::New(root);
    s_Window = root->GetComponent<ShopWindow>();
    if (s_Window == nullptr || !ui->RegisterWindow(ShopWindow::kWindowId, s_Window))
        return false;
    s_Window->OnInit();
    auto* args = System::ArrayOf<int32_t>::New(3);
    args->At(0) = 1;
    args->At(1) = 0;
    args->At(2) = kTab;
    ui->ShowWindow(ShopWindow::kWindowId, args);
    ShopMgr* shop = ShopMgr::get_Instance();
    if (shop->Entries == nullptr || shop->Entries->GetCount() != kGoods || s_Window->GetListCount() != kGoods + 2)
    {
        std::fprintf(stderr, "window 80 did not list its %d goods\n", kGoods);
        return false;
    }
    return true;
}

void BM_ShopPage(benchmark::State& state)
{
    ShopMgr* shop = ShopMgr::get_Instance();
    for (auto _ : state)
    {
        shop->RebuildEntries();
        s_Window->RefreshList();
    }
    benchmark::DoNotOptimize(s_Window->GetListCount());
    state.SetItemsProcessed(state.iterations() * kGoods);
}
BENCHMARK(BM_ShopPage);

// The same rows selected and the same cells of the same pooled lines written plainly.
void BM_ShopPagePlainly(benchmark::State& state)
{
    const int32_t pool = s_Window->GetList()->GetPoolSize();
    std::vector<const PlainGoods*> listed;
    listed.reserve(s_PlainGoods.size());
    std::vector<PlainCell> cells(static_cast<size_t>(pool * 2));
    for (auto _ : state)
    {
        listed.clear();
        for (const PlainGoods& goods : s_PlainGoods)
            if (goods.kind == kKindFilter && goods.tab == kTab)
                listed.push_back(&goods);
        // Line 0 under the list header; the lines below draw entry index - 2.
        for (int32_t line = 0; line < pool; ++line)
            for (int32_t i = 0; i < 2; ++i)
            {
                const int32_t index = line * 2 + i - 2;
                PlainCell& cell = cells[static_cast<size_t>(line * 2 + i)];
                if (index < 0 || index >= static_cast<int32_t>(listed.size()))
                {
                    cell = PlainCell{};
                    continue;
                }
                const PlainGoods& goods = *listed[static_cast<size_t>(index)];
                cell = PlainCell{goods.item, goods.count, goods.price, goods.listPrice, goods.price != goods.listPrice};
            }
        benchmark::DoNotOptimize(cells.data());
        benchmark::DoNotOptimize(listed.data());
    }
    state.SetItemsProcessed(state.iterations() * kGoods);
}
BENCHMARK(BM_ShopPagePlainly);
} // namespace

int main(int argc, char** argv)
{
    if (!Runtime::ManagedRuntime::Initialize("Shop Page Bench Domain"))
        return 1;
    InitializeUIBenchEngine();
    RegisterTextInternalCalls();
    ScriptingManager manager;
    SetScriptingManager(&manager);
    RegisterGameFeatures();
    manager.FillCommonTable();
    manager.RebuildClassTables();
    if (!Setup())
        return 1;

    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("shop_page", "BM_ShopPage", "BM_ShopPagePlainly", "2");
    benchmark::Shutdown();
    // The engine objects live until the process ends.
    return 0;
}
