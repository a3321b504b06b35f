// Window 20: home goes back to the main screen past the windows opened in between, back goes one
// step, and the switchable object follows its toggle.
#include "engine/scripting/api/core/GameObject.h"
#include "game/features/help/views/StaticInfoWindow.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using NuvraEngine::GameObject;

namespace
{
// The fixture registers three inactive windows of one class under different ids, so the tests can
// watch the navigation stack without needing the real windows 2 and 5.
class StaticInfoWindowTest : public UIScriptTest
{
protected:
    StaticInfoWindowTest()
    {
        UIMgr::ClearNavigationStack();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        GameObject* canvas = MakeCanvas("Canvas");
        // Windows 2 and 5 only stand on the navigation stack; any window class serves.
        for (int32_t id : {2, 5, StaticInfoWindow::kWindowId})
        {
            GameObject* root = MakeElement(("Window" + std::to_string(id)).c_str(), canvas, 0, 0, 960, 640);
            auto* window = root->AddComponent<StaticInfoWindow>();
            // Each window starts inactive, so a later active state can only come from being
            // opened.
            root->SetActive(false);
            EXPECT_TRUE(ui->RegisterWindow(id, window));
            if (id == StaticInfoWindow::kWindowId)
                info = window;
        }
        info->extraObject = MakeElement("Extra", info->get_gameObject(), 0, 0, 100, 100);
    }
    ~StaticInfoWindowTest() override
    {
        // The stack is cleared here as well as in the constructor because it is static and would
        // otherwise carry entries into the next test.
        NuvraEngine::Object::DestroyImmediate(ui->get_gameObject());
        UIMgr::ResetStatics();
        UIMgr::ClearNavigationStack();
    }
    // Gives the id of the last stack entry, or -1 for an empty stack, so a failed expectation
    // never indexes into nothing.
    int32_t Top() const
    {
        auto* stack = UIMgr::GetNavigationStack();
        return stack->GetLength() > 0 ? stack->At(stack->GetLength() - 1).id : -1;
    }

    UIMgr* ui = nullptr;
    StaticInfoWindow* info = nullptr;
};
} // namespace

TEST_F(StaticInfoWindowTest, HomeAndBackLeaveTheRightWindowOnTop)
{
    EXPECT_EQ(info->GetWindowName()->ToUtf8().substr(2, 3), "020");

    ui->OpenWindow(2, nullptr);
    ui->OpenWindow(5, nullptr);
    ui->OpenWindow(StaticInfoWindow::kWindowId, nullptr);
    info->OnBackClick();
    EXPECT_EQ(Top(), 5);
    EXPECT_FALSE(info->get_gameObject()->get_activeSelf());

    // Window 5 is on top again, so reopening 20 puts two windows above 2. Home must drop both,
    // leaving a length of 1, where back would stop at 5.
    ui->OpenWindow(StaticInfoWindow::kWindowId, nullptr);
    EXPECT_TRUE(info->get_gameObject()->get_activeSelf());
    info->OnHomeClick();
    EXPECT_EQ(Top(), 2);
    EXPECT_EQ(UIMgr::GetNavigationStack()->GetLength(), 1);
    EXPECT_FALSE(info->get_gameObject()->get_activeSelf());
}

TEST_F(StaticInfoWindowTest, ExtraObjectFollowsTheToggle)
{
    for (bool visible : {true, false, true})
    {
        info->SetExtraVisible(visible);
        EXPECT_EQ(info->extraObject->get_activeSelf(), visible);
    }
    // With no object assigned the toggle has nothing to switch; the test passes if the call simply
    // returns.
    info->extraObject = nullptr;
    info->SetExtraVisible(true);
}
