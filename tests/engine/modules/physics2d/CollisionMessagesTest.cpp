// Contact records and the 2D collision and trigger messages: the order of enter, stay and exit,
// a contact that begins and ends between two dispatches, sleeping pairs, triggers, the layer
// matrix, several fixture contacts giving one record, and disabled colliders.
#include "engine/modules/physics2d/CollisionListener2D.h"

#include "engine/modules/physics2d/box2d/Box2DBridge.h"
#include "tests/engine/modules/physics2d/Physics2DTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
// Counts exact matches in the shared contact log, whose entries read "receiver:message:other".
int Count(const std::string& entry)
{
    return int(std::count(ContactLog().begin(), ContactLog().end(), entry));
}

// The messages of one name, in order.
std::vector<std::string> Of(const std::string& prefix)
{
    std::vector<std::string> out;
    for (const std::string& entry : ContactLog())
        if (entry.rfind(prefix, 0) == 0)
            out.push_back(entry);
    return out;
}
} // namespace

TEST(CollisionMessagesTest, MessageSequencesOfOnePair)
{
    // One pair setup and the messages expected first on the box's side; later entries are not
    // compared.
    struct Case
    {
        const char* name;
        bool trigger;
        int groundLayer;
        bool ignoreLayers;
        std::vector<std::string> wantFirst;
    };
    const Case cases[] = {
        {"collision", false, 0, false, {"box:CollisionEnter:ground", "box:CollisionStay:ground"}},
        {"trigger", true, 0, false, {"box:TriggerEnter:ground", "box:TriggerStay:ground"}},
        {"ignored layers", false, 8, true, {}},
    };
    for (const Case& c : cases)
    {
        // Each case has its own scene, so the matrix bits cleared for one case do not carry over
        // to the next.
        Physics2DScene scene;
        BoxCollider2D& ground = scene.MakeBox("ground", Vector3f(0, -0.5f, 0), Vector2f(20, 1), false);
        ground.SetIsTrigger(c.trigger);
        ground.GetGameObject().SetLayer(uint32_t(c.groundLayer));
        // The filter reads the word of whichever collider Box2D lists first: clear both.
        if (c.ignoreLayers)
        {
            // For ground layer 8 this clears bit 8 in the word of layer 0, the box's layer, and
            // then bit 0 in the word of layer 8.
            scene.settings.m_LayerCollisionMatrix[0] &= ~(1u << c.groundLayer);
            scene.settings.m_LayerCollisionMatrix[size_t(c.groundLayer)] &= ~1u;
        }
        // The box's bottom is at 0.45 - 0.5 = -0.05, just under the ground's top at 0, so the pair
        // touches from the first step without a fall.
        scene.MakeBox("box", Vector3f(0, 0.45f, 0), Vector2f(1, 1), true);
        scene.Step(3);
        std::vector<std::string> boxSide = Of("box:");
        // Further stays are cut off so that only the leading messages are compared. The min keeps
        // a shorter list from being padded with empty strings. With nothing expected the
        // comparison always holds, so the ignored case also needs the check for an empty log
        // below.
        boxSide.resize(std::min(boxSide.size(), c.wantFirst.size()));
        EXPECT_EQ(boxSide, c.wantFirst) << c.name;
        if (c.ignoreLayers)
            EXPECT_TRUE(ContactLog().empty()) << c.name;
        else
            EXPECT_EQ(Count(std::string("ground:") + (c.trigger ? "TriggerEnter:box" : "CollisionEnter:box")), 1)
                << c.name;
    }
}

TEST(CollisionMessagesTest, BeginAndEndBetweenTwoDispatchesSendEnterThenExit)
{
    Physics2DScene scene;
    BoxCollider2D& ground = scene.MakeBox("ground", Vector3f(0, -0.5f, 0), Vector2f(20, 1), false);
    BoxCollider2D& box = scene.MakeBox("box", Vector3f(0, 0.45f, 0), Vector2f(1, 1), true);
    CollisionListener2D& listener = *GetPhysics2DListener();
    // Drive the listener as the world does inside one step: the contact begins and ends before
    // the dispatch.
    Physics2DBox2D::Step(GetPhysics2DWorld(), 0.02f, 8, 3);
    // Stepping the Box2D world directly leaves out the dispatch, so the record stays in the enter
    // state and can be inspected.
    const ContactRecord2D* record = listener.FindRecord(ground, box);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->state, kContactEnter);
    // At y = 10 the boxes are far apart, so the next step ends the contact. The record must
    // remember both events, or the enter not yet sent would be lost.
    box.GetTransform().SetPosition(Vector3f(0, 10, 0));
    Physics2DBox2D::Step(GetPhysics2DWorld(), 0.02f, 8, 3);
    ASSERT_NE(listener.FindRecord(ground, box), nullptr);
    EXPECT_EQ(listener.FindRecord(ground, box)->state, kContactEnterExit);
    listener.DispatchMessages();
    EXPECT_EQ(Of("box:"), (std::vector<std::string>{"box:CollisionEnter:ground", "box:CollisionExit:ground"}));
    EXPECT_EQ(Of("ground:"), (std::vector<std::string>{"ground:CollisionEnter:box", "ground:CollisionExit:box"}));
    // Once the exit has been sent the record is removed.
    EXPECT_EQ(listener.FindRecord(ground, box), nullptr);
}

