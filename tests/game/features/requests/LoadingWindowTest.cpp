// The loading window (window 4): hidden by the pending-request helpers at once or after its fade
// through black; its picture choice over the tables' loading-screen rows (record 105 when a
// picture gives none, the default picture before the tables) and the linked character's caption,
// the bar's climb by phase and its reset at the next download, effect mode.
#include "engine/ui/Image.h"
#include "game/net/RequestWaitMgr.h"
#include "engine/ui/RawImage.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/LoadingScreenRow.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/Field.h"
#include "game/features/requests/views/LoadingWindow.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Tweener.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Checks the loading window's fade, picture, caption, progress bar and effect mode without waiting
// for real time. Tests move the fade on with DOTween::ManualUpdate and the bar with Step, so each
// check falls at a known moment. The base fixture builds a window with a cover, a picture group
// and a bar group and registers it under its id. The derived fixture adds a picture and replaces
// the window's sources with functions that read from and write to g_Loading. Tweens, the UIMgr,
// the sources, LoadPhase and the DataMgr are shared between tests, so the fixtures reset them.
class LoadingWindowTest : public ApiTest
{
protected:
    LoadingWindowTest()
    {
        // Tweens live in one global list, and some tests expect that list to be empty.
        DG::Tweening::DOTween::KillAll();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        holder = NewObject("Loading");
        // The window starts hidden, so Show has a real change to make.
        holder->SetActive(false);
        screen = holder->AddComponent<LoadingWindow>();
        screen->cover = Add<NuvraEngine::UI::Image>(NewObject("Cover", holder));
        screen->pictureGroup = NewObject("Picture", holder);
        screen->barGroup = NewObject("Bar", holder);
        ui->RegisterWindow(LoadingWindow::kWindowId, screen);
    }
    ~LoadingWindowTest() override
    {
        // Running tweens are ended first, so that none goes on changing a cover from a finished
        // test.
        DG::Tweening::DOTween::KillAll();
        UIMgr::ResetStatics();
    }

    void Show()
    {
        screen->SetVisible(true);
        // A fatal check in a helper leaves only the helper; the calling test goes on.
        ASSERT_TRUE(holder->get_activeSelf());
    }
    float Alpha() const { return screen->cover->get_color().a; }

    UIMgr* ui = nullptr;
    NuvraEngine::GameObject* holder = nullptr;
    LoadingWindow* screen = nullptr;
};

TEST_F(LoadingWindowTest, AFadeGoesThroughBlackAndHidesTheScreenOnlyWhenItEnds)
{
    Show();
    EXPECT_EQ(Alpha(), 0.0f);
    RequestWaitMgr::HideLoadingScreen(true);
    // Half of the first stage, from clear to black, must leave the cover strictly between the two.
    DG::Tweening::DOTween::ManualUpdate(LoadingWindow::kFadeSeconds / 2);
    EXPECT_TRUE(holder->get_activeSelf());
    EXPECT_GT(Alpha(), 0.0f);
    EXPECT_LT(Alpha(), 1.0f);

    // A second fade replaces the first and still takes the full time from where the cover is.
    DG::Tweening::Tweener* first = screen->GetFade();
    RequestWaitMgr::HideLoadingScreen(true);
    EXPECT_EQ(first->GetKillCount(), 1);
    EXPECT_TRUE(holder->get_activeSelf());
    // The cover was already partly black, yet 0.9 of the full time does not finish the new fade;
    // one that kept the first fade's remaining half would be done by now.
    DG::Tweening::DOTween::ManualUpdate(LoadingWindow::kFadeSeconds * 0.9f);
    EXPECT_TRUE(screen->pictureGroup->get_activeSelf());
    // 0.9 plus 0.2 passes the full time, so the cover has reached black and the second stage
    // begins.
    DG::Tweening::DOTween::ManualUpdate(LoadingWindow::kFadeSeconds * 0.2f);
    // Black: the picture and the bar are gone, the cover clears again.
    EXPECT_FALSE(screen->pictureGroup->get_activeSelf());
    EXPECT_FALSE(screen->barGroup->get_activeSelf());
    EXPECT_TRUE(holder->get_activeSelf());
    DG::Tweening::DOTween::ManualUpdate(LoadingWindow::kFadeSeconds * 0.5f);
    EXPECT_GT(Alpha(), 0.0f);
    EXPECT_LT(Alpha(), 1.0f);
    // Again 0.5 plus 0.6 exceeds one full stage, and only now does the window itself go.
    DG::Tweening::DOTween::ManualUpdate(LoadingWindow::kFadeSeconds * 0.6f);
    EXPECT_FALSE(holder->get_activeSelf());
    EXPECT_EQ(Alpha(), 0.0f);

    // The next show starts clear, with the picture and the bar.
    Show();
    // The earlier fade switched the groups off and changed the cover, so showing must undo both.
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_TRUE(screen->pictureGroup->get_activeSelf());
}

