// The vertex helper's streams and mesh upload (65000 vertices fail, and then only that graphic's
// rebuild), and the element and list pools.
#include "engine/scripting/api/graphics/Mesh.h"
#include "engine/ui/ElementPool.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/TempListPool.h"
#include "engine/ui/VertexHelper.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArgumentException.h"
#include "platform/runtime/System/Exception.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/engine/ui/api/UITestSupport.h"

#include <vector>

namespace VertexHelperTestCases
{
using namespace NuvraEngine;
namespace NUI = NuvraEngine::UI;
using System::Collections::Generic::List;

namespace
{
// Checks the mesh-building helper by filling it, then reading it back directly or through a mesh
// it was written to. Each test gets a fresh helper and mesh from the fixture, so vertex and index
// counts start at zero and build up through a test; many expected numbers are running totals of
// the steps before them. One test sends two graphics through the canvas rebuild instead, and the
// last covers only the object and list pools.
class VertexHelperTest : public UITest
{
protected:
    VertexHelperTest() : helper(Runtime::New<NUI::VertexHelper>()), mesh(Mesh::New()) {}
    // Runs before the base fixture's destructor, so the helper and the mesh go while the rest of
    // the test host still exists.
    ~VertexHelperTest() override
    {
        helper->Dispose();
        Object::DestroyImmediate(mesh);
    }
    // The x of each vertex is its number within this call, not within the helper: a second call
    // starts at x = 0 again.
    void AddVertices(int32_t count)
    {
        for (int32_t i = 0; i < count; ++i)
            helper->AddVertex(Vector3{float(i), 0, 0}, Color32{1, 2, 3, 4}, Vector2{0, 0});
    }
    std::vector<int32_t> Indices() const
    {
        std::vector<int32_t> out;
        for (int32_t i = 0; i < helper->indexCount(); ++i)
            out.push_back(helper->indices()->Get(i));
        return out;
    }
    // The corner's two bits give the position (2 is x 0, y 1; 3 is x 1, y 1), and uv1.y carries
    // the corner number, so a vertex read back tells which corner it came from.
    UIVertex Quad(int corner) const
    {
        UIVertex v = UIVertex::simpleVert();
        v.position = Vector3{float(corner & 1), float(corner >> 1), 0};
        v.uv1 = Vector2{0.5f, float(corner)};
        return v;
    }

