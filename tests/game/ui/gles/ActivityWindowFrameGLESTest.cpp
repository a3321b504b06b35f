// Window 88 (the activity hub) drawn at 1136 x 640 by the game's UI root through the OpenGL ES
// device: the UI manager loads it from the hub's prefab bundle and shows it, its set-up binds the
// two list areas, and the hooks the loaded window installs reach it: the reward list shows three
// lines and the option list two, the heading and a slot's count are set, the busy overlay comes
// and goes. The frame is written as "window88.png" and checked at key pixels.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Text.h"
#include "game/framework/CoroutineMgr.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/ui/UIUtil.h"
#include "game/windows/activities/ActivitySlotView.h"
#include "game/windows/activities/ActivityWindow.h"
#include "game/windows/activities/PrizeTrackActivity.h"
#include "game/windows/activities/Window88Mgr.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/runtime/System/String.h"
#include "tests/game/ui/gles/UIRootFrameFixture.h"
#include "tools/windows/ActivityPrefabs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using Hub = ActivityPrefabLayout;

constexpr int kHubWidth = 1136;
constexpr int kHubHeight = 640;

class ActivityWindowFrameGLESTest : public UIRootFrameFixture
{
protected:
    ActivityWindowFrameGLESTest() : UIRootFrameFixture(kHubWidth, kHubHeight) {}
    ~ActivityWindowFrameGLESTest() override
    {
        CoroutineMgr::StopAll();
        Window88Mgr::SetView({});
        PrizeTrackActivity::SetHooks({});
        DG::Tweening::DOTween::KillAll();
        // The window and the UI manager go too: a later test's manager would find them in the scene.
        if (UIMgr::HasInstance())
        {
            if (WindowBase* window = UIMgr::get_Instance()->GetWindow(ActivityWindow::kWindowId);
                NuvraEngine::Object::op_Implicit(window))
                NuvraEngine::Object::DestroyImmediate(window->get_gameObject());
            NuvraEngine::Object::DestroyImmediate(UIMgr::get_Instance()->get_gameObject());
        }
        UIMgr::ResetStatics();
    }
    // The frame pixel (rows bottom-up) of a canvas point from the screen's centre (the scaler
    // matches the 960-wide reference on this screen).
    static std::pair<int, int> Pixel(float x, float y)
    {
        const float scale = kHubWidth / 960.0f;
        return {int(std::floor(kHubWidth * 0.5f + x * scale)), int(std::floor(kHubHeight * 0.5f + y * scale))};
    }
    bool NearAt(float x, float y, const uint8_t* rgb, std::string& seen)
    {
        const auto [px, py] = Pixel(x, y);
        seen = Describe(px, py);
        return Near(px, py, rgb);
    }
    // The centre of pooled row `line` of an area (the rows stack from the list's top).
    static float RowY(NuvraEngine::Vector2 area, NuvraEngine::Vector2 size, int32_t line)
    {
        return area.y + size.y * 0.5f - Hub::kRowHeight * 0.5f - line * (Hub::kRowHeight + Hub::kRowSpacing);
    }
};
} // namespace

