// The touch check: which taps start an object's script (tag, activity, distance on the ground,
// the interaction radius, the start component), the turn of both to face each other and the
// script's start report on the loopback server.
#include "engine/core/Objects/TagManager.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/world/scene/SceneActor.h"
#include "game/world/scene/SceneActorMgr.h"
#include "game/world/scene/ScriptInteraction.h"
#include "tests/game/script/EventScriptTestSupport.h"

#include <cmath>

using namespace ScriptTest;

namespace
{
constexpr int32_t kTouched = 9112;

// The model stands in for the player and is never moved, so the tests place their objects around
// the origin and the x and z of an object give its distance directly.
class ScriptInteractionTest : public ScriptFixture
{
protected:
    ScriptInteractionTest()
    {
        static bool s_Stored = false;
        if (!s_Stored)
        {
            s_Stored = true;
            StoreScripts({{kTouched, 2, {{255, 0, 0, 0, 255, 255}}, {{1}}, {{0}}}});
        }
        // The game's tag, as its tag settings define it.
        Nuvra::TagManager& tags = Nuvra::GetTagManager();
        if (tags.LookUpTagByName(EngineString(ScriptInteraction::kInteractableTag)) < 0)
            tags.RegisterTag(Nuvra::TagManager::kFirstUserTag + 77, EngineString(ScriptInteraction::kInteractableTag));
        actors = SceneActorMgr::Attach(NewObject("Actors"));
        actor = Runtime::New<SceneActor>();
        model = NewObject("Model");
        actor->SetModel(model, true);
        actors->SetMainActor(actor);
    }
    // The main actor is taken back so that a later test does not measure distances to the model of
    // a finished one.
    ~ScriptInteractionTest() override { actors->SetMainActor(nullptr); }

    // Builds an object 5 units above the ground, so that a check which counted height would find
    // even the nearest one too far away. A radius of 0 adds no ScriptInteractable at all, and
    // without a starter there is no script to start.
    NuvraEngine::GameObject* Touchable(float x, float z, float radius, bool starter)
    {
        NuvraEngine::GameObject* obj = NewObject("Chest");
        obj->set_tag(System::String::NewUtf8(ScriptInteraction::kInteractableTag));
        obj->get_transform()->set_position(NuvraEngine::Vector3{x, 5.0f, z});
        if (radius > 0.0f)
            obj->AddComponent<ScriptInteractable>()->interactionRadius = radius;
        if (starter)
        {
            ScriptStarter* start = obj->AddComponent<ScriptStarter>();
            start->scriptId = kTouched;
            start->source = 6;
            // The id that a restricted player's allowed target is compared with: 41 lets this
            // object through and 40 does not.
            start->ownerId = 41;
        }
        return obj;
    }

    SceneActorMgr* actors = nullptr;
    SceneActor* actor = nullptr;
    NuvraEngine::GameObject* model = nullptr;
};
} // namespace

TEST_F(ScriptInteractionTest, OnlyANearTaggedActiveObjectWithAStarterStartsItsScript)
{
    NuvraEngine::GameObject* untagged = NewObject("Rock");
    NuvraEngine::GameObject* inactive = Touchable(1.0f, 0.0f, 0.0f, true);
    // The object is near, tagged and has a starter, so being inactive is the one thing that can
    // refuse it.
    inactive->SetActive(false);
    struct Case
    {
        const char* name;
        NuvraEngine::GameObject* obj;
        bool started;
    };
    // The distances lie just around the limit of 2.5: (2, 1.6) is about 2.56 away and refused, (2,
    // 1.4) about 2.44 and accepted. 3.9 passes only through its own radius of 4, and 2.4 passes
    // although its radius is 1, because a radius can widen the limit but not narrow it.
    const Case cases[] = {
        {"no object", nullptr, false},
        {"no tag", untagged, false},
        {"inactive", inactive, false},
        {"too far on the ground, whatever its height", Touchable(2.0f, 1.6f, 0.0f, true), false},
        {"within 2.5 at least", Touchable(2.0f, 1.4f, 0.0f, true), true},
        {"within its own radius", Touchable(0.0f, 3.9f, 4.0f, true), true},
        {"a smaller radius counts as 2.5", Touchable(0.0f, 2.4f, 1.0f, true), true},
        {"no starter", Touchable(0.0f, 1.0f, 0.0f, false), false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ScriptInteraction::TryInteract(c.obj), c.started) << c.name;
        EXPECT_FALSE(Scripts()->IsRunning()) << c.name;
    }
    // Each start ended at once (an end mark), reporting its completion.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(NextFrame().body, EndBody(kTouched, 1));
    // Three of the eight cases start, and their reports have been read by now. A further frame
    // would mean that one of the five refused taps had started something.
    ExpectNoFrameBeforeMark();
}

TEST_F(ScriptInteractionTest, TheObjectAndThePlayerTurnToFaceEachOther)
{
    // The object lies at (2, 5, 0) from the player at the origin, so the player has to look along
    // +x and the object along -x. Both forwards must have y 0: with the height kept, the player's
    // x would be about 0.37 instead of 1.
    NuvraEngine::GameObject* obj = Touchable(2.0f, 0.0f, 0.0f, true);
    ASSERT_TRUE(ScriptInteraction::TryInteract(obj));
    const NuvraEngine::Vector3 playerForward =
        model->get_transform()->get_rotation() * NuvraEngine::Vector3{0.0f, 0.0f, 1.0f};
    const NuvraEngine::Vector3 objectForward =
        obj->get_transform()->get_rotation() * NuvraEngine::Vector3{0.0f, 0.0f, 1.0f};
    EXPECT_NEAR(playerForward.x, 1.0f, 1e-4f);
    EXPECT_NEAR(playerForward.y, 0.0f, 1e-4f);
    EXPECT_NEAR(objectForward.x, -1.0f, 1e-4f);
    EXPECT_NEAR(objectForward.y, 0.0f, 1e-4f);
    EXPECT_EQ(NextFrame().body, EndBody(kTouched, 1));

    // Without a main actor model nothing is near.
    actors->SetMainActor(nullptr);
    // The point is the origin itself and the radius 10, so no distance can make this false. It is
    // the missing main actor that does.
    EXPECT_FALSE(ScriptInteraction::IsNearMainActor(NuvraEngine::Vector3{0.0f, 0.0f, 0.0f}, 10.0f));
}

TEST_F(ScriptInteractionTest, ARestrictedPlayerStartsOnlyTheAllowedTargetsScript)
{
    NuvraEngine::GameObject* obj = Touchable(1.0f, 0.0f, 0.0f, true);
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // The tap is the same each time and only the restriction changes: allowed id 40 refuses the
    // object of owner 41, and 41 starts it.
    player->SetInteractionRestriction(true, 40);
    EXPECT_FALSE(ScriptInteraction::TryInteract(obj));
    player->SetInteractionRestriction(true, 41);
    EXPECT_TRUE(ScriptInteraction::TryInteract(obj));
    EXPECT_EQ(NextFrame().body, EndBody(kTouched, 1));
    // With the flag off the id is ignored, so 40 no longer refuses. This also leaves the shared
    // player data unrestricted for the tests that follow.
    player->SetInteractionRestriction(false, 40);
    EXPECT_TRUE(ScriptInteraction::TryInteract(obj));
    EXPECT_EQ(NextFrame().body, EndBody(kTouched, 1));
    ExpectNoFrameBeforeMark();
}
