// Window prefabs written by the window-prefab writer into a bundle, fetched from a local file and
// served by name through the asset loader (the shipped-bundle loads): the start-up preload
// registers every window under the id of its name on its layer, hidden, with its title's
// text-id marker resolved; a bundle that lacks a start-up prefab leaves the preload waiting with
// one error naming the prefab.
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/tables/TextTable.h"
#include "game/framework/CoroutineMgr.h"
#include "game/ui/UIMgr.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/game/ui/ShippedBundleTestSupport.h"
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
