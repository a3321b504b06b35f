// Rebuilding window 88's rows: eight exchange activities (kind 18) of 25 tiers each, 200 rows,
// refreshed from the tier table and the recipe table (materials held from the player's
// resources, the price title, limit counters) and published to the window's row list (sorted,
// copied), against a plain loop filling the same row data from std::vectors of the same tiers and
// recipes into a std::vector and sorting it. Prints the ratio of the medians (target 3).
#include "BenchmarkSupport.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/ActivityTables.h"
#include "game/data/tables/CraftTables.h"
#include "game/data/tables/ItemRow.h"
#include "game/features/activities/ActivityEntry.h"
#include "game/features/activities/ExchangeActivityHandler.h"
#include "game/features/activities/Window88Entry.h"
#include "game/world/startup/GameSwitchboard.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ClassLibrary.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
constexpr int32_t kHandlers = 8;
constexpr int32_t kTiers = 25;
constexpr int32_t kRecipes = 60;

struct PlainTier
{
    // Recipe 0 marks a tier without a recipe, and counter 0 a tier without a limit counter;
    // BM_PlainLoop tests for both.
    uint16_t recipe;
    uint16_t counter;
    uint16_t limit;
};

struct PlainRow
{
    uint8_t order;
    RewardEntry rewards[4];
    // Points at s_Title, or is null when the recipe has no matching price row, so no string is
    // copied for it.
    const std::string* title;
    std::string third;
    uint8_t state;
};

// Plain copies of what Setup stores in the managed tables, filled in the same loops so that both
// benchmarks work on equal data.
std::vector<RecipeRow> s_Recipes;
std::vector<uint16_t> s_PriceIds;
std::vector<PlainTier> s_Tiers;
// Indexed directly by item id and counter id; the largest written here are 22 and 700 + 24 = 724,
// so the fixed sizes leave room.
std::vector<uint32_t> s_Resources(256);
std::vector<uint32_t> s_Counters(1024);
const std::string s_Title = "#210623";
ExchangeActivityHandler* s_Handlers[kHandlers] = {};

uint16_t RecipeOf(int32_t tier)
{
    // Tiers 3, 10, 17 and 24 get no recipe, which leaves 21 rows a handler in the plain loop. The
    // others spread over the table: tier 1 gives 1 + 7 = 8, tier 9 gives 1 + 63 % 60 = 4.
    return static_cast<uint16_t>(tier % 7 == 3 ? 0 : 1 + (tier * 7) % kRecipes);
}

// Fills the managed tables and their plain copies from one set of values, then builds the handlers
// on top. It appends to the static vectors, so a second call would double the plain data.
void Setup()
{
    std::vector<uint16_t> itemIds;
    auto* recipes = System::ArrayOf<RecipeRow>::New(kRecipes);
    for (int32_t i = 0; i < kRecipes; ++i)
    {
        RecipeRow row{};
        row.recipeId = static_cast<uint16_t>(1 + i);
        row.category = 88;
        row.productItemId = 200;
        row.productCount = 1;
        // Recipes cycle through one to four materials, with item ids kept in 1 to 20. For i = 3
        // that is items 4, 5, 6 and 7 in counts 1, 2, 3 and 4.
        for (int32_t m = 0; m < 1 + i % 4; ++m)
            row.materials[m] = RecipeMaterial{static_cast<uint16_t>(1 + (i + m) % 20), static_cast<uint16_t>(1 + m)};
        row.extraItemId = i % 3 == 0 ? 21 : 0;
        row.extraCount = 2;
        // Every second recipe names one of the price rows 10 to 14 stored below; 0 matches none of
        // them.
        row.priceRowId = static_cast<uint16_t>(i % 2 == 0 ? 10 + i % 5 : 0);
        recipes->At(i) = row;
        s_Recipes.push_back(row);
    }
    CraftTables::get_Instance()->StoreRecipes(recipes);
    auto* prices = System::ArrayOf<PriceRow>::New(5);
    for (int32_t i = 0; i < 5; ++i)
    {
        prices->At(i) = PriceRow{};
        prices->At(i).id = static_cast<uint16_t>(10 + i);
        s_PriceIds.push_back(prices->At(i).id);
    }
    CraftTables::get_Instance()->StorePriceRows(prices);
    auto* items = System::ArrayOf<ItemRow>::New(22);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    for (int32_t i = 0; i < 22; ++i)
    {
        items->At(i).Init(0);
        // The last row is the product that the recipes name, id 200; the rows before it are ids 1
        // to 21, covering the materials and the extra item.
        items->At(i).id = static_cast<uint16_t>(i == 21 ? 200 : i + 1);
        items->At(i).type = static_cast<uint8_t>(i == 21 ? 101 : 1);
        const uint32_t held = static_cast<uint32_t>(i % 5);
        player->SetResourceAmount(static_cast<uint8_t>(i + 1), held);
        s_Resources[static_cast<size_t>(i + 1)] = held;
    }
    DataMgr::get_Instance()->StoreItemRows(items);

    auto* defs = System::ArrayOf<ActivityDef>::New(1);
    defs->At(0).Init(0);
    defs->At(0).key = 1;
    defs->At(0).id = 64;
    defs->At(0).linkId = 80;
    ActivityTables::get_Instance()->StoreActivityDefs(defs);
    auto* links = System::ArrayOf<LinkRow>::New(1);
    links->At(0).key = 80;
    links->At(0).items = System::ArrayOf<LinkItem>::New(kTiers);
    for (int32_t t = 0; t < kTiers; ++t)
    {
        const PlainTier tier{RecipeOf(t), static_cast<uint16_t>(t % 2 == 0 ? 700 + t : 0), 3};
        links->At(0).items->At(t) = LinkItem{tier.recipe, 0, tier.counter, tier.limit};
        s_Tiers.push_back(tier);
        if (tier.counter != 0)
        {
            // The player's counter takes the count shifted up 16 bits while the plain copy holds
            // it bare: tier 6 stores 2 << 16 = 131072 under counter 706 and 2 in s_Counters.
            player->SetCounter(tier.counter, (t % 4) << 16);
            s_Counters[tier.counter] = static_cast<uint32_t>(t % 4);
        }
    }
    ActivityTables::get_Instance()->StoreLinkRows(links);
    DataMgr::get_Instance()->SetServerTime(45000.0);
    ActivityData data{};
    data.Init(0);
    data.kind = 1;
    data.endTime = System::DateTime::Create(2030, 1, 1);
    // The handlers all get activity 64, so each one goes through the same 25 tiers. The handles
    // are not released here, which keeps entries and handlers alive for the whole run.
    for (ExchangeActivityHandler*& handler : s_Handlers)
    {
        Window88Entry* entry = Window88Entry::New(ExchangeActivityHandler::kKind, 1);
        entry->SetActivity(ActivityEntry::New(64, data));
        Runtime::GCHandle::New(entry);
        handler = Runtime::New<ExchangeActivityHandler>();
        Runtime::GCHandle::New(handler);
        handler->SetEntry(entry);
    }
}

