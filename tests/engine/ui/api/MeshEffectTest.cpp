// The mesh effects: the shadow's and outline's copied triangle streams (blocks, offsets, colours,
// alpha), the distance clamp and what dirties the graphic, the inactive rule, position as UV1,
// the mesh entry's write-back and its release of the helper on a failed write.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/graphics/Mesh.h"
#include "engine/ui/PositionAsUV1.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/TempListPool.h"
#include "engine/ui/VertexHelper.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArgumentException.h"
#include "platform/runtime/System/Exception.h"
#include "tests/engine/ui/api/UITestSupport.h"

#include <vector>

namespace MeshEffectTestCases
{
using namespace NuvraEngine;
namespace NUI = NuvraEngine::UI;

namespace
{
// The tests run the mesh effects on a shared vertex helper and check the geometry they leave
// there. The fixture owns the helper and a canvas; AddQuad fills the helper, MakeEffect puts an
// effect on a new graphic, and ModifyMesh then rewrites the helper in place. A test that loops
// over cases therefore clears and refills the helper before each effect. Half alpha in the default
// colour makes a product of source and effect alpha differ from either factor. The last two tests
// leave this direct route for the canvas rebuild and for the overload that takes a mesh.
constexpr Color32 kWhite{255, 255, 255, 128};

class MeshEffectTest : public UITest
{
protected:
    MeshEffectTest() : helper(Runtime::New<NUI::VertexHelper>()) { canvas = MakeCanvas("Canvas"); }
    ~MeshEffectTest() override { helper->Dispose(); }

    // A quad from (0, 0) to (10, 20): 4 vertices, 6 indices.
    void AddQuad(Color32 color = kWhite)
    {
        // The corners run round the quad, so vertex 2 is the far corner (10, 20), which the UV1
        // test reads back. The two triangles share vertices 0 and 2, so unrolling them gives the
        // six corners 0, 1, 2, 2, 3, 0.
        helper->AddVertex(Vector3{0, 0, 0}, color, Vector2{0, 0});
        helper->AddVertex(Vector3{0, 20, 0}, color, Vector2{0, 1});
        helper->AddVertex(Vector3{10, 20, 0}, color, Vector2{1, 1});
        helper->AddVertex(Vector3{10, 0, 0}, color, Vector2{1, 0});
        helper->AddTriangle(0, 1, 2);
        helper->AddTriangle(2, 3, 0);
    }
    // An effect of class T on a graphic (CountedVertsGraphic) under the canvas.
    template <class T>
    T* MakeEffect(const char* name)
    {
        return Add<T>(MakeGraphic<CountedVertsGraphic>(name, canvas)->get_gameObject());
    }
    std::vector<UIVertex> Vertices() const
    {
        // Sized up front because ReadVertex fills an existing element by reference.
        std::vector<UIVertex> out(size_t(helper->vertexCount()));
        for (int32_t i = 0; i < helper->vertexCount(); ++i)
            helper->ReadVertex(out[size_t(i)], i);
        return out;
    }

