/*
 * Wraps Box2D behind free functions that take engine vectors and descriptors, so callers need no
 * library headers to drive it. Values that Box2D would assert on are dropped, replaced or refused
 * before they reach it, and refusals of objects that carry user data go to a hook. Calls that make
 * the library recompute a body's mass, or that change its fixtures, end in `AfterMassReset`, which
 * lets the engine put its own mass back. A record per world ties the world to the forwarder of its
 * contact events, while the hooks and the set of held contacts are shared by all worlds.
 */
#include "engine/modules/physics2d/box2d/Box2DBridge.h"

#include <box2d/b2_distance.h>
#include <box2d/b2_time_of_impact.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace Physics2DBox2D
{
// Box2D's cap on movement within one step, fixed when the library is built. The speed limit it
// implies depends on the step: a cap of 2 units at 50 steps per second allows 100 units per
// second.
float GetBuiltInMaxTranslation()
{
    return b2_maxTranslation;
}

float GetBuiltInMaxRotation()
{
    return b2_maxRotation;
}

namespace
{
b2Vec2 ToB2(Vector2f v)
{
    return b2Vec2(v.x, v.y);
}

Vector2f FromB2(const b2Vec2& v)
{
    return Vector2f(v.x, v.y);
}

// Both hooks are process-wide and may stay null, in which case the call is skipped.
MassResetHook gMassResetHook = nullptr;
RefusalHook gRefusalHook = nullptr;

void Refuse(void* userData, RefusedOwner owner, const char* value)
{
    // Objects without user data have no owner to name, so their bad values are replaced or
    // rejected silently.
    if (gRefusalHook != nullptr && userData != nullptr)
        gRefusalHook(userData, owner, value);
}

// The density of every engine fixture.
constexpr float kEngineFixtureDensity = 1.0f;

// The library asserts on values that are not finite (and on negative dampings): every value
// that comes from outside data is checked here before it reaches it.
bool Finite(float v)
{
    return std::isfinite(v);
}

bool Finite(Vector2f v)
{
    return std::isfinite(v.x) && std::isfinite(v.y);
}

float Damping(float v)
{
    return v >= 0.0f && std::isfinite(v) ? v : 0.0f;
}

// Contacts held disabled until their fixtures separate; a contact leaves the set at its end.
std::unordered_set<const b2Contact*>& HeldContacts()
{
    // Keyed by address, so an entry must go before Box2D frees the contact: a later contact may
    // get the same address and would start out disabled.
    static std::unordered_set<const b2Contact*> held;
    return held;
}

// Must follow each library call that may have recomputed the mass, since Box2D derives it from
// fixture densities and overwrites what the engine set. Only dynamic bodies with user data are
// passed on; the ground body and static or kinematic bodies have no engine mass to restore.
void AfterMassReset(b2Body* body)
{
    void* user = reinterpret_cast<void*>(body->GetUserData().pointer);
    if (gMassResetHook != nullptr && user != nullptr && body->GetType() == b2_dynamicBody)
        gMassResetHook(body, user);
}

// Serves as both contact listener and contact filter of one world and passes the calls to the
// engine's `WorldEvents`, which it does not own. It also enforces the held contacts on the way.
class EventForwarder final : public b2ContactListener, public b2ContactFilter
{
public:
    explicit EventForwarder(WorldEvents* events) : m_Events(events) {}
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return m_Events->ShouldCollide(a, b); }
    void BeginContact(b2Contact* contact) override { m_Events->BeginContact(contact); }
    void EndContact(b2Contact* contact) override
    {
        m_Events->EndContact(contact);
        // Erased after forwarding, so the handler can still ask `IsContactHeldDisabled` about the
        // ending contact.
        HeldContacts().erase(contact);
    }
    void PreSolve(b2Contact* contact, const b2Manifold*) override
    {
        // Box2D enables a contact again on each update, so a single `SetEnabled(false)` would last
        // one step; the hold is renewed here. It comes before forwarding, so the handler sees the
        // contact disabled and has the last word.
        if (HeldContacts().count(contact) != 0)
            contact->SetEnabled(false);
        m_Events->PreSolve(contact);
    }

private:
    WorldEvents* m_Events;
};

// The forwarder lives beside the world; the world's user data cannot carry it, so a small owner
// record is kept per world.
struct WorldRecord
{
    // Must stay the first member, as `RecordOf` turns the world's address back into the record's.
    b2World world;
    EventForwarder forwarder;
    WorldRecord(Vector2f gravity, WorldEvents* events) : world(ToB2(gravity)), forwarder(events) {}
};

WorldRecord* RecordOf(b2World* world)
{
    // `world` is the record's first member.
    return reinterpret_cast<WorldRecord*>(world);
}
} // namespace

b2World* CreateWorld(Vector2f gravity, WorldEvents* events)
{
    // The caller owns the world until `DestroyWorld`. `events` is only borrowed and must outlive
    // it. The record is on the heap and never moves, so the forwarder's address given to Box2D
    // stays valid.
    WorldRecord* record = new WorldRecord(gravity, events);
    record->world.SetContactListener(&record->forwarder);
    record->world.SetContactFilter(&record->forwarder);
    return &record->world;
}

void DestroyWorld(b2World* world)
{
    // The world is part of the record's allocation, so deleting the `b2World` pointer directly
    // would free the wrong object.
    delete RecordOf(world);
}

void Step(b2World* world, float dt, int32_t velocityIterations, int32_t positionIterations)
{
    // Written as a negated comparison so that NaN is rejected as well. A zero step does nothing at
    // all: no contacts are updated and no events are sent.
    if (!(dt > 0.0f) || !Finite(dt))
        return;
    // Stored counts are outside data: two billion iterations would stall the frame.
    constexpr int32_t kMaxIterations = 1000;
    world->Step(dt, std::min(velocityIterations, kMaxIterations), std::min(positionIterations, kMaxIterations));
}

