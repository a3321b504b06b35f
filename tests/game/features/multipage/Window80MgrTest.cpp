// Window 80 opened at a page named by enumeration values: the three- and six-element argument
// lists the window receives, and the pending selection; the page queries over an installed
// source and over the shop's goods lists.
#include "game/ui/UIMgr.h"
#include "game/features/multipage/Window80Mgr.h"
#include "game/features/shop/ShopMgr.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

#include <tuple>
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

// The fake page: entries 4, 7 (marked 1) and 7 (marked 2); the calls it received.
std::vector<std::tuple<int32_t, int32_t, bool>>& Queries()
{
    static std::vector<std::tuple<int32_t, int32_t, bool>> queries;
    return queries;
}
std::vector<int32_t>& AvailabilityChecks()
{
    static std::vector<int32_t> checks;
    return checks;
}
Window80PageEntries* FakePage(int32_t sub, int32_t extra, bool withState)
{
    Queries().emplace_back(sub, extra, withState);
    auto* entries = Runtime::New<Window80PageEntries>();
    for (auto [id, mark] : {std::pair{4, 0}, {7, 1}, {7, 2}})
    {
        Window80PageEntry entry{};
        entry.id = static_cast<uint16_t>(id);
        entry.value2 = static_cast<uint8_t>(mark);
        entries->Add(entry);
    }
    return entries;
}
bool FakeAvailable(const Window80PageEntry& entry)
{
    AvailabilityChecks().push_back(entry.value2);
    return entry.value2 == 1;
}

class Window80MgrTest : public ApiTest
{
protected:
    Window80MgrTest()
    {
        Runtime::Image* image = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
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
        Window80Mgr::SetPageSource({});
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

TEST_F(Window80MgrTest, PageQueriesGoToTheInstalledSourceAndOnlyTheFirstMatchIsTested)
{
    Window80Mgr* pages = Window80Mgr::get_Instance();
    // No source: no entries, nothing available.
    EXPECT_EQ(pages->GetEntries(GroupOnePage::Extra, 0)->GetCount(), 0);
    EXPECT_FALSE(pages->IsFirstMatchAvailable(ShopTab::Gems, 7, 1));

    Queries().clear();
    AvailabilityChecks().clear();
    Window80Mgr::SetPageSource({&FakePage, &FakeAvailable});
    EXPECT_EQ(pages->GetEntries(GroupOnePage::Extra, 5)->GetCount(), 3);
    EXPECT_TRUE(pages->IsFirstMatchAvailable(ShopTab::Hall, 7, 26));
    EXPECT_FALSE(pages->IsFirstMatchAvailable(ShopTab::Gems, 9, 26));
    EXPECT_FALSE(pages->IsFirstMatchAvailable(ShopTab::Gems, 4, 26));
    const std::vector<std::tuple<int32_t, int32_t, bool>> queries = {
        {22, 5, false}, {26, 3, false}, {26, 0, false}, {26, 0, false}};
    EXPECT_EQ(Queries(), queries);
    // Id 7: only its first entry was asked; id 9: none; id 4: its one entry.
    EXPECT_EQ(AvailabilityChecks(), (std::vector<int32_t>{1, 0}));
}

TEST_F(Window80MgrTest, TheGameAnswersPagesWithTheShopsGoods)
{
    RegisterShopClasses();
    ShopMgr::DestroyInstance();
    InstallWindow80PageSource();
    // A page without a tab chosen takes the first, also in the shop's filter.
    EXPECT_EQ(Window80Mgr::get_Instance()->QueryEntries(0, 2147483647, false)->GetCount(), 0);
    EXPECT_EQ(ShopMgr::get_Instance()->ArgB, 1);
    Window80PageEntry done{};
    done.value16 = 2;
    done.value17 = 0;
    EXPECT_FALSE(Window80Mgr::get_Instance()->IsEntryAvailable(done));
    ShopMgr::DestroyInstance();
}
