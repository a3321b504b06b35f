// The renderer's animation bindings: registration with a recording animation module, the
// attribute parsing of material references and shader properties, and values that live in the
// renderer's property block while the shared material stays as it was.
#include "engine/gfx/renderers/RendererAnimationBinding.h"

#include "engine/core/Interfaces/IAnimation.h"
#include "engine/core/Utilities/HashCRC32.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/materials/PropertyBlock.h"
#include "engine/gfx/renderers/RendererMaterialAnimationBinding.h"
#include "tests/engine/gfx/renderers/RecordingAnimation.h"
#include "tests/engine/gfx/renderers/RendererTestSupport.h"
#include "tests/engine/gfx/shaders/ShaderAssetTestSupport.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace
{
// With no animation module installed, the first initialise creates the binding objects but has
// nowhere to register them. Registration has to happen on a later call, once a module is there.
TEST(RendererAnimationBindingRegistrationTest, BindingsWaitForAnAnimationModuleAndRegisterOnce)
{
    // The bindings are global, so the test tears them down first and starts from a known empty
    // state.
    CleanupRendererAnimationBindings();
    SetIAnimation(nullptr);
    InitializeRendererAnimationBindings();
    ASSERT_NE(GetRendererAnimationBinding(), nullptr);

    RecordingAnimation animation;
    InitializeRendererAnimationBindings();
    // The repeat must add nothing: two entries after two calls means one per binding, not four.
    InitializeRendererAnimationBindings();
    ASSERT_EQ(animation.registrations.size(), 2u);
    // The order is part of the check: the renderer binding comes first, then the material one.
    // Both share the first number and differ in the second.
    EXPECT_EQ(animation.registrations[0],
              std::make_tuple(25, 21, static_cast<IAnimationBinding*>(GetRendererAnimationBinding())));
    EXPECT_EQ(animation.registrations[1],
              std::make_tuple(25, 22, static_cast<IAnimationBinding*>(GetRendererMaterialAnimationBinding())));
    // `animation` is a local object, so the global module pointer is cleared before it goes out of
    // scope. Otherwise later code would reach a dead object.
    SetIAnimation(nullptr);
    CleanupRendererAnimationBindings();
    EXPECT_EQ(GetRendererAnimationBinding(), nullptr);
    // Cleaning up left the global bindings null, so they are created again for whatever runs next
    // in the process.
    InitializeRendererAnimationBindings();
}

// The low 28 bits hold the name hash and the top four say how to read it. The lowest two of those
// are the component, 0x40000000 marks a colour suffix and 0x80000000 a plain value. So ".a" gives
// 0x70000000, ".w" 0x30000000 and ".g" 0x50000000 over the hash. A suffix of the wrong length, an
// unknown letter, an object curve or another prefix is refused.
TEST(RendererMaterialAnimationBindingTest, SuffixesPickKindAndComponent)
{
    const RendererMaterialAnimationBinding binding;
    // The mask drops the hash's top four bits, which makes room for the kind and component flags.
    const uint32_t hash = PropertyNameHash("_Color") & 0x0FFFFFFFu;
    const struct
    {
        const char* attribute;
        bool pptr;
        bool binds;
        uint32_t encoded;
    } cases[] = {
        {"material._Color.a", false, true, hash | 0x40000000u | (3u << 28)},
        {"material._Color.w", false, true, hash | (3u << 28)},
        {"material._Color.g", false, true, hash | 0x40000000u | (1u << 28)},
        {"material._Color", false, true, hash | 0x80000000u},
        {"material._Color.rgb", false, false, 0},
        {"material._Color.q", false, false, 0},
        {"material._Color.", false, false, 0},
        {"material._Color", true, false, 0},
        {"materials._Color", false, false, 0},
    };
    for (const auto& c : cases)
    {
        uint32_t encoded = 0;
        EXPECT_EQ(binding.GenerateEncodedBinding(EngineString(c.attribute), c.pptr, encoded), c.binds)
            << c.attribute;
        // For a refused attribute only the false result counts; what is left in `encoded` is not
        // checked.
        if (c.binds)
        {
            EXPECT_EQ(encoded, c.encoded) << c.attribute;
        }
        // The plain query has to give the same answer as the encoding call for each row, or a
        // curve could be accepted by one step and refused by the next.
        EXPECT_EQ(binding.GenerateBinding(EngineString(c.attribute), c.pptr), c.binds) << c.attribute;
    }
}

// The encoded value is the array index itself. "[12]" shows that more than one digit is read. An
// open bracket, a negative index, a misspelt prefix or a curve that does not hold object
// references makes the parse fail.
TEST(RendererAnimationBindingParseTest, MaterialReferencesNeedTheIndexBracketAndAnObjectCurve)
{
    const RendererAnimationBinding binding;
    const struct
    {
        const char* attribute;
        bool pptr;
        bool binds;
        uint32_t index;
    } cases[] = {
        {"m_Materials.Array.data[1]", true, true, 1},  {"m_Materials.Array.data[12]", true, true, 12},
        {"m_Materials.Array.data[1]", false, false, 0}, {"m_Materials.Array.data[1", true, false, 0},
        {"m_Materials.Array.data[-1]", true, false, 0}, {"m_Material.Array.data[1]", true, false, 0},
    };
    for (const auto& c : cases)
    {
        uint32_t index = 0;
        EXPECT_EQ(binding.GenerateEncodedBinding(EngineString(c.attribute), c.pptr, index), c.binds) << c.attribute;
        if (c.binds)
        {
            EXPECT_EQ(index, c.index) << c.attribute;
        }
    }
}

// `SetUp` builds one shader and one material from it, and `Bind` turns an attribute string into a
// curve. Tests then read and write through that curve on a renderer made from `scene`.
class RendererAnimationBindingTest : public ShaderAssetTest::ShaderAssetFixture
{
protected:
    void SetUp() override
    {
        ShaderAssetFixture::SetUp();
        // The four colour components differ from each other, so reading the wrong one shows up as
        // a wrong number. Blue is 0.75 and gloss 0.5, the values the tests expect from the
        // material.
        shader = MakeShader(ShaderAssetTest::ShaderText(
            "Test/Animated", "Properties {\n  _Color (\"Colour\", Color) = (0.25, 0.5, 0.75, 1)\n"
                             "  _Gloss (\"Gloss\", Float) = 0.5\n}\nSubShader { " +
                                 ShaderAssetTest::PassText() + " }"));
        material = Nuvra::Material::CreateMaterial(shader, 0);
        objects.push_back(material->GetInstanceID());
    }
    // The bound curve of an attribute on the renderer, through both binding steps.
    static BoundCurve Bind(const IAnimationBinding& binding, Renderer& renderer, const char* attribute, bool pptr)
    {
        uint32_t generic = 0;
        // The check does not end the function on failure, so a bad attribute is reported by name
        // and the bind still runs with whatever `generic` holds.
        EXPECT_TRUE(binding.GenerateEncodedBinding(EngineString(attribute), pptr, generic)) << attribute;
        BoundCurve bound;
        bound.targetObject = &renderer;
        // Encoding works from the text alone; this second step needs the renderer and produces the
        // attribute the get and set calls use.
        binding.BindValue(renderer, generic, bound.boundAttribute);
        return bound;
    }

    RendererTestScene scene;
    Shader* shader = nullptr;
    Nuvra::Material* material = nullptr;
};

TEST_F(RendererAnimationBindingTest, AMaterialIndexPastTheCountIsIgnoredAndReadsZero)
{
    CountingRenderer& renderer = scene.MakeRenderer("r");
    // One material slot leaves index 0 as the only valid index, so index 1 is the first one past
    // the end.
    renderer.SetMaterialCount(1);
    const RendererAnimationBinding binding;
    const BoundCurve second = Bind(binding, renderer, "m_Materials.Array.data[1]", true);
    binding.SetPPtrValue(second, material->GetInstanceID());
    EXPECT_EQ(binding.GetPPtrValue(second), 0);
    // Animating a missing slot must not grow the material array.
    EXPECT_EQ(renderer.GetMaterialCount(), 1);

    // The same calls with index 0 succeed, which shows that the index alone caused the refusal
    // above.
    const BoundCurve first = Bind(binding, renderer, "m_Materials.Array.data[0]", true);
    binding.SetPPtrValue(first, material->GetInstanceID());
    EXPECT_EQ(binding.GetPPtrValue(first), material->GetInstanceID());
    EXPECT_EQ(renderer.GetMaterial(0), material->GetInstanceID());
}

TEST_F(RendererAnimationBindingTest, ShaderPropertiesAreWrittenToTheBlockAndTheSharedMaterialStays)
{
    CountingRenderer& renderer = scene.MakeRenderer("r");
    renderer.SetMaterialCount(1);
    renderer.SetMaterial(material->GetInstanceID(), 0);
    const RendererMaterialAnimationBinding binding;
    const BoundCurve blue = Bind(binding, renderer, "material._Color.b", false);
    const BoundCurve gloss = Bind(binding, renderer, "material._Gloss", false);
    // Binding has swapped the name hash in the low 28 bits for the property's ID, so later reads
    // and writes need no lookup by name.
    EXPECT_EQ(int32_t(blue.boundAttribute & 0x0FFFFFFFu), ShaderPropertyName::NameToID("_Color"));

    // Without a block the material answers.
    EXPECT_FLOAT_EQ(binding.GetFloatValue(blue), 0.75f);
    EXPECT_FLOAT_EQ(binding.GetFloatValue(gloss), 0.5f);

    // Blue is written alone, and the first write has to give the renderer a property block, as it
    // had none.
    binding.SetFloatValue(blue, 0.125f);
    binding.SetFloatValue(gloss, 2.0f);
    ASSERT_NE(renderer.GetCustomProperties(), nullptr);
    EXPECT_FLOAT_EQ(binding.GetFloatValue(blue), 0.125f);
    EXPECT_FLOAT_EQ(binding.GetFloatValue(gloss), 2.0f);
    // The material still holds its own values, so other renderers that share it are unaffected.
    EXPECT_FLOAT_EQ(material->GetColor(ShaderPropertyName::NameToID("_Color")).b, 0.75f);
    EXPECT_FLOAT_EQ(material->GetFloat(ShaderPropertyName::NameToID("_Gloss")), 0.5f);

    // A hash of no registered name binds to -1 and reads 0.
    BoundCurve unknown;
    // This curve skips `Bind` because there is no attribute text for it; the raw encoded value is
    // passed in directly.
    unknown.targetObject = &renderer;
    EXPECT_EQ(binding.BindValue(renderer, 0x80000000u | 0x0ABCDE1u, unknown.boundAttribute), 100002);
    // An ID of -1 cut to 28 bits is 0x0FFFFFFF. Binding still returns its normal kind, so the
    // missing name shows only in the attribute.
    EXPECT_EQ(unknown.boundAttribute & 0x0FFFFFFFu, 0x0FFFFFFFu);
    EXPECT_EQ(binding.GetFloatValue(unknown), 0.0f);
}
} // namespace
