// The opening's skip window (62): its question, keeping on watching, and the skip that closes the
// story dialogue and the bars and asks the server (1/68), whose reply hides the window. The
// location title window (61): the banner chosen by the scene, its tag line, and the sequence
// that fades it in and out and then hides the window.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/records/DialogueRow.h"
#include "game/ui/UIMgr.h"
#include "game/data/tables/MapRow.h"
#include "game/features/guide/GuideMgr.h"
#include "game/world/scene/SceneActor.h"
#include "game/world/scene/SceneActorMgr.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/story/views/LocationTitleWindow.h"
#include "game/features/story/views/OpeningSkipWindow.h"
#include "game/features/story/views/StoryDialogueWindow.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Sequence.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"
#include "tests/game/script/EventScriptTestSupport.h"

#include <string>

using namespace ScriptTest;

namespace
{
// Puts the texts both fixtures look up into the text table. Id 601 serves twice: it is the line of
// dialogue 710 in the skip tests and the name of map 12 in the arrival test, so there the location
// title reads "Wake up.".
void StoreStoryTexts()
{
    // Entry 100487 is a format: its {0} takes the tag text, so "Market day" comes out as "~ Market
    // day ~".
    const std::pair<uint32_t, const char*> texts[] = {{160107, "Opening"}, {160119, "Skip the opening?"},
                                                      {21520, "Skip"},     {21521, "Watch"},
                                                      {100487, "~ {0} ~"}, {601, "Wake up."}};
    auto* rows = System::ArrayOf<TextTable>::New(static_cast<int32_t>(std::size(texts)));
    for (int32_t i = 0; i < rows->GetLength(); ++i)
        rows->At(i) = TextTable{texts[i].first, System::String::NewUtf8(texts[i].second)};
    DataMgr::get_Instance()->StoreTextTable(rows);
}

int& GuideEnds()
{
    // The count outlives a single case, so a test sets it to 0 before it relies on it.
    static int s_Ends = 0;
    return s_Ends;
}

void CountGuideEnd()
{
    ++GuideEnds();
}

// Builds a fresh UIMgr with the question dialog, the story dialogue and two plain windows, and
// stores dialogue 710 for the story window to play. Nothing is shown here; each test opens the
// windows it needs.
class OpeningSkipTest : public ScriptFixture
{
protected:
    OpeningSkipTest()
    {
        StoreStoryTexts();
        DialogueRow row{};
        // Init comes before row.lines is dereferenced, and likewise line.Init before a line's
        // values are used.
        row.Init(0);
        row.id = 710;
        for (DialogueLineEntry& line : *row.lines)
        {
            line.Init(0);
            line.kind = 0;
        }
        // Only the first line carries content, with text 601 in its first value; the loop above
        // set the rest to kind 0.
        row.lines->At(0).kind = 3;
        row.lines->At(0).values->At(0) = 601;
        auto* rows = System::ArrayOf<DialogueRow>::New(1);
        rows->At(0) = row;
        DataMgr::get_Instance()->StoreDialogueRows(rows);
        PromptMgr::DestroyInstance();
        // The old manager and its navigation stack go before a new one is attached, so no window
        // of an earlier case counts as open or registered.
        UIMgr::DestroyInstance();
        UIMgr::ClearNavigationStack();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        dialog = NewObject("Dialog")->AddComponent<DialogWindow>();
        EXPECT_TRUE(ui->RegisterWindow(DialogWindow::kWindowId, dialog));
        story = NewObject("Story")->AddComponent<StoryDialogueWindow>();
        story->InitAfterLoad();
        EXPECT_TRUE(ui->RegisterWindow(StoryDialogueWindow::kWindowId, story));
        // Windows 52 and 62 are bare WindowBase objects, since the tests only look at whether they
        // are visible.
        for (int32_t id : {52, 62})
            EXPECT_TRUE(ui->RegisterWindow(id, NewObject("Window")->AddComponent<WindowBase>()));
        // This component is not registered with the manager. The tests call OnSkip on it directly,
        // while the visibility checks on window 62 look at the bare window registered above.
        skip = NewObject("OpeningSkip")->AddComponent<OpeningSkipWindow>();
    }

    ~OpeningSkipTest() override
    {
        // The second test never opens the dialogue and the first closes it by skipping, so it is
        // closed here only if a case stopped halfway.
        if (story->IsShown())
            story->SetVisible(false);
        PromptMgr::DestroyInstance();
        GuideMgr::DestroyInstance();
    }

    UIMgr* ui = nullptr;
    DialogWindow* dialog = nullptr;
    StoryDialogueWindow* story = nullptr;
    OpeningSkipWindow* skip = nullptr;
};
} // namespace