    NUI::VertexHelper* helper;
    Mesh* mesh;
};
} // namespace

TEST_F(VertexHelperTest, TheShortAddVertexStoresTheDefaultsAndAQuadAtFourIndexesFromFour)
{
    helper->AddVertex(Vector3{1, 2, 3}, Color32{10, 20, 30, 40}, Vector2{0.25f, 0.75f});
    // Starts zeroed, so the non-zero normal and tangent expected below can only come from the
    // helper.
    UIVertex v{};
    helper->ReadVertex(v, 0);
    EXPECT_FLOAT_EQ(v.uv1.x, 0.0f);
    EXPECT_FLOAT_EQ(v.uv1.y, 0.0f);
    EXPECT_FLOAT_EQ(v.normal.z, -1.0f);
    EXPECT_FLOAT_EQ(v.tangent.x, 1.0f);
    EXPECT_FLOAT_EQ(v.tangent.w, -1.0f);
    EXPECT_EQ(v.color.a, 40);
    // Index 1 equals the vertex count, the first one out of range. Exceptions are thrown as
    // pointers, hence the pointer type.
    EXPECT_THROW(helper->ReadVertex(v, 1), System::Exception*);

    // One vertex plus these three makes four, so the quad's corners become vertices 4 to 7 and its
    // triangles 4+{0, 1, 2} and 4+{2, 3, 0}.
    AddVertices(3);
    auto* quad = System::ArrayOf<UIVertex>::New(4);
    for (int i = 0; i < 4; ++i)
        quad->At(i) = Quad(i);
    helper->AddQuad(quad);
    EXPECT_EQ(helper->vertexCount(), 8);
    EXPECT_EQ(Indices(), (std::vector<int32_t>{4, 5, 6, 6, 7, 4}));

    // A short array adds what it has, then fails before any triangle.
    auto* three = System::ArrayOf<UIVertex>::New(3);
    // The three vertices stay after the failure (8 + 3 = 11), while the six indices of the earlier
    // quad remain the only ones.
    EXPECT_THROW(helper->AddQuad(three), System::Exception*);
    EXPECT_EQ(helper->vertexCount(), 11);
    EXPECT_EQ(helper->indexCount(), 6);
}

// A submesh's indices read back as written; a submesh the mesh does not have reads as none, with
// the error, and an empty mesh's channels read as empty arrays.
TEST_F(VertexHelperTest, MeshIndexAndChannelReadsGiveWhatWasWritten)
{
    EXPECT_EQ(mesh->get_vertices()->GetLength(), 0);
    EXPECT_EQ(mesh->get_boneWeights()->GetLength(), 0);
    AddVertices(5);
    // The indices are out of order on purpose of the comparison: a read that sorted or renumbered
    // them would not match.
    helper->AddTriangle(4, 0, 3);
    helper->AddTriangle(1, 2, 4);
    helper->WriteToMesh(mesh);
    auto* indices = mesh->GetIndices(0);
    ASSERT_EQ(indices->GetLength(), 6);
    const int32_t expected[6] = {4, 0, 3, 1, 2, 4};
    for (int32_t i = 0; i < 6; ++i)
        EXPECT_EQ(indices->At(i), expected[i]) << "index " << i;
    auto* positions = mesh->get_vertices();
    ASSERT_EQ(positions->GetLength(), 5);
    EXPECT_FLOAT_EQ(positions->At(4).x, 4.0f);

    LogCapture capture;
    EXPECT_EQ(mesh->GetIndices(3)->GetLength(), 0);
    bool logged = false;
    for (const CapturedMessage& m : capture.Messages())
        logged |= m.text == "Failed getting indices. Submesh index is out of bounds.";
    EXPECT_TRUE(logged);
}

TEST_F(VertexHelperTest, MeshesTake64999VerticesAnd65000FailLeavingTheMeshEmpty)
{
    AddVertices(64999);
    helper->AddTriangle(0, 1, 2);
    helper->WriteToMesh(mesh);
    EXPECT_EQ(mesh->get_vertexCount(), 64999);
    EXPECT_EQ(mesh->GetIndices(0)->GetLength(), 3);
    // Brings the total to 65000, the first count refused. The mesh still holds 64999 vertices from
    // the good write, so the zero below shows that a failed write empties it.
    AddVertices(1);
    EXPECT_THROW(helper->WriteToMesh(mesh), System::ArgumentException*);
    EXPECT_EQ(mesh->get_vertexCount(), 0);
    EXPECT_EQ(helper->vertexCount(), 65000); // the helper is unchanged

    helper->Clear();
    EXPECT_EQ(helper->vertexCount(), 0);
    EXPECT_EQ(helper->indexCount(), 0);
    helper->WriteToMesh(mesh);
    EXPECT_EQ(mesh->get_vertexCount(), 0);
}

TEST_F(VertexHelperTest, StreamsLoadReplacingVerticesAndAppendingIndicesAndReadBackAsTriangles)
{
    auto* quad = System::ArrayOf<UIVertex>::New(4);
    for (int i = 0; i < 4; ++i)
        quad->At(i) = Quad(i);
    helper->AddQuad(quad);
    auto* stream = Runtime::New<List<UIVertex>>();
    // Expands the indices 0, 1, 2, 2, 3, 0 into one vertex each, so four vertices become six.
    helper->GetTriangleStream(stream);
    ASSERT_EQ(stream->GetCount(), 6);
    EXPECT_FLOAT_EQ(stream->Get(5).uv1.y, 0.0f); // index 0 again
    // Replaces the indices too: appending would leave twelve, not 0 to 5.
    helper->LoadTriangleStream(stream);
    EXPECT_EQ(helper->vertexCount(), 6);
    EXPECT_EQ(Indices(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));

    auto* two = Runtime::New<List<UIVertex>>();
    two->Add(Quad(1));
    two->Add(Quad(2));
    auto* more = Runtime::New<List<int32_t>>();
    more->Add(1);
    // Here only the vertices are replaced. The index 1 goes after the six already held, and is not
    // shifted by the old vertex count.
    helper->LoadVertexStream(two, more);
    EXPECT_EQ(helper->vertexCount(), 2);
    EXPECT_EQ(Indices(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 1}));
    helper->LoadVertexStream(nullptr, nullptr);
    EXPECT_EQ(helper->vertexCount(), 2);

