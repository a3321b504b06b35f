// The level entry line cell over the level entry manager: a line past the count hides its root;
// the levelling mode's states (at the maximum, requirement missing, cost affordable or not) with
// their texts, colours and button; the notice (the icon's effect, the power change from the kept
// stats and window 9) on the first fill only; the
// assignment mode's button sending 4/24 to the loopback game server.
#include "game/features/upgrade/views/LevelEntryLineCell.h"

#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/scripting/api/core/GameObject.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/player/PlayerRow.h"
#include "game/features/floattext/FloatTextMgr.h"
#include "game/data/tables/LevelEntryRecords.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/String.h"
#include "tests/game/features/SceneWidgetTestMain.h"
#include "tests/game/features/guild/SentFrames.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/framework/scene/SceneTestHost.h"
#include "tools/frames/LoopbackGameServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using NuvraEngine::GameObject;

namespace
{
// Fills one line cell from an entry stored in the level entry manager and reads the outcome from
// the widgets the fixture handed to it, from the managers, or from the frames a loopback server
// receives. The record with this id supplies the name, kind and grade, and the stored entry points
// to it. A test stores the entry and the player's values first and calls Fill afterwards, since
// Fill is what carries them to the widgets. Window 9's events and the notice's effects come in
// through plain function pointers and are gathered in function-local statics.
constexpr uint16_t kRecord = 310;

int& Window9Shows()
{
    static int shows = 0;
    return shows;
}

// The handler receives events of other windows and kinds as well, so both are checked: hiding
// window 9 must not add to the count.
void CountWindow9(const WindowEvent& event)
{
    if (event.windowId == 9 && event.kind == WindowEventKind::Shown)
        ++Window9Shows();
}

// The notice's effects as "kind/id parent".
std::vector<std::string>& NoticeEffects()
{
    static std::vector<std::string> effects;
    return effects;
}

// Builds "0/10 Icon" for kind 0, id 10 on the object named Icon; a looping effect would read "0/10
// loop Icon", so an unexpected loop shows in the comparison. No effect object is created, hence
// the null result.
System::Object* RecordNoticeEffect(int32_t kind, uint16_t id, bool loop, NuvraEngine::Transform* parent)
{
    NoticeEffects().push_back(std::to_string(kind) + "/" + std::to_string(id) + (loop ? " loop " : " ") +
                              System::String::ToUtf8(parent->get_gameObject()->get_name()));
    return nullptr;
}

class LevelEntryLineCellTest : public SceneTest
{
protected:
    LevelEntryLineCellTest()
    {
        RefreshClassTables();
        Reset();
        TextUtil::SetTextSource(&texts);
        // A format with a placeholder, so the number filled in can be checked: a requirement of 30
        // gives "needs 30". Texts without an entry of their own come back as "t" and their id.
        texts.Set(LevelEntryLineCell::kRequirementText, "needs {0}");
        UIMgr::Services services;
        services.reportWindowEvent = &CountWindow9;
        // The services are installed before UIMgr is attached and window 9 registered, so the
        // event callback is there from the start.
        UIMgr::InstallServices(services);
        ui = UIMgr::Attach(NewObject("UIMgr"));
        GameObject* holder = NewObject("Window9");
        // Window 9 starts hidden, so opening it is a change from hidden to shown.
        holder->SetActive(false);
        EXPECT_TRUE(ui->RegisterWindow(9, holder->AddComponent<WindowBase>()));
        // Zeroed after the registration, so events raised while setting up don't count towards a
        // test.
        Window9Shows() = 0;

        GameObject* root = NewObject("Line");
        cell = root->AddComponent<LevelEntryLineCell>();
        widgets.background = Part(root, "Background")->AddComponent<NuvraEngine::UI::Image>();
        widgets.gradeGraphic = Part(root, "Grade")->AddComponent<NuvraEngine::UI::Image>();
        widgets.levelText = Part(root, "Level")->AddComponent<NuvraEngine::UI::Text>();
        widgets.frame = Part(root, "Frame")->AddComponent<NuvraEngine::UI::Image>();
        widgets.gradeText = Part(root, "GradeText")->AddComponent<NuvraEngine::UI::Text>();
        widgets.nameText = Part(root, "Name")->AddComponent<NuvraEngine::UI::Text>();
        widgets.costText = Part(root, "Cost")->AddComponent<NuvraEngine::UI::Text>();
        widgets.requirementText = Part(root, "Requirement")->AddComponent<NuvraEngine::UI::Text>();
        // Image and button share one object, so hiding the button hides its image too. The
        // caption's text and shadow share an object in the same way.
        GameObject* levelUp = Part(root, "LevelUp");
        widgets.buttonImage = levelUp->AddComponent<NuvraEngine::UI::Image>();
        widgets.levelUpButton = levelUp->AddComponent<NuvraEngine::UI::Button>();
        widgets.secondButton = Part(root, "Second")->AddComponent<NuvraEngine::UI::Button>();
        GameObject* caption = Part(root, "Caption");
        widgets.captionText = caption->AddComponent<NuvraEngine::UI::Text>();
        widgets.captionOutline = caption->AddComponent<NuvraEngine::UI::Shadow>();
        widgets.selectionMarker = Part(root, "Selected");
        widgets.requirementMetMarker = Part(root, "Met");
        widgets.requirementMissingMarker = Part(root, "Missing");
        widgets.ownedMarker = Part(root, "Owned");
        // The root is a sibling of the other parts and not their parent. Hiding it leaves their
        // own active flags alone, so the tests check it separately.
        widgets.lineRoot = Part(root, "Root");
        widgets.icon = Part(root, "Icon")->AddComponent<NuvraEngine::UI::Image>();
        cell->SetWidgets(widgets);

        // The expectations follow from these fields: name text 5001 shows as "t5001", and the
        // frame takes the colour of kind 1, grade 4.
        const LevelEntryRecord record{kRecord, 5001, 1, 4, 77};
        LevelEntryRecords::get_Instance()->Store(&record, 1);
    }
    // Shuts the client down before stopping the server it is connected to, and takes the text
    // source back while the member still exists. The connection is checked first because only the
    // assignment test opens one.
    ~LevelEntryLineCellTest() override
    {
        LevelEntryLineCell::SetPlayEffect(nullptr);
        FloatTextMgr::DestroyInstance();
        if (NetClient::IsConnected())
            NetClient::Shutdown();
        RequestWaitMgr::get_Instance()->ClearAll();
        server.Stop();
        UIMgr::ClearNavigationStack();
        UIMgr::ResetServices();
        UIMgr::ResetStatics();
        TextUtil::SetTextSource(nullptr);
        Reset();
    }
    static void Reset()
    {
        LevelEntryMgr::DestroyInstance();
        LevelEntryRecords::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
    }
    GameObject* Part(GameObject* root, const char* name)
    {
        GameObject* part = NewObject(name);
        part->get_transform()->SetParent(root->get_transform());
        return part;
    }
    // One entry (id 2) of that level, maximum, requirement and cost of every level.
    static void Store(uint8_t level, uint8_t maxLevel, uint16_t requirement, uint16_t cost, bool assign = false)
    {
        LevelEntry entry;
        entry.entryId = 2;
        entry.recordId = kRecord;
        entry.maxLevel = maxLevel;
        entry.requirement = requirement;
        // One cost per level, all equal, so the cost shown is the same at whichever level the
        // entry stands.
        entry.costs = System::ArrayOf<uint16_t>::New(maxLevel);
        for (int32_t i = 0; i < maxLevel; ++i)
            (*entry.costs)[i] = cost;
        auto* entries = System::ArrayOf<LevelEntry>::New(1);
        (*entries)[0] = entry;
        LevelEntryMgr* mgr = LevelEntryMgr::get_Instance();
        if (assign)
            mgr->SetAssignEntries(entries);
        mgr->SetEntries(entries);
        // Levels are indexed by entry id and not by line: entry 2 needs an array of at least
        // three, with its level in the last place.
        auto* levels = System::ArrayOf<uint8_t>::New(3);
        (*levels)[2] = level;
        mgr->SetLevels(levels);
    }
    static std::string TextOf(NuvraEngine::UI::Text* text) { return System::String::ToUtf8(text->get_text()); }
    // Turns the channels into bytes, so colours compare as exact text such as "178,14,14" and not
    // as floating-point values.
    static std::string Rgb(const NuvraEngine::Color& colour)
    {
        return std::to_string(ColorTable::ChannelByte(colour.r)) + "," + std::to_string(ColorTable::ChannelByte(colour.g)) + "," +
               std::to_string(ColorTable::ChannelByte(colour.b));
    }
    bool Shown(NuvraEngine::Component* part) const { return part->get_gameObject()->get_activeSelf(); }

