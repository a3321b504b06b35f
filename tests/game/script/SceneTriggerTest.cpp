// Scene triggers: the class each kind attaches (the script's own kind for 0), which contacts fire
// an enter, direct or tagged trigger, the kind filter of the start, the inactive object that never
// fires, the party member who is not the leader, and an area box's trigger from its updates; the
// starts are read back as their completion reports on the loopback server.
#include "engine/core/Objects/TagManager.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/features/party/PartyMgr.h"
#include "game/world/scene/AreaBox.h"
#include "game/world/scene/SceneAreaMgr.h"
#include "game/world/scene/SceneObjectSpawner.h"
#include "game/world/scene/SceneTrigger.h"
#include "tests/game/script/EventScriptTestSupport.h"

using namespace ScriptTest;

namespace
{
// The three scripts differ in their second field, 1, 2 and 3, which is the kind a trigger takes
// from them when it is attached without one: 9201 gives an enter trigger, 9202 a direct one and
// 9203 a tagged one. Swapping two ids would change both the attached class and the contacts that
// can start the script.
constexpr int32_t kEnterScript = 9201;
constexpr int32_t kDirectScript = 9202;
constexpr int32_t kTaggedScript = 9203;

// Turns "did this contact start the script" into a yes or no. The tests call a trigger method
// directly, then Started reads the loopback server's next frame. Each check consumes the frames it
// caused, so a test has to follow a contact that may fire with Started before it makes the next
// one.
class SceneTriggerTest : public ScriptFixture
{
protected:
    SceneTriggerTest()
    {
        // The constructor runs anew for each test while this flag lasts as long as the process, so
        // the scripts are stored by whichever test comes first and the later ones rely on them
        // still being there.
        static bool s_Stored = false;
        if (!s_Stored)
        {
            s_Stored = true;
            // The single step ends the script at once, so a start has already sent its completion
            // report when Started looks for it and no run is left over for the next contact.
            const ScriptSpec::Step ends{255, 0, 0, 0, 255, 255};
            StoreScripts({{kEnterScript, 1, {ends}, {{1}}, {{0}}},
                          {kDirectScript, 2, {ends}, {{1}}, {{0}}},
                          {kTaggedScript, 3, {ends}, {{1}}, {{0}}}});
        }
        Nuvra::TagManager& tags = Nuvra::GetTagManager();
        const char* names[] = {SceneTrigger::kPlayerTag, SceneObjectSpawner::kCharacterTag};
        // The lookup comes first because the tags outlive one fixture: a name that is already
        // known keeps its number. New ones take offsets 80 and 81, apart from the 77 that
        // ScriptInteractionTest uses.
        for (int i = 0; i < 2; ++i)
            if (tags.LookUpTagByName(EngineString(names[i])) < 0)
                tags.RegisterTag(Nuvra::TagManager::kFirstUserTag + 80 + i, EngineString(names[i]));
        // A party left by an earlier test could make the player a member who does not lead, and
        // then no enter trigger would fire. The destructor does the same for the tests that
        // follow.
        PartyMgr::DestroyInstance();
    }
    ~SceneTriggerTest() override { PartyMgr::DestroyInstance(); }

    // A null tag leaves the object untagged, which is how the tests get a contact that is neither
    // player nor character.
    NuvraEngine::GameObject* Tagged(const char* name, const char* tag)
    {
        NuvraEngine::GameObject* object = NewObject(name);
        if (tag != nullptr)
            object->set_tag(System::String::NewUtf8(tag));
        return object;
    }

    // Whether the contact started the script (its completion report went out).
    bool Started(int32_t script)
    {
        // A script that is still running has not completed, so there is no report to wait for.
        if (Scripts()->IsRunning())
            return false;
        NetClient::SetStateFlag(0);
        // The count is taken before the keep-alive goes out, so the wait ends on bytes that arrive
        // after this point. The client answers the keep-alive in any case, which gives the wait an
        // end even when no script started.
        const size_t before = server.ReceivedBytes().size();
        EXPECT_TRUE(server.SendFrame(1, 51, {7, 0, 0, 0}));
        EXPECT_TRUE(NetTest::PumpUntil([&] { return server.ReceivedBytes().size() > before; }));
        // Frames arrive in the order they were sent. A report caused by the contact therefore
        // comes ahead of the keep-alive's answer, and finding the answer (1, 51) first means that
        // nothing was started.
        LoopbackGameServer::ReceivedFrame frame = NextFrame();
        if (frame.group == 1 && frame.subtype == 51)
            return false;
        EXPECT_EQ(frame.body, EndBody(script, 1));
        // Left unread, this answer would be the first frame of the next call, which would then
        // return false for a contact that did fire.
        NextFrame(); // the keep-alive's answer
        return true;
    }
};
} // namespace

