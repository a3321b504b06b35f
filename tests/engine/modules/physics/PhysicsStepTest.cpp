/*
 * Builds small scenes of colliders and rigid bodies, advances them by fixed 0.02 s steps and
 * checks where the bodies end up and which messages their listeners recorded. The messages land in
 * one process-wide log, so a test clears it before a phase whose exact messages it compares. A
 * scene object puts back the layer matrix and destroys its game objects when it goes out of scope,
 * which lets cases in a loop start fresh. Simulation steps and the fake frame clock advance
 * separately: only the interpolation and root-motion tests depend on clock time.
 */
#include "tests/engine/modules/physics/PhysicsTestSupport.h"

#include "engine/core/Objects/AnimatorMoveData.h"
#include "engine/core/Objects/MessageData.h"
#include "engine/core/Objects/MessageIdentifier.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace
{
using Messages = std::vector<std::string>;

// Matches the whole "message:other" string that `PhysicsTestScene::Messages` builds, so a bare
// message name without its colon and partner finds nothing.
bool Contains(const Messages& messages, const std::string& text)
{
    return std::find(messages.begin(), messages.end(), text) != messages.end();
}

// The messages with duplicates of neighbours dropped ("Stay" repeats once per step).
Messages Collapsed(Messages messages)
{
    // `std::unique` compares neighbours only: Enter, Stay, Stay, Exit becomes Enter, Stay, Exit,
    // while a second Stay after the Exit would survive. The order of events therefore stays
    // readable.
    messages.erase(std::unique(messages.begin(), messages.end()), messages.end());
    return messages;
}

// The ground's top face is at y 0.5, so a ball of radius 0.5 comes to rest with its centre at 1.0.
// The test then lifts the ball and expects the exit alone.
TEST(PhysicsStepTest, ASphereDroppedOnABoxCollidesAndRestsWithEnterStayExitInOrder)
{
    PhysicsTestScene scene;
    Nuvra::GameObject& ground = scene.MakeGameObject("Ground", Vector3f(0, 0, 0));
    scene.Add<BoxCollider>(ground).SetSize(Vector3f(10, 1, 10));
    Nuvra::GameObject& ball = scene.MakeGameObject("Ball", Vector3f(0, 2, 0));
    scene.Add<SphereCollider>(ball);
    Rigidbody& body = scene.Add<Rigidbody>(ball);
    // Both sides want every collision message (bit 1 "OnCollisionStay", bit 2 enter and exit).
    PhysicsTestScene::Listener(ball).Want(3);
    PhysicsTestScene::Listener(ground).Want(3);

    // 150 steps of 0.02 s are 3 s, enough for the one metre fall and for the velocity to die down.
    scene.Step(150);
    const Vector3f rest = ball.GetTransform().GetPosition();
    EXPECT_NEAR(rest.y, 1.0f, 0.05f) << "the sphere rests on the box's top face";
    EXPECT_LT(Magnitude(body.GetVelocity()), 0.05f);

    Messages ballMessages = PhysicsTestScene::Messages("Ball");
    // `front()` on an empty vector is undefined, so the test stops here if nothing was recorded.
    ASSERT_FALSE(ballMessages.empty());
    EXPECT_EQ(ballMessages.front(), "OnCollisionEnter:Ground");
    EXPECT_TRUE(Contains(ballMessages, "OnCollisionStay:Ground"));
    EXPECT_EQ(Collapsed(PhysicsTestScene::Messages("Ground")).front(), "OnCollisionEnter:Ball");
    // The log holds both receivers, so these checks cover the ball's and the ground's handlers
    // alike.
    for (const PhysicsMessage& m : PhysicsMessageLog())
    {
        EXPECT_TRUE(m.destroyForbidden) << "handlers may not destroy components at once";
        // An exit is left out of the contact count check; enter and stay must carry at least one
        // point.
        if (m.message != "OnCollisionExit")
        {
            EXPECT_GT(m.contacts, 0u) << m.receiver << " " << m.message;
        }
    }
    EXPECT_FALSE(IsImmediateDestroyDisallowed()) << "allowed again after the step";

    // Lifting the ball away ends the contact.
    PhysicsMessageLog().clear();
    body.SetPosition(Vector3f(0, 5, 0));
    // The distance alone ends the contact. The ball's lower side is now at 4.5, four metres above
    // the ground's top face, so one step is enough to lose the pair.
    body.SetVelocity(Vector3f(0, 0, 0));
    scene.Step(1);
    // The whole list is compared, so a Stay sent in the same step as the Exit would fail the test.
    EXPECT_EQ(PhysicsTestScene::Messages("Ball"), Messages{"OnCollisionExit:Ground"});
    EXPECT_EQ(PhysicsTestScene::Messages("Ground"), Messages{"OnCollisionExit:Ball"});
}

// Neither listener calls `Want`, so both masks stay 0. The ball still has to drop from 1.2 to its
// rest height of 1.0, which shows that the missing messages don't come from a missing contact.
TEST(PhysicsStepTest, ObjectsThatWantNoCollisionMessagesGetNone)
{
    PhysicsTestScene scene;
    Nuvra::GameObject& ground = scene.MakeGameObject("Ground", Vector3f(0, 0, 0));
    scene.Add<BoxCollider>(ground).SetSize(Vector3f(10, 1, 10));
    Nuvra::GameObject& ball = scene.MakeGameObject("Ball", Vector3f(0, 1.2f, 0));
    scene.Add<SphereCollider>(ball);
    scene.Add<Rigidbody>(ball);
    scene.Step(30);
    EXPECT_TRUE(PhysicsMessageLog().empty());
    EXPECT_NEAR(ball.GetTransform().GetPosition().y, 1.0f, 0.05f) << "contacts are still solved";
}

// The ball starts inside a unit trigger box. With no bits wanted on either side the enter and exit
// still arrive; only the stay depends on bit 0x200, which the ball alone declares in the second
// pass.
TEST(PhysicsStepTest, TriggersReportEnterThenStayOnlyWhenASideWantsStayThenExit)
{
    for (const bool wantsStay : {false, true})
    {
        SCOPED_TRACE(wantsStay ? "stay wanted" : "stay not wanted");
        PhysicsTestScene scene;
        Nuvra::GameObject& zone = scene.MakeGameObject("Zone", Vector3f(0, 0, 0));
        scene.Add<BoxCollider>(zone).SetIsTrigger(true);
        Nuvra::GameObject& ball = scene.MakeGameObject("Ball", Vector3f(0, 0, 0));
        scene.Add<SphereCollider>(ball).SetRadius(0.25f);
        Rigidbody& body = scene.Add<Rigidbody>(ball);
        // Without gravity the ball stays inside the zone until the test moves it, so the number of
        // stays depends on the number of steps only.
        body.SetUseGravity(false);
        if (wantsStay)
            PhysicsTestScene::Listener(ball).Want(0x200);

        scene.Step(1);
        const Messages expectedEnter = wantsStay ? Messages{"OnTriggerEnter:Zone", "OnTriggerStay:Zone"}
                                                 : Messages{"OnTriggerEnter:Zone"};
        EXPECT_EQ(PhysicsTestScene::Messages("Ball"), expectedEnter) << "enter and stay in the same step";
        // Only the zone's first message is checked, which leaves open whether it also receives the
        // stay that the ball asked for.
        EXPECT_EQ(PhysicsTestScene::Messages("Zone").front(), "OnTriggerEnter:Ball");
        for (const PhysicsMessage& m : PhysicsMessageLog())
            EXPECT_TRUE(m.destroyForbidden) << m.receiver << " " << m.message;

        PhysicsMessageLog().clear();
        scene.Step(2);
        // Two further steps give one stay each when wanted. Otherwise the count is 0, because an
        // enter is not repeated while the overlap lasts.
        EXPECT_EQ(PhysicsTestScene::Messages("Ball").size(), wantsStay ? 2u : 0u);

        PhysicsMessageLog().clear();
        // The zone reaches up to y 0.5, so at y 10 the overlap is gone and the next step reports
        // an exit to both sides, with no stay before it.
        body.SetPosition(Vector3f(0, 10, 0));
        scene.Step(1);
        EXPECT_EQ(PhysicsTestScene::Messages("Ball"), Messages{"OnTriggerExit:Zone"});
        EXPECT_EQ(PhysicsTestScene::Messages("Zone"), Messages{"OnTriggerExit:Ball"});
    }
}

// The ball starts inside the trigger and above the ground, both on layer 8, so a single cleared
// pair of layers has to silence a trigger and a solid contact together.
TEST(PhysicsStepTest, AClearedLayerMatrixBitSuppressesContactsAndTriggers)
{
    PhysicsTestScene scene;
    Nuvra::GameObject& ground = scene.MakeGameObject("Ground", Vector3f(0, 0, 0));
    ground.SetLayer(8);
    scene.Add<BoxCollider>(ground).SetSize(Vector3f(10, 1, 10));
    Nuvra::GameObject& zone = scene.MakeGameObject("Zone", Vector3f(0, 3, 0));
    zone.SetLayer(8);
    scene.Add<BoxCollider>(zone).SetIsTrigger(true);
    // The matrix belongs to the shared manager and outlives this test's objects; the destructor of
    // `PhysicsTestScene` clears the ignored pairs again.
    scene.manager.IgnoreLayerCollision(8, 9, true);
    Nuvra::GameObject& ball = scene.MakeGameObject("Ball", Vector3f(0, 3, 0));
    ball.SetLayer(9);
    scene.Add<SphereCollider>(ball);
    scene.Add<Rigidbody>(ball);
    // The ball asks for collision messages, so an empty log can't be explained by a mask of 0.
    PhysicsTestScene::Listener(ball).Want(3);

    scene.Step(60);
    EXPECT_TRUE(PhysicsMessageLog().empty());
    // The ground spans y -0.5 to 0.5. A ball of radius 0.5 whose centre is below -1.0 has left it
    // completely.
    EXPECT_LT(ball.GetTransform().GetPosition().y, -1.0f) << "the ball fell through the ground";
}

// The body sits on Root and the shape on Child. The receiver is the body's object, but the
// collider passed to the other side is the shape's own, so Zone hears of Child and not of Root.
TEST(PhysicsStepTest, AColliderOnAChildOfABodyReportsToTheBodysObject)
{
    PhysicsTestScene scene;
    Nuvra::GameObject& zone = scene.MakeGameObject("Zone", Vector3f(0, 0, 0));
    scene.Add<BoxCollider>(zone).SetIsTrigger(true);
    Nuvra::GameObject& root = scene.MakeGameObject("Root", Vector3f(0, 0.2f, 0));
    scene.Add<Rigidbody>(root).SetUseGravity(false);
    // The position is a world position set after parenting, so the child lies at the origin
    // although its parent is at y 0.2.
    Nuvra::GameObject& child = scene.MakeGameObject("Child", Vector3f(0, 0, 0), &root);
    SphereCollider& sphere = scene.Add<SphereCollider>(child);
    sphere.SetRadius(0.2f);
    // The expected receivers below make sense only if the sphere is attached to Root's body, so a
    // failure here ends the test.
    ASSERT_EQ(sphere.GetAttachedRigidbody(), root.QueryComponentExact<Rigidbody>());

    scene.Step(1);
    EXPECT_EQ(PhysicsTestScene::Messages("Root"), Messages{"OnTriggerEnter:Zone"});
    EXPECT_TRUE(PhysicsTestScene::Messages("Child").empty()) << "the child is no trigger itself";
    EXPECT_EQ(PhysicsTestScene::Messages("Zone"), Messages{"OnTriggerEnter:Child"});
}

// Three nested objects, two of them with bodies, show that the search goes upwards and stops at
// the nearest active body. The second half checks when a collider's shape is kept, dropped or
// made.
TEST(PhysicsStepTest, ColliderFollowsItsNearestActiveBodyAndParentChanges)
{
    PhysicsTestScene scene;
    Nuvra::GameObject& top = scene.MakeGameObject("Top", Vector3f(0, 0, 0));
    Rigidbody& topBody = scene.Add<Rigidbody>(top);
    Nuvra::GameObject& middle = scene.MakeGameObject("Middle", Vector3f(0, 0, 0), &top);
    Rigidbody& middleBody = scene.Add<Rigidbody>(middle);
    Nuvra::GameObject& leaf = scene.MakeGameObject("Leaf", Vector3f(0, 0, 0), &middle);
    BoxCollider& box = scene.Add<BoxCollider>(leaf);
    EXPECT_EQ(box.GetAttachedRigidbody(), &middleBody);

    middle.SetActive(false);
    // An inactive ancestor's body is skipped for the next active one up.
    EXPECT_EQ(box.FindOwningRigidbody(nullptr), &topBody);

    Nuvra::GameObject& loose = scene.MakeGameObject("Loose", Vector3f(5, 0, 0));
    BoxCollider& other = scene.Add<BoxCollider>(loose);
    EXPECT_EQ(other.GetAttachedRigidbody(), nullptr) << "a static actor of its own";
    // No step runs between the parent change and the check: the collider has to be attached to the
    // new body as soon as `SetParent` returns.
    loose.GetTransform().SetParent(top.GetTransformPtr());
    EXPECT_EQ(other.GetAttachedRigidbody(), &topBody) << "re-parenting moves the shape onto the body";

    // The pointer serves as the shape's identity; an equal pointer after the redundant enable
    // shows that the shape was kept.
    physkit::Shape* shape = other.GetShape();
    other.SetEnabled(true);
    EXPECT_EQ(other.GetShape(), shape) << "enabling an enabled collider rebuilds nothing";
    other.SetEnabled(false);
    EXPECT_EQ(other.GetShape(), nullptr);
    other.SetEnabled(true);
    // Only presence is checked. Comparing with the old pointer would prove nothing, since an
    // allocator may hand out the same address again.
    EXPECT_NE(other.GetShape(), nullptr);
}

// word0 combines the layer in its low bits with flags that follow the wanted messages: layer 5
// gives 0x21405 for mask 2 and 0x21C05 for mask 3. The added 0x800 thus comes from bit 1, the stay
// message.
TEST(PhysicsStepTest, FilterWordsCarryLayerReportsAndColliderIdentity)
{
    PhysicsTestScene scene;
    Nuvra::GameObject& go = scene.MakeGameObject("Box", Vector3f(0, 0, 0));
    go.SetLayer(5);
    BoxCollider& box = scene.Add<BoxCollider>(go);
    // The filter is read with no step in between, so changing the mask has to refresh the shape's
    // filter words at once.
    PhysicsTestScene::Listener(go).Want(2);
    EXPECT_EQ(box.GetShape()->GetSimulationFilterData().word0, 5u | 0x21400u);
    PhysicsTestScene::Listener(go).Want(3);
    EXPECT_EQ(box.GetShape()->GetSimulationFilterData().word0, 5u | 0x21C00u);
    const physkit::FilterData& data = box.GetShape()->GetSimulationFilterData();
    // The collider's address is split over word1 and word3, and joining them has to give back the
    // same pointer.
    EXPECT_EQ(Collider::JoinPointer(data.word1, data.word3), &box);
    EXPECT_EQ(data.word2, 1u) << "static actor";
}
} // namespace

