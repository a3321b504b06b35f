// Window 110 over the tap game: the labels of the state record, the countdown's colours at 11 and
// 10, the result texts with their reactions, the stage banners, the road from the start panel
// through the intro and the play (taps acting on the model, the progress from half the goal on)
// to hiding, where the model hides and its slot is emptied; with the option on, taps do nothing.
#include "engine/scripting/api/animation/Animator.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/features/activities/ActivityMgr.h"
#include "game/features/audio/GameAudioMgr.h"
#include "game/features/modelplay/ModelPlayMgr.h"
#include "game/features/modelplay/views/ModelPlayWindow.h"
#include "game/features/modelplay/ModelPreview.h"
#include "game/features/progress/TierTableMgr.h"
#include "game/features/tapgame/TapEventMgr.h"
#include "game/framework/TextUtil.h"
#include "game/lib/generic/WeightedPicker.h"
#include "game/net/PacketReader.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/NetTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using UIText = NuvraEngine::UI::Text;

// The load and release hooks are plain function pointers, so they can't reach a fixture member;
// the counts live at file level instead. They outlast each test, which is why the fixture's
// constructor sets them back to 0.
int s_PlayLoads = 0;
int s_PlayReleases = 0;

// Returns no enumerator, so the load has nothing to run and no model arrives. The window tests
// work with a preview that has no model and follow its actions through the recorded sounds.
System::Collections::IEnumerator* CountLoad(NuvraEngine::Transform*, uint16_t, ModelPreview*)
{
    ++s_PlayLoads;
    return nullptr;
}
// Paired with the load count: the hiding test expects exactly one release for its one load.
void CountRelease()
{
    ++s_PlayReleases;
}

class ModelPlayWindowTest : public ApiTest
{
protected:
    // The order matters. The managers are dropped first so nothing carries over from an earlier
    // test, then the texts and the window's parts are put in place, and OnInit runs after them,
    // because it fills the labels from those texts.
    ModelPlayWindowTest()
    {
        RegisterModelPlayWindowClasses();
        s_PlayLoads = 0;
        s_PlayReleases = 0;
        GameAudioMgr::DestroyInstance();
        ModelPlayMgr::DestroyInstance();
        TapEventMgr::DestroyInstance();
        TierTableMgr::DestroyInstance();
        ModelPreview::SetHooks({&CountLoad, &CountRelease});
        // An id without a text of its own comes back as the prefix and the number: 220022 reads
        // "t220022". A label check thus shows which id the window asked for.
        TextUtil::SetTextSource(&texts);
        // These five ids get a template instead of the echo, each with its own word, so a check
        // sees both the chosen text and the number put into {0}.
        texts.Set(ModelPlayWindow::kCountdownText, "left {0}");
        texts.Set(ModelPlayWindow::kResultText, "won {0}");
        texts.Set(ModelPlayWindow::kGoalText, "goal {0}");
        texts.Set(ModelPlayWindow::kFirstCountText, "a {0}");
        texts.Set(ModelPlayWindow::kSecondCountText, "b {0}");
        UIMgr::ResetStatics();
        UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
        NuvraEngine::GameObject* root = NewObject("UI110ModelPlay");
        window = root->AddComponent<ModelPlayWindow>();
        // All these parts start inactive, so a later check that one is active proves that the
        // window switched it on.
        for (NuvraEngine::GameObject** part :
             {&window->startPanel, &window->introPanel, &window->playPanel, &window->resultPanel, &window->frame,
              &window->waveLabel, &window->stageMarker3, &window->stageMarker1, &window->stageMarker2,
              &window->rewardMark, &window->markerA, &window->markerB})
        {
            *part = NewObject("Part", root);
            (*part)->SetActive(false);
        }
        // Unlike the parts above, the tap hint stays active and carries an Image: the idle hint
        // switches that image on and off, not the object.
        window->tapHint = NewObject("TapHint", root);
        window->tapHint->AddComponent<NuvraEngine::UI::Image>();
        window->progressBar = NewObject("Bar", root)->AddComponent<NuvraEngine::UI::Image>();
        window->optionToggle = NewObject("Option", root)->AddComponent<NuvraEngine::UI::Toggle>();
        window->resultText = NewObject("Result", root)->AddComponent<UIText>();
        window->modelParent = NewObject("ModelParent", root)->get_transform();
        // The arrays must be filled before OnInit, which writes the fixed texts into the labels.
        window->labels = System::ArrayOf<UIText*>::New(ModelPlayWindow::kLabelCount);
        for (int32_t i = 0; i < ModelPlayWindow::kLabelCount; ++i)
            window->labels->At(i) = NewObject("Label", root)->AddComponent<UIText>();
        window->ruleTexts = System::ArrayOf<UIText*>::New(2);
        for (int32_t i = 0; i < 2; ++i)
            window->ruleTexts->At(i) = NewObject("Rule", root)->AddComponent<UIText>();
        // Registration is what lets a result from the model play reach this window by its id. A
        // constructor can't use ASSERT, which returns from the function, so this is an EXPECT.
        EXPECT_TRUE(ui->RegisterWindow(ModelPlayWindow::kWindowId, window));
        window->OnInit();
        // The last pair sets the numbers checked below: its 10 is the progress maximum, and its 7
        // is what the goal label shows ("goal 7").
        const TapGoal goals[] = {{4, 2}, {10, 7}};
        TapEventMgr::get_Instance()->SetGoals(goals, 2);
        // Every step past half the goal draws no effect.
        Game()->GetOutcomes()->Clear();
        // As the only entry, outcome 0 is what each draw gives, so the counter is predictable: six
        // taps count to 6.
        Game()->GetOutcomes()->Add(0, 99);
    }
    // The text source is a member of this fixture, so the global pointer to it must be cleared
    // here, before the members are destroyed. The hooks go back to empty for the same reason of
    // not reaching into the next test.
    ~ModelPlayWindowTest() override
    {
        ModelPreview::SetHooks({});
        TextUtil::SetTextSource(nullptr);
        UIMgr::ResetStatics();
        GameAudioMgr::DestroyInstance();
        ModelPlayMgr::DestroyInstance();
        TapEventMgr::DestroyInstance();
    }