TEST_F(SceneTriggerTest, EachKindAttachesItsClassAndKindZeroTakesTheScriptsKind)
{
    struct Case
    {
        int32_t script;
        // The kind passed to Attach. 0 takes the script's own, so 9202 gives 2; another value is
        // used as it is, so 9201 with 200 keeps 200, while 201 and 7 attach nothing.
        uint8_t kind;
        bool attached;
        uint8_t keptKind;
    } cases[] = {
        {kEnterScript, 0, true, 1}, {kDirectScript, 0, true, 2}, {kTaggedScript, 3, true, 3},
        {kEnterScript, 200, true, 200}, {kEnterScript, 201, false, 0}, {kEnterScript, 7, false, 0},
        {4444, 0, false, 0}, // no such script: its kind is 0
    };
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        NuvraEngine::GameObject* object = NewObject("Point");
        SceneTrigger* trigger = nullptr;
        EXPECT_EQ(SceneTrigger::Attach(object, cases[i].script, &trigger, cases[i].kind), cases[i].attached) << i;
        // A refused kind leaves no trace: the out pointer stays null and the object gets no
        // component.
        if (!cases[i].attached)
        {
            EXPECT_EQ(trigger, nullptr) << i;
            EXPECT_EQ(object->GetComponent<SceneTrigger>(), nullptr) << i;
            continue;
        }
        ASSERT_NE(trigger, nullptr) << i;
        EXPECT_EQ(trigger->Kind, cases[i].keptKind) << i;
        // Kind 200 does not take over the script id. The trigger keeps 0 although 9201 was passed.
        EXPECT_EQ(trigger->ScriptId, cases[i].keptKind == 200 ? 0 : cases[i].script) << i;
        SceneTrigger* again = nullptr;
        SceneTrigger::Attach(object, cases[i].script, &again, cases[i].kind);
        EXPECT_EQ(again, trigger) << i << ": the one it has is reused";
    }
    // Built without Attach, a trigger has no kind yet, not even the one its class stands for.
    SceneTrigger* fresh = Runtime::New<DirectTrigger>();
    EXPECT_EQ(fresh->Kind, SceneTrigger::kUnset);
}

TEST_F(SceneTriggerTest, ContactsFireByTagAndNeverOnAnInactiveObject)
{
    NuvraEngine::GameObject* player = Tagged("Player", SceneTrigger::kPlayerTag);
    NuvraEngine::GameObject* npc = Tagged("Npc", SceneObjectSpawner::kCharacterTag);
    NuvraEngine::GameObject* rock = Tagged("Rock", nullptr);
    SceneTrigger* trigger = nullptr;

    NuvraEngine::GameObject* gate = NewObject("Gate");
    ASSERT_TRUE(SceneTrigger::Attach(gate, kEnterScript, &trigger));
    // The cast is unchecked. It holds because no kind was passed and the script's kind 1 chose the
    // EnterTrigger class; the casts further down rest on their script's kind or on the kind given
    // in the same way.
    auto* enter = static_cast<EnterTrigger*>(trigger);
    enter->CheckAndFire(rock);
    EXPECT_FALSE(Started(kEnterScript)) << "not the player";
    enter->CheckAndFire(nullptr);
    EXPECT_FALSE(Started(kEnterScript));
    enter->CheckAndFire(player);
    EXPECT_TRUE(Started(kEnterScript));
    gate->SetActive(false);
    enter->CheckAndFire(player);
    EXPECT_FALSE(Started(kEnterScript)) << "an inactive trigger never fires";
    gate->SetActive(true);
    // Fire is called without the tag check of CheckAndFire, with the contact kind given by hand.
    // It also shows that the gate works again once it is active.
    enter->Fire(player, SceneTrigger::kEnter);
    EXPECT_TRUE(Started(kEnterScript));

    NuvraEngine::GameObject* stone = NewObject("Stone");
    ASSERT_TRUE(SceneTrigger::Attach(stone, kTaggedScript, &trigger));
    auto* tagged = static_cast<TaggedTrigger*>(trigger);
    tagged->OnContact(rock);
    EXPECT_FALSE(Started(kTaggedScript));
    tagged->OnContact(npc);
    EXPECT_TRUE(Started(kTaggedScript)) << "the character tag counts";

    // The start's kind filter: a direct contact (kind 2) does not start a kind-1 script.
    NuvraEngine::GameObject* well = NewObject("Well");
    ASSERT_TRUE(SceneTrigger::Attach(well, kEnterScript, &trigger, SceneTrigger::kDirect));
    static_cast<DirectTrigger*>(trigger)->OnContact(rock);
    EXPECT_FALSE(Started(kEnterScript));
    // Only the script id changes here. The same untagged rock now starts a script, so the earlier
    // refusal came from the script's kind and not from the contact.
    trigger->ScriptId = kDirectScript;
    static_cast<DirectTrigger*>(trigger)->OnContact(rock);
    EXPECT_TRUE(Started(kDirectScript)) << "any contact";
}