void SetGravity(b2World* world, Vector2f gravity)
{
    // A bad value leaves the previous gravity in force.
    if (!Finite(gravity))
        return;
    world->SetGravity(ToB2(gravity));
}

Vector2f GetGravity(b2World* world)
{
    return FromB2(world->GetGravity());
}

int32_t GetBodyCount(b2World* world)
{
    return world->GetBodyCount();
}

int32_t GetJointCount(b2World* world)
{
    return world->GetJointCount();
}

void WakeBodiesUnderGravity(b2World* world)
{
    // Changing gravity does not wake sleeping bodies in Box2D, so a resting body would ignore the
    // new direction until something touched it. Bodies with gravity scale 0 are unaffected by
    // gravity and may sleep on.
    for (b2Body* body = world->GetBodyList(); body != nullptr; body = body->GetNext())
        if (body->GetType() == b2_dynamicBody && body->GetGravityScale() != 0.0f)
            body->SetAwake(true);
}

void SetMassResetHook(MassResetHook hook)
{
    gMassResetHook = hook;
}

void SetRefusalHook(RefusalHook hook)
{
    gRefusalHook = hook;
}

b2Body* CreateBody(b2World* world, const BodyDesc& desc)
{
    b2BodyDef def;
    // A plain cast, here and in `GetBodyType`, so the values of `BodyType` must match those of
    // `b2BodyType`.
    def.type = b2BodyType(desc.type);
    // Reports a bad value and returns the verdict, so it can either select a fallback or, as for
    // the drags, only report. The body is created in any case.
    auto check = [&desc](bool good, const char* value)
    {
        if (!good)
            Refuse(desc.userData, kRefusedBody, value);
        return good;
    };
    def.position = check(Finite(desc.position), "position") ? ToB2(desc.position) : b2Vec2(0, 0);
    def.angle = check(Finite(desc.angle), "angle") ? desc.angle : 0.0f;
    check(Damping(desc.linearDamping) == desc.linearDamping, "linear drag");
    check(Damping(desc.angularDamping) == desc.angularDamping, "angular drag");
    def.linearDamping = Damping(desc.linearDamping);
    def.angularDamping = Damping(desc.angularDamping);
    // Falls back to 1 rather than 0, so a body with a bad scale still falls normally.
    def.gravityScale = check(Finite(desc.gravityScale), "gravity scale") ? desc.gravityScale : 1.0f;
    def.allowSleep = desc.allowSleep;
    def.awake = desc.awake;
    def.fixedRotation = desc.fixedRotation;
    def.bullet = desc.bullet;
    def.userData.pointer = reinterpret_cast<uintptr_t>(desc.userData);
    b2Body* body = world->CreateBody(&def);
    // The hook runs before this function returns, when the owner cannot have stored the new
    // pointer yet; that is why it receives the body as an argument.
    AfterMassReset(body);
    return body;
}

void DestroyBody(b2World* world, b2Body* body)
{
    // Box2D also destroys the body's fixtures, contacts and attached joints. `CreateWorld`
    // installs no destruction listener, so nobody is told about the joints: pointers to them are
    // dead after this call and must not go to `DestroyJoint`.
    world->DestroyBody(body);
}

void* GetBodyUserData(const b2Body* body)
{
    return reinterpret_cast<void*>(const_cast<b2Body*>(body)->GetUserData().pointer);
}

BodyType GetBodyType(const b2Body* body)
{
    return BodyType(body->GetType());
}

void SetBodyType(b2Body* body, BodyType type)
{
    // An unchanged type returns early, so the mass hook does not run for nothing.
    if (body->GetType() == b2BodyType(type))
        return;
    body->SetType(b2BodyType(type));
    AfterMassReset(body);
}

Vector2f GetPosition(const b2Body* body)
{
    return FromB2(body->GetPosition());
}

float GetAngle(const b2Body* body)
{
    return body->GetAngle();
}

void SetTransform(b2Body* body, Vector2f position, float angle)
{
    // A non-finite pose is ignored as a whole: a good position with a NaN angle does not move the
    // body. Velocities are kept on a teleport.
    if (!Finite(position) || !Finite(angle))
        return;
    body->SetTransform(ToB2(position), angle);
}

Vector2f GetWorldCenter(const b2Body* body)
{
    return FromB2(body->GetWorldCenter());
}

Vector2f GetLocalCenter(const b2Body* body)
{
    return FromB2(body->GetLocalCenter());
}

Vector2f GetLinearVelocity(const b2Body* body)
{
    return FromB2(body->GetLinearVelocity());
}

void SetLinearVelocity(b2Body* body, Vector2f velocity)
{
    if (!Finite(velocity))
        return;
    body->SetLinearVelocity(ToB2(velocity));
}

float GetAngularVelocity(const b2Body* body)
{
    return body->GetAngularVelocity();
}

void SetAngularVelocity(b2Body* body, float velocity)
{
    if (!Finite(velocity))
        return;
    body->SetAngularVelocity(velocity);
}

bool IsAwake(const b2Body* body)
{
    return body->IsAwake();
}

void SetAwake(b2Body* body, bool awake)
{
    body->SetAwake(awake);
}

bool IsEnabled(const b2Body* body)
{
    return body->IsEnabled();
}

bool IsFixedRotation(const b2Body* body)
{
    return body->IsFixedRotation();
}

void SetFixedRotation(b2Body* body, bool fixed)
{
    if (body->IsFixedRotation() == fixed)
        return;
    // Box2D also clears the angular velocity and recomputes the mass here, hence the hook
    // afterwards and the early return when nothing changes.
    body->SetFixedRotation(fixed);
    AfterMassReset(body);
}

