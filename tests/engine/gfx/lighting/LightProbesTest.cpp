// Light probes: interpolation over the writer's grid tetrahedralisation (exact at probes, the
// average at a centroid, the linear red-to-blue field reproduced along a moving path), the walk
// from the cached index, outer cells inside and outside the hull, the bounded walk on data whose
// faces disagree, the refusal of loaded data that points outside its arrays, realtime data and
// the stored layout through a built file.
#include "engine/gfx/lighting/LightProbes.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/gfx/camera/VisibleNode.h"
#include "engine/gfx/lighting/LightmapSettings.h"
#include "engine/gfx/lighting/ReflectionProbes.h"
#include "engine/serialize/MemoryCacheReader.h"
#include "engine/serialize/SerializedFile.h"
#include "tests/engine/gfx/lighting/LightTestSupport.h"
#include "tests/engine/gfx/renderers/RendererLogCapture.h"
#include "tools/lighting/LightingDataWriter.h"
#include "tools/serialize/SerializedFileBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using Nuvra::Tools::AmbientCoefficients;

// The environment must exist before an object is produced. The caller owns the result and ends it
// with DestroySingleObject.
LightProbes& NewProbes()
{
    EnsureLightTestEnvironment();
    return *static_cast<LightProbes*>(Nuvra::Object::Produce(LightProbes::kClassID, 0, kMemDefault, kCreateObjectDefault));
}

// Probe i lit by a colour of its own (not a linear field: only exact weights reproduce it).
SphericalHarmonicsL2 ProbeColor(const Vector3f& p)
{
    return AmbientCoefficients(p.x * p.x + 0.1f, p.y * 3.0f + p.z, 1.0f + p.x * p.y * p.z);
}

// Each test gets its own grid of 27 probes, one unit apart from (0, 0, 0) to (2, 2, 2), so a test
// may damage the data without affecting the next one.
class LightProbesTest : public testing::Test
{
protected:
    void SetUp() override
    {
        probes = &NewProbes();
        Nuvra::Tools::BuildGridLightProbes(*probes, Vector3f(0, 0, 0), Vector3f(2, 2, 2), 3, 3, 3, &ProbeColor);
    }
    void TearDown() override { DestroySingleObject(probes); }

    // t goes in as the cell to start from and comes back as the cell the walk ended in, or -1 for
    // none. Tests that look only at coefficients and weights have no use for s, so it is dropped
    // here.
    SphericalHarmonicsL2 At(const Vector3f& p, int32_t& t, float w[4]) const
    {
        SphericalHarmonicsL2 out;
        float s = 0;
        probes->GetInterpolatedLightProbe(p, t, w, s, out, 1.0f);
        return out;
    }
    // A negative fourth index marks an outer cell, which has just three probes: the corners of a
    // hull face.
    int32_t FirstOuterCell() const
    {
        for (int32_t t = 0; t < probes->GetTetrahedraCount(); ++t)
            if (probes->m_Data.m_Tetrahedralization.m_Tetrahedra[size_t(t)].indices[3] < 0)
                return t;
        return -1;
    }

    // As a member it is constructed before SetUp and destroyed after TearDown, so the colour space
    // is in force while the probes are built, queried and destroyed.
    ScopedLightTestColorSpace linear{kLinearColorSpace};
    LightProbes* probes = nullptr;
};

// Pass a tolerance of 0 where the coefficients are copied and not blended; they must then match
// exactly.
void ExpectNear(const SphericalHarmonicsL2& a, const SphericalHarmonicsL2& b, float tolerance = 1e-4f)
{
    for (int i = 0; i < SphericalHarmonicsL2::kFloatCount; ++i)
        EXPECT_NEAR(a[i], b[i], tolerance) << "coefficient " << i;
}