namespace
{
// The share of a fixed step the frame time has gone past the last fixed step.
float FrameFactor(float& elapsed)
{
    // `elapsed` returns the time in seconds and is not clamped; the return value is the share,
    // held within 0 to 1. With a fixed step of 0.02, 0.01 s gives 0.5 and 0.03 s gives 1.
    const Nuvra::TimeManager& time = PhysicsTestClock::Time();
    elapsed = float(time.GetCurTime()) - float(time.GetFixedTime().m_CurFrameTime);
    return std::clamp(elapsed / time.GetFixedDeltaTime(), 0.0f, 1.0f);
}

// Mode 1 blends between the last two stepped poses, mode 2 runs ahead along the velocity, and mode
// 0 drops the record. `Step` doesn't move the clock, so the test sets the frame time itself before
// it interpolates.
TEST(PhysicsStepTest, InterpolatedBodiesBlendTheLastTwoPosesAndTeleportsSkipAFrame)
{
    PhysicsTestScene scene;
    Nuvra::GameObject& go = scene.MakeGameObject("Glider", Vector3f(0, 0, 0));
    scene.Add<SphereCollider>(go);
    Rigidbody& body = scene.Add<Rigidbody>(go);
    body.SetUseGravity(false);
    body.SetInterpolation(1);
    body.SetVelocity(Vector3f(10, 0, 0));
    ASSERT_NE(body.GetInterpolationRecord(), nullptr);

    PhysicsTestClock::Frame();
    scene.Step(1);
    // These two positions are the blend's end points. At 10 m/s they lie about 0.2 apart.
    const float before = go.GetTransform().GetPosition().x;
    scene.Step(1);
    const float after = go.GetTransform().GetPosition().x;
    ASSERT_GT(after, before);
    // The frame half a fixed step past the last fixed step, wherever earlier tests left the clock.
    float elapsed = 0;
    FrameFactor(elapsed);
    // If the clock is `elapsed` past the last fixed step, this puts it 0.03 s past it. `Advance`
    // takes the one fixed step that is due, and 0.01 s remains, a factor of 0.5.
    PhysicsTestClock::Advance(PhysicsTestClock::Time().GetFixedDeltaTime() * 1.5 - elapsed);
    const float factor = FrameFactor(elapsed);
    // The factor must lie clear of both ends; at 0 or 1 the blend would equal one of the two
    // stepped poses and the next check would show nothing.
    ASSERT_GT(factor, 0.1f);
    ASSERT_LT(factor, 0.9f);
    scene.manager.InterpolateBodies();
    EXPECT_NEAR(go.GetTransform().GetPosition().x, before + (after - before) * factor, 1e-4f);

    // Interpolation overwrites the transform with a display pose. Restoring must bring back the
    // last stepped pose exactly, not the blended one.
    scene.manager.RestoreBodyPoses();
    EXPECT_NEAR(go.GetTransform().GetPosition().x, after, 1e-5f) << "the true pose comes back";

    // The transform keeps reading `after` rather than -5 or a point between the two: the
    // interpolation pass skips the body after the jump.
    body.SetPosition(Vector3f(-5, 0, 0));
    scene.manager.InterpolateBodies();
    EXPECT_NEAR(go.GetTransform().GetPosition().x, after, 1e-5f) << "a teleported body is left alone";

    body.SetInterpolation(2);
    // The step ends the skipped frame and writes the new pose to the transform, which gives the
    // extrapolation a fresh starting point.
    scene.Step(1);
    const float stepped = go.GetTransform().GetPosition().x;
    FrameFactor(elapsed);
    // With no time elapsed the extrapolated pose would equal the stepped one. With 0.01 s it lies
    // 0.1 further along x, since the teleport left the velocity at 10.
    ASSERT_GT(elapsed, 0.0f);
    scene.manager.InterpolateBodies();
    EXPECT_NEAR(go.GetTransform().GetPosition().x, stepped + 10 * elapsed, 1e-3f) << "extrapolated along the velocity";

    body.SetInterpolation(0);
    EXPECT_EQ(body.GetInterpolationRecord(), nullptr);
}
} // namespace

