// Scrolling window 106's entry list of a 1,000-entry ranking (a vertical scroll view, cell 100, 8
// pooled lines, each a ranking row with its texts, medal, portrait, title and two item cells) by
// 37 units a frame from the first line to the last on one iteration and back on the next, each
// frame the content moved and the list's recycling step run, so that every line that comes into
// view is filled by its row from the ranking manager (medal or place, name, level, score and the
// second value from the text table's formats; the last loaded place asks for the next page, sent
// to a counting offline sender); against a peer that does the same with the engine's objects
// directly: a second view whose content holds 8 lines of the same layout, the content moved each
// frame, each line coming into view placed and filled as a person would write it (the titles and
// item cells hidden, the medal or the place shown, the name, level, score and value texts set,
// the portrait cleared, the button's listeners dropped, the value placed and coloured) from a
// std::vector of the entries. Both sides agree on the texts of sample lines, which the program
// checks before timing. Prints "ratio ranking_rows: <x> (target 2)" and the time of one frame.
#include "UIBenchSetup.h"
#include "UIPeerScroll.h"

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
#include "game/framework/ColorTable.h"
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

// The peer's line: its widgets, kept as the line is made.
struct PeerRow
{
    NuvraEngine::UI::Button* button = nullptr;
    NuvraEngine::UI::Image* portrait = nullptr;
    GameObject* medal = nullptr;
    NuvraEngine::UI::Text* medalLabel = nullptr;
    GameObject* titles[3] = {};
    NuvraEngine::UI::Text* place = nullptr;
    NuvraEngine::UI::Text* name = nullptr;
    NuvraEngine::UI::Text* level = nullptr;
    NuvraEngine::UI::Text* score = nullptr;
    NuvraEngine::UI::Text* value = nullptr;
    GameObject* items[2] = {};
};

std::vector<PlainEntry> s_Entries;
LoopScrollList* s_List = nullptr;
RectTransform* s_Content = nullptr;
PeerScrollPool* s_Peer = nullptr;
std::vector<PeerRow> s_PeerRows;
int64_t s_PeerAsked = 0;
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
// and two item cells; with a ranking row for the game's side, the widgets kept in `peer` for the
// peer's.
GameObject* MakeRowTemplate(Transform* parent, PeerRow* peer = nullptr)
{
    PeerRow unused;
    PeerRow& row = peer != nullptr ? *peer : unused;
    GameObject* line = MakeElement("Line", parent, Vector2{400, kCell});
    row.button = line->AddComponent<NuvraEngine::UI::Button>();
    Transform* root = line->get_transform();
    row.portrait = MakeElement(RankingRow::kPortraitName, root, Vector2{80, 80})->AddComponent<NuvraEngine::UI::Image>();
    row.medal = MakeElement(RankingRow::kMedalName, root, Vector2{60, 60});
    row.medalLabel = MakeElement(RankingRow::kMedalLabelName, row.medal->get_transform(), Vector2{60, 30})
                         ->AddComponent<NuvraEngine::UI::Text>();
    int32_t title = 0;
    for (const char* name : RankingRow::kTitleNames)
        row.titles[title++] = MakeElement(name, root, Vector2{40, 40})->AddComponent<NuvraEngine::UI::Image>()->get_gameObject();
    NuvraEngine::UI::Text** texts[] = {&row.place, &row.name, &row.level, nullptr, &row.score, &row.value};
    int32_t text = 0;
    for (const char* name : {RankingRow::kPlaceName, RankingRow::kNameName, RankingRow::kLevelName, RankingRow::kTitleTextName,
                             RankingRow::kScoreName, RankingRow::kValueName})
    {
        auto* made = MakeElement(name, root, Vector2{120, 30})->AddComponent<NuvraEngine::UI::Text>();
        if (texts[text] != nullptr)
            *texts[text] = made;
        else
            row.titles[2] = made->get_gameObject();
        ++text;
    }
    int32_t item = 0;
    for (const char* cell : {"Item0", "Item1"})
    {
        GameObject* cellRoot = MakeElement(cell, root, Vector2{50, 50});
        row.items[item++] = cellRoot;
        for (const char* part : {RankingItemCell::kIconName, RankingItemCell::kFrameName, RankingItemCell::kQualityName})
            MakeElement(part, cellRoot->get_transform(), Vector2{50, 50})->AddComponent<NuvraEngine::UI::Image>();
    }
    if (peer == nullptr)
        line->AddComponent<RankingRow>();
    return line;
}

void PeerFill(int32_t line, PeerRow& row);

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

    GameObject* peerView = MakeElement("PeerView", canvas->get_transform(), Vector2{400, 600});
    GameObject* peerContent = MakeElement("PeerContent", peerView->get_transform(), Vector2{400, 0});
    s_PeerRows.resize(kPool);
    std::vector<RectTransform*> lines;
    for (PeerRow& row : s_PeerRows)
        lines.push_back(MakeRowTemplate(peerContent->get_transform(), &row)->GetComponent<RectTransform>());
    s_Peer = new PeerScrollPool(peerContent->GetComponent<RectTransform>(), lines, kCell);
    for (int32_t i = 0; i < kPool; ++i)
        PeerFill(i, s_PeerRows[static_cast<size_t>(i)]);
}

