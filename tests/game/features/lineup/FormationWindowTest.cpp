// Window 13's page modes against a loopback game server: the show arguments ([4, 3] the slot
// page; a short array changes nothing), the layout of each mode, the info button's level gate,
// the lineup tabs (the one shown does nothing), the mode buttons' gates, replacing the main unit
// and closing in and out of battle.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/scripting/api/physics/Physics.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/BattleUnitRow.h"
#include "game/data/tables/ItemRow.h"
#include "game/data/records/GameConst.h"
#include "game/framework/TextUtil.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/NavEntry.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowBase.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/guide/GuideMgr.h"
#include "game/features/lineup/views/FormationSlotTag.h"
#include "game/features/lineup/views/FormationWindow.h"
#include "game/features/lineup/LineupMgr.h"
#include "game/features/lineup/views/TeamFormationPanel.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/game/features/lineup/PartyMembers.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/LoopbackGameServer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
using NuvraEngine::GameObject;
using FormationText = NuvraEngine::UI::Text;

std::vector<std::string> s_FormationTips;

class FormationWindowTest : public ApiTest
{
protected:
    FormationWindowTest() : texts("t")
    {
        LineupMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        PlayerDataMgr::get_Instance()->ResetFormations();
        // The tables are the test's own, whatever a test before this one stored: a unit table of
        // one blank row (the lineups' kind check reads it, as the game's loaded tables answer it).
        DataMgr::DestroyInstance();
        DataMgr::get_Instance()->StoreBattleUnitRows(System::ArrayOf<BattleUnitRow>::New(1));
        RegisterLineupClasses();
        RegisterFormationWindowClasses();
        TextUtil::SetTextSource(&texts);
        s_FormationTips.clear();
        TextUtil::SetTipHandler([](int32_t style, System::String* text) {
            s_FormationTips.push_back(std::to_string(style) + ":" + System::String::ToUtf8(text));
        });
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
        UIMgr::ResetStatics();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        GameObject* root = NewObject("Formation");
        window = root->AddComponent<FormationWindow>();
        for (FormationText** text : {&window->pageTitle, &window->caption1, &window->caption2, &window->statusText})
            *text = NewObject("Text", root)->AddComponent<FormationText>();
        for (GameObject** object : {&window->ownModeObject, &window->ownModeObject2, &window->panelA, &window->panelB,
                                    &window->panelC, &window->slotPageHeader, &window->statusObject})
            *object = NewObject("Part", root);
        window->captionBox = NewObject("Captions", root)->AddComponent<NuvraEngine::RectTransform>();
        window->layoutObject = NewObject("Layout", root)->get_transform();
        window->modelParent = NewObject("Models", root)->get_transform();
        GameObject* infoButton = NewObject("InfoButton", root);
        infoButton->AddComponent<NuvraEngine::UI::Image>();
        info = infoButton->AddComponent<NuvraEngine::UI::Button>();
        window->infoIcon = NewObject("Icon", infoButton)->AddComponent<NuvraEngine::UI::Image>();
        window->infoName = NewObject("InfoName", root)->AddComponent<FormationText>();
        for (int32_t i = 0; i < FormationWindow::kFormationCount; ++i)
        {
            window->formationTabs->At(i) = Button(root, FormationWindow::kFormationTabNames[i]);
            NewObject(FormationWindow::kTabCaptionName, window->formationTabs->At(i)->get_gameObject())->AddComponent<FormationText>();
        }
        for (int32_t i = 0; i < FormationWindow::kSubTabCount; ++i)
            window->subTabButtons->At(i) = Button(root, "SubTab");
        EXPECT_TRUE(ui->RegisterWindow(FormationWindow::kWindowId, window));
        SetMainLevel(40);
        LineupMgr::get_Instance()->SetCurrentLineup(0);
    }
    ~FormationWindowTest() override
    {
        NetClient::Close();
        RequestWaitMgr::get_Instance()->ClearAll();
        server.Stop();
        TextUtil::SetTipHandler(nullptr);
        TextUtil::SetTextSource(nullptr);
        LineupMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        DataMgr::DestroyInstance();
        UIMgr::ResetStatics();
        UIMgr::ClearNavigationStack();
        BattleMgr::get_Instance()->SetInBattle(false);
    }

    NuvraEngine::UI::Button* Button(GameObject* parent, const char* name)
    {
        GameObject* object = NewObject(name, parent);
        object->AddComponent<NuvraEngine::UI::Image>();
        auto* button = object->AddComponent<NuvraEngine::UI::Button>();
        button->set_image(object->GetComponent<NuvraEngine::UI::Image>());
        return button;
    }
    static void SetMainLevel(int32_t level)
    {
        PlayerRow main = PlayerDataMgr::get_Instance()->GetUnitRow(0);
        main.dataId = 10;
        main.valueA = level;
        PlayerDataMgr::get_Instance()->StoreUnit(0, main);
    }
    static System::ArrayOf<int32_t>* Args(const std::vector<int32_t>& values)
    {
        auto* args = System::ArrayOf<int32_t>::New(static_cast<int32_t>(values.size()));
        for (size_t i = 0; i < values.size(); ++i)
            args->At(static_cast<int32_t>(i)) = values[i];
        return args;
    }
    static std::string Of(FormationText* text) { return System::String::ToUtf8(text->get_text()); }
    static NuvraEngine::Vector3 At(NuvraEngine::Transform* transform) { return transform->get_localPosition(); }
    float TabShade(int32_t tab) const { return window->formationTabs->At(tab)->get_image()->get_color().r; }