TEST_F(SceneTriggerTest, AContactTurnsToFaceACharactersTrigger)
{
    NuvraEngine::GameObject* npc = Tagged("Npc", SceneObjectSpawner::kCharacterTag);
    // Seen from the player at (0, 3, 0) the character lies at (5, -3, 0). With the height dropped
    // that is (1, 0, 0), the forward expected below; with it kept, x would be about 0.86 and y
    // about -0.51.
    npc->get_transform()->set_position(NuvraEngine::Vector3{5, 0, 0});
    NuvraEngine::GameObject* player = Tagged("Player", SceneTrigger::kPlayerTag);
    player->get_transform()->set_position(NuvraEngine::Vector3{0, 3, 0});
    SceneTrigger* trigger = nullptr;
    ASSERT_TRUE(SceneTrigger::Attach(npc, kEnterScript, &trigger));
    static_cast<EnterTrigger*>(trigger)->CheckAndFire(player);
    EXPECT_TRUE(Started(kEnterScript));
    const NuvraEngine::Vector3 forward = player->get_transform()->get_rotation() * NuvraEngine::Vector3{0, 0, 1};
    EXPECT_NEAR(forward.x, 1.0f, 1e-4f);
    EXPECT_NEAR(forward.y, 0.0f, 1e-4f) << "about the vertical axis only";
}

TEST_F(SceneTriggerTest, OnlyThePartysLeaderFiresAnEnterTrigger)
{
    NuvraEngine::GameObject* player = Tagged("Player", SceneTrigger::kPlayerTag);
    SceneTrigger* trigger = nullptr;
    ASSERT_TRUE(SceneTrigger::Attach(NewObject("Gate"), kEnterScript, &trigger));
    PartyMgr* party = PartyMgr::get_Instance();
    PartyMemberRecord leader{};
    leader.slotIndex = 0;
    // Slot 0 holds the leader, and 5555 is not the local player's id, so the player is in a party
    // without leading it. The two assertions after SetMember make sure of that before the contact
    // is tried.
    leader.playerId = 5555;
    party->SetMember(leader, false);
    ASSERT_TRUE(party->IsInParty());
    ASSERT_FALSE(party->IsLeader());
    static_cast<EnterTrigger*>(trigger)->CheckAndFire(player);
    EXPECT_FALSE(Started(kEnterScript)) << "a member who does not lead";
    party->Disband();
    // The same contact fires once the party is gone: a player without a party is not held back as
    // a member who does not lead.
    static_cast<EnterTrigger*>(trigger)->CheckAndFire(player);
    EXPECT_TRUE(Started(kEnterScript));
}

TEST_F(SceneTriggerTest, AnAreaTakesTheTriggerOfItsUpdatesScript)
{
    SceneAreaMgr::DestroyInstance();
    SceneAreaMgr* areas = SceneAreaMgr::get_Instance();
    AreaBox* box = areas->CreateArea(61)->GetBox();
    AreaState update;
    update.x2 = 4000;
    update.z2 = 4000;
    update.interactionId = kEnterScript;
    areas->UpdateArea(61, update);
    // The pointer is kept for the rest of the test, since later updates have to change this
    // trigger in place and not attach another.
    EnterTrigger* trigger = box->GetTrigger();
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->FaceTarget, AreaBox::kTriggerFacing);
    EXPECT_EQ(trigger->TargetId, 61);
    EXPECT_EQ(trigger->ScriptId, kEnterScript);
    update.interactionId = 0;
    areas->UpdateArea(61, update);
    EXPECT_EQ(box->GetTrigger(), trigger);
    EXPECT_EQ(trigger->ScriptId, kEnterScript) << "an id of 0 keeps the script";
    update.interactionId = kTaggedScript;
    areas->UpdateArea(61, update);
    EXPECT_EQ(trigger->ScriptId, kTaggedScript);
    // The contact has the right tag, so the mismatch of kinds alone stops it: the trigger is still
    // an enter trigger although its script is now of kind 3.
    trigger->CheckAndFire(Tagged("Player", SceneTrigger::kPlayerTag));
    EXPECT_FALSE(Started(kTaggedScript)) << "an enter contact does not start a kind-3 script";

    AreaBox* other = areas->CreateArea(62)->GetBox();
    // Unlike area 61, this box has no trigger when it gets its first script, so the script's kind
    // 2 decides the class. The DirectTrigger stays on the object, but GetTrigger hands out enter
    // triggers and returns null.
    other->SetTriggerScript(kDirectScript);
    EXPECT_EQ(other->GetTrigger(), nullptr) << "not an enter trigger: not kept";
    EXPECT_NE(other->get_gameObject()->GetComponent<DirectTrigger>(), nullptr);
    SceneAreaMgr::DestroyInstance();
}