void SetSleepingAllowed(b2Body* body, bool allowed)
{
    body->SetSleepingAllowed(allowed);
}

void SetBullet(b2Body* body, bool bullet)
{
    body->SetBullet(bullet);
}

float GetGravityScale(const b2Body* body)
{
    return body->GetGravityScale();
}

void SetGravityScale(b2Body* body, float scale)
{
    if (!Finite(scale))
        return;
    body->SetGravityScale(scale);
}

void SetLinearDamping(b2Body* body, float damping)
{
    body->SetLinearDamping(Damping(damping));
}

void SetAngularDamping(b2Body* body, float damping)
{
    body->SetAngularDamping(Damping(damping));
}

float GetMass(const b2Body* body)
{
    return body->GetMass();
}

float GetInertia(const b2Body* body)
{
    // The library reports the inertia about the body origin; the engine's is about the centre.
    const b2Vec2 c = body->GetLocalCenter();
    // Parallel axis theorem: with mass 2, centre (3, 0) and a centred inertia of 1 the library
    // reports 19, and 19 - 2 * 9 gives 1 again.
    return body->GetInertia() - body->GetMass() * b2Dot(c, c);
}

Vector2f GetWorldVector(const b2Body* body, Vector2f local)
{
    return FromB2(body->GetWorldVector(ToB2(local)));
}

void ApplyForceToCenter(b2Body* body, Vector2f force)
{
    if (!Finite(force))
        return;
    // Applied at the centre of mass, so it causes no torque. The last argument wakes a sleeping
    // body, as in the other force and impulse functions.
    body->ApplyForceToCenter(ToB2(force), true);
}

void ApplyLinearImpulse(b2Body* body, Vector2f impulse)
{
    if (!Finite(impulse))
        return;
    body->ApplyLinearImpulse(ToB2(impulse), body->GetWorldCenter(), true);
}

void ApplyTorque(b2Body* body, float torque)
{
    if (!Finite(torque))
        return;
    body->ApplyTorque(torque, true);
}

void ApplyAngularImpulse(b2Body* body, float impulse)
{
    if (!Finite(impulse))
        return;
    body->ApplyAngularImpulse(impulse, true);
}

// Gives the body exactly `mass`, using its solid fixtures only for the centre and the distribution
// of inertia. Example with mass 10 and two 1 x 1 boxes at x = 0 and x = 2: the areas sum to 2, the
// centre is (1, 0) and the inertia about the origin 4.33. Centred and scaled it is (4.33 - 2) * 5
// = 11.67, and the library is given 11.67 + 10 = 21.67.
void ApplyEngineMass(b2Body* body, float mass)
{
    // Other body types carry no mass. A zero, negative or non-finite mass leaves the body as it
    // was.
    if (body->GetType() != b2_dynamicBody || !(mass > 0.0f) || !Finite(mass))
        return;
    float computed = 0;
    b2Vec2 centerSum(0, 0);
    float inertia = 0;
    for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext())
    {
        // Engine fixtures are kept at density 0 in the library (see `CreateFixture`); their
        // density is the engine's 1.
        if (fixture->IsSensor())
            continue;
        b2MassData data;
        fixture->GetShape()->ComputeMass(&data, kEngineFixtureDensity);
        computed += data.mass;
        centerSum += data.mass * data.center;
        inertia += data.I;
    }
    b2Vec2 localCenter(0, 0);
    // With no solid area, as with only sensors or edges, the centre stays at the body origin;
    // `computed` becomes 1 only to keep the division below defined.
    if (computed > 0 && Finite(computed))
        localCenter = (1.0f / computed) * centerSum;
    else
        computed = 1;
    if (!Finite(Vector2f(localCenter.x, localCenter.y)))
        localCenter.SetZero();
    // An inertia of 1 stands in when no usable one can be computed.
    float centred = 1;
    if (!body->IsFixedRotation() && inertia > 0)
        centred = (inertia - computed * b2Dot(localCenter, localCenter)) * (mass / computed);
    if (!(centred > 0.0f) || !Finite(centred))
        centred = 1;
    // `SetMassData` takes the inertia about the body origin and subtracts the centre's share,
    // asserting that something positive is left: far from the origin the float sum can lose the
    // centred part, so the origin inertia is raised until the library's subtraction keeps one.
    const float shift = mass * b2Dot(localCenter, localCenter);
    // If the shift overflows, the centre moves to the body origin, where the shift is 0, and the
    // tests below count it as 0 too.
    if (!Finite(shift))
        localCenter.SetZero();
    float origin = centred + (Finite(shift) ? shift : 0.0f);
    // Example: with a centred inertia of 1 and a shift of 100000000 the float sum is still
    // 100000000, so nothing would remain. One pass raises it to 100000048, which leaves 48. The
    // attempts are bounded so the loop must end.
    for (int attempt = 0; attempt < 64 && !(origin - (Finite(shift) ? shift : 0.0f) > 0.0f); ++attempt)
        origin = origin * 1.0000005f + centred;
    b2MassData result;
    result.mass = mass;
    result.center = localCenter;
    // An inertia of 0 makes Box2D skip the subtraction and its assertion, and the body then does
    // not rotate. That is wanted for fixed rotation and is the last resort if the raising failed.
    result.I = body->IsFixedRotation() || !(origin - (Finite(shift) ? shift : 0.0f) > 0.0f) ? 0.0f : origin;
    body->SetMassData(&result);
}

void WakeTouchingBodies(b2Body* body)
{
    for (b2ContactEdge* edge = body->GetContactList(); edge != nullptr; edge = edge->next)
    {
        // A held contact never pushes, so it is no reason to wake the body behind it. For other
        // contacts both sides are woken, which includes `body` itself.
        if (HeldContacts().count(edge->contact) != 0)
            continue;
        edge->contact->GetFixtureA()->GetBody()->SetAwake(true);
        edge->contact->GetFixtureB()->GetBody()->SetAwake(true);
    }
}