    EchoTextSource texts;
    LoopbackGameServer server;
    UIMgr* ui = nullptr;
    FormationWindow* window = nullptr;
    NuvraEngine::UI::Button* info = nullptr;
};
} // namespace

// Each page mode's layout: captions, title, the caption box's x, the model parent, the layout's
// x and the own-mode objects; [4, 3] opens the slot page on sub-tab 3.
TEST_F(FormationWindowTest, EachPageModeLaysOutItsPage)
{
    struct Case
    {
        std::vector<int32_t> args;
        FormationPageMode mode;
        uint8_t subTab;
        const char* title;
        const char* caption1;
        float captionX;
        float modelX;
        bool ownObjects, header;
    };
    for (const Case& c : {Case{{1, 0}, FormationPageMode::Own, 0, "t21064", "t69942", 220.0f, 0.0f, true, false},
                          Case{{1, 2}, FormationPageMode::Inspect, 0, "t21064", "t69942", 220.0f, 133.0f, false, false},
                          Case{{2, 1}, FormationPageMode::Team, 1, "t21064", "t69942", 220.0f, 133.0f, false, false},
                          Case{{4, 3}, FormationPageMode::SlotPage, 3, "t20075", "t69942", 220.0f, 133.0f, false, true}})
    {
        window->Show(Args(c.args));
        EXPECT_EQ(window->GetPageMode(), c.mode) << c.args[1];
        EXPECT_EQ(window->subTab, c.subTab) << c.args[1];
        if (c.mode == FormationPageMode::Team)
            continue; // drawn when the team's members arrive
        EXPECT_EQ(Of(window->pageTitle), c.title) << c.args[1];
        EXPECT_EQ(Of(window->caption1), c.caption1) << c.args[1];
        EXPECT_FLOAT_EQ(window->captionBox->get_anchoredPosition().x, c.captionX) << c.args[1];
        EXPECT_FLOAT_EQ(At(window->modelParent).x, c.modelX) << c.args[1];
        EXPECT_FLOAT_EQ(At(window->modelParent).y, -60.0f) << c.args[1];
        EXPECT_EQ(window->ownModeObject->get_activeSelf(), c.ownObjects) << c.args[1];
        if (!c.header) // the slot page keeps the formation page's widgets as they were
        {
            EXPECT_EQ(window->subTabButtons->At(3)->get_gameObject()->get_activeSelf(), c.ownObjects);
        }
        EXPECT_EQ(window->slotPageHeader->get_activeSelf(), c.header) << c.args[1];
        EXPECT_FLOAT_EQ(At(window->layoutObject).x, c.mode == FormationPageMode::SlotPage ? 312.0f : 180.0f);
    }

    // The team layout, once its members are there.
    window->mode = static_cast<int32_t>(FormationPageMode::Team);
    window->Refresh();
    EXPECT_EQ(Of(window->pageTitle), "t220177");
    EXPECT_EQ(Of(window->caption1), "t220178");
    EXPECT_EQ(Of(window->caption2), "t20683");
    EXPECT_FLOAT_EQ(window->captionBox->get_anchoredPosition().x, 260.0f);
}

// The show array is read before anything changes: fewer than two values end the show (through the
// window base) with the window as it was.
TEST_F(FormationWindowTest, AShortShowArrayLeavesTheWindowAsItWas)
{
    window->Show(Args({4, 3}));
    const int32_t refreshes = window->refreshCount;
    for (const std::vector<int32_t>& args : std::vector<std::vector<int32_t>>{{}, {1}})
    {
        EXPECT_NO_THROW(window->Show(Args(args)));
        EXPECT_EQ(window->GetPageMode(), FormationPageMode::SlotPage);
        EXPECT_EQ(window->subTab, 3);
        EXPECT_EQ(window->refreshCount, refreshes);
    }
    // The unit picker cleared the flag: the next show keeps sub-tab and mode.
    window->showArgumentsFlag = false;
    window->Show(Args({1, 0}));
    EXPECT_EQ(window->GetPageMode(), FormationPageMode::SlotPage);
    EXPECT_TRUE(window->showArgumentsFlag);
}

// Main level 7 locks the info button (text 21662); level 8 opens it.
TEST_F(FormationWindowTest, TheInfoButtonOpensAtMainLevel8)
{
    // A lineup with its item (the panel keeps its name but for the lock).
    PlayerDataMgr::get_Instance()->SetFormationValue(0, 7);
    LineupMgr::get_Instance()->LoadLineups();
    SetMainLevel(7);
    window->Show(nullptr);
    EXPECT_FALSE(info->get_interactable());
    EXPECT_EQ(Of(window->infoName), "t21662");
    SetMainLevel(8);
    window->infoName->set_text(System::String::NewUtf8("Banner"));
    window->Refresh();
    EXPECT_TRUE(info->get_interactable());
    EXPECT_EQ(Of(window->infoName), "Banner");
}

// The lineup tab already shown does nothing; another switches the lineup and lights its tab.
TEST_F(FormationWindowTest, OnlyAnotherLineupTabSwitchesTheLineup)
{
    window->Show(nullptr);
    const int32_t refreshes = window->refreshCount;
    window->OnFormationTab(window->formationTabs->At(0)->get_gameObject());
    EXPECT_EQ(window->refreshCount, refreshes);
    window->OnFormationTab(window->formationTabs->At(2)->get_gameObject());
    EXPECT_EQ(window->currentFormation, 2);
    EXPECT_EQ(LineupMgr::get_Instance()->GetCurrentLineup(), 2);
    EXPECT_EQ(window->refreshCount, refreshes + 1);
    EXPECT_FLOAT_EQ(TabShade(2), 1.0f);
    EXPECT_FLOAT_EQ(TabShade(0), 0.5f);
    // An unknown name takes lineup 0.
    GameObject* other = NewObject("Elsewhere");
    window->OnFormationTab(other);
    EXPECT_EQ(window->currentFormation, 0);
}