TEST_F(OpeningSkipTest, KeepingOnWatchingChangesNothingAndSkippingAsksTheServer)
{
    // Slot 1 names the dialogue to play, 710, which is the row stored by the constructor.
    auto* args = System::ArrayOf<int32_t>::New(StoryDialogueWindow::kArgumentCount);
    for (int32_t& v : *args)
        v = A;
    args->At(1) = 710;
    args->At(2) = 3;
    ui->OpenWindow(StoryDialogueWindow::kWindowId, args);
    ui->ShowWindow(52, System::ArrayOf<int32_t>::New(0));
    ui->ShowWindow(62, System::ArrayOf<int32_t>::New(0));
    // The script run is left waiting, so that the skip has a run to cancel. The check further down
    // reads the run's state, a different field from the result set here.
    Scripts()->GetRun().result = EventScriptRun::kWaiting;
    // A guide step runs: its done flag would be reported if the step ended as done.
    GuideEnds() = 0;
    // The step has a nonzero done flag on purpose: with a report sent for 790, the first frame
    // read after the skip would not be 1/68.
    GuideStepRow trigger{};
    trigger.id = 801;
    trigger.doneFlag = 790;
    GuideMgr::get_Instance()->SetCurrent(trigger, GuidePageRow{},
                                         static_cast<GuideEndCallback*>(System::Delegate::Of<&CountGuideEnd>(
                                             Runtime::ClassOf<GuideEndCallback>(), nullptr)));

    // OnSkip only asks the question. Button 1 keeps on watching and button 2 skips, so until
    // button 2 is pressed both windows stay open, the guide step runs on and no frame goes out.
    skip->OnSkip();
    EXPECT_EQ(System::String::ToUtf8(dialog->GetTitle()), "Opening");
    EXPECT_EQ(System::String::ToUtf8(dialog->GetText()), "Skip the opening?");
    dialog->PressMessageButton(1);
    EXPECT_TRUE(ui->IsWindowVisible(StoryDialogueWindow::kWindowId));
    EXPECT_TRUE(ui->IsWindowVisible(52));
    EXPECT_EQ(GuideEnds(), 0);
    ExpectNoFrameBeforeMark();

    skip->OnSkip();
    dialog->PressMessageButton(2);
    // The guide's step ended (its end callback ran), not as done: the next frame is the skip's.
    EXPECT_EQ(GuideEnds(), 1);
    // A current trigger with id 0 means that no guide step is running any more.
    EXPECT_EQ(GuideMgr::get_Instance()->GetCurrentTrigger().id, 0);
    EXPECT_FALSE(ui->IsWindowVisible(StoryDialogueWindow::kWindowId));
    EXPECT_EQ(Scripts()->GetRun().state, EventScriptRun::kStateCancel);
    EXPECT_FALSE(ui->IsWindowVisible(52));
    LoopbackGameServer::ReceivedFrame frame = NextFrame();
    EXPECT_EQ(frame.group, OpeningSkipWindow::kSkipGroup);
    EXPECT_EQ(frame.subtype, OpeningSkipWindow::kSkipSubtype);
    EXPECT_TRUE(frame.body.empty());
    // The window stays until the reply hides it.
    EXPECT_TRUE(ui->IsWindowVisible(OpeningSkipWindow::kWindowId));
    Dispatch(1, 68, {0});
    EXPECT_FALSE(ui->IsWindowVisible(OpeningSkipWindow::kWindowId));
    // The run is shared with later cases, so its cancelled state is cleared here.
    Scripts()->ResetRun();
}

TEST_F(OpeningSkipTest, SkippingWithoutAnOpenDialogueLeavesTheOpenWindowAndTheRun)
{
    // Between two dialogues of the opening: window 46 is loaded but closed.
    EXPECT_TRUE(ui->RegisterWindow(30, NewObject("Window30")->AddComponent<WindowBase>()));
    // Window 30 stands for whatever else is open. The skip has to close the story dialogue itself
    // and not simply the window on top.
    ui->OpenWindow(30, nullptr);
    ui->ShowWindow(62, System::ArrayOf<int32_t>::New(0));
    Scripts()->GetRun().result = EventScriptRun::kWaiting;
    // The state is kept for comparison: with no dialogue open the skip must not turn it into
    // kStateCancel, even though the run is waiting.
    const auto stateBefore = Scripts()->GetRun().state;

    skip->OnSkip();
    dialog->PressMessageButton(2);
    EXPECT_TRUE(ui->IsWindowVisible(30));
    EXPECT_EQ(Scripts()->GetRun().state, stateBefore);
    // The server is asked all the same, whether or not a dialogue was there to close.
    EXPECT_EQ(NextFrame().subtype, OpeningSkipWindow::kSkipSubtype);
    Scripts()->ResetRun();
}

