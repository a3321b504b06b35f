// The script side of renderers: the first material slot (the per-renderer instance on reading
// `material`, the shared asset through `sharedMaterial`, both setters keeping the other slots),
// the stored flags and sorting values, the world matrix and bounds, and the receiver rule.
#include "engine/core/Objects/PPtr.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/renderers/SkinnedMeshRenderer.h"
#include "engine/scripting/ScriptingWrappers.h"
#include "engine/scripting/api/graphics/Material.h"
#include "engine/scripting/api/graphics/Renderer.h"
#include "engine/scripting/api/math/Matrix4x4.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <string>

namespace
{
::Renderer& NativeRenderer(NuvraEngine::Renderer* wrapper)
{
    // The cached pointer is taken as the engine's base object first and then cast down to the
    // renderer. The result is dereferenced without a check, so the wrapper must still be bound to
    // a live renderer.
    return *static_cast<::Renderer*>(static_cast<Nuvra::Object*>(wrapper->GetCachedPtr()));
}

NuvraEngine::Material* MaterialWrapper(Nuvra::Material* material)
{
    // The cast is unchecked; it holds because the wrapper of a material object is of the material
    // class.
    return reinterpret_cast<NuvraEngine::Material*>(Scripting::WrapperForObject(material));
}
} // namespace

TEST_F(ApiTest, RendererMaterialIsTheRenderersOwnInstanceAndTheSettersReplaceOnlyTheFirstSlot)
{
    auto* renderer = Add<NuvraEngine::SkinnedMeshRenderer>(NewObject("body"));
    ASSERT_NE(renderer, nullptr);
    ::Renderer& native = NativeRenderer(renderer);
    Nuvra::Material* shared = Nuvra::Material::CreateMaterial(nullptr, 0);
    shared->SetName("Skin");
    Nuvra::Material* second = Nuvra::Material::CreateMaterial(nullptr, 0);
    // Removing the slots first lets the test see both the null result without a slot and the
    // setter creating the first one.
    native.SetMaterialCount(0);

    EXPECT_EQ(renderer->get_sharedMaterial(), nullptr) << "no slot";
    renderer->set_sharedMaterial(MaterialWrapper(shared));
    EXPECT_EQ(native.GetMaterialCount(), 1);
    EXPECT_EQ(renderer->get_sharedMaterial(), MaterialWrapper(shared));

    // Reading `material` has a side effect: it makes a copy for this renderer, names it after the
    // original with " (Instance)" added, and puts it into the first slot. Reading `sharedMaterial`
    // makes no copy.
    NuvraEngine::Material* instance = renderer->get_material();
    ASSERT_NE(instance, nullptr);
    EXPECT_NE(instance, MaterialWrapper(shared));
    EXPECT_EQ(Utf8(instance->get_name()), "Skin (Instance)");
    EXPECT_EQ(renderer->get_material(), instance) << "the second read returns the same instance";
    EXPECT_EQ(renderer->get_sharedMaterial(), instance) << "the instance took the slot";
    EXPECT_EQ(Utf8(MaterialWrapper(shared)->get_name()), "Skin") << "the shared asset is untouched";

    // Three slots with a known material in the last one show that the setter neither shrinks the
    // list nor touches the other entries.
    native.SetMaterialCount(3);
    native.SetMaterial(second->GetInstanceID(), 2);
    renderer->set_material(MaterialWrapper(shared));
    EXPECT_EQ(native.GetMaterialCount(), 3);
    // Slots store instance ids and not pointers, so the comparison is between ids.
    EXPECT_EQ(native.GetMaterial(0), shared->GetInstanceID());
    EXPECT_EQ(native.GetMaterial(2), second->GetInstanceID());
    // Assigning null clears the first slot to id 0 but keeps the slot itself, so the count stays
    // at 3.
    renderer->set_sharedMaterial(nullptr);
    EXPECT_EQ(native.GetMaterial(0), 0);
    EXPECT_EQ(native.GetMaterialCount(), 3);
}

TEST_F(ApiTest, RendererFlagsSortingMatrixAndBoundsReadAndWriteTheNativeRenderer)
{
    NuvraEngine::GameObject* object = NewObject("lamp");
    // The position is set before the renderer is added; it comes back as the translation column of
    // the matrix below.
    object->get_transform()->set_position(NuvraEngine::Vector3{1, 2, 3});
    auto* renderer = Add<NuvraEngine::SkinnedMeshRenderer>(object);
    ASSERT_NE(renderer, nullptr);
    ::Renderer& native = NativeRenderer(renderer);

    EXPECT_TRUE(renderer->get_enabled());
    renderer->set_enabled(false);
    EXPECT_FALSE(native.GetEnabled());
    EXPECT_FALSE(renderer->get_enabled());
    renderer->set_shadowCastingMode(NuvraEngine::Rendering::ShadowCastingMode::ShadowsOnly);
    // The native side stores the mode as a plain number, and ShadowsOnly must arrive there as 3.
    EXPECT_EQ(native.GetShadowCastingMode(), 3);
    renderer->set_receiveShadows(false);
    EXPECT_FALSE(native.GetReceiveShadows());
    EXPECT_FALSE(renderer->get_isPartOfStaticBatch());

    struct SortingCase
    {
        int32_t written;
        int32_t read;
    };
    // The order is kept as a signed 16-bit value: 70000 - 65536 = 4464, and 32768 wraps to -32768.
    // Values from -32768 to 32767 come back unchanged.
    for (const SortingCase& c : {SortingCase{5, 5}, SortingCase{-1, -1}, SortingCase{70000, 4464},
                                 SortingCase{32768, -32768}})
    {
        renderer->set_sortingOrder(c.written);
        EXPECT_EQ(renderer->get_sortingOrder(), c.read) << c.written << " is cut to 16 bits";
    }
    EXPECT_EQ(renderer->get_sortingLayerID(), native.GetSortingLayerID());

    const NuvraEngine::Matrix4x4 matrix = renderer->get_localToWorldMatrix();
    EXPECT_EQ(matrix.m03, 1.0f);
    EXPECT_EQ(matrix.m13, 2.0f);
    EXPECT_EQ(matrix.m23, 3.0f);
    // The object was neither rotated nor scaled, so the diagonal stays at 1.
    EXPECT_EQ(matrix.m00, 1.0f);

    // No mesh: the extents are zero, so the whole box reads zero.
    const NuvraEngine::Bounds bounds = renderer->get_bounds();
    EXPECT_EQ(bounds.center.x, 0.0f);
    EXPECT_EQ(bounds.center.z, 0.0f);
    EXPECT_EQ(bounds.extents.y, 0.0f);

    // Destroying the component unbinds its wrapper. After that, getters and setters alike raise
    // instead of reaching the freed native renderer.
    NuvraEngine::Object::DestroyImmediate(renderer);
    EXPECT_THROW(renderer->get_enabled(), System::NullReferenceException*);
    EXPECT_THROW(renderer->set_sortingOrder(1), System::NullReferenceException*);
}
