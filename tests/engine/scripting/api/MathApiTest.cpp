// The math value types and their internal calls, and the script random generator.
#include "engine/core/Objects/TagManager.h"
#include "engine/scripting/api/core/Random.h"
#include "engine/core/Math/AnimationCurve.h"
#include "engine/scripting/InternalCallRegistration.h"
#include "engine/scripting/api/math/AnimationCurve.h"
#include "engine/scripting/api/math/Geometry.h"
#include "engine/scripting/api/math/Mathf.h"
#include "engine/scripting/api/math/SphericalHarmonics.h"
#include "platform/runtime/New.h"
#include "engine/scripting/api/math/Matrix4x4.h"
#include "engine/scripting/bindings/ScriptRandom.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/IndexOutOfRangeException.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <cmath>
#include <limits>

using namespace NuvraEngine;

namespace
{
// Calls the script math types directly from C++ and checks the results against values worked out
// by hand, with tables where one rule has several cases. Part of the calls go on to the engine, so
// the tests also cover what crosses that border: angle units, clamping, log messages and native
// ownership. Failures arrive as managed exceptions thrown by pointer. The random numbers come from
// one shared generator state, so a test seeds it before it relies on a value. Gradients and curves
// hold native objects, which the tests release by calling Finalize themselves.
struct VectorEqualityCase
{
    Vector2 a;
    Vector2 b;
    bool equal;
};

// A quaternion stores the sine and cosine of half the rotation angle, so one degree gives h =
// 0.0087266 and w = 0.99996. That is close to the identity, yet far enough for the inequality test
// to see it.
Quaternion OneDegreeAboutY()
{
    const float h = 0.5f * 0.017453292f;
    return Quaternion{0.0f, std::sin(h), 0.0f, std::cos(h)};
}

// Adds nothing to ApiTest but a suite name of its own for these tests.
class MathApiTest : public ApiTest
{
};
} // namespace

TEST_F(MathApiTest, VectorEqualityIsTheStrictSquaredDistanceTest)
{
    // The squared distances are about 9.8e-11 for the first case and just under 1e-10 for the
    // second, so the limit lies between them and a difference of 0.00001 already counts as
    // unequal.
    const VectorEqualityCase cases[] = {
        {{0, 0}, {0.0000099f, 0}, true},
        {{0, 0}, {0.00001f, 0}, false},
        {{1, 2}, {1, 2}, true},
    };
    for (const VectorEqualityCase& c : cases)
    {
        EXPECT_EQ(c.a == c.b, c.equal) << c.b.x;
        EXPECT_EQ(c.a != c.b, !c.equal) << c.b.x;
    }
    EXPECT_TRUE((Vector3{0, 0, 0} == Vector3{0.0000099f, 0, 0}));
    EXPECT_FALSE((Vector4{0, 0, 0, 0} == Vector4{0, 0, 0, 0.00001f}));
    // Equal values, yet -0 hashes differently from 0.
    EXPECT_NE((Vector2{0, 0}.GetHashCode()), (Vector2{-0.0f, 0}.GetHashCode()));
    // Equals treats two NaN components as the same value, which the float comparison does not, so
    // it cannot be replaced by operator==.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE((Vector3{nan, 1, 2}.Equals(Runtime::Box(Vector3{nan, 1, 2}))));
    // A boxed value of another type is unequal even where the shared components match, and null
    // gives false instead of raising.
    EXPECT_FALSE((Vector3{1, 1, 2}.Equals(Runtime::Box(Vector2{1, 1}))));
    EXPECT_FALSE((Vector3{1, 1, 2}.Equals(nullptr)));
}