TEST_F(LoadingWindowTest, WithoutAFadeOrAnOverlayTheScreenHidesAtOnce)
{
    Show();
    RequestWaitMgr::HideLoadingScreen(false);
    EXPECT_FALSE(holder->get_activeSelf());
    EXPECT_EQ(DG::Tweening::DOTween::TotalActiveTweens(), 0);

    Show();
    // Without a cover there is nothing to fade, so the request for a fade must still hide the
    // window and not leave it standing.
    screen->cover = nullptr;
    RequestWaitMgr::HideLoadingScreen(true);
    EXPECT_FALSE(holder->get_activeSelf());
}

TEST_F(LoadingWindowTest, AnotherWindowUnderIdFourIsHiddenWithoutAFade)
{
    // The fixture has already registered a loading window under this id, so its UIMgr is dropped
    // and a new one takes a plain window instead.
    UIMgr::ResetStatics();
    UIMgr* other = UIMgr::Attach(NewObject("UIMgr"));
    NuvraEngine::GameObject* plainHolder = NewObject("Plain");
    auto* plain = plainHolder->AddComponent<WindowBase>();
    other->RegisterWindow(LoadingWindow::kWindowId, plain);
    plain->SetVisible(true);
    // A fade is asked for, but the plain window has none to run, so it hides at once.
    RequestWaitMgr::HideLoadingScreen(true);
    EXPECT_FALSE(plainHolder->get_activeSelf());
    EXPECT_EQ(DG::Tweening::DOTween::TotalActiveTweens(), 0);
}
} // namespace

namespace
{
// The source functions capture nothing, so the values they return and the calls they record are
// kept in this one global state.
struct LoadingSourceState
{
    float second = 0.0f;
    float battle = 0.0f;
    int32_t loads = 0;
    std::string lastPicture;
    int32_t hidden = 0;
    std::vector<NuvraEngine::Transform*> played;
    std::vector<System::Object*> stopped;
};
LoadingSourceState g_Loading;

LoadingSources LoadingTestSources()
{
    LoadingSources sources;
    // The load is only counted and its name noted; nothing reports it as finished, so the window
    // stays busy until a test calls ClearBusy.
    sources.loadPicture = [](NuvraEngine::UI::RawImage*, System::String* name, LoadingWindow*) {
        ++g_Loading.loads;
        g_Loading.lastPicture = name->ToUtf8();
    };
    sources.secondProgress = [] { return g_Loading.second; };
    sources.battleProgress = [] { return g_Loading.battle; };
    sources.hidden = [] { ++g_Loading.hidden; };
    // The returned object serves as a handle: tests compare it by identity with the one later
    // passed to stopEffect.
    sources.playEffect = [](NuvraEngine::Transform* parent) -> System::Object* {
        g_Loading.played.push_back(parent);
        return System::String::NewUtf8("effect");
    };
    sources.stopEffect = [](System::Object* effect) { g_Loading.stopped.push_back(effect); };
    return sources;
}

class LoadingWindowFillTest : public LoadingWindowTest
{
protected:
    LoadingWindowFillTest()
    {
        // The recorded calls are cleared before the sources are set, so every test counts from
        // zero.
        g_Loading = LoadingSourceState{};
        LoadingWindow::SetSources(LoadingTestSources());
        LoadingWindow::LoadPhase = 0;
        screen->picture = Add<NuvraEngine::UI::RawImage>(NewObject("Picture", screen->pictureGroup));
        // A new DataMgr has no loaded tables, so a test that needs them calls TablesLoaded itself.
        DataMgr::DestroyInstance();
    }
    ~LoadingWindowFillTest() override
    {
        LoadingWindow::SetSources(LoadingSources{});
        LoadingWindow::LoadPhase = 0;
        DataMgr::DestroyInstance();
    }
    // The data manager's load state as its start-up routine leaves it (its fields by name).
    template <class T>
    static void SetDataField(const char* name, T value)
    {
        DataMgr* data = DataMgr::get_Instance();
        // The field is found by name and written at its offset without conversion, so T must be
        // exactly the field's type; another size would overwrite its neighbours or fill only part
        // of it.
        const Runtime::Field* field = Runtime::ClassOf<DataMgr>()->FindField(name);
        ASSERT_NE(field, nullptr);
        *reinterpret_cast<T*>(reinterpret_cast<char*>(data) + field->GetOffset()) = value;
    }
    static void TablesLoaded() { SetDataField("tablesLoaded", true); }
    static void StorePictures(const std::vector<LoadingScreenRow>& rows)
    {
        auto* stored = System::ArrayOf<LoadingScreenRow>::New(static_cast<int32_t>(rows.size()));
        for (size_t i = 0; i < rows.size(); ++i)
            stored->At(static_cast<int32_t>(i)) = rows[i];
        DataMgr::get_Instance()->StoreLoadingScreenRows(stored);
    }
};
} // namespace