namespace
{
// The sources read these two flags at the moment they are called, so a test can change them
// between two showings without installing new sources.
bool s_BannerB = false;
bool s_Tagged = false;

class LocationTitleTest : public ScriptFixture
{
protected:
    LocationTitleTest()
    {
        StoreStoryTexts();
        // Tweens live in DOTween and not in the window, so a sequence left by an earlier case
        // would otherwise go on running during this one.
        DG::Tweening::DOTween::KillAll();
        s_BannerB = false;
        s_Tagged = false;
        LocationTitleSources sources;
        // Only property 10 answers true, so asking for a different property would leave banner A
        // in place and fail the banner B case.
        sources.hasSceneProperty = [](int32_t property) { return property == 10 && s_BannerB; };
        sources.locationName = [] { return System::String::NewUtf8("Harbour"); };
        sources.hasTag = [] { return s_Tagged; };
        sources.tagText = [] { return System::String::NewUtf8("Market day"); };
        LocationTitleWindow::SetSources(sources);
        UIMgr::DestroyInstance();
        UIMgr::ClearNavigationStack();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        NuvraEngine::GameObject* root = NewObject("LocationTitle");
        window = root->AddComponent<LocationTitleWindow>();
        // One showing lasts 2 seconds: hidden until 1.0, fully visible at 1.5, hidden again at
        // 2.0.
        window->holdTime = 1.0f;
        window->fadeInTime = 0.5f;
        window->fadeOutTime = 0.5f;
        window->bannerA = NewObject("BannerA", root);
        window->bannerB = NewObject("BannerB", root);
        // The tag line sits inside banner A, and banner B has no counterpart.
        window->tagLineGroup = NewObject("TagGroup", window->bannerA);
        window->nameA = NewObject("NameA", window->bannerA)->AddComponent<NuvraEngine::UI::Text>();
        window->nameB = NewObject("NameB", window->bannerB)->AddComponent<NuvraEngine::UI::Text>();
        window->tagLine = NewObject("Tag", window->tagLineGroup)->AddComponent<NuvraEngine::UI::Text>();
        window->decorationsA = System::ArrayOf<NuvraEngine::UI::Graphic*>::New(1);
        window->decorationsA->At(0) = NewObject("Wing", window->bannerA)->AddComponent<NuvraEngine::UI::Image>();
        // Pure red lets the test see that the fade changes alpha alone and keeps the colour.
        window->decorationsA->At(0)->set_color(NuvraEngine::Color{1.0f, 0.0f, 0.0f, 1.0f});
        // Banner B gets an empty array rather than null, so there is simply nothing to fade
        // besides its name.
        window->decorationsB = System::ArrayOf<NuvraEngine::UI::Graphic*>::New(0);
        window->InitAfterLoad();
        EXPECT_TRUE(ui->RegisterWindow(LocationTitleWindow::kWindowId, window));
    }

    ~LocationTitleTest() override
    {
        DG::Tweening::DOTween::KillAll();
        // Drops the sources in use, be they the lambdas above or the scene's own from the arrival
        // test.
        LocationTitleWindow::SetSources({});
    }

    void Show() { ui->ShowWindow(LocationTitleWindow::kWindowId, System::ArrayOf<int32_t>::New(0)); }
    bool Open() { return ui->IsWindowVisible(LocationTitleWindow::kWindowId); }
    // Time moves only by these calls, so the fades do not depend on the real clock.
    static void Advance(float seconds) { DG::Tweening::DOTween::ManualUpdate(seconds); }

    UIMgr* ui = nullptr;
    LocationTitleWindow* window = nullptr;
};
} // namespace

