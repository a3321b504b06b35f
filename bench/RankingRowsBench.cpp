// Scrolling window 106's entry list of a 1,000-entry ranking (a vertical scroll view, cell 100,
// 8 pooled lines, each a ranking row with its texts, medal, portrait, title and two item cells) by
// 37 units a frame from the first line to the last on one iteration and back on the next, each
// frame the content moved and the list's recycling step run, so that every line that comes into
// view is filled by its row from the ranking manager (medal or place, name, level, score and the
// second value from the text table's formats; the last loaded place asks for the next page, sent
// to a counting offline sender); against a plain loop that computes the same first line with the
// same two-cell lag and fills the same texts into std::strings of a std::vector pool from a
// std::vector of the entries. Both sides agree on the texts of sample lines, which the program
// checks before timing. Prints "ratio ranking_rows: <x> (target 2)".
#include "UIBenchSetup.h"

#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/text/TextRenderingModule.h"
#include "engine/ui/text/TextScriptBindings.h"
#include "game/data/DataMgr.h"
#include "game/data/TextLookup.h"
#include "game/data/tables/TextTable.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/LoopScrollSource.h"
#include "game/ui/UIComponentClasses.h"
#include "game/features/boards/LeaderboardMgr.h"
#include "game/features/boards/RankingKind.h"
#include "game/features/boards/views/RankingRow.h"
#include "game/features/boards/views/LeaderboardWindow.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
using namespace NuvraEngine;

constexpr int32_t kEntries = 1000;
constexpr int32_t kPool = 8;
constexpr float kCell = 100.0f;
constexpr float kStep = 37.0f;
// From the first line until the last is in view (a 600-unit view), and back.
constexpr int32_t kFrames = static_cast<int32_t>((kEntries * kCell - 600.0f) / kStep);
constexpr uint32_t kScoreText = 700;
constexpr uint32_t kValueText = 701;

struct PlainEntry
{
    int32_t place;
    int32_t level;
    uint32_t score;
    uint32_t value;
    std::string name;
};

struct PlainRow
{
    std::string medal;
    std::string place;
    std::string name;
    std::string level;
    std::string score;
    std::string value;
};

std::vector<PlainEntry> s_Entries;
LoopScrollList* s_List = nullptr;
RectTransform* s_Content = nullptr;
int64_t s_Sent = 0;

void CountSend(uint8_t, uint8_t, const uint8_t*, int32_t)
{
    ++s_Sent;
}

GameObject* MakeElement(const char* name, Transform* parent, Vector2 size)
{
    auto* element = Runtime::New<GameObject>(System::String::NewUtf8(name));
    Runtime::GCHandle::New(element);
    auto* rect = element->AddComponent<RectTransform>();
    rect->set_sizeDelta(size);
    if (parent != nullptr)
        element->get_transform()->SetParent(parent, false);
    return element;
}

// The row's layout: its button, portrait, medal with its label, two title pictures, the texts
// and two item cells.
GameObject* MakeRowTemplate(Transform* parent)
{
    GameObject* line = MakeElement("Line", parent, Vector2{400, kCell});
    line->AddComponent<NuvraEngine::UI::Button>();
    Transform* root = line->get_transform();
    MakeElement(RankingRow::kPortraitName, root, Vector2{80, 80})->AddComponent<NuvraEngine::UI::Image>();
    GameObject* medal = MakeElement(RankingRow::kMedalName, root, Vector2{60, 60});
    MakeElement(RankingRow::kMedalLabelName, medal->get_transform(), Vector2{60, 30})->AddComponent<NuvraEngine::UI::Text>();
    for (const char* title : RankingRow::kTitleNames)
        MakeElement(title, root, Vector2{40, 40})->AddComponent<NuvraEngine::UI::Image>();
    for (const char* text : {RankingRow::kPlaceName, RankingRow::kNameName, RankingRow::kLevelName, RankingRow::kTitleTextName,
                             RankingRow::kScoreName, RankingRow::kValueName})
        MakeElement(text, root, Vector2{120, 30})->AddComponent<NuvraEngine::UI::Text>();
    for (const char* cell : {"Item0", "Item1"})
    {
        GameObject* cellRoot = MakeElement(cell, root, Vector2{50, 50});
        for (const char* part : {RankingItemCell::kIconName, RankingItemCell::kFrameName, RankingItemCell::kQualityName})
            MakeElement(part, cellRoot->get_transform(), Vector2{50, 50})->AddComponent<NuvraEngine::UI::Image>();
    }
    line->AddComponent<RankingRow>();
    return line;
}