TEST_F(MathApiTest, NormalisingAnglesAndIndexers)
{
    // The cut-off lies between these two lengths: 0.000005 is too short to have a direction and
    // gives the zero vector, while 0.00002 is still scaled up to length 1.
    EXPECT_TRUE((Vector3::Normalize(Vector3{0.000005f, 0, 0}) == Vector3::zero()));
    const Vector3 unit = Vector3::Normalize(Vector3{0.00002f, 0, 0});
    EXPECT_FLOAT_EQ(unit.x, 1.0f);
    // A zero vector has no direction; the result is 90 degrees, the angle of a cosine of 0, and
    // not NaN.
    EXPECT_FLOAT_EQ(Vector2::Angle(Vector2{1, 0}, Vector2{0, 0}), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3{1, 0, 0}, Vector3{2, 0, 0}), 0.0f);
    EXPECT_FLOAT_EQ(Vector3::ClampMagnitude(Vector3{3, 4, 0}, 1.0f).magnitude(), 1.0f);

    Vector3 v{1, 2, 3};
    EXPECT_EQ(v.Get(2), 3.0f);
    // Managed exceptions are thrown as pointers, so the expected type needs the star; without it
    // the check would not match.
    EXPECT_THROW(v.Get(3), System::IndexOutOfRangeException*);
    EXPECT_THROW(v.Set(-1, 0.0f), System::IndexOutOfRangeException*);
    EXPECT_THROW((Vector2{}.Get(2)), System::IndexOutOfRangeException*);
    EXPECT_EQ((Vector4{1, 2, 3, 4}.Get(3)), 4.0f);
    EXPECT_THROW((Vector4{}.Get(4)), System::IndexOutOfRangeException*);
}

TEST_F(MathApiTest, MathfRoundingAnglesAndTolerances)
{
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, where std::round would give 3
    // and 4. The cases 2.4 and -2.6 show ordinary rounding to the nearest.
    const struct
    {
        float in;
        float rounded;
    } rounds[] = {{2.5f, 2.0f}, {3.5f, 4.0f}, {-2.5f, -2.0f}, {2.4f, 2.0f}, {-2.6f, -3.0f}, {0.5f, 0.0f}};
    for (const auto& c : rounds)
        EXPECT_EQ(Mathf::Round(c.in), c.rounded) << c.in;
    EXPECT_EQ(Mathf::RoundToInt(-3.5f), -4);
    EXPECT_EQ(Mathf::RoundToInt(3.5f), 4);

    // The difference is wrapped into the range above -180 up to and including 180: 190 becomes 190
    // - 360 = -170, 180 stays positive, and -350 - 10 = -360 becomes 0.
    const struct
    {
        float current;
        float target;
        float delta;
    } deltas[] = {{0, 190, -170}, {0, 180, 180}, {10, -350, 0}};
    for (const auto& c : deltas)
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.current, c.target), c.delta) << c.target;

    // Against 0 the tolerance is a tiny absolute one that lies between 1e-38 and 1e-37.
    EXPECT_TRUE(Mathf::Approximately(0.0f, 1e-38f));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-37f));
    // This is the smallest normal float, not the smallest denormal one.
    EXPECT_EQ(Mathf::Epsilon, 1.17549435e-38f);
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    // An empty range gives 0 where the plain formula would divide 2 by 0.
    EXPECT_EQ(Mathf::InverseLerp(5, 5, 7), 0.0f);
    // A negative step moves away from the target: from 0 towards 10 by -1 ends at -1.
    EXPECT_EQ(Mathf::MoveTowards(0, 10, -1), -1.0f);
    // The smallest int32 has no positive counterpart, so it comes back unchanged and callers can
    // still receive a negative number here.
    EXPECT_EQ(Mathf::Abs(std::numeric_limits<int32_t>::min()), std::numeric_limits<int32_t>::min());

    // A step that would pass the target lands on it with velocity 0.
    float velocity = 100.0f;
    // The huge maximum speed of 1e9 keeps the speed limit out of play, so the starting velocity of
    // 100 is what carries the step past the target.
    EXPECT_EQ(Mathf::SmoothDamp(0.0f, 1.0f, velocity, 1.0f, 1e9f, 1.0f), 1.0f);
    EXPECT_EQ(velocity, 0.0f);
    // Smooth time 0 is 0.0001: the maximum change is maxSpeed · 0.0001.
    velocity = 0.0f;
    // The distance of 1 is cut to 1000 · 0.0001 = 0.1, so a single short step has to stay below
    // 0.1.
    const float limited = Mathf::SmoothDamp(0.0f, 1.0f, velocity, 0.0f, 1000.0f, 0.0001f);
    EXPECT_GT(limited, 0.0f);
    EXPECT_LT(limited, 0.1f);

    // An empty array gives 0, while a null array raises, as the last check of this group shows.
    EXPECT_EQ(Mathf::Max(System::ArrayOf<float>::New(0)), 0.0f);
    System::ArrayOf<float>* values = System::ArrayOf<float>::New(3);
    values->At(0) = 1.0f;
    values->At(1) = 7.0f;
    values->At(2) = 3.0f;
    EXPECT_EQ(Mathf::Max(values), 7.0f);
    EXPECT_THROW(Mathf::Max(nullptr), System::NullReferenceException*);

    EXPECT_NEAR(Mathf::GammaToLinearSpace(0.5f), 0.214f, 0.001f);
    // Above 1 the conversion is a plain power with exponent 1/2.2, compared exactly here, and
    // negative input is cut to 0.
    EXPECT_EQ(Mathf::LinearToGammaSpace(2.0f), std::pow(2.0f, 0.45454547f));
    EXPECT_EQ(Mathf::LinearToGammaSpace(-1.0f), 0.0f);
}

