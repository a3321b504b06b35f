// The battle screen's skill bar: in list mode the ultimate entry first, dim at charge 9999 and
// usable at 10000, then the further entries of a category up to 5, and the switch slot after
// them (none when six slots are filled); in fixed mode the basic entry locked without flag 844
// (a tap shows tip 100455), an empty fallback entry hidden and the switch taking the third slot;
// a tap on a usable slot hands the choice to the battle manager, whitens the tapped frame, shows
// the skill's panel, and holds further taps until the use effect ends; the command phase's start
// hides the banner and shows the first unit's skills. The auto button: the battle kind's rule
// (compulsory, forbidden) with its tips, and the on look's blinking glow.
#include "game/features/activities/AutoRunMgr.h"
#include "game/features/battle/views/BattleWindow.h"

#include "engine/core/Objects/DestroyObject.h"
#include "engine/scripting/MonoScript.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/features/battle/views/BattleUnitCard.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/TextUtil.h"
#include "game/features/battle/views/BattleSkillSlot.h"
#include "game/features/battle/rules/BattleManData.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/TweenCallback.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/features/battle/BattleFlowFixtures.h"
#include "tests/support/ScriptFieldSerialization.h"

#include <string>
#include <utility>
#include <vector>

namespace
{
std::vector<std::string> g_BarTips;
std::vector<int> g_BarEffects;
DG::Tweening::TweenCallback* g_UseEnd = nullptr;

System::Object* KeepEffect(uint16_t id, bool loop, NuvraEngine::Transform*, DG::Tweening::TweenCallback* onEnd)
{
    g_BarEffects.push_back(loop ? id : -id);
    if (onEnd != nullptr)
        g_UseEnd = onEnd;
    return Runtime::New<System::Object>();
}

int BarChannel(float value)
{
    return static_cast<int>(value * 255.0f + 0.5f);
}

class BattleSkillBarTest : public BattleFlowTest
{
protected:
    void SetUp() override
    {
        BattleFlowTest::SetUp();
        g_BarTips.clear();
        g_BarEffects.clear();
        g_UseEnd = nullptr;
        TextUtil::SetTextSource(&texts);
        TextUtil::SetTipHandler([](int32_t, System::String* text) { g_BarTips.push_back(System::String::ToUtf8(text)); });
        BattleWindow::SetSkillEffectHooks({&KeepEffect, [](System::Object*) {}});
        // Skills 20 to 26 (category 1, 26 category 6), 30 a special type (3).
        std::vector<BattleSkillSpec> skills = {
            {.id = 10, .targetType = 11, .effectId = 5}, {.id = 128, .targetType = 2, .pickMode = 0, .conditionMask = 0, .effectId = 5}};
        for (uint16_t id = 20; id <= 26; ++id)
            skills.push_back({.id = id, .category = static_cast<uint8_t>(id == 26 ? 6 : 1), .targetType = 11, .effectId = 5,
                              .nameText = 4000u + id});
        skills.push_back({.id = 30, .targetType = 11, .effectId = 5, .skillType = 3});
        StoreFightTables();
        BattleTableWriter::StoreSkills(skills);
        SetFlags(false);
        mgr->ResetBattle();
        window = NewObject("battle window")->AddComponent<BattleWindow>();
        for (int32_t i = 0; i < BattleWindow::kSkillSlotCount; ++i)
        {
            auto* slot = Runtime::New<BattleSkillSlot>();
            slot->root = NewObject("slot");
            slot->frame = slot->root->AddComponent<NuvraEngine::UI::Image>();
            slot->categoryIcon = NewObject("icon", slot->root)->AddComponent<NuvraEngine::UI::Image>();
            slot->name = NewObject("name", slot->root)->AddComponent<NuvraEngine::UI::Text>();
            slot->button = NewObject("button", slot->root)->AddComponent<NuvraEngine::UI::Button>();
            window->SetSkillSlot(i, slot);
        }
        infoRoot = NewObject("info");
        infoRoot->SetActive(false);
        window->SetSkillInfoParts(infoRoot, nullptr, nullptr, NewObject("info name", infoRoot)->AddComponent<NuvraEngine::UI::Text>(),
                                  nullptr, nullptr);
    }
    void TearDown() override
    {
        DG::Tweening::DOTween::KillAll();
        BattleWindow::SetSkillEffectHooks({nullptr, nullptr});
        TextUtil::SetTipHandler(nullptr);
        TextUtil::SetTextSource(nullptr);
        SetFlags(false);
        BattleFlowTest::TearDown();
    }
    static void SetFlags(bool all)
    {
        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        for (uint16_t i = 0; i < 512; ++i)
            player->SetFlagByte(i, all ? 0xFF : 0);
    }
    // An own unit in slot 0 (an enemy in slot 0 to aim at) with the given entries.
    BattleManData* Unit(uint16_t ultimate, std::vector<uint16_t> further, uint16_t energy, uint16_t fallback = 128)
    {
        PlaceLineUp({{1, 0, 2, 900, 10}});
        BattleUnitWriter writer(0, 0, 1);
        writer.Hp(900).Attribute(11, 50).Energy(energy).Skill(BattleUnitWriter::Slot::Basic, 10);
        if (fallback != 0)
            writer.Skill(BattleUnitWriter::Slot::Fallback, fallback);
        writer.Skill(BattleUnitWriter::Slot::Special, 21);
        if (ultimate != 0)
            writer.Skill(BattleUnitWriter::Slot::Ultimate, ultimate);
        for (size_t i = 0; i < further.size(); ++i)
            writer.FurtherSkill(static_cast<int32_t>(i), further[i]);
        BattleManData* unit = mgr->GetFormationSlot(0, 0);
        unit->FillFromRecord(writer.Record(), 0);
        mgr->CountLiving(0);
        mgr->CountLiving(1);
        return unit;
    }
    BattleSkillSlot* Slot(int32_t i) { return window->GetSkillSlot(i); }
    bool Shown(int32_t i) { return Slot(i)->root->get_activeSelf(); }
    std::string Name(int32_t i) { return System::String::ToUtf8(Slot(i)->name->get_text()); }
    int NameRed(int32_t i) { return BarChannel(Slot(i)->name->get_color().r); }
    int FrameRed(int32_t i) { return BarChannel(Slot(i)->frame->get_color().r); }