namespace
{
// A falling body reports its velocity after each step it moved in, only where a component
// asks for "OnDidVelocityChange" (message bit 0x20); a sleeping body reports nothing.
TEST(PhysicsStepTest, MovedBodiesReportTheirVelocityWhereItIsWanted)
{
    PhysicsTestScene scene;
    Nuvra::GameObject& falling = scene.MakeGameObject("Falling", Vector3f(0, 50, 0));
    scene.Add<SphereCollider>(falling);
    Rigidbody& body = scene.Add<Rigidbody>(falling);
    Nuvra::GameObject& deaf = scene.MakeGameObject("Deaf", Vector3f(10, 50, 0));
    scene.Add<SphereCollider>(deaf);
    scene.Add<Rigidbody>(deaf);
    PhysicsTestScene::Listener(falling).Want(0x20);
    // Deaf falls just like Falling but asks for collision messages only. Nothing lies below either
    // of them, so any entry under its name would be a velocity report it never wanted.
    PhysicsTestScene::Listener(deaf).Want(3);

    scene.Step(5);
    std::vector<float> velocities;
    for (const PhysicsMessage& m : PhysicsMessageLog())
    {
        EXPECT_EQ(m.receiver, "Falling");
        if (m.message == "OnDidVelocityChange")
            velocities.push_back(m.value);
    }
    // One report per step, so five. The check also keeps `back()` below from being called on an
    // empty vector.
    ASSERT_EQ(velocities.size(), 5u);
    for (size_t i = 1; i < velocities.size(); ++i)
        EXPECT_LT(velocities[i], velocities[i - 1]) << "faster each step";
    // The last report equals the velocity the body has after the step, so the handler sees the
    // updated value and not the one from before.
    EXPECT_NEAR(velocities.back(), body.GetVelocity().y, 1e-4f);

    PhysicsMessageLog().clear();
    // The mask still has bit 0x20 set, so the silence that follows comes from the sleep and not
    // from the filter.
    body.Sleep();
    scene.Step(2);
    EXPECT_TRUE(PhysicsMessageLog().empty()) << "a sleeping body is not written back";
}

// A reported pair with more than 16 contact points gives its collision message 16.
TEST(PhysicsStepTest, ACollisionCarriesAtMostSixteenContactPoints)
{
    // The boxes stand 40 m apart, so the simulation makes no contact between them. The pair is
    // built by hand and given to the manager's contact callback, which allows an exact point
    // count.
    PhysicsTestScene scene;
    Nuvra::GameObject& left = scene.MakeGameObject("Left", Vector3f(-20, 0, 0));
    BoxCollider& a = scene.Add<BoxCollider>(left);
    Nuvra::GameObject& right = scene.MakeGameObject("Right", Vector3f(20, 0, 0));
    BoxCollider& b = scene.Add<BoxCollider>(right);
    scene.Add<Rigidbody>(right).SetUseGravity(false);
    // Only Right declares an interest, and the test still expects an enter on both sides of the
    // pair.
    PhysicsTestScene::Listener(right).Want(3);

    physkit::ContactPoint points[20];
    for (int i = 0; i < 20; ++i)
        points[i].position = physkit::Vec3{float(i), 0, 0};
    physkit::ContactPairHeader header;
    // The header's actors are taken from the same shapes the pair names, so the two descriptions
    // of the contact agree.
    header.actors[0] = a.GetShape()->GetActor();
    header.actors[1] = b.GetShape()->GetActor();
    physkit::ContactPair pair;
    pair.shapes[0] = a.GetShape();
    pair.shapes[1] = b.GetShape();
    pair.events = physkit::kPairNotifyTouchFound;
    pair.pointCount = 20;
    pair.points = points;
    physkit::ContactPoint copied[20];
    // The second argument is the capacity of the target buffer: 3 of the 20 points are copied and
    // the count returned is 3.
    EXPECT_EQ(pair.ExtractContacts(copied, 3), 3u) << "the kit copies no more than asked";

    // As the kit reports it while the step's results are fetched.
    scene.manager.OnContact(header, &pair, 1);
    scene.Step(1);
    int enters = 0;
    for (const PhysicsMessage& m : PhysicsMessageLog())
        if (m.message == "OnCollisionEnter")
        {
            ++enters;
            // The pair offers 20 points, so 16 shows the cap at work; a smaller pair would pass
            // without testing it.
            EXPECT_EQ(m.contacts, 16u) << m.receiver;
        }
    EXPECT_EQ(enters, 2) << "both sides of the pair";
}
} // namespace

