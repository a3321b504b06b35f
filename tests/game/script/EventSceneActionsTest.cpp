// The condition and action slots that the layers above store in the tables: the scene's objects,
// the main actor and its walk, the server clock, the objectives, dialogs and audio; the run's
// result after each entry and what the managers were left with.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/script/EventActionTable.h"
#include "game/script/EventConditionTable.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowBase.h"
#include "game/features/activities/TimedActivityMgr.h"
#include "game/features/audio/GameAudioMgr.h"
#include "game/features/objectives/ObjectiveMgr.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "game/features/scene/SceneMgr.h"
#include "game/world/scene/SceneActor.h"
#include "game/world/scene/SceneActorMgr.h"
#include "game/world/scene/SceneObjectMgr.h"
#include "platform/runtime/System/String.h"
#include "game/data/records/ArrivalPoint.h"
#include "tests/game/script/EventScriptTestSupport.h"

using namespace ScriptTest;

namespace
{
// One condition call with the answer and the run result it must leave; the name is printed when
// either check fails, so it should tell the row apart from its neighbours.
struct ConditionCase
{
    const char* name;
    Call call;
    bool answer;
    int32_t result;
};

// Runs single table entries against a small scene: objects 7 and 8 exist, and the main actor has a
// model. Ids such as 99 are absent on purpose, so adding objects here can change what the tests on
// missing ids prove.
class EventSceneActionsTest : public ScriptFixture
{
protected:
    EventSceneActionsTest()
    {
        StoreTexts();
        // The object manager is a singleton, so it is dropped before use; states, walks and
        // bubbles from an earlier test would otherwise still be on objects 7 and 8.
        SceneObjectMgr::DestroyInstance();
        objects = SceneObjectMgr::get_Instance();
        objects->AddObject(7);
        objects->AddObject(8);
        actors = SceneActorMgr::Attach(NewObject("Actors"));
        actor = Runtime::New<SceneActor>();
        model = NewObject("Model");
        actor->SetModel(model, true);
        actors->SetMainActor(actor);
    }
    ~EventSceneActionsTest() override
    {
        actors->SetMainActor(nullptr);
        SceneObjectMgr::DestroyInstance();
        // The last test sets the scene value to 4 on a shared manager, so it is put back for
        // whichever test runs next.
        SceneMgr::get_Instance()->SetSceneValue(0);
    }

    // Executes one action on a fresh run and returns the run's result. The result is set to
    // running first, so what comes back reflects this call alone: in these tests 1 when the slot
    // was carried out, 3 when it hands over, 255 when it ends the run.
    int32_t Act(const Call& call)
    {
        EventScriptRun* run = Runtime::New<EventScriptRun>();
        run->record.actionCalls = Calls({call});
        run->result = EventScriptRun::kRunning;
        Scripts()->GetActions().Execute(*run, 0);
        return run->result;
    }
    // (answer, result) of one condition.
    std::pair<bool, int32_t> Check(const Call& call)
    {
        // A new run for each check keeps the 255 or 3 of one condition from leaking into the next.
        EventScriptRun* run = Runtime::New<EventScriptRun>();
        run->record.conditionCalls = Calls({call});
        run->result = EventScriptRun::kRunning;
        const bool answer = Scripts()->GetConditions().CheckStep(nullptr, *run, StepOf(0, 0));
        return {answer, run->result};
    }
    // Answer and result are checked separately because they vary independently: a false answer can
    // come with 1 (not met), 3 (the server decides) or 255 (bad arguments). The checks don't
    // abort, so one failing row still lets the rest run.
    void ExpectConditions(std::initializer_list<ConditionCase> cases)
    {
        for (const ConditionCase& c : cases)
        {
            const std::pair<bool, int32_t> got = Check(c.call);
            EXPECT_EQ(got.first, c.answer) << c.name;
            EXPECT_EQ(got.second, c.result) << c.name;
        }
    }

    SceneObjectMgr* objects = nullptr;
    SceneActorMgr* actors = nullptr;
    SceneActor* actor = nullptr;
    NuvraEngine::GameObject* model = nullptr;
};

} // namespace