// Mode buttons: the team action does nothing in inspect and returns to own from team; the slot
// page below main level 38 shows tip 69971 and stays.
TEST_F(FormationWindowTest, TheModeButtonsKeepTheirGates)
{
    GameObject* teamButton = NewObject(FormationWindow::kModeButtonNames[1]);
    GameObject* slotButton = NewObject(FormationWindow::kModeButtonNames[2]);
    window->Show(Args({1, 2}));
    window->OnModeButton(teamButton);
    EXPECT_EQ(window->GetPageMode(), FormationPageMode::Inspect);
    window->mode = static_cast<int32_t>(FormationPageMode::Team);
    window->OnModeButton(teamButton);
    EXPECT_EQ(window->GetPageMode(), FormationPageMode::Own);

    SetMainLevel(37);
    window->OnModeButton(slotButton);
    EXPECT_EQ(window->GetPageMode(), FormationPageMode::Own);
    EXPECT_EQ(s_FormationTips, std::vector<std::string>{"7:t69971"});
    SetMainLevel(38);
    window->OnModeButton(slotButton);
    EXPECT_EQ(window->GetPageMode(), FormationPageMode::SlotPage);
    EXPECT_EQ(window->subTab, 3);
}

// Replacing the main unit is refused with tip 69973; the status states and their texts.
TEST_F(FormationWindowTest, TheMainUnitCannotBeReplacedAndTheStatusShowsItsState)
{
    PlayerDataMgr::get_Instance()->SetFormationEntry(0, 0, static_cast<uint16_t>(0 | (4 << 8)));
    LineupMgr::get_Instance()->LoadLineups();
    window->Show(nullptr);
    EXPECT_EQ(window->GetSelectedSlot(), 4);
    window->OnReplaceButton();
    EXPECT_EQ(s_FormationTips, std::vector<std::string>{"7:t69973"});

    struct Case
    {
        int32_t state;
        const char* text;
        bool shown;
    };
    for (const Case& c : {Case{0, "t20080", false}, Case{1, "t20081", false}, Case{2, "t20009", true}, Case{7, "t20080", false}})
    {
        window->SetStatus(c.state);
        EXPECT_EQ(Of(window->statusText), c.text) << c.state;
        EXPECT_EQ(window->statusObject->get_activeSelf(), c.shown) << c.state;
    }
}

// Closing goes back one window in battle and to window 2 otherwise; both take a snapshot on the
// next show.
TEST_F(FormationWindowTest, ClosingInBattleGoesBackOneWindow)
{
    ui->OpenWindow(2, nullptr);
    ui->OpenWindow(40, nullptr);
    ui->OpenWindow(FormationWindow::kWindowId, nullptr);
    window->snapshotNeeded = false;
    BattleMgr::get_Instance()->SetInBattle(true);
    window->OnClose();
    EXPECT_TRUE(window->snapshotNeeded);
    EXPECT_EQ(UIMgr::GetTopWindowId(), 40);

    ui->OpenWindow(FormationWindow::kWindowId, nullptr);
    BattleMgr::get_Instance()->SetInBattle(false);
    window->OnClose();
    EXPECT_EQ(UIMgr::GetTopWindowId(), 2);
}

// Positions in the team replies are 0 or 255 (none) or 1..6: any other value is not taken, so no
// widget of the nine cells is ever indexed by it; 255 comes back as 255 in 4/153.
TEST_F(FormationWindowTest, TeamPositionsOutsideTheFormationAreIgnored)
{
    TeamFormationPanel* panel = window->GetTeamPanel();
    panel->ResetMembers();
    const TeamFormationUnit units[2] = {{701, 5, 1, 100, 1}, {702, 5, 1, 100, 200}};
    for (int32_t member = 0; member < 3; ++member)
        panel->SetMember(static_cast<uint32_t>(10 + member), System::String::NewUtf8("M"), units, member);
    EXPECT_EQ(panel->GetMember(0).units[1].position, 0) << "4/152: 200 is no position";

    struct Case
    {
        uint8_t sent, taken;
    };
    // A refused byte leaves the unit where it stood (member 2's first unit stays on 1).
    const Case cases[6] = {{2, 2}, {9, 0}, {3, 3}, {255, 0}, {8, 1}, {6, 6}};
    uint8_t positions[TeamFormationPanel::kPositionCount];
    for (int32_t k = 0; k < 6; ++k)
        positions[k] = cases[k].sent;
    panel->SetPositions(positions);
    for (int32_t k = 0; k < 6; ++k)
        EXPECT_EQ(panel->GetMember(k / 2).units[k % 2].position, cases[k].taken) << "byte " << int(cases[k].sent);

    panel->SetSecondUnit(11, TeamFormationUnit{703, 5, 1, 100, 12});
    EXPECT_EQ(panel->GetMember(1).units[1].unitTypeId, 703);
    EXPECT_EQ(panel->GetMember(1).units[1].position, 0) << "4/154: 12 is no position";

    panel->ApplyToFormation();
    for (int32_t i = 0; i < 6; ++i)
    {
        const uint8_t index = LineupMgr::get_Instance()->GetFormationEntry(i).positionIndex;
        EXPECT_TRUE(index < 6 || index == 255) << i << ": " << int(index);
    }
}

