// Window 6 over real UI elements: the backgrounds, subtitle, panel size and positions by item
// count; the reveal popping the cells one by one; a kind-15 item of tier 2 stopping the reveal for
// its showcase and resuming when the showcase closes (tier 1 popping like any other); Close during
// the reveal showing everything at once, and a second Close hiding an overlay or going back.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/TextLookup.h"
#include "game/data/tables/ItemRow.h"
#include "game/data/tables/TextTable.h"
#include "game/ui/UIMgr.h"
#include "game/features/common/views/ItemCellView.h"
#include "game/features/notices/Window86QueueMgr.h"
#include "game/features/rewards/RewardListMgr.h"
#include "game/features/rewardwindow/views/RewardWindow.h"
#include "game/framework/TextUtil.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using NuvraEngine::GameObject;

namespace
{
// One more than the largest item count shown in this file (11), so the check that the cell after
// the last item is hidden still finds a cell at index 11.
constexpr int32_t kCells = 12;
// The three ids must stay consecutive, since the constructor numbers the item rows as kPlainItem +
// i.
constexpr uint16_t kPlainItem = 501;
constexpr uint16_t kTier1Item = 502;
constexpr uint16_t kTier2Item = 503;

// What the effect hooks saw since the last Reset. It is global because the hooks capture nothing
// and so cannot reach the fixture.
struct RewardProbe
{
    std::vector<int32_t> effects;
    int32_t stopped = 0;
};
RewardProbe g_Reward;

// Wires a RewardWindow to real elements and to the real managers, with hooks in place of the
// linked records and effects. Time moves only through Run, so a test can look at the reveal
// between two pops.
class RewardWindowTest : public UIScriptTest
{
protected:
    RewardWindowTest()
    {
        // Tweens are shared by the whole process. One left over from another test would move on
        // with the first Run here.
        DG::Tweening::DOTween::KillAll();
        Reset();
        // The texts come from the data manager's table, as the game reads them.
        TextUtil::SetTextSource(GetDataTextSource());
        RegisterRewardWindowClasses();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        auto* items = System::ArrayOf<ItemRow>::New(3);
        for (int32_t i = 0; i < 3; ++i)
        {
            items->At(i) = ItemRow{};
            items->At(i).id = static_cast<uint16_t>(kPlainItem + i);
            // Row 0 (501) gets an ordinary kind, while rows 1 and 2 (502 and 503) get the linked
            // kind, so those two differ only in the tier that linkedRecord reports.
            items->At(i).type = i == 0 ? 1 : RewardWindow::kLinkedKind;
        }
        DataMgr::get_Instance()->StoreItemRows(items);
        auto* texts = System::ArrayOf<TextTable>::New(3);
        texts->At(0) = TextTable{RewardWindow::kFewSubtitle, System::String::NewUtf8("Few")};
        texts->At(1) = TextTable{RewardWindow::kManySubtitle, System::String::NewUtf8("Many")};
        texts->At(2) = TextTable{900, System::String::NewUtf8("Rewards")};
        DataMgr::get_Instance()->StoreTextTable(texts);
        RewardWindowSources sources;
        // The record number is simply the item id. 503 reports tier 2 and 502 tier 1; 501 returns
        // false, meaning that it has no linked record.
        sources.linkedRecord = [](uint16_t id, uint16_t& record, uint8_t& tier) {
            record = id;
            tier = id == kTier2Item ? 2 : 1;
            return id != kPlainItem;
        };
        // The returned string serves as a non-null handle, so the window holds something to give
        // to stopEffect later.
        sources.playEffect = [](int32_t id, NuvraEngine::Transform*) -> System::Object* {
            g_Reward.effects.push_back(id);
            return System::String::NewUtf8("effect");
        };
        sources.stopEffect = [](System::Object*) { ++g_Reward.stopped; };
        RewardWindow::SetSources(sources);

        GameObject* canvas = MakeCanvas("Canvas");
        GameObject* root = MakeElement("Rewards", canvas, 0, 0, 800, 400);
        window = root->AddComponent<RewardWindow>();
        // Starts at 10 by 10, far from the sizes the layout test expects, so an 800 by 240 panel
        // can only come from the window's own layout.
        GameObject* panel = MakeElement("Panel", root, 0, 0, 10, 10);
        window->panel = RectOf(panel);
        // The layout moves the parents of the list and the title but the subtitle itself, so those
        // two need an element of their own between them and the panel.
        GameObject* listParent = MakeElement("ListParent", panel, 0, 0, 800, 300);
        window->list = MakeElement("List", listParent, 0, 0, 800, 300);
        GameObject* titleParent = MakeElement("TitleParent", panel, 0, 0, 400, 40);
        window->title = MakeElement("Title", titleParent, 0, 0, 400, 40)->AddComponent<NuvraEngine::UI::Text>();
        window->subtitle = MakeElement("Subtitle", panel, 0, 0, 400, 40)->AddComponent<NuvraEngine::UI::Text>();
        window->manyBack = MakeElement("ManyBack", panel, 0, 0, 800, 400);
        window->fewBack = MakeElement("FewBack", panel, 0, 0, 800, 240);
        window->cells = System::ArrayOf<ItemCellView*>::New(kCells);
        for (int32_t i = 0; i < kCells; ++i)
        {
            auto* cell = Runtime::New<ItemCellView>();
            cell->root = MakeElement("Cell", window->list, 0, 0, 100, 100);
            cell->name = MakeElement("Name", cell->root, 0, 0, 100, 20)->AddComponent<NuvraEngine::UI::Text>();
            window->cells->At(i) = cell;
        }
        EXPECT_TRUE(ui->RegisterWindow(RewardWindow::kWindowId, window));
        // Window 86 as the showcase's stand-in.
        EXPECT_TRUE(ui->RegisterWindow(Window86QueueMgr::kWindowId, NewObject("Showcase")->AddComponent<WindowBase>()));
    }
    // Hooks, tweens, window registrations and managers all outlive the fixture, so each is put
    // back here for the next test.
    ~RewardWindowTest() override
    {
        RewardWindow::SetSources(RewardWindowSources{});
        DG::Tweening::DOTween::KillAll();
        UIMgr::ResetStatics();
        UIMgr::ClearNavigationStack();
        Reset();
    }
    // Runs at both ends of a test. In the constructor it must come before the item and text rows
    // are stored, because it destroys the DataMgr that would hold them.
    static void Reset()
    {
        g_Reward = RewardProbe{};
        RewardListMgr::DestroyInstance();
        Window86QueueMgr::DestroyInstance();
        DataMgr::DestroyInstance();
    }
    // Shows the items (ids) as the message handlers do: the list, then the window.
    void ShowItems(const std::vector<uint16_t>& ids, int32_t overlay = 1, int32_t effect = 0)
    {
        // Each entry is one item of its id. The defaults suit most tests: an overlay, which Close
        // hides, and no effect; overlay 0 puts the window on the navigation stack instead.
        auto* list = System::ArrayOf<RewardItem>::New(static_cast<int32_t>(ids.size()));
        for (size_t i = 0; i < ids.size(); ++i)
            list->At(static_cast<int32_t>(i)) = RewardItem{ids[i], 0, 1};
        RewardListMgr::get_Instance()->SetItems(list, 0, 0);
        RewardListMgr::get_Instance()->ShowRewards(System::String::NewUtf8("Rewards"), overlay, effect);
    }
    // Advances the tweens by hand in steps of 0.05 s, so Run(0.3f) is about six updates. Rounding
    // in the float sum can add a step, so the checks should not depend on a pop ending at exactly
    // the given time.
    static void Run(float seconds)
    {
        for (float t = 0.0f; t < seconds; t += 0.05f)
            DG::Tweening::DOTween::ManualUpdate(0.05f);
    }
    // Reads x alone as the measure of a pop: 0 while the cell waits, 1 once it is fully shown.
    float ScaleOf(int32_t cell) { return window->cells->At(cell)->root->get_transform()->get_localScale().x; }
    // Counts the manager's list rather than the window's cells, so the tests also see that both
    // sides of the reveal agree.
    static int32_t Pending() { return RewardListMgr::get_Instance()->get_PendingViews()->GetCount(); }
    static bool Revealing() { return RewardListMgr::get_Instance()->IsRevealing(); }
    static std::string TextOf(NuvraEngine::UI::Text* text)
    {
        return text->get_text() != nullptr ? text->get_text()->ToUtf8() : std::string();
    }