    EchoTextSource texts{"t"};
    BattleWindow* window = nullptr;
    NuvraEngine::GameObject* infoRoot = nullptr;
};
} // namespace

TEST_F(BattleSkillBarTest, TheUltimateNeedsAFullChargeAndTheListFollowsIt)
{
    struct Case
    {
        uint16_t energy;
        int32_t state;
        int nameRed;
    };
    for (const Case& c : {Case{9999, 0, 80}, Case{10000, 1, 255}})
    {
        SCOPED_TRACE(c.energy);
        BattleManData* unit = Unit(30, {20, 26, 22}, c.energy);
        window->ShowSkillBar(unit, true);
        EXPECT_EQ(Slot(0)->state, c.state);
        EXPECT_EQ(NameRed(0), c.nameRed);
        // Skill 26 (category 6) is not offered: 20 and 22 follow, then the switch.
        EXPECT_TRUE(Shown(1));
        EXPECT_TRUE(Shown(2));
        EXPECT_EQ(Slot(1)->state, 1);
        EXPECT_EQ(window->GetSwitchSlot(), 3);
        EXPECT_EQ(Name(3), "t21711");
        EXPECT_FALSE(Slot(3)->categoryIcon->get_gameObject()->get_activeSelf());
        EXPECT_EQ(NameRed(3), 255);
        EXPECT_FALSE(Shown(4));
        EXPECT_FALSE(Shown(5));
    }
    // The first slot's skill is special and usable: the ready effect runs, once.
    EXPECT_EQ(g_BarEffects, (std::vector<int>{BattleWindow::kReadyEffect}));
    EXPECT_NE(window->GetReadyEffect(), nullptr);
}

