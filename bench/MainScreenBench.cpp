// A main-screen refresh: the 40 function buttons laid out from their rows (visibility by level,
// flag and mode, parents, positions, labels), the grid background and the bar, the player panel,
// and every notice mark switched by the badge state, on real UI elements of a canvas; against a
// plain loop over a std::vector of the same elements that sets the same active states, parents,
// positions, label texts, sizes and panel texts. Prints the ratio of the medians (target 3).
#include "UIBenchSetup.h"

#include "engine/scripting/ScriptingManager.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/player/PlayerRow.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIComponentClasses.h"
#include "game/ui/UIMgr.h"
#include "game/features/mainscreen/FunctionButtonTable.h"
#include "game/features/mainscreen/HudBadgeState.h"
#include "game/features/mainscreen/views/MainHudWindow.h"
#include "game/world/startup/GameSwitchboard.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/ManagedRuntime.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace
{
using namespace NuvraEngine;
using UIText = NuvraEngine::UI::Text;

constexpr int32_t kButtons = 40;

MainHudWindow* s_Hud = nullptr;
std::vector<FunctionButtonRow> s_Rows;
std::vector<UIText*> s_Labels;

GameObject* MakeElement(const char* name, Transform* parent)
{
    auto* element = Runtime::New<GameObject>(System::String::NewUtf8(name));
    Runtime::GCHandle::New(element);
    element->AddComponent<RectTransform>();
    if (parent != nullptr)
        element->get_transform()->SetParent(parent, false);
    return element;
}

void Setup()
{
    UIMgr* ui = UIMgr::Attach(MakeElement("UIMgr", nullptr));
    GameObject* canvas = MakeElement("Canvas", nullptr);
    canvas->AddComponent<NuvraEngine::Canvas>()->set_renderMode(RenderMode::ScreenSpaceOverlay);
    GameObject* root = MakeElement("MainHud", canvas->get_transform());
    s_Hud = root->AddComponent<MainHudWindow>();
    s_Hud->functionButtons = System::ArrayOf<GameObject*>::New(kButtons);
    for (int32_t i = 0; i < kButtons; ++i)
    {
        GameObject* button = MakeElement("Button", root->get_transform());
        s_Labels.push_back(MakeElement(MainHudWindow::kLabelChildName, button->get_transform())->AddComponent<UIText>());
        s_Hud->functionButtons->At(i) = button;
    }
    s_Hud->buttonRows = System::ArrayOf<Transform*>::New(4);
    for (int32_t r = 0; r < 4; ++r)
        s_Hud->buttonRows->At(r) = MakeElement("Row", root->get_transform())->get_transform();
    s_Hud->rowOrigins = System::ArrayOf<Vector3>::New(4);
    s_Hud->rowOrigins->At(2) = Vector3{100, 50, 0};
    s_Hud->rowOrigins->At(3) = Vector3{10, -200, 0};
    s_Hud->rowOneSlots = System::ArrayOf<Vector3>::New(10);
    s_Hud->slideBar = MakeElement("Bar", root->get_transform());
    s_Hud->gridBackground = MakeElement("Grid", root->get_transform())->AddComponent<NuvraEngine::UI::Image>();
    s_Hud->nameText = MakeElement("Name", root->get_transform())->AddComponent<UIText>();
    s_Hud->levelText = MakeElement("Level", root->get_transform())->AddComponent<UIText>();
    s_Hud->counterAText = MakeElement("A", root->get_transform())->AddComponent<UIText>();
    s_Hud->counterBText = MakeElement("B", root->get_transform())->AddComponent<UIText>();
    s_Hud->byteCounterText = MakeElement("C", root->get_transform())->AddComponent<UIText>();
    s_Hud->marks = System::ArrayOf<GameObject*>::New(MainHudWindow::kMarkCount);
    for (int32_t m = 0; m < MainHudWindow::kMarkCount; ++m)
        s_Hud->marks->At(m) = MakeElement("Mark", root->get_transform());
    s_Hud->button33Mark = MakeElement("Mark33", root->get_transform());
    ui->RegisterWindow(MainHudWindow::kWindowId, s_Hud);

    PlayerRow row{};
    row.dataId = 1;
    row.valueA = 30;
    PlayerDataMgr::get_Instance()->StoreUnit(0, row);
    PlayerDataMgr::get_Instance()->SetName(System::String::NewUtf8("Ari"));
    auto* rows = Runtime::New<System::Collections::Generic::List<FunctionButtonRow>>();
    for (int32_t i = 0; i < kButtons; ++i)
    {
        const FunctionButtonRow record{static_cast<uint8_t>(i + 1), static_cast<uint32_t>(500 + i),
                                       static_cast<uint8_t>(i % 4), static_cast<uint16_t>(i % 7 == 0 ? 99 : 1), 0, 7, 0};
        rows->Add(record);
        s_Rows.push_back(record);
    }
    FunctionButtonTable::get_Instance()->SetRows(rows);
    HudBadgeSources badges;
    badges.tableEntryNotice = [] { return true; };
    badges.window18Flag = [] { return true; };
    HudBadgeState::SetSources(badges);
}

void BM_MainScreenRefresh(benchmark::State& state)
{
    HudBadgeState* badges = HudBadgeState::get_Instance();
    for (auto _ : state)
    {
        s_Hud->LayoutFunctionButtons();
        badges->RefreshAllMarks();
        badges->Refresh();
        badges->RefreshButton33Mark();
    }
    benchmark::DoNotOptimize(s_Hud->nameText->get_text());
}
BENCHMARK(BM_MainScreenRefresh);

// The same fields set one by one.
void BM_MainScreenRefreshPlainly(benchmark::State& state)
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    for (auto _ : state)
    {
        int32_t shown[4] = {};
        const uint16_t level = player->GetMainLevel();
        for (int32_t kind = 0; kind < 4; ++kind)
        {
            for (const FunctionButtonRow& row : s_Rows)
            {
                if (row.rowKind != kind)
                    continue;
                GameObject* button = s_Hud->functionButtons->At(row.buttonId - 1);
                const bool visible = level >= row.minLevel;
                button->SetActive(visible);
                button->get_transform()->SetParent(s_Hud->buttonRows->At(kind), false);
                const int32_t j = shown[kind];
                if (kind == 2)
                    button->get_transform()->set_localPosition(Vector3{100.0f - 66.0f * (j / 4), 50.0f - 66.0f * (j % 4), 0});
                else if (kind == 3)
                    button->get_transform()->set_localPosition(Vector3{10.0f + 66.0f * j, -200.0f, 0});
                else if (kind == 1)
                    button->get_transform()->set_localPosition(s_Hud->rowOneSlots->At(j));
                if (!visible)
                    continue;
                s_Labels[row.buttonId - 1]->set_text(TextUtil::GetText(row.labelTextId));
                ++shown[kind];
            }
        }
        s_Hud->gridBackground->get_rectTransform()->set_anchoredPosition(Vector2{168, -2});
        s_Hud->gridBackground->get_rectTransform()->set_sizeDelta(Vector2{static_cast<float>(66 * (shown[2] / 4) + 156), 280});
        s_Hud->slideBar->GetComponent<RectTransform>()->set_anchoredPosition(Vector2{530.0f - 66.0f * shown[3], 0});
        s_Hud->nameText->set_text(player->GetName());
        s_Hud->levelText->set_text(System::Number::ToString(static_cast<int32_t>(level)));
        s_Hud->counterAText->set_text(System::Number::ToString(player->GetCounter(13)));
        s_Hud->counterBText->set_text(System::Number::ToString(player->GetCounter(84)));
        s_Hud->byteCounterText->set_text(System::Number::ToString(static_cast<int32_t>(player->GetTier())));
        for (char mark : {'A', 'J', 'M', 'N', 'O', 'P', 'Q', 'C'})
            s_Hud->GetMark(mark)->SetActive(mark == 'A');
        s_Hud->button33Mark->SetActive(s_Hud->functionButtons->At(32)->get_activeSelf());
    }
    benchmark::DoNotOptimize(s_Hud->nameText->get_text());
}
BENCHMARK(BM_MainScreenRefreshPlainly);
} // namespace

int main(int argc, char** argv)
{
    if (!Runtime::ManagedRuntime::Initialize("Main Screen Bench Domain"))
        return 1;
    InitializeUIBenchEngine();
    ScriptingManager manager;
    SetScriptingManager(&manager);
    RegisterGameUIComponentClasses();
    RegisterGameFeatures();
    manager.FillCommonTable();
    manager.RebuildClassTables();
    Setup();

    benchmark::Initialize(&argc, argv);
    RunTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("main_screen", "BM_MainScreenRefresh", "BM_MainScreenRefreshPlainly", "3");
    benchmark::Shutdown();
    // The engine objects live until the process ends.
    std::fflush(stdout);
    return 0;
}