    static TapGameState* Game() { return TapEventMgr::get_Instance()->GetGame(); }
    std::string Label(int32_t index) const { return Utf8(window->labels->At(index)->get_text()); }
    static bool Active(NuvraEngine::GameObject* object) { return object->get_activeSelf(); }
    // The ids in the order they were played, from the start of the test on. The list is not
    // cleared between steps, so each comparison covers everything played so far.
    std::vector<int32_t> Sounds() const
    {
        std::vector<int32_t> ids;
        for (int32_t i = 0; i < GameAudioMgr::get_Instance()->GetSoundCount(); ++i)
            ids.push_back(GameAudioMgr::get_Instance()->GetSound(i).id);
        return ids;
    }

    EchoTextSource texts{"t"};
    ModelPlayWindow* window = nullptr;
};
} // namespace

TEST_F(ModelPlayWindowTest, TheLabelsTheCountdownColoursTheResultTextsAndTheBanners)
{
    // OnInit has already run in the constructor. None of these ids has a template, so each label
    // shows the echoed id.
    EXPECT_EQ(Label(0), "t220022");
    EXPECT_EQ(Label(5), "t110049");
    EXPECT_EQ(Label(10), "t110054");
    EXPECT_EQ(Label(13), "t110041");
    EXPECT_EQ(Label(16), "t110058");
    EXPECT_NE(window->GetHint(), nullptr) << "the idle hint is added to the tap hint";

    auto* state = Runtime::New<ModelPlayState>();
    state->firstCount = 3;
    state->secondCount = 12;
    state->rewardShown = true;
    state->optionFlag = true;
    // Three lines against the window's two rule texts: "rule 0" and "rule 1" find a place and
    // "rule 2" has none, which must not write past the array.
    state->ruleLines = System::ArrayOf<System::String*>::New(3);
    for (int32_t i = 0; i < 3; ++i)
        state->ruleLines->At(i) = Text(("rule " + std::to_string(i)).c_str());
    ModelPlayMgr::get_Instance()->SetState(state);
    ModelPlayMgr::get_Instance()->Refresh();
    EXPECT_EQ(Label(4), "goal 7") << "the last threshold's value";
    EXPECT_EQ(Label(2), "a 3");
    EXPECT_EQ(Label(3), "b 12");
    EXPECT_EQ(Utf8(window->ruleTexts->At(1)->get_text()), "rule 1") << "a line past the texts is dropped";
    EXPECT_TRUE(Active(window->rewardMark));
    EXPECT_TRUE(window->optionToggle->get_isOn());
    // The option shows once 4/106 answered, and only with flag 12 of the tier table's mask.
    struct Mask
    {
        bool ok;
        std::vector<uint8_t> mask;
        bool shown;
    };
    // Flags count from 1 here: flag 12 is bit 11 from zero, which is byte 1 (11 / 8), bit 3 (11 %
    // 8), so 0x08. The second row sets every bit but that one, and the third has the right bit but
    // a failed answer; both must leave the option hidden.
    for (const Mask& m : {Mask{true, {0x00, 0x08}, true}, Mask{true, {0xff, 0xf7}, false}, Mask{false, {0x00, 0x08}, false}})
    {
        PacketReader body{0, 2, NetTest::ManagedBytes(m.mask)};
        // The mask is delivered before the answer, because the answer is the moment the option's
        // visibility is decided from it.
        TierTableMgr::get_Instance()->OnFlagMask(body);
        window->OnEntryAnswer(m.ok, nullptr);
        EXPECT_EQ(window->optionToggle->get_gameObject()->get_activeSelf(), m.shown) << int(m.mask[1]) << " " << m.ok;
    }

    struct Countdown
    {
        int32_t seconds;
        const char* shown;
    };
    // The colour changes between 11 and 10: 11 is the lowest value tested in F7F253 and 10 the
    // highest in FF0000. Zero is still written out as a number.
    for (const Countdown& c : {Countdown{30, "<color=#F7F253FF>30</color>"}, Countdown{11, "<color=#F7F253FF>11</color>"},
                               Countdown{10, "<color=#FF0000FF>10</color>"}, Countdown{0, "<color=#FF0000FF>0</color>"}})
    {
        window->SetCountdown(c.seconds);
        EXPECT_EQ(Utf8(window->GetCountdownText()), c.shown) << c.seconds;
        EXPECT_EQ(Label(ModelPlayWindow::kCountdownLabel), std::string("left ") + c.shown) << c.seconds;
    }

    // Switched on by hand, so that finding it inactive after the result shows that ShowResult
    // closed it.
    window->playPanel->SetActive(true);
    // A result of 0 has a text of its own, 110046, and does not go through the "won {0}" template.
    // Both results play the same sound, 1019.
    window->ShowResult(0);
    EXPECT_EQ(Utf8(window->resultText->get_text()), "t110046");
    EXPECT_FALSE(Active(window->playPanel));
    EXPECT_TRUE(Active(window->resultPanel));
    EXPECT_TRUE(Active(window->frame));
    window->ShowResult(25);
    EXPECT_EQ(Utf8(window->resultText->get_text()), "won 25");
    EXPECT_EQ(Sounds(), (std::vector<int32_t>{1019, 1019}));

    struct Stage
    {
        int32_t stage;
        bool one, two, three;
    };
    // The rows run on one window without a reset, so each starts from the markers the row before
    // left, and their order is part of the test: 3 is tried with marker 1 on from stage 1, 7 after
    // 3. Stage 0 clears all three, so stage 2 starts from none.
    const Stage stages[] = {{1, true, false, false}, {3, true, false, true}, {7, true, false, true},
                            {0, false, false, false}, {2, false, true, false}};
    for (const Stage& s : stages)
    {
        window->ShowStage(s.stage);
        EXPECT_EQ(Active(window->stageMarker1), s.one) << s.stage;
        EXPECT_EQ(Active(window->stageMarker2), s.two) << s.stage;
        EXPECT_EQ(Active(window->stageMarker3), s.three) << s.stage;
    }
    // Marker B belongs to action 2. Action 3 has no marker, so the second call must not switch on
    // marker A.
    window->SetActionMarker(2, true);
    window->SetActionMarker(3, true);
    EXPECT_TRUE(Active(window->markerB));
    EXPECT_FALSE(Active(window->markerA));
}