TEST_F(BattleSkillBarTest, SixEligibleSkillsLeaveNoRoomForTheSwitch)
{
    window->ShowSkillBar(Unit(30, {20, 21, 22, 23, 24}, 10000), true);
    for (int32_t i = 0; i < BattleWindow::kSkillSlotCount; ++i)
        EXPECT_TRUE(Shown(i)) << i;
    EXPECT_EQ(window->GetSwitchSlot(), -1);
}

TEST_F(BattleSkillBarTest, TheFixedSetLocksWithoutTheFlagsAndTheSwitchTakesAnEmptySlotsPlace)
{
    BattleManData* unit = Unit(30, {20}, 10000, 0);
    window->ShowSkillBar(unit, false);
    EXPECT_EQ(Slot(0)->state, 3);
    EXPECT_EQ(NameRed(0), 80);
    // No fallback entry: its slot is hidden and the switch lands on the third slot.
    EXPECT_FALSE(Shown(1));
    EXPECT_EQ(window->GetSwitchSlot(), 2);
    EXPECT_EQ(Name(2), "t21712");
    Slot(0)->button->Press();
    EXPECT_EQ(g_BarTips, (std::vector<std::string>{"t100455"}));
    EXPECT_EQ(mgr->GetPendingCommand().skillId, 0);
    // The switch goes back to the list.
    Slot(2)->button->Press();
    EXPECT_TRUE(window->IsListMode());
    EXPECT_EQ(Name(window->GetSwitchSlot()), "t21711");

    SetFlags(true);
    window->ShowSkillBar(unit, false);
    EXPECT_EQ(Slot(0)->state, 1);
}

TEST_F(BattleSkillBarTest, ATapChoosesTheSkillAndHoldsFurtherTapsUntilItsEffectEnds)
{
    // The unit's card (a copy of the template, which the component survives with its script).
    InstallScriptFieldSerialization();
    const int32_t script = Nuvra::MonoScript::CreateForClass(Runtime::ClassOf<BattleUnitCard>())->GetInstanceID();
    NuvraEngine::GameObject* cardTemplate = NewObject("card", NewObject("markers"));
    cardTemplate->AddComponent<BattleUnitCard>()->SetTextParts(
        nullptr, nullptr, NewObject("counter", cardTemplate)->AddComponent<NuvraEngine::UI::Text>(), nullptr);
    window->SetMarkerTemplate(cardTemplate);
    BattleManData* unit = Unit(0, {20, 22}, 10000);
    window->AddUnitMarker(unit);
    window->ShowSkillBar(unit, true);
    ASSERT_TRUE(Shown(0));
    ASSERT_TRUE(Shown(1));
    Slot(1)->button->Press();
    EXPECT_EQ(mgr->GetPendingCommand().skillId, 22);
    EXPECT_EQ(System::String::ToUtf8(window->GetMarker(unit->GetSerial())->GetCounterText()->get_text()), "t4022")
        << "the card names the chosen skill";
    EXPECT_TRUE(window->IsSkillUseInProgress());
    EXPECT_EQ(FrameRed(1), 255);
    EXPECT_EQ(FrameRed(0), 153);
    EXPECT_TRUE(infoRoot->get_activeSelf());
    EXPECT_EQ(window->GetTitleTextId(), 21675u);
    ASSERT_FALSE(g_BarEffects.empty());
    EXPECT_EQ(g_BarEffects.back(), -BattleWindow::kUseEffect);
    // A second tap while the effect runs is dropped.
    Slot(0)->button->Press();
    EXPECT_EQ(mgr->GetPendingCommand().skillId, 22);
    ASSERT_NE(g_UseEnd, nullptr);
    g_UseEnd->Invoke();
    EXPECT_FALSE(window->IsSkillUseInProgress());
    Slot(0)->button->Press();
    EXPECT_EQ(mgr->GetPendingCommand().skillId, 20);
    // The bar built again marks the chosen skill's frame.
    window->ShowSkillBar(mgr->GetFormationSlot(0, 0), true);
    EXPECT_EQ(FrameRed(0), 255);
    EXPECT_EQ(FrameRed(1), 153);
    window->ClearMarkers();
    DestroyObjectHighLevel(Nuvra::Object::IDToPointer(script));
}

