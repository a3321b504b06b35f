// The stage map (window 42) and the stage detail (window 45) over the challenge test support:
// group 1's chapter, two sections and three stages, the player's flags, counters and run records,
// both windows built with the widgets their prefabs hold and registered, the group-6 handlers
// installed; recording hooks for the chest effects and the detail's model slot.
#pragma once

#include "engine/scripting/api/core/Behaviour.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/player/PlayerProgress.h"
#include "game/data/records/LineupRows.h"
#include "game/data/records/QuestObjective.h"
#include "game/data/records/RewardRecord.h"
#include "game/data/records/StageRow.h"
#include "game/data/tables/LineupTables.h"
#include "game/framework/CoroutineMgr.h"
#include "game/ui/CoroutineUtil.h"
#include "game/ui/SpriteFrameAnimator.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/challenges/RepeatRunMgr.h"
#include "game/features/challenges/views/StageDetailWindow.h"
#include "game/features/challenges/views/StageMapWindow.h"
#include "game/features/playerdata/PlayerFlagHandlers.h"
#include "game/features/common/views/ItemCellView.h"
#include "game/features/rewards/ItemDialogMgr.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "tests/game/features/challenges/ChallengeTestSupport.h"

#include <initializer_list>
#include <vector>

namespace
{
using NuvraEngine::GameObject;
using NuvraEngine::RectTransform;
using NuvraEngine::Vector2;

// The chest effects played and stopped (handles: boxed numbers from 1).
std::vector<std::string> g_ChestEffects;
// The handle is the length of the log after this entry, and stops are logged in the same list, so
// play, stop, play gives handles 1 and 3. It is not null, which lets a test tell a cell with an
// effect from one without.
System::Object* PlayChestEffect(int32_t kind, uint16_t id, bool, NuvraEngine::Transform* parent, NuvraEngine::Vector3)
{
    g_ChestEffects.push_back("play " + std::to_string(kind) + "/" + std::to_string(id) + " under " +
                             parent->get_gameObject()->get_name()->ToUtf8());
    return Runtime::Box(static_cast<int32_t>(g_ChestEffects.size()));
}
// The handle is ignored, so the log tells that a stop came and in what order, not which effect it
// ended.
void StopChestEffect(System::Object*)
{
    g_ChestEffects.push_back("stop");
}

// The detail's model slot: loads recorded, each ending once g_ModelLoaded is set.
std::vector<std::string> g_ModelSteps;
// Shared by the whole test program, so the fixture's destructor clears it; left set, the next
// test's load would end at once.
bool g_ModelLoaded = false;
bool IsModelLoaded()
{
    return g_ModelLoaded;
}
// The load is logged when the hook is called, not when the returned routine first runs. The
// routine then polls IsModelLoaded, a free function, hence the null delegate target.
System::Collections::IEnumerator* LoadStageModel(int32_t slot, NuvraEngine::Transform* parent, uint16_t unitId)
{
    g_ModelSteps.push_back("load " + std::to_string(slot) + " under " + parent->get_gameObject()->get_name()->ToUtf8() +
                           " unit " + std::to_string(unitId));
    return CoroutineUtil::PollUntil(static_cast<PollCondition*>(
        System::Delegate::Of<&IsModelLoaded>(Runtime::ClassOf<PollCondition>(), nullptr)));
}
void PlayStageModel(int32_t slot, int32_t state)
{
    g_ModelSteps.push_back("play " + std::to_string(slot) + "/" + std::to_string(state));
}

// Group 1: its chapter row (modes 1 to 3), section 1 (modes 1 and 2; stages 101011 and 101021,
// the first cleared by stage flag 3) and section 2 (modes 1 to 3; stage 102011 behind stage flag
// 9, not set). Counter 2 has used 2 of
// stage 101011's 5 runs; section 1's progress is 2 of 2, its claim flag 7 not set.
class StageWindowsTest : public ChallengeTestBase
{
protected:
    // The order matters: the managers are reset first, then filled with texts, tables and player
    // data, and the windows are built last because they register with `ui`.
    StageWindowsTest()
    {
        RegisterRepeatRunClasses();
        RegisterStageWindowClasses();
        // The game's start installs the world's effects and model slots; these tests record
        // their own or none.
        StageMapWindow::SetEffectHooks({});
        StageDetailWindow::SetModelHooks({});
        RepeatRunMgr::DestroyInstance();
        PlayerProgress::DestroyInstance();
        ItemDialogMgr::DestroyInstance();
        UIMgr::ResetStatics();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        // `dialog` comes from the base fixture and has to be registered with the manager just
        // attached.
        ui->RegisterWindow(DialogWindow::kWindowId, dialog);
        texts.Set(StageMapWindow::kCompletionText, "{0}/{1}");
        texts.Set(StageMapWindow::kRemainingText, "left {0}");
        texts.Set(StageDetailWindow::kCostText, "cost {0}");
        StoreTables();
        // Number 3 is bit 2 of byte 0, so the first byte is 0x04.
        PlayerDataMgr::get_Instance()->SetFlagSet2(Bits({3}));
        // Counter ids start at 1 and bytes at 0, so counter 2 is byte 1. With 2 used of a limit of
        // 5, the cell reads "left 3".
        PlayerDataMgr::get_Instance()->SetNibbleByte(1, 2); // use counter 2
        // The key is section 101 followed by 001, whose last digit is mode 1. Reached and total
        // are both 2, so the cell reads "2/2" and its chest can be claimed.
        PlayerDataMgr::get_Instance()->SetStageStars(101001, 2, 2);
        // These are the three prerequisite flags that end the run record below; a record naming a
        // flag that is not set shows the locked icon.
        for (int32_t flag : {3, 4, 5})
            PlayerDataMgr::get_Instance()->SetFlag(flag, true);
        auto* features = System::ArrayOf<uint8_t>::New(4);
        features->At(0) = 1 << 7; // repeat runs open
        PlayerDataMgr::get_Instance()->SetFeatureFlags(features);
        auto* records = System::ArrayOf<RunRecord>::New(1);
        // A run costs 4 here while the stage's row says 2, so a test can tell which one a window
        // shows. A counter of 15 affords 15 / 4 = 3 runs.
        records->At(0) = RunRecord{101011, 4, 0, 3, 4, 5};
        RepeatRunMgr::get_Instance()->SetRecords(records);
        map = MakeMap();
        detail = MakeDetail();
        // The handlers take the group-6 frames and the installed steps carry them on to the
        // windows; Deliver needs both.
        PlayerFlagHandlers::Register();
        InstallStageWindowSteps();
    }
    ~StageWindowsTest() override
    {
        // Routines and tweens stop before the managers go, so none left by one test is stepped in
        // the next.
        CoroutineMgr::StopAll();
        DG::Tweening::DOTween::KillAll();
        StageMapWindow::SetEffectHooks({});
        StageDetailWindow::SetModelHooks({});
        g_ChestEffects.clear();
        g_ModelSteps.clear();
        g_ModelLoaded = false;
        LineupTables::DestroyInstance();
        PlayerFlagHandlers::SetStageWindowSteps({});
        UIMgr::ResetStatics();
        RepeatRunMgr::DestroyInstance();
        PlayerProgress::DestroyInstance();
        ItemDialogMgr::DestroyInstance();
    }