TEST_F(EventSceneActionsTest, ObjectsArePlacedShownHiddenTurnedAndWalked)
{
    // Group 0 placed at (2.5, 0, -1) thousandths, shown and turned; group 1 hidden in place.
    EXPECT_EQ(Act({218, 1, 2, A, A, A, 7, 8, A, A, A, 2500, A, A, A, A, -1000, A, A, A, A, 90000}), 1);
    // The arguments of 218 lie in columns of five groups: modes from a1, ids from a6, x from a11,
    // z from a16, headings from a21. Group 0 is therefore mode 1, id 7, x 2500, z -1000 and
    // heading 90000, which gives 2.5, -1.0 and 90 degrees.
    SceneObject* seven = objects->Find(7);
    SceneObject* eight = objects->Find(8);
    EXPECT_FLOAT_EQ(seven->GetX(), 2.5f);
    EXPECT_FLOAT_EQ(seven->GetZ(), -1.0f);
    EXPECT_EQ(seven->GetHeading(), 90);
    EXPECT_EQ(seven->GetState(), SceneObject::kShown);
    EXPECT_EQ(eight->GetState(), SceneObject::kHidden);
    // A position for an unknown id skips that group only; a group without its id stops the slot.
    EXPECT_EQ(Act({218, 2, 1, A, A, A, 99, 8, A, A, A, 1000, A, A, A, A, 1000}), 1);
    EXPECT_EQ(eight->GetState(), SceneObject::kShown);
    EXPECT_EQ(Act({218, 2, 2, A, A, A, 7}), 1);
    EXPECT_EQ(seven->GetState(), SceneObject::kHidden);
    // Group 1 asked to hide but gave no id, so object 8 stays shown, while group 0, handled before
    // the stop, did hide object 7. The result is still 1.
    EXPECT_EQ(eight->GetState(), SceneObject::kShown);
    EXPECT_EQ(Act({218, 3}), 255);

    // Whole-number thousandths: 2500 walks to 2.0; incomplete groups are skipped.
    EXPECT_EQ(Act({224, A, 1, A, A, A, 7, 8, A, A, A, 2500, 1000, A, A, A, -3999}), 1);
    // The fraction is cut toward zero, not rounded down: 2500 gives 2.0 and -3999 gives -3.0.
    // Object 8 got an x of 1000 but no z, so it never starts a walk.
    EXPECT_FLOAT_EQ(seven->GetWalkX(), 2.0f);
    EXPECT_FLOAT_EQ(seven->GetWalkZ(), -3.0f);
    EXPECT_EQ(eight->GetWalkCount(), 0);
    EXPECT_EQ(Act({224}), 255);

    // Motions by code; codes past 16 are ignored by the object.
    EXPECT_EQ(Act({219, 7, 8, A, A, A, 2, 20}), 1);
    // The motion code is mapped, not stored as it is: code 2 becomes kind 4. Code 20 leaves object
    // 8 at -1, yet the slot still returns 1.
    EXPECT_EQ(seven->GetMotionKind(), 4);
    EXPECT_EQ(eight->GetMotionKind(), -1);
    EXPECT_EQ(Act({219, 7}), 255);
}

TEST_F(EventSceneActionsTest, TheMainActorTurnsWalksAndSpeaks)
{
    struct Case
    {
        const char* name;
        Call call;
        int32_t result;
    };
    // The rows run in order on the same actor and objects, and the checks after the loop read what
    // remains. A rejected row placed after an accepted one therefore also shows that the rejection
    // changed nothing.
    const Case cases[] = {
        {"229 turns to the third heading", {229, 1, 3}, 1},
        {"229 other place hands over", {229, 2, 5}, 3},
        {"229 heading 9 ends", {229, 1, 9}, 255},
        {"229 without a place ends", {229}, 255},
        {"292 over the main actor", {292, 1, 511, 1500}, 1},
        {"292 over objects, absent ids skipped", {292, 2, 502, 30000, A, A, 7, A, 8}, 1},
        {"292 too long ends", {292, 1, 511, 30001}, 255},
        {"292 missing text ends", {292, 1, 999, 100}, 255},
        {"223 walks in another scene", {223, A, 1, A, A, A, 3, 1, 7, A, A, 12000, -3500}, 1},
        {"223 needs its mode", {223, A, 3, A, A, A, 3}, 255},
        {"223 needs its scene", {223, A, 1}, 255},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Act(c.call), c.result) << c.name;
    EXPECT_EQ(actor->GetHeading(), 90);
    EXPECT_EQ(System::String::ToUtf8(actor->GetBubbleText()), "Over here");
    EXPECT_EQ(actor->GetBubbleStyle(), 126);
    // Still 1500 after the row asking for 30001, so a duration over the limit is refused, not
    // clamped; 30000 itself is accepted, as object 7 shows below.
    EXPECT_EQ(actor->GetBubbleDuration(), 1500);
    EXPECT_EQ(System::String::ToUtf8(objects->Find(8)->GetBubbleText()), "Hello");
    EXPECT_EQ(objects->Find(7)->GetBubbleDuration(), 30000);
    ASSERT_EQ(actor->GetWalkCount(), 1);
    // Unlike the walk of 224, this one keeps the fraction: -3500 becomes -3.5.
    EXPECT_FLOAT_EQ(actor->GetWalkTarget()[0], 12.0f);
    EXPECT_FLOAT_EQ(actor->GetWalkTarget()[2], -3.5f);
}