TEST_F(BattleSkillBarTest, AUnitsInputTurnShowsItsSkillsInTheBattleWindow)
{
    BattleManData* unit = Unit(30, {20}, 10000);
    mgr->SetBattleWindow(window);
    mgr->ScreenChanges().AddListener(window);
    mgr->SetOwnUnitRange(0, 0);
    mgr->SetOwnUnitSerial(0, unit->GetSerial());
    NuvraEngine::GameObject* banner = NewObject("banner");
    window->SetBannerParts(banner, nullptr, nullptr, nullptr, nullptr);
    turns->SetAutoCommand(false);
    mgr->BeginCommandPhase();
    EXPECT_FALSE(banner->get_activeSelf());
    EXPECT_TRUE(Shown(0));
    EXPECT_TRUE(window->IsListMode());
    EXPECT_EQ(window->GetSwitchSlot(), 2);
}

TEST_F(BattleSkillBarTest, TheAutoButtonKeepsTheBattleKindsRuleAndBlinksItsGlow)
{
    NuvraEngine::GameObject* off = NewObject("auto off");
    NuvraEngine::GameObject* on = NewObject("auto on");
    auto* glow = NewObject("glow")->AddComponent<NuvraEngine::UI::Image>();
    NuvraEngine::GameObject* banner = NewObject("banner");
    auto* title = NewObject("title", banner)->AddComponent<NuvraEngine::UI::Text>();
    window->SetAutoParts(off, on, glow);
    window->SetBannerParts(banner, NewObject("badge", banner), NewObject("mark", banner), title, nullptr);
    // The automatic run's state after each tap (from state 2): only turning auto off by hand puts
    // it in its battle state.
    RegisterAutoRunClasses();
    AutoRunMgr* run = AutoRunMgr::get_Instance();
    ASSERT_NE(run, nullptr);
    struct Case
    {
        uint8_t rule;
        bool before;
        bool after;
        const char* tip;
        int32_t runState;
    };
    const Case cases[] = {{2, true, true, "t21118", 2},
                          {0, false, false, "t21595", 2},
                          {1, false, true, nullptr, 2},
                          {1, true, false, nullptr, AutoRunMgr::kBattleState}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.rule) * 10 + c.before);
        g_BarTips.clear();
        uint8_t kind[BattleMgr::kBattleKindBytes] = {};
        kind[BattleWindow::kAutoRuleByte] = c.rule;
        mgr->SetBattleKind(kind);
        turns->SetAutoCommand(c.before);
        run->ChangeState(2);
        window->OnAutoButton();
        EXPECT_EQ(turns->GetAutoCommand(), c.after);
        EXPECT_EQ(g_BarTips, c.tip ? std::vector<std::string>{c.tip} : std::vector<std::string>{});
        EXPECT_EQ(run->GetStateNumber(), c.runState);
    }
    // The last two taps turned auto on (banner, on image, blinking glow) and off again.
    EXPECT_FALSE(banner->get_activeSelf());
    EXPECT_TRUE(off->get_activeSelf());
    EXPECT_FALSE(on->get_activeSelf());
    EXPECT_EQ(window->GetGlowSequence(), nullptr);
    window->SetAutoLook(true);
    EXPECT_TRUE(banner->get_activeSelf());
    EXPECT_EQ(System::String::ToUtf8(title->get_text()), "t20979");
    EXPECT_TRUE(on->get_activeSelf());
    ASSERT_NE(window->GetGlowSequence(), nullptr);
    // Half a second at 0, then, a quarter second later, three quarters of the way to 255 (the
    // default out-quad ease).
    DG::Tweening::DOTween::ManualUpdate(0.5f);
    EXPECT_FLOAT_EQ(glow->get_color().a, 0.0f);
    DG::Tweening::DOTween::ManualUpdate(0.25f);
    EXPECT_NEAR(glow->get_color().a, 191.25f, 1.0f);
}