// Shown: a model is loaded, the music plays, the start panel shows. The start's answer shows the
// intro; a tap starts the play with its countdown; taps step the game (the bar moves from half
// the goal of 10 on) and hide the tap hint. Hidden: back to the start, the model's slot emptied.
TEST_F(ModelPlayWindowTest, FromTheStartThroughThePlayToHiding)
{
    window->OnVisible(true);
    Frame(0.01);
    EXPECT_EQ(s_PlayLoads, 1);
    // Music is recorded apart from the sounds: the track is set, yet the list of sounds stays
    // empty.
    EXPECT_EQ(Sounds(), (std::vector<int32_t>{}));
    EXPECT_EQ(GameAudioMgr::get_Instance()->GetMusicId(), ModelPlayWindow::kMusic);
    ASSERT_NE(window->GetPreview(), nullptr);

    window->OnStartAnswered();
    EXPECT_TRUE(Active(window->introPanel));
    EXPECT_FALSE(Active(window->frame));
    // This first tap only closes the intro and starts the game. It is not counted and plays no
    // action sound, so the six taps below give a counter of 6 and exactly six sounds.
    window->OnModelClicked();
    EXPECT_FALSE(Active(window->introPanel));
    EXPECT_TRUE(Active(window->playPanel));
    EXPECT_TRUE(Active(window->tapHint));
    EXPECT_FALSE(Active(window->waveLabel));
    EXPECT_TRUE(Game()->IsRunning());
    Frame(0.01);
    EXPECT_EQ(Label(ModelPlayWindow::kCountdownLabel), "left <color=#F7F253FF>30</color>");

    std::vector<float> fractions;
    for (int32_t i = 0; i < 6; ++i)
    {
        window->OnModelClicked();
        fractions.push_back(window->GetProgressFraction());
    }
    EXPECT_EQ(Game()->GetCounter(), 6);
    // The goal is 10, so the bar stays at 0 for counters 1 to 4, then shows 5 / 10 = 0.5 and 6 /
    // 10 = 0.6. The exact comparison holds because a float division rounds to the same value as
    // the literal.
    EXPECT_EQ(fractions, (std::vector<float>{0.0f, 0.0f, 0.0f, 0.0f, 0.5f, 0.6f}));
    EXPECT_EQ(window->GetProgressMax(), 10);
    EXPECT_FLOAT_EQ(window->progressBar->get_fillAmount(), 0.6f);
    EXPECT_FALSE(window->GetHint()->GetImage()->get_enabled()) << "a tap hides the hint";
    EXPECT_EQ(Sounds(), (std::vector<int32_t>(6, ModelPreview::kAction1Sound))) << "each plain step is action 1";

    window->OnVisible(false);
    EXPECT_FALSE(Active(window->playPanel));
    EXPECT_TRUE(Active(window->startPanel));
    EXPECT_TRUE(Active(window->frame));
    EXPECT_EQ(s_PlayReleases, 1);
}