namespace
{
// Member list widgets on the window: icons (with their button), frames, unlock texts and lock
// overlays.
void AddMemberList(FormationWindow* window, const std::function<GameObject*(const char*, GameObject*)>& make)
{
    GameObject* root = window->get_gameObject();
    for (int32_t i = 0; i < FormationWindow::kMemberCount; ++i)
    {
        GameObject* entry = make(FormationWindow::kMemberNames[i], root);
        entry->AddComponent<NuvraEngine::UI::Image>();
        window->memberButtons->At(i) = entry->AddComponent<NuvraEngine::UI::Button>();
        window->memberIcons->At(i) = make("Icon", entry)->AddComponent<NuvraEngine::UI::Image>();
        window->memberFrames->At(i) = make("Frame", entry)->AddComponent<NuvraEngine::UI::Image>();
        if (i >= 1)
            window->unlockTexts->At(i - 1) = make("Unlock", entry)->AddComponent<FormationText>();
        if (i >= 2)
            window->lockOverlays->At(i - 2) = make("Lock", entry)->AddComponent<FormationText>();
    }
}

struct UnlockLevels
{
    explicit UnlockLevels(std::initializer_list<uint8_t> levels)
    {
        int32_t i = 0;
        for (uint8_t level : levels)
        {
            saved[i] = GameConst::SixByteTable()->At(i);
            GameConst::SixByteTable()->At(i++) = level;
        }
    }
    ~UnlockLevels()
    {
        for (int32_t i = 0; i < 6; ++i)
            GameConst::SixByteTable()->At(i) = saved[i];
    }
    uint8_t saved[6] = {};
};
} // namespace

// Unlock levels (0, 0, 10, 20, 30, 40) at main level 25 lock entries 4 and 5 (text 20008 with 30
// and 40, no click); with the game's zeros nothing is locked. An empty unlocked entry opens
// window 16 with [2]; a filled one selects its cell.
TEST_F(FormationWindowTest, TheMemberListLocksEntriesAboveTheMainLevel)
{
    AddMemberList(window, [this](const char* name, GameObject* parent) { return NewObject(name, parent); });
    texts.Set(FormationWindow::kUnlockLevelText, "Lv{0}");
    PlayerDataMgr::get_Instance()->SetFormationEntry(0, 0, static_cast<uint16_t>(0 | (4 << 8)));
    LineupMgr::get_Instance()->LoadLineups();
    SetMainLevel(25);
    window->Show(nullptr);
    for (int32_t i = 0; i < 6; ++i)
        EXPECT_TRUE(window->memberButtons->At(i)->get_interactable()) << "the game's zeros lock nothing: " << i;
    {
        UnlockLevels levels{0, 0, 10, 20, 30, 40};
        window->Refresh();
        for (int32_t i = 0; i < 6; ++i)
        {
            EXPECT_EQ(window->memberButtons->At(i)->get_interactable(), i < 4) << i;
            if (i >= 1)
            {
                EXPECT_EQ(window->unlockTexts->At(i - 1)->get_gameObject()->get_activeSelf(), i >= 4) << i;
            }
        }
        EXPECT_EQ(Of(window->unlockTexts->At(3)), "Lv30");
        EXPECT_EQ(Of(window->unlockTexts->At(4)), "Lv40");
        EXPECT_FLOAT_EQ(window->memberIcons->At(4)->get_transform()->get_localPosition().y, 8.0f);
        // A locked entry takes no click.
        const int32_t selected = window->GetSelectedSlot();
        window->OnUnitListButton(window->memberButtons->At(5)->get_gameObject());
        EXPECT_EQ(window->GetSelectedSlot(), selected);
        EXPECT_EQ(UIMgr::GetNavigationStack()->GetLength(), 0);
    }
    window->selectedCell = 0;
    window->OnUnitListButton(window->memberButtons->At(0)->get_gameObject());
    EXPECT_EQ(window->GetSelectedSlot(), 4);
    window->OnUnitListButton(window->memberButtons->At(1)->get_gameObject());
    System::ArrayOf<NavEntry>* stack = UIMgr::GetNavigationStack();
    ASSERT_GT(stack->GetLength(), 0);
    const NavEntry top = stack->At(stack->GetLength() - 1);
    EXPECT_EQ(top.id, FormationWindow::kUnitListWindow);
    ASSERT_NE(top.args, nullptr);
    EXPECT_EQ(top.args->GetLength(), 1);
    EXPECT_EQ(top.args->At(0), 2);
}

namespace
{
struct GlowLog
{
    struct Play
    {
        uint16_t id;
        bool loop;
        NuvraEngine::Transform* parent;
        System::Object* handle;
    };
    static inline std::vector<Play> plays;
    static inline std::vector<System::Object*> stops;
    static System::Object* PlayEffect(int32_t, uint16_t id, bool loop, NuvraEngine::Transform* parent, NuvraEngine::Vector3)
    {
        System::Object* handle = System::String::NewUtf8("glow");
        plays.push_back({id, loop, parent, handle});
        return handle;
    }
    static void StopEffect(System::Object* handle) { stops.push_back(handle); }
};
} // namespace

