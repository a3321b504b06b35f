// Rebuilding window 80's kind-1 page over 200 goods: the window built from its prefab and
// registered with the UI manager, shown on the kind-1 page, then its goods list rebuilt from the
// goods rows (ShopMgr::RebuildEntries: the rows of the page's kind and tab, upgrade chains
// collapsed) and the list recounted and drawn from its first line (every pooled line's two cells
// filled through the page: name, icon, marks, label, tag, one price or both, the buttons bound);
// against a peer that does the same with the engine's objects directly: the rows of the page's
// kind and tab copied from the goods rows into a std::vector in slot order, then its own copies
// of the list's lines drawn from the first line as a person would write it (the header line's
// buy buttons hidden; each cell's buy button shown, the item's name and colour, the marks, the
// icon with its sprite, amount and grade frame, the label and the tag, the price groups with
// their texts and currency icons, the buttons bound to the entry). Both sides agree on every
// cell before timing. Prints the ratio of the medians (target 2) and the time of one rebuild.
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
#include "game/features/shop/views/ShopEntryView.h"
#include "game/features/shop/views/ShopWindow.h"
#include "game/features/common/views/ItemCellUtil.h"
#include "game/features/common/views/ItemCellView.h"
#include "game/features/items/ItemTextParts.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/ui/gameutil/GameUtil.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/world/startup/GameSwitchboard.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "tools/ui/UIPrefab.h"
#include "tools/ui/UISpriteSet.h"
#include "tools/windows/ShopPrefabs.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
using namespace NuvraEngine;

// A cell's button bound as the shop's cells bind theirs: one click listener that runs the shop's
// action for the index.
template <void (ShopMgr::*Method)(int32_t)>
void CallOnShop(int32_t index)
{
    (ShopMgr::get_Instance()->*Method)(index);
}

template <void (ShopMgr::*Method)(int32_t)>
void PeerBindIndex(NuvraEngine::UI::Button* button, int32_t index)
{
    using IndexAction = Events::EngineAction1<int32_t>;
    if (!Object::op_Implicit(button))
        return;
    GameUtil::BindClickInt(
        button, static_cast<IndexAction*>(System::Delegate::Of<&CallOnShop<Method>>(Runtime::ClassOf<IndexAction>(), nullptr)),
        index);
}

constexpr int32_t kGoods = 200;
constexpr int32_t kItemIds = 20;
// The kind-1 page's first tab lists the goods of kind filter 0 and tab 1.
constexpr uint8_t kKindFilter = 0;
constexpr uint16_t kTab = 1;

ShopWindow* s_Window = nullptr;

std::vector<ShopGoodsRow> s_GoodsRows;
// The peer's picks and its lines' cells (two a line).
std::vector<ShopGoodsRow> s_Listed;
std::vector<ShopEntryView*> s_PeerViews;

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
        s_GoodsRows.push_back(row);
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

    // The peer's lines: copies of the list's lines under a content object of its own.
    auto* peerContent = Runtime::New<GameObject>(System::String::NewUtf8("PeerContent"));
    Runtime::GCHandle::New(peerContent);
    peerContent->AddComponent<RectTransform>();
    peerContent->get_transform()->SetParent(root->get_transform(), false);
    LoopScrollList* list = s_Window->GetList();
    for (int32_t row = 0; row < list->GetRowCount(); ++row)
    {
        auto* line = NuvraEngine::Object::Instantiate<GameObject>(list->GetRow(row));
        line->get_transform()->SetParent(peerContent->get_transform(), false);
        for (const char* cell : {ShopListLayout::kCell1, ShopListLayout::kCell2})
            s_PeerViews.push_back(
                ShopEntryView::Gather(line->get_transform()->Find(System::String::NewUtf8(cell))->get_gameObject()));
    }
    return true;
}

template <class T>
void PeerShow(T* part, bool shown)
{
    part->get_gameObject()->SetActive(shown);
}

System::String* PeerDecimal(int64_t value)
{
    return System::String::NewUtf8(std::to_string(value).c_str());
}