TEST(CollisionMessagesTest, SleepingPairsGetNoStayButABodyOnStaticGroundDoes)
{
    Physics2DScene scene;
    scene.MakeBox("ground", Vector3f(0, -0.5f, 0), Vector2f(20, 1), false);
    BoxCollider2D& lower = scene.MakeBox("lower", Vector3f(0, 0.5f, 0), Vector2f(1, 1), true);
    BoxCollider2D& upper = scene.MakeBox("upper", Vector3f(0, 1.5f, 0), Vector2f(1, 1), true);
    // These steps get the enter messages out of the way while the stacked boxes are awake.
    scene.Step(2);
    // Both bodies have to sleep for the pair's stays to stop. The ground box has no Rigidbody2D,
    // so the pair of lower and ground goes on getting stays.
    Physics2DBox2D::SetAwake(lower.GetAttachedRigidbody()->GetBody(), false);
    Physics2DBox2D::SetAwake(upper.GetAttachedRigidbody()->GetBody(), false);
    ContactLog().clear();
    scene.Step();
    EXPECT_EQ(Count("upper:CollisionStay:lower"), 0);
    EXPECT_EQ(Count("lower:CollisionStay:upper"), 0);
    EXPECT_EQ(Count("lower:CollisionStay:ground"), 1) << "one side without a body keeps its stays";
}

TEST(CollisionMessagesTest, DisablingATouchingColliderEndsWithoutExitAndReenablingEntersAgain)
{
    Physics2DScene scene;
    scene.MakeBox("ground", Vector3f(0, -0.5f, 0), Vector2f(20, 1), false);
    BoxCollider2D& box = scene.MakeBox("box", Vector3f(0, 0.45f, 0), Vector2f(1, 1), true);
    scene.Step(2);
    box.SetEnabled(false);
    ContactLog().clear();
    scene.Step(2);
    EXPECT_TRUE(ContactLog().empty());
    // The contact made after enabling is a new one, so an enter is sent again rather than a stay.
    box.SetEnabled(true);
    scene.Step();
    EXPECT_EQ(Count("box:CollisionEnter:ground"), 1);
}

TEST(CollisionMessagesTest, RebuildingATouchingColliderKeepsTheContactAsStays)
{
    Physics2DScene scene;
    scene.MakeBox("ground", Vector3f(0, -0.5f, 0), Vector2f(20, 1), false);
    BoxCollider2D& box = scene.MakeBox("box", Vector3f(0, 0.45f, 0), Vector2f(1, 1), true);
    scene.Step(2);
    ContactLog().clear();
    // A new size replaces the fixture, which ends the old contact and begins another before the
    // next dispatch. The two must cancel out: one stay, with no exit or enter. The log is cleared
    // first, so the original enter is not counted.
    box.SetSize(Vector2f(1.2f, 1));
    scene.Step();
    EXPECT_EQ(Count("box:CollisionEnter:ground"), 0);
    EXPECT_EQ(Count("box:CollisionExit:ground"), 0);
    EXPECT_EQ(Count("box:CollisionStay:ground"), 1);
}

TEST(CollisionMessagesTest, ChangeStopsCallbacksSkipsTheOtherSideOnceTheRecordEnds)
{
    for (bool stop : {true, false})
    {
        Physics2DScene scene;
        scene.settings.m_ChangeStopsCallbacks = stop;
        BoxCollider2D& ground = scene.MakeBox("ground", Vector3f(0, -0.5f, 0), Vector2f(20, 1), false);
        BoxCollider2D& box = scene.MakeBox("box", Vector3f(0, 0.45f, 0), Vector2f(1, 1), true);
        // The lambda captures nothing and can still reach this pointer because it is static. It is
        // set again for every pass of the loop.
        static BoxCollider2D* toDisable = nullptr;
        toDisable = &ground;
        auto* recorder = static_cast<ContactRecorder*>(box.GetGameObject().QueryComponentByClassID(ContactRecorder::kClassID));
        recorder->onMessage = [](const char* message) {
            if (std::string(message) == "CollisionEnter" && toDisable != nullptr)
            {
                toDisable->SetEnabled(false);
                // Clearing the pointer makes the handler act on the first enter only.
                toDisable = nullptr;
            }
        };
        // Box2D orders the pair by creation; find which side is A from the record.
        Physics2DBox2D::Step(GetPhysics2DWorld(), 0.02f, 8, 3);
        const ContactRecord2D* record = GetPhysics2DListener()->FindRecord(ground, box);
        ASSERT_NE(record, nullptr);
        // Read before the dispatch, which can remove the record that the pointer refers to.
        const bool boxIsA = record->colliderA == &box;
        GetPhysics2DListener()->DispatchMessages();
        recorder->onMessage = nullptr;
        const int groundEnters = Count("ground:CollisionEnter:box");
        // Side A gets its message first. If that is the box, it disables the ground before the
        // ground's turn, and the setting then drops the ground's enter. If the ground is A, its
        // enter has already been sent; with the setting off, it is sent in either order.
        if (boxIsA && stop)
            EXPECT_EQ(groundEnters, 0);
        else
            EXPECT_EQ(groundEnters, 1) << stop;
        scene.Step();
        EXPECT_EQ(Count("box:CollisionExit:ground"), 0) << "a disabled collider sends no exit";
    }
}
