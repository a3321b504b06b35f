// The blend-shape weight binding: registration with a recording animation module, attributes
// bound to the target mesh's channel by name hash, weights written into the renderer, and the
// serialized-path conversions.
#include "engine/gfx/renderers/BlendshapePropertyBinding.h"

#include "engine/core/Utilities/HashCRC32.h"
#include "engine/gfx/renderers/SkinnedMeshRenderer.h"
#include "tests/engine/gfx/renderers/RecordingAnimation.h"
#include "tests/engine/gfx/renderers/RendererTestSupport.h"
#include "tests/engine/gfx/renderers/SkinnedArmFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <tuple>
#include <vector>

namespace
{
// The fixture tests a binding object of its own, so most checks need no animation module; the
// registration test works on the global one instead. Renderers are destroyed with the scene before
// the meshes they refer to.
class BlendshapePropertyBindingTest : public testing::Test
{
protected:
    void TearDown() override
    {
        scene.DestroyObjects();
        for (Nuvra::Object* object : made)
            DestroySingleObject(object);
    }
    SkinnedMeshRenderer& MakeRenderer(bool withMesh)
    {
        SkinnedMeshRenderer& renderer = scene.Add<SkinnedMeshRenderer>(scene.MakeGameObject("skinned"));
        if (withMesh)
        {
            Mesh* mesh = MakeSkinnedArm(true);
            made.push_back(mesh);
            renderer.SetMesh(mesh->GetInstanceID());
        }
        // The load callback runs after the mesh is assigned, so the renderer sets itself up with
        // that mesh already in place.
        renderer.OnAfterLoad(0);
        return renderer;
    }

    const BlendshapePropertyBinding binding;
    RendererTestScene scene;
    std::vector<Nuvra::Object*> made;
};

// Follows the global binding through its life: not made without an animation module, made and
// registered once with one, and gone after cleanup.
TEST_F(BlendshapePropertyBindingTest, MadeOnlyWithAnAnimationModuleAndRegisteredForClass137Type20)
{
    // The binding is global and may be left over from another test, so it is cleared first.
    CleanupBlendshapePropertyBinding();
    InitializeBlendshapePropertyBinding();
    EXPECT_EQ(GetBlendshapePropertyBinding(), nullptr) << "no animation module";
    {
        RecordingAnimation animation;
        InitializeBlendshapePropertyBinding();
        // The second call must find the existing binding and register nothing, which the single
        // recorded registration confirms.
        InitializeBlendshapePropertyBinding();
        ASSERT_NE(GetBlendshapePropertyBinding(), nullptr);
        ASSERT_EQ(animation.registrations.size(), 1u);
        EXPECT_EQ(animation.registrations[0],
                  std::make_tuple(137, 20, static_cast<IAnimationBinding*>(GetBlendshapePropertyBinding())));
    }
    CleanupBlendshapePropertyBinding();
    EXPECT_EQ(GetBlendshapePropertyBinding(), nullptr);
}

// Binding has two steps: the attribute's text becomes a hash without any mesh, and BindValue then
// looks for a channel with that hash in the target's mesh.
TEST_F(BlendshapePropertyBindingTest, ChannelsBindByNameHashAndCarryTheRenderersWeights)
{
    // The hash covers the five characters of the channel name, without the "blendShape." prefix.
    const uint32_t bulge = CRC32Finish(CRC32Update(CRC32Init(), "bulge", 5));
    const struct
    {
        const char* attribute;
        bool pptr;
        bool binds;
    } cases[] = {
        {"blendShape.bulge", false, true},
        {"blendShape.bulge", true, false},
        {"blendshape.bulge", false, false},
        {"bulge", false, false},
        {"blendShape.missing", false, true},
    };
    for (const auto& c : cases)
    {
        uint32_t generic = 0;
        EXPECT_EQ(binding.GenerateEncodedBinding(EngineString(c.attribute), c.pptr, generic), c.binds) << c.attribute;
        EXPECT_EQ(binding.GenerateBinding(EngineString(c.attribute), c.pptr), c.binds) << c.attribute;
    }
    uint32_t generic = 0;
    ASSERT_TRUE(binding.GenerateEncodedBinding(EngineString("blendShape.bulge"), false, generic));
    EXPECT_EQ(generic, bulge);

    SkinnedMeshRenderer& renderer = MakeRenderer(true);
    BoundCurve bound;
    bound.targetObject = &renderer;
    // Success returns the value type tag, the same 100002 as GetValueTypeTag, and writes the
    // channel's index, 0, as the bound attribute.
    EXPECT_EQ(binding.BindValue(renderer, generic, bound.boundAttribute), 100002);
    EXPECT_EQ(bound.boundAttribute, 0u);
    uint32_t unused = 7;
    EXPECT_EQ(binding.BindValue(renderer, bulge + 1, unused), -1) << "no channel of that hash";
    SkinnedMeshRenderer& meshless = MakeRenderer(false);
    EXPECT_EQ(binding.BindValue(meshless, bulge, unused), -1) << "no mesh";
    EXPECT_EQ(binding.BindValue(scene.MakeGameObject("plain").GetTransform(), bulge, unused), -1)
        << "not a skinned mesh renderer";

    binding.SetFloatValue(bound, 50.0f);
    EXPECT_FLOAT_EQ(renderer.GetBlendShapeWeight(0), 50.0f);
    EXPECT_FLOAT_EQ(binding.GetFloatValue(bound), 50.0f);
    // Weights are floats, so the object reference is ignored and reading one back gives 0 instead
    // of 1234.
    binding.SetPPtrValue(bound, 1234);
    EXPECT_EQ(binding.GetPPtrValue(bound), 0);
    EXPECT_EQ(binding.GetValueTypeTag(), 100002);
}

// A path holds a channel index and an attribute holds a name, so converting a path needs the
// target's mesh. An index without a channel, a malformed index, another property or a missing mesh
// gives an empty string.
TEST_F(BlendshapePropertyBindingTest, WeightPathsConvertToAndFromAttributeNames)
{
    SkinnedMeshRenderer& renderer = MakeRenderer(true);
    SkinnedMeshRenderer& meshless = MakeRenderer(false);
    const struct
    {
        const Nuvra::Object* target;
        const char* path;
        const char* attribute;
    } cases[] = {
        {&renderer, "m_BlendShapeWeights.Array.data[0]", "blendShape.bulge"},
        {&renderer, "m_BlendShapeWeights.Array.data[1]", ""},
        {&renderer, "m_BlendShapeWeights.Array.data[x]", ""},
        {&renderer, "m_BlendShapeWeights.Array.size", ""},
        {&renderer, "m_Materials.Array.data[0]", ""},
        {&meshless, "m_BlendShapeWeights.Array.data[0]", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(binding.SerializedPropertyPathToAttribute(*c.target, EngineString(c.path)), EngineString(c.attribute))
            << c.path;
    // The reverse direction takes an index and no target, so 3 is formatted without checking that
    // such a channel exists.
    EXPECT_EQ(binding.AttributeToSerializedPropertyPath(3), EngineString("m_BlendShapeWeights.Array.data[3]"));
}
} // namespace
