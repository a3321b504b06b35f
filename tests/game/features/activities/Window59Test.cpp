// Window 59 over the scene upgrade list: the scene's first title, the common list's title as the
// subtitle (hidden without one), the usage line on tab 0 only and the list of the tab's entries;
// a failed load goes back; closing returns the tab to 0; the use button tips at the highest
// level and asks for the offer otherwise, also before any list was loaded.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/UpgradeEntryTable.h"
#include "game/framework/TextUtil.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/features/paid/PaidActionMgr.h"
#include "game/features/scene/SceneMgr.h"
#include "game/features/upgrade/SceneUpgradeMgr.h"
#include "game/features/upgrade/views/Window59.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"
#include "tests/game/framework/EchoTextSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using NuvraEngine::GameObject;
using UIText = NuvraEngine::UI::Text;

namespace
{
// The tip handler is a lambda without captures, so the tips it receives are kept at namespace
// scope. They outlive the fixture, which is why its constructor clears them.
std::vector<std::string> g_Window59Tips;

// Title ids are 7000 plus the entry id, so through the echoing text source entry 11 reads "t7011"
// and a test can tell from the text which row was used.
UpgradeEntryRow Window59Row(int16_t id, uint16_t scene)
{
    UpgradeEntryRow row{};
    row.entryId = id;
    row.sceneKey = scene;
    row.titleTextId = 7000 + static_cast<uint32_t>(id);
    row.levelSlot = 1;
    return row;
}

class Window59Test : public UIScriptTest
{
protected:
    Window59Test()
    {
        // Managers left by an earlier test go first; everything below stores into new instances.
        Reset();
        g_Window59Tips.clear();
        previousSource = TextUtil::GetTextSource();
        TextUtil::SetTextSource(&texts);
        // The usage text needs a real pattern here: an echoed id would not show the two numbers,
        // while "{0}/{1}" yields "1/2".
        texts.Set(Window59::kUsageText, "{0}/{1}");
        previousTip = TextUtil::GetTipHandler();
        TextUtil::SetTipHandler([](int32_t, System::String* text) { g_Window59Tips.push_back(System::String::ToUtf8(text)); });
        ui = UIMgr::Attach(NewObject("UIMgr"));

        GameObject* root = MakeElement("UI059SceneUpgrades", MakeCanvas("Canvas"), 0, 0, 800, 600);
        window = root->AddComponent<Window59>();
        window->title = MakeElement("Title", root, 0, 0, 100, 20)->AddComponent<UIText>();
        window->subtitleGroup = MakeElement("SubtitleGroup", root, 0, 0, 100, 20);
        window->subtitle = MakeElement("Subtitle", window->subtitleGroup, 0, 0, 100, 20)->AddComponent<UIText>();
        window->usageGroup = MakeElement("UsageGroup", root, 0, 0, 100, 20);
        window->usageLine = MakeElement("Usage", window->usageGroup, 0, 0, 100, 20)->AddComponent<UIText>();
        GameObject* list = MakeElement("List", root, 0, 0, 300, 400);
        window->entryList = list->AddComponent<LoopScrollList>();
        window->entryList->Configure(MakeElement("Row", list, 0, 0, 300, 40), 4);
        // The window starts hidden, so opening it through the manager is what shows it, and the
        // refresh test can begin with a window that is not shown.
        root->SetActive(false);
        EXPECT_TRUE(ui->RegisterWindow(Window59::kWindowId, window));
        // Called by hand once all references are assigned, since the window is put together in
        // code and not loaded from a prefab.
        window->OnInit();

        // Scene 7: entries 11 and 12; every scene: entry 20. Level 1 of at most 2.
        auto* rows = System::ArrayOf<UpgradeEntryRow>::New(3);
        rows->At(0) = Window59Row(11, 7);
        rows->At(1) = Window59Row(12, 7);
        rows->At(2) = Window59Row(20, 0);
        UpgradeEntryTable::get_Instance()->StoreRows(rows);
        std::vector<uint8_t> table(PlayerDataMgr::kSmallTableSize);
        table[0] = 0x01;
        PlayerDataMgr::get_Instance()->LoadSmallTable(table.data(), static_cast<int32_t>(table.size()), 0);
        // The 2 is the highest level, the second number of the usage line "1/2". The use button
        // test stores the entry again with 1 there to bring the same player to the highest level.
        PaidActionMgr::get_Instance()->SetEntry(SceneUpgradeMgr::kAction, 1, 100, 2, 0);
        // Scene 7 selects rows 11 and 12. Tests of a scene without a list switch to 99, which no
        // row names.
        SceneMgr::get_Instance()->SetSceneValue(7);
    }
    ~Window59Test() override
    {
        // Both hooks are put back because the text source points at a member of this fixture and
        // would dangle once the fixture is gone.
        TextUtil::SetTipHandler(previousTip);
        TextUtil::SetTextSource(previousSource);
        // A later test's UI manager lookup must not find this one with its windows.
        NuvraEngine::Object::DestroyImmediate(ui->get_gameObject());
        UIMgr::ResetStatics();
        Reset();
    }
    // Runs at both ends of a test, so neither leftovers from before nor this test's rows and
    // levels leak through the singletons.
    static void Reset()
    {
        UIMgr::ClearNavigationStack();
        for (void (*destroy)() : {&SceneUpgradeMgr::DestroyInstance, &UpgradeEntryTable::DestroyInstance,
                                  &PaidActionMgr::DestroyInstance, &SceneMgr::DestroyInstance,
                                  &PlayerDataMgr::DestroyInstance, &DataMgr::DestroyInstance})
            destroy();
    }
    // Opens the window and answers the manager's request for the action.
    void OpenLoaded()
    {
        ui->OpenWindow(Window59::kWindowId, nullptr);
        // No server is involved: the answer is delivered by calling the manager's callback
        // directly. Between the two calls the window is open but its list is not loaded, a state
        // other tests stop in on purpose.
        SceneUpgradeMgr::get_Instance()->OnActionLoaded(true, nullptr);
    }
    static std::string TextOf(UIText* text)
    {
        // A text that was never set is null and reads as empty, so comparisons need no null check
        // of their own.
        return text->get_text() != nullptr ? text->get_text()->ToUtf8() : std::string();
    }