    UIMgr* ui = nullptr;
    RewardWindow* window = nullptr;
};
} // namespace

TEST_F(RewardWindowTest, TheLayoutFollowsTheItemCount)
{
    struct Case
    {
        int32_t count;
        bool many;
        const char* subtitle;
        float panelHeight;
        float listY, titleY, subtitleY;
    };
    // The counts sit on both sides of two limits. From 5 to 6 the panel grows from 240 to 400 and
    // the parts move; from 10 to 11 only the background and the subtitle change.
    const Case cases[] = {
        {5, false, "Few", 240.0f, -80.0f, 126.0f, -90.0f},
        {6, false, "Few", 400.0f, 0.0f, 208.0f, -175.0f},
        {10, false, "Few", 400.0f, 0.0f, 208.0f, -175.0f},
        {11, true, "Many", 400.0f, 0.0f, 208.0f, -175.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.count);
        ShowItems(std::vector<uint16_t>(static_cast<size_t>(c.count), kPlainItem));
        EXPECT_EQ(window->manyBack->get_activeSelf(), c.many);
        EXPECT_EQ(window->fewBack->get_activeSelf(), !c.many);
        EXPECT_EQ(TextOf(window->subtitle), c.subtitle);
        EXPECT_EQ(TextOf(window->title), "Rewards");
        EXPECT_FLOAT_EQ(window->panel->get_sizeDelta().x, 800.0f);
        EXPECT_FLOAT_EQ(window->panel->get_sizeDelta().y, c.panelHeight);
        EXPECT_FLOAT_EQ(window->list->get_transform()->get_parent()->get_localPosition().y, c.listY);
        EXPECT_FLOAT_EQ(window->title->get_transform()->get_parent()->get_localPosition().y, c.titleY);
        EXPECT_FLOAT_EQ(window->subtitle->get_transform()->get_localPosition().y, c.subtitleY);
        // One cell per item, the rest hidden.
        EXPECT_TRUE(window->cells->At(c.count - 1)->root->get_activeSelf());
        EXPECT_FALSE(window->cells->At(c.count)->root->get_activeSelf());
        // All cases share one window. Hiding it and killing its unfinished pops lets the next
        // count start from a closed window with no tween still working on the cells.
        ui->HideWindow(RewardWindow::kWindowId, false);
        DG::Tweening::DOTween::KillAll();
    }
}