TEST_F(EventSceneActionsTest, SceneConditionsAnswerOrEnd)
{
    // Condition 112 compares this position with two corners in thousandths. With (1000, -2000) and
    // (2000, 0), x 1.5 is within and z -2.0 lies exactly on the edge, which counts as inside.
    // Raising the first x to 1600 puts the actor outside.
    model->get_transform()->set_position(NuvraEngine::Vector3{1.5f, 0.0f, -2.0f});
    // Object 8 stays in the manager but inactive. Condition 122 asks only for presence, so 8 still
    // satisfies it; 129 also looks at activity, so the same object fails there.
    objects->Find(8)->SetActive(false);
    actor->SetDataId(31);
    // In 122, ids start at a10 and the wanted presence at a20: 7 wanted as 1 and 99 wanted as 0
    // both hold, so mode 2 (all) is true. Mode 3 needs one match and mode 1 needs none. Result 3
    // does not fix the answer: 112 gives true with it, 128 gives false.
    ExpectConditions({
        {"112 inside", {112, 1, 1, A, A, A, A, 1000, -2000, 2000, 0}, true, 1},
        {"112 inside, asked outside", {112, 1, 2, A, A, A, A, 1000, -2000, 2000, 0}, false, 1},
        {"112 outside", {112, 1, 2, A, A, A, A, 1600, -2000, 2000, 0}, true, 1},
        {"112 the server decides", {112, 2, 1}, true, 3},
        {"112 without a place", {112, A, 1}, false, 1},
        {"122 all as wanted", {122, 2, A, A, A, A, A, A, A, A, 7, 99, A, A, A, A, A, A, A, A, 1, 0}, true, 1},
        {"122 not all", {122, 2, A, A, A, A, A, A, A, A, 7, 99, A, A, A, A, A, A, A, A, 1, 1}, false, 1},
        {"122 any", {122, 3, A, A, A, A, A, A, A, A, 99, 8, A, A, A, A, A, A, A, A, 1, 1}, true, 1},
        {"122 none", {122, 1, A, A, A, A, A, A, A, A, 99, A, A, A, A, A, A, A, A, A, 1}, true, 1},
        {"122 bad mode ends", {122, 4}, false, 255},
        {"129 present and active", {129, 1, A, A, A, A, A, 7, 1, 1}, true, 1},
        {"129 inactive object", {129, 1, A, A, A, A, A, 8, 1, 1}, false, 1},
        {"129 the opposite sense", {129, 2, A, A, A, A, A, 8, 1, 1}, true, 1},
        {"129 an absent object", {129, 1, A, A, A, A, A, 99, A, 2}, true, 1},
        {"129 a bad clause ends", {129, 1, A, A, A, A, A, 7, 3}, false, 255},
        // 128: the main actor's data id is 31.
        {"128 equal", {128, 1, A, A, A, A, 31, 1}, true, 1},
        {"128 differs", {128, 1, A, A, A, A, 31, 2}, false, 1},
        {"128 non-zero", {128, 1, A, A, A, A, A, 3}, true, 1},
        {"128 a bad test ends", {128, 1, A, A, A, A, 31, 4}, false, 255},
        {"128 the server decides", {128, 5, A, A, A, A, 31, 1}, false, 3},
    });
}