void Setup()
{
    const std::pair<uint32_t, const char*> texts[] = {{LeaderboardMgr::kNoCountText, "-"},
                                                      {RankingRow::kLevelText, "Lv {0}"},
                                                      {kScoreText, "Score {0}"},
                                                      {kValueText, "Might {0}"}};
    auto* rows = System::ArrayOf<TextTable>::New(static_cast<int32_t>(std::size(texts)));
    for (int32_t i = 0; i < rows->GetLength(); ++i)
        rows->At(i) = TextTable{texts[i].first, System::String::NewUtf8(texts[i].second)};
    DataMgr::get_Instance()->StoreTextTable(rows);
    TextUtil::SetTextSource(GetDataTextSource());
    auto* boards = System::ArrayOf<BoardRow>::New(1);
    boards->At(0) = BoardRow{1, 1, 0, 0, 3, 300, 0, 0};
    BoardTable::get_Instance()->Store(boards);
    auto* kinds = System::ArrayOf<RankingKindRow>::New(1);
    kinds->At(0) = RankingKindRow{300, 0, kScoreText, kValueText, 0};
    RankingKind::get_Instance()->Store(kinds);
    NetClient::SetOfflineSendPrinter(&CountSend);

    RankingMgr* ranking = RankingMgr::get_Instance();
    ranking->LoadBoard(1);
    for (int32_t i = 0; i < kEntries; ++i)
    {
        const PlainEntry plain{i + 1, 10 + i % 90, static_cast<uint32_t>(900000 - i * 37), static_cast<uint32_t>(5000 + i * 3),
                               "Player " + std::to_string(i + 1)};
        s_Entries.push_back(plain);
        LeaderboardEntry entry{};
        entry.Id = static_cast<uint32_t>(100000 + i);
        entry.Position = static_cast<int16_t>(plain.place);
        entry.Level = static_cast<int16_t>(plain.level);
        entry.Score = plain.score;
        entry.Power = plain.value;
        entry.Name = System::String::NewUtf8(plain.name.c_str());
        ranking->UpsertEntry(entry);
    }

    GameObject* canvas = MakeElement("Canvas", nullptr, Vector2{1136, 640});
    canvas->AddComponent<Canvas>()->set_renderMode(RenderMode::ScreenSpaceOverlay);
    GameObject* view = MakeElement("View", canvas->get_transform(), Vector2{400, 600});
    auto* scroll = view->AddComponent<NuvraEngine::UI::ScrollRect>();
    scroll->set_horizontal(false);
    scroll->set_vertical(true);
    GameObject* content = MakeElement("Content", view->get_transform(), Vector2{400, 0});
    GameObject* line = MakeRowTemplate(content->get_transform());
    content->AddComponent<LoopScrollSource>();
    s_List = content->AddComponent<LoopScrollList>();
    s_List->Configure(line, kPool);
    s_List->SetLineCount(kEntries);
    s_List->RefreshItems();
    s_List->UpdateItems();
    s_Content = content->GetComponent<RectTransform>();
}

// The plain side's fill of one line; true when it asks for the next page.
bool PlainFill(int32_t line, PlainRow& row)
{
    static const PlainEntry kNone{0, 0, 0, 0, ""};
    const PlainEntry& entry = line >= 0 && line < kEntries ? s_Entries[static_cast<size_t>(line)] : kNone;
    row.place.clear();
    row.medal.clear();
    if (entry.place >= 1 && entry.place <= 3)
        row.medal = RankingRow::kMedalLabels[entry.place - 1];
    else
        row.place = entry.place > 0 ? std::to_string(entry.place) : "-";
    row.name = entry.name;
    row.level = "Lv " + std::to_string(entry.level);
    row.score = "Score " + std::to_string(entry.score);
    row.value = "Might " + std::to_string(entry.value);
    return entry.place > 0 && entry.place % 20 == 0 && entry.place == kEntries && line == kEntries - 1;
}