// The own page's empty unlocked entries glow (effect 55, looping, on the icon); the next refresh
// stops every kept glow before starting the new ones, and neither a filled nor a locked entry
// glows.
TEST_F(FormationWindowTest, EmptyOwnEntriesGlowUntilTheNextRefresh)
{
    AddMemberList(window, [this](const char* name, GameObject* parent) { return NewObject(name, parent); });
    GlowLog::plays.clear();
    GlowLog::stops.clear();
    FormationWindow::SetEffectHooks({&GlowLog::PlayEffect, &GlowLog::StopEffect});
    PlayerDataMgr::get_Instance()->SetFormationEntry(0, 0, static_cast<uint16_t>(0 | (4 << 8)));
    LineupMgr::get_Instance()->LoadLineups();
    SetMainLevel(25);
    window->Show(nullptr);
    std::vector<System::Object*> kept;
    for (int32_t i = 0; i < FormationWindow::kMemberCount; ++i)
        kept.push_back(window->GetMemberEffect(i));
    EXPECT_EQ(kept[0], nullptr) << "a filled entry does not glow";
    for (int32_t round = 0; round < 2; ++round)
    {
        const uint8_t step = round == 0 ? 0 : 10;
        UnlockLevels levels{0, 0, step, uint8_t(2 * step), uint8_t(3 * step), uint8_t(4 * step)};
        GlowLog::plays.clear();
        GlowLog::stops.clear();
        window->RefreshUnitList();
        std::vector<System::Object*> live;
        for (System::Object* handle : kept)
            if (handle != nullptr)
                live.push_back(handle);
        EXPECT_EQ(GlowLog::stops, live) << "round " << round << ": the kept glows stopped";
        const int32_t last = round == 0 ? 5 : 3;
        ASSERT_EQ(GlowLog::plays.size(), size_t(last)) << "round " << round;
        for (int32_t i = 1; i <= last; ++i)
        {
            const GlowLog::Play& play = GlowLog::plays[size_t(i - 1)];
            EXPECT_EQ(play.id, FormationWindow::kEmptyGlowEffect);
            EXPECT_TRUE(play.loop);
            EXPECT_EQ(play.parent, window->memberIcons->At(i)->get_transform()) << i;
            EXPECT_EQ(window->GetMemberEffect(i), play.handle) << i;
        }
        for (int32_t i = last + 1; i < FormationWindow::kMemberCount; ++i)
            EXPECT_EQ(window->GetMemberEffect(i), nullptr) << "locked entry " << i;
        for (int32_t i = 0; i < FormationWindow::kMemberCount; ++i)
            kept[size_t(i)] = window->GetMemberEffect(i);
    }
    FormationWindow::SetEffectHooks({});
}

// Team page: frames by member pair; a member flagged 2 darkens its entries from position 2 on
// under text 220078, not the first two.
TEST_F(FormationWindowTest, TheTeamListDarkensOtherMembersEntriesFromPositionTwo)
{
    AddMemberList(window, [this](const char* name, GameObject* parent) { return NewObject(name, parent); });
    JoinPartyOfThree({2, 2, 2});
    FormationEntry entries[6];
    for (int32_t i = 0; i < 6; ++i)
        entries[i] = FormationEntry{static_cast<uint16_t>(700 + i), 1, static_cast<uint8_t>(i)};
    LineupMgr::get_Instance()->SetFormationEntries(entries);
    TeamFormationPanel* panel = window->GetTeamPanel();
    panel->ResetMembers();
    for (int32_t member = 0; member < 3; ++member)
    {
        const TeamFormationUnit units[2] = {{700, 1, 1, 1, static_cast<uint8_t>(2 * member + 1)},
                                            {701, 1, 1, 1, static_cast<uint8_t>(2 * member + 2)}};
        panel->SetMember(static_cast<uint32_t>(member + 1), System::String::NewUtf8("M"), units, member);
    }
    window->mode = static_cast<int32_t>(FormationPageMode::Team);
    window->Refresh();
    PartyMgr::DestroyInstance();
    const float frameG[6] = {242, 242, 255, 255, 219, 219};
    for (int32_t i = 0; i < 6; ++i)
    {
        EXPECT_NEAR(window->memberFrames->At(i)->get_color().g * 255.0f, frameG[i], 0.5f) << i;
        const float shade = window->memberIcons->At(i)->get_color().r * 255.0f;
        EXPECT_NEAR(shade, i < 2 ? 255.0f : 46.0f, 0.5f) << i;
        if (i >= 2)
        {
            EXPECT_TRUE(window->lockOverlays->At(i - 2)->get_gameObject()->get_activeSelf()) << i;
            EXPECT_EQ(Of(window->lockOverlays->At(i - 2)), "t220078");
        }
    }
}

// Inspect page (4/150's lineup): the entries lock past the inspected player's level (25 against
// (0, 0, 10, 20, 30, 40): entries 4 and 5), not the player's own (50).
TEST_F(FormationWindowTest, TheInspectListLocksEntriesAboveTheInspectedPlayersLevel)
{
    AddMemberList(window, [this](const char* name, GameObject* parent) { return NewObject(name, parent); });
    texts.Set(FormationWindow::kUnlockLevelText, "Lv{0}");
    SetMainLevel(50);
    SecondaryMember members[6];
    for (int32_t i = 0; i < 6; ++i)
        members[i] = SecondaryMember{static_cast<uint16_t>(i == 2 ? 0 : 700 + i), 1, static_cast<uint8_t>(i)};
    LineupMgr::get_Instance()->SetSecondaryLineup(members, PlayerRowRecord{}, 25);
    ASSERT_EQ(LineupMgr::get_Instance()->GetFormationEntry(3).unitTypeId, 703) << "one store for both views";
    UnlockLevels levels{0, 0, 10, 20, 30, 40};
    window->mode = static_cast<int32_t>(FormationPageMode::Inspect);
    window->Refresh();
    for (int32_t i = 0; i < 6; ++i)
    {
        EXPECT_EQ(window->memberButtons->At(i)->get_interactable(), i < 4) << i;
        EXPECT_FLOAT_EQ(window->memberIcons->At(i)->get_transform()->get_localPosition().y, i < 4 ? 0.0f : 8.0f) << i;
        if (i >= 1)
        {
            EXPECT_EQ(window->unlockTexts->At(i - 1)->get_gameObject()->get_activeSelf(), i >= 4) << i;
        }
    }
    EXPECT_EQ(Of(window->unlockTexts->At(3)), "Lv30");
    EXPECT_EQ(Of(window->unlockTexts->At(4)), "Lv40");
}