void BM_Window88Rows(benchmark::State& state)
{
    for (auto _ : state)
    {
        int32_t rows = 0;
        for (ExchangeActivityHandler* handler : s_Handlers)
        {
            handler->Refresh();
            handler->Deactivate();
            handler->Show();
            rows += handler->GetRowCount();
        }
        benchmark::DoNotOptimize(rows);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kHandlers * kTiers);
}

bool PlainHeld(uint16_t item, uint32_t count)
{
    return item != 0 && item < s_Resources.size() && s_Resources[item] >= count;
}

void BM_PlainLoop(benchmark::State& state)
{
    // Kept outside the loop so that clear() retains the capacity and later passes do not have to
    // grow the vector again.
    std::vector<PlainRow> rows;
    for (auto _ : state)
    {
        for (int32_t h = 0; h < kHandlers; ++h)
        {
            rows.clear();
            for (size_t t = 0; t < s_Tiers.size(); ++t)
            {
                const PlainTier& tier = s_Tiers[t];
                if (tier.recipe == 0)
                    continue;
                PlainRow row{};
                row.order = static_cast<uint8_t>(t);
                const auto found = std::find_if(s_Recipes.begin(), s_Recipes.end(),
                                                [&](const RecipeRow& r) { return r.recipeId == tier.recipe; });
                // Stays true only if each material and the extra item are held. It is not part of
                // the row, so DoNotOptimize below keeps the compiler from removing the work.
                bool held = true;
                bool priced = false;
                if (found != s_Recipes.end())
                {
                    int32_t shown = 0;
                    for (const RecipeMaterial& m : found->materials)
                        if (m.itemId != 0)
                        {
                            // Slots 0 to 2 show materials and then the extra item; slot 3 is the
                            // product's. Recipe 4 has four materials and an extra, so items 4, 5
                            // and 6 are shown while item 7 and item 21 only count towards held.
                            if (shown < 3)
                                row.rewards[shown++] = RewardEntry{m.itemId, m.count};
                            held = held && PlainHeld(m.itemId, m.count);
                        }
                    if (found->extraItemId != 0)
                    {
                        if (shown < 3)
                            row.rewards[shown++] = RewardEntry{found->extraItemId, found->extraCount};
                        held = held && PlainHeld(found->extraItemId, found->extraCount);
                    }
                    row.rewards[3] = RewardEntry{found->productItemId, found->productCount};
                    priced = std::find(s_PriceIds.begin(), s_PriceIds.end(), found->priceRowId) != s_PriceIds.end();
                }
                row.title = priced ? &s_Title : nullptr;
                row.state = 1;
                if (tier.counter != 0)
                {
                    const uint32_t made = s_Counters[tier.counter];
                    row.third = "#210610 " + std::to_string(made) + "/" + std::to_string(tier.limit);
                    row.state = made >= tier.limit ? 2 : 1;
                }
                benchmark::DoNotOptimize(held);
                rows.push_back(std::move(row));
            }
            // Stable, so rows of equal state keep their tier order.
            std::stable_sort(rows.begin(), rows.end(),
                             [](const PlainRow& a, const PlainRow& b) { return a.state < b.state; });
            benchmark::DoNotOptimize(rows.data());
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kHandlers * kTiers);
}

BENCHMARK(BM_Window88Rows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    if (!Runtime::ManagedRuntime::Initialize("Bench Domain"))
        return 1;
    System::RegisterClassLibrary();
    RegisterGameFeatures();
    Setup();
    s_Handlers[0]->Refresh();
    std::printf("window88_rows: %d handlers of %d tiers, %d rows each\n", kHandlers, kTiers, s_Handlers[0]->GetRowCount());
    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The two names are those of the registered functions; the ratio is the first one's median
    // over the second's.
    reporter.PrintRatio("window88_rows", "BM_Window88Rows", "BM_PlainLoop", "3");
    return 0;
}
