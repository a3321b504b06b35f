// Window prefabs written by the window-prefab writer into a bundle, fetched from a local file and
// served by name through the asset loader (the shipped-bundle loads): the start-up preload
// registers every window under the id of its name on its layer, hidden, with its title's
// text-id marker resolved; a bundle that lacks a start-up prefab leaves the preload waiting with
// one error naming the prefab. The wait window from the prompt-window prefabs takes its modes.
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/tables/TextTable.h"
#include "game/framework/CoroutineMgr.h"
#include "game/framework/update/ShippedBundleAssets.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowLoadTask.h"
#include "game/features/requests/views/WaitWindow.h"
#include "platform/runtime/New.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/game/ui/ShippedBundleTestSupport.h"
#include "tools/ui/UIPrefab.h"
#include "tools/windows/PromptWindowPrefabs.h"
#include "tools/windows/WindowPrefabWriter.h"

#include <gtest/gtest.h>

namespace
{
class WindowBundleTest : public ShippedBundleTest
{
protected:
    // Writes the bundle of the windows and ships it.
    void ShipWindows(const std::vector<std::string>& windowNames)
    {
        std::string error;
        const std::vector<uint8_t> bundle = BuildWindowPrefabBundle("windows", windowNames, error);
        ASSERT_FALSE(bundle.empty()) << error;
        ShipBundle(bundle, "windows");
    }
};
} // namespace

TEST_F(WindowBundleTest, ThePreloadRegistersTheThirteenStartupWindowsFromTheBundle)
{
    auto* rows = System::ArrayOf<TextTable>::New(1);
    rows->At(0) = TextTable{2, Text("Main screen")};
    DataMgr::get_Instance()->StoreTextTable(rows);
    ShipWindows(StartupWindowNames());
    UIMgr* ui = StartManager();
    CoroutineEx* preload = CoroutineMgr::StartRoutine(ui->PreloadWindows());
    PumpUntil([&] { return UIMgr::GetPreloadProgress() >= 1.0f; });
    EXPECT_FLOAT_EQ(UIMgr::GetPreloadProgress(), 1.0f);
    Frames(2);
    EXPECT_FALSE(preload->get_IsRunning());
    for (const std::string& name : StartupWindowNames())
    {
        SCOPED_TRACE(name);
        const int32_t id = std::stoi(name.substr(2, 3));
        FixtureWindow* window = nullptr;
        ASSERT_TRUE(ui->TryGetWindow(id, window));
        EXPECT_EQ(Utf8(window->get_gameObject()->get_name()), WindowPrefabName(name));
        EXPECT_TRUE(window->IsInitialized());
        EXPECT_FALSE(window->get_gameObject()->get_activeSelf());
        // The world-layer window (8) hangs under the world canvas.
        NuvraEngine::Transform* parent = window->get_transform()->get_parent();
        if (id == 8)
            EXPECT_EQ(parent, ui->GetWorldCanvas()->get_transform());
        else
            EXPECT_EQ(parent, ui->GetLayerRoot(static_cast<int32_t>(window->GetLayer()))->get_transform());
    }
    FixtureWindow* main = nullptr;
    ASSERT_TRUE(ui->TryGetWindow(2, main));
    auto* title = main->get_gameObject()->GetComponentsInChildren<NuvraEngine::UI::Text>(true);
    ASSERT_EQ(title->GetLength(), 1);
    EXPECT_EQ(Utf8(title->At(0)->get_text()), "Main screen");
    // Navigation over loaded windows.
    ui->OpenWindow(2, Args({3}));
    EXPECT_TRUE(main->IsShown());
    EXPECT_EQ(main->GetShowCount(), 1);
}