TEST_F(EventSceneActionsTest, TheServerClockIsComparedFieldByField)
{
    // Wednesday 15 March 2023, 12:10.
    DataMgr::get_Instance()->SetServerTime(45000.0 + (12.0 * 60.0 + 10.0) / (24.0 * 60.0) + 1.0 / 86400.0);
    DataMgr::get_Instance()->UpdateServerTime();
    // Weekday is a6 and odd or even day a7. Lower bounds run from a11 as year, month, day, hour,
    // minute, and upper bounds follow from a16 in the same order. Both include their limit: minute
    // 10 and day 15 pass, while an upper hour of 11 fails at 12:10.
    ExpectConditions({
        {"nothing asked", {101}, true, 1},
        {"Wednesday", {101, A, A, A, A, A, 3}, true, 1},
        {"not Thursday", {101, A, A, A, A, A, 4}, false, 1},
        {"an odd day", {101, A, A, A, A, A, A, 1}, true, 1},
        {"not an even day", {101, A, A, A, A, A, A, 2}, false, 1},
        {"at least 2023 and minute 10", {101, A, A, A, A, A, A, A, A, A, A, 2023, A, A, A, 10}, true, 1},
        {"not yet April", {101, A, A, A, A, A, A, A, A, A, A, A, 4}, false, 1},
        {"past hour 11", {101, A, A, A, A, A, A, A, A, A, A, A, A, A, A, A, A, A, A, 11}, false, 1},
        {"at most day 15", {101, A, A, A, A, A, A, A, A, A, A, A, A, A, A, A, A, A, 15}, true, 1},
    });
}

TEST_F(EventSceneActionsTest, TheActivityTimeSpanCountsFromItsStart)
{
    DataMgr::get_Instance()->SetServerTime(45000.5);
    DataMgr::get_Instance()->UpdateServerTime();
    TimedActivityMgr::DestroyInstance();
    // Started 100 seconds before the server's time.
    TimedActivityMgr::get_Instance()->SetStartTime(System::DateTime::FromOADate(45000.5 - 100.0 / 86400.0));
    // With 100 seconds elapsed, the limits of 90 and 110 stay ten seconds clear on either side, so
    // rounding in the day fractions cannot flip an answer.
    ExpectConditions({
        {"more than 90", {141, 1, 90}, true, 1},
        {"not more than 110", {141, 1, 110}, false, 1},
        {"less than 110", {141, 2, 110}, true, 1},
        {"a bad sense ends", {141, 3, 10}, false, 255},
        {"a limit of 65536 ends", {141, 1, 65536}, false, 255},
    });
    // The manager is shared, and an activity left in it could affect scripts started by later
    // tests.
    TimedActivityMgr::DestroyInstance();
}