int32_t GetFixtureCount(const b2Body* body)
{
    int32_t count = 0;
    for (const b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext())
        ++count;
    return count;
}

// Writes at most `capacity` entries but returns the full count: with 5 fixtures and room for 3 it
// fills 3 and returns 5. A caller can thus ask with capacity 0, size its buffer and ask again.
// `GetJointUserData` and `GetBodyContacts` follow the same rule.
int32_t GetFixtures(b2Body* body, b2Fixture** out, int32_t capacity)
{
    int32_t count = 0;
    for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr; fixture = fixture->GetNext(), ++count)
        if (count < capacity)
            out[count] = fixture;
    return count;
}

int32_t GetJointUserData(b2Body* body, void** out, int32_t capacity)
{
    int32_t count = 0;
    // Joints without user data, such as those of `CreateFreezeJoint`, are listed too and yield
    // null entries, which the caller must skip.
    for (b2JointEdge* edge = body->GetJointList(); edge != nullptr; edge = edge->next, ++count)
        if (count < capacity)
            out[count] = reinterpret_cast<void*>(edge->joint->GetUserData().pointer);
    return count;
}

int32_t GetBodyJointCount(const b2Body* body)
{
    int32_t count = 0;
    for (const b2JointEdge* edge = body->GetJointList(); edge != nullptr; edge = edge->next)
        ++count;
    return count;
}

namespace
{
// The common end of the fixture creators. Box2D copies the shape, so callers may pass one from
// their stack. Bad friction, restitution or density is reported and becomes 0 but does not stop
// the fixture; bad geometry is turned away before this point.
b2Fixture* CreateFixture(b2Body* body, const FixtureDesc& desc, const b2Shape& shape)
{
    b2FixtureDef def;
    def.shape = &shape;
    if (Damping(desc.friction) != desc.friction)
        Refuse(desc.userData, kRefusedFixture, "friction");
    if (Damping(desc.restitution) != desc.restitution)
        Refuse(desc.userData, kRefusedFixture, "bounciness");
    if (Damping(desc.density) != desc.density)
        Refuse(desc.userData, kRefusedFixture, "density");
    def.friction = Damping(desc.friction);
    def.restitution = Damping(desc.restitution);
    // On engine bodies the library's own mass reset must never see a mass: far from the body
    // origin its float inertia can come out non-positive, which it asserts on. The engine's mass
    // hook computes the mass itself.
    def.density = body->GetUserData().pointer != 0 ? 0.0f : Damping(desc.density);
    def.isSensor = desc.sensor;
    def.userData.pointer = reinterpret_cast<uintptr_t>(desc.userData);
    b2Fixture* fixture = body->CreateFixture(&def);
    // With density 0 Box2D does not recompute the mass when a fixture is added, so on engine
    // bodies this call alone makes the new shape count.
    AfterMassReset(body);
    return fixture;
}

// The library's time of impact asserts unless the skin radii sum to more than its slop.
bool SkinRadiusFits(const FixtureDesc& desc, float skinRadius)
{
    // NaN fails both comparisons and is refused like a value out of range.
    if (skinRadius >= kMinSkinRadius && skinRadius <= kMaxSkinRadius)
        return true;
    Refuse(desc.userData, kRefusedFixture, "skin radius");
    return false;
}
} // namespace

b2Fixture* CreatePolygonFixture(b2Body* body, const FixtureDesc& desc, const Vector2f* points, int32_t count,
                                float skinRadius)
{
    b2Vec2 vertices[b2_maxPolygonVertices];
    // Checked before any write, since `vertices` has a fixed size. A wrong count returns null
    // without a report, while a bad radius or vertex is reported.
    if (count < 3 || count > b2_maxPolygonVertices || !SkinRadiusFits(desc, skinRadius))
        return nullptr;
    for (int32_t i = 0; i < count; ++i)
    {
        if (!Finite(points[i]))
        {
            Refuse(desc.userData, kRefusedFixture, "vertex");
            return nullptr;
        }
        vertices[i] = ToB2(points[i]);
    }
    // The caller has checked the points (`IsValidPolygon`): the library's own check asserts.
    b2PolygonShape shape;
    shape.Set(vertices, count);
    shape.m_radius = skinRadius;
    return CreateFixture(body, desc, shape);
}

b2Fixture* CreateCircleFixture(b2Body* body, const FixtureDesc& desc, Vector2f center, float radius)
{
    if (!Finite(center) || !(radius > 0.0f) || !Finite(radius))
    {
        // The centre is named whenever it is bad, even if the radius is bad as well.
        Refuse(desc.userData, kRefusedFixture, Finite(center) ? "radius" : "centre");
        return nullptr;
    }
    b2CircleShape shape;
    shape.m_p = ToB2(center);
    shape.m_radius = radius;
    return CreateFixture(body, desc, shape);
}

b2Fixture* CreateEdgeFixture(b2Body* body, const FixtureDesc& desc, Vector2f a, Vector2f b, float skinRadius)
{
    if (!Finite(a) || !Finite(b))
    {
        Refuse(desc.userData, kRefusedFixture, "vertex");
        return nullptr;
    }
    if (!SkinRadiusFits(desc, skinRadius))
        return nullptr;
    b2EdgeShape shape;
    // Two-sided, so bodies collide with the edge from either side and the order of `a` and `b`
    // does not matter for that.
    shape.SetTwoSided(ToB2(a), ToB2(b));
    shape.m_radius = skinRadius;
    return CreateFixture(body, desc, shape);
}