TEST_F(MathApiTest, QuaternionManagedOperations)
{
    const Quaternion id = Quaternion::identity();
    const Quaternion negated{0, 0, 0, -1};
    EXPECT_EQ(Quaternion::Angle(id, id), 0.0f);
    // The dot product of the two is -1. Angle has to ignore that sign, since both quaternions
    // stand for the same rotation; with the sign kept, 2 · acos(-1) would give 360 degrees.
    EXPECT_EQ(Quaternion::Angle(id, negated), 0.0f);
    // The inequality is the plain dot test: the opposite sign of the same rotation differs.
    EXPECT_TRUE(id != negated);
    EXPECT_FALSE((id != Quaternion{0, 0, 0, 1}));
    EXPECT_TRUE(id != OneDegreeAboutY());

    // Hamilton product: two quarter turns about y are a half turn.
    const Quaternion quarter = Quaternion::AngleAxis(90.0f, Vector3::up());
    const Quaternion half = quarter * quarter;
    // The product is (0, ±1, 0, 0); either sign is the same half turn, hence the absolute value.
    EXPECT_NEAR(std::fabs(half.y), 1.0f, 1e-6f);
    // A positive quarter turn about up takes forward (0, 0, 1) to (1, 0, 0), which fixes the
    // direction of rotation.
    const Vector3 turned = quarter * Vector3::forward();
    EXPECT_NEAR(turned.x, 1.0f, 1e-6f);
    EXPECT_NEAR(turned.z, 0.0f, 1e-6f);
}

TEST_F(MathApiTest, QuaternionInternalCalls)
{
    // Euler(90, 0, 0) hands the engine 90 · 0.017453292 radians.
    const Quaternion euler = Quaternion::Euler(90.0f, 0.0f, 0.0f);
    // Half of 90 degrees in radians; x and w are then both about 0.7071. A pitch of 90 is also the
    // pole of the Euler form, so reading it back gets the wider tolerance of 1e-3.
    const float h = 1.57079637f * 0.5f;
    EXPECT_FLOAT_EQ(euler.x, std::sin(h));
    EXPECT_FLOAT_EQ(euler.w, std::cos(h));
    EXPECT_NEAR(euler.eulerAngles().x, 90.0f, 1e-3f);

    // An axis of length zero gives the identity whatever the angle, and no NaN from normalising
    // it.
    const Quaternion noAxis = Quaternion::AngleAxis(30.0f, Vector3::zero());
    EXPECT_EQ(noAxis.w, 1.0f);
    EXPECT_EQ(noAxis.y, 0.0f);
    // The inverse just negates x, y and z. It does not divide by the squared length, here 1 + 4 +
    // 9 + 16 = 30, so it undoes a rotation for unit quaternions alone.
    const Quaternion inverse = Quaternion::Inverse(Quaternion{1, 2, 3, 4});
    EXPECT_EQ(inverse.x, -1.0f);
    EXPECT_EQ(inverse.w, 4.0f);

    {
        // The braces limit the capture to this one call, which must log exactly one message and
        // still return the identity.
        LogCapture log;
        const Quaternion zero = Quaternion::LookRotation(Vector3::zero());
        EXPECT_EQ(zero.w, 1.0f);
        ASSERT_EQ(log.Messages().size(), 1u);
        EXPECT_EQ(log.Messages()[0].text, "Look rotation viewing vector is zero");
    }
    // Forward parallel to up: the from-to rotation onto forward.
    const Quaternion upward = Quaternion::LookRotation(Vector3::up(), Vector3::up());
    const Vector3 forward = upward * Vector3::forward();
    EXPECT_NEAR(forward.y, 1.0f, 1e-5f);

    // t is clamped by the engine.
    const Quaternion target = Quaternion::AngleAxis(90.0f, Vector3::up());
    EXPECT_FALSE(Quaternion::Slerp(Quaternion::identity(), target, 2.0f) != target);
    EXPECT_FALSE(Quaternion::Lerp(Quaternion::identity(), target, -1.0f) != Quaternion::identity());
    // Half of the 90 degree turn is measured with Angle, which does not depend on the sign of the
    // quaternion.
    const Quaternion middle = Quaternion::Slerp(Quaternion::identity(), target, 0.5f);
    EXPECT_NEAR(Quaternion::Angle(middle, Quaternion::identity()), 45.0f, 1e-3f);
}