// Whether a show can bring a window up is the fetched bundle's answer for a window not loaded:
// before the fetch ends the load is left to tell; after it, a window whose prefab the bundle
// lacks cannot be shown, and one whose prefab it holds can, loaded or not.
TEST_F(WindowBundleTest, AShowCanBringUpTheWindowsWhosePrefabsTheBundleHolds)
{
    ShipWindows(TestWindowNames({114, 83}));
    UIMgr* ui = StartManager();
    EXPECT_TRUE(ui->CanShowWindow(115)) << "before the fetch";
    ui->OpenWindow(114, Args({}));
    ASSERT_TRUE(PumpUntil([&] { return ui->IsWindowVisible(114); }));
    EXPECT_TRUE(ui->CanShowWindow(114));
    EXPECT_TRUE(ui->CanShowWindow(83)) << "held, not loaded";
    EXPECT_EQ(ui->GetWindow(83), nullptr);
    EXPECT_FALSE(ui->CanShowWindow(115));
    EXPECT_FALSE(ui->CanShowWindow(14));
    for (const char* name : {"UI083", "ui083"})
        EXPECT_TRUE(ShippedBundleAssets::MayHold(Text(name))) << name;
    for (const char* name : {"UI08", "UI083Test", "UI115", ""})
        EXPECT_FALSE(ShippedBundleAssets::MayHold(Text(name))) << name;
    EXPECT_FALSE(ShippedBundleAssets::MayHold(nullptr));
}

TEST_F(WindowBundleTest, AMissingStartupPrefabLeavesThePreloadWaitingWithOneError)
{
    std::vector<std::string> names = StartupWindowNames();
    const std::string missing = WindowPrefabName(names[4]);
    names.erase(names.begin() + 4);
    ShipWindows(names);
    UIMgr* ui = StartManager();
    LogCapture log;
    CoroutineEx* preload = CoroutineMgr::StartRoutine(ui->PreloadWindows());
    PumpUntil([&] { return UIMgr::GetPreloadProgress() >= 12.0f / 13.0f; });
    Frames(10);
    EXPECT_FLOAT_EQ(UIMgr::GetPreloadProgress(), 12.0f / 13.0f);
    EXPECT_TRUE(preload->get_IsRunning());
    int naming = 0;
    for (const CapturedMessage& message : log.Messages())
        if (message.text.find(missing) != std::string::npos)
            ++naming;
    EXPECT_EQ(naming, 1);
}

// Window 3 from the prompt-window prefabs, loaded as the start-up preload loads a window: the wait
// window finds its backdrop by name and its sign by reference; a show without arguments is the
// blocking wait (dark backdrop, sign shown), {1} a request wait (almost clear, sign hidden), and
// {0, 0} hides the window.
TEST_F(WindowBundleTest, TheWaitWindowFromItsPrefabTakesTheWaitModes)
{
    std::string error;
    const std::vector<uint8_t> bundle = BuildPromptPrefabBundle("prompts", {WaitWindowPrefab()}, error);
    ASSERT_FALSE(bundle.empty()) << error;
    ShipBundle(bundle, "prompts");
    UIMgr* ui = StartManager();
    CoroutineMgr::StartRoutine(Runtime::New<WindowLoadTask>(ui, Text("UI003Wait"), UILayer::Top));
    WaitWindow* wait = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return ui->TryGetWindow(WaitWindow::kWindowId, wait); }));
    ASSERT_TRUE(NuvraEngine::Object::op_Implicit(wait->backdrop));
    ASSERT_TRUE(NuvraEngine::Object::op_Implicit(wait->indicator));
    EXPECT_EQ(Utf8(wait->indicator->get_name()), "Indicator");

    const struct
    {
        std::vector<int32_t> args;
        bool shown;
        uint8_t alpha;
        bool sign;
    } rows[] = {{{}, true, 42, true}, {{1}, true, 1, false}, {{0}, true, 42, true}, {{0, 0}, false, 42, true}};
    for (const auto& row : rows)
    {
        SCOPED_TRACE(::testing::PrintToString(row.args));
        System::ArrayOf<int32_t>* args = nullptr;
        if (!row.args.empty())
        {
            args = System::ArrayOf<int32_t>::New(static_cast<int32_t>(row.args.size()));
            for (size_t i = 0; i < row.args.size(); ++i)
                args->At(static_cast<int32_t>(i)) = row.args[i];
        }
        ui->ShowWindow(WaitWindow::kWindowId, args);
        EXPECT_EQ(ui->IsWindowVisible(WaitWindow::kWindowId), row.shown);
        if (!row.shown)
            continue;
        EXPECT_EQ(NuvraEngine::Color32::FromColor(wait->backdrop->get_color()).a, row.alpha);
        EXPECT_EQ(wait->indicator->get_activeSelf(), row.sign);
    }
}