    // Packs flag numbers into 8 bytes, lowest bit first. Numbers run from 1 to 64: 9 is bit 0 of
    // byte 1. 0 would give a negative shift. A repeated number changes nothing.
    static System::ArrayOf<uint8_t>* Bits(std::initializer_list<int32_t> numbers)
    {
        auto* bytes = System::ArrayOf<uint8_t>::New(8);
        for (int32_t number : numbers)
            bytes->At((number - 1) / 8) |= static_cast<uint8_t>(1 << ((number - 1) % 8));
        return bytes;
    }
    // Also called in the middle of a test to put the tables back after it stored its own.
    static void StoreTables()
    {
        DataMgr* data = DataMgr::get_Instance();
        // The second and third values are group and section, section 0 being the chapter row; the
        // last is the highest mode the row takes part in, counted from 1. A chapter row must come
        // before its sections, or they are left out.
        auto* sections = System::ArrayOf<ChapterStageRow>::New(3);
        sections->At(0) = ChapterStageRow{1, 1, 0, 0, 900, 3};
        sections->At(1) = ChapterStageRow{2, 1, 1, 0, 901, 2};
        sections->At(2) = ChapterStageRow{3, 1, 2, 0, 902, 3};
        data->StoreChapterStageRows(sections);
        // An id is group * 100000 + section * 1000 + stage * 10 + mode, so 101021 is group 1,
        // section 1, stage 2, mode 1.
        auto* stages = System::ArrayOf<StageRow>::New(3);
        // GCC 12 warns about the members these designated initializers leave out, which are
        // value-initialized as meant.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
        stages->At(0) = StageRow{.id = 101011, .nameText = 500, .value5 = 2, .attemptCounterId = 2, .attemptLimit = 5, .clearFlag = 3,
                                 .goalFlag2 = 11, .goalFlag3 = 12};
        // Clear flag 12 is also the first stage's goalFlag3, so setting progress bit 12 lights a
        // star there and all three here. With no attempt limit, the cell shows no run button.
        stages->At(1) = StageRow{.id = 101021, .nameText = 501, .stageType = 4, .clearFlag = 12, .goalFlag2 = 13};
        // Flag 9 is never set by the fixture, which keeps section 2's cell locked and counted as
        // hidden.
        stages->At(2) = StageRow{.id = 102011, .nameText = 502, .requiredFlag = 9};
#pragma GCC diagnostic pop
        data->StoreStageRows(stages);
        auto* rewards = System::ArrayOf<ChapterRewardRow>::New(1);
        // 101 is group 1 * 100 + section 1, the key the chest claim sends, and 7 is the claim
        // flag.
        rewards->At(0) = ChapterRewardRow{101, 0, 0, 0, 7, 0, 0};
        data->StoreChapterRewardRows(rewards);
    }
    // Returns the new child so that calls can nest, the inner call making the parent of the outer
    // one.
    GameObject* Child(GameObject* parent, const char* name, bool text = false)
    {
        GameObject* child = NewObject(name, parent);
        if (text)
            child->AddComponent<NuvraEngine::UI::Text>();
        return child;
    }
    // Gives the child a size, since the map's layout is computed from the cells' widths.
    GameObject* Rect(GameObject* parent, const char* name, float width, float height)
    {
        GameObject* child = Child(parent, name);
        child->AddComponent<RectTransform>()->set_sizeDelta(Vector2{width, height});
        return child;
    }
    GameObject* Image(GameObject* parent, const char* name)
    {
        GameObject* child = Child(parent, name);
        child->AddComponent<NuvraEngine::UI::Image>();
        return child;
    }
    // Strip cells 100 x 60 under "Strip", stage cells 80 wide under "Pool".
    StageMapWindow* MakeMap()
    {
        GameObject* root = NewObject("Wi042StageMap");
        GameObject* strip = Rect(root, StageMapWindow::kStripName, 0, 0);
        // One cell for each row of StoreTables. The map's cell count follows the chapter rows, not
        // this loop: a test that stores ten rows gets ten cells after another InitWidgets.
        for (int32_t i = 0; i < 3; ++i)
        {
            // The width of 100 is the strip's unit: three cells with one hidden make 200, and two
            // opened stage cells widen that to 400.
            GameObject* cell = Rect(strip, ("Cell" + std::to_string(i)).c_str(), 100, 60);
            cell->AddComponent<NuvraEngine::UI::Button>();
            // Each cell holds both looks, and the map shows the Chapter or the Section root by the
            // kind of row. The name sits below its root, so it is hidden with it.
            Child(Child(cell, "Chapter"), "ChapterName", true);
            Child(Child(cell, "Section"), "SectionName", true);
            Child(cell, "Completion", true);
            Child(cell, "Highlight");
            // The effect hook logs the name of this object, and the animator runs only while the
            // chest is complete and unclaimed.
            GameObject* chest = Image(cell, "ChestIcon");
            chest->AddComponent<SpriteFrameAnimator>();
            chest->AddComponent<NuvraEngine::UI::Button>();
        }
        Child(root, StageMapWindow::kBlockerName);
        Child(root, StageMapWindow::kExtraEntryName);
        GameObject* pool = Child(root, "Pool");
        // The stage cells are shared by all sections: opening one moves the cells it needs under
        // its strip cell, closing it returns them here.
        for (int32_t k = 0; k < StageMapWindow::kPoolSize; ++k)
        {
            // Narrower than a strip cell, so slides and strip width can be told apart: the first
            // two cells slide 80 and 160.
            GameObject* cell = Rect(pool, ("StageCell" + std::to_string(k)).c_str(), 80, 60);
            cell->AddComponent<NuvraEngine::UI::Button>();
            Image(cell, "Frame");
            Image(cell, "Badge");
            for (const char* reward : {"Reward1", "Reward2", "Reward3"})
            {
                // A slot without an item stays in place with its button not interactable, which is
                // how a test recognises it.
                GameObject* slot = Child(cell, reward);
                slot->AddComponent<NuvraEngine::UI::Button>();
                Image(slot, "Icon");
                Image(slot, "GradeFrame");
                Child(slot, "Amount", true);
            }
            Child(cell, "BadgeText", true);
            Child(cell, "Name", true);
            Child(cell, "Run")->AddComponent<NuvraEngine::UI::Button>();
            Child(cell, "Remaining", true);
            Child(cell, "Note", true);
            for (const char* star : {"Star1", "Star2", "Star3"})
                Child(cell, star, true);
        }
        // Names count from 1, as MapText("Label1") and Tabs() expect.
        for (int32_t i = 1; i <= StageMapWindow::kLabelCount; ++i)
            Child(root, ("Label" + std::to_string(i)).c_str(), true);
        for (int32_t i = 1; i <= StageMapWindow::kTabCount; ++i)
            Child(Child(root, ("Tab" + std::to_string(i)).c_str(), true), "Mark");
        auto* window = root->AddComponent<StageMapWindow>();
        // Runs after the children are made, because the widgets are looked up among them by name.
        // A test that stores other chapter rows calls it again so the map takes them up.
        window->InitWidgets();
        EXPECT_TRUE(ui->RegisterWindow(StageMapWindow::kWindowId, window));
        return window;
    }
    StageDetailWindow* MakeDetail()
    {
        GameObject* root = NewObject("Wi045StageDetail");
        for (const char* name : {StageDetailWindow::kNameTextName, StageDetailWindow::kCostTextName})
            Child(root, name, true);
        // These need no component: tests read only whether they are active, and the model hook
        // logs the name of the model's parent.
        for (const char* name : {StageDetailWindow::kRunIconName, StageDetailWindow::kLockedIconName,
                                 StageDetailWindow::kDefaultAName, StageDetailWindow::kDefaultBName,
                                 StageDetailWindow::kKindBadgeName, StageDetailWindow::kKindMarkName,
                                 StageDetailWindow::kModelParentName})
            Child(root, name);
        auto* window = root->AddComponent<StageDetailWindow>();
        window->InitWidgets();
        EXPECT_TRUE(ui->RegisterWindow(StageDetailWindow::kWindowId, window));
        return window;
    }
    static std::string TextOf(NuvraEngine::UI::Text* text)
    {
        return text == nullptr || text->get_text() == nullptr ? "<none>" : text->get_text()->ToUtf8();
    }
    // Reads the part's own active flag, not its parents', so a part can be checked while its
    // window is hidden. Null counts as not shown.
    static bool Shown(GameObject* part) { return part != nullptr && part->get_activeSelf(); }
    // The three stars of a stage cell, "+" set, "-" not.
    static std::string Stars(const StageCellView& view)
    {
        std::string marks;
        // Only the red channel decides: above 0.9 the star is lit. "?" stands for a star the view
        // did not find.
        for (NuvraEngine::UI::Graphic* star : {view.star1, view.star2, view.star3})
            marks += star == nullptr ? "?" : star->get_color().r > 0.9f ? "+" : "-";
        return marks;
    }
    std::string DetailText(const char* name)
    {
        return TextOf(FindChildComponent<NuvraEngine::UI::Text>(detail->get_gameObject(), System::String::NewUtf8(name)));
    }
    bool DetailShows(const char* name)
    {
        return Shown(FindNamedChild(detail->get_gameObject(), System::String::NewUtf8(name)));
    }
    std::string MapText(const char* name)
    {
        return TextOf(FindChildComponent<NuvraEngine::UI::Text>(map->get_gameObject(), System::String::NewUtf8(name)));
    }
    // The tabs, "+" light with its mark shown, "-" dimmed with it hidden, "?" mixed.
    std::string Tabs()
    {
        std::string marks;
        for (const char* name : {"Tab1", "Tab2", "Tab3"})
        {
            GameObject* tab = FindNamedChild(map->get_gameObject(), System::String::NewUtf8(name));
            const bool light = tab->GetComponent<NuvraEngine::UI::Text>()->get_color().r > 0.9f;
            const bool mark = Shown(FindNamedChild(tab, System::String::NewUtf8("Mark")));
            // Light and mark must agree; a tab where only one of them changed gives "?", so a
            // half-done switch fails the comparison. Mode 2 reads "-+-".
            marks += light && mark ? "+" : !light && !mark ? "-" : "?";
        }
        return marks;
    }
    // A frame with the tweens stepped (this fixture's UI manager has no tween driver of its own).
    void Step(float seconds)
    {
        // The frame goes first, so a tween that a routine starts in it is already there when the
        // tweens are stepped.
        Frame(seconds);
        DG::Tweening::DOTween::ManualUpdate(seconds);
    }
    // Frames until the map is no longer busy (the slides take 0.8 s).
    void Settle()
    {
        // At least 4 steps (1 s) run even when the map is not busy, which covers the 0.8 s slides
        // and cells filled a frame late. At most 20 (5 s) run, so a map that stays busy ends the
        // loop and is caught by the test's own check.
        for (int32_t i = 0; i < 20 && (map->IsBusy() || i < 4); ++i)
            Step(0.25f);
    }
    // The shown map with section 1 open.
    void ShowMapWithSectionOne()
    {
        map->SetVisible(true);
        // Index 1 is section 1, index 0 being the chapter. The cell must be closed beforehand, as
        // a click on an open one closes it; the first show opens it by itself once the player's
        // last stage lies in that section.
        map->OnCellClick(1);
        Settle();
    }
    // A refill counter of 15 (its refill flow quiet) and a bag of 10 places.
    static void GiveCounterAndBagRoom()
    {
        auto* vars = Runtime::New<PairVarEntries>();
        vars->Set(1, PairVarEntry{1, 0, 0});
        // 15 pays for three runs at the record's cost of 4, leaving 3.
        vars->Set(118, PairVarEntry{118, 15, 200});
        PlayerVarMgr::get_Instance()->SetDoubleVar(4, 0.0);
        RefillCounterMgr::get_Instance()->OnVars(true, vars);
        PlayerDataMgr::get_Instance()->SetBagCapacity(10);
    }
    // Calls the listeners directly, so a hidden or non-interactable button fires too. A button
    // without listeners does nothing.
    static void Press(NuvraEngine::UI::Button* button) { button->get_onClick()->Invoke(); }
    static void Press(GameObject* object) { Press(object->GetComponent<NuvraEngine::UI::Button>()); }
    // The position is relative to the parent, so it is comparable only while the object stays
    // under the same one; the slide test compares differences.
    static float X(GameObject* object) { return object->GetComponent<RectTransform>()->get_anchoredPosition().x; }

    // The frame through the client's dispatch: a 6/3 marker byte (index 499) follows it, and the
    // frames are pumped until the marker lands.
    void Deliver(uint8_t subtype, const std::vector<uint8_t>& body)
    {
        // A failed ASSERT leaves only this method; the calling test runs on.
        ASSERT_TRUE(server.SendFrame(6, subtype, body));
        // A new value for each call, so the wait cannot be satisfied by the marker of an earlier
        // one.
        const uint8_t mark = ++marker;
        // The index is sent low byte first: F3 01 is 0x01F3 = 499, read back below as number 500.
        // The marker is itself a 6/3 and refreshes shown windows, so a test of what another frame
        // does to window 45 hides that window first.
        ASSERT_TRUE(server.SendFrame(6, 3, {0xF3, 0x01, mark}));
        ASSERT_TRUE(NetTest::PumpUntil([&] { return PlayerDataMgr::get_Instance()->GetNibble(500, 1) == mark; }));
    }

    // Set by the constructor; a test that attaches another manager must update it, as later
    // registrations go through it.
    UIMgr* ui = nullptr;
    StageMapWindow* map = nullptr;
    StageDetailWindow* detail = nullptr;
    uint8_t marker = 0;
};
} // namespace
