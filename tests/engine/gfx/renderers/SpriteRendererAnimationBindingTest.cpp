// The sprite renderer's animation binding: registration with a recording animation module, only
// object-reference curves of "m_Sprite" bind (to the sprite class), and animated sprites go
// through the renderer's setter.
#include "engine/gfx/renderers/SpriteRendererAnimationBinding.h"

#include "engine/gfx/renderers/SpriteRenderer.h"
#include "engine/gfx/textures/Sprite.h"
#include "tests/engine/gfx/renderers/RecordingAnimation.h"
#include "tests/engine/gfx/renderers/RendererTestSupport.h"

#include <gtest/gtest.h>

#include <tuple>

namespace
{
// Drives the binding with a module that records what is registered with it. The first test covers
// the global binding object, which exists only from an initialise call made while a module is
// alive until the cleanup call. The second uses a binding of its own: curve names are encoded, a
// bound curve is pointed at a renderer, and a sprite's instance ID is written and read back
// through it.
TEST(SpriteRendererAnimationBindingTest, MadeOnlyWithAnAnimationModuleAndRegisteredForClass212Type23)
{
    // Starts from no binding, since an earlier test in the process may have left the global one
    // set.
    CleanupSpriteRendererAnimationBinding();
    InitializeSpriteRendererAnimationBinding();
    EXPECT_EQ(GetSpriteRendererAnimationBinding(), nullptr) << "no animation module";
    {
        RecordingAnimation animation;
        InitializeSpriteRendererAnimationBinding();
        ASSERT_NE(GetSpriteRendererAnimationBinding(), nullptr);
        ASSERT_EQ(animation.registrations.size(), 1u);
        EXPECT_EQ(animation.registrations[0],
                  std::make_tuple(212, 23, static_cast<IAnimationBinding*>(GetSpriteRendererAnimationBinding())));
    }
    CleanupSpriteRendererAnimationBinding();
    EXPECT_EQ(GetSpriteRendererAnimationBinding(), nullptr);
}

TEST(SpriteRendererAnimationBindingTest, OnlySpriteReferenceCurvesBindAndSetTheSprite)
{
    const SpriteRendererAnimationBinding binding;
    const struct
    {
        const char* attribute;
        bool pptr;
        bool binds;
    } cases[] = {{"m_Sprite", true, true}, {"m_Sprite", false, false}, {"m_Color", true, false}, {"m_sprite", true, false}};
    for (const auto& c : cases)
    {
        // Starts at 99 so that the zero check shows the output is written even for a curve that is
        // refused.
        uint32_t generic = 99;
        EXPECT_EQ(binding.GenerateEncodedBinding(EngineString(c.attribute), c.pptr, generic), c.binds) << c.attribute;
        EXPECT_EQ(generic, 0u);
    }

    RendererTestScene scene;
    SpriteRenderer& renderer = scene.Add<SpriteRenderer>(scene.MakeGameObject("sprite"));
    auto* sprite = static_cast<Nuvra::Sprite*>(
        Nuvra::Object::Produce(Nuvra::Sprite::kClassID, 0, kMemSprites, kCreateObjectDefault));
    sprite->m_Rect = Rectf(0, 0, 64, 32);
    BoundCurve bound;
    bound.targetObject = &renderer;
    EXPECT_EQ(binding.BindValue(renderer, 0, bound.boundAttribute), 213);
    EXPECT_EQ(bound.boundAttribute, 0u);
    // Computes the transform info before the write, so the dirty bounds seen afterwards come from
    // the setter.
    renderer.GetTransformInfo();
    binding.SetPPtrValue(bound, sprite->GetInstanceID());
    EXPECT_EQ(renderer.GetSpriteID(), sprite->GetInstanceID());
    EXPECT_EQ(binding.GetPPtrValue(bound), sprite->GetInstanceID());
    EXPECT_TRUE(renderer.IsBoundsDirty()) << "the setter refreshes the bounds";
    EXPECT_EQ(binding.GetFloatValue(bound), 0.0f);
    EXPECT_TRUE(binding.AttributeToSerializedPropertyPath(0).empty());
    // The renderer goes first, as it still refers to the sprite by its ID.
    scene.DestroyObjects();
    DestroySingleObject(sprite);
}
} // namespace
