// The UI manager's root: the camera and canvases by screen size, the layer roots, the window
// layer table, the hub registration and the start-up preload's progress.
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/events/EventSystem.h"
#include "game/data/DataMgr.h"
#include "game/framework/CoroutineMgr.h"
#include "game/ui/UIAssetCache.h"
#include "game/ui/UIMgr.h"
#include "game/features/events/GameEventHub.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/game/ui/UIFrameworkTestSupport.h"

#include <gtest/gtest.h>

using NuvraEngine::GameObject;

namespace
{
class UIMgrRootTest : public UIFrameworkTest
{
};

std::string NameOf(NuvraEngine::Object* object)
{
    return System::String::ToUtf8(object->get_name());
}
} // namespace

// Each case builds a root of its own under a new size and checks everything derived from that
// size. The reference resolution, scale mode and match mode stay the same throughout; only the
// blend varies in the scaler.
TEST_F(UIMgrRootTest, TheCameraAndTheScalerBlendFollowTheScreen)
{
    struct Case
    {
        int32_t width, height;
        bool wide;
        float size;
        float blend;
        int32_t dragThreshold;
    };
    // 1136 / 640 is 1.775 and wide, 1024 / 768 is about 1.33 and not. The blend is 0 at 1.775 and
    // 1 at about 2.17. The drag thresholds equal the width over 100, cut down and not rounded: 750
    // gives 7.
    const Case cases[] = {
        {1136, 640, true, 2.8f, 0.0f, 11},
        {1024, 768, false, 3.5f, 0.0f, 10},
        {2436, 1125, true, 2.8f, 1.0f, 24},
        // Exactly 1.54 is not wide.
        {1540, 1000, false, 3.5f, 0.0f, 15},
        {750, 1334, false, 3.5f, 0.0f, 7},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        // The size has to be set first, because the camera, the scaler and the drag threshold are
        // worked out while the root is built.
        SetTestScreenSize(c.width, c.height);
        // A separate manager for each case, not the fixture's; its parts are built by the two
        // calls below instead of Start.
        UIMgr* ui = Add<UIMgr>(NewObject("Manager"));
        ui->AddEventSystem();
        ui->BuildUIRoot();
        EXPECT_EQ(UIMgr::IsWideScreenSize(c.width, c.height), c.wide);
        // The flag went through the data manager.
        EXPECT_EQ(DataMgr::get_Instance()->IsWideScreen(), c.wide);
        EXPECT_FLOAT_EQ(ui->GetUICamera()->get_orthographicSize(), c.size);
        // Compared exactly, since 0 and 1 have exact float values.
        EXPECT_EQ(UIMgr::WidthHeightBlendOf(c.width, c.height), c.blend);
        NuvraEngine::UI::CanvasScaler* scaler = ui->GetScaler();
        ASSERT_NE(scaler, nullptr);
        EXPECT_EQ(scaler->get_gameObject(), ui->GetScreenCanvas()->get_gameObject());
        EXPECT_EQ(scaler->get_scaleMode(), NuvraEngine::UI::CanvasScaleMode::ScreenSizeRelative);
        EXPECT_EQ(scaler->get_referenceResolution().x, 960.0f);
        EXPECT_EQ(scaler->get_referenceResolution().y, 540.0f);
        EXPECT_EQ(scaler->get_screenMatchMode(), NuvraEngine::UI::ScreenFit::BlendWidthHeight);
        EXPECT_EQ(scaler->get_widthHeightBlend(), c.blend);
        EXPECT_EQ(scaler->get_referencePixelsPerUnit(), 100.0f);
        EXPECT_EQ(ui->GetEventSystem()->get_pixelDragThreshold(), c.dragThreshold);
    }
}

