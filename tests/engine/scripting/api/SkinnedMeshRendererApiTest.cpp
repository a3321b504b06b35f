// The script side of skinned mesh renderers: bones by reference (null for null elements and for
// bones gone since), the root bone, the shared mesh and the local bounds.
#include "engine/gfx/mesh/Mesh.h"
#include "engine/gfx/renderers/SkinnedMeshRenderer.h"
#include "engine/scripting/ScriptingWrappers.h"
#include "engine/scripting/api/graphics/Mesh.h"
#include "engine/scripting/api/graphics/Renderer.h"
#include "platform/runtime/System/ArrayOf.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <vector>

namespace
{
::SkinnedMeshRenderer& NativeSkinned(NuvraEngine::SkinnedMeshRenderer* wrapper)
{
    // The cached pointer is taken as a Nuvra::Object first and then cast down to the renderer.
    // Nothing is checked on the way, so the wrapper must be non-null and its native object alive.
    return *static_cast<::SkinnedMeshRenderer*>(static_cast<Nuvra::Object*>(wrapper->GetCachedPtr()));
}
} // namespace

// Writes each property through the script wrapper and checks it on both sides: the native
// renderer's stored value and what the getter gives back.
TEST_F(ApiTest, SkinnedMeshRendererBonesRootBoneMeshAndBoundsByReference)
{
    auto* renderer = Add<NuvraEngine::SkinnedMeshRenderer>(NewObject("arm"));
    ASSERT_NE(renderer, nullptr);
    NuvraEngine::Transform* shoulder = NewObject("shoulder")->get_transform();
    NuvraEngine::GameObject* elbowObject = NewObject("elbow");
    NuvraEngine::Transform* elbow = elbowObject->get_transform();

    auto* bones = NuvraEngine::SkinnedMeshRenderer::TransformArray::New(3);
    // The null sits between two real bones, so dropping it instead of keeping its place would
    // shift the elbow and fail the checks.
    bones->At(0) = shoulder;
    bones->At(1) = nullptr;
    bones->At(2) = elbow;
    renderer->set_bones(bones);
    ::SkinnedMeshRenderer& native = NativeSkinned(renderer);
    // Read while the elbow still exists. The native list holds instance IDs, with 0 for a null
    // element.
    const int32_t elbowID = static_cast<Nuvra::Object*>(elbow->GetCachedPtr())->GetInstanceID();
    ASSERT_EQ(native.GetBones().size(), 3u);
    EXPECT_EQ(native.GetBones()[1], 0);
    EXPECT_EQ(native.GetBones()[2], elbowID);
    auto* read = renderer->get_bones();
    ASSERT_EQ(read->GetLength(), 3);
    EXPECT_EQ(read->At(0), shoulder);
    EXPECT_EQ(read->At(1), nullptr);
    EXPECT_EQ(read->At(2), elbow);
    // Destroying the object takes its transform with it. The bones aren't set again, so the null
    // that follows comes from looking the stored ID up at read time.
    NuvraEngine::Object::DestroyImmediate(elbowObject);
    EXPECT_EQ(renderer->get_bones()->At(2), nullptr) << "a bone gone since reads as null";
    // A null array is accepted and empties the list.
    renderer->set_bones(nullptr);
    EXPECT_TRUE(native.GetBones().empty());

    renderer->set_rootBone(shoulder);
    EXPECT_EQ(renderer->get_rootBone(), shoulder);
    renderer->set_rootBone(nullptr);
    EXPECT_EQ(native.GetRootBone(), 0);
    EXPECT_EQ(renderer->get_rootBone(), nullptr);

    auto* mesh = static_cast<::Mesh*>(Nuvra::Object::Produce(::Mesh::kClassID, 0, kMemGeometry, kCreateObjectDefault));
    auto* meshWrapper = reinterpret_cast<NuvraEngine::Mesh*>(Scripting::WrapperForObject(mesh));
    renderer->set_sharedMesh(meshWrapper);
    EXPECT_EQ(native.GetMesh(), mesh);
    // Compares wrapper pointers, so the getter must return the mesh's existing wrapper and not a
    // new one.
    EXPECT_EQ(renderer->get_sharedMesh(), meshWrapper);
    renderer->set_sharedMesh(nullptr);
    EXPECT_EQ(native.GetMesh(), nullptr);

    // The second triple is the extent, that is half the size, and is stored as given: z stays 1.5.
    renderer->set_localBounds(NuvraEngine::Bounds{{1, 2, 3}, {0.5f, 1, 1.5f}});
    EXPECT_EQ(native.GetStoredAABB().m_Center.y, 2.0f);
    EXPECT_EQ(native.GetStoredAABB().m_Extent.z, 1.5f);
    // The test produced this mesh itself and so destroys it, after the renderer has let go of it.
    DestroySingleObject(mesh);
}