void DestroyFixture(b2Body* body, b2Fixture* fixture)
{
    body->DestroyFixture(fixture);
    // Removing a fixture makes Box2D recompute the mass from the remaining densities, which are 0
    // on engine bodies, so the engine mass must be applied again.
    AfterMassReset(body);
}

b2Body* GetFixtureBody(const b2Fixture* fixture)
{
    return const_cast<b2Fixture*>(fixture)->GetBody();
}

void* GetFixtureUserData(const b2Fixture* fixture)
{
    return reinterpret_cast<void*>(const_cast<b2Fixture*>(fixture)->GetUserData().pointer);
}

bool IsSensor(const b2Fixture* fixture)
{
    return fixture->IsSensor();
}

bool TestPoint(const b2Fixture* fixture, Vector2f point)
{
    return fixture->TestPoint(ToB2(point));
}

void Refilter(b2Fixture* fixture)
{
    // Marks the fixture's contacts so that `ShouldCollide` is asked again during the next step;
    // nothing changes at once.
    fixture->Refilter();
}

float GetShapeRadius(const b2Fixture* fixture)
{
    return fixture->GetShape()->m_radius;
}

int32_t GetShapeKind(const b2Fixture* fixture)
{
    return int32_t(fixture->GetType());
}

// Writes vertices in the body's local space and returns how many. There is no capacity argument,
// so `out` needs room for `b2_maxPolygonVertices`. Circles and chains give 0 and leave `out`
// untouched.
int32_t GetShapeVertices(const b2Fixture* fixture, Vector2f* out)
{
    const b2Shape* shape = fixture->GetShape();
    if (shape->GetType() == b2Shape::e_polygon)
    {
        const b2PolygonShape* polygon = static_cast<const b2PolygonShape*>(shape);
        for (int32_t i = 0; i < polygon->m_count; ++i)
            out[i] = FromB2(polygon->m_vertices[i]);
        return polygon->m_count;
    }
    if (shape->GetType() == b2Shape::e_edge)
    {
        const b2EdgeShape* edge = static_cast<const b2EdgeShape*>(shape);
        out[0] = FromB2(edge->m_vertex1);
        out[1] = FromB2(edge->m_vertex2);
        return 2;
    }
    return 0;
}

Vector2f GetCircleCenter(const b2Fixture* fixture)
{
    const b2Shape* shape = fixture->GetShape();
    // The fallback looks the same as a circle at the origin, so check `GetShapeKind` first where
    // it matters.
    if (shape->GetType() != b2Shape::e_circle)
        return Vector2f(0, 0);
    return FromB2(static_cast<const b2CircleShape*>(shape)->m_p);
}

b2Fixture* GetContactFixtureA(const b2Contact* contact)
{
    return const_cast<b2Contact*>(contact)->GetFixtureA();
}

b2Fixture* GetContactFixtureB(const b2Contact* contact)
{
    return const_cast<b2Contact*>(contact)->GetFixtureB();
}

bool IsContactEnabled(const b2Contact* contact)
{
    return contact->IsEnabled();
}

void SetContactEnabled(b2Contact* contact, bool enabled)
{
    contact->SetEnabled(enabled);
}

bool IsContactHeldDisabled(const b2Contact* contact)
{
    return HeldContacts().count(contact) != 0;
}

void SetContactHeldDisabled(b2Contact* contact, bool held)
{
    // Only records the wish: holding takes effect at the contact's next `PreSolve`, and a released
    // contact is enabled again by its next update.
    if (held)
        HeldContacts().insert(contact);
    else
        HeldContacts().erase(contact);
}

ContactManifold GetWorldManifold(b2Contact* contact)
{
    ContactManifold out{};
    b2WorldManifold world;
    contact->GetWorldManifold(&world);
    // Ranges from 0 to 2, and only that many points and separations carry meaning. The normal
    // points from fixture A to fixture B.
    out.pointCount = contact->GetManifold()->pointCount;
    out.normal = FromB2(world.normal);
    for (int i = 0; i < 2; ++i)
    {
        out.points[i] = FromB2(world.points[i]);
        out.separations[i] = world.separations[i];
    }
    return out;
}

int32_t GetContactChildIndexA(const b2Contact* contact)
{
    return contact->GetChildIndexA();
}

int32_t GetContactChildIndexB(const b2Contact* contact)
{
    return contact->GetChildIndexB();
}

float GetContactFriction(const b2Contact* contact)
{
    return contact->GetFriction();
}

void SetContactFriction(b2Contact* contact, float friction)
{
    // Overrides the mixed value of this contact only; the fixtures keep theirs.
    contact->SetFriction(Damping(friction));
}

float GetContactRestitution(const b2Contact* contact)
{
    return contact->GetRestitution();
}

void SetContactRestitution(b2Contact* contact, float restitution)
{
    contact->SetRestitution(Damping(restitution));
}

float MixedFriction(const b2Fixture* a, const b2Fixture* b)
{
    // The geometric mean: 0.4 and 0.9 give 0.6, and a fixture with friction 0 makes the pair
    // frictionless.
    return b2MixFriction(a->GetFriction(), b->GetFriction());
}

float MixedRestitution(const b2Fixture* a, const b2Fixture* b)
{
    // The larger value wins: 0.2 and 0.7 give 0.7.
    return b2MixRestitution(a->GetRestitution(), b->GetRestitution());
}

int32_t GetBodyContacts(b2Body* body, b2Contact** out, int32_t capacity)
{
    int32_t count = 0;
    for (b2ContactEdge* edge = body->GetContactList(); edge != nullptr; edge = edge->next, ++count)
        if (count < capacity)
            out[count] = edge->contact;
    return count;
}