TEST_F(MathApiTest, MatrixElementsProductsAndInverse)
{
    Matrix4x4 m = Matrix4x4::zero();
    // Elements are stored by column: row 0, column 1 has the flat index 0 + 1 · 4 = 4. The
    // two-index form checks just that sum, so (4, 0) reads the same element while (0, 4) gives 16
    // and raises.
    m.Set(0, 1, 5.0f);
    EXPECT_EQ(m.Get(4, 0), 5.0f);
    EXPECT_EQ(m.m01, 5.0f);
    EXPECT_THROW(m.Get(0, 4), System::IndexOutOfRangeException*);
    EXPECT_THROW(m.Get(16), System::IndexOutOfRangeException*);
    EXPECT_EQ(m.GetRow(0).y, 5.0f);

    const Matrix4x4 scale = Matrix4x4::Scale(Vector3{2, 3, 4});
    const Vector3 p = scale.MultiplyPoint(Vector3{1, 1, 1});
    EXPECT_TRUE((p == Vector3{2, 3, 4}));
    Matrix4x4 moved = Matrix4x4::identity();
    // The fourth column holds the translation. MultiplyVector leaves it out and keeps x = 1, while
    // MultiplyPoint3x4 adds it: 1 + 7 = 8.
    moved.m03 = 7.0f;
    EXPECT_EQ(moved.MultiplyVector(Vector3{1, 0, 0}).x, 1.0f);
    EXPECT_EQ(moved.MultiplyPoint3x4(Vector3{1, 0, 0}).x, 8.0f);

    // TRS scales first, then rotates, then moves: (1, 0, 0) becomes (2, 0, 0), the quarter turn
    // makes it (0, 0, -2), and adding (1, 2, 3) gives (1, 2, 1).
    const Matrix4x4 trs = Matrix4x4::TRS(Vector3{1, 2, 3}, Quaternion::AngleAxis(90, Vector3::up()), Vector3{2, 2, 2});
    const Matrix4x4 product = trs * Matrix4x4::Inverse(trs);
    // The product carries rounding errors, which the tolerance of == absorbs; Equals would be too
    // strict here.
    EXPECT_TRUE(product == Matrix4x4::identity());
    EXPECT_TRUE(Matrix4x4::identity().isIdentity());
    EXPECT_FALSE(trs.isIdentity());
    const Vector3 viaMatrix = trs.MultiplyPoint(Vector3{1, 0, 0});
    EXPECT_NEAR(viaMatrix.x, 1.0f, 1e-5f);
    EXPECT_NEAR(viaMatrix.z, 1.0f, 1e-5f);
    EXPECT_EQ(Matrix4x4::Transpose(trs).m30, trs.m03);

    // Starting from the identity makes it visible that a failed Invert overwrites the output with
    // zeros instead of leaving it alone.
    Matrix4x4 result = Matrix4x4::identity();
    EXPECT_FALSE(Matrix4x4::Invert(Matrix4x4::zero(), result));
    const Matrix4x4 singular = Matrix4x4::Inverse(Matrix4x4::zero());
    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ(result.Get(i), 0.0f);
        EXPECT_EQ(singular.Get(i), 0.0f);
    }

    // A one-in-a-million difference passes == but not Equals.
    Matrix4x4 nudged = Matrix4x4::identity();
    nudged.m12 = 0.000001f;
    EXPECT_TRUE(nudged == Matrix4x4::identity());
    EXPECT_FALSE(nudged.Equals(Runtime::Box(Matrix4x4::identity())));
    EXPECT_TRUE(nudged.Equals(Runtime::Box(nudged)));
}

