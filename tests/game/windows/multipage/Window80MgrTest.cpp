// Window 80 opened at a page named by enumeration values: the three- and six-element argument
// lists the window receives, and the pending selection.
#include "game/ui/UIMgr.h"
#include "game/windows/multipage/Window80Mgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
enum class ShopTab : int32_t
{
    Gems = 0,
    Hall = 3,
};
enum class GroupOnePage : int32_t
{
    Main = 1,
    Extra = 22,
};

class Window80MgrTest : public ApiTest
{
protected:
    Window80MgrTest()
    {
        Runtime::Image* image = Runtime::MetadataRegistry::CreateImage("Assembly-CSharp.dll");
        if (!Runtime::ClassOf<ShopTab>()->IsRegistered())
        {
            Runtime::RegisterEnum<ShopTab>(image, "Tests", "ShopTab", {{"Gems", ShopTab::Gems}, {"Hall", ShopTab::Hall}});
            Runtime::RegisterEnum<GroupOnePage>(image, "Tests", "GroupOnePage",
                                                {{"Main", GroupOnePage::Main}, {"Extra", GroupOnePage::Extra}});
        }
        ui = UIMgr::Attach(NewObject("UIMgr"));
        UIMgr::ClearNavigationStack();
        NuvraEngine::GameObject* holder = NewObject("Window80");
        holder->SetActive(false);
        window = holder->AddComponent<WindowBase>();
        EXPECT_TRUE(ui->RegisterWindow(Window80Mgr::kWindowId, window));
        Window80Mgr::DestroyInstance();
    }
    ~Window80MgrTest() override
    {
        UIMgr::ClearNavigationStack();
        Window80Mgr::DestroyInstance();
        UIMgr::ResetStatics();
    }

    UIMgr* ui = nullptr;
    WindowBase* window = nullptr;

    // The arguments window 80 was shown with, as the navigation keeps them.
    std::vector<int32_t> Shown() const
    {
        std::vector<int32_t> values;
        System::ArrayOf<int32_t>* args = ui->GetCurrentEntry().args;
        for (int32_t i = 0; args != nullptr && i < args->GetLength(); ++i)
            values.push_back(args->At(i));
        return values;
    }
};
} // namespace

TEST_F(Window80MgrTest, PagesOpenWithTheirListsAndASelectionStaysPending)
{
    Window80Mgr* pages = Window80Mgr::get_Instance();
    pages->OpenPage(Window80PageGroup::Group1, GroupOnePage::Main, 0);
    EXPECT_TRUE(window->IsShown());
    EXPECT_EQ(Shown(), (std::vector<int32_t>{1, 1, 0}));
    EXPECT_FALSE(pages->pendingSelection);

    pages->OpenPageWithSelection(Window80PageGroup::Group1, ShopTab::Hall, GroupOnePage::Extra, 7);
    EXPECT_EQ(Shown(), (std::vector<int32_t>{1, 22, 7, 1, 3, 22}));
    EXPECT_TRUE(pages->pendingSelection);

    // With window 80 just below the top the navigation goes back to it: the new list is not used,
    // the flag is set all the same.
    pages->pendingSelection = false;
    pages->OpenPageWithSelection(Window80PageGroup::Group255, GroupOnePage::Main, 9);
    EXPECT_EQ(Shown(), (std::vector<int32_t>{1, 1, 0}));
    EXPECT_TRUE(pages->pendingSelection);
    UIMgr::ClearNavigationStack();
    pages->OpenPageWithSelection(Window80PageGroup::Group255, GroupOnePage::Main, 9);
    EXPECT_EQ(Shown(), (std::vector<int32_t>{255, 1, 9, 1, 0, 1}));
}
