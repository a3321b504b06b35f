// The 2D settings and material: their consistency clamps, the solver tuning record they fill,
// the layer matrix lookup and the gravity that wakes bodies.
#include "engine/modules/physics2d/Physics2DManager.h"
#include "engine/modules/physics2d/Physics2DSettings.h"

#include "engine/modules/physics2d/PhysicsMaterial2D.h"
#include "engine/modules/physics2d/box2d/Box2DBridge.h"
#include "tests/engine/core/Logging/ConsoleCapture.h"
#include "tests/engine/modules/physics2d/Physics2DTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(Physics2DSettingsTest, ConsistencyClampsIterationsAndTuningValues)
{
    Physics2DScene scene;
    Physics2DSettings& s = scene.settings;
    struct Case
    {
        int32_t velocityIterations, positionIterations;
        float minPenetration, timeToSleep;
        int32_t wantVelocity, wantPosition;
        float wantPenetration, wantSleep;
    };
    const Case cases[] = {
        {0, -5, 5, -1, 1, 1, 1, 0.0001f},
        {8, 3, 0, 2e6f, 8, 3, 0.0001f, 1e6f},
        {12, 7, 0.5f, 0.5f, 12, 7, 0.5f, 0.5f},
    };
    for (const Case& c : cases)
    {
        s.m_VelocityIterations = c.velocityIterations;
        s.m_PositionIterations = c.positionIterations;
        s.m_MinPenetrationForPenalty = c.minPenetration;
        s.m_TimeToSleep = c.timeToSleep;
        s.CheckConsistency();
        EXPECT_EQ(s.m_VelocityIterations, c.wantVelocity);
        EXPECT_EQ(s.m_PositionIterations, c.wantPosition);
        EXPECT_FLOAT_EQ(s.m_MinPenetrationForPenalty, c.wantPenetration);
        EXPECT_FLOAT_EQ(s.m_TimeToSleep, c.wantSleep);
    }
}

TEST(Physics2DSettingsTest, TuningRecordTakesDegreesAsSinglePrecisionRadians)
{
    Physics2DScene scene;
    const Physics2DSolverTuning& tuning = GetPhysics2DSolverTuning();
    EXPECT_FLOAT_EQ(tuning.maxAngularCorrection, 0.13962634f);
    EXPECT_FLOAT_EQ(tuning.maxRotation, 360.0f * 0.017453292f);
    EXPECT_FLOAT_EQ(tuning.maxRotationSquared, tuning.maxRotation * tuning.maxRotation);
    EXPECT_FLOAT_EQ(tuning.maxTranslationSquared, 10000.0f);
    EXPECT_FLOAT_EQ(tuning.angularSleepTolerance, 2.0f * 0.017453292f);

    // The skin radius is the one value that reaches the library: new boxes take it.
    scene.settings.m_MinPenetrationForPenalty = 5;
    scene.settings.CheckConsistency();
    ApplySolverTuning(scene.settings);
    BoxCollider2D& box = scene.MakeBox("box", Vector3f(0, 0, 0), Vector2f(1, 1), false);
    ASSERT_EQ(box.GetFixtures().size(), 1u);
    EXPECT_FLOAT_EQ(Physics2DBox2D::GetShapeRadius(box.GetFixtures()[0]), 1.0f);
}

// The start-up warning names the library's own step limits beside the settings' ones.
TEST(Physics2DSettingsTest, TheTuningNoticeNamesTheBuiltInStepLimits)
{
    Physics2DScene scene;
    scene.settings.m_MaxTranslationSpeed = 100;
    scene.settings.m_MaxRotationSpeed = 9000;
    ApplySolverTuning(scene.settings);
    const std::string notice = Physics2DTuningNotice();
    EXPECT_NE(notice.find("only the minimum penetration for penalty (polygon skin radius) reaches the installed Box2D"),
              std::string::npos)
        << notice;
    EXPECT_NE(notice.find("movement limit 2 per step against the settings' 100"), std::string::npos) << notice;
    EXPECT_NE(notice.find("rotation limit 1.5708 against 157.08"), std::string::npos) << notice;
}

// A value that is not a number passes std::clamp: the load applies the stored values before any
// consistency check, so the tuning takes each within its range, the field's default for NaN, and
// names the field once; the library never sees a skin radius it cannot take.
TEST(Physics2DSettingsTest, NotANumberTuningTakesTheDefaultAndIsNamedOnce)
{
    Physics2DScene scene;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    scene.settings.m_MinPenetrationForPenalty = nan;
    scene.settings.m_MaxTranslationSpeed = nan;
    {
        ConsoleCapture capture;
        ApplySolverTuning(scene.settings);
        ApplySolverTuning(scene.settings);
        const Physics2DSolverTuning& tuning = GetPhysics2DSolverTuning();
        EXPECT_FLOAT_EQ(tuning.polygonRadius, 0.01f);
        EXPECT_FLOAT_EQ(tuning.maxTranslationSquared, 10000.0f);
        const std::string text = capture.Text();
        const std::string named = "m_MinPenetrationForPenalty is not a number; 0.01 used";
        EXPECT_NE(text.find(named), std::string::npos) << text;
        EXPECT_EQ(text.find(named), text.rfind(named)) << text;
        EXPECT_TRUE(capture.Contains("m_MaxTranslationSpeed is not a number; 100 used")) << text;
        // The stored values stay until the consistency check, which takes the same defaults.
        EXPECT_TRUE(std::isnan(scene.settings.m_MinPenetrationForPenalty));
        scene.settings.CheckConsistency();
        EXPECT_FLOAT_EQ(scene.settings.m_MinPenetrationForPenalty, 0.01f);
        // Once the field holds a number again, a later value that is not one is named again.
        ApplySolverTuning(scene.settings);
        scene.settings.m_MinPenetrationForPenalty = nan;
        ApplySolverTuning(scene.settings);
        const std::string again = capture.Text();
        const size_t first = again.find(named);
        ASSERT_NE(first, std::string::npos) << again;
        EXPECT_NE(again.find(named, first + 1), std::string::npos) << again;
    }

    // The bridge keeps a skin radius outside its range from the library and names the collider.
    ConsoleCapture capture;
    Physics2DSolverTuning& tuning = GetPhysics2DSolverTuning();
    for (const float skin : {nan, 0.0f, 2.0f})
    {
        tuning.polygonRadius = skin;
        BoxCollider2D& box = scene.MakeBox("skinless", Vector3f(0, 0, 0), Vector2f(1, 1), false);
        EXPECT_TRUE(box.GetFixtures().empty());
    }
    tuning.polygonRadius = 0.01f;
    EXPECT_TRUE(capture.Contains("BoxCollider2D on 'skinless': its skin radius is not a value 2D physics can take; "
                                 "refused"))
        << capture.Text();
}

