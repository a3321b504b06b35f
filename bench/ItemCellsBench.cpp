// Filling 1,000 item cells (name, amount, kind label, grade frame, icon, markers, corner and kind
// badges of real UI texts and images on a canvas) from item records with ItemCellUtil::
// FillFromEntry, against a plain loop over a std::vector of the same elements that sets the
// same texts, colours, sprites and active states, its sprites looked up in a
// std::unordered_map by name and its per-item values read from the same records. The cells take
// their icons the game's way (the item appearance tables); the plain loop by name. Prints the
// ratio of the medians (target 3).
#include "UIBenchSetup.h"

#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/tables/ItemAppearanceTables.h"
#include "game/data/tables/ItemRow.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIAssetCache.h"
#include "game/ui/UIComponentClasses.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/common/views/ItemCellUtil.h"
#include "game/features/common/views/ItemCellView.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/world/startup/GameSwitchboard.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "tools/ui/UISpriteSet.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

namespace
{
using namespace NuvraEngine;
using NuvraEngine::UI::Image;
using UIText = NuvraEngine::UI::Text;

// The 1,000 cells cycle through 50 item rows, so each row is shown by 20 cells.
constexpr int32_t kCells = 1000;
constexpr int32_t kRowIds = 50;

// These are ordinary std containers holding pointers to managed objects. Setup makes a GCHandle
// for every object it puts in them, and the handles are never released, so the pointers stay valid
// for the whole run.
std::vector<ItemCellView*> s_Views;
std::vector<TableEntryRecord*> s_Entries;
std::unordered_map<std::string, Sprite*> s_Sprites;

uint8_t KindOf(int32_t id)
{
    // The kinds are picked to reach the branches of the plain loop: 105 and 110 have an empty
    // amount text, 116 and 154 show a kind badge. Id 1 gives 116, id 3 gives 154 and id 8 wraps to
    // 105.
    static constexpr uint8_t kKinds[] = {105, 116, 151, 154, 160, 200, 110, 120};
    return kKinds[id % 8];
}

// The plain loop's icon: the sprite of the item's icon number, by name.
Sprite* IconOf(uint16_t id)
{
    // The remainder is 0 to 9, and Setup creates all ten of these sprites. With operator[] an
    // unknown name would insert a null sprite instead of failing. Building the string and hashing
    // it are part of the plain loop's measured cost.
    return s_Sprites["item_" + std::to_string(id % 10)];
}

// Creates an element with a RectTransform; a null parent leaves it as a root, which Setup uses for
// the canvas.
GameObject* MakeElement(const char* name, Transform* parent)
{
    auto* element = Runtime::New<GameObject>(System::String::NewUtf8(name));
    // The handle is made right after the object, before AddComponent can allocate anything
    // further.
    Runtime::GCHandle::New(element);
    element->AddComponent<RectTransform>();
    if (parent != nullptr)
        element->get_transform()->SetParent(parent, false);
    return element;
}

template <class T>
T* AddTo(const char* name, GameObject* root)
{
    return MakeElement(name, root->get_transform())->AddComponent<T>();
}

// Builds the data both benchmarks share. The item rows are stored first because the entries made
// at the end come from row ids, and the sprites and appearance tables are in place before any cell
// is filled.
void Setup()
{
    auto* rows = System::ArrayOf<ItemRow>::New(kRowIds);
    for (int32_t id = 1; id <= kRowIds; ++id)
    {
        // Ids start at 1 and array slots at 0, so id 1 sits in slot 0.
        ItemRow& row = rows->At(id - 1);
        row.Init(0);
        row.id = static_cast<uint16_t>(id);
        row.nameText = 0;
        row.type = KindOf(id);
        // Grades run from 1 to 5: id 4 gets 5 and id 5 gets 1.
        row.grade = static_cast<uint8_t>(1 + id % 5);
        row.value7 = static_cast<uint8_t>(id % 3);
        row.value8 = 99;
    }
    DataMgr::get_Instance()->StoreItemRows(rows);

    UISpriteSet* sprites = new UISpriteSet();
    // These names must match the ones the plain loop builds or spells out. With the ten item icons
    // added below there are 20 sprites.
    std::vector<std::string> names = {"cell_badge_ready", "cell_badge_new", "cell_kind_116", "cell_kind_154",
                                      "grade_1", "grade_2", "grade_3", "grade_4", "grade_5", "grade_0"};
    for (int i = 0; i < 10; ++i)
        names.push_back("item_" + std::to_string(i));
    auto* array = System::ArrayOf<Sprite*>::New(static_cast<int32_t>(names.size()));
    for (size_t i = 0; i < names.size(); ++i)
    {
        UISpriteSpec spec;
        spec.name = names[i];
        spec.width = 8;
        spec.height = 8;
        Sprite* sprite = sprites->Add(spec);
        Runtime::GCHandle::New(sprite);
        // The same sprite object goes into the map for the plain loop and into the array for
        // UIAssetCache, so both sides assign identical sprites and differ only in how they find
        // them.
        s_Sprites[names[i]] = sprite;
        array->At(static_cast<int32_t>(i)) = sprite;
    }
    UIAssetCache::CacheSprites(array);
    // The cells' icons come the game's way: each item's first appearance (1000 + id) names icon
    // number id mod 10.
    std::vector<ItemAppearanceRow> looks;
    std::vector<AppearanceRecord> records;
    // For id 23 the look is 1023 and its icon number 3, the same picture IconOf(23) finds as
    // "item_3". If the two rules drifted apart, the benchmarks would no longer set the same icons.
    for (uint16_t id = 1; id <= kRowIds; ++id)
    {
        looks.push_back({id, 1, 0, {static_cast<uint16_t>(1000 + id), 0, 0}});
        records.push_back({static_cast<uint16_t>(1000 + id), static_cast<uint16_t>(id % 10)});
    }
    // The count passed with each pointer has to equal the vector's length; the loop above adds
    // exactly one entry per id to both.
    ItemAppearanceTables::get_Instance()->StoreItemAppearances(looks.data(), kRowIds);
    ItemAppearanceTables::get_Instance()->StoreAppearances(records.data(), kRowIds);
    ItemCellUtil::SetSources(ItemCellUtil::DefaultSources());

    auto* canvas = MakeElement("Canvas", nullptr);
    canvas->AddComponent<NuvraEngine::Canvas>()->set_renderMode(RenderMode::ScreenSpaceOverlay);
    for (int32_t i = 0; i < kCells; ++i)
    {
        auto* view = Runtime::New<ItemCellView>();
        Runtime::GCHandle::New(view);
        GameObject* root = MakeElement("Cell", canvas->get_transform());
        // Every field used by the plain loop is filled here, as that loop dereferences them
        // without null checks.
        view->root = root;
        view->name = AddTo<UIText>("Name", root);
        view->amount = AddTo<UIText>("Amount", root);
        view->kindLabel = AddTo<UIText>("Kind", root);
        view->icon = AddTo<Image>("Icon", root);
        view->gradeFrame = AddTo<Image>("Frame", root);
        view->cornerBadge = AddTo<Image>("Corner", root);
        // The two markers created this way are bare objects switched directly, while the text and
        // image fields are switched through the game object that carries the component.
        view->selectionMarker = MakeElement("Selected", root->get_transform());
        view->kindBadge = AddTo<Image>("KindBadge", root);
        view->compareArrow = AddTo<Image>("Arrow", root);
        view->inUseMarker = MakeElement("InUse", root->get_transform());
        view->levelImage = AddTo<Image>("Level", root);
        view->extraMarker = AddTo<Image>("Extra", root);
        s_Views.push_back(view);
        // Cell 0 uses row 1, cell 49 row 50 and cell 50 row 1 again. The second argument runs from
        // 1 to 1000, so cells that share a row still differ in it.
        TableEntryRecord* entry = TableEntryRecord::FromRow(static_cast<uint16_t>(1 + i % kRowIds), 1 + i);
        Runtime::GCHandle::New(entry);
        s_Entries.push_back(entry);
    }
}

// The third argument is true for every eighth cell, 125 in all, the same cells for which the plain
// loop turns on the selection marker. Views and entries stay the same between iterations, so after
// the first pass the cells are refilled from unchanged records.
void BM_FillItemCells(benchmark::State& state)
{
    for (auto _ : state)
        for (int32_t i = 0; i < kCells; ++i)
            ItemCellUtil::FillFromEntry(s_Views[i], s_Entries[i], (i & 7) == 0);
    // Reads one result back after the loop, so that the work has a visible use.
    benchmark::DoNotOptimize(s_Views.front()->name->get_text());
}
BENCHMARK(BM_FillItemCells);

// The same texts, colours, sprites and states, set one by one.
void BM_FillItemCellsPlainly(benchmark::State& state)
{
    // The colour and the bag manager are fetched once before timing; everything that depends on
    // the item is read inside the loop.
    const Color amountColour = ColorTable::Entry(1);
    BagMgr* bag = BagMgr::get_Instance();
    for (auto _ : state)
    {
        for (int32_t i = 0; i < kCells; ++i)
        {
            ItemCellView* view = s_Views[i];
            TableEntryRecord* entry = s_Entries[i];
            const uint8_t kind = entry->get_Kind();
            view->root->SetActive(true);
            view->name->set_text(entry->get_Name());
            view->name->set_color(ColorTable::GetGradeColor(entry->get_Grade()));
            // Kinds 101 to 115 show no amount. Of the kinds used here that covers 105 and 110; the
            // others show the entry's own amount text.
            view->amount->set_text(kind >= 101 && kind <= 115 ? TextUtil::GetEmptyText() : entry->get_AmountText());
            view->amount->set_color(amountColour);
            view->kindLabel->get_gameObject()->SetActive(true);
            view->kindLabel->set_text(BagMgr::FormatCountText(kind, entry->get_KindLabelNumber()));
            // The range test sends a grade outside 1 to 5 to the neutral frame, so the lookup
            // below always uses a name that Setup has registered.
            const std::string grade = entry->get_Grade() >= 1 && entry->get_Grade() <= 5
                                          ? "grade_" + std::to_string(entry->get_Grade())
                                          : "grade_0";
            view->gradeFrame->set_overrideSprite(s_Sprites[grade]);
            view->icon->get_gameObject()->SetActive(true);
            view->icon->set_overrideSprite(IconOf(entry->get_Id()));
            view->selectionMarker->SetActive((i & 7) == 0);
            // The quotient reaches 1 once the bag holds at least the needed number: 9 of 10 is not
            // ready, 10 of 10 is. The order of the tests matters, since the zero test protects the
            // division and the kind test spares other items the bag lookup.
            const bool ready = kind == 116 && entry->get_NeededCount() != 0 &&
                               bag->CountOfId(entry->get_Id()) / entry->get_NeededCount() >= 1;
            if (ready || entry->get_BadgeFlag())
            {
                view->cornerBadge->get_gameObject()->SetActive(true);
                // When an item is ready and also has its badge flag set, ready wins. The two
                // badges differ in size and place as well, so sprite, size and position have to be
                // set together.
                view->cornerBadge->set_overrideSprite(s_Sprites[ready ? "cell_badge_ready" : "cell_badge_new"]);
                view->cornerBadge->get_rectTransform()->set_sizeDelta(ready ? Vector2{30, 30} : Vector2{40, 20});
                view->cornerBadge->get_rectTransform()->set_anchoredPosition(ready ? Vector2{-30, 30} : Vector2{-20, 35});
            }
            else
                view->cornerBadge->get_gameObject()->SetActive(false);
            // Of the 50 row ids KindOf gives seven the kind 116 and six the kind 154, so 13 x 20 =
            // 260 cells show this badge, 35 or 32 units square. The rest must hide it explicitly,
            // because a reused cell keeps its earlier state.
            if (kind == 116 || kind == 154)
            {
                view->kindBadge->get_gameObject()->SetActive(true);
                view->kindBadge->set_overrideSprite(s_Sprites[kind == 116 ? "cell_kind_116" : "cell_kind_154"]);
                const float size = kind == 116 ? 35.0f : 32.0f;
                view->kindBadge->get_rectTransform()->set_sizeDelta(Vector2{size, size});
            }
            else
                view->kindBadge->get_gameObject()->SetActive(false);
            // These four elements are off for every cell in this loop, yet they are still set each
            // time, so that their calls count in the comparison.
            view->levelImage->get_gameObject()->SetActive(false);
            view->inUseMarker->SetActive(false);
            view->compareArrow->get_gameObject()->SetActive(false);
            view->extraMarker->get_gameObject()->SetActive(false);
        }
    }
    benchmark::DoNotOptimize(s_Views.front()->name->get_text());
}
// Runs second, on the same views that BM_FillItemCells has already filled, so its texts and
// sprites replace existing ones from the start.
BENCHMARK(BM_FillItemCellsPlainly);
} // namespace

int main(int argc, char** argv)
{
    // The managed runtime comes first because everything after it creates managed objects; if it
    // cannot start, main returns 1 without running anything.
    if (!Runtime::ManagedRuntime::Initialize("Item Cells Bench Domain"))
        return 1;
    InitializeUIBenchEngine();
    // Lives on main's stack while the engine keeps its address, so it has to outlast the
    // benchmarks, which it does by staying in scope until main returns.
    ScriptingManager manager;
    SetScriptingManager(&manager);
    // The component classes are registered before the manager fills and rebuilds its tables, and
    // Setup comes last because it adds components of those classes.
    RegisterGameUIComponentClasses();
    RegisterGameFeatures();
    RegisterItemCellClasses();
    manager.FillCommonTable();
    manager.RebuildClassTables();
    Setup();

    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // FillFromEntry is the numerator, so the printed value says how many times the plain loop's
    // time it takes. The target of 3 is only printed and does not affect the exit code.
    reporter.PrintRatio("item_cells", "BM_FillItemCells", "BM_FillItemCellsPlainly", "3");
    benchmark::Shutdown();
    // The engine objects live until the process ends.
    std::fflush(stdout);
    return 0;
}