// Checks the whole hierarchy: the manager holds the camera, the camera holds the screen canvas,
// and the canvas holds the layer roots.
TEST_F(UIMgrRootTest, StartBuildsTheCameraCanvasesAndTenLayerRoots)
{
    UIMgr* ui = StartManager();
    NuvraEngine::Camera* camera = ui->GetUICamera();
    EXPECT_TRUE(camera->get_orthographic());
    EXPECT_EQ(camera->get_clearFlags(), 3);
    // 32 is 1 << 5, so the camera draws only layer 5, the layer of its own object and of the layer
    // roots. The world canvas, on layer 12, is outside this mask.
    EXPECT_EQ(camera->get_cullingMask(), 32);
    EXPECT_FLOAT_EQ(camera->get_farClipPlane(), 300.0f);
    EXPECT_FLOAT_EQ(camera->get_depth(), 10.0f);
    EXPECT_EQ(camera->get_gameObject()->get_layer(), 5);
    EXPECT_EQ(camera->get_transform()->get_parent(), ui->get_transform());

    NuvraEngine::Canvas* screen = ui->GetScreenCanvas();
    EXPECT_EQ(screen->get_renderMode(), NuvraEngine::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(screen->get_worldCamera(), camera);
    EXPECT_FALSE(screen->get_pixelPerfect());
    // Whatever flag the map window passes, the screen canvas ends up not pixel-perfect.
    for (bool flag : {true, false})
    {
        // Set to true again in each turn, so the false read below must come from
        // SetCanvasPixelPerfect and not from the state Start left.
        screen->set_pixelPerfect(true);
        ui->SetCanvasPixelPerfect(flag);
        EXPECT_FALSE(screen->get_pixelPerfect()) << flag;
    }
    EXPECT_EQ(screen->get_transform()->get_parent(), camera->get_transform());
    EXPECT_TRUE(ui->GetRaycaster()->get_ignoreReversedGraphics());

    NuvraEngine::Canvas* world = ui->GetWorldCanvas();
    EXPECT_EQ(world->get_renderMode(), NuvraEngine::RenderMode::WorldSpace);
    EXPECT_EQ(world->get_sortingOrder(), 1);
    EXPECT_EQ(world->get_gameObject()->get_layer(), 12);

    // The sprite cache sits on the manager's own object; its preload is not started here.
    ASSERT_NE(ui->GetAssetCache(), nullptr);
    EXPECT_EQ(ui->GetAssetCache(), ui->get_gameObject()->GetComponent<UIAssetCache>());
    EXPECT_EQ(UIAssetCache::GetProgress(), 0.0f);

    // An assertion that stops the test, because the loop below reads ten roots by index.
    ASSERT_EQ(ui->GetLayerRootCount(), 10);
    for (int32_t i = 0; i < 10; ++i)
    {
        GameObject* root = ui->GetLayerRoot(i);
        EXPECT_EQ(NameOf(root), kUILayerNames[i]);
        EXPECT_EQ(root->get_layer(), 5);
        EXPECT_EQ(root->get_transform()->get_parent(), screen->get_transform());
        // Each root lies 2000 below the one before: 20000 for root 0, 16000 for root 2 and 2000
        // for root 9.
        EXPECT_FLOAT_EQ(root->get_transform()->get_localPosition().z, 20000.0f - 2000.0f * static_cast<float>(i));
    }
    // The world layer has no root.
    EXPECT_THROW(ui->GetLayerRoot(10), System::Exception*);
    // Registered with the hub; cleared last event.
    EXPECT_EQ(GameEventHub::get_Instance()->GetUIMgr(), ui);
    EXPECT_EQ(ui->GetLastWindowEvent().windowId, 0);
}

// Start leaves the table unfilled, so the first explicit call succeeds and a second one throws. A
// caller must therefore fill it once per manager.
TEST_F(UIMgrRootTest, TheLayerTableDefaultsToTheMainLayerAndFillsOnce)
{
    UIMgr* ui = StartManager();
    ui->RegisterWindowLayers();
    EXPECT_EQ(ui->GetWindowLayerOf(7), UILayer::Main);
    EXPECT_EQ(ui->GetWindowLayerOf(8), UILayer::World);
    EXPECT_EQ(ui->GetWindowLayerOf(49), UILayer::Base);
    EXPECT_EQ(ui->GetWindowLayerOf(139), UILayer::Overlay);
    EXPECT_EQ(ui->GetWindowLayerOf(999), UILayer::Top);
    // Exceptions of the runtime are thrown as pointers, so the expected type is a pointer too.
    EXPECT_THROW(ui->RegisterWindowLayers(), System::Exception*);
}

// Progress is the number of loaded prefabs over thirteen. The test brings it to seven, shows that
// the preload keeps waiting, then supplies the last six through ShowWindow.
TEST_F(UIMgrRootTest, ThePreloadCountsFoundPrefabsAndWaitsForThirteen)
{
    UIMgr* ui = StartManager();
    // Six of the thirteen start-up prefabs exist; the seventh name's prefab carries no window
    // but counts.
    for (int32_t i = 0; i < 6; ++i)
        AddPrefab(UIMgr::kStartupWindowNames[i]);
    AddPrefab(UIMgr::kStartupWindowNames[6], false);
    // Capturing starts before the preload, so none of its errors are missed.
    LogCapture log;
    CoroutineEx* preload = CoroutineMgr::StartRoutine(ui->PreloadWindows());
    // Still zero because a load yields once before it delivers its prefab.
    EXPECT_EQ(UIMgr::GetPreloadProgress(), 0.0f);
    // 40 frames of 0.02 s make 0.8 s.
    Frames(40);
    // Six windows and the one plain object make seven.
    EXPECT_FLOAT_EQ(UIMgr::GetPreloadProgress(), 7.0f / 13.0f);
    EXPECT_TRUE(preload->get_IsRunning());
    // Windows are registered under the ids of their names, on their layers, hidden.
    WindowBase* main = ui->GetWindow(2);
    ASSERT_NE(main, nullptr);
    // The object carries the five-character name, although the window's own name is longer.
    EXPECT_EQ(NameOf(main->get_gameObject()), "UI002");
    EXPECT_FALSE(main->get_gameObject()->get_activeSelf());
    EXPECT_EQ(main->get_transform()->get_parent(), ui->GetLayerRoot(2)->get_transform());
    WindowBase* hud = ui->GetWindow(8);
    ASSERT_NE(hud, nullptr);
    // Window 8 belongs to the World layer, which has no layer root, so it hangs directly under the
    // world canvas.
    EXPECT_EQ(hud->get_transform()->get_parent(), ui->GetWorldCanvas()->get_transform());
    EXPECT_EQ(ui->GetWindow(29), nullptr);
    // One error for each missing prefab, naming it.
    int errors = 0;
    for (const CapturedMessage& message : log.Messages())
        if (message.text.find("could not be loaded") != std::string::npos)
            ++errors;
    // Thirteen names less the seven served leaves six.
    EXPECT_EQ(errors, 6);
    for (int32_t i = 7; i < 13; ++i)
    {
        const std::string shortName = std::string(UIMgr::kStartupWindowNames[i]).substr(0, 5);
        int naming = 0;
        // Searches all captured messages and not just the load errors, so a second message of
        // another kind about the same name would fail the test as well.
        for (const CapturedMessage& message : log.Messages())
            if (message.text.find(shortName) != std::string::npos)
                ++naming;
        EXPECT_EQ(naming, 1) << shortName;
    }
    // Windows loaded on demand count too: six more make thirteen and the preload ends.
    for (int32_t id = 60; id < 66; ++id)
    {
        // Two-digit ids after "UI0" fill the three digits the id is parsed from: 60 gives
        // "UI060Demand", served as "UI060" and parsed back to 60.
        const std::string name = "UI0" + std::to_string(id) + "Demand";
        AddPrefab(name.c_str());
        // None of these windows is registered yet, so showing one makes the manager load it first.
        ui->ShowWindow(id, nullptr);
    }
    Frames(40);
    // 7 + 6 = 13, the full count, which lets the waiting preload finish.
    EXPECT_FLOAT_EQ(UIMgr::GetPreloadProgress(), 1.0f);
    EXPECT_FALSE(preload->get_IsRunning());
    // The last window asked for is checked, so its show request outlasted the load.
    EXPECT_TRUE(ui->IsWindowVisible(65));
}