TEST_F(LoadingWindowFillTest, PictureRecordsWithoutALinkedIdKeep105)
{
    TablesLoaded();
    // Rows: id, picture number, linked character. A row of id 0 is dropped by the store, which
    // leaves no picture.
    const struct
    {
        // A linked id of 0 still loads the picture but keeps record 105. In the last case both
        // rows hold picture 3 and character 300, so the result is the same whichever row is
        // chosen.
        std::vector<LoadingScreenRow> rows;
        uint16_t recordId;
        int32_t loads;
    } cases[] = {
        {{{0, 12, 300}}, 105, 0},
        {{{7, 12, 0}}, 105, 1},
        {{{7, 3, 300}, {8, 3, 300}}, 300, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.recordId);
        // The record number stays in the window between fills, so it is set back to the default
        // before each case.
        screen->SetPictureRecordId(LoadingWindow::kDefaultPictureRecord);
        StorePictures(c.rows);
        g_Loading.loads = 0;
        screen->Fill();
        EXPECT_EQ(screen->GetPictureRecordId(), c.recordId);
        EXPECT_EQ(g_Loading.loads, c.loads);
        // The window is busy exactly when a load was started, so a case without a picture must not
        // leave it waiting.
        EXPECT_EQ(screen->IsBusy(), c.loads != 0);
        screen->ClearBusy();
    }
    // The picture number is padded to three digits: 3 from the last case gives "loading_003".
    EXPECT_EQ(g_Loading.lastPicture, "loading_003");
    EXPECT_EQ(LoadingWindow::PictureName(12)->ToUtf8(), "loading_012");
}

TEST_F(LoadingWindowFillTest, APicturesCaptionIsItsCharactersNameAndDescription)
{
    EchoTextSource texts{"t"};
    // The source set below is local to this test, so the earlier one is put back at the end,
    // before the local one is destroyed.
    TextSource* previous = TextUtil::GetTextSource();
    TextUtil::SetTextSource(&texts);
    TablesLoaded();
    screen->caption = Add<NuvraEngine::UI::Text>(NewObject("Caption", holder));
    CharacterRow character{};
    character.id = 300;
    // With the echo source, name 41 and description 42 give "t41 - t42".
    character.nameText = 41;
    character.descriptionText = 42;
    auto* characters = System::ArrayOf<CharacterRow>::New(1);
    characters->At(0) = character;
    DataMgr::get_Instance()->StoreCharacterRows(characters);
    // A picture of a missing character shows the fallback caption (empty).
    const struct
    {
        uint16_t linked;
        const char* caption;
    } cases[] = {{300, "t41 - t42"}, {301, ""}};
    for (const auto& c : cases)
    {
        StorePictures({{7, 3, c.linked}});
        // Old text is put in first, so that an empty caption proves Fill cleared it.
        screen->caption->set_text(System::String::NewUtf8("old"));
        screen->Fill();
        screen->ClearBusy();
        EXPECT_EQ(screen->caption->get_text()->ToUtf8(), c.caption) << c.linked;
    }
    TextUtil::SetTextSource(previous);
}

TEST_F(LoadingWindowFillTest, BeforeTheTablesTheDefaultPictureShows)
{
    // A usable row is stored but the loaded flag is not set, so the flag decides, not the presence
    // of rows.
    StorePictures({{7, 5, 300}});
    screen->Fill();
    EXPECT_EQ(g_Loading.lastPicture, LoadingWindow::kDefaultPicture);
    EXPECT_EQ(screen->GetPictureRecordId(), LoadingWindow::kDefaultPictureRecord);
    // The default picture is requested through the same source, yet it does not make the window
    // busy.
    EXPECT_FALSE(screen->IsBusy());
}