void PeerFillCell(ShopEntryView* view, const ShopGoodsRow& goods)
{
    ShopMgr* shop = ShopMgr::get_Instance();
    PeerShow(view->buyButton, true);
    ItemRow item{};
    DataMgr::get_Instance()->TryGetItem(goods.itemId, item);
    System::String* name = TextUtil::GetText(item.nameText);
    if (!((item.type >= 101 && item.type <= 115) || item.type == 151))
        name = System::String::Concat(name, System::String::NewUtf8((" x" + std::to_string(goods.value7)).c_str()));
    view->nameText->set_text(name);
    view->nameText->set_color(ColorTable::GetGradeColor(item.grade));
    const bool marked = ShopMgr::IsEntryMarked(goods);
    view->markA->get_gameObject()->SetActive(marked);
    view->markB->SetActive(marked);
    ItemCellView* icon = view->icon;
    icon->root->SetActive(true);
    icon->amount->set_text(ItemCellUtil::IsGrouped(item.type) || item.type == ItemCellUtil::kLinkedKind
                               ? TextUtil::GetEmptyText()
                               : ItemText::FormatText(TableEntryRecord::kCountText, {ItemText::BoxText(GameUtil::FormatTenThousands(goods.value7))}));
    icon->amount->set_color(ColorTable::Entry(ItemCellUtil::kAmountColour));
    icon->gradeFrame->set_overrideSprite(GameUtil::GetSpriteByGrade(item.grade));
    icon->icon->set_overrideSprite(GameUtil::GetItemIconSprite(goods.itemId));
    PeerShow(view->labelText, false);
    PeerShow(view->tagBack, goods.value11 != 0);
    if (goods.value11 != 0)
    {
        const ShopColor back = shop->GetTagBackColor(goods.value11);
        const ShopColor front = shop->GetTagColor(goods.value11);
        view->tagBack->set_color(NuvraEngine::Color{back.r, back.g, back.b, back.a});
        view->tagText->set_text(ShopMgr::GetTagText(goods.value11));
        view->tagText->set_color(NuvraEngine::Color{front.r, front.g, front.b, front.a});
    }
    NuvraEngine::Sprite* currency = GameUtil::GetItemIconSprite(goods.value8);
    const bool single = goods.value10 == goods.value9;
    view->discountGroup->SetActive(!single);
    view->singlePriceGroup->SetActive(single);
    if (single)
    {
        view->singlePriceText->set_text(PeerDecimal(goods.value10));
        view->singlePriceIcon->set_overrideSprite(currency);
        return;
    }
    view->listPriceText->set_text(PeerDecimal(goods.value9));
    view->listPriceIcon->set_overrideSprite(currency);
    view->discountPriceText->set_text(PeerDecimal(goods.value10));
    view->discountPriceIcon->set_overrideSprite(currency);
}

// The peer's rebuild: the rows picked, then every line drawn from the first.
void PeerRebuild()
{
    s_Listed.clear();
    for (const ShopGoodsRow& goods : s_GoodsRows)
        if (goods.value5 == 1 && goods.value2 == kKindFilter && goods.value3 == kTab)
            s_Listed.push_back(goods);
    std::stable_sort(s_Listed.begin(), s_Listed.end(), [](const ShopGoodsRow& a, const ShopGoodsRow& b) { return a.value4 < b.value4; });
    const int32_t cells = static_cast<int32_t>(s_PeerViews.size());
    for (int32_t cell = 0; cell < cells; ++cell)
    {
        ShopEntryView* view = s_PeerViews[static_cast<size_t>(cell)];
        // Line 0 is the list's header: its buy buttons hide.
        if (cell < ShopCellFill::kHeaderItems)
        {
            PeerShow(view->buyButton, false);
            continue;
        }
        const int32_t index = cell - ShopCellFill::kHeaderItems;
        if (index < static_cast<int32_t>(s_Listed.size()))
            PeerFillCell(view, s_Listed[static_cast<size_t>(index)]);
        else
            view->icon->root->SetActive(false);
        PeerBindIndex<&ShopMgr::SelectAndBuy>(view->buyButton, index);
        PeerBindIndex<&ShopMgr::ShowEntryDetail>(view->detailButton, index);
    }
}

bool SidesAgree()
{
    ShopMgr::get_Instance()->RebuildEntries();
    s_Window->RefreshList();
    PeerRebuild();
    LoopScrollList* list = s_Window->GetList();
    for (int32_t cell = 0; cell < static_cast<int32_t>(s_PeerViews.size()); ++cell)
    {
        GameObject* line = list->GetRow(cell / 2);
        ShopEntryView* ours = ShopEntryView::Gather(
            line->get_transform()->Find(System::String::NewUtf8(cell % 2 == 0 ? ShopListLayout::kCell1 : ShopListLayout::kCell2))
                ->get_gameObject());
        ShopEntryView* peer = s_PeerViews[static_cast<size_t>(cell)];
        const auto text = [](NuvraEngine::UI::Text* t) { return t->get_text() != nullptr ? t->get_text()->ToUtf8() : ""; };
        if (ours->buyButton->get_gameObject()->get_activeSelf() != peer->buyButton->get_gameObject()->get_activeSelf() ||
            text(ours->nameText) != text(peer->nameText) || text(ours->singlePriceText) != text(peer->singlePriceText) ||
            text(ours->discountPriceText) != text(peer->discountPriceText) || text(ours->listPriceText) != text(peer->listPriceText) ||
            text(ours->tagText) != text(peer->tagText) || text(ours->icon->amount) != text(peer->icon->amount) ||
            ours->singlePriceGroup->get_activeSelf() != peer->singlePriceGroup->get_activeSelf() ||
            ours->icon->icon->get_overrideSprite() != peer->icon->icon->get_overrideSprite() ||
            ours->icon->root->get_activeSelf() != peer->icon->root->get_activeSelf())
        {
            std::fprintf(stderr, "shop page: cell %d differs from the peer's (%s / %s)\n", cell, text(ours->nameText).c_str(),
                         text(peer->nameText).c_str());
            return false;
        }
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

// The same rebuild through the peer's own lines.
void BM_ShopPagePlainly(benchmark::State& state)
{
    for (auto _ : state)
    {
        PeerRebuild();
        benchmark::DoNotOptimize(s_Listed.data());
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
    if (!Setup() || !SidesAgree())
        return 1;

    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("shop_page", "BM_ShopPage", "BM_ShopPagePlainly", "2");
    reporter.PrintTime("shop_page", "BM_ShopPage", 1, "a page rebuild");
    benchmark::Shutdown();
    // The engine objects live until the process ends.
    return 0;
}
