// The reward window drawn at 1136 x 640 through the OpenGL ES device over a stand-in for the
// world: eleven rewards, so the many-items background and the large panel; the reveal finished at
// once by a first Close, every cell at full size. One frame is read back, written as
// "reward-window-frame.png" and checked at key pixels of the cells, the background and the world
// within 2.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/RawImage.h"
#include "game/data/DataMgr.h"
#include "game/ui/UIMgr.h"
#include "game/features/common/views/ItemCellView.h"
#include "game/features/notices/Window86QueueMgr.h"
#include "game/features/rewards/RewardListMgr.h"
#include "game/features/rewardwindow/views/RewardWindow.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/ui/script/gles/UIFrameGLESTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using NuvraEngine::Color;
using NuvraEngine::GameObject;

constexpr int kRewardFrameWidth = 1136;
constexpr int kRewardFrameHeight = 640;
constexpr int32_t kRewardItems = 11;
constexpr uint8_t kRewardWorld[3] = {70, 110, 150};
constexpr uint8_t kRewardManyBack[3] = {40, 30, 60};
constexpr uint8_t kRewardFewBack[3] = {200, 200, 40};
constexpr uint8_t kRewardCell[3] = {230, 140, 50};
constexpr float kRewardCellStep = 140.0f;

Color RewardColour(const uint8_t* rgb)
{
    return Color{rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1.0f};
}

// Cell i of the five-a-line grid (canvas units from the centre).
void RewardCellCentre(int32_t i, float& x, float& y)
{
    x = -2.0f * kRewardCellStep + kRewardCellStep * static_cast<float>(i % RewardWindow::kItemsPerLine);
    y = 110.0f - 110.0f * static_cast<float>(i / RewardWindow::kItemsPerLine);
}

class RewardFrameGLESTest : public UIFrameGLESFixture
{
protected:
    RewardFrameGLESTest() : UIFrameGLESFixture(kRewardFrameWidth, kRewardFrameHeight) {}
    ~RewardFrameGLESTest() override
    {
        DG::Tweening::DOTween::KillAll();
        UIMgr::ResetStatics();
        RewardListMgr::DestroyInstance();
        Window86QueueMgr::DestroyInstance();
        DataMgr::DestroyInstance();
    }
    static void ToFrame(float x, float y, int& px, int& py)
    {
        px = int(std::floor(kRewardFrameWidth * 0.5f + x));
        py = int(std::floor(kRewardFrameHeight * 0.5f + y));
    }
};
} // namespace

TEST_F(RewardFrameGLESTest, ElevenRewardsDrawOnTheManyItemsBackground)
{
    // Tweens an earlier test left running (their targets destroyed) must not step with ours.
    DG::Tweening::DOTween::KillAll();
    RegisterRewardWindowClasses();
    RewardWindow::SetSources(RewardWindowSources{});
    GameObject* canvas = CameraCanvas();
    ASSERT_NE(canvas, nullptr);
    UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));

    Image("World", canvas, 0, 0, kRewardFrameWidth, kRewardFrameHeight, RewardColour(kRewardWorld));
    GameObject* root = Element("Rewards", canvas, 0, 0, kRewardFrameWidth, kRewardFrameHeight);
    auto* window = root->AddComponent<RewardWindow>();
    GameObject* panel = Element("Panel", root, 0, 0, 10, 10);
    window->panel = panel->GetComponent<NuvraEngine::RectTransform>();
    window->manyBack = Image("ManyBack", panel, 0, 0, 800, 400, RewardColour(kRewardManyBack))->get_gameObject();
    window->fewBack = Image("FewBack", panel, 0, 0, 800, 240, RewardColour(kRewardFewBack))->get_gameObject();
    GameObject* listParent = Element("ListParent", panel, 0, 0, 800, 300);
    window->list = Element("List", listParent, 0, 0, 800, 300);
    window->cells = System::ArrayOf<ItemCellView*>::New(15);
    for (int32_t i = 0; i < 15; ++i)
    {
        float x = 0.0f, y = 0.0f;
        RewardCellCentre(i, x, y);
        auto* cell = Runtime::New<ItemCellView>();
        cell->root = Image("Cell", window->list, x, y, 96, 96, RewardColour(kRewardCell))->get_gameObject();
        window->cells->At(i) = cell;
    }
    ASSERT_TRUE(ui->RegisterWindow(RewardWindow::kWindowId, window));

    auto* items = System::ArrayOf<RewardItem>::New(kRewardItems);
    for (int32_t i = 0; i < kRewardItems; ++i)
        items->At(i) = RewardItem{static_cast<uint16_t>(500 + i), 0, 1};
    RewardListMgr::get_Instance()->SetItems(items, 0, 0);
    RewardListMgr::get_Instance()->ShowRewards(System::String::NewUtf8("Rewards"), 1, 0);
    ASSERT_TRUE(ui->IsWindowVisible(RewardWindow::kWindowId));
    // The first Close finishes the reveal: every waiting cell grows to full size.
    window->Close();
    for (int32_t f = 0; f < 12; ++f)
        DG::Tweening::DOTween::ManualUpdate(0.05f);

    ASSERT_TRUE(RenderFrame());
    std::string error;
    EXPECT_TRUE(WritePng("reward-window-frame.png", error)) << error;

    int px = 0, py = 0;
    for (int32_t i = 0; i < kRewardItems; ++i)
    {
        float x = 0.0f, y = 0.0f;
        RewardCellCentre(i, x, y);
        ToFrame(x, y, px, py);
        EXPECT_TRUE(Near(px, py, kRewardCell)) << "cell " << i << ": " << Describe(px, py);
    }
    // The cells past the items are hidden: the background shows there.
    float x = 0.0f, y = 0.0f;
    RewardCellCentre(kRewardItems, x, y);
    ToFrame(x, y, px, py);
    EXPECT_TRUE(Near(px, py, kRewardManyBack)) << "hidden cell: " << Describe(px, py);
    ToFrame(-380.0f, 180.0f, px, py);
    EXPECT_TRUE(Near(px, py, kRewardManyBack)) << "background corner: " << Describe(px, py);
    ToFrame(-500.0f, 280.0f, px, py);
    EXPECT_TRUE(Near(px, py, kRewardWorld)) << "the world: " << Describe(px, py);
}