TEST_F(LightProbesTest, WriterBuildsAConsistentTetrahedralisation)
{
    // 8 cells of six, one outer cell per hull face (6 sides x 8 triangles).
    EXPECT_EQ(probes->GetProbeCount(), 27);
    EXPECT_EQ(probes->GetTetrahedraCount(), 48 + 48);
    EXPECT_TRUE(probes->ValidateData());
    // With the outer cells in place the grid is closed: no cell has a neighbour of -1, so a walk
    // can leave through whichever face it needs.
    for (const Tetrahedron& cell : probes->m_Data.m_Tetrahedralization.m_Tetrahedra)
        for (int32_t neighbor : cell.neighbors)
            EXPECT_GE(neighbor, 0);
}

TEST_F(LightProbesTest, ProbePositionsGiveTheirCoefficientsAndCentroidsTheAverage)
{
    for (int32_t probe = 0; probe < probes->GetProbeCount(); ++probe)
    {
        SCOPED_TRACE(probe);
        int32_t t = -1;
        float w[4];
        // A probe is a corner shared by several cells, so the cell found is not checked. Whichever
        // one it is, that probe has weight 1 and the others 0.
        ExpectNear(At(probes->m_Data.m_Positions[size_t(probe)], t, w), probes->m_BakedCoefficients[size_t(probe)]);
    }
    // These are inner cells, with four valid probe indices. A centroid lies strictly inside its
    // cell, so unlike a corner it has just one right answer and t must equal t0.
    for (int32_t t0 : {0, 7, 23, 47})
    {
        SCOPED_TRACE(t0);
        const Tetrahedron& cell = probes->m_Data.m_Tetrahedralization.m_Tetrahedra[size_t(t0)];
        Vector3f centroid(0, 0, 0);
        SphericalHarmonicsL2 average;
        average.Clear();
        for (int32_t index : cell.indices)
        {
            centroid += probes->m_Data.m_Positions[size_t(index)] * 0.25f;
            average.AddWeighted(probes->m_BakedCoefficients[size_t(index)], 0.25f);
        }
        int32_t t = -1;
        float w[4];
        ExpectNear(At(centroid, t, w), average);
        EXPECT_EQ(t, t0);
        for (float weight : w)
            EXPECT_NEAR(weight, 0.25f, 1e-5f);
    }
}

TEST_F(LightProbesTest, CachedIndexStartsTheWalk)
{
    // The test point is the centroid of cell 5, so a walk that starts there is finished without
    // taking a step.
    const Tetrahedron& cell = probes->m_Data.m_Tetrahedralization.m_Tetrahedra[5];
    Vector3f inside(0, 0, 0);
    for (int32_t index : cell.indices)
        inside += probes->m_Data.m_Positions[size_t(index)] * 0.25f;
    // Cell 0 leads nowhere: a walk that starts there ends without a cell.
    for (int32_t& neighbor : probes->m_Data.m_Tetrahedralization.m_Tetrahedra[0].neighbors)
        neighbor = -1;
    struct Case
    {
        int32_t cached;
        int32_t want;
    };
    // A cached index of 5 is used as it is and never meets the blocked cell. Both -1 and the cell
    // count, the first index past the end, are out of range, so those walks begin at cell 0 and
    // end with -1.
    for (const Case& c : {Case{5, 5}, Case{-1, -1}, Case{probes->GetTetrahedraCount(), -1}})
    {
        SCOPED_TRACE(c.cached);
        int32_t t = c.cached;
        float w[4];
        const SphericalHarmonicsL2 sh = At(inside, t, w);
        EXPECT_EQ(t, c.want);
        if (c.want < 0)
        {
            EXPECT_EQ(sh[0], 0.0f) << "no cell gives zero coefficients";
        }
    }
}