Vector2f GetFixtureBoxCenter(const b2Fixture* fixture, int32_t child)
{
    b2AABB box;
    // Computes the tight box at the body's current pose, not the enlarged one of the broad phase.
    // `child` selects the segment of a chain.
    fixture->GetShape()->ComputeAABB(&box, const_cast<b2Fixture*>(fixture)->GetBody()->GetTransform(), child);
    return FromB2(box.GetCenter());
}

void ApplyForce(b2Body* body, Vector2f force, Vector2f point)
{
    if (!Finite(force) || !Finite(point))
        return;
    // `point` is in world space; away from the centre of mass the force also produces torque.
    body->ApplyForce(ToB2(force), ToB2(point), true);
}

void ApplyLinearImpulseAt(b2Body* body, Vector2f impulse, Vector2f point)
{
    if (!Finite(impulse) || !Finite(point))
        return;
    body->ApplyLinearImpulse(ToB2(impulse), ToB2(point), true);
}

namespace
{
class RayForwarder final : public b2RayCastCallback
{
public:
    RayForwarder(RayReport report, void* context) : m_Report(report), m_Context(context) {}
    // The report's return value steers the cast: -1 ignores this fixture, 0 ends the cast,
    // `fraction` shortens the ray to this hit and 1 continues at full length. Hits do not arrive
    // in order of distance, so finding the nearest one means returning `fraction`.
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override
    {
        return m_Report(m_Context, fixture, FromB2(point), FromB2(normal), fraction);
    }

private:
    RayReport m_Report;
    void* m_Context;
};

class BoxForwarder final : public b2QueryCallback
{
public:
    BoxForwarder(BoxReport report, void* context) : m_Report(report), m_Context(context) {}
    // Returning false ends the query. Candidates come from enlarged broad phase boxes, so a
    // reported fixture may still lie outside the box.
    bool ReportFixture(b2Fixture* fixture) override { return m_Report(m_Context, fixture); }

private:
    BoxReport m_Report;
    void* m_Context;
};
} // namespace

void RayCast(b2World* world, Vector2f start, Vector2f end, RayReport report, void* context)
{
    const float dx = end.x - start.x, dy = end.y - start.y;
    // Box2D asserts on a ray without length. Testing the squared length also drops rays whose
    // square leaves the float range: a length of 1e20 overflows, one of 1e-30 becomes 0.
    if (!Finite(start) || !Finite(end) || !(dx * dx + dy * dy > 0.0f) || !Finite(dx * dx + dy * dy))
        return;
    RayForwarder forwarder(report, context);
    world->RayCast(&forwarder, ToB2(start), ToB2(end));
}

void QueryBox(b2World* world, Vector2f lower, Vector2f upper, BoxReport report, void* context)
{
    // Inverted or NaN bounds report nothing, while a box of zero size is accepted and works as a
    // point query.
    if (!Finite(lower) || !Finite(upper) || !(lower.x <= upper.x) || !(lower.y <= upper.y))
        return;
    BoxForwarder forwarder(report, context);
    b2AABB box;
    box.lowerBound = ToB2(lower);
    box.upperBound = ToB2(upper);
    world->QueryAABB(&forwarder, box);
}

int32_t GetChildCount(const b2Fixture* fixture)
{
    return fixture->GetShape()->GetChildCount();
}

float CircleDistance(const b2Fixture* fixture, int32_t child, Vector2f center, float radius)
{
    // Invalid input reads as infinitely far away, so a search for the nearest fixture passes over
    // it.
    if (!Finite(center) || !Finite(radius))
        return b2_maxFloat;
    b2CircleShape circle;
    circle.m_radius = radius;
    b2DistanceInput input;
    input.proxyA.Set(&circle, 0);
    input.proxyB.Set(fixture->GetShape(), child);
    input.transformA.Set(ToB2(center), 0);
    input.transformB = const_cast<b2Fixture*>(fixture)->GetBody()->GetTransform();
    // Measures between surfaces instead of centres: a circle of radius 0.5 whose centre is 3 from
    // that of a circle fixture of radius 1 gives 1.5. Overlap gives 0, never a negative depth.
    input.useRadii = true;
    b2SimplexCache cache;
    // `b2Distance` reads the cache as a starting guess, so it must be marked empty first.
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    return output.distance;
}

// Sweeps a circle from `start` to `end` against a fixture that is held still. On success `t` is
// the fraction of the path, not seconds: 0.25 on the way from (0, 0) to (10, 0) puts the centre at
// (2.5, 0). On failure `t` is left unchanged.
bool CircleTimeOfImpact(const b2Fixture* fixture, int32_t child, Vector2f start, Vector2f end, float radius,
                        float maxTime, bool acceptOverlap, float& t)
{
    if (!Finite(start) || !Finite(end) || !Finite(radius) || !(maxTime >= 0.0f))
        return false;
    b2CircleShape circle;
    circle.m_radius = radius;
    const b2Body* body = const_cast<b2Fixture*>(fixture)->GetBody();
    b2TOIInput input;
    input.proxyA.Set(&circle, 0);
    input.proxyB.Set(fixture->GetShape(), child);
    input.sweepA.localCenter.SetZero();
    input.sweepA.c0 = ToB2(start);
    input.sweepA.c = ToB2(end);
    input.sweepA.a0 = input.sweepA.a = 0;
    input.sweepA.alpha0 = 0;
    input.sweepB.localCenter = body->GetLocalCenter();
    // Box2D sweeps follow the centre of mass, so the world centre must be paired with the local
    // centre set above. Equal start and end values keep the fixture in place.
    input.sweepB.c0 = input.sweepB.c = body->GetWorldCenter();
    input.sweepB.a0 = input.sweepB.a = body->GetAngle();
    input.sweepB.alpha0 = 0;
    input.tMax = maxTime;
    b2TOIOutput output;
    b2TimeOfImpact(&output, &input);
    // A circle that already overlaps at the start counts as a hit at time 0 only when the caller
    // asks for it; otherwise it counts as no hit.
    if (output.state == b2TOIOutput::e_touching || (acceptOverlap && output.state == b2TOIOutput::e_overlapped))
    {
        t = output.t;
        return true;
    }
    return false;
}