TEST_F(RewardWindowTest, ACustomSubtitleReplacesTheCountText)
{
    ShowItems({kPlainItem});
    RewardListMgr::get_Instance()->ShowRewardsWithSubtitle(System::String::NewUtf8("Yours"),
                                                           System::String::NewUtf8("Rewards"), 1);
    EXPECT_TRUE(RewardListMgr::get_Instance()->HasCustomSubtitle());
    // The window was already open when the subtitle was set, so it is closed and shown again to
    // have the text filled in by a fresh show.
    ui->HideWindow(RewardWindow::kWindowId, false);
    ui->ShowWindow(RewardWindow::kWindowId, System::ArrayOf<int32_t>::New(0));
    EXPECT_EQ(TextOf(window->subtitle), "Yours");
    // ShowRewards clears it again.
    RewardListMgr::get_Instance()->ShowRewards(System::String::NewUtf8("Rewards"), 1, 0);
    EXPECT_FALSE(RewardListMgr::get_Instance()->HasCustomSubtitle());
    EXPECT_EQ(RewardListMgr::get_Instance()->GetSubtitle()->ToUtf8(), "");
}

TEST_F(RewardWindowTest, CellsPopOneAfterAnother)
{
    ShowItems({kPlainItem, kTier1Item, kPlainItem}, 1, 44);
    // No tween has been advanced yet, so the effect starts with the show itself and not with the
    // first pop.
    EXPECT_EQ(g_Reward.effects, std::vector<int32_t>{44});
    EXPECT_TRUE(Revealing());
    EXPECT_EQ(Pending(), 3);
    EXPECT_FLOAT_EQ(ScaleOf(1), 0.0f);
    // Long enough for one pop but not for two: cell 0 is done, cell 1 is not, and cell 2 has not
    // begun. Pending drops from 3 to 2, for the finished cell alone.
    Run(0.55f);
    EXPECT_FLOAT_EQ(ScaleOf(0), 1.0f);
    EXPECT_LT(ScaleOf(1), 1.0f);
    EXPECT_FLOAT_EQ(ScaleOf(2), 0.0f);
    EXPECT_EQ(Pending(), 2);
    // A kind-15 item of tier 1 pops like any other.
    Run(1.1f);
    EXPECT_FLOAT_EQ(ScaleOf(1), 1.0f);
    EXPECT_FLOAT_EQ(ScaleOf(2), 1.0f);
    EXPECT_EQ(Pending(), 0);
    EXPECT_FALSE(Revealing());
    EXPECT_FALSE(ui->IsWindowVisible(Window86QueueMgr::kWindowId));
    // Closed after the reveal: an overlay is hidden and the effect stopped.
    window->Close();
    EXPECT_FALSE(ui->IsWindowVisible(RewardWindow::kWindowId));
    // The effect played once at the start is stopped once, by Close; the end of the reveal does
    // not have to stop it.
    EXPECT_EQ(g_Reward.stopped, 1);
}