TEST_F(MathApiTest, ColoursRectsBoundsPlanes)
{
    // Channels are clamped to 0..1, multiplied by 255 and truncated, not rounded: 0.5 gives 127.5
    // and so 127, 0.999 gives 254.7 and so 254.
    const Color32 c = Color32::FromColor(Color{0.5f, 1.5f, -0.2f, 0.999f});
    EXPECT_EQ(c.r, 127);
    EXPECT_EQ(c.g, 255);
    EXPECT_EQ(c.b, 0);
    EXPECT_EQ(c.a, 254);
    const Color back = Color32{255, 0, 128, 1}.ToColor();
    EXPECT_EQ(back.b, 0.501960814f);
    EXPECT_EQ(back.a, 0.00392156886f);
    // The colour channels are converted, but alpha passes through unchanged.
    const Color grey{0.5f, 0.5f, 0.5f, 0.25f};
    EXPECT_NEAR(grey.linear().r, 0.214f, 0.001f);
    EXPECT_EQ(grey.linear().a, 0.25f);

    // The lower edges belong to the rectangle and the upper ones do not. With width -10 no x is
    // both at least 0 and below -10, so a negative width contains nothing; rectangles that share
    // just an edge do not overlap.
    const Rect r{0, 0, 10, 10};
    EXPECT_TRUE(r.Contains(Vector2{0, 0}));
    EXPECT_FALSE(r.Contains(Vector2{10, 5}));
    EXPECT_FALSE((Rect{0, 0, -10, 10}.Contains(Vector2{-5, 5})));
    EXPECT_FALSE(r.Overlaps(Rect{10, 0, 5, 5}));
    // Rect equality is exact: 1.0000001f is the next float above 1 and already differs.
    EXPECT_FALSE((Rect{0, 0, 1, 1} == Rect{0, 0, 1, 1.0000001f}));
    Rect moved{2, 0, 8, 1};
    // Moving the left edge keeps the right one at 2 + 8 = 10, so the width shrinks to 6.
    moved.set_xMin(4);
    EXPECT_TRUE((moved == Rect{4, 0, 6, 1}));

    // Make takes the full size and stores half of it, so the box runs from -1 to 1. Taking in x =
    // 3 stretches that axis to -1..3: centre 1, extent 2.
    Bounds b = Bounds::Make(Vector3::zero(), Vector3{2, 2, 2});
    b.Encapsulate(Vector3{3, 0, 0});
    EXPECT_TRUE((b.center == Vector3{1, 0, 0}));
    EXPECT_TRUE((b.extents == Vector3{2, 1, 1}));
    Bounds unit = Bounds::Make(Vector3::zero(), Vector3{2, 2, 2});
    // Boxes that merely touch, here at x = 1, do intersect, unlike rectangles.
    EXPECT_TRUE(unit.Intersects(Bounds::Make(Vector3{2, 0, 0}, Vector3{2, 2, 2})));
    EXPECT_TRUE(unit.Contains(Vector3{1, 0, 0}));
    EXPECT_FALSE(unit.Contains(Vector3{1.01f, 0, 0}));
    // The point is 2 beyond the box in x and 1 in y: 4 + 1 = 5.
    EXPECT_FLOAT_EQ(unit.SqrDistance(Vector3{3, 2, 0}), 5.0f);
    EXPECT_TRUE((unit.ClosestPoint(Vector3{5, -5, 0.5f}) == Vector3{1, -1, 0.5f}));
    float distance = -1.0f;
    // The direction has length 2, yet the distance from x = -5 to the face at -1 is reported as 4,
    // in units of length and not in multiples of the given direction.
    EXPECT_TRUE(unit.IntersectRay(Ray::Make(Vector3{-5, 0, 0}, Vector3{2, 0, 0}), distance));
    EXPECT_FLOAT_EQ(distance, 4.0f);
    EXPECT_FALSE(unit.IntersectRay(Ray::Make(Vector3{-5, 3, 0}, Vector3{1, 0, 0})));
    // Expand adds to the full size, so each extent grows by half of it, from 1 to 2.
    unit.Expand(2.0f);
    EXPECT_TRUE((unit.extents == Vector3{2, 2, 2}));

    const NuvraEngine::Plane plane = NuvraEngine::Plane::Make(Vector3{0, 2, 0}, Vector3{0, 1, 0});
    EXPECT_TRUE((plane.normal == Vector3{0, 1, 0}));
    // The distance is minus the dot product of the normal and the point, so a plane at height 2
    // stores -2.
    EXPECT_EQ(plane.distance, -2.0f);
    float enter = -1.0f;
    // The output is written even when the result is false: 0 for a ray parallel to the plane, and
    // a negative value, -(5 - 2) = -3, when the plane lies behind the ray.
    EXPECT_FALSE(plane.Raycast(Ray::Make(Vector3{0, 5, 0}, Vector3{1, 0, 0}), enter));
    EXPECT_EQ(enter, 0.0f);
    EXPECT_FALSE(plane.Raycast(Ray::Make(Vector3{0, 5, 0}, Vector3{0, 1, 0}), enter));
    EXPECT_LT(enter, 0.0f);
}