TEST_F(LocationTitleTest, TheBannerFadesInAndOutThenHidesTheWindow)
{
    struct Case
    {
        const char* name;
        bool bannerB;
        bool tagged;
        const char* tag;
    };
    const Case cases[] = {
        {"plain scene, no tag", false, false, nullptr},
        {"plain scene with a tag", false, true, "~ Market day ~"},
        {"property 10: banner B, never a tag", true, true, nullptr},
    };
    // The cases share one window, so each has to run its sequence to the end and leave the window
    // closed for the next.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        s_BannerB = c.bannerB;
        s_Tagged = c.tagged;
        Show();
        NuvraEngine::UI::Text* name = c.bannerB ? window->nameB : window->nameA;
        EXPECT_EQ(window->bannerB->get_activeSelf(), c.bannerB);
        EXPECT_EQ(window->bannerA->get_activeSelf(), !c.bannerB);
        EXPECT_EQ(System::String::ToUtf8(name->get_text()), "Harbour");
        EXPECT_EQ(window->tagLineGroup->get_activeSelf(), c.tag != nullptr);
        if (c.tag != nullptr)
        {
            EXPECT_EQ(System::String::ToUtf8(window->tagLine->get_text()), c.tag);
        }
        // Hidden through the hold, shown after the fade-in, hidden again and closed at the end.
        EXPECT_FLOAT_EQ(name->get_color().a, 0.0f);
        Advance(1.0f);
        EXPECT_FLOAT_EQ(name->get_color().a, 0.0f);
        Advance(0.5f);
        EXPECT_FLOAT_EQ(name->get_color().a, 1.0f);
        if (!c.bannerB)
        {
            EXPECT_FLOAT_EQ(window->decorationsA->At(0)->get_color().a, 1.0f);
            EXPECT_FLOAT_EQ(window->decorationsA->At(0)->get_color().r, 1.0f);
        }
        EXPECT_TRUE(Open());
        Advance(0.5f);
        EXPECT_FLOAT_EQ(name->get_color().a, 0.0f);
        // The step before ends exactly at 2.0 seconds. A further update of no length lets the
        // closing come through even if it is not part of that step.
        Advance(0.0f);
        EXPECT_FALSE(Open());
    }
}

TEST_F(LocationTitleTest, AZeroHoldFadesAtOnceAndASecondShowingHidesAgain)
{
    window->holdTime = 0.0f;
    Show();
    Advance(0.25f);
    // A quarter second is half of the fade-in. The wide tolerance accepts an eased curve as well
    // as a linear one.
    EXPECT_NEAR(window->nameA->get_color().a, 0.5f, 0.3f);
    // A second showing plays a second sequence; each hides the window when it ends.
    Advance(0.5f);
    Show();
    // The first sequence stood at 0.75 of its 1.0 seconds, so 0.3 more ends it and hides the
    // window, although the second has run for only 0.3.
    Advance(0.3f);
    EXPECT_FALSE(Open());
    Show();
    EXPECT_TRUE(Open());
    // The second sequence, with 0.7 seconds left, and the third, with 1.0, both end within this
    // step.
    Advance(1.0f);
    Advance(0.0f);
    EXPECT_FALSE(Open());
}

TEST_F(LocationTitleTest, ThePlayersArrivalShowsTheBannerWithItsMapsNameButTheOpeningShowsItsSkip)
{
    // Replaces the fixture's lambdas, so the name now comes from the map row and is no longer
    // "Harbour".
    LocationTitleWindow::InstallSceneSources();
    auto* maps = System::ArrayOf<MapRow>::New(1);
    maps->At(0).Init(0);
    maps->At(0).id = 12;
    maps->At(0).nameText = 601;
    DataMgr::get_Instance()->StoreMapRows(maps);
    EXPECT_TRUE(ui->RegisterWindow(62, NewObject("Window62")->AddComponent<WindowBase>()));
    SceneActorMgr* actors = SceneActorMgr::Attach(NewObject("Actors"));
    SceneActor* actor = Runtime::New<SceneActor>();

    // The opening scene (999 while the intro lasts) stages the opening instead.
    PlayerDataMgr::get_Instance()->SetMapId(999);
    actors->BecomeMainActor(actor);
    EXPECT_FALSE(Open());
    EXPECT_TRUE(ui->IsWindowVisible(62));
    // Window 62 is closed by hand, so the later check that it is hidden speaks for the second
    // arrival alone.
    ui->HideWindow(62, false);

    PlayerDataMgr::get_Instance()->SetMapId(12);
    // The same actor arrives again; only the map id differs, and that decides between the title
    // and the opening.
    actors->BecomeMainActor(actor);
    ASSERT_TRUE(Open());
    EXPECT_TRUE(window->bannerA->get_activeSelf());
    EXPECT_EQ(System::String::ToUtf8(window->nameA->get_text()), "Wake up.");
    EXPECT_FALSE(window->tagLineGroup->get_activeSelf());
    EXPECT_FALSE(ui->IsWindowVisible(62));
    // 2.1 seconds pass the whole 2.0 second sequence in one step, so no extra update is needed
    // before the check.
    Advance(2.1f);
    EXPECT_FALSE(Open());
    // The actor and the map rows belong to this test alone, so both are taken back for the cases
    // that follow.
    actors->BecomeMainActor(nullptr);
    DataMgr::get_Instance()->StoreMapRows(System::ArrayOf<MapRow>::New(0));
}