TEST_F(LightProbesTest, OuterCellsInsideAndOutsideTheHull)
{
    const int32_t outer = FirstOuterCell();
    ASSERT_GE(outer, 0);
    // Inside the hull an outer cell sends the walk to the inner cell behind its face.
    float w[4];
    float s = 0;
    // This tests one cell without walking. The only negative weight is the fourth, which tells the
    // walk that the point lies on the inner side of the face.
    probes->CalculateWeights(Vector3f(1, 1, 1), outer, w, s);
    EXPECT_EQ(w[0], 0.0f);
    EXPECT_EQ(w[1], 0.0f);
    EXPECT_EQ(w[2], 0.0f);
    EXPECT_EQ(w[3], -1.0f);
    int32_t t = outer;
    At(Vector3f(1, 1, 1), t, w);
    EXPECT_GE(probes->m_Data.m_Tetrahedralization.m_Tetrahedra[size_t(t)].indices[3], 0);

    // Beyond a face the walk ends in an outer cell: three probes, weights summing to 1.
    for (const Vector3f& p : {Vector3f(1.2f, 0.7f, -0.5f), Vector3f(3.0f, 1.1f, 0.9f), Vector3f(0.6f, 2.4f, 1.3f)})
    {
        SCOPED_TRACE(p.x);
        // The walk starts at inner cell 0 and has to cross the grid. Each point lies beyond just
        // one side of the cube: z below 0, x above 2 and y above 2.
        t = 0;
        const SphericalHarmonicsL2 sh = At(p, t, w);
        ASSERT_GE(t, 0);
        const Tetrahedron& found = probes->m_Data.m_Tetrahedralization.m_Tetrahedra[size_t(t)];
        // The fourth index is negative here and must not be used to index the probes, so the loops
        // below stop at three.
        EXPECT_LT(found.indices[3], 0);
        EXPECT_EQ(w[3], 0.0f);
        EXPECT_NEAR(w[0] + w[1] + w[2], 1.0f, 1e-4f);
        for (int i = 0; i < 3; ++i)
            EXPECT_GE(w[i], -1e-4f);
        SphericalHarmonicsL2 want;
        want.Clear();
        for (int i = 0; i < 3; ++i)
            want.AddWeighted(probes->m_BakedCoefficients[size_t(found.indices[i])], w[i]);
        ExpectNear(sh, want);
    }
}

TEST_F(LightProbesTest, MovingRendererFollowsTheRedToBlueFieldSmoothly)
{
    // Replaces the fixture's grid with 5 x 3 x 3 probes, still one unit apart, over x from -2 to
    // 2. The field is linear, so interpolation reproduces it everywhere and the tolerances cover
    // rounding only.
    Nuvra::Tools::BuildGridLightProbes(*probes, Vector3f(-2, -1, -1), Vector3f(2, 1, 1), 5, 3, 3,
                                       Nuvra::Tools::RedToBlueField(-2, 2));
    // Declared outside the loop so that each step starts from the cell the previous one ended in,
    // as with a renderer that keeps its hint between frames.
    int32_t t = -1;
    float previousRed = 2.0f;
    for (int step = 0; step <= 40; ++step)
    {
        // x runs from -1.9 to 1.9 and y stays within 0.3 of zero, so the whole path is inside the
        // hull.
        const Vector3f p(-1.9f + 0.095f * float(step), 0.3f * std::sin(0.2f * float(step)), 0.25f);
        SCOPED_TRACE(step);
        float w[4];
        const SphericalHarmonicsL2 sh = At(p, t, w);
        // At the first step x = -1.9 gives u = 0.025, so red is 0.975 and blue 0.025. Each step
        // moves x by 0.095 and lowers red by 0.095 / 4 = 0.024, which is why the limit below is
        // 0.03.
        const float u = (p.x + 2.0f) / 4.0f;
        EXPECT_NEAR(sh.Get(0, 0), 1.0f - u, 1e-4f);
        EXPECT_NEAR(sh.Get(2, 0), u, 1e-4f);
        EXPECT_NEAR(sh.Get(1, 0), 0.0f, 1e-6f);
        if (step > 0)
        {
            EXPECT_LT(sh.Get(0, 0), previousRed);
            EXPECT_LT(previousRed - sh.Get(0, 0), 0.03f) << "no jump between neighbouring positions";
        }
        previousRed = sh.Get(0, 0);
    }
}