TEST_F(LoadingWindowFillTest, TheBarClimbsAtMostOneStepAFrameAndNeverBack)
{
    Show();
    LoadingWindow::LoadPhase = 10;
    g_Loading.battle = 0.2f; // phase 10 maps 0.2 to 0.25 + 0.15
    screen->Step(0.02f);
    EXPECT_FLOAT_EQ(screen->GetTargetValue(), 0.4f);
    // The target is far ahead, but one Step moves the bar by 0.01.
    EXPECT_FLOAT_EQ(screen->GetBarValue(), 0.01f);
    // With the first step these make 30, so the bar is at about 0.30; the tolerance covers the
    // rounding of repeated additions.
    for (int i = 0; i < 29; ++i)
        screen->Step(0.02f);
    EXPECT_NEAR(screen->GetBarValue(), 0.30f, 1e-4f);
    for (int i = 0; i < 30; ++i)
        screen->Step(0.02f);
    // Another 30 steps could reach 0.60, but the bar stops at the target of 0.40; the tolerance is
    // just over one step.
    EXPECT_NEAR(screen->GetBarValue(), 0.40f, 0.011f);
    const float reached = screen->GetBarValue();
    // A lower target does not move the bar back.
    LoadingWindow::LoadPhase = 4;
    // Phase 4 takes its target directly from this progress: 0.3 is below the bar's 0.40, so the
    // target falls while the bar stays.
    g_Loading.second = 0.3f;
    screen->Step(0.02f);
    EXPECT_FLOAT_EQ(screen->GetTargetValue(), 0.3f);
    EXPECT_EQ(screen->GetBarValue(), reached);
    // A drop of the download progress (the next file) starts the bar again from 0.
    g_Loading.second = 0.05f;
    screen->Step(0.02f);
    // The progress fell from 0.3 to 0.05, so the bar was set to 0 and then took its normal step
    // within the same call.
    EXPECT_FLOAT_EQ(screen->GetBarValue(), 0.01f);
    // Phases without a progress leave everything as it is.
    LoadingWindow::LoadPhase = 8;
    const float target = screen->GetTargetValue();
    screen->Step(0.02f);
    EXPECT_EQ(screen->GetTargetValue(), target);
}

TEST_F(LoadingWindowFillTest, TheTablePhaseAloneStaysBelowAQuarter)
{
    Show();
    LoadingWindow::LoadPhase = 5;
    // At 0.01 a step, 100 frames would be enough to fill the bar, so a value of 0.25 comes from
    // the limit and not from too little time.
    for (int i = 0; i < 100; ++i)
    {
        // The cast makes T a float, because the raw write in SetDataField does not convert an
        // integer.
        SetDataField("loadedTableCount", static_cast<float>(i));
        screen->Step(0.02f);
    }
    EXPECT_LE(screen->GetBarValue(), 0.25f + 1e-6f);
    EXPECT_FLOAT_EQ(screen->GetTargetValue(), 0.25f);
}

TEST_F(LoadingWindowFillTest, EffectModeHidesThePictureAndHidingRunsTheListener)
{
    Show();
    auto* args = System::ArrayOf<int32_t>::New(1);
    // A first argument of 1 selects effect mode.
    args->At(0) = 1;
    screen->Show(args);
    EXPECT_FALSE(screen->pictureGroup->get_activeSelf());
    EXPECT_FALSE(screen->barGroup->get_activeSelf());
    // The scene effect plays under the window; a second effect show replaces it.
    ASSERT_EQ(g_Loading.played.size(), 1u);
    EXPECT_EQ(g_Loading.played[0], screen->get_transform());
    // The handle is kept, since the second show replaces it and the test must know which effect
    // was stopped.
    System::Object* first = screen->GetEffect();
    ASSERT_NE(first, nullptr);
    screen->Show(args);
    ASSERT_EQ(g_Loading.stopped.size(), 1u);
    EXPECT_EQ(g_Loading.stopped[0], first);
    System::Object* second = screen->GetEffect();
    ui->HideWindow(LoadingWindow::kWindowId, true);
    EXPECT_EQ(g_Loading.hidden, 1);
    EXPECT_FALSE(screen->IsBusy());
    // Hiding stops the effect and forgets it.
    ASSERT_EQ(g_Loading.stopped.size(), 2u);
    EXPECT_EQ(g_Loading.stopped[1], second);
    EXPECT_EQ(screen->GetEffect(), nullptr);
    // Hiding once more must not stop the same effect twice, so the count stays at 2.
    ui->HideWindow(LoadingWindow::kWindowId, true);
    EXPECT_EQ(g_Loading.stopped.size(), 2u);
}