bool SidesAgree()
{
    s_Sent = 0;
    GameObject* probeLine = MakeRowTemplate(nullptr);
    RankingRow* probe = probeLine->GetComponent<RankingRow>();
    for (int32_t line : {0, 1, 2, 3, 499, 998, 999})
    {
        probe->Fill(line);
        PlainRow plain;
        PlainFill(line, plain);
        const auto same = [](NuvraEngine::UI::Text* text, const std::string& expected) {
            return text->get_text()->ToUtf8() == expected;
        };
        if ((!plain.medal.empty() && !same(probe->medalLabel, plain.medal)) || !same(probe->placeText, plain.place) ||
            !same(probe->nameText, plain.name) || !same(probe->levelText, plain.level) || !same(probe->scoreText, plain.score) ||
            !same(probe->valueText, plain.value))
        {
            std::printf("ranking_rows: line %d differs (%s / %s, %s / %s)\n", line, probe->placeText->get_text()->ToUtf8().c_str(),
                        plain.place.c_str(), probe->scoreText->get_text()->ToUtf8().c_str(), plain.score.c_str());
            return false;
        }
    }
    if (s_Sent != 1)
    {
        std::printf("ranking_rows: the last place asked %lld times for the next page\n", static_cast<long long>(s_Sent));
        return false;
    }
    return true;
}

void BM_ScrollRankingRows(benchmark::State& state)
{
    float direction = 1.0f;
    float offset = 0.0f;
    for (auto _ : state)
    {
        for (int32_t frame = 0; frame < kFrames; ++frame)
        {
            offset -= direction * kStep;
            s_Content->set_anchoredPosition(Vector2{0.0f, -offset});
            s_List->UpdateItems();
        }
        direction = -direction;
    }
    benchmark::DoNotOptimize(s_List->GetFirstLine());
    benchmark::DoNotOptimize(s_Sent);
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_ScrollRankingRows);

// The same first line and pool, each line coming into view filled into std::strings.
void BM_ScrollRankingRowsPlainly(benchmark::State& state)
{
    std::vector<PlainRow> pool(kPool);
    std::vector<int32_t> lines(kPool);
    for (int32_t i = 0; i < kPool; ++i)
    {
        lines[static_cast<size_t>(i)] = i;
        PlainFill(i, pool[static_cast<size_t>(i)]);
    }
    int64_t asked = 0;
    int32_t firstLine = 0;
    float direction = 1.0f;
    float offset = 0.0f;
    for (auto _ : state)
    {
        for (int32_t frame = 0; frame < kFrames; ++frame)
        {
            offset -= direction * kStep;
            const double reach = -static_cast<double>(offset) / kCell;
            int32_t target = firstLine;
            if (reach - 2.0 > firstLine)
                target = static_cast<int32_t>(std::ceil(reach - 2.0));
            else if (reach < firstLine)
                target = static_cast<int32_t>(std::floor(reach));
            while (firstLine < target)
            {
                const size_t slot = static_cast<size_t>(firstLine % kPool);
                lines[slot] = firstLine + kPool;
                asked += PlainFill(firstLine + kPool, pool[slot]) ? 1 : 0;
                ++firstLine;
            }
            while (firstLine > target)
            {
                --firstLine;
                const size_t slot = static_cast<size_t>(firstLine % kPool);
                lines[slot] = firstLine;
                asked += PlainFill(firstLine, pool[slot]) ? 1 : 0;
            }
            benchmark::DoNotOptimize(pool.data());
        }
        direction = -direction;
    }
    benchmark::DoNotOptimize(firstLine);
    benchmark::DoNotOptimize(asked);
    state.SetItemsProcessed(state.iterations() * kFrames);
}
BENCHMARK(BM_ScrollRankingRowsPlainly);
} // namespace

int main(int argc, char** argv)
{
    if (!Runtime::ManagedRuntime::Initialize("Ranking Rows Bench Domain"))
        return 1;
    // The rows' texts are engine texts.
    RegisterTextRenderingClasses();
    InitializeUIBenchEngine();
    RegisterTextInternalCalls();
    ScriptingManager manager;
    SetScriptingManager(&manager);
    RegisterGameUIComponentClasses();
    RegisterLeaderboardClasses();
    RegisterLeaderboardWindowClasses();
    manager.FillCommonTable();
    manager.RebuildClassTables();
    Setup();
    if (!SidesAgree())
        return 1;

    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("ranking_rows", "BM_ScrollRankingRows", "BM_ScrollRankingRowsPlainly", "2");
    benchmark::Shutdown();
    // The engine objects live until the process ends.
    std::fflush(stdout);
    return 0;
}
