// The contact reporters: what a trigger volume posts for interactable objects (an inactive one
// entering is ignored, leaving still reported), objects of the secondary tag and linked object
// colliders (one whose link lost its body posts nothing), and a body watch before and after its
// body is set.
#include "game/world/scene/BodyLink.h"
#include "game/world/scene/BodyWatch.h"
#include "game/world/scene/TagTriggerReporter.h"

#include "engine/core/Objects/TagManager.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/physics/Physics.h"
#include "game/features/events/GameEventHub.h"
#include "game/features/events/SceneObjectEvent.h"
#include "game/world/scene/ActorBody.h"
#include "game/world/scene/ScriptInteraction.h"
#include "tests/game/framework/scene/SceneTestHost.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
// Stores every event as a (kind, target) pair in arrival order, so one comparison checks the
// posts, their order and the absence of extras. Both values are read inside the callback and the
// event pointer itself is not kept.
struct HeardObjectEvents final : IGameEventListener<SceneObjectEvent*>
{
    std::vector<std::pair<int32_t, NuvraEngine::GameObject*>> heard;
    void OnGameEvent(SceneObjectEvent* event) override { heard.emplace_back(event->GetKind(), event->GetTarget()); }
};

class TriggerReportTest : public SceneTest
{
protected:
    TriggerReportTest()
    {
        Nuvra::TagManager& tags = Nuvra::GetTagManager();
        const char* names[] = {ScriptInteraction::kInteractableTag, TagTriggerReporter::kSecondaryTag,
                               BodyLink::kObjectColliderTag};
        // A name the tag manager already knows keeps its id; only a missing one is registered, at
        // kFirstUserTag + 90, 91 or 92 by its place in the array.
        for (int i = 0; i < 3; ++i)
            if (tags.LookUpTagByName(EngineString(names[i])) < 0)
                tags.RegisterTag(Nuvra::TagManager::kFirstUserTag + 90 + i, EngineString(names[i]));
        GameEventHub::get_Instance()->AddListener<SceneObjectEvent*>(&events);
        reporter = NewObject("Volume")->AddComponent<TagTriggerReporter>();
    }
    // The hub was given the address of a member, so it has to be removed here, before that member
    // is destroyed.
    ~TriggerReportTest() override { GameEventHub::get_Instance()->RemoveListener<SceneObjectEvent*>(&events); }

    // Returns the collider rather than the object, because that is what the trigger handlers take.
    // Each call makes a separate object.
    NuvraEngine::Collider* Collider(const char* name, const char* tag)
    {
        NuvraEngine::GameObject* object = NewObject(name);
        object->set_tag(SceneText(tag));
        return object->AddComponent<NuvraEngine::BoxCollider>();
    }

    HeardObjectEvents events;
    // The tests call its enter and exit handlers directly, so no physics step is involved.
    TagTriggerReporter* reporter = nullptr;
};
} // namespace

TEST_F(TriggerReportTest, AVolumeReportsTaggedObjectsComingAndGoing)
{
    NuvraEngine::GameObject* bodyObject = Track(ActorBody::CreateObject());
    // An inactive object's enter is ignored, so the body has to be active for the first call to
    // post.
    bodyObject->SetActive(true);
    bodyObject->set_tag(SceneText(ScriptInteraction::kInteractableTag));
    NuvraEngine::Collider* withBody = bodyObject->AddComponent<NuvraEngine::BoxCollider>();
    NuvraEngine::Collider* chest = Collider("Chest", ScriptInteraction::kInteractableTag);
    NuvraEngine::Collider* zone = Collider("Zone", TagTriggerReporter::kSecondaryTag);
    NuvraEngine::Collider* rock = Collider("Rock", "Untagged");

    // This has to come first: it sets the target that the chest's enter then repeats.
    reporter->OnTriggerEnter(withBody);
    reporter->OnTriggerEnter(chest); // no body: the last target is kept
    reporter->OnTriggerEnter(zone);
    reporter->OnTriggerEnter(rock);
    chest->get_gameObject()->SetActive(false);
    reporter->OnTriggerEnter(chest);
    reporter->OnTriggerExit(chest);
    reporter->OnTriggerExit(zone);
    reporter->OnTriggerExit(rock);
    // Seven of the nine calls could match a tag, and five post: 3 and 4 are enter and exit of an
    // interactable, 5 and 6 those of the secondary tag. The second 3 carries bodyObject, while the
    // chest's exit carries the chest itself although it is inactive.
    const std::vector<std::pair<int32_t, NuvraEngine::GameObject*>> expected = {
        {3, bodyObject}, {3, bodyObject}, {5, zone->get_gameObject()}, {4, chest->get_gameObject()},
        {6, zone->get_gameObject()}};
    EXPECT_EQ(events.heard, expected);
}

TEST_F(TriggerReportTest, ALinkedColliderReportsItsBodyUntilTheBodyIsGone)
{
    NuvraEngine::GameObject* bodyObject = Track(ActorBody::CreateObject());
    auto* body = bodyObject->GetComponent<ActorBody>();
    NuvraEngine::Collider* part = Collider("Part", BodyLink::kObjectColliderTag);
    // The tag alone posts nothing while the object has no BodyLink.
    reporter->OnTriggerEnter(part);
    EXPECT_TRUE(events.heard.empty()) << "no link";
    BodyLink* link = part->get_gameObject()->AddComponent<BodyLink>();
    link->Set(body, nullptr);
    EXPECT_EQ(link->get_Body(), body);
    link->OnTrigger(part); // no trigger: nothing
    reporter->OnTriggerEnter(part);
    reporter->OnTriggerExit(part);
    // Destroyed at once, so the body is already gone at the next enter, while the part keeps its
    // tag and its link.
    NuvraEngine::Object::DestroyImmediate(bodyObject);
    reporter->OnTriggerEnter(part);
    // The target is the body's object, not the part that touched the volume.
    const std::vector<std::pair<int32_t, NuvraEngine::GameObject*>> expected = {{3, bodyObject}, {4, bodyObject}};
    EXPECT_EQ(events.heard, expected);
}

TEST_F(TriggerReportTest, ABodyWatchReportsOnlyWithABody)
{
    BodyWatch* watch = NewObject("Renderer")->AddComponent<BodyWatch>();
    EXPECT_TRUE(watch->IsBodyMissing());
    watch->Report();
    EXPECT_TRUE(events.heard.empty());
    NuvraEngine::GameObject* bodyObject = Track(ActorBody::CreateObject());
    watch->SetBody(bodyObject->GetComponent<ActorBody>());
    // Setting the body leaves the kind at 0 and posts nothing; the single event counted below
    // comes from Report.
    EXPECT_EQ(watch->GetEvent()->GetKind(), 0);
    watch->Report();
    // An assert, since the next line indexes the first element and must not run on an empty list.
    ASSERT_EQ(events.heard.size(), 1u);
    EXPECT_EQ(events.heard[0], std::make_pair(BodyWatch::kReported, bodyObject));
}