TEST_F(RewardWindowTest, ATier2ItemStopsForItsShowcaseAndResumes)
{
    ShowItems({kTier2Item, kPlainItem});
    // The first cell reaches full size before the showcase covers it, and it already counts as
    // revealed.
    Run(0.55f);
    EXPECT_FLOAT_EQ(ScaleOf(0), 1.0f);
    EXPECT_TRUE(ui->IsWindowVisible(Window86QueueMgr::kWindowId));
    EXPECT_EQ(window->GetRevealed(), 1);
    // Nothing pops while the showcase is up.
    Run(1.0f);
    EXPECT_FLOAT_EQ(ScaleOf(1), 0.0f);
    // Closing goes through the queue manager, which both hides window 86 and lets the reveal go
    // on. Cell 1 then needs the same 0.55 s as a first cell.
    Window86QueueMgr::get_Instance()->WindowClosed();
    EXPECT_FALSE(ui->IsWindowVisible(Window86QueueMgr::kWindowId));
    Run(0.55f);
    EXPECT_FLOAT_EQ(ScaleOf(1), 1.0f);
    EXPECT_FALSE(Revealing());
}

TEST_F(RewardWindowTest, CloseDuringTheRevealFinishesItThenCloses)
{
    // Queued ahead of the reveal, this showcase has to wait until the reveal is over, so its
    // appearance after Close shows that Close really ended it.
    Window86QueueMgr::get_Instance()->Enqueue(kTier2Item, 3);
    ShowItems({kPlainItem, kPlainItem, kPlainItem, kPlainItem}, 0);
    ASSERT_TRUE(ui->IsWindowVisible(RewardWindow::kWindowId));
    // Stops inside the first pop, so Close meets one cell half shown and three still waiting.
    Run(0.3f);
    window->Close();
    EXPECT_FALSE(Revealing());
    EXPECT_EQ(Pending(), 0);
    EXPECT_FALSE(window->IsPopping());
    // The queued showcase shows; the window stays.
    EXPECT_TRUE(ui->IsWindowVisible(Window86QueueMgr::kWindowId));
    EXPECT_TRUE(ui->IsWindowVisible(RewardWindow::kWindowId));
    // Close clears the reveal state at once, while the scales are read after another run. One pop
    // takes most of 0.55 s, so four cells at full size by then must have popped together and not
    // in turn.
    Run(0.55f);
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(ScaleOf(i), 1.0f) << i;
    // The second Close goes back off the navigation stack.
    window->Close();
    EXPECT_FALSE(ui->IsWindowVisible(RewardWindow::kWindowId));
}
