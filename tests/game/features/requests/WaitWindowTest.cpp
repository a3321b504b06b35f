// The wait window (window 3): its two looks as the pending-request tracker shows it, and the
// argument lists that hide it.
#include "engine/ui/Image.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIMgr.h"
#include "game/features/requests/views/WaitWindow.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace
{
class WaitWindowTest : public ApiTest
{
protected:
    WaitWindowTest()
    {
        ui = UIMgr::Attach(NewObject("UIMgr"));
        NuvraEngine::GameObject* holder = NewObject("Wait");
        holder->SetActive(false);
        window = holder->AddComponent<WaitWindow>();
        window->backdrop = Add<NuvraEngine::UI::Image>(NewObject("Backdrop", holder));
        window->indicator = NewObject("Indicator", holder);
        window->OnInit();
        ui->RegisterWindow(WaitWindow::kWindowId, window);
        RequestWaitMgr::get_Instance()->ClearAll();
    }
    ~WaitWindowTest() override
    {
        RequestWaitMgr::get_Instance()->ClearAll();
        UIMgr::ResetStatics();
    }

    static System::ArrayOf<int32_t>* Args(std::initializer_list<int32_t> values)
    {
        auto* args = System::ArrayOf<int32_t>::New(static_cast<int32_t>(values.size()));
        int32_t i = 0;
        for (int32_t value : values)
            args->At(i++) = value;
        return args;
    }
    int32_t BackdropAlpha() const
    {
        return static_cast<int32_t>(window->backdrop->get_color().a * 255.0f + 0.5f);
    }
    bool SignShown() const { return window->indicator->get_activeSelf(); }

    UIMgr* ui = nullptr;
    WaitWindow* window = nullptr;
};
} // namespace

TEST_F(WaitWindowTest, AServerRequestKeepsTheDarkLookOfABlockingWait)
{
    // A local task: the blocking-wait mark and the window shown without arguments (mode 0).
    RequestWaitMgr::get_Instance()->Add(RequestWaitMgr::kLocalTaskKind, 1, 2, true, nullptr);
    ASSERT_TRUE(window->IsShown());
    EXPECT_EQ(BackdropAlpha(), 42);
    EXPECT_TRUE(SignShown());
    ui->ShowWindow(WaitWindow::kWindowId, Args({1}));
    EXPECT_EQ(BackdropAlpha(), 42);
    EXPECT_TRUE(SignShown());

    // Without the mark a server request gets the almost clear backdrop and no sign.
    RequestWaitMgr::get_Instance()->ClearAll();
    ui->ShowWindow(WaitWindow::kWindowId, Args({1}));
    EXPECT_TRUE(window->IsShown());
    EXPECT_EQ(BackdropAlpha(), 1);
    EXPECT_FALSE(SignShown());
    // {2} changes nothing but shows the window.
    ui->ShowWindow(WaitWindow::kWindowId, Args({2}));
    EXPECT_TRUE(window->IsShown());
    EXPECT_EQ(BackdropAlpha(), 1);
}

TEST_F(WaitWindowTest, TwoOrMoreArgumentsHideTheWindowAtOnce)
{
    for (auto* args : {Args({0, 0}), Args({1, 1, 1})})
    {
        ui->ShowWindow(WaitWindow::kWindowId, Args({}));
        ASSERT_TRUE(window->IsShown());
        ui->ShowWindow(WaitWindow::kWindowId, args);
        EXPECT_FALSE(window->IsShown());
        EXPECT_EQ(window->GetAppliedMode(), 0);
    }
}
