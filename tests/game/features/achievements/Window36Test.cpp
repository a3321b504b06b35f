// Window 36's shell: each mode's panel made once by the installed factory and opened on every
// show with arguments (another mode or an empty array leaves the current panel), the title of
// mode 0, tab clicks by the clicked object's name, the close button, the list items' fill
// through the current panel only when it fills lists, and the owned-only toggle switched off
// on hiding; over the scripting API's test host.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "game/features/achievements/views/AchievementPanel.h"
#include "game/features/achievements/views/IWindowPanel.h"
#include "game/features/achievements/views/Window36.h"
#include "game/features/activities/views/TaskSlotPanel.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using NuvraEngine::GameObject;

namespace
{
std::vector<std::string> g_Window36Calls;

// Panel 0 fills lists and switches tabs; panel 1 does neither.
class Window36ProbePanel : public IWindowPanel, public IPanelListFiller, public IPanelTabs
{
public:
    explicit Window36ProbePanel(int32_t number) : number(number) {}
    void Open() override { Log("open"); }
    void Close() override { Log("close"); }
    void FillItem(int32_t index, PanelListItemView&) override { Log("fill " + std::to_string(index)); }
    void SelectTab(bool second) override { Log(second ? "tab 1" : "tab 0"); }
    IPanelListFiller* AsListFiller() override { return number == 0 ? this : nullptr; }
    IPanelTabs* AsTabs() override { return number == 0 ? this : nullptr; }

private:
    void Log(const std::string& what) { g_Window36Calls.push_back(std::to_string(number) + " " + what); }
    int32_t number;
};

IWindowPanel* MakeWindow36ProbePanel(Window36*, int32_t mode)
{
    g_Window36Calls.push_back("made " + std::to_string(mode));
    return Runtime::New<Window36ProbePanel>(mode);
}

class Window36Test : public ApiTest
{
protected:
    Window36Test()
    {
        g_Window36Calls.clear();
        TextUtil::SetTextSource(&texts);
        RegisterWindow36Classes();
        for (int32_t mode = 0; mode < Window36::kPanelCount; ++mode)
            previousFactories[mode] = Window36::SetPanelFactory(mode, &MakeWindow36ProbePanel);
        UIMgr::ResetStatics();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        GameObject* root = NewObject("Window");
        window = root->AddComponent<Window36>();
        window->titleText = NewObject("Title", root)->AddComponent<NuvraEngine::UI::Text>();
        window->ownedOnlyToggle = NewObject("OwnedOnly", root)->AddComponent<NuvraEngine::UI::Toggle>();
        EXPECT_TRUE(ui->RegisterWindow(Window36::kWindowId, window));
    }
    ~Window36Test() override
    {
        for (int32_t mode = 0; mode < Window36::kPanelCount; ++mode)
            Window36::SetPanelFactory(mode, previousFactories[mode]);
        UIMgr::ResetStatics();
        TextUtil::SetTextSource(nullptr);
    }

    void Show(std::vector<int32_t> args)
    {
        auto* array = System::ArrayOf<int32_t>::New(static_cast<int32_t>(args.size()));
        for (size_t i = 0; i < args.size(); ++i)
            (*array)[static_cast<int32_t>(i)] = args[i];
        window->OnShow(array);
    }
    std::vector<std::string> Take()
    {
        std::vector<std::string> taken;
        taken.swap(g_Window36Calls);
        return taken;
    }
    std::string Title() const { return window->titleText->get_text()->ToUtf8(); }

    EchoTextSource texts{"text "};
    Window36::PanelFactory previousFactories[Window36::kPanelCount] = {};
    UIMgr* ui = nullptr;
    Window36* window = nullptr;
};
} // namespace