namespace
{
System::ArrayOf<NuvraEngine::RaycastHit>* HitsOn(const std::vector<NuvraEngine::Collider*>& colliders)
{
    auto* hits = System::ArrayOf<NuvraEngine::RaycastHit>::New(static_cast<int32_t>(colliders.size()));
    for (size_t i = 0; i < colliders.size(); ++i)
    {
        hits->At(static_cast<int32_t>(i)) = NuvraEngine::RaycastHit{};
        hits->At(static_cast<int32_t>(i)).m_Collider = colliders[i];
    }
    return hits;
}
} // namespace

// The first hit whose object carries the cell name gives the cell (other names skipped, a tag
// naming no cell of the grid is none); no hit or no cell hit: -1.
TEST_F(FormationWindowTest, ATouchPicksTheFirstCellAmongItsHits)
{
    auto collider = [this](const char* name, int32_t slot) {
        GameObject* object = NewObject(name);
        if (slot >= 0)
            object->AddComponent<FormationSlotTag>()->slot = slot;
        return static_cast<NuvraEngine::Collider*>(object->AddComponent<NuvraEngine::BoxCollider>());
    };
    NuvraEngine::Collider* card = collider("UnitCard", -1);
    NuvraEngine::Collider* cell5 = collider(FormationWindow::kCellName, 5);
    NuvraEngine::Collider* cell2 = collider(FormationWindow::kCellName, 2);
    NuvraEngine::Collider* stray = collider(FormationWindow::kCellName, 12);
    struct Case
    {
        std::vector<NuvraEngine::Collider*> hits;
        int32_t cell;
        bool any;
    };
    for (const Case& c : {Case{{card, cell5, cell2}, 5, true}, Case{{cell2, cell5}, 2, true}, Case{{card}, -1, true},
                          Case{{stray, cell2}, 2, true}, Case{{}, -1, false}})
    {
        bool any = false;
        EXPECT_EQ(FormationWindow::CellOfHits(HitsOn(c.hits), any), c.cell) << c.hits.size();
        EXPECT_EQ(any, c.any);
    }
}

// Own page: a press on an empty cell starts no drag; a press on a unit's cell and a release over
// another moves it there and the models settle a frame later; a release outside moves nothing.
// Inspect takes no press. Team page (own team): a release over another cell sends 4/153 with the
// moved position.
TEST_F(FormationWindowTest, ADragMovesTheUnitToTheCellItIsReleasedOver)
{
    DataMgr::get_Instance()->StoreBattleUnitRows(System::ArrayOf<BattleUnitRow>::New(1));
    PlayerDataMgr::get_Instance()->SetFormationEntry(0, 0, static_cast<uint16_t>(0 | (4 << 8)));
    LineupMgr::get_Instance()->LoadLineups();
    window->Show(nullptr);
    const auto cellOfMain = [] { return LineupMgr::get_Instance()->GetMemberValue(0, 0) >> 8; };

    window->OnPress(7);
    EXPECT_FALSE(window->IsDragging());
    EXPECT_EQ(window->GetSelectedSlot(), 4);
    window->OnPress(4);
    EXPECT_TRUE(window->IsDragging());
    window->OnRelease(6, true);
    EXPECT_FALSE(window->IsDragging());
    EXPECT_EQ(cellOfMain(), 6);
    EXPECT_EQ(window->GetSelectedSlot(), 6);
    EXPECT_EQ(window->settleFrames, 1);
    window->StepSettle();
    EXPECT_EQ(window->settleFrames, 0);

    window->OnPress(6);
    window->OnRelease(-1, false);
    EXPECT_EQ(cellOfMain(), 6);
    EXPECT_EQ(window->settleFrames, 1);

    window->mode = static_cast<int32_t>(FormationPageMode::Inspect);
    window->OnPress(6);
    EXPECT_FALSE(window->IsDragging());

    // The team page of the player's own team (its unit card reads the unit types' table).
    auto* types = System::ArrayOf<CharacterRow>::New(1);
    types->At(0).id = 701;
    DataMgr::get_Instance()->StoreCharacterRows(types);
    PlayerDataMgr::get_Instance()->SetName(System::String::NewUtf8("Ayla"));
    TeamFormationPanel* panel = window->GetTeamPanel();
    panel->ResetMembers();
    const TeamFormationUnit units[2] = {{701, 5, 1, 100, 1}, {702, 5, 1, 100, 2}};
    panel->SetMember(1, System::String::NewUtf8("Ayla"), units, 0);
    panel->ApplyToFormation();
    ASSERT_TRUE(panel->IsOwnTeam());
    window->mode = static_cast<int32_t>(FormationPageMode::Team);
    while (server.ReadFrame(50).has_value())
    {
    }
    // The press shows the pressed unit's card, the drag hides it; an empty cell's press shows none.
    NuvraEngine::GameObject* card = NewObject("Card");
    card->SetActive(false);
    panel->unitCard = card;
    window->OnPress(3);
    EXPECT_FALSE(card->get_activeSelf());
    EXPECT_FALSE(window->IsDragging());
    window->OnPress(0);
    ASSERT_TRUE(window->IsDragging());
    EXPECT_TRUE(card->get_activeSelf());
    window->OnHold(4, NuvraEngine::Vector3{0, 0, 0});
    EXPECT_FALSE(card->get_activeSelf());
    window->OnRelease(8, true);
    const auto frame = server.ReadFrame(1000);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->subtype, 153);
    EXPECT_EQ(frame->body, (std::vector<uint8_t>{9, 2, 255, 255, 255, 255}));

    // A cell of another member flagged 2 takes no unit: nothing moves, nothing is sent.
    JoinPartyOfThree({0, 2, 0});
    const TeamFormationUnit other[2] = {{703, 5, 1, 100, 6}, {}};
    panel->SetMember(2, System::String::NewUtf8("Bran"), other, 1);
    panel->ApplyToFormation();
    const uint8_t before = LineupMgr::get_Instance()->GetFormationEntry(1).positionIndex;
    window->OnPress(before);
    ASSERT_TRUE(window->IsDragging());
    window->OnRelease(5, true);
    EXPECT_EQ(LineupMgr::get_Instance()->GetFormationEntry(1).positionIndex, before);
    EXPECT_FALSE(server.ReadFrame(200).has_value());
}