    NUI::VertexHelper* helper;
    GameObject* canvas = nullptr;
};
} // namespace

TEST_F(MeshEffectTest, ShadowAndOutlineDrawOffsetCopiesBeforeTheSourceTriangles)
{
    AddQuad();
    std::vector<UIVertex> source;
    {
        // The expected corners are taken before any effect runs, since ModifyMesh replaces the
        // helper's contents. The effects emit unrolled triangles, so the comparison needs this
        // stream and not the four indexed vertices.
        auto* stream = Runtime::New<System::Collections::Generic::List<UIVertex>>();
        helper->GetTriangleStream(stream);
        for (int32_t i = 0; i < stream->GetCount(); ++i)
            source.push_back(stream->Get(i));
    }
    ASSERT_EQ(source.size(), 6u);

    struct Case
    {
        const char* name;
        bool outline;
        std::vector<Vector2> offsets; // of the copy blocks, in drawing order
    };
    // With the distance (x, y) = (3, -2) the outline draws (x, y), (x, -y), (-x, y), (-x, -y). The
    // order matters, as each block is checked at its own place.
    const Case cases[] = {
        {"shadow", false, {{3, -2}}},
        {"outline", true, {{3, -2}, {3, 2}, {-3, -2}, {-3, 2}}},
    };
    for (const Case& c : cases)
    {
        helper->Clear();
        AddQuad();
        // Both branches meet in a Shadow pointer because an outline is a kind of shadow, so the
        // same setters serve both cases.
        NUI::Shadow* effect = c.outline ? MakeEffect<NUI::Outline>(c.name) : MakeEffect<NUI::Shadow>(c.name);
        effect->set_effectDistance(Vector2{3, -2});
        effect->set_effectColor(Color{1.0f, 0.0f, 0.5f, 0.5f});
        effect->ModifyMesh(helper);

        // One more block than there are copies, for the source: 2 blocks or 12 vertices for the
        // shadow, 5 blocks or 30 for the outline.
        const size_t blocks = c.offsets.size() + 1;
        ASSERT_EQ(helper->vertexCount(), int32_t(6 * blocks)) << c.name;
        // As many indices as vertices, because unrolled triangles share no corners.
        ASSERT_EQ(helper->indexCount(), int32_t(6 * blocks)) << c.name;
        const std::vector<UIVertex> out = Vertices();
        for (size_t block = 0; block < blocks; ++block)
        {
            for (size_t k = 0; k < 6; ++k)
            {
                const UIVertex& v = out[block * 6 + k];
                const UIVertex& s = source[k];
                if (block == c.offsets.size())
                {
                    EXPECT_TRUE(v.Equals(s)) << c.name << ": the source comes last, unchanged, at " << k;
                    continue;
                }
                EXPECT_FLOAT_EQ(v.position.x, s.position.x + c.offsets[block].x) << c.name << " block " << block;
                EXPECT_FLOAT_EQ(v.position.y, s.position.y + c.offsets[block].y) << c.name << " block " << block;
                // The 0.5 channels become 127 (127.5 truncated). The alpha is then scaled by the
                // source's 128: 127 * 128 / 255 = 63.75, kept as 63.
                EXPECT_TRUE(v.color.Equals(Color32{255, 0, 127, 63})) << c.name << " block " << block;
                EXPECT_FLOAT_EQ(v.uv0.x, s.uv0.x);
            }
        }
        // The indices simply count up, so the last one names the last vertex: 11 for the shadow,
        // 29 for the outline.
        EXPECT_EQ(helper->indices()->Get(int32_t(6 * blocks) - 1), int32_t(6 * blocks) - 1);
    }
}

TEST_F(MeshEffectTest, CopiesScaleTheEffectAlphaByTheSourceAlphaOnlyWithGraphicAlpha)
{
    struct Case
    {
        bool useGraphicAlpha;
        uint8_t sourceAlpha;
        float effectAlpha;
        uint8_t copyAlpha;
    };
    const Case cases[] = {
        {true, 128, 0.5f, 63}, // 127 * 128 / 255, truncated
        {false, 128, 0.5f, 127},
        {true, 255, 1.0f, 255},
        {true, 0, 1.0f, 0},
        {true, 200, 1.5f, 200}, // the effect colour is clamped to 255 first
        {false, 10, -1.0f, 0},
    };
    // One shadow serves all cases, so each case sets both the flag and the colour; otherwise it
    // would inherit them from the case before.
    NUI::Shadow* shadow = MakeEffect<NUI::Shadow>("shadow");
    for (const Case& c : cases)
    {
        helper->Clear();
        AddQuad(Color32{10, 20, 30, c.sourceAlpha});
        shadow->set_useGraphicAlpha(c.useGraphicAlpha);
        shadow->set_effectColor(Color{0, 0, 0, c.effectAlpha});
        shadow->ModifyMesh(helper);
        UIVertex copy{};
        helper->ReadVertex(copy, 0);
        EXPECT_EQ(int(copy.color.a), int(c.copyAlpha)) << "graphic alpha " << c.useGraphicAlpha << ", source "
                                                       << int(c.sourceAlpha) << ", effect " << c.effectAlpha;
        UIVertex kept{};
        // Vertex 0 opens the copy block and vertex 6 the source block, whose alpha must stay as it
        // was.
        helper->ReadVertex(kept, 6);
        EXPECT_EQ(int(kept.color.a), int(c.sourceAlpha));
    }
}

TEST_F(MeshEffectTest, TheDistanceIsClampedAndOnlyAChangedDistanceDirtiesTheGraphic)
{
    NUI::Shadow* shadow = MakeEffect<NUI::Shadow>("shadow");
    NUI::Graphic* graphic = shadow->get_graphic();
    ASSERT_NE(graphic, nullptr);
    EXPECT_TRUE(shadow->get_effectDistance() == (Vector2{1, -1}));
    EXPECT_TRUE(shadow->get_effectColor() == (Color{0, 0, 0, 0.5f}));
    EXPECT_TRUE(shadow->get_useGraphicAlpha());
    // Adding the components has dirtied the graphic. Without a rebuild here, and after each change
    // below, the flag would still be up from before and the checks would prove nothing.
    Rebuild();
    ASSERT_FALSE(graphic->IsVerticesDirty());

    // Each axis is limited to -600..600 on its own and keeps its sign.
    shadow->set_effectDistance(Vector2{1000, -2000});
    EXPECT_FLOAT_EQ(shadow->get_effectDistance().x, 600.0f);
    EXPECT_FLOAT_EQ(shadow->get_effectDistance().y, -600.0f);
    EXPECT_TRUE(graphic->IsVerticesDirty());
    Rebuild();

    shadow->set_effectDistance(Vector2{600, -600});
    EXPECT_FALSE(graphic->IsVerticesDirty()) << "an unchanged distance";
    // (700, -601) clamps to (600, -600), which is already stored, so the comparison has to come
    // after the clamp.
    shadow->set_effectDistance(Vector2{700, -601});
    EXPECT_FALSE(graphic->IsVerticesDirty()) << "clamped to the stored distance";
    shadow->set_effectColor(shadow->get_effectColor());
    EXPECT_TRUE(graphic->IsVerticesDirty()) << "the colour dirties even unchanged";
    Rebuild();
    shadow->set_useGraphicAlpha(true);
    EXPECT_TRUE(graphic->IsVerticesDirty()) << "the flag dirties even unchanged";
    Rebuild();

    // Enabling and disabling the effect dirty the graphic too.
    shadow->set_enabled(false);
    EXPECT_TRUE(graphic->IsVerticesDirty());
    Rebuild();
    shadow->set_enabled(true);
    EXPECT_TRUE(graphic->IsVerticesDirty());
}

TEST_F(MeshEffectTest, InactiveShadowsLeaveTheMeshWhilePositionAsUV1AlwaysApplies)
{
    struct Case
    {
        const char* name;
        int kind; // 0 shadow, 1 outline, 2 position as UV1
        bool enabled;
        int32_t vertices;
        int32_t indices;
    };
    // An active shadow unrolls the quad into blocks of six: 2 * 6 = 12, or 5 * 6 = 30 for the
    // outline. An inactive one leaves the 4 shared vertices and 6 indices. Position as UV1 edits
    // vertices in place, so its counts never change.
    const Case cases[] = {
        {"shadow on", 0, true, 12, 12},   {"shadow off", 0, false, 4, 6}, {"outline on", 1, true, 30, 30},
        {"outline off", 1, false, 4, 6}, {"uv1 on", 2, true, 4, 6},     {"uv1 off", 2, false, 4, 6},
    };
    for (const Case& c : cases)
    {
        helper->Clear();
        AddQuad();
        NUI::BaseMeshEffect* effect = nullptr;
        if (c.kind == 0)
            effect = MakeEffect<NUI::Shadow>(c.name);
        else if (c.kind == 1)
            effect = MakeEffect<NUI::Outline>(c.name);
        else
            effect = MakeEffect<NUI::PositionAsUV1>(c.name);
        effect->set_enabled(c.enabled);
        // Called directly on a disabled effect, so the inactive rule has to be kept by ModifyMesh
        // itself and not by its caller.
        effect->ModifyMesh(helper);
        EXPECT_EQ(helper->vertexCount(), c.vertices) << c.name;
        EXPECT_EQ(helper->indexCount(), c.indices) << c.name;
        UIVertex v{};
        helper->ReadVertex(v, 2);
        EXPECT_FLOAT_EQ(v.uv1.x, c.kind == 2 ? 10.0f : 0.0f) << c.name;
        EXPECT_FLOAT_EQ(v.uv1.y, c.kind == 2 ? 20.0f : 0.0f) << c.name;
    }

    // An empty mesh stays empty under every effect.
    helper->Clear();
    MakeEffect<NUI::Shadow>("empty shadow")->ModifyMesh(helper);
    MakeEffect<NUI::Outline>("empty outline")->ModifyMesh(helper);
    MakeEffect<NUI::PositionAsUV1>("empty uv1")->ModifyMesh(helper);
    EXPECT_EQ(helper->vertexCount(), 0);
    EXPECT_EQ(helper->indexCount(), 0);
}

TEST_F(MeshEffectTest, TheGraphicsRebuildRunsTheEffectsAndEffectsWithoutAGraphicStayQuiet)
{
    auto* graphic = MakeGraphic<CountedVertsGraphic>("quad", canvas);
    graphic->vertexCount = 4;
    Add<NUI::Outline>(graphic->get_gameObject());
    Rebuild();
    // Five blocks of six again, this time through the graphic's own rebuild. The worker mesh
    // belongs to the class and not to one graphic, so it is read right after the rebuild.
    EXPECT_EQ(NUI::Graphic::get_workerMesh()->get_vertexCount(), 30);

    // No graphic on the object: enabling, changing and disabling raise nothing.
    GameObject* bare = MakeElement("bare", canvas, 0, 0, 10, 10);
    NUI::Shadow* lone = nullptr;
    EXPECT_NO_THROW(lone = Add<NUI::Shadow>(bare));
    ASSERT_NE(lone, nullptr);
    EXPECT_EQ(lone->get_graphic(), nullptr);
    EXPECT_NO_THROW(lone->set_effectColor(Color::red()));
    EXPECT_NO_THROW(lone->set_effectDistance(Vector2{5, 5}));
    EXPECT_NO_THROW(lone->set_enabled(false));
    EXPECT_NO_THROW(lone->set_enabled(true));
    // An exception caught and logged on the way would slip past EXPECT_NO_THROW, so the log is
    // checked as well.
    EXPECT_EQ(CountLogged("Exception"), 0);
}

TEST_F(MeshEffectTest, TheMeshEntryWritesBackAndReleasesItsHelperAlsoWhenTheWriteFails)
{
    Mesh* mesh = Mesh::New();
    AddQuad();
    helper->WriteToMesh(mesh);
    NUI::Shadow* shadow = MakeEffect<NUI::Shadow>("shadow");
    auto& pool = NUI::TempListPool<Vector3>::Pool();
    // The fixture's helper may hold pooled lists of its own, so the checks compare with this count
    // and not with zero.
    const int32_t active = pool.get_activeCount();
    shadow->ModifyMesh(mesh);
    EXPECT_EQ(mesh->get_vertexCount(), 12);
    EXPECT_EQ(mesh->GetIndices(0)->GetLength(), 12);
    EXPECT_EQ(pool.get_activeCount(), active);

    // A stream of 32502 indices doubled passes the 65000-vertex limit: the write fails, and the
    // helper's lists still go back to their pools.
    helper->Clear();
    // Three vertices shared by 10834 triangles keep the source mesh small and valid; only the
    // unrolled result, 2 * 32502 = 65004 vertices, is too large.
    for (int32_t i = 0; i < 3; ++i)
        helper->AddVertex(Vector3{float(i), 0, 0}, kWhite, Vector2{0, 0});
    for (int32_t i = 0; i < 10834; ++i)
        helper->AddTriangle(0, 1, 2);
    helper->WriteToMesh(mesh);
    ASSERT_EQ(mesh->GetIndices(0)->GetLength(), 32502);
    EXPECT_THROW(shadow->ModifyMesh(mesh), System::ArgumentException*);
    EXPECT_EQ(pool.get_activeCount(), active);
    // The failed write leaves the mesh empty; the old three vertices do not survive it.
    EXPECT_EQ(mesh->get_vertexCount(), 0);
    Object::DestroyImmediate(mesh);
}
} // namespace MeshEffectTestCases
