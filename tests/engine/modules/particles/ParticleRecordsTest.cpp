/*
 * Checks that particle components survive a round trip through serialized bytes. Fixtures fill the
 * components, WriteParticleRecords turns them into one byte block, and ReadRecord builds fresh
 * objects from it, whose fields are then compared with expected constants. The first two tests
 * repeat this with type trees on and off and in both byte orders, while the last one shortens the
 * block before reading. A record is addressed by its place in the list given to the writer,
 * counted from 1, so list order and read order must stay in step.
 */
#include "tests/engine/modules/particles/ParticleTestSupport.h"

#include "engine/modules/particles/legacy/ParticleAnimator.h"
#include "engine/modules/particles/legacy/ParticleEmitter.h"
#include "engine/modules/particles/legacy/ParticleRenderer.h"
#include "engine/modules/particles/legacy/WorldParticleCollider.h"
#include "engine/serialize/SerializedFile.h"
#include "tools/particles/ParticleFixtures.h"

#include <gtest/gtest.h>

namespace
{
// Reads path `pathID` of the file into a fresh object of the class.
template <class T>
T* ReadRecord(const std::vector<uint8_t>& bytes, int64_t pathID, ParticleTestScene& scene)
{
    // The file is released on both ways out, so each call opens the bytes anew and shares no file
    // state with the previous call.
    SerializedFile* file = new SerializedFile();
    if (file->OpenForReading(new MemoryCacheReader(bytes.data(), bytes.size()), "particles", ResourceImageGroup(), 0, 0,
                             -1) != kSerializedFileOpened)
    {
        file->Release();
        return nullptr;
    }
    // The cast is unchecked: T must be the class of the record stored under pathID, which the
    // caller ensures by matching the order of the written list.
    auto* object = static_cast<T*>(Nuvra::Object::Produce(T::kClassID, 0, kMemDefault, kCreateObjectDefault));
    // Tracked before reading, so the scene already knows the object whatever the read makes of the
    // bytes. Callers don't destroy it themselves.
    scene.Track(*object);
    file->ReadObject(pathID, 1, false, *object);
    file->Release();
    return object;
}

TEST(ParticleRecordsTest, EveryModuleReadsBackClampedInEachStoredForm)
{
    ParticleTestScene scene;
    ParticleSystem& source = scene.MakeSystem("Source");
    FillEveryModule(source);
    ParticleSystemRenderer& renderer = *source.GetRenderer();
    FillRendererSettings(renderer);
    Nuvra::GameObject& zoneObject = scene.MakeGameObject("Zone");
    WindZone& zone = scene.Add<WindZone>(zoneObject);
    FillWindZone(zone);
    struct Form
    {
        bool typeTrees, bigEndian;
    };
    // The four pairs cover both flags in full, because the choice of type trees and the byte order
    // could each go wrong alone or only together.
    for (const Form form : {Form{true, false}, Form{false, false}, Form{true, true}, Form{false, true}})
    {
        // The writer keeps the stored values; the object in memory is validated after writing.
        FillEveryModule(source);
        FillRendererSettings(renderer);
        // Path 1 is the system, 2 its renderer and 3 the wind zone, from their order in this list.
        const std::vector<uint8_t> bytes = WriteParticleRecords({&source, &renderer, &zone}, form.typeTrees, form.bigEndian);
        ASSERT_FALSE(bytes.empty());
        auto* system = ReadRecord<ParticleSystem>(bytes, 1, scene);
        auto* readRenderer = ReadRecord<ParticleSystemRenderer>(bytes, 2, scene);
        auto* readZone = ReadRecord<WindZone>(bytes, 3, scene);
        // A null result ends the whole test here, before the pointers are used below.
        ASSERT_NE(system, nullptr);
        ASSERT_NE(readRenderer, nullptr);
        ASSERT_NE(readZone, nullptr);
        SCOPED_TRACE(std::string("type trees ") + (form.typeTrees ? "on" : "off") + (form.bigEndian ? ", big-endian" : ""));
        // These are the values after validation, not necessarily those the fixture stored. 0.1 s
        // is the shortest length, the same limit the test of cut records relies on.
        EXPECT_FLOAT_EQ(system->GetSettings().lengthInSec, 0.1f);
        EXPECT_FLOAT_EQ(system->GetSettings().startDelay, 0.0f);
        EXPECT_EQ(system->GetSettings().randomSeed, 77u);
        EXPECT_FALSE(system->GetSettings().moveWithTransform);
        EXPECT_FLOAT_EQ(system->initial.startLifetime.GetScalar(), 0.05f);
        // The mode is checked along with the value because a single constant of 2.5 would evaluate
        // to the same number.
        EXPECT_EQ(system->initial.startSpeed.GetMode(), MinMaxCurve::kTwoConstants);
        EXPECT_FLOAT_EQ(system->initial.startSpeed.Evaluate(0.5f, 0.5f), 2.5f);
        // Colours are compared as packed 32-bit values, so a wrong byte order shows: 0xFF2040FF
        // reversed would be 0xFF4020FF.
        EXPECT_EQ(system->initial.startColor.minColor, 0xFF2040FFu);
        EXPECT_EQ(system->initial.maxNumParticles, 500);
        EXPECT_FLOAT_EQ(system->shape.angle, 90.0f);
        EXPECT_FLOAT_EQ(system->shape.radius, 0.01f);
        EXPECT_FLOAT_EQ(system->emission.burstTimes[0], 0.0f);
        EXPECT_EQ(system->emission.burstCounts[1], 6u);
        EXPECT_TRUE(system->collision->enabled);
        EXPECT_FLOAT_EQ(system->collision->bounce, 2.0f);
        EXPECT_FLOAT_EQ(system->collision->dampen, 0.0f);
        EXPECT_FLOAT_EQ(system->collision->particleRadius, 0.01f);
        EXPECT_EQ(system->collision->quality, 1);
        EXPECT_TRUE(system->collision->collisionMessages);
        EXPECT_FLOAT_EQ(system->uv->cycles, 2.0f);
        EXPECT_EQ(system->uv->rowIndex, 1);
        EXPECT_FLOAT_EQ(system->clampVelocity->dampen, 1.0f);
        EXPECT_FLOAT_EQ(system->clampVelocity->magnitude.GetScalar(), 0.0f);
        // The two ends lie a thousandth off 5 and 3. EXPECT_FLOAT_EQ allows only 4 units in the
        // last place, about 0.000002 at this size, so the round numbers would fail.
        EXPECT_FLOAT_EQ(system->sizeBySpeed->range.x, 4.999f);
        EXPECT_FLOAT_EQ(system->rotationBySpeed->range.y, 3.001f);
        EXPECT_EQ(system->rotation->curve.GetMode(), MinMaxCurve::kTwoCurves);
        EXPECT_FALSE(system->rotation->curve.IsOptimized());
        EXPECT_TRUE(system->force->randomizePerFrame);
        EXPECT_EQ(system->colorBySpeed->gradient.minMaxState, MinMaxGradient::kTwoGradients);
        // Nothing plays or updates the system in this test, so both flags must already hold when
        // ReadRecord returns.
        EXPECT_TRUE(system->GetState().proceduralBlocked);
        EXPECT_FALSE(system->GetState().supportsProcedural);
        EXPECT_EQ(readRenderer->m_RenderMode, ParticleSystemRenderer::kRenderStretched);
        EXPECT_FLOAT_EQ(readRenderer->m_NormalDirection, 1.0f);
        EXPECT_FLOAT_EQ(readRenderer->m_MaxParticleSize, 0.0f);
        EXPECT_EQ(readZone->m_Mode, WindZone::kSpherical);
        EXPECT_FLOAT_EQ(readZone->m_WindPulseFrequency, 0.25f);
    }
}

TEST(ParticleRecordsTest, LegacyEffectReadsBackInEachStoredForm)
{
    ParticleTestScene scene;
    Nuvra::GameObject& go = scene.MakeGameObject("Smoke");
    auto& emitter = scene.Add<EllipsoidParticleEmitter>(go);
    auto& animator = scene.Add<ParticleAnimator>(go);
    auto& renderer = scene.Add<ParticleRenderer>(go);
    auto& collider = scene.Add<WorldParticleCollider>(go);
    for (const bool typeTrees : {true, false})
        for (const bool bigEndian : {false, true})
        {
            SCOPED_TRACE(std::string(typeTrees ? "type trees" : "no type trees") + (bigEndian ? ", big-endian" : ""));
            // Refilled on each pass, so that all four forms are written from the same values
            // whatever the previous write did to the objects.
            FillLegacyEffect(emitter, animator, renderer, collider);
            const std::vector<uint8_t> bytes =
                WriteParticleRecords({&emitter, &animator, &renderer, &collider}, typeTrees, bigEndian);
            auto* e = ReadRecord<EllipsoidParticleEmitter>(bytes, 1, scene);
            auto* a = ReadRecord<ParticleAnimator>(bytes, 2, scene);
            auto* r = ReadRecord<ParticleRenderer>(bytes, 3, scene);
            auto* c = ReadRecord<WorldParticleCollider>(bytes, 4, scene);
            // One assertion covers the four pointers, since the checks below use them all.
            ASSERT_TRUE(e != nullptr && a != nullptr && r != nullptr && c != nullptr);
            EXPECT_FLOAT_EQ(e->maxSize, 0.6f);
            EXPECT_FLOAT_EQ(e->minEmission, 12.0f);
            EXPECT_EQ(e->worldVelocity, Vector3f(0, 1.5f, 0));
            EXPECT_TRUE(e->rndRotation);
            EXPECT_EQ(e->m_Ellipsoid, Vector3f(0.3f, 0.1f, 0.3f));
            EXPECT_FLOAT_EQ(e->m_MinEmitterRange, 0.5f);
            // Neither colour reads the same with its bytes reversed (0x40C0C0C0 would become
            // 0xC0C0C040), so the big-endian passes really test the swap.
            EXPECT_EQ(a->colorAnimation[0], 0x40C0C0C0u);
            EXPECT_EQ(a->colorAnimation[4], 0x00808080u);
            EXPECT_FLOAT_EQ(a->damping, 1.0f);
            EXPECT_FLOAT_EQ(a->sizeGrow, 0.8f);
            EXPECT_EQ(r->xTile, 4);
            EXPECT_EQ(r->yTile, 2);
            EXPECT_FLOAT_EQ(r->m_MaxParticleSize, 0.3f);
            EXPECT_EQ(c->m_CollidesWith, 0x7FFFFFFFu);
            EXPECT_TRUE(c->m_SendCollisionMessage);
            EXPECT_FLOAT_EQ(c->m_MinKillVelocity, 0.05f);
        }
}

TEST(ParticleRecordsTest, CutRecordsReadWithoutHarm)
{
    ParticleTestScene scene;
    ParticleSystem& source = scene.MakeSystem("Source");
    FillEveryModule(source);
    const std::vector<uint8_t> bytes = WriteParticleRecords({&source}, false);
    // The cuts fall in the middle, 40 bytes before the end and 4 bytes before it. The subtraction
    // is unsigned, so the block must be longer than 40 bytes or the size would wrap around.
    for (size_t cut : {bytes.size() / 2, bytes.size() - 40, bytes.size() - 4})
    {
        // A copy of exactly the cut length, so the missing bytes are not still lying behind the
        // data in the same vector.
        std::vector<uint8_t> shorter(bytes.begin(), bytes.begin() + ptrdiff_t(cut));
        ParticleSystem* system = ReadRecord<ParticleSystem>(shorter, 1, scene);
        // Refusing to open the shortened file is an accepted result. Only an object that was
        // produced has to satisfy the limits.
        if (system == nullptr)
            continue;
        // Which fields were lost depends on the cut, so only lower limits are checked, not the
        // filled values.
        EXPECT_GE(system->GetSettings().lengthInSec, 0.1f);
        EXPECT_GE(system->initial.maxNumParticles, 0);
    }
}
} // namespace