TEST_F(Window36Test, EachModesPanelIsMadeOnceAndOpenedOnEveryShow)
{
    EXPECT_EQ(window->mode, Window36::kNoMode);
    EXPECT_EQ(window->GetWindowName()->ToUtf8().substr(2, 3), "036");
    window->OnShow(nullptr);
    Show({});
    EXPECT_EQ(window->mode, Window36::kNoMode);
    EXPECT_TRUE(Take().empty());

    Show({0});
    EXPECT_EQ(Title(), "text 20513");
    IWindowPanel* first = window->GetCurrentPanel();
    window->titleText->set_text(System::String::NewUtf8("kept"));
    Show({1});
    // No side value is read yet: mode 1 keeps the title.
    EXPECT_EQ(Title(), "kept");
    Show({0});
    EXPECT_EQ(window->GetCurrentPanel(), first);
    // Another mode opens the current panel again.
    Show({7});
    EXPECT_EQ(window->mode, 7);
    EXPECT_EQ(Take(), (std::vector<std::string>{"made 0", "0 open", "made 1", "1 open", "0 open", "0 open"}));

    // Without a factory nothing is made and the current panel stays.
    Window36::SetPanelFactory(Window36::kAchievementMode, nullptr);
    Window36* bare = NewObject("Bare")->AddComponent<Window36>();
    bare->OnShow(System::ArrayOf<int32_t>::New(1));
    EXPECT_EQ(bare->GetCurrentPanel(), nullptr);
    bare->OnClose();
    bare->OnTabToggle(NewObject(Window36::kSecondTabName));
}

// The two panels install in any order and any number of times (the demo installs the achievements'
// again after the game's entries): each mode's factory makes its own panel, and a mode outside 0
// and 1 takes no factory.
TEST_F(Window36Test, ThePanelsInstallInAnyOrderEachForItsOwnMode)
{
    InstallTaskSlotPanel();
    InstallAchievementPanel();
    InstallTaskSlotPanel();
    InstallAchievementPanel();
    const Window36::PanelFactory achievements = Window36::SetPanelFactory(Window36::kAchievementMode, nullptr);
    const Window36::PanelFactory slots = Window36::SetPanelFactory(Window36::kTaskSlotMode, nullptr);
    ASSERT_NE(achievements, nullptr);
    ASSERT_NE(slots, nullptr);
    EXPECT_NE(dynamic_cast<AchievementPanel*>(achievements(window, Window36::kAchievementMode)), nullptr);
    EXPECT_NE(dynamic_cast<TaskSlotPanel*>(slots(window, Window36::kTaskSlotMode)), nullptr);
    for (int32_t mode : {-1, Window36::kPanelCount})
    {
        EXPECT_EQ(Window36::SetPanelFactory(mode, slots), nullptr) << mode;
        EXPECT_EQ(Window36::SetPanelFactory(mode, nullptr), nullptr) << mode;
    }
}

TEST_F(Window36Test, TabsCloseAndListItemsGoToTheCurrentPanelAsItTakesThem)
{
    PanelListItemView view;
    Window36::FillListItem(3, view);
    EXPECT_TRUE(Take().empty());

    Show({0});
    Take();
    window->OnTabToggle(NewObject(Window36::kSecondTabName));
    window->OnTabToggle(NewObject(Window36::kFirstTabName));
    window->OnTabToggle(NewObject("Other"));
    window->OnTabToggle(nullptr);
    Window36::FillListItem(3, view);
    window->OnClose();
    EXPECT_EQ(Take(), (std::vector<std::string>{"0 tab 1", "0 tab 0", "0 tab 0", "0 fill 3", "0 close"}));

    // Panel 1 neither fills lists nor switches tabs.
    Show({1});
    Take();
    window->OnTabToggle(NewObject(Window36::kSecondTabName));
    Window36::FillListItem(0, view);
    window->OnClose();
    EXPECT_EQ(Take(), (std::vector<std::string>{"1 close"}));
}

TEST_F(Window36Test, HidingSwitchesTheOwnedOnlyToggleOff)
{
    window->ownedOnlyToggle->set_isOn(true);
    window->OnVisible(true);
    EXPECT_TRUE(window->ownedOnlyToggle->get_isOn());
    window->OnVisible(false);
    EXPECT_FALSE(window->ownedOnlyToggle->get_isOn());
}