TEST_F(LightProbesTest, WalksOnDisagreeingFacesEndWithAStatedAnswer)
{
    std::vector<Tetrahedron>& cells = probes->m_Data.m_Tetrahedralization.m_Tetrahedra;
    const Vector3f outside(5, 5, 5);
    // Two cells pointing at each other: A, B, A and the walk stops on A.
    for (int32_t& neighbor : cells[0].neighbors)
        neighbor = 1;
    // All four neighbours are set, so the link is the same whichever face the walk picks.
    for (int32_t& neighbor : cells[1].neighbors)
        neighbor = 0;
    int32_t t = 0;
    float w[4];
    float s = 0;
    probes->FindTetrahedron(outside, t, w, s);
    EXPECT_EQ(t, 0);

    // A cycle of three never repeats two steps back: the walk stops after as many steps as there
    // are cells, on the last cell it tested, with weights in [0, 1].
    for (int32_t k = 0; k < 3; ++k)
        for (int32_t& neighbor : cells[size_t(k)].neighbors)
            neighbor = (k + 1) % 3;
    // The links form the ring 0, 1, 2, 0, so only the limit on steps can end this walk.
    t = 0;
    SphericalHarmonicsL2 sh;
    probes->GetInterpolatedLightProbe(outside, t, w, s, sh, 1.0f);
    EXPECT_GE(t, 0);
    EXPECT_LT(t, 3);
    // The point is in none of the three cells, so the weights of the last one need not lie between
    // 0 and 1 by themselves. They have to be brought into that range before the probes are
    // blended.
    for (float weight : w)
    {
        EXPECT_GE(weight, 0.0f);
        EXPECT_LE(weight, 1.0f);
    }
    for (int i = 0; i < SphericalHarmonicsL2::kFloatCount; ++i)
        EXPECT_TRUE(std::isfinite(sh[i]));
}