    EchoTextSource texts{"t"};
    UIMgr* ui = nullptr;
    LevelEntryLineCell* cell = nullptr;
    LevelEntryLineCell::Widgets widgets;
    LoopbackGameServer server;
};
} // namespace

TEST_F(LevelEntryLineCellTest, TheLevellingLinesStatesShowTheirTextsColoursAndButton)
{
    // The values sit on the boundaries: 29 against a requirement of 30 is missing and 30 meets it;
    // 99 against a cost of 100 is too little and 100 is enough. A missing requirement blanks the
    // cost even though 500 would cover it. A cost that isn't covered leaves the button usable and
    // changes only the colour.
    struct Case
    {
        const char* name;
        uint8_t level, maxLevel;
        uint16_t requirement, requirementValue, cost;
        uint32_t amount;
        const char* levelText;
        const char* caption;
        bool buttonShown, interactable, requirementShown;
        const char* requirementText;
        const char* costText; // the line reused after one that showed cost 77
        const char* costColour; // empty: not checked
    } cases[] = {
        {"at the maximum", 5, 5, 0, 0, 10, 0, "t21453", "t21474", true, false, true, "t21455", "", ""},
        {"requirement missing", 3, 5, 30, 29, 10, 500, "3", "t210134", false, false, true, "needs 30", "", ""},
        {"cost not covered", 3, 5, 30, 30, 100, 99, "3", "t210134", true, true, false, "", "100", "178,14,14"},
        {"cost covered", 3, 5, 30, 30, 100, 100, "3", "t210134", true, true, false, "", "100", "64,32,10"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Store(c.level, c.maxLevel, c.requirement, c.cost);
        LevelEntryMgr::get_Instance()->SetRequirementValue(c.requirementValue);
        PlayerDataMgr::get_Instance()->SetResourceAmount(LevelEntryMgr::kSpendResource, c.amount);
        widgets.levelUpButton->get_gameObject()->SetActive(true);
        // Preset to the opposite of what is expected, so the check passes only if Fill sets it.
        widgets.levelUpButton->set_interactable(!c.interactable);
        // Starts empty, and the two cost cases expect it to be empty still: there Fill hides the
        // requirement text without writing to it.
        widgets.requirementText->set_text(System::String::NewUtf8(""));
        widgets.costText->set_text(System::String::NewUtf8("77"));
        cell->Fill(0);
        EXPECT_TRUE(widgets.lineRoot->get_activeSelf());
        EXPECT_EQ(TextOf(widgets.levelText), c.levelText);
        EXPECT_EQ(TextOf(widgets.captionText), c.caption);
        EXPECT_EQ(TextOf(widgets.nameText), "t5001");
        EXPECT_EQ(TextOf(widgets.gradeText), "t69904");
        EXPECT_EQ(Shown(widgets.levelUpButton), c.buttonShown);
        if (c.buttonShown)
        {
            EXPECT_EQ(widgets.levelUpButton->get_interactable(), c.interactable);
        }
        EXPECT_EQ(Shown(widgets.requirementText), c.requirementShown);
        EXPECT_EQ(TextOf(widgets.requirementText), c.requirementText);
        EXPECT_EQ(TextOf(widgets.costText), c.costText);
        // An empty string skips the colour and the two markers, so these are checked only in the
        // cases where a cost is shown.
        if (*c.costColour != '\0')
        {
            EXPECT_EQ(Rgb(widgets.costText->get_color()), c.costColour);
            EXPECT_TRUE(widgets.requirementMetMarker->get_activeSelf());
            EXPECT_FALSE(widgets.requirementMissingMarker->get_activeSelf());
        }
        // The frame in the colour of kind 1, grade 4; not owned: colour 9 behind the line.
        EXPECT_EQ(Rgb(widgets.frame->get_color()), Rgb(ColorTable::GetColorByKindAndIndex(1, 4)));
        EXPECT_EQ(Rgb(widgets.gradeGraphic->get_color()), Rgb(ColorTable::GetColorByIndex(4)));
        EXPECT_EQ(Rgb(widgets.background->get_color()), "255,232,193");
    }
}

TEST_F(LevelEntryLineCellTest, ALineAtTheCountHidesTheRootAndTheNoticeOpensWindow9Once)
{
    Store(1, 5, 0, 10);
    cell->Fill(1);
    EXPECT_FALSE(widgets.lineRoot->get_activeSelf());
    cell->Fill(-1);
    EXPECT_FALSE(widgets.lineRoot->get_activeSelf());

    // The notice: effect 10 (kind 0) on the icon and the formation's power from the stats kept
    // before the change (slot 2 at 250) to its stats now (300).
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    PlayerRow unit{};
    unit.dataId = 10;
    player->StoreUnit(2, unit);
    UnitStats now{};
    now.power = 300;
    player->StoreUnitStats(2, now);
    // The formation place refers to the unit by its slot, 2, the same slot that holds the unit,
    // its current stats and the kept ones. With different slots the change from 250 to 300 would
    // not come out.
    player->SetFormationEntry(0, 0, 2);
    UnitStats before{};
    before.power = 250;
    LevelEntryMgr::get_Instance()->SetPreviousStats(2, before);
    NoticeEffects().clear();
    LevelEntryLineCell::SetPlayEffect(&RecordNoticeEffect);
    // The notice is keyed by the record id, 310, and not by the entry id, 2. It is added after the
    // effect hook is set, so the fill that takes it up is recorded.
    LevelEntryMgr::get_Instance()->AddNotice(kRecord);
    cell->Fill(0);
    EXPECT_TRUE(widgets.lineRoot->get_activeSelf());
    EXPECT_EQ(Window9Shows(), 1);
    cell->Fill(0);
    EXPECT_EQ(Window9Shows(), 1) << "the notice is raised once";
    EXPECT_EQ(NoticeEffects(), (std::vector<std::string>{"0/10 Icon"}));
    FloatTextMgr* floats = FloatTextMgr::get_Instance();
    // An assertion, because the change taken next is dereferenced. A count of one after two fills
    // also shows that the second raised no further change.
    ASSERT_EQ(floats->GetPendingValueCount(), 1);
    FloatTextItem* change = floats->TakeValueChange();
    EXPECT_EQ(change->OldValue, 250);
    EXPECT_EQ(change->NewValue, 300);

    // The second button (and the level-up button) select the line.
    widgets.secondButton->get_onClick()->Invoke();
    // The selection holds the line index passed to Fill, 0, and not the entry id, 2.
    EXPECT_EQ(LevelEntryMgr::get_Instance()->GetSelectedLine(), 0);
}

TEST_F(LevelEntryLineCellTest, TheAssignmentButtonSends4_24WithTheCurrentSlotAndTheEntry)
{
    // Assertions, because the rest of the test depends on a running server and a connected client.
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(ConnectSceneWidgetLoopback(server));
    widgets.assignMode = true;
    // Handed over again after the mode is changed, and before the fills, so the cell works with
    // the new mode.
    cell->SetWidgets(widgets);
    Store(2, 5, 0, 10, true);

    // No current slot: nothing is sent; a second fill keeps one listener.
    cell->Fill(0);
    cell->Fill(0);
    // Here the button component is disabled, which is separate from its object being inactive, so
    // the enabled flag is read and not the active one.
    EXPECT_FALSE(widgets.secondButton->get_enabled());
    EXPECT_FALSE(widgets.ownedMarker->get_activeSelf());
    const std::vector<std::string> sent = SentFrames(
        server,
        [&] {
            // Pressed once without a slot and once with slot 3. Just one frame may come out, "4/24
            // 3 2", with slot 3 and entry 2: a first press that sent, or a second listener left by
            // the repeated fill, would add another.
            widgets.levelUpButton->get_onClick()->Invoke();
            LevelEntryMgr::get_Instance()->SetCurrentSlot(3);
            widgets.levelUpButton->get_onClick()->Invoke();
        },
        200, 1);
    EXPECT_EQ(sent, (std::vector<std::string>{"4/24 3 2"}));
}