    EchoTextSource texts{"t"};
    TextSource* previousSource = nullptr;
    TextUtil::TipHandler previousTip = nullptr;
    UIMgr* ui = nullptr;
    Window59* window = nullptr;
};
} // namespace

TEST_F(Window59Test, EachTabShowsItsEntriesAndTheSceneTabItsUsage)
{
    OpenLoaded();
    EXPECT_EQ(TextOf(window->title), "t7011");
    EXPECT_TRUE(window->subtitleGroup->get_activeSelf());
    EXPECT_EQ(TextOf(window->subtitle), "t7020");
    EXPECT_TRUE(window->usageGroup->get_activeSelf());
    EXPECT_EQ(TextOf(window->usageLine), "1/2");
    EXPECT_EQ(window->entryList->GetLineCount(), 2);

    // Tab 1 lists the rows of scene key 0, here entry 20 alone, so the line count falls from 2 to
    // 1.
    window->OnTab(1);
    EXPECT_EQ(SceneUpgradeMgr::get_Instance()->GetSelector(), 1);
    EXPECT_FALSE(window->usageGroup->get_activeSelf());
    EXPECT_EQ(window->entryList->GetLineCount(), 1);
    EXPECT_EQ(TextOf(window->title), "t7011") << "the title stays the scene's";

    window->Close();
    EXPECT_FALSE(ui->IsWindowVisible(Window59::kWindowId));
    // The selector lives in the manager and outlasts the window; without this return to 0 the next
    // opening would start on the common tab.
    EXPECT_EQ(SceneUpgradeMgr::get_Instance()->GetSelector(), 0);
}

