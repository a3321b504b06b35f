// The one door between the 2D physics module and the installed Box2D library (2.4): every call
// the module makes into the library goes through these functions, so no other file of the module
// includes the library's headers. Bodies, fixtures, joints and contacts are the library's own
// objects, passed as pointers to incomplete types; their user data are the engine components
// (a fixture's its `Collider2D`, a body's its `Rigidbody2D`, none on the ground body).
//
// Where the module was designed for the older 2.3 interface, the bridge keeps the engine's
// contracts on 2.4 as follows:
// - Rope joints are 2.4's distance joint with minimum length 0 and maximum length the rope's
//   length; a frequency and damping ratio become stiffness and damping through the library's
//   `b2LinearStiffness` / `b2AngularStiffness` with the same two bodies.
// - 2.4's chain shapes are one-sided: an edge collider becomes N - 1 two-sided edge fixtures
//   instead of one chain, so that both sides collide (queries and contacts merge per collider).
// - The library's mass reset cannot be changed: after every call here that makes the library
//   reset a body's mass (fixture create and destroy, type and fixed-rotation changes, body
//   creation) the bridge calls the engine's mass hook (`SetMassResetHook`), which puts the
//   engine's mass on the body with `b2Body::SetMassData`. Fixtures of engine bodies are held at
//   density 0 in the library (the engine's density is always 1), so that the library's own
//   mass reset, which asserts on a non-positive inertia far from the body origin, never sees a
//   mass; the hook raises an inertia that float cancellation would leave non-positive.
// - Contacts the engine keeps disabled until their pair separates are flagged here
//   (`SetContactHeldDisabled`) and disabled again in every pre-solve.
// - Of the engine's 13 solver tuning values only the polygon skin radius reaches the library
//   (given with every new polygon and edge shape); the others are compile-time constants of the
//   installed library.
//
// Main thread only, like the rest of the module.
#pragma once

#include "engine/core/Math/Vector2f.h"

#include <cstdint>

class b2World;
class b2Body;
class b2Fixture;
class b2Joint;
class b2Contact;