// Finds where a circle at rest touches the fixture, for instance at the end of a sweep. `point`
// and `normal` are written only when it returns true.
bool CircleContact(const b2Fixture* fixture, int32_t child, Vector2f center, float radius, Vector2f& point,
                   Vector2f& normal)
{
    if (!Finite(center) || !Finite(radius))
        return false;
    b2CircleShape circle;
    circle.m_radius = radius;
    b2Transform circleTransform;
    circleTransform.Set(ToB2(center), 0);
    const b2Transform& bodyTransform = const_cast<b2Fixture*>(fixture)->GetBody()->GetTransform();
    const b2Shape* shape = fixture->GetShape();
    b2Manifold manifold;
    manifold.pointCount = 0;
    switch (shape->GetType())
    {
    case b2Shape::e_circle:
        b2CollideCircles(&manifold, static_cast<const b2CircleShape*>(shape), bodyTransform, &circle, circleTransform);
        break;
    case b2Shape::e_polygon:
        b2CollidePolygonAndCircle(&manifold, static_cast<const b2PolygonShape*>(shape), bodyTransform, &circle,
                                  circleTransform);
        break;
    case b2Shape::e_edge:
        b2CollideEdgeAndCircle(&manifold, static_cast<const b2EdgeShape*>(shape), bodyTransform, &circle,
                               circleTransform);
        break;
    case b2Shape::e_chain:
    {
        b2EdgeShape edge;
        // Chains have no collide function of their own; the chosen segment is tested as an edge.
        // The other shapes here have one child and do not use `child`.
        static_cast<const b2ChainShape*>(shape)->GetChildEdge(&edge, child);
        b2CollideEdgeAndCircle(&manifold, &edge, bodyTransform, &circle, circleTransform);
        break;
    }
    default:
        return false;
    }
    // No point means that the circle is farther away than the two radii together.
    if (manifold.pointCount < 1)
        return false;
    // The fixture is side A, so the manifold normal already points from it towards the circle.
    b2WorldManifold world;
    // Needs the same radii as the collision test. The resulting point lies midway between the two
    // surfaces, so with overlap it is inside both.
    world.Initialize(&manifold, bodyTransform, shape->m_radius, circleTransform, radius);
    point = FromB2(world.points[0]);
    normal = FromB2(world.normal);
    return true;
}

// A wheel joint holds its anchor on a line along `axis` and, without a spring, lets it slide and
// turn freely. `axis` is therefore the direction that stays free: freezing x takes the axis (0,
// 1).
b2Joint* CreateFreezeJoint(b2World* world, b2Body* ground, b2Body* body, Vector2f anchor, Vector2f axis)
{
    if (!Finite(anchor))
        return nullptr;
    b2WheelJointDef def;
    def.Initialize(ground, body, ToB2(anchor), ToB2(axis));
    // Without this, Box2D would stop the body from colliding with fixtures on the ground body.
    def.collideConnected = true;
    def.enableMotor = false;
    def.maxMotorTorque = 0;
    def.motorSpeed = 0;
    // Frequency 0 Hz: no spring; the damping ratio 0.7 has nothing to damp.
    def.stiffness = 0;
    def.damping = 0;
    return world->CreateJoint(&def);
}