namespace
{
// Sends the animator's move message and returns its `handled` flag afterwards. The message carries
// a pointer to the local `move`, so a receiver can set the flag in place but must not keep the
// pointer. A call that passes true gets true back unless a receiver clears it.
bool SendRootMotion(Nuvra::GameObject& go, Vector3f delta, Quaternionf rotation, float gravityWeight, bool handled)
{
    AnimatorMoveData move{delta, rotation, gravityWeight, handled};
    MessageData data;
    data.pointerValue = &move;
    // The data's type is taken from the message's own declaration, so the pointer is announced as
    // the kind of argument the receivers registered for.
    data.type = kOnAnimatorMoveBuiltin.parameterType;
    go.SendMessage(kOnAnimatorMoveBuiltin, data);
    return move.handled;
}
} // namespace

TEST(PhysicsStepTest, AnAnimatorsRootMotionMovesTheBody)
{
    PhysicsTestScene scene;
    Nuvra::GameObject& mover = scene.MakeGameObject("Mover", Vector3f(0, 0, 0));
    scene.Add<SphereCollider>(mover);
    Rigidbody& body = scene.Add<Rigidbody>(mover);
    body.SetIsKinematic(true);
    scene.Step(1);
    // A quaternion holds the half angle: sin 0.3 and cos 0.3 describe a turn of 0.6 rad about y.
    const Quaternionf turn(0, std::sin(0.3f), 0, std::cos(0.3f));
    EXPECT_TRUE(SendRootMotion(mover, Vector3f(0.5f, 0, 0.25f), turn, 1, false))
        << "the animator then leaves the transform alone";
    EXPECT_NEAR(body.GetPosition().x, 0.5f, 1e-5f);
    EXPECT_NEAR(body.GetPosition().z, 0.25f, 1e-5f);
    EXPECT_NEAR(body.GetRotation().y, turn.y, 1e-5f);
    // The flag goes in as already true, so the body must ignore the move: x stays 0.5 instead of
    // becoming 3.5.
    SendRootMotion(mover, Vector3f(3, 0, 0), turn, 1, true);
    EXPECT_NEAR(body.GetPosition().x, 0.5f, 1e-5f) << "a move another receiver handled";

    // Dynamic bodies of mass 1 falling at 3 m/s: the step (0.1, 0.5, 0.2) over the frame is the
    // desired velocity. Weight 1 keeps the fall and gravity; weight 0 takes the animation's
    // vertical speed and a force cancels gravity for the step.
    const float inverseDt = PhysicsTestClock::Time().GetInvDeltaTime();
    // The frame length is read from the clock because an earlier test may have left an uneven last
    // frame. For a 0.02 s frame the inverse is 50, so a delta of 0.1 along x asks for 5 m/s and
    // 0.5 along y for 25 m/s.
    const float gravityY = scene.manager.GetGravity().y;
    struct Case
    {
        float gravityWeight, wantY, wantYAfterStep;
    };
    // With weight 1 the fall of -3 stays and the step adds gravity times 0.02. With weight 0 the
    // vertical speed is the same before and after the step, which holds only if gravity is
    // cancelled.
    const Case cases[] = {{1, -3, -3 + gravityY * 0.02f}, {0, 0.5f * inverseDt, 0.5f * inverseDt}};
    float x = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.gravityWeight);
        // Both walkers live in one scene, so `x += 10` places them at 10 and 20, clear of each
        // other and of the mover near the origin.
        Nuvra::GameObject& go = scene.MakeGameObject("Walker", Vector3f(x += 10, 5, 0));
        scene.Add<SphereCollider>(go);
        Rigidbody& walker = scene.Add<Rigidbody>(go);
        walker.SetVelocity(Vector3f(0, -3, 0));
        EXPECT_TRUE(SendRootMotion(go, Vector3f(0.1f, 0.5f, 0.2f), turn, c.gravityWeight, false));
        EXPECT_NEAR(walker.GetVelocity().x, 0.1f * inverseDt, 1e-3f);
        EXPECT_NEAR(walker.GetVelocity().y, c.wantY, 1e-3f);
        EXPECT_NEAR(walker.GetVelocity().z, 0.2f * inverseDt, 1e-3f);
        EXPECT_NEAR(walker.GetRotation().y, turn.y, 1e-5f) << "a dynamic body turns at once";
        scene.Step(1);
        EXPECT_NEAR(walker.GetVelocity().y, c.wantYAfterStep, 1e-2f);
    }
}