TEST_F(LightProbesTest, LoadedDataWithBadIndicesIsRefusedWithOneError)
{
    struct Case
    {
        const char* what;
        void (*spoil)(LightProbeData&);
    };
    // Each case breaks one rule by the smallest step where there is one. Valid probe indices are 0
    // to 26 and valid cells 0 to 95, so 27 and 96 are the first bad values. A neighbour of -1 is
    // allowed and -2 is not. The set at offset 20 with size 8 ends at 28, one past the 27 probes.
    const Case cases[] = {
        {"probe index past the count", [](LightProbeData& d) { d.m_Tetrahedralization.m_Tetrahedra[3].indices[2] = 27; }},
        {"negative inner index", [](LightProbeData& d) { d.m_Tetrahedralization.m_Tetrahedra[0].indices[0] = -4; }},
        {"neighbour past the end", [](LightProbeData& d) { d.m_Tetrahedralization.m_Tetrahedra[9].neighbors[1] = 96; }},
        {"neighbour below -1", [](LightProbeData& d) { d.m_Tetrahedralization.m_Tetrahedra[9].neighbors[0] = -2; }},
        {"outer cell without hull rays", [](LightProbeData& d) { d.m_Tetrahedralization.m_HullRays.resize(3); }},
        {"probe set outside the probes",
         [](LightProbeData& d) { d.m_ProbeSets.push_back(ProbeSetIndex{Hash128(), 20, 8}); }},
        {"probe set map past the sets",
         [](LightProbeData& d) { d.m_NonTetrahedralizedProbeSetIndexMap.emplace_back(Hash128(), 0); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A refused load empties the object, so each case needs a new grid before it can be
        // spoiled.
        Nuvra::Tools::BuildGridLightProbes(*probes, Vector3f(0, 0, 0), Vector3f(2, 2, 2), 3, 3, 3, &ProbeColor);
        c.spoil(probes->m_Data);
        // Created after the grid is built, so the count covers only the messages of the load.
        RendererLogCapture log;
        probes->OnAfterLoad(kLoadModeFromFile);
        EXPECT_EQ(log.Count("Light probes refused"), 1);
        // A single bad index discards all the data, not just the cell or set that holds it.
        EXPECT_EQ(probes->GetProbeCount(), 0);
        EXPECT_EQ(probes->GetTetrahedraCount(), 0);
        // Cell 4 existed before the refusal. With no cells left, the query must replace the old
        // index with -1 and return zeros.
        int32_t t = 4;
        float w[4];
        float s = 0;
        SphericalHarmonicsL2 sh;
        probes->GetInterpolatedLightProbe(Vector3f(1, 1, 1), t, w, s, sh, 1.0f);
        EXPECT_EQ(t, -1);
        EXPECT_EQ(sh[0], 0.0f);
    }
}

TEST_F(LightProbesTest, RealtimeRecordsAddFirstOrderTermsOnlyWhenTheCountMatches)
{
    // A record is 12 floats, so the record of probe 5 begins at element 60.
    std::vector<float> records(27 * 12, 0.0f);
    records[5 * 12 + 0] = 0.5f;  // red constant of probe 5
    records[5 * 12 + 1] = 0.25f; // red x term
    // The count is 26 while there are 27 probes, so the records are ignored and the baked values
    // come back unchanged.
    LightProbeRealtimeData wrong{records.data(), 26};
    probes->SetRealtimeProbeData(&wrong);
    SphericalHarmonicsL2 sh;
    probes->GetProbeCoefficients(5, sh, 2.0f);
    ExpectNear(sh, probes->m_BakedCoefficients[5], 0.0f);

    LightProbeRealtimeData right{records.data(), 27};
    probes->SetRealtimeProbeData(&right);
    probes->GetProbeCoefficients(5, sh, 2.0f);
    // The last argument scales the realtime part only: 0.5 * 2 = 1 is added to the baked constant.
    EXPECT_FLOAT_EQ(sh.Get(0, 0), probes->m_BakedCoefficients[5].Get(0, 0) + 1.0f);
    // The x term is second in the record but belongs to coefficient 3, where 0.25 * 2 = 0.5 is
    // added. Copying the terms across in order would put it in coefficient 1.
    EXPECT_FLOAT_EQ(sh.Get(0, 3), probes->m_BakedCoefficients[5].Get(0, 3) + 0.5f);
    for (int k = 4; k < 9; ++k)
        EXPECT_EQ(sh.Get(0, k), probes->m_BakedCoefficients[5].Get(0, k));
    probes->GetProbeCoefficients(40, sh, 1.0f);
    EXPECT_EQ(sh[0], 0.0f) << "past the baked sets: zero";
    // The records are locals that go away before TearDown destroys the probes, so the data is
    // detached here. The result must then be the baked values again.
    probes->SetRealtimeProbeData(nullptr);
    probes->GetProbeCoefficients(5, sh, 2.0f);
    ExpectNear(sh, probes->m_BakedCoefficients[5], 0.0f);
}

TEST_F(LightProbesTest, ProbeSetLookups)
{
    Hash128 a, b, c;
    // The first bytes 3, 1, 2 put the sets out of key order, so the lookup cannot rely on the
    // order in which they are stored.
    a.bytes[0] = 3;
    b.bytes[0] = 1;
    c.bytes[0] = 2;
    probes->m_Data.m_ProbeSets = {ProbeSetIndex{a, 0, 9}, ProbeSetIndex{b, 9, 9}, ProbeSetIndex{c, 18, 9}};
    probes->m_Data.m_NonTetrahedralizedProbeSetIndexMap = {{b, 1}};
    // Must follow the change to m_ProbeSets, because FindProbeSetOffset searches the index built
    // here.
    probes->RebuildProbeSetIndex();
    EXPECT_EQ(LightProbes::FindProbeSetOffset(probes->GetProbeSetIndex(), a), 0);
    EXPECT_EQ(LightProbes::FindProbeSetOffset(probes->GetProbeSetIndex(), c), 18);
    // The result packs two numbers: the offset in the low 32 bits and the size in the high 32.
    // Both are 9 for this set.
    EXPECT_EQ(probes->FindNonTetrahedralizedProbeSet(b), int64_t(9) | int64_t(9) << 32);
    // The offset of -1 fills only the low half. Sign-extending it to 64 bits would also set the
    // size bits, hence the unsigned constant.
    EXPECT_EQ(probes->FindNonTetrahedralizedProbeSet(a), int64_t(0xFFFFFFFFu)) << "offset -1, size 0";
    // Tree ranges: only the sets outside the tetrahedralisation, never for the zero key.
    using Range = std::pair<int32_t, int32_t>;
    // The pair is the first probe and the number of probes, with (-1, 0) meaning no range.
    EXPECT_EQ(probes->GetTreeProbeRange(b), Range(9, 9));
    EXPECT_EQ(probes->GetTreeProbeRange(a), Range(-1, 0));
    EXPECT_EQ(probes->GetTreeProbeRange(Hash128()), Range(-1, 0));
    // The size is changed in place without rebuilding the index, and the next query must already
    // see it.
    probes->m_Data.m_ProbeSets[1].m_Size = 0;
    EXPECT_EQ(probes->GetTreeProbeRange(b), Range(-1, 0)) << "an empty set bakes no tree";
}

TEST_F(LightProbesTest, StoredRecordReadsBackThroughABuiltFile)
{
    probes->SetName("Scene Probes");
    SerializedFileBuilder builder;
    // The probes are written as object 1, the identifier that ReadObject asks for below.
    Nuvra::Tools::AddLightingRecords(builder, 1, {probes});
    std::vector<uint8_t> bytes = builder.Build();
    SerializedFile* file = new SerializedFile();
    // Zero means success. The reader is given a pointer into bytes, so that vector has to stay
    // alive and unchanged until the file is released.
    ASSERT_EQ(file->OpenForReading(new MemoryCacheReader(bytes.data(), bytes.size()), "probes", ResourceImageGroup(), 0,
                                   0, -1),
              0);
    LightProbes& loaded = NewProbes();
    file->ReadObject(1, 1, false, loaded);
    // Released before the checks, so the values compared below must be held by the loaded object
    // itself.
    file->Release();
    EXPECT_STREQ(loaded.GetName(), "Scene Probes");
    ASSERT_EQ(loaded.GetProbeCount(), 27);
    ASSERT_EQ(loaded.GetTetrahedraCount(), probes->GetTetrahedraCount());
    EXPECT_EQ(loaded.m_Data.m_Tetrahedralization.m_HullRays.size(), 27u);
    // Steps of 13 visit cells 0, 13, 26 and 39 among the inner ones and 52, 65, 78 and 91 among
    // the outer ones, so both kinds are compared.
    for (size_t t = 0; t < 96; t += 13)
    {
        const Tetrahedron& a = probes->m_Data.m_Tetrahedralization.m_Tetrahedra[t];
        const Tetrahedron& b = loaded.m_Data.m_Tetrahedralization.m_Tetrahedra[t];
        for (int i = 0; i < 4; ++i)
        {
            EXPECT_EQ(a.indices[i], b.indices[i]);
            EXPECT_EQ(a.neighbors[i], b.neighbors[i]);
        }
        // Exact equality: the matrices have to come back bit for bit as stored, not nearly equal
        // as after a new computation.
        for (int i = 0; i < 12; ++i)
            EXPECT_EQ(a.matrix.m[i], b.matrix.m[i]);
    }
    ExpectNear(loaded.m_BakedCoefficients[26], probes->m_BakedCoefficients[26], 0.0f);
    // The fixture destroys only its own probes, so this second object has to be destroyed here.
    DestroySingleObject(&loaded);
}
TEST_F(LightProbesTest, RendererQueriesFollowTheirProbeSettings)
{
    LightTestScene scene;
    auto* settings = static_cast<LightmapSettings*>(
        Nuvra::Object::Produce(LightmapSettings::kClassID, 0, kMemDefault, kCreateObjectDefault));
    // The renderer queries take no probes argument. They reach them through the settings in the
    // manager context, which name the probes by instance ID.
    settings->m_LightProbes = probes->GetInstanceID();
    SetManagerInContext(ManagerContext::kLightmapSettings, settings);
    CountingRenderer& renderer = scene.MakeRenderer("probe lit");
    Nuvra::GameObject& anchor = scene.MakeGameObject("anchor");
    // The anchor stands on probe 13 and the bounds are centred on probe 4, so the coefficients
    // returned show which of the two positions was used.
    anchor.GetTransform().SetPosition(probes->m_Data.m_Positions[13]);
    const AABB bounds(probes->m_Data.m_Positions[4], Vector3f(0.5f, 0.5f, 0.5f));

    // Blend probes: interpolated at the bounds' centre, or at the anchor.
    renderer.SetLightProbeUsage(1);
    SphericalHarmonicsL2 sh;
    ASSERT_TRUE(GetRendererLightProbeSH(renderer, bounds, sh));
    ExpectNear(sh, probes->m_BakedCoefficients[4]);
    EXPECT_GE(renderer.GetLightProbeHint(), 0) << "the walk's cell is kept for the next frame";
    renderer.SetProbeAnchor(anchor.GetTransform().GetInstanceID());
    ASSERT_TRUE(GetRendererLightProbeSH(renderer, bounds, sh));
    ExpectNear(sh, probes->m_BakedCoefficients[13]);
    renderer.SetProbeAnchor(0);
    // A proxy volume: the coefficients of the probe the index names.
    renderer.SetLightProbeUsage(2);
    // The accessor returns a reference and can be written through. In this mode the same slot
    // holds a probe index and not a cell, and nothing is interpolated, so the match is exact.
    renderer.GetLightProbeHint() = 20;
    ASSERT_TRUE(GetRendererLightProbeSH(renderer, bounds, sh));
    ExpectNear(sh, probes->m_BakedCoefficients[20], 0.0f);

    // Off, or lightmapped: no probes, the default.
    EXPECT_TRUE(RendererUsesLightProbes(renderer, false, true));
    // Any lightmap index from a bake would do; the -1 below takes the lightmap off again, so that
    // the next check depends on the usage setting alone.
    renderer.SetLightmapIndex(3, 0);
    EXPECT_FALSE(RendererUsesLightProbes(renderer, true, true)) << "a baked lightmap never uses probes";
    renderer.SetLightmapIndex(-1, 0);
    renderer.SetLightProbeUsage(0);
    EXPECT_FALSE(GetRendererLightProbeSH(renderer, bounds, sh));
    VisibleNode node;
    node.renderer = &renderer;
    node.transformInfo.worldAABB = bounds;
    // The ambient colour is unlike the probe results above, so an exact match shows that the
    // default was written over what sh held before.
    const SphericalHarmonicsL2 ambient = AmbientCoefficients(0.1f, 0.2f, 0.3f);
    GetRendererLightProbeSHOrDefault(node, ambient, false, sh);
    ExpectNear(sh, ambient, 0.0f);
    // The settings leave the context before they are destroyed, so it is not left pointing at a
    // dead object. Both steps come before TearDown destroys the probes that the settings name.
    SetManagerInContext(ManagerContext::kLightmapSettings, nullptr);
    DestroySingleObject(settings);
}
} // namespace