// Window 13 hears the lineups' changes from its show until it is hidden, and nothing once
// destroyed: a hidden window's colliders stay as they were.
TEST_F(FormationWindowTest, Window13HearsTheLineupsOnlyWhileShownAndNotOnceDestroyed)
{
    for (int32_t cell = 0; cell < FormationWindow::kCellCount; ++cell)
        window->cellColliders[cell] = NewObject("Cell")->AddComponent<NuvraEngine::BoxCollider>();
    const auto enabled = [this] {
        std::string cells;
        for (int32_t cell = 0; cell < FormationWindow::kCellCount; ++cell)
            if (window->cellColliders[cell]->get_enabled())
                cells += std::to_string(cell);
        return cells;
    };
    LineupMgr* lineups = LineupMgr::get_Instance();
    PlayerDataMgr::get_Instance()->SetFormationEntry(0, 0, static_cast<uint16_t>(0 | (4 << 8)));
    lineups->LoadLineups();
    EXPECT_EQ(enabled(), "012345678") << "not shown yet: nothing heard";

    window->Show(nullptr);
    window->SetVisible(true);
    EXPECT_EQ(lineups->Changes().GetListenerCount(), 1) << "shown twice, listed once";
    EXPECT_EQ(enabled(), "4");
    ASSERT_TRUE(lineups->MoveMember(4, 7, 0));
    EXPECT_EQ(enabled(), "7");

    window->SetVisible(false);
    EXPECT_EQ(lineups->Changes().GetListenerCount(), 0);
    ASSERT_TRUE(lineups->MoveMember(7, 2, 0));
    EXPECT_EQ(enabled(), "7");

    window->Show(nullptr);
    EXPECT_EQ(enabled(), "2");
    NuvraEngine::Object::DestroyImmediate(window->get_gameObject());
    EXPECT_EQ(lineups->Changes().GetListenerCount(), 0);
    ASSERT_TRUE(lineups->MoveMember(2, 3, 0));
    lineups->FlagLineupWindow();
}

// The grid takes touches only while window 29 is hidden, no guide runs and the page is not the
// inspect page; each gate alone stops them.
TEST_F(FormationWindowTest, TouchesWaitForTheItemWindowAndARunningGuide)
{
    window->Show(nullptr);
    GameObject* holder = NewObject("ItemWindow");
    WindowBase* itemWindow = holder->AddComponent<WindowBase>();
    ASSERT_TRUE(ui->RegisterWindow(FormationWindow::kItemWindow, itemWindow));
    itemWindow->SetVisible(false);
    GuideMgr* guide = GuideMgr::get_Instance();
    struct Case
    {
        bool itemWindowShown;
        bool guideRuns;
        FormationPageMode page;
        bool takes;
    };
    for (const Case& c : {Case{false, false, FormationPageMode::Own, true}, Case{true, false, FormationPageMode::Own, false},
                          Case{false, true, FormationPageMode::Own, false}, Case{false, true, FormationPageMode::Team, false},
                          Case{false, false, FormationPageMode::Inspect, false},
                          Case{false, false, FormationPageMode::Team, true}})
    {
        itemWindow->SetVisible(c.itemWindowShown);
        // A guide runs while the guide manager has a current trigger.
        GuideStepRow trigger{};
        trigger.id = c.guideRuns ? 1 : 0;
        guide->SetCurrent(trigger, GuidePageRow{}, nullptr);
        window->mode = static_cast<int32_t>(c.page);
        EXPECT_EQ(window->TakesTouches(), c.takes)
            << c.itemWindowShown << c.guideRuns << static_cast<int32_t>(c.page);
    }
    GuideMgr::DestroyInstance();
    itemWindow->SetVisible(false);
    window->mode = static_cast<int32_t>(FormationPageMode::Own);
    EXPECT_TRUE(window->TakesTouches());
}