namespace Physics2DBox2D
{
// What the world tells the module during a step (and `EndContact` also while fixtures go).
class WorldEvents
{
public:
    virtual ~WorldEvents() = default;
    virtual bool ShouldCollide(b2Fixture* a, b2Fixture* b) = 0;
    virtual void BeginContact(b2Contact* contact) = 0;
    virtual void EndContact(b2Contact* contact) = 0;
    virtual void PreSolve(b2Contact* contact) = 0;
};

// ---- World ----
// The installed library's built-in limits of one step: the movement (units) and the rotation
// (radians) a body may make.
float GetBuiltInMaxTranslation();
float GetBuiltInMaxRotation();
// A world with the gravity whose filter and listener forward to `events` (not owned).
b2World* CreateWorld(Vector2f gravity, WorldEvents* events);
void DestroyWorld(b2World* world);
// Iteration counts above 1000 are taken as 1000.
void Step(b2World* world, float dt, int32_t velocityIterations, int32_t positionIterations);
void SetGravity(b2World* world, Vector2f gravity);
Vector2f GetGravity(b2World* world);
int32_t GetBodyCount(b2World* world);
int32_t GetJointCount(b2World* world);
// Wakes every dynamic body whose gravity scale is not 0.
void WakeBodiesUnderGravity(b2World* world);

// ---- Bodies ----
enum BodyType : int32_t
{
    kStaticBody = 0,
    kKinematicBody = 1,
    kDynamicBody = 2,
};

struct BodyDesc
{
    BodyType type = kStaticBody;
    Vector2f position{0, 0};
    float angle = 0;
    float linearDamping = 0;
    float angularDamping = 0;
    float gravityScale = 1;
    bool allowSleep = true;
    bool awake = true;
    bool fixedRotation = false;
    bool bullet = false;
    void* userData = nullptr;
};

// Called after the library reset a body's mass, for bodies with user data.
using MassResetHook = void (*)(b2Body* body, void* userData);
void SetMassResetHook(MassResetHook hook);

// What a refused value belonged to: the user data is a body's, a fixture's or a joint's.
enum RefusedOwner : int32_t
{
    kRefusedBody = 0,
    kRefusedFixture = 1,
    kRefusedJoint = 2,
};
// Called when a value the library cannot take (not finite, or outside the range it accepts) is
// kept from it: `value` names it ("skin radius", "radius", "vertex", ...). The shape or joint is
// then not made; a body or fixture value is replaced by its default. Not called for user data
// null.
using RefusalHook = void (*)(void* userData, RefusedOwner owner, const char* value);
void SetRefusalHook(RefusalHook hook);
// The skin radius range a polygon or edge shape takes.
constexpr float kMinSkinRadius = 0.0001f;
constexpr float kMaxSkinRadius = 1.0f;

b2Body* CreateBody(b2World* world, const BodyDesc& desc);
void DestroyBody(b2World* world, b2Body* body);
void* GetBodyUserData(const b2Body* body);
BodyType GetBodyType(const b2Body* body);
void SetBodyType(b2Body* body, BodyType type);
Vector2f GetPosition(const b2Body* body);
float GetAngle(const b2Body* body);
void SetTransform(b2Body* body, Vector2f position, float angle);
Vector2f GetWorldCenter(const b2Body* body);
Vector2f GetLocalCenter(const b2Body* body);
Vector2f GetLinearVelocity(const b2Body* body);
void SetLinearVelocity(b2Body* body, Vector2f velocity);
float GetAngularVelocity(const b2Body* body);
void SetAngularVelocity(b2Body* body, float velocity);
bool IsAwake(const b2Body* body);
void SetAwake(b2Body* body, bool awake);
bool IsEnabled(const b2Body* body);
bool IsFixedRotation(const b2Body* body);
void SetFixedRotation(b2Body* body, bool fixed);
void SetSleepingAllowed(b2Body* body, bool allowed);
void SetBullet(b2Body* body, bool bullet);
float GetGravityScale(const b2Body* body);
void SetGravityScale(b2Body* body, float scale);
void SetLinearDamping(b2Body* body, float damping);
void SetAngularDamping(b2Body* body, float damping);
float GetMass(const b2Body* body);
float GetInertia(const b2Body* body);
// Rotates a body-local vector into the world.
Vector2f GetWorldVector(const b2Body* body, Vector2f local);
void ApplyForceToCenter(b2Body* body, Vector2f force);
void ApplyLinearImpulse(b2Body* body, Vector2f impulse);
void ApplyTorque(b2Body* body, float torque);
void ApplyAngularImpulse(b2Body* body, float impulse);
// The engine's mass rule: the fixtures (density above 0, not sensors) only place the centre of
// mass and shape the inertia; the body's mass is `mass`. Dynamic bodies only.
void ApplyEngineMass(b2Body* body, float mass);
// Wakes both bodies of every contact on the body except the held-disabled ones.
void WakeTouchingBodies(b2Body* body);
int32_t GetFixtureCount(const b2Body* body);
// The body's fixtures, newest first as the library lists them; returns the count (may exceed
// `capacity`, in which case only `capacity` are written).
int32_t GetFixtures(b2Body* body, b2Fixture** out, int32_t capacity);
// User data of the joints attached to the body (null entries for joints without); the count.
int32_t GetJointUserData(b2Body* body, void** out, int32_t capacity);
int32_t GetBodyJointCount(const b2Body* body);

// ---- Fixtures ----
struct FixtureDesc
{
    float friction = 0.2f;
    float restitution = 0;
    float density = 0;
    bool sensor = false;
    void* userData = nullptr;
};

b2Fixture* CreatePolygonFixture(b2Body* body, const FixtureDesc& desc, const Vector2f* points, int32_t count,
                                float skinRadius);
b2Fixture* CreateCircleFixture(b2Body* body, const FixtureDesc& desc, Vector2f center, float radius);
b2Fixture* CreateEdgeFixture(b2Body* body, const FixtureDesc& desc, Vector2f a, Vector2f b, float skinRadius);
void DestroyFixture(b2Body* body, b2Fixture* fixture);
b2Body* GetFixtureBody(const b2Fixture* fixture);
void* GetFixtureUserData(const b2Fixture* fixture);
bool IsSensor(const b2Fixture* fixture);
bool TestPoint(const b2Fixture* fixture, Vector2f point);
void Refilter(b2Fixture* fixture);
// The polygon skin radius, or the circle's radius.
float GetShapeRadius(const b2Fixture* fixture);
int32_t GetShapeKind(const b2Fixture* fixture);
enum ShapeKind : int32_t
{
    kCircleShape = 0,
    kEdgeShape = 1,
    kPolygonShape = 2,
    kChainShape = 3,
};
// The vertices of a polygon (at most 8) or the two of an edge, in body space; the count.
int32_t GetShapeVertices(const b2Fixture* fixture, Vector2f* out);
Vector2f GetCircleCenter(const b2Fixture* fixture);

// ---- Contacts ----
b2Fixture* GetContactFixtureA(const b2Contact* contact);
b2Fixture* GetContactFixtureB(const b2Contact* contact);
bool IsContactEnabled(const b2Contact* contact);
void SetContactEnabled(b2Contact* contact, bool enabled);
bool IsContactHeldDisabled(const b2Contact* contact);
void SetContactHeldDisabled(b2Contact* contact, bool held);
struct ContactManifold
{
    int32_t pointCount;
    Vector2f normal;
    Vector2f points[2];
    float separations[2];
};
// The contact's world manifold (normal from A to B).
ContactManifold GetWorldManifold(b2Contact* contact);
int32_t GetContactChildIndexA(const b2Contact* contact);
int32_t GetContactChildIndexB(const b2Contact* contact);
float GetContactFriction(const b2Contact* contact);
void SetContactFriction(b2Contact* contact, float friction);
float GetContactRestitution(const b2Contact* contact);
void SetContactRestitution(b2Contact* contact, float restitution);
// The values the library gives a new contact of the two fixtures.
float MixedFriction(const b2Fixture* a, const b2Fixture* b);
float MixedRestitution(const b2Fixture* a, const b2Fixture* b);
// The contacts of a body's contact list, in list order.
int32_t GetBodyContacts(b2Body* body, b2Contact** out, int32_t capacity);
// The centre of the box of a fixture child at its body's pose.
Vector2f GetFixtureBoxCenter(const b2Fixture* fixture, int32_t child);
void ApplyForce(b2Body* body, Vector2f force, Vector2f point);
void ApplyLinearImpulseAt(b2Body* body, Vector2f impulse, Vector2f point);

// ---- Queries ----
// Called per fixture along the segment: -1 ignores it, 0 stops, a fraction clips, 1 goes on.
using RayReport = float (*)(void* context, b2Fixture* fixture, Vector2f point, Vector2f normal, float fraction);
void RayCast(b2World* world, Vector2f start, Vector2f end, RayReport report, void* context);
// Called per fixture whose box meets the box; false stops.
using BoxReport = bool (*)(void* context, b2Fixture* fixture);
void QueryBox(b2World* world, Vector2f lower, Vector2f upper, BoxReport report, void* context);
int32_t GetChildCount(const b2Fixture* fixture);
// The distance between the circle and the fixture's child at its body's pose, radii included.
float CircleDistance(const b2Fixture* fixture, int32_t child, Vector2f center, float radius);
// Time of impact of a circle moving from `start` to `end` against the still fixture child:
// true with `t` when it touches (or, with `acceptOverlap`, when it starts overlapped).
bool CircleTimeOfImpact(const b2Fixture* fixture, int32_t child, Vector2f start, Vector2f end, float radius,
                        float maxTime, bool acceptOverlap, float& t);
// The contact point and the normal (pointing from the fixture towards the circle) of a circle
// at `center` against the fixture child; false when they produce no manifold point.
bool CircleContact(const b2Fixture* fixture, int32_t child, Vector2f center, float radius, Vector2f& point,
                   Vector2f& normal);

// ---- Joints ----
enum JointKind : int32_t
{
    kRevoluteJoint = 1,
    kPrismaticJoint = 2,
    kDistanceJoint = 3,
    kWheelJoint = 7,
    // 2.3's rope: 2.4's distance joint with minimum length 0 and maximum length the rope's.
    kRopeJoint = 10,
};

struct JointDesc
{
    JointKind kind = kRevoluteJoint;
    b2Body* bodyA = nullptr;
    b2Body* bodyB = nullptr;
    void* userData = nullptr;
    bool collideConnected = false;
    Vector2f localAnchorA{0, 0};
    Vector2f localAnchorB{0, 0};
    Vector2f localAxisA{1, 0};
    float referenceAngle = 0;
    // Distance and rope: the length (the rope's maximum).
    float length = 1;
    // Distance (0 Hz: a rigid rod), wheel suspension.
    float frequencyHz = 0;
    float dampingRatio = 0;
    bool enableLimit = false;
    float lower = 0;
    float upper = 0;
    bool enableMotor = false;
    float motorSpeed = 0;
    // Torque for revolute and wheel joints, force for prismatic ones.
    float maxMotor = 0;
};

b2Joint* CreateJoint(b2World* world, const JointDesc& desc);
// What the library holds for a joint, for tests and diagnostics.
struct JointState
{
    int32_t type;
    b2Body* bodyA;
    b2Body* bodyB;
    bool collideConnected;
    float referenceAngle;
    float lower, upper;
    bool enableLimit;
    float motorSpeed;
    float minLength, maxLength, length;
    float stiffness, damping;
    Vector2f localAnchorA, localAnchorB;
};
JointState GetJointState(b2Joint* joint);
// The reference angle of a revolute or prismatic joint; 0 for others.
float GetJointReferenceAngle(b2Joint* joint);
void* GetJointUserData(b2Joint* joint);
// The wheel joint the engine's position constraints use: `body` against `ground` at the anchor
// along the axis, colliding connected, no motor, no spring (damping ratio 0.7).
b2Joint* CreateFreezeJoint(b2World* world, b2Body* ground, b2Body* body, Vector2f anchor, Vector2f axis);
void DestroyJoint(b2World* world, b2Joint* joint);
} // namespace Physics2DBox2D