System::String* Utf8(const std::string& text)
{
    return System::String::NewUtf8(text.c_str());
}

// The peer's fill of one line from the entries, as a person would write it.
void PeerFill(int32_t line, PeerRow& row)
{
    static const PlainEntry kNone{0, 0, 0, 0, ""};
    const PlainEntry& entry = line >= 0 && line < kEntries ? s_Entries[static_cast<size_t>(line)] : kNone;
    for (GameObject* title : row.titles)
        title->SetActive(false);
    if (entry.place >= 1 && entry.place <= 3)
    {
        row.place->set_text(System::String::GetEmpty());
        row.medal->SetActive(true);
        row.medalLabel->set_text(Utf8(RankingRow::kMedalLabels[entry.place - 1]));
        const float scale = RankingRow::kMedalScales[entry.place - 1];
        row.medalLabel->get_transform()->set_localScale(Vector3{scale, scale, scale});
        row.medalLabel->set_color(RankingRow::MedalColour(entry.place));
    }
    else
    {
        row.medal->SetActive(false);
        row.place->set_text(Utf8(entry.place > 0 ? std::to_string(entry.place) : "-"));
    }
    row.button->get_onClick()->RemoveAllListeners();
    row.name->set_richText(false);
    row.name->set_text(Utf8(entry.name));
    row.level->set_text(Utf8("Lv " + std::to_string(entry.level)));
    row.portrait->set_sprite(nullptr);
    row.score->set_text(Utf8("Score " + std::to_string(entry.score)));
    for (GameObject* item : row.items)
        item->SetActive(false);
    row.value->set_text(Utf8("Might " + std::to_string(entry.value)));
    row.value->get_rectTransform()->set_anchoredPosition(Vector2{RankingRow::kValueX, RankingRow::kValueY});
    row.value->set_color(ColorTable::Entry(RankingRow::kValueColour));
    if (entry.place > 0 && entry.place % 20 == 0 && entry.place == kEntries && line == kEntries - 1)
        ++s_PeerAsked;
}

void PeerFillSlot(int32_t line, RectTransform*)
{
    PeerFill(line, s_PeerRows[static_cast<size_t>(line % kPool)]);
}

bool SidesAgree()
{
    s_Sent = 0;
    s_PeerAsked = 0;
    GameObject* probeLine = MakeRowTemplate(nullptr);
    RankingRow* probe = probeLine->GetComponent<RankingRow>();
    PeerRow peer;
    MakeRowTemplate(nullptr, &peer);
    for (int32_t line : {0, 1, 2, 3, 499, 998, 999})
    {
        probe->Fill(line);
        PeerFill(line, peer);
        const auto same = [](NuvraEngine::UI::Text* text, NuvraEngine::UI::Text* expected) {
            return text->get_text()->ToUtf8() == expected->get_text()->ToUtf8();
        };
        if (probe->medal->get_activeSelf() != peer.medal->get_activeSelf() || !same(probe->medalLabel, peer.medalLabel) ||
            !same(probe->placeText, peer.place) || !same(probe->nameText, peer.name) || !same(probe->levelText, peer.level) ||
            !same(probe->scoreText, peer.score) || !same(probe->valueText, peer.value))
        {
            std::printf("ranking_rows: line %d differs (%s / %s, %s / %s)\n", line, probe->placeText->get_text()->ToUtf8().c_str(),
                        peer.place->get_text()->ToUtf8().c_str(), probe->scoreText->get_text()->ToUtf8().c_str(),
                        peer.score->get_text()->ToUtf8().c_str());
            return false;
        }
    }
    if (s_Sent != 1 || s_PeerAsked != 1)
    {
        std::printf("ranking_rows: the last place asked %lld times for the next page (the peer %lld)\n",
                    static_cast<long long>(s_Sent), static_cast<long long>(s_PeerAsked));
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

// The same frames through the peer's own lines.
void BM_ScrollRankingRowsPlainly(benchmark::State& state)
{
    float direction = 1.0f;
    float offset = 0.0f;
    for (auto _ : state)
    {
        for (int32_t frame = 0; frame < kFrames; ++frame)
        {
            offset -= direction * kStep;
            s_Peer->ScrollTo(-offset, PeerFillSlot);
        }
        direction = -direction;
    }
    benchmark::DoNotOptimize(s_Peer->GetFirstLine());
    benchmark::DoNotOptimize(s_PeerAsked);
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
    reporter.PrintTime("ranking_rows", "BM_ScrollRankingRows", kFrames, "a scroll frame");
    benchmark::Shutdown();
    // The engine objects live until the process ends.
    std::fflush(stdout);
    return 0;
}