// Builds the joint that `desc.kind` names, or returns null. All numbers are checked, even those
// the kind does not use, so unused fields must hold finite values too.
b2Joint* CreateJoint(b2World* world, const JointDesc& desc)
{
    const float values[] = {desc.localAnchorA.x, desc.localAnchorA.y, desc.localAnchorB.x, desc.localAnchorB.y,
                            desc.localAxisA.x,   desc.localAxisA.y,   desc.referenceAngle,  desc.length,
                            desc.frequencyHz,    desc.dampingRatio,   desc.lower,           desc.upper,
                            desc.motorSpeed,     desc.maxMotor};
    for (float value : values)
        if (!Finite(value))
        {
            Refuse(desc.userData, kRefusedJoint, "joint value");
            return nullptr;
        }
    // Box2D needs two different bodies. This case returns null without a report, unlike a
    // non-finite value.
    if (desc.bodyA == nullptr || desc.bodyB == nullptr || desc.bodyA == desc.bodyB)
        return nullptr;
    auto common = [&](b2JointDef& def) {
        def.bodyA = desc.bodyA;
        def.bodyB = desc.bodyB;
        def.collideConnected = desc.collideConnected;
        def.userData.pointer = reinterpret_cast<uintptr_t>(desc.userData);
    };
    switch (desc.kind)
    {
    case kRevoluteJoint:
    {
        b2RevoluteJointDef def;
        common(def);
        def.localAnchorA = ToB2(desc.localAnchorA);
        def.localAnchorB = ToB2(desc.localAnchorB);
        def.referenceAngle = desc.referenceAngle;
        def.enableLimit = desc.enableLimit;
        def.lowerAngle = desc.lower;
        def.upperAngle = desc.upper;
        def.enableMotor = desc.enableMotor;
        def.motorSpeed = desc.motorSpeed;
        def.maxMotorTorque = desc.maxMotor;
        return world->CreateJoint(&def);
    }
    case kPrismaticJoint:
    {
        b2PrismaticJointDef def;
        common(def);
        def.localAnchorA = ToB2(desc.localAnchorA);
        def.localAnchorB = ToB2(desc.localAnchorB);
        def.localAxisA = ToB2(desc.localAxisA);
        // Callers may pass an axis of any length: (3, 4) becomes (0.6, 0.8).
        def.localAxisA.Normalize();
        def.referenceAngle = desc.referenceAngle;
        def.enableLimit = desc.enableLimit;
        def.lowerTranslation = desc.lower;
        def.upperTranslation = desc.upper;
        def.enableMotor = desc.enableMotor;
        def.motorSpeed = desc.motorSpeed;
        def.maxMotorForce = desc.maxMotor;
        return world->CreateJoint(&def);
    }
    case kDistanceJoint:
    case kRopeJoint:
    {
        b2DistanceJointDef def;
        common(def);
        def.localAnchorA = ToB2(desc.localAnchorA);
        def.localAnchorB = ToB2(desc.localAnchorB);
        def.length = desc.length;
        // A rope is a distance joint that is slack from 0 up to its length and only stops the
        // bodies from moving farther apart.
        if (desc.kind == kRopeJoint)
        {
            def.minLength = 0;
            def.maxLength = desc.length;
        }
        else if (desc.frequencyHz > 0)
        {
            // A spring around its length; 2.3's spring had no limits.
            def.minLength = 0;
            def.maxLength = b2_maxFloat;
            // Stiffness and damping depend on the masses at this moment, so masses must be set
            // before the joint is built, and a later change needs a rebuild to keep the frequency.
            // Two bodies of mass 2 act as mass 1: at 1 Hz and ratio 0.5 the stiffness is about
            // 39.5 and the damping 6.28.
            b2LinearStiffness(def.stiffness, def.damping, desc.frequencyHz, desc.dampingRatio, desc.bodyA,
                              desc.bodyB);
        }
        else
        {
            // 0 Hz: a rigid rod of the length.
            def.minLength = def.maxLength = desc.length;
        }
        return world->CreateJoint(&def);
    }
    case kWheelJoint:
    {
        b2WheelJointDef def;
        common(def);
        def.localAnchorA = ToB2(desc.localAnchorA);
        def.localAnchorB = ToB2(desc.localAnchorB);
        def.localAxisA = ToB2(desc.localAxisA);
        def.localAxisA.Normalize();
        def.enableMotor = desc.enableMotor;
        def.motorSpeed = desc.motorSpeed;
        def.maxMotorTorque = desc.maxMotor;
        // Here 0 Hz gives stiffness 0, a wheel that slides freely along its axis, whereas the
        // distance joint above turns rigid at 0 Hz.
        b2LinearStiffness(def.stiffness, def.damping, desc.frequencyHz, desc.dampingRatio, desc.bodyA, desc.bodyB);
        return world->CreateJoint(&def);
    }
    }
    return nullptr;
}

namespace
{
// The hinge's and the slider's state: the same limits and motor on either kind.
template <class LimitedJoint>
void ReadLimitedJointState(const LimitedJoint& j, JointState& state)
{
    state.referenceAngle = j.GetReferenceAngle();
    state.lower = j.GetLowerLimit();
    state.upper = j.GetUpperLimit();
    state.enableLimit = j.IsLimitEnabled();
    state.motorSpeed = j.GetMotorSpeed();
    state.localAnchorA = FromB2(j.GetLocalAnchorA());
    state.localAnchorB = FromB2(j.GetLocalAnchorB());
}
} // namespace

JointState GetJointState(b2Joint* joint)
{
    // Fields that the joint's kind does not have stay 0. `type` is Box2D's own number, so a rope
    // and a spring both read as distance joints.
    JointState state{};
    state.type = int32_t(joint->GetType());
    state.bodyA = joint->GetBodyA();
    state.bodyB = joint->GetBodyB();
    state.collideConnected = joint->GetCollideConnected();
    switch (joint->GetType())
    {
    case e_revoluteJoint:
        ReadLimitedJointState(*static_cast<b2RevoluteJoint*>(joint), state);
        break;
    case e_prismaticJoint:
        ReadLimitedJointState(*static_cast<b2PrismaticJoint*>(joint), state);
        break;
    case e_distanceJoint:
    {
        auto* j = static_cast<b2DistanceJoint*>(joint);
        state.minLength = j->GetMinLength();
        state.maxLength = j->GetMaxLength();
        state.length = j->GetLength();
        state.stiffness = j->GetStiffness();
        state.damping = j->GetDamping();
        state.localAnchorA = FromB2(j->GetLocalAnchorA());
        state.localAnchorB = FromB2(j->GetLocalAnchorB());
        break;
    }
    case e_wheelJoint:
    {
        auto* j = static_cast<b2WheelJoint*>(joint);
        state.motorSpeed = j->GetMotorSpeed();
        state.stiffness = j->GetStiffness();
        state.damping = j->GetDamping();
        state.localAnchorA = FromB2(j->GetLocalAnchorA());
        state.localAnchorB = FromB2(j->GetLocalAnchorB());
        break;
    }
    default:
        break;
    }
    return state;
}

float GetJointReferenceAngle(b2Joint* joint)
{
    if (joint->GetType() == e_revoluteJoint)
        return static_cast<b2RevoluteJoint*>(joint)->GetReferenceAngle();
    if (joint->GetType() == e_prismaticJoint)
        return static_cast<b2PrismaticJoint*>(joint)->GetReferenceAngle();
    // Kinds without a reference angle give 0, which cannot be told from a real angle of 0.
    return 0;
}

void* GetJointUserData(b2Joint* joint)
{
    return reinterpret_cast<void*>(joint->GetUserData().pointer);
}

void DestroyJoint(b2World* world, b2Joint* joint)
{
    // Box2D wakes both bodies, and if the joint kept them from colliding, their contacts are
    // filtered again.
    world->DestroyJoint(joint);
}
} // namespace Physics2DBox2D