// Two touching materials combine by the larger of their two modes (0 average, 1 minimum,
// 2 multiply, 3 maximum): a ball of bounciness 1 dropped on a ground of bounciness 0, and a box
// of friction 1 pushed over a ground of friction 0.
TEST(PhysicsStepTest, TouchingMaterialsCombineByTheLargerMode)
{
    struct Case
    {
        int ballMode, groundMode;
        float lowest, highest; // the bounce's top, or the box's slide
    };
    // The fields are written directly, so `OnAfterLoad` runs last, when they hold their final
    // values. The material belongs to no scene; whoever calls this destroys it.
    auto material = [](float friction, float bounce, int mode) {
        auto* m = Produce<PhysicMaterial>();
        m->dynamicFriction = m->staticFriction = friction;
        m->bounciness = bounce;
        m->frictionCombine = m->bounceCombine = mode;
        m->OnAfterLoad(0);
        return m;
    };
    // A wide ground of the material; a mover of the other, dropped or pushed over it.
    auto ground = [](PhysicsTestScene& scene, PhysicMaterial& m) {
        Nuvra::GameObject& go = scene.MakeGameObject("Ground", Vector3f(0, 0, 0));
        BoxCollider& box = scene.Add<BoxCollider>(go);
        box.SetSize(Vector3f(40, 1, 40));
        // Colliders refer to their material by instance ID and not by pointer.
        box.SetMaterial(m.GetInstanceID());
    };
    // The ball rests at y 1.0 and falls 2 m from y 3. A bounciness of e returns e squared of that
    // height: 0.5 gives a top of 1.0 + 0.25 x 2 = 1.5, 0 leaves it at 1.0, and 1 brings it back to
    // about 3.0.
    const Case bounces[] = {
        {0, 0, 1.3f, 1.8f},  // average: half the speed back
        {1, 0, 0.9f, 1.1f},  // minimum: no bounce
        {2, 0, 0.9f, 1.1f},  // multiply: no bounce
        {3, 0, 2.5f, 3.1f},  // maximum: back up nearly to the start
        {0, 3, 2.5f, 3.1f},  // the ground's larger mode wins
        {3, 1, 2.5f, 3.1f},
    };
    for (const Case& c : bounces)
    {
        SCOPED_TRACE(testing::Message() << "bounce modes " << c.ballMode << " " << c.groundMode);
        PhysicsTestScene scene;
        PhysicMaterial* ballMaterial = material(0.5f, 1, c.ballMode);
        PhysicMaterial* groundMaterial = material(0.5f, 0, c.groundMode);
        ground(scene, *groundMaterial);
        Nuvra::GameObject& ball = scene.MakeGameObject("Ball", Vector3f(0, 3, 0));
        scene.Add<SphereCollider>(ball).SetMaterial(ballMaterial->GetInstanceID());
        scene.Add<Rigidbody>(ball);
        float top = 0;
        bool touched = false;
        for (int i = 0; i < 120; ++i)
        {
            scene.Step(1);
            const float y = ball.GetTransform().GetPosition().y;
            // Heights count only after the ball has come near its contact height of 1.0. Without
            // this flag the starting height of 3 would win as the top in every case.
            touched = touched || y < 1.1f;
            if (touched)
                top = std::max(top, y);
        }
        EXPECT_TRUE(touched);
        EXPECT_GT(top, c.lowest);
        EXPECT_LT(top, c.highest);
        // The scene destroys only the game objects it made, so each pass has to remove its own two
        // materials.
        DestroySingleObject(ballMaterial);
        DestroySingleObject(groundMaterial);
    }

    // The box starts at 5 m/s and slides for 1 s. With gravity near 9.8, friction 0 carries it 5
    // m, friction 1 stops it after 25 / 19.6 = 1.3 m, and friction 0.5 takes it about 2.5 m.
    const Case slides[] = {
        {1, 0, 4.5f, 100},  // minimum: friction 0, the box keeps going
        {3, 0, 0, 1.5f},    // maximum: friction 1, it stops soon
        {0, 0, 1.5f, 4.5f}, // average: half
    };
    for (const Case& c : slides)
    {
        SCOPED_TRACE(testing::Message() << "friction modes " << c.ballMode << " " << c.groundMode);
        PhysicsTestScene scene;
        PhysicMaterial* boxMaterial = material(1, 0, c.ballMode);
        PhysicMaterial* groundMaterial = material(0, 0, c.groundMode);
        ground(scene, *groundMaterial);
        Nuvra::GameObject& box = scene.MakeGameObject("Box", Vector3f(0, 1, 0));
        scene.Add<BoxCollider>(box).SetMaterial(boxMaterial->GetInstanceID());
        Rigidbody& body = scene.Add<Rigidbody>(box);
        // Ten steps let the box settle on the ground before it is pushed, so the measured slide
        // starts from a resting contact.
        scene.Step(10);
        body.SetVelocity(Vector3f(5, 0, 0));
        scene.Step(50);
        const float slide = box.GetTransform().GetPosition().x;
        EXPECT_GT(slide, c.lowest);
        EXPECT_LT(slide, c.highest);
        DestroySingleObject(boxMaterial);
        DestroySingleObject(groundMaterial);
    }
}