    // A helper made from a mesh reads its channels and submesh 0 back.
    helper->Clear();
    for (int i = 0; i < 3; ++i)
        helper->AddVertex(Quad(i));
    helper->AddTriangle(0, 1, 2);
    helper->WriteToMesh(mesh);
    // Holds its own streams, so it needs its own Dispose; the fixture disposes only its helper.
    auto* copy = Runtime::New<NUI::VertexHelper>(mesh);
    EXPECT_EQ(copy->vertexCount(), 3);
    EXPECT_EQ(copy->indexCount(), 3);
    UIVertex v{};
    copy->ReadVertex(v, 2);
    EXPECT_FLOAT_EQ(v.uv1.y, 2.0f);
    EXPECT_FLOAT_EQ(v.position.y, 1.0f);
    EXPECT_FLOAT_EQ(v.tangent.w, -1.0f);
    copy->Dispose();
}

TEST_F(VertexHelperTest, AGraphicOverTheVertexLimitFailsOnlyItsOwnRebuild)
{
    GameObject* canvas = MakeCanvas("Canvas");
    auto* big = MakeGraphic<CountedVertsGraphic>("big", canvas);
    auto* small = MakeGraphic<CountedVertsGraphic>("small", canvas);
    ASSERT_NE(big, nullptr);
    big->vertexCount = 65000;
    small->vertexCount = 5;
    big->SetVerticesDirty();
    small->SetVerticesDirty();
    Rebuild();
    EXPECT_EQ(CountLogged("65000"), 1);
    EXPECT_FALSE(small->IsVerticesDirty());
    // The worker mesh is shared by the graphics. Five vertices in it show that the small graphic
    // was built after the big one had failed, not skipped with it.
    EXPECT_EQ(NUI::Graphic::get_workerMesh()->get_vertexCount(), 5);
}

namespace
{
class PoolItem : public System::Object
{
public:
    int takes = 0;
};
// Handed to the pool as its take callback, so an item's count is how often it was taken, first
// creation included.
void CountTake(PoolItem* item)
{
    ++item->takes;
}
} // namespace

TEST_F(VertexHelperTest, PoolsCountWhatTheyMadeAndReuseWhatCameBack)
{
    Runtime::Image* tests = Runtime::MetadataRegistry::CreateImage("ApiTests.dll");
    // Registered only if not found, so running this test again in one process does not register
    // the class twice.
    if (Runtime::MetadataRegistry::FindClass(tests, "Tests", "PoolItem") == nullptr)
        Runtime::RegisterClass<PoolItem>(tests, "Tests", "PoolItem");
    NUI::ElementPool<PoolItem> pool(&CountTake, nullptr);
    EXPECT_EQ(pool.get_createdCount(), 0);
    PoolItem* a = pool.Take();
    PoolItem* b = pool.Take();
    pool.Return(a);
    EXPECT_EQ(pool.get_createdCount(), 2);
    EXPECT_EQ(pool.get_activeCount(), 1);
    EXPECT_EQ(pool.get_inactiveCount(), 1);
    // With b still out, a is the only idle item: the pool must hand it back rather than make a
    // third.
    EXPECT_EQ(pool.Take(), a);
    EXPECT_EQ(a->takes, 2);
    EXPECT_EQ(pool.get_createdCount(), 2);
    pool.Return(b);
    // The second return of the same item is reported once in the log instead of throwing.
    pool.Return(b);
    EXPECT_EQ(CountLogged("returned to its pool"), 1);

    auto* list = NUI::TempListPool<int32_t>::Take();
    list->Add(7);
    NUI::TempListPool<int32_t>::Return(list);
    auto* again = NUI::TempListPool<int32_t>::Take();
    EXPECT_EQ(again, list);
    // The 7 added before the return must be gone, though the list object is the same.
    EXPECT_EQ(again->GetCount(), 0);
    NUI::TempListPool<int32_t>::Return(again);
}
} // namespace VertexHelperTestCases