// The speed button keeps the speed of a battle whose kind fixes it (byte 5 not 0) with tip 21596;
// otherwise a tap moves on and tells the sink the new kind and interval.
TEST_F(BattleSkillBarTest, TheSpeedButtonKeepsAFixedSpeedAndReportsEachChange)
{
    static std::vector<std::pair<int32_t, float>> s_Taps;
    s_Taps.clear();
    BattleWindow::SetSpeedSink([](int32_t kind, float interval) { s_Taps.emplace_back(kind, interval); });
    struct Case
    {
        uint8_t fixedKind;
        float before;
        float after;
        const char* tip;
    };
    const Case cases[] = {{2, 0.8f, 0.8f, "t21596"}, {0, 0.8f, 0.66f, nullptr}, {0, 0.66f, 0.5f, nullptr},
                          {0, 0.5f, 0.8f, nullptr}, {3, 0.66f, 0.66f, "t21596"}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(int(c.fixedKind) * 10 + c.before);
        g_BarTips.clear();
        uint8_t kind[BattleMgr::kBattleKindBytes] = {};
        kind[BattleWindow::kFixedSpeedByte] = c.fixedKind;
        mgr->SetBattleKind(kind);
        turns->SetTimeFactor(c.before);
        window->OnSpeedButton();
        EXPECT_EQ(turns->GetTimeFactor(), c.after);
        EXPECT_EQ(g_BarTips, c.tip ? std::vector<std::string>{c.tip} : std::vector<std::string>{});
    }
    BattleWindow::SetSpeedSink(nullptr);
    const std::vector<std::pair<int32_t, float>> taps = {{2, 0.66f}, {3, 0.5f}, {1, 0.8f}};
    EXPECT_EQ(s_Taps, taps);
}

// A tap on the card of the unit being commanded uses the skill bar's first usable skill and moves
// on to the next unit (here none: the round is committed); another unit's card, or any card under
// auto battle, does nothing.
TEST_F(BattleSkillBarTest, ATapOnTheCommandedUnitsCardUsesItsFirstUsableSkill)
{
    BattleManData* unit = Unit(0, {20, 22}, 10000);
    mgr->SetBattleWindow(window);
    mgr->ScreenChanges().AddListener(window);
    mgr->SetOwnUnitRange(0, 0);
    mgr->SetOwnUnitSerial(0, unit->GetSerial());
    turns->AdvanceRound();
    turns->EnterCommandPhase();
    mgr->SetCommandCursor(0);
    mgr->SelectNextActor();
    ASSERT_EQ(mgr->GetCommandCursor(), 1);
    ASSERT_EQ(Slot(0)->state, 1);
    auto* card = NewObject("card")->AddComponent<BattleUnitCard>();
    auto* button = NewObject("card button")->AddComponent<NuvraEngine::UI::Button>();
    card->SetButton(button);

    card->Setup(unit->GetSerial() + 1, 1.0f, 0.0f);
    card->SetSelected(true);
    button->Press();
    EXPECT_TRUE(card->IsSelected()) << "not the commanded unit's card";
    card->Setup(unit->GetSerial(), 1.0f, 0.0f);
    EXPECT_FALSE(card->IsSelected());
    card->SetSelected(true);
    turns->SetAutoCommand(true);
    button->Press();
    EXPECT_TRUE(card->IsSelected()) << "auto battle";
    EXPECT_FALSE(window->IsSkillUseInProgress());
    turns->SetAutoCommand(false);

    button->Press();
    EXPECT_FALSE(card->IsSelected());
    EXPECT_TRUE(window->IsSkillUseInProgress()) << "the first slot was tapped";
    EXPECT_EQ(FrameRed(0), 255);
    EXPECT_EQ(turns->GetState(), BattleTurnMgr::kResolving);
    mgr->ScreenChanges().RemoveListener(window);
    mgr->SetBattleWindow(nullptr);
}