// With the option on the play shows the wave label, not the tap hint, and taps count nothing.
TEST_F(ModelPlayWindowTest, WithTheOptionOnTapsDoNothing)
{
    window->optionToggle->set_isOn(true);
    window->OnOptionChanged();
    EXPECT_TRUE(ModelPlayMgr::get_Instance()->IsOptionOn());
    // A tap starts the play while the intro panel is active, so switching the panel on stands in
    // for the answered start.
    window->introPanel->SetActive(true);
    window->OnModelClicked();
    EXPECT_FALSE(Active(window->tapHint));
    EXPECT_TRUE(Active(window->waveLabel));
    EXPECT_TRUE(Game()->GetAutoPlay()) << "the game taps by itself";
    // The count is compared with its value before the taps instead of with 0, as the game may
    // already have tapped by itself. No frame runs between the two reads, so only the manual taps
    // could change it.
    const uint8_t before = Game()->GetCounter();
    window->OnModelClicked();
    window->OnModelClicked();
    EXPECT_EQ(Game()->GetCounter(), before);
    EXPECT_EQ(Sounds(), (std::vector<int32_t>{}));
}

// Past half the goal a drawn effect shows its banner for 3 s and its step plays its action
// (effect 1: action 3).
TEST_F(ModelPlayWindowTest, AnEffectShowsItsBannerForThreeSeconds)
{
    window->OnVisible(true);
    // Replaces the fixture's outcome 0 with effect 1, so the draw is certain again, this time with
    // an effect.
    Game()->GetOutcomes()->Clear();
    Game()->GetOutcomes()->Add(1, 99);
    window->introPanel->SetActive(true);
    window->OnModelClicked();
    for (int32_t i = 0; i < 6; ++i)
        window->OnModelClicked();
    // Half the goal of 10 is 5. Five taps count 1 to 5 with action 1; the sixth starts from 5,
    // draws effect 1 and leaves the counter at 5. That is why sounds[4] is action 1 and sounds[5]
    // is action 3.
    EXPECT_EQ(Game()->GetCounter(), 5) << "effect 1 adds nothing";
    Frame(0.01);
    EXPECT_TRUE(Active(window->stageMarker1));
    const std::vector<int32_t> sounds = Sounds();
    ASSERT_EQ(sounds.size(), 6u);
    EXPECT_EQ(sounds[4], ModelPreview::kAction1Sound);
    EXPECT_EQ(sounds[5], ModelPreview::kAction3Sound);
    // 31 frames of 0.1 s make 3.1 s, a little past the banner's 3 s, so rounding in the summed
    // frame times can't decide the check.
    for (int32_t i = 0; i < 31; ++i)
        Frame(0.1);
    EXPECT_FALSE(Active(window->stageMarker1));
}