TEST_F(EventSceneActionsTest, ObjectivesAfterTheScriptAudioAndTheActionDialog)
{
    ObjectiveMgr::DestroyInstance();
    GameAudioMgr::DestroyInstance();
    ObjectiveMgr* objectives = ObjectiveMgr::get_Instance();
    // Just outside the accepted range at both ends; a refused id must also leave no pending
    // request behind.
    for (int32_t bad : {0, 65536, A})
        EXPECT_EQ(Act({199, bad}), 255) << bad;
    EXPECT_EQ(objectives->pendingRequest, 0);
    EXPECT_EQ(Act({199, 42}), 1);
    // The finish of a begun script applies the request once.
    saved.notifyHub(8);
    EXPECT_EQ(objectives->GetSelectCount(), 0);
    saved.notifyHub(9);
    saved.notifyHub(9);
    EXPECT_EQ(objectives->GetSelectCount(), 1);
    EXPECT_EQ(objectives->GetCurrentId(), 42);
    EXPECT_EQ(Act({298}), 1);
    EXPECT_EQ(objectives->pendingRequest, ObjectiveMgr::kNextObjective);
    // No new 8 comes before this 9: the pending request alone is enough for it to be applied.
    saved.notifyHub(9);
    EXPECT_EQ(objectives->GetLastSelectMode(), ObjectiveMgr::kSelectNext);

    GameAudioMgr* audio = GameAudioMgr::get_Instance();
    EXPECT_EQ(Act({273}), 255);
    EXPECT_EQ(Act({273, 12}), 1);
    EXPECT_EQ(Act({273, 12}), 1);
    EXPECT_EQ(Act({273, 2500}), 1);
    EXPECT_EQ(audio->GetMusicId(), 12);
    // The second 273 with 12 does not restart music that is already playing, and 2500 goes to the
    // sounds without replacing it.
    EXPECT_EQ(audio->GetMusicStarts(), 1);
    ASSERT_EQ(audio->GetSoundCount(), 1);
    EXPECT_TRUE(audio->GetSound(0).loop) << "2000-3999 always loop";

    UIMgr::DestroyInstance();
    UIMgr::ClearNavigationStack();
    UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
    NuvraEngine::GameObject* holder = NewObject("Dialog");
    holder->SetActive(false);
    DialogWindow* dialog = holder->AddComponent<DialogWindow>();
    ASSERT_TRUE(ui->RegisterWindow(DialogWindow::kWindowId, dialog));
    NuvraEngine::GameObject* target = NewObject("Window");
    target->SetActive(false);
    ASSERT_TRUE(ui->RegisterWindow(90, target->AddComponent<WindowBase>()));
    EXPECT_EQ(Act({216, 2}), 255);
    EXPECT_EQ(Act({216, 2, 501, A, A, A, 1}), 255) << "mode 1 needs its window";
    EXPECT_EQ(Act({216, 2, 501, A, A, A, 2}), 255) << "mode 2 needs its destination";
    EXPECT_EQ(Act({216, 2, 501, A, A, A, 3}), 1) << "other modes show nothing";
    EXPECT_FALSE(ui->IsWindowVisible(DialogWindow::kWindowId));
    // Two buttons, the right one labelled a4, opening window 90 with the arguments of the moment.
    EXPECT_EQ(Act({216, 2, 501, A, 502, A, 1, A, A, A, A, 90, 5, 6}), 1);
    EXPECT_TRUE(ui->IsWindowVisible(DialogWindow::kWindowId));
    EXPECT_EQ(System::String::ToUtf8(dialog->GetTitle()), "Look out");
    EXPECT_EQ(System::String::ToUtf8(dialog->GetButtonLabel(2)), "Hello");
    EXPECT_FALSE(dialog->IsMiddleButtonShown());
    // Changes the window arguments while the dialog is already open. The check after the press
    // expects 77, not the 5 given with the dialog, so the arguments are read when the button is
    // pressed.
    EXPECT_EQ(Act({272, 91, A, A, A, 77}), 1);
    dialog->PressMessageButton(2);
    EXPECT_TRUE(ui->IsWindowVisible(90));
    EXPECT_EQ(Scripts()->GetWindowArgs()->At(0), 77);

    // Mode 2: the button walks the main actor to destination 9 of the current scene 4; one in
    // another scene, or one the table does not hold, is not travelled to.
    auto* points = System::ArrayOf<ArrivalPointRow>::New(2);
    points->At(0) = ArrivalPointRow{9, 0, 4, 12000, -3500, 0, 0, 0, 0, 0, 0};
    points->At(1) = ArrivalPointRow{10, 0, 5, 1000, 1000, 0, 0, 0, 0, 0, 0};
    DataMgr::get_Instance()->StoreArrivalPointRows(points);
    SceneMgr::get_Instance()->SetSceneValue(4);
    const int32_t walks = actor->GetWalkCount();
    // All three calls return 1, because the destination is only resolved on the press. Row 10 is
    // in scene 5 and 11 has no row, so neither walks. 65536 + 9 is cut to 16 bits and becomes 9,
    // which is the single walk counted below.
    for (int32_t destination : {10, 11, 65536 + 9})
    {
        EXPECT_EQ(Act({216, 2, 501, A, 502, A, 2, A, A, A, A, destination}), 1) << destination;
        dialog->PressMessageButton(2);
    }
    ASSERT_EQ(actor->GetWalkCount(), walks + 1);
    // These are the coordinates of row 9 in thousandths; row 10 would have given 1.0 and 1.0.
    EXPECT_FLOAT_EQ(actor->GetWalkTarget()[0], 12.0f);
    EXPECT_FLOAT_EQ(actor->GetWalkTarget()[2], -3.5f);
    UIMgr::DestroyInstance();
    ObjectiveMgr::DestroyInstance();
}