TEST_F(MathApiTest, LayerMasksFromNames)
{
    Nuvra::GetTagManager().RegisterLayer(8, "Clouds");
    auto names = [](std::initializer_list<const char*> list) {
        System::ArrayOf<System::String*>* array = System::ArrayOf<System::String*>::New(static_cast<int32_t>(list.size()));
        int32_t i = 0;
        for (const char* name : list)
            array->At(i++) = Text(name);
        return array;
    };
    // The name "Default" adds no bit, so alone it gives an empty mask and next to "Clouds" it
    // changes nothing.
    EXPECT_EQ(LayerMask::GetMask(names({"Default"})), 0);
    EXPECT_EQ(LayerMask::GetMask(names({"Clouds", "Default"})), 1 << 8);
    // An unknown name is not skipped: it sets bit 31, which reads as the smallest int32.
    EXPECT_EQ(LayerMask::GetMask(names({"NoSuchLayer"})), std::numeric_limits<int32_t>::min());
    EXPECT_THROW(LayerMask::GetMask(nullptr), System::NullReferenceException*);
    EXPECT_EQ(Utf8(LayerMask::LayerToName(8)), "Clouds");
    EXPECT_EQ(Utf8(LayerMask::LayerToName(40)), "");
}

TEST_F(MathApiTest, RandomSequenceAfterSeeding)
{
    Random::set_seed(0);
    const Scripting::Bindings::ScriptRandomState& state = Scripting::Bindings::GetScriptRandomState();
    // From the seed on, each word is the previous one times 1812433253 plus 1, modulo 2^32: 0, 1,
    // 1812433254, 1900727103.
    EXPECT_EQ(state.x, 0u);
    EXPECT_EQ(state.y, 1u);
    EXPECT_EQ(state.z, 1812433254u);
    EXPECT_EQ(state.w, 1900727103u);
    // The step is a 128-bit xorshift. With x = 0 the new word is w ^ (w >> 19) = 1900727103 ^ 3625
    // = 1900725526. These exact numbers pin the sequence that seeded scripts get.
    EXPECT_EQ(Scripting::Bindings::NextScriptRandom(), 1900725526u);
    EXPECT_EQ(Scripting::Bindings::NextScriptRandom(), 1900725046u);

    Random::set_seed(0);
    // The low 23 bits of 1900725526 are 4900118, a fraction of 0.58414. It weights the lower
    // bound, so the result is 1 - 0.58414 = 0.41586.
    EXPECT_NEAR(Random::Range(0.0f, 1.0f), 0.41586035f, 1e-7f);
    Random::set_seed(0);
    // 1900725526 modulo the width 20 is 6, and -10 + 6 = -4.
    EXPECT_EQ(Random::RandomRangeInt(-10, 10), -4);

    // This is a copy, whereas `state` is a reference that follows the generator. Equal bounds
    // return at once without drawing a number, so w must not move.
    const Scripting::Bindings::ScriptRandomState before = state;
    EXPECT_EQ(Random::RandomRangeInt(5, 5), 5);
    EXPECT_EQ(state.w, before.w);

    for (int i = 0; i < 200; ++i)
    {
        // With the bounds reversed the count runs downwards from the first one: 10 is possible and
        // 0 is not. The first bound is included and the second excluded in both directions.
        const int32_t down = Random::RandomRangeInt(10, 0);
        EXPECT_GE(down, 1);
        EXPECT_LE(down, 10);
        EXPECT_EQ(Random::RandomRangeInt(0, 1), 0);
        const Vector3 on = Random::onUnitSphere();
        EXPECT_NEAR(on.magnitude(), 1.0f, 1e-5f);
        EXPECT_LE(Random::insideUnitSphere().magnitude(), 1.0f + 1e-5f);
    }

    Random::set_seed(42);
    const float first = Random::Range(-3.0f, 3.0f);
    Random::set_seed(42);
    EXPECT_EQ(Random::Range(-3.0f, 3.0f), first);
}