// The items button: without lineup items (kind 151) tip 21172 and window 29 stays hidden; with
// one, panel C hides and window 29 shows; the inspect page ignores the button.
TEST_F(FormationWindowTest, TheItemsButtonOpensTheItemWindowOnlyWithLineupItems)
{
    window->Show(nullptr);
    WindowBase* itemWindow = NewObject("ItemWindow")->AddComponent<WindowBase>();
    ASSERT_TRUE(ui->RegisterWindow(FormationWindow::kItemWindow, itemWindow));
    itemWindow->SetVisible(false);
    ItemRow kind{};
    kind.Init(0);
    kind.id = 41;
    kind.type = LineupMgr::kAttachableKind;
    auto* rows = System::ArrayOf<ItemRow>::New(1);
    rows->At(0) = kind;
    DataMgr::get_Instance()->StoreItemRows(rows);
    s_FormationTips.clear();
    window->OnItemsButton();
    EXPECT_EQ(s_FormationTips, (std::vector<std::string>{"7:t21172"}));
    EXPECT_FALSE(ui->IsWindowVisible(FormationWindow::kItemWindow));

    PlayerRowRecord item = PlayerRowRecord::NewRow();
    item.id = 41;
    item.byteA = 1;
    PlayerDataMgr::get_Instance()->SetItemRow(0, item);
    window->mode = static_cast<int32_t>(FormationPageMode::Inspect);
    window->OnItemsButton();
    EXPECT_FALSE(ui->IsWindowVisible(FormationWindow::kItemWindow));
    window->mode = static_cast<int32_t>(FormationPageMode::Own);
    s_FormationTips.clear();
    window->OnItemsButton();
    EXPECT_TRUE(s_FormationTips.empty());
    EXPECT_TRUE(ui->IsWindowVisible(FormationWindow::kItemWindow));
    EXPECT_FALSE(window->panelC->get_activeSelf());
}

// A held model stands under the finger relative to the screen's centre (50 lower), 133 further
// left on the team page, and never leaves the drag box.
TEST_F(FormationWindowTest, AHeldModelStaysInsideTheDragBox)
{
    struct Case
    {
        NuvraEngine::Vector3 touch;
        float scale;
        bool team;
        NuvraEngine::Vector3 model;
    };
    const Case cases[] = {
        {{568, 370, 400}, 1.0f, false, {0, 0, 0}},
        {{668, 320, 400}, 0.5f, false, {50, -25, 0}},
        {{568, 370, 400}, 1.0f, true, {-133, 0, 0}},
        {{5000, -5000, 0}, 1.0f, false, {163.49f, -200.4f, -350}},
        {{-5000, 5000, 9000}, 1.0f, true, {-343, 101.86f, 50}},
    };
    for (const Case& c : cases)
    {
        const NuvraEngine::Vector3 at = FormationWindow::DragPosition(c.touch, 1136, 640, c.scale, c.team);
        EXPECT_FLOAT_EQ(at.x, c.model.x) << c.touch.x;
        EXPECT_FLOAT_EQ(at.y, c.model.y) << c.touch.y;
        EXPECT_FLOAT_EQ(at.z, c.model.z) << c.touch.z;
    }
}

// The slot page, a lineup without an item and an inspected lineup without one show the item
// panel's empty state; a lineup's own item leaves the panel as it was.
TEST_F(FormationWindowTest, WithoutAnItemTheInfoPanelShowsItsEmptyState)
{
    GameObject* root = window->get_gameObject();
    for (FormationText** text : {&window->infoLevel, &window->infoGrade, &window->infoBonusLines})
        *text = NewObject("Info", root)->AddComponent<FormationText>();
    texts.Set(FormationWindow::kUnlockLevelText, "Lv{0}");
    window->Show(Args({4, 3}));
    EXPECT_EQ(Of(window->infoName), "t20084");
    EXPECT_EQ(Of(window->infoLevel), "Lv--");
    EXPECT_EQ(Of(window->infoGrade), "t69990");
    EXPECT_EQ(Of(window->infoBonusLines), "--\n--\n--\n--");

    PlayerDataMgr::get_Instance()->SetFormationValue(0, 7);
    LineupMgr::get_Instance()->LoadLineups();
    window->infoName->set_text(System::String::NewUtf8("Banner"));
    window->Show(Args({1, 0}));
    EXPECT_EQ(Of(window->infoName), "Banner");

    // The inspect page: an inspected lineup without an item shows the empty state too.
    SecondaryMember none[6];
    LineupMgr::get_Instance()->SetSecondaryLineup(none, PlayerRowRecord{}, 30);
    window->mode = static_cast<int32_t>(FormationPageMode::Inspect);
    window->Refresh();
    EXPECT_EQ(Of(window->infoName), "t20084");
}

namespace
{
std::vector<int32_t> s_GoToScripts;
} // namespace

// The go-to button starts event script 10029, or 10003 once flag 814 is set.
TEST_F(FormationWindowTest, TheGoToButtonStartsTheScriptOfFlag814)
{
    s_GoToScripts.clear();
    GameUtil::SetScriptStarter([](int32_t id) { s_GoToScripts.push_back(id); });
    window->Show(nullptr);
    window->OnGoToButton();
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    player->SetFlagByte(0, 0);
    player->SetFlag(FormationWindow::kGoToFlag, true);
    ASSERT_TRUE(player->IsFlagSet(FormationWindow::kGoToFlag));
    window->OnGoToButton();
    GameUtil::SetScriptStarter(nullptr);
    EXPECT_EQ(s_GoToScripts, (std::vector<int32_t>{10029, 10003}));
}