// Explicit mass properties: a centre of mass beyond the foot tips a standing post over while the
// body's pose and its shape stay where they were; the inertia turns with its rotation; a
// re-made actor keeps them; a flat inertia is refused with the message.
TEST(PhysicsStepTest, ExplicitMassPropertiesMoveTheCentreAndTurnTheInertia)
{
    // The post is 0.4 wide, so its foot ends 0.2 from the middle. A mass centre at x 0.6 lies
    // outside that and tips it; the automatic centre lies above the foot and the post stands.
    for (const bool offCentre : {false, true})
    {
        SCOPED_TRACE(offCentre ? "centre beyond the foot" : "centre at the middle");
        PhysicsTestScene scene;
        Nuvra::GameObject& ground = scene.MakeGameObject("Ground", Vector3f(0, -0.5f, 0));
        scene.Add<BoxCollider>(ground).SetSize(Vector3f(20, 1, 20));
        Nuvra::GameObject& post = scene.MakeGameObject("Post", Vector3f(0, 1, 0));
        BoxCollider& box = scene.Add<BoxCollider>(post);
        box.SetSize(Vector3f(0.4f, 2, 0.4f));
        Rigidbody& body = scene.Add<Rigidbody>(post);
        EXPECT_TRUE(body.HasAutomaticMassProperties());
        Vector3f centreBefore, extentsBefore;
        // The bounds are taken before the change, so the later comparison shows whether moving the
        // mass centre shifted the shape.
        box.GetWorldBounds(centreBefore, extentsBefore);
        if (offCentre)
        {
            // Setting a centre by hand also ends the automatic computation, as the next check
            // shows.
            body.SetMassCenter(Vector3f(0.6f, 0.5f, 0));
            EXPECT_FALSE(body.HasAutomaticMassProperties());
            EXPECT_FLOAT_EQ(body.GetMassCenter().x, 0.6f);
            EXPECT_NEAR(Magnitude(body.GetPosition() - Vector3f(0, 1, 0)), 0, 1e-5f) << "the body stays put";
            Vector3f centre, extents;
            box.GetWorldBounds(centre, extents);
            EXPECT_NEAR(Magnitude(centre - centreBefore), 0, 1e-5f) << "and so does its shape";
        }
        scene.Step(150);
        // The y part of the turned up axis is the cosine of the tilt: below 0.3 means more than
        // about 72 degrees, above 0.999 less than about 3.
        const Vector3f up = RotateVectorByQuat(body.GetRotation(), Vector3f(0, 1, 0));
        if (offCentre)
        {
            EXPECT_LT(up.y, 0.3f) << "it fell over";
        }
        else
        {
            EXPECT_GT(up.y, 0.999f) << "it stands";
        }
    }

    {
        // Automatic: the solids of the body and its children, not its triggers, put the centre.
        PhysicsTestScene scene;
        Nuvra::GameObject& root = scene.MakeGameObject("Root", Vector3f(0, 20, 0));
        scene.Add<BoxCollider>(root);
        Rigidbody& body = scene.Add<Rigidbody>(root);
        Nuvra::GameObject& side = scene.MakeGameObject("Side", Vector3f(2, 20, 0), &root);
        scene.Add<BoxCollider>(side);
        // If the trigger counted, its place at x -5 would pull the centre away from 1, the middle
        // between the cubes at 0 and 2.
        Nuvra::GameObject& zone = scene.MakeGameObject("Zone", Vector3f(-5, 20, 0), &root);
        scene.Add<SphereCollider>(zone).SetIsTrigger(true);
        EXPECT_TRUE(body.HasAutomaticMassProperties());
        EXPECT_NEAR(body.GetMassCenter().x, 1, 1e-4f);
        // The centre is given relative to the body, so y is 0 although the objects are at height
        // 20.
        EXPECT_NEAR(body.GetMassCenter().y, 0, 1e-4f);
        // Two unit cubes of 1 kg together: 1/6 about x, 1/6 + 2 x 0.5 x 1 about y and z.
        const Vector3f inertia = body.GetInertiaTensor();
        EXPECT_NEAR(inertia.x, 1.0f / 6, 1e-3f);
        EXPECT_NEAR(inertia.y, 1.0f / 6 + 1, 1e-3f);
        EXPECT_NEAR(inertia.z, 1.0f / 6 + 1, 1e-3f);
        EXPECT_NEAR(body.GetPosition().x, 0, 1e-5f) << "the body's pose is its own object's";
    }

    PhysicsTestScene scene;
    Nuvra::GameObject& spinner = scene.MakeGameObject("Spinner", Vector3f(0, 50, 0));
    scene.Add<SphereCollider>(spinner);
    Rigidbody& body = scene.Add<Rigidbody>(spinner);
    body.SetUseGravity(false);
    body.SetAngularDrag(0);
    // Moment 1 about x and 100 about y and z: a push about y shows by its result which principal
    // axis points that way.
    body.SetInertiaTensor(Vector3f(1, 100, 100));
    EXPECT_FALSE(body.HasAutomaticMassProperties());
    // In mode 1 the value acts as an impulse and isn't multiplied by the step time: 10 / 100 gives
    // 0.1 rad/s, where a plain torque over 0.02 s would give 0.002.
    body.AddTorque(Vector3f(0, 10, 0), 1);
    scene.Step(1);
    EXPECT_NEAR(body.GetAngularVelocity().y, 0.1f, 0.01f) << "the heavy axis along y";
    // The spin is cleared so that the second push is measured from zero and not added to the
    // first.
    body.SetAngularVelocity(Vector3f(0, 0, 0));
    // The light principal axis turned onto y.
    const float h = std::sqrt(0.5f);
    // With h as both z and w this is a quarter turn about z, which takes the x axis onto y. The
    // same push now meets moment 1 and gives 10 rad/s.
    body.SetInertiaTensorRotation(Quaternionf(0, 0, h, h));
    body.AddTorque(Vector3f(0, 10, 0), 1);
    scene.Step(1);
    EXPECT_NEAR(body.GetAngularVelocity().y, 10, 0.5f) << "the light axis along y";

    // A re-made actor keeps the explicit values.
    body.CreateActor(false);
    body.CreateActor(true);
    EXPECT_FLOAT_EQ(body.GetInertiaTensor().y, 100);
    EXPECT_NEAR(body.GetInertiaTensorRotation().z, h, 1e-5f);

    // The capture starts right before the refused call, and one component of 0 is enough for the
    // refusal. The earlier values must survive it.
    LogCapture capture;
    body.SetInertiaTensor(Vector3f(1, 0, 1));
    EXPECT_EQ(CountMessages(capture, "Inertia tensor must be larger then zero in all coordinates."), 1);
    EXPECT_FLOAT_EQ(body.GetInertiaTensor().y, 100) << "the tensor stays";
}