TEST(Physics2DSettingsTest, LayerMatrixLookupAndItsRangeError)
{
    Physics2DScene scene;
    Physics2DSettings& s = scene.settings;
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b)
            ASSERT_FALSE(GetIgnoreLayerCollision(s, a, b)) << a << "," << b;
    // The matrix is not symmetric: only word 3's bit 5 is cleared.
    s.m_LayerCollisionMatrix[3] &= ~(1u << 5);
    EXPECT_TRUE(GetIgnoreLayerCollision(s, 3, 5));
    EXPECT_FALSE(GetIgnoreLayerCollision(s, 5, 3));
    for (auto [a, b] : {std::pair{32, 0}, std::pair{-1, 3}})
    {
        ConsoleCapture capture;
        EXPECT_FALSE(GetIgnoreLayerCollision(s, a, b));
        EXPECT_TRUE(capture.Contains("Failed GetIgnoreLayerCollision : layer numbers must be between 0 and 31"));
    }
    // A stored matrix shorter than 32 words reads the missing words as colliding.
    s.m_LayerCollisionMatrix.resize(2);
    EXPECT_FALSE(GetIgnoreLayerCollision(s, 20, 1));
}

TEST(Physics2DSettingsTest, MaterialClampsAndFallbacks)
{
    Physics2DScene scene;
    auto* material = static_cast<PhysicsMaterial2D*>(
        Nuvra::Object::Produce(PhysicsMaterial2D::kClassID, 0, kMemPhysics2D, kCreateObjectDefault));
    material->Reset();
    EXPECT_FLOAT_EQ(material->GetFriction(), 0.4f);
    material->SetFriction(-1);
    material->SetBounciness(200000);
    material->CheckConsistency();
    EXPECT_FLOAT_EQ(material->GetFriction(), 0);
    EXPECT_FLOAT_EQ(material->GetBounciness(), 100000);

    BoxCollider2D& box = scene.MakeBox("box", Vector3f(0, 0, 0), Vector2f(1, 1), false);
    float friction = 0, bounciness = 1;
    box.GetFrictionAndBounciness(friction, bounciness);
    EXPECT_FLOAT_EQ(friction, 0.4f);
    EXPECT_FLOAT_EQ(bounciness, 0.0f);
    material->SetFriction(0.7f);
    material->SetBounciness(0.25f);
    scene.settings.m_DefaultMaterial = material->GetInstanceID();
    box.GetFrictionAndBounciness(friction, bounciness);
    EXPECT_FLOAT_EQ(friction, 0.7f);
    EXPECT_FLOAT_EQ(bounciness, 0.25f);
    scene.settings.m_DefaultMaterial = 0;
    DestroySingleObject(material);
}

TEST(Physics2DSettingsTest, GravityWakesOnlyDynamicBodiesThatFeelIt)
{
    Physics2DScene scene;
    BoxCollider2D& dynamicBox = scene.MakeBox("dynamic", Vector3f(0, 0, 0), Vector2f(1, 1), true);
    BoxCollider2D& floating = scene.MakeBox("floating", Vector3f(5, 0, 0), Vector2f(1, 1), true);
    BoxCollider2D& kinematic = scene.MakeBox("kinematic", Vector3f(10, 0, 0), Vector2f(1, 1), true);
    floating.GetAttachedRigidbody()->SetGravityScale(0);
    kinematic.GetAttachedRigidbody()->SetIsKinematic(true);
    Rigidbody2D* bodies[] = {dynamicBox.GetAttachedRigidbody(), floating.GetAttachedRigidbody(),
                             kinematic.GetAttachedRigidbody()};
    auto sleepAll = [&] {
        for (Rigidbody2D* body : bodies)
            Physics2DBox2D::SetAwake(body->GetBody(), false);
    };
    sleepAll();
    scene.settings.m_Gravity = Vector2f(0, 0);
    ApplyGravity(scene.settings);
    for (Rigidbody2D* body : bodies)
        EXPECT_TRUE(body->IsSleeping());
    scene.settings.m_Gravity = Vector2f(0, -1);
    ApplyGravity(scene.settings);
    EXPECT_FALSE(bodies[0]->IsSleeping());
    EXPECT_TRUE(bodies[1]->IsSleeping());
    EXPECT_TRUE(bodies[2]->IsSleeping());
}