TEST_F(Window59Test, WithoutCommonEntriesTheSubtitleIsHidden)
{
    // Replaces the three rows of the constructor before the window opens, leaving scene 7 one
    // entry and the common list none.
    auto* rows = System::ArrayOf<UpgradeEntryRow>::New(1);
    rows->At(0) = Window59Row(11, 7);
    UpgradeEntryTable::get_Instance()->StoreRows(rows);
    // Old text is planted so the test proves that the load empties the subtitle as well as hiding
    // its group.
    window->subtitle->set_text(System::String::NewUtf8("stale"));
    OpenLoaded();
    EXPECT_FALSE(window->subtitleGroup->get_activeSelf());
    EXPECT_EQ(TextOf(window->subtitle), "");
}

TEST_F(Window59Test, AFailedLoadGoesBack)
{
    // Row 20 still applies to every scene, yet the load fails: common entries alone do not make up
    // for a scene without rows of its own.
    SceneMgr::get_Instance()->SetSceneValue(99);
    ui->OpenWindow(Window59::kWindowId, nullptr);
    ASSERT_TRUE(ui->IsWindowVisible(Window59::kWindowId));
    // The answer itself reports success; what sends the window back is the missing list. The check
    // before it shows that the window stays open until the answer arrives.
    SceneUpgradeMgr::get_Instance()->OnActionLoaded(true, nullptr);
    EXPECT_FALSE(ui->IsWindowVisible(Window59::kWindowId)) << "a scene without a list";
}

TEST_F(Window59Test, TheUseButtonTipsAtTheHighestLevelAndAsksOtherwise)
{
    SceneUpgradeMgr* upgrades = SceneUpgradeMgr::get_Instance();
    // Pressed in a scene without a list while the load still waits for its answer: read as an
    // empty list (slot 0, past the levels).
    SceneMgr::get_Instance()->SetSceneValue(99);
    ui->OpenWindow(Window59::kWindowId, nullptr);
    window->OnUseButton();
    EXPECT_EQ(g_Window59Tips, (std::vector<std::string>{"t21684"}));
    g_Window59Tips.clear();
    SceneMgr::get_Instance()->SetSceneValue(7);
    // The first half ran in scene 99. Clearing the manager makes the list used below come from the
    // load in scene 7.
    upgrades->Clear();
    OpenLoaded();
    ASSERT_TRUE(upgrades->IsActionReady());
    window->OnUseButton();
    // Readiness serves as the sign of a request: asking again drops it until the next answer.
    // Level 1 is below the highest level 2, so the press asks and shows no tip.
    EXPECT_FALSE(upgrades->IsActionReady()) << "asked for the action again";
    EXPECT_TRUE(g_Window59Tips.empty());

    // With the highest level lowered to 1, level 1 has reached it. The answer that follows makes
    // the action ready again, so a request by the next press would be noticed.
    PaidActionMgr::get_Instance()->SetEntry(SceneUpgradeMgr::kAction, 1, 100, 1, 0);
    upgrades->OnActionLoaded(true, nullptr);
    window->OnUseButton();
    EXPECT_EQ(g_Window59Tips, (std::vector<std::string>{"t21684"}));
    EXPECT_TRUE(upgrades->IsActionReady()) << "nothing asked";
}

TEST_F(Window59Test, TheManagersRefreshReloadsOnlyAShownWindow)
{
    Window59::ReloadIfShown();
    EXPECT_FALSE(SceneUpgradeMgr::get_Instance()->HasSceneList()) << "hidden: nothing loaded";
    OpenLoaded();
    // The planted text can only turn back into "1/2" if the refresh really redraws the shown
    // window.
    window->usageLine->set_text(System::String::NewUtf8("stale"));
    Window59::ReloadIfShown();
    EXPECT_EQ(TextOf(window->usageLine), "1/2");
}