// The 15/3 and 15/4 replies of entry 19 through the activity manager: the accepted use shows the
// intro, the claim's result byte the result panel (0: text 110046); another entry's reply and a
// refused use change nothing.
TEST_F(ModelPlayWindowTest, EntryNineteensRepliesShowTheIntroAndTheResult)
{
    // The first byte is the answer (1 accepted, 3 refused in these replies) and the second the
    // entry. In a claim's reply the fourth byte is the result.
    auto reply = [](std::vector<uint8_t> bytes) {
        return PacketReader{0, static_cast<int32_t>(bytes.size()), NetTest::ManagedBytes(bytes)};
    };
    window->startPanel->SetActive(true);
    // The refused reply and the one for entry 20 come first, while the start panel still shows;
    // after the accepted reply the panels would have changed already and the check would prove
    // nothing.
    PacketReader refused = reply({3, 19, 0});
    ActivityMgr::get_Instance()->OnUseResult(refused);
    PacketReader other = reply({1, 20, 0});
    ActivityMgr::get_Instance()->OnUseResult(other);
    EXPECT_TRUE(Active(window->startPanel));
    EXPECT_FALSE(Active(window->introPanel));
    PacketReader used = reply({1, 19, 0});
    ActivityMgr::get_Instance()->OnUseResult(used);
    EXPECT_FALSE(Active(window->startPanel));
    EXPECT_TRUE(Active(window->introPanel));

    PacketReader claimed = reply({1, 19, 0, 0});
    ActivityMgr::get_Instance()->OnClaimResult(claimed);
    EXPECT_TRUE(Active(window->resultPanel));
    EXPECT_EQ(Utf8(window->resultText->get_text()), "t110046");
    EXPECT_EQ(ModelPlayMgr::get_Instance()->GetResult(), 0);
    PacketReader won = reply({1, 19, 0, 40});
    ActivityMgr::get_Instance()->OnClaimResult(won);
    EXPECT_EQ(Utf8(window->resultText->get_text()), "won 40");
    EXPECT_EQ(ModelPlayMgr::get_Instance()->GetResult(), 40);
}

// The model play reaches the window the UI manager holds, hidden too; a window 110 it does not
// hold takes nothing; a destroyed window leaves the model play's changes.
TEST_F(ModelPlayWindowTest, TheRegisteredWindowHearsTheModelPlayAndNothingOnceDestroyed)
{
    // Never registered with the UI manager. It gets a result text and an inactive panel only so
    // that a result delivered to it by mistake would show up as an active panel.
    auto* loose = NewObject("Loose")->AddComponent<ModelPlayWindow>();
    loose->resultText = NewObject("LooseResult")->AddComponent<UIText>();
    loose->resultPanel = NewObject("LoosePanel");
    loose->resultPanel->SetActive(false);
    ASSERT_FALSE(window->IsShown());
    ModelPlayMgr::get_Instance()->OnResult(40);
    EXPECT_EQ(Utf8(window->resultText->get_text()), "won 40");
    EXPECT_FALSE(Active(loose->resultPanel));

    // The count falls by two because the loose window listens as well, although results pass it
    // by. DestroyImmediate takes effect within the call, so the count can be read straight after.
    const int32_t listening = ModelPlayMgr::Changes().GetListenerCount();
    NuvraEngine::Object::DestroyImmediate(window);
    NuvraEngine::Object::DestroyImmediate(loose);
    EXPECT_EQ(ModelPlayMgr::Changes().GetListenerCount(), listening - 2);
    // With both windows gone the result has no view to go to, but the manager must still store it.
    ModelPlayMgr::get_Instance()->OnResult(7);
    EXPECT_EQ(ModelPlayMgr::get_Instance()->GetResult(), 7);
}
