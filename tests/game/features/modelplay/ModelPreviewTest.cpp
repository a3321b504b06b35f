// Window 110's model over a model with an engine animator whose controller holds named clips of
// given lengths (the animator's plays and parameter recorded): the load's pose and the hidden
// model, action 1 refusing to restart (the sound repeats), action 2's markers, action 3 lasting at
// least 3 s with the pose frozen after a short clip, a missing clip counting 0 with one warning,
// and action 4's parameter for 3 s.
#include "engine/core/Objects/AddComponent.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/GameObject.h"
#include "engine/core/Objects/Transform.h"
#include "engine/modules/animation/AnimationClip.h"
#include "engine/modules/animation/Animator.h"
#include "engine/modules/animation/AnimatorController.h"
#include "engine/scripting/ScriptingWrappers.h"
#include "engine/scripting/api/animation/Animator.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/data/records/GameConst.h"
#include "game/features/audio/GameAudioMgr.h"
#include "game/features/modelplay/ModelPlayMgr.h"
#include "game/features/modelplay/views/ModelPlayWindow.h"
#include "game/features/modelplay/ModelPreview.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/InternalCallTable.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace
{
// What the preview asked of the animator, in order and as readable text. The recorders are plain
// functions, so the list is at file level, and the fixture's constructor clears it.
std::vector<std::string> s_AnimatorCalls;
// Turns a state's hash back into its name for the list above; a hash that was not entered is
// written as a number, so an unexpected state still shows in a failed comparison.
std::map<int32_t, std::string> s_StateNames;

// Stands in for the animator's Play, so no state really runs. Layer -1 is left out of the text and
// any other is added, so an expected "play Action1" also states that the layer was -1.
void RecordPlay(NuvraEngine::Animator*, int32_t hash, int32_t layer, float)
{
    const auto found = s_StateNames.find(hash);
    s_AnimatorCalls.push_back("play " + (found != s_StateNames.end() ? found->second : std::to_string(hash)) +
                              (layer == -1 ? "" : " layer " + std::to_string(layer)));
}
// Only the parameter under test is written as "param"; another id keeps its number and fails the
// comparison. The value is cut to a whole number, so 2.0 reads "param=2".
void RecordFloat(NuvraEngine::Animator*, int32_t id, float value)
{
    s_AnimatorCalls.push_back((id == GameConst::AnimFloatParamB() ? std::string("param=") : std::to_string(id) + "=") +
                              std::to_string(static_cast<int32_t>(value)));
}

// The test's model loader: the model appears one frame after the load starts.
struct TestModel
{
    // The input: a test sets names and lengths before the load. The fields below are filled by the
    // loader, and the test owns the objects they point to and must destroy them.
    std::vector<std::pair<std::string, float>> clips;
    Nuvra::GameObject* root = nullptr;
    // The animator sits on this child and not on the root, so the preview has to find it below the
    // model it is handed.
    Nuvra::GameObject* body = nullptr;
    Animator* animator = nullptr;
    AnimatorController* controller = nullptr;
    // The controller keeps only the clips' instance ids, so the pointers are held here for the
    // cleanup.
    std::vector<AnimationClip*> made;
    uint16_t loadedId = 0;
} s_Model;

// The load as a coroutine: the first step only waits, the second builds clips, controller and
// objects, hands the finished model to the preview and ends.
class TestModelLoad final : public System::Object, public System::Collections::IEnumerator
{
public:
    TestModelLoad() {}
    TestModelLoad(NuvraEngine::Transform* at, ModelPreview* owner) : parent(at), preview(owner) {}

    bool MoveNext() override
    {
        // Step 1 makes frames 1 and asks for another turn; step 2 makes it 2 and goes on to build.
        if (++frames < 2)
            return true;
        s_Model.controller = static_cast<AnimatorController*>(
            Nuvra::Object::Produce(AnimatorController::kClassID, 0, kMemAnimation, kCreateObjectDefault));
        for (const auto& [name, length] : s_Model.clips)
        {
            auto* clip = static_cast<AnimationClip*>(
                Nuvra::Object::Produce(AnimationClip::kClassID, 0, kMemAnimation, kCreateObjectDefault));
            clip->SetName(name.c_str());
            // The clip has no curves. Its single event at the wanted time gives it its length, and
            // the derived data is reset after the event is added so that the length is worked out
            // anew: 1.0 for Action2 is read back as ClipLength 1.0.
            clip->m_Events.push_back(AnimationEvent{});
            clip->m_Events.back().time = length;
            clip->ResetDerivedData(false);
            s_Model.made.push_back(clip);
            s_Model.controller->m_AnimationClips.push_back(clip->GetInstanceID());
        }
        s_Model.root = CreateGameObjectWithHideFlags("Model", true, 0, nullptr);
        AddComponentWithClassID(*s_Model.root, Nuvra::Transform::kClassID, nullptr, nullptr, nullptr);
        s_Model.body = CreateGameObjectWithHideFlags("Body", true, 0, nullptr);
        AddComponentWithClassID(*s_Model.body, Nuvra::Transform::kClassID, nullptr, nullptr, nullptr);
        s_Model.animator =
            static_cast<Animator*>(AddComponentWithClassID(*s_Model.body, Animator::kClassID, nullptr, nullptr, nullptr));
        // Set once the controller holds all its clips, so the animator never sees a half-filled
        // one.
        s_Model.animator->SetRuntimeAnimatorController(s_Model.controller);
        // The objects are built on the engine side, while the preview works with the scripting
        // side, so it is given their wrappers.
        auto* model = reinterpret_cast<NuvraEngine::GameObject*>(Scripting::WrapperForObject(s_Model.root));
        auto* body = reinterpret_cast<NuvraEngine::GameObject*>(Scripting::WrapperForObject(s_Model.body));
        body->get_transform()->SetParent(model->get_transform(), false);
        model->get_transform()->SetParent(parent, false);
        // Last, because the preview takes the model as it is at this call: the body must already
        // hang below it and the model below its parent.
        preview->OnModelLoaded(ModelPreview::kSlot, model);
        return false;
    }
    System::Object* get_Current() override { return nullptr; }

    static void RegisterClass(Runtime::ClassBuilder<TestModelLoad>& builder)
    {
        builder.Field("parent", &TestModelLoad::parent);
        builder.Field("preview", &TestModelLoad::preview);
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&TestModelLoad::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }

private:
    NuvraEngine::Transform* parent = nullptr;
    ModelPreview* preview = nullptr;
    int32_t frames = 0;
};

System::Collections::IEnumerator* LoadTestModel(NuvraEngine::Transform* parent, uint16_t modelId, ModelPreview* preview)
{
    // Noted when the load is asked for, not when the model appears, so an id still at 0 means that
    // no load was started.
    s_Model.loadedId = modelId;
    return Runtime::New<TestModelLoad>(parent, preview);
}

class ModelPreviewTest : public ApiTest
{
protected:
    ModelPreviewTest()
    {
        // The fixture is built for each test, but the classes and the animator's calls belong to
        // the whole process, so they are registered by the first test only.
        static bool s_Registered = false;
        if (!s_Registered)
        {
            s_Registered = true;
            RegisterModelPlayWindowClasses();
            Runtime::RegisterClass<TestModelLoad, System::Object>(
                Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll"), "", "TestModelLoad");
            Runtime::InternalCallTable::Add("NuvraEngine.Animator::Play", reinterpret_cast<const void*>(&RecordPlay));
            Runtime::InternalCallTable::Add("NuvraEngine.Animator::SetFloatID", reinterpret_cast<const void*>(&RecordFloat));
        }
        // The states the tests expect are hashed with the animator's own function, so the recorded
        // hashes can be matched to these names.
        for (const char* name : {"Action1", "Action2", "Action3", "Action3End", "Happy", "Sad"})
            s_StateNames[NuvraEngine::Animator::StringToHash(System::String::NewUtf8(name))] = name;
        s_AnimatorCalls.clear();
        s_Model = TestModel{};
        s_Model.clips = {{"Action1", 0.4f}, {"Action2", 1.0f}, {"Action3", 1.0f}, {"Action3End", 0.5f}};
        GameAudioMgr::DestroyInstance();
        ModelPlayMgr::DestroyInstance();
        ModelPreview::SetHooks({&LoadTestModel, nullptr});
        UIMgr::ResetStatics();
        UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
        NuvraEngine::GameObject* root = NewObject("UI110ModelPlay");
        window = root->AddComponent<ModelPlayWindow>();
        // The preview shows its markers through the registered window 110, so the window needs
        // these two and its registration. Its OnInit is not run, and the other parts stay unset.
        window->markerA = NewObject("MarkerA", root);
        window->markerB = NewObject("MarkerB", root);
        window->markerA->SetActive(false);
        window->markerB->SetActive(false);
        parent = NewObject("ModelParent", root)->get_transform();
        EXPECT_TRUE(ui->RegisterWindow(ModelPlayWindow::kWindowId, window));
    }
    // The model goes before the clips and the controller, because its animator still uses them.
    // The null check covers a test that has already cleaned up and reset s_Model.
    ~ModelPreviewTest() override
    {
        ModelPreview::SetHooks({});
        if (s_Model.root != nullptr)
            DestroyObjectHighLevel(s_Model.root, true);
        for (AnimationClip* clip : s_Model.made)
            DestroySingleObject(clip);
        if (s_Model.controller != nullptr)
            DestroySingleObject(s_Model.controller);
        UIMgr::ResetStatics();
        GameAudioMgr::DestroyInstance();
        ModelPlayMgr::DestroyInstance();
    }

    // The loaded preview of model index 2.
    ModelPreview* Loaded()
    {
        // The loader needs two steps, and five frames leave room for that. If no model comes, the
        // loop ends anyway and the caller finds GetModel null.
        auto* preview = Runtime::New<ModelPreview>(parent, 2);
        for (int32_t i = 0; i < 5 && preview->GetModel() == nullptr; ++i)
            Frame(0.01);
        return preview;
    }
    // Frames of 10 ms until the preview is idle; the seconds they took.
    double UntilIdle(ModelPreview* preview, std::vector<double>* frozen = nullptr)
    {
        // State 0 is idle. The limit of 1000 frames, 10 s, keeps a preview that never becomes idle
        // from hanging the test. Only time from this call on is counted.
        double seconds = 0.0;
        for (int32_t i = 0; i < 1000 && preview->GetState() != 0; ++i)
        {
            Frame(0.01);
            seconds += 0.01;
            // A frozen pose is a disabled animator. Each such frame adds its time, so front() is
            // the first frozen moment and back() the last.
            if (frozen != nullptr && !s_Model.animator->GetEnabled())
                frozen->push_back(seconds);
        }
        return seconds;
    }
    std::vector<int32_t> Sounds() const
    {
        std::vector<int32_t> ids;
        for (int32_t i = 0; i < GameAudioMgr::get_Instance()->GetSoundCount(); ++i)
            ids.push_back(GameAudioMgr::get_Instance()->GetSound(i).id);
        return ids;
    }

    ModelPlayWindow* window = nullptr;
    NuvraEngine::Transform* parent = nullptr;
};
} // namespace

TEST_F(ModelPreviewTest, TheLoadedModelIsTurnedScaledAndHiddenWithItsAnimatorAndClips)
{
    ModelPreview* preview = Loaded();
    ASSERT_NE(preview->GetModel(), nullptr);
    EXPECT_EQ(s_Model.loadedId, GameConst::FiveValueTableB()->At(2));
    EXPECT_EQ(preview->GetModelId(), GameConst::FiveValueTableB()->At(2));
    NuvraEngine::Transform* transform = preview->GetModel()->get_transform();
    EXPECT_EQ(transform->get_parent(), parent);
    EXPECT_NEAR(transform->get_localScale().x, 200.0f, 1e-3f);
    EXPECT_NEAR(transform->get_localEulerAngles().y, 180.0f, 1e-2f) << "-180 reads back as 180";
    EXPECT_FALSE(preview->GetModel()->get_activeSelf());
    EXPECT_NE(preview->GetAnimator(), nullptr);
    EXPECT_FLOAT_EQ(preview->ClipLength("Action2"), 1.0f);
    preview->SetModelActive(true);
    EXPECT_TRUE(preview->GetModel()->get_activeSelf());

    // An index past the table loads nothing.
    s_Model.loadedId = 0;
    // Two frames follow because that is how long the test's loader takes to deliver; a wrongly
    // started load would have brought its model by then.
    auto* none = Runtime::New<ModelPreview>(parent, 5);
    Frame(0.01);
    Frame(0.01);
    EXPECT_EQ(none->GetModel(), nullptr);
    EXPECT_EQ(s_Model.loadedId, 0);
}

// Action 1 while it plays: the sound again, the animation not; marker A over the clip's length,
// idle 0.7 s later. Action 2 hides marker A and shows B, and does not restart itself.
TEST_F(ModelPreviewTest, ActionsOneAndTwoRefuseToRestartButRepeatTheirSound)
{
    ModelPreview* preview = Loaded();
    preview->PlayAction1();
    Frame(0.01);
    EXPECT_TRUE(window->markerA->get_activeSelf());
    // Asked for twice more while it runs: three sounds, but one "play Action1" in the list.
    preview->PlayAction1();
    preview->PlayAction1();
    EXPECT_EQ(Sounds(), (std::vector<int32_t>{1052, 1052, 1052}));
    EXPECT_EQ(s_AnimatorCalls, (std::vector<std::string>{"play Action1"}));
    const double seconds = UntilIdle(preview);
    // Marker A covers the clip's 0.4 s and the state stays busy for 0.7 s more, 1.1 s in all. The
    // frame run before the measuring started, 0.01 s, falls within the tolerance.
    EXPECT_NEAR(seconds, 0.4 + 0.7, 0.05);
    EXPECT_FALSE(window->markerA->get_activeSelf());

    // Switched on by hand, since action 1 has ended and hidden it. Action 2 hides marker A within
    // the call, whereas marker B is checked after a frame.
    window->markerA->SetActive(true);
    preview->PlayAction2();
    EXPECT_FALSE(window->markerA->get_activeSelf());
    Frame(0.01);
    EXPECT_TRUE(window->markerB->get_activeSelf());
    preview->PlayAction2();
    // Action 1 does not break into a running action 2 either, so the list gains only "play
    // Action2". The total is the clip's 1.0 s plus 0.5 s.
    preview->PlayAction1();
    EXPECT_EQ(s_AnimatorCalls, (std::vector<std::string>{"play Action1", "play Action2"}));
    EXPECT_NEAR(UntilIdle(preview), 1.0 + 0.5, 0.05);
    EXPECT_FALSE(window->markerB->get_activeSelf());
}

// Action 3 lasts at least 3 s: with a 1 s clip and a short second clip (0.5 s) the pose freezes for
// the last second; a 4 s clip needs no freeze at the end; a missing second clip counts 0 (one
// warning) and the pose freezes for the rest.
TEST_F(ModelPreviewTest, ActionThreeLastsAtLeastThreeSecondsWithTheFrozenPoseAfterAShortClip)
{
    struct Case
    {
        std::vector<std::pair<std::string, float>> clips;
        double seconds;
        double lastFrozen; // the last moment the pose was frozen
        std::vector<std::string> plays;
    };
    // Row one: the clips' 1.0 + 0.5 s and 0.5 s between them reach 2.0, and the pose is frozen up
    // to 3.0. Row two: 4.0 + 0.5 + 0.5 is 5.0, already past 3, so only the freeze in the middle is
    // seen, last at 2.2. Row three: the missing clip adds 0, yet its state is still played, and
    // the freeze again fills up to 3.0.
    const Case cases[] = {
        {{{"Action3", 1.0f}, {"Action3End", 0.5f}}, 3.0, 3.0, {"play Action3", "play Action3End"}},
        {{{"Action3", 4.0f}, {"Action3End", 0.5f}}, 5.0, 2.2, {"play Action3", "play Action3End"}},
        {{{"Action3", 1.0f}}, 3.0, 3.0, {"play Action3", "play Action3End"}},
    };
    for (const Case& c : cases)
    {
        // The loader reads the clips when it builds the model, so each row sets them first and
        // loads a preview of its own.
        s_Model = TestModel{};
        s_Model.clips = c.clips;
        ModelPreview* preview = Loaded();
        s_AnimatorCalls.clear();
        // Opened after the load, so only messages from action 3 itself are counted.
        LogCapture log;
        preview->PlayAction3();
        std::vector<double> frozen;
        const double seconds = UntilIdle(preview, &frozen);
        size_t warnings = 0;
        // Each match adds 1. Exactly one warning is expected for the row with a single clip, so
        // repeating it would fail too.
        for (const CapturedMessage& m : log.Messages())
            warnings += m.text.find("has no clip named Action3End") != std::string::npos;
        EXPECT_EQ(warnings, c.clips.size() == 1 ? 1u : 0u);
        EXPECT_NEAR(seconds, c.seconds, 0.06) << c.clips.size() << " clips, first " << c.clips[0].second;
        // Must stop the test here: front() and back() below are undefined on an empty vector.
        ASSERT_FALSE(frozen.empty());
        // The first freeze depends on the first clip alone: 0.5 s into the 1 s clip, 2.0 s into
        // the 4 s one.
        EXPECT_NEAR(frozen.front(), c.clips[0].second * 0.5, 0.03) << "the first freeze at half the clip";
        EXPECT_NEAR(frozen.back(), c.lastFrozen, 0.06);
        EXPECT_TRUE(s_Model.animator->GetEnabled()) << "the animator runs again at the end";
        EXPECT_EQ(s_AnimatorCalls, c.plays);
        DestroyObjectHighLevel(s_Model.root, true);
        for (AnimationClip* clip : s_Model.made)
            DestroySingleObject(clip);
        DestroySingleObject(s_Model.controller);
        // Clears the pointers just destroyed; otherwise the fixture's destructor would destroy the
        // last row's objects a second time.
        s_Model = TestModel{};
    }
}

// Action 4 sets the second parameter to 2 for 3 s; actions 3 and 4 start whatever runs, and the
// reactions play their states.
TEST_F(ModelPreviewTest, ActionFourHoldsTheParameterForThreeSecondsAndTheReactionsPlayTheirStates)
{
    ModelPreview* preview = Loaded();
    preview->PlayAction1();
    // Started with no frame in between, so action 1 is surely still running. The state is 4 at
    // once, and action 4 sets the parameter without playing a state.
    preview->PlayAction4();
    EXPECT_EQ(preview->GetState(), 4);
    Frame(0.01);
    EXPECT_EQ(s_AnimatorCalls, (std::vector<std::string>{"play Action1", "param=2"}));
    // With the frame above this makes 2.91 s, just short of the end; the 20 frames after it reach
    // 3.11 s, when the parameter is back at 0 and the preview idle.
    for (int32_t i = 0; i < 290; ++i)
        Frame(0.01);
    EXPECT_EQ(s_AnimatorCalls.back(), "param=2") << "2.9 s";
    for (int32_t i = 0; i < 20; ++i)
        Frame(0.01);
    EXPECT_EQ(s_AnimatorCalls.back(), "param=0");
    EXPECT_EQ(preview->GetState(), 0);
    EXPECT_EQ(Sounds(), (std::vector<int32_t>{1052, 1055}));

    s_AnimatorCalls.clear();
    // No frame runs between the two calls or before the check: each reaction plays its state
    // within the call, and the second does not wait for the first.
    preview->PlayHappy();
    preview->PlaySad();
    EXPECT_EQ(s_AnimatorCalls, (std::vector<std::string>{"play Happy", "play Sad"}));
}