TEST_F(ActivityWindowFrameGLESTest, Window88LoadedFromItsBundleShowsItsWidgetsAndBothLists)
{
    std::string error;
    const std::vector<uint8_t> bundle = BuildActivityPrefabBundle("activity", error);
    ASSERT_FALSE(bundle.empty()) << error;
    ShipBundle(bundle, "activity");
    UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
    Frame();
    ui->GetScaler()->Update();
    AddBackdrop();
    DrawWithUICamera(ui);

    ui->OpenWindow(ActivityWindow::kWindowId, nullptr);
    ActivityWindow* window = nullptr;
    PumpUntil([&] { return ui->TryGetWindow(ActivityWindow::kWindowId, window) && ui->IsWindowVisible(ActivityWindow::kWindowId); });
    ASSERT_TRUE(ui->IsWindowVisible(ActivityWindow::kWindowId));
    ASSERT_EQ(ActivityWindow::GetLoaded(), window);

    // Every numbered widget and the busy overlay (hidden) are found in the loaded copy.
    for (int32_t i = 1; i <= Hub::kTexts; ++i)
        EXPECT_NE(window->GetText(i), nullptr) << "text " << i;
    EXPECT_EQ(window->GetText(Hub::kTexts + 1), nullptr);
    for (int32_t i = 1; i <= Hub::kImages; ++i)
        EXPECT_NE(window->GetImage(i), nullptr) << "image " << i;
    for (int32_t i = 1; i <= Hub::kButtons; ++i)
        EXPECT_NE(window->GetButton(i), nullptr) << "button " << i;
    for (int32_t i = 1; i <= Hub::kSlots; ++i)
    {
        ActivitySlotView* slot = window->GetSlot(i);
        ASSERT_NE(slot, nullptr) << "slot " << i;
        EXPECT_TRUE(slot->icon != nullptr && slot->frame != nullptr && slot->count != nullptr && slot->mark != nullptr &&
                    slot->click != nullptr)
            << "slot " << i;
    }
    ASSERT_NE(window->GetBusyOverlay(), nullptr);
    EXPECT_FALSE(window->GetBusyOverlay()->get_activeSelf());

    // The set-up binds the areas; the manager's hooks then reach the window's lists.
    NuvraEngine::GameObject* self = window->get_gameObject();
    window->BindAreas(UIUtil::FindChildByName(self, System::String::NewUtf8("RewardArea")),
                      UIUtil::FindChildByName(self, System::String::NewUtf8("OptionArea")),
                      UIUtil::FindChildByName(self, System::String::NewUtf8("Marker")));
    ASSERT_NE(window->GetList(0), nullptr);
    ASSERT_NE(window->GetList(1), nullptr);
    ASSERT_NE(window->GetFirstSlot().item, nullptr);
    const Window88View view = Window88Mgr::GetView();
    ASSERT_TRUE(view.isVisible != nullptr && view.setListCount != nullptr);
    EXPECT_TRUE(view.isVisible());
    view.setListCount(0, 0, 3);
    view.setListCount(1, 0, 2);
    EXPECT_EQ(window->GetList(0)->GetLineCount(), 3);
    EXPECT_EQ(window->GetList(1)->GetLineCount(), 2);
    EXPECT_EQ(window->GetList(0)->GetPoolSize(), Hub::kPoolRows);

    window->SetText(1, System::String::NewUtf8("Activities"));
    window->SetSlotCount(1, 12);
    if (NuvraEngine::Font* font = OSFontWithMaterial())
    {
        auto* texts = self->GetComponentsInChildren<NuvraEngine::UI::Text>(true);
        for (int32_t i = 0; i < texts->GetLength(); ++i)
            texts->At(i)->set_font(font);
    }
    EXPECT_EQ(System::String::ToUtf8(window->GetText(1)->get_text()), "Activities");

    DG::Tweening::DOTween::ManualUpdate(0.1f);
    ASSERT_TRUE(RenderFrame());
    EXPECT_TRUE(WritePng("window88.png", error)) << error;

    // Shown lines are row plates, the pooled rows past the count leave the area's plate.
    const struct
    {
        NuvraEngine::Vector2 area, size;
        int32_t line;
        const uint8_t* colour;
        const char* what;
    } rows[] = {{Hub::kRewardArea, Hub::kRewardSize, 0, Hub::kRow, "reward line 0"},
                {Hub::kRewardArea, Hub::kRewardSize, 2, Hub::kRow, "reward line 2"},
                {Hub::kRewardArea, Hub::kRewardSize, 3, Hub::kArea, "reward past the count"},
                {Hub::kOptionArea, Hub::kOptionSize, 1, Hub::kRow, "option line 1"}};
    std::string seen;
    for (const auto& r : rows)
    {
        const auto [px, py] = Pixel(r.area.x - r.size.x * 0.5f + 14.0f, RowY(r.area, r.size, r.line));
        EXPECT_TRUE(Near(px, py, r.colour)) << r.what << ": " << Describe(px, py);
    }
    for (int32_t i = 0; i < Hub::kSlots; ++i)
    {
        const float x = Hub::kSlotCentre.x + Hub::kSlotStep * i;
        EXPECT_TRUE(NearAt(x - 20.0f, Hub::kSlotCentre.y + 20.0f, Hub::kSlotIcon, seen)) << "slot icon " << i << ": " << seen;
        EXPECT_TRUE(NearAt(x - 30.0f, Hub::kSlotCentre.y - Hub::kSlotSize * 0.5f + 3.0f, Hub::kGradeStrip, seen))
            << "slot frame " << i << ": " << seen;
    }
    EXPECT_TRUE(NearAt(Hub::kImageCentre.x, Hub::kImageCentre.y, Hub::kImage, seen)) << "image 1: " << seen;
    EXPECT_TRUE(NearAt(Hub::kButtonCentre.x - 55.0f, Hub::kButtonCentre.y + 16.0f, Hub::kButton, seen)) << "button 1: " << seen;
    EXPECT_TRUE(NearAt(400.0f, -220.0f, Hub::kPanel, seen)) << "panel: " << seen;

    // The busy overlay covers the window while shown.
    window->SetBusy(true);
    ASSERT_TRUE(RenderFrame());
    EXPECT_TRUE(NearAt(Hub::kSlotCentre.x, Hub::kSlotCentre.y, Hub::kBusy, seen)) << "busy: " << seen;
    window->SetBusy(false);
    ui->HideWindow(ActivityWindow::kWindowId, false);
}