TEST_F(MathApiTest, SphericalHarmonicsIndexHashAndEngineCalls)
{
    using Rendering::SphericalHarmonicsL2;
    SphericalHarmonicsL2 sh{};
    // The hash starts at 17 and is multiplied by 23 for each of the 27 coefficients before that
    // coefficient's hash is added. With zeros this leaves 17 · 23^27, wrapped to 32 bits.
    EXPECT_EQ(sh.GetHashCode(), -196692169);
    // The flat index is channel · 9 + coefficient, and just that sum is checked: (1, 0) and (0, 9)
    // are both 9, (-1, 9) is 0, and (2, 9) is 27, one past the end.
    sh.Set(1, 0, 5.0f);
    EXPECT_EQ(sh.shg0, 5.0f);
    EXPECT_EQ(sh.Get(0, 9), 5.0f);
    EXPECT_EQ(sh.Get(-1, 9), sh.shr0);
    EXPECT_THROW(sh.Get(2, 9), System::IndexOutOfRangeException*);

    sh.Clear();
    EXPECT_TRUE(sh == SphericalHarmonicsL2{});
    // Ambient light goes unscaled into the first coefficient of each colour channel.
    sh.AddAmbientLight(Color{0.25f, 0.5f, 0.75f, 1.0f});
    EXPECT_EQ(sh.shr0, 0.25f);
    EXPECT_EQ(sh.shg0, 0.5f);
    EXPECT_EQ(sh.shb0, 0.75f);

    // Intensity 0.5 passes the colour unchanged, intensity 0 a zero colour.
    SphericalHarmonicsL2 half{};
    half.AddDirectionalLight(Vector3::up(), Color::white(), 0.5f);
    SphericalHarmonicsL2 twice{};
    twice.AddDirectionalLight(Vector3::up(), Color::white(), 1.0f);
    EXPECT_NE(half.shr0, 0.0f);
    EXPECT_FLOAT_EQ(twice.shr0, 2.0f * half.shr0);
    SphericalHarmonicsL2 dark{};
    dark.AddDirectionalLight(Vector3::up(), Color::white(), 0.0f);
    EXPECT_TRUE(dark == SphericalHarmonicsL2{});

    SphericalHarmonicsL2 withNaN{};
    withNaN.shb8 = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(withNaN == withNaN);
    EXPECT_TRUE(withNaN != withNaN);
    // Doubling a float is exact, so the sum and the product can be compared with the exact
    // equality.
    EXPECT_TRUE(((half + half) == half * 2.0f));
}

TEST_F(MathApiTest, GradientsOwnDistinctNativeGradients)
{
    Gradient* a = Runtime::New<Gradient>();
    Gradient* b = Runtime::New<Gradient>();
    ASSERT_NE(a->m_Ptr, nullptr);
    ASSERT_NE(b->m_Ptr, nullptr);
    // Each wrapper frees its own native gradient, so a shared one would be released twice below.
    EXPECT_NE(a->m_Ptr, b->m_Ptr);
    a->Finalize();
    b->Finalize();
}

// A curve made from keys holds copies of them in time order (keys of one time keep theirs), with
// both infinity modes clamp; the one without keys is empty; the clean-up frees the engine curve
// and leaves a null wrapper alone.
TEST_F(MathApiTest, CurvesOwnEngineCurvesOfTheirKeysInTimeOrder)
{
    // The keys are out of order on purpose, and two share the time 2 so that their order after
    // sorting can be checked.
    auto* keys = System::ArrayOf<NuvraEngine::Keyframe>::New(4);
    keys->At(0) = NuvraEngine::Keyframe(2.0f, 20.0f);
    keys->At(1) = NuvraEngine::Keyframe(0.5f, 5.0f, 1.0f, -1.0f);
    keys->At(2) = NuvraEngine::Keyframe(2.0f, 21.0f);
    keys->At(3) = NuvraEngine::Keyframe(-1.0f, -10.0f);
    auto* curve = Runtime::New<NuvraEngine::AnimationCurve>(keys);
    // Written after the curve was built: the engine curve must still hold 20, which proves that
    // the keys were copied.
    keys->At(0).m_Value = 99.0f;
    const auto* native = static_cast<const ::AnimationCurve*>(curve->m_Ptr);
    ASSERT_NE(native, nullptr);
    ASSERT_EQ(native->GetKeyCount(), 4);
    const float times[] = {-1.0f, 0.5f, 2.0f, 2.0f};
    const float values[] = {-10.0f, 5.0f, 20.0f, 21.0f};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(native->GetKey(i).time, times[i]) << i;
        EXPECT_EQ(native->GetKey(i).value, values[i]) << i;
    }
    EXPECT_EQ(native->GetKey(1).inSlope, 1.0f);
    EXPECT_EQ(native->GetKey(1).outSlope, -1.0f);
    EXPECT_EQ(native->GetPreInfinityInternal(), 2);
    EXPECT_EQ(native->GetPostInfinityInternal(), 2);
    EXPECT_FLOAT_EQ(native->Evaluate(-5.0f), -10.0f) << "clamped before the first key";

    auto* empty = Runtime::New<NuvraEngine::AnimationCurve>();
    ASSERT_NE(empty->m_Ptr, nullptr);
    EXPECT_NE(empty->m_Ptr, curve->m_Ptr);
    EXPECT_EQ(static_cast<const ::AnimationCurve*>(empty->m_Ptr)->GetKeyCount(), 0);

    curve->Finalize();
    empty->Finalize();
    // The registered function is untyped, so the signature in this cast must match it by hand; the
    // compiler cannot check it.
    const auto cleanup = reinterpret_cast<void (*)(NuvraEngine::AnimationCurve*)>(
        const_cast<void*>(ResolveInternalCall("NuvraEngine.AnimationCurve::Cleanup")));
    ASSERT_NE(cleanup, nullptr);
    cleanup(nullptr);
    const auto init = reinterpret_cast<void (*)(NuvraEngine::AnimationCurve*, System::ArrayOf<NuvraEngine::Keyframe>*)>(
        const_cast<void*>(ResolveInternalCall("NuvraEngine.AnimationCurve::Init")));
    ASSERT_NE(init, nullptr);
    EXPECT_THROW(init(nullptr, keys), System::NullReferenceException*);
}

TEST_F(MathApiTest, TextForms)
{
    // One decimal is the default, and the half in 2.25 is rounded away from zero to 2.3, where
    // rounding to even would give 2.2.
    EXPECT_EQ(Utf8((Vector3{1, 2.25f, -3}.ToString())), "(1.0, 2.3, -3.0)");
    EXPECT_EQ(Utf8((Vector3{1, 2.25f, -3}.ToString(Text("F2")))), "(1.00, 2.25, -3.00)");
    EXPECT_EQ(Utf8((Quaternion::identity().ToString())), "(0.0, 0.0, 0.0, 1.0)");
    EXPECT_EQ(Utf8((Color32{1, 2, 3, 4}.ToString())), "RGBA(1, 2, 3, 4)");
    // The text shows the extents, half of the size passed to Make.
    const std::string bounds = Utf8(Bounds::Make(Vector3::zero(), Vector3{2, 2, 2}).ToString());
    EXPECT_EQ(bounds, "Center: (0.0, 0.0, 0.0), Extents: (1.0, 1.0, 1.0)");
    // The diagonal of the identity sits at placeholders 0, 5, 10 and 15.
    EXPECT_EQ(Utf8(Matrix4x4::identity().ToString()),
              "1.00000\t0.00000\t0.00000\t0.00000\n0.00000\t1.00000\t0.00000\t0.00000\n"
              "0.00000\t0.00000\t1.00000\t0.00000\n0.00000\t0.00000\t0.00000\t1.00000\n");
}
