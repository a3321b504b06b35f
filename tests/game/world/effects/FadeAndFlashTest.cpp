// The fade-out and the colour flash on a renderer's own material: 1/30 of alpha a step (at most
// one step a frame, one per 0.02 s) until the alpha is gone, then the object off, the colour back
// and the action once; SetDuration's step without the factor; no renderer keeps it idle; the
// lifetime ends a fade that never reaches 0. A flash over a fade, a fade from white to red at
// half time and never written after, a flash without a fade, a material without a main colour.
#include "game/world/effects/FadeOutEffect.h"

#include "engine/core/Objects/DestroyObject.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/scripting/ScriptingWrappers.h"
#include "engine/scripting/api/core/Time.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/scripting/api/graphics/Material.h"
#include "engine/scripting/api/graphics/Renderer.h"
#include "engine/scripting/api/graphics/Shader.h"
#include "game/world/effects/MaterialColorFlash.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"
#include "tests/engine/gfx/shaders/ShaderTestDevice.h"
#include "tests/game/framework/scene/SceneTestHost.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using NuvraEngine::Color;

int& FadesFinished()
{
    static int count = 0;
    return count;
}
void CountFade()
{
    ++FadesFinished();
}

int32_t Id(const char* name)
{
    return NuvraEngine::Shader::PropertyToID(SceneText(name));
}

class FadeAndFlashTest : public SceneTest
{
protected:
    FadeAndFlashTest()
    {
        RefreshClassTables();
        FadesFinished() = 0;
        m_Error = MakeShader("Hidden/InternalErrorShader", "");
        ::Shader::SetDefault(m_Error);
        m_Coloured = MakeShader("Test/Coloured", "Properties { _Color (\"Colour\", Color) = (1, 1, 1, 1) "
                                                 "_FlashAmount (\"Amount\", Float) = 0 }\n");
        m_Plain = MakeShader("Test/Plain", "");
    }
    ~FadeAndFlashTest() override
    {
        DestroyTestObjects();
        for (Nuvra::Material* material : m_Materials)
            DestroySingleObject(material);
        DestroySingleObject(m_Coloured);
        DestroySingleObject(m_Plain);
        ::Shader::UnloadDefaultRuntimeShader();
        DestroySingleObject(m_Error);
        ::Shader::SetDefault(nullptr);
    }
    ::Shader* MakeShader(const std::string& name, const std::string& properties)
    {
        ::Shader* shader = static_cast<::Shader*>(
            Nuvra::Object::Produce(::Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
        const std::string text = "Shader \"" + name + "\" {\n" + properties +
                                 "SubShader { Pass { Program \"vp\" { SubProgram { \"ok vp\" } } Program \"fp\" { "
                                 "SubProgram { \"ok fp\" } } } }\n}\n";
        shader->SetScript(EngineString(text.data(), text.size()));
        return shader;
    }
    // An object with a renderer whose material's main colour is the given one (a shader without
    // a main colour when withColor is false).
    NuvraEngine::Renderer* Painted(const char* name, Color color, bool withColor = true)
    {
        NuvraEngine::GameObject* object = NewObject(name);
        auto* renderer = object->AddComponent<NuvraEngine::SkinnedMeshRenderer>();
        Nuvra::Material* shared = Nuvra::Material::CreateMaterial(withColor ? m_Coloured : m_Plain, 0);
        m_Materials.push_back(shared);
        renderer->set_sharedMaterial(reinterpret_cast<NuvraEngine::Material*>(Scripting::WrapperForObject(shared)));
        if (withColor)
            renderer->get_material()->SetColor(Id("_Color"), color);
        return renderer;
    }
    static Color ColorOf(NuvraEngine::Renderer* renderer) { return renderer->get_material()->GetColor(Id("_Color")); }

    ScopedShaderTestDevice m_Device;
    ::Shader* m_Error = nullptr;
    ::Shader* m_Coloured = nullptr;
    ::Shader* m_Plain = nullptr;
    std::vector<Nuvra::Material*> m_Materials;
};
} // namespace

TEST_F(FadeAndFlashTest, AFadeStepsOncePerFiftiethOfASecondUntilTheAlphaIsGone)
{
    NuvraEngine::Renderer* renderer = Painted("Ghost", Color{0.5f, 0.25f, 1, 1});
    NuvraEngine::GameObject* object = renderer->get_gameObject();
    auto* fade = object->AddComponent<FadeOutEffect>();
    fade->SetOnFinished(static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<&CountFade>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), nullptr)));
    Frame(0.01);
    ASSERT_TRUE(fade->IsActive());
    EXPECT_NEAR(fade->GetAlphaStep(), 1.0f / 30.0f, 1e-6f);
    EXPECT_FLOAT_EQ(fade->GetStartColor().g, 0.25f);
    // Frames of 0.05 s: never more than one step a frame.
    int frames = 0;
    float last = ColorOf(renderer).a;
    while (object->get_activeSelf() && frames < 100)
    {
        Frame(0.05);
        ++frames;
        if (!object->get_activeSelf())
            break;
        const float alpha = ColorOf(renderer).a;
        EXPECT_GE(last - alpha, -1e-6f);
        EXPECT_LE(last - alpha, 1.0f / 30.0f + 1e-5f) << "at most one step a frame";
        last = alpha;
    }
    EXPECT_FALSE(object->get_activeSelf());
    // Thirty steps of 1/30, each timer run down in one frame and the step taken in the next.
    EXPECT_GE(frames, 60);
    EXPECT_LE(frames, 64);
    EXPECT_EQ(FadesFinished(), 1);
    EXPECT_FLOAT_EQ(ColorOf(renderer).a, 1.0f) << "the starting colour restored";
    EXPECT_FLOAT_EQ(ColorOf(renderer).r, 0.5f);
}

TEST_F(FadeAndFlashTest, DurationsLifetimesAndObjectsWithoutARenderer)
{
    NuvraEngine::Renderer* renderer = Painted("Slow", Color{1, 1, 1, 1});
    auto* fade = renderer->get_gameObject()->AddComponent<FadeOutEffect>();
    Frame(0.01);
    fade->SetDuration(2.0f);
    EXPECT_NEAR(fade->GetAlphaStep(), 0.01f, 1e-7f) << "no factor 5";
    // 0.01 a step at most once a frame of 0.05 s: 5 s of life ends it with alpha left.
    for (int i = 0; i < 120 && renderer->get_gameObject()->get_activeSelf(); ++i)
        Frame(0.05);
    EXPECT_FALSE(renderer->get_gameObject()->get_activeSelf()) << "the lifetime ended it";

    NuvraEngine::GameObject* bare = NewObject("Bare");
    auto* idle = bare->AddComponent<FadeOutEffect>();
    Frame();
    EXPECT_FALSE(idle->IsActive());
    for (int i = 0; i < 10; ++i)
        Frame(0.1);
    EXPECT_TRUE(bare->get_activeSelf()) << "idle: nothing ends";
}

TEST_F(FadeAndFlashTest, AFlashOverAFadeAndAFadeFromWhiteToRed)
{
    Frame();
    NuvraEngine::Renderer* renderer = Painted("Flashing", Color{1, 1, 1, 1});
    auto* flash = renderer->get_gameObject()->AddComponent<MaterialColorFlash>();
    flash->FadeTo(1, 0, 0, 1, 2.0f, 0.5f);
    Frame(0.02);
    const float start = NuvraEngine::Time::get_time();
    flash->Flash(0, 0, 1, 1, 0.2f, 1.0f);
    Frame(0.02);
    EXPECT_FLOAT_EQ(ColorOf(renderer).b, 1.0f) << "the flash wins over the fade";
    EXPECT_FLOAT_EQ(ColorOf(renderer).r, 0.0f);
    EXPECT_FLOAT_EQ(renderer->get_material()->GetFloat(Id(MaterialColorFlash::kValueProperty)), 1.0f);
    while (NuvraEngine::Time::get_time() < start + 0.25f)
        Frame(0.02);
    EXPECT_EQ(flash->GetFlash(), nullptr);
    // Now the fade; at 1 s of its 2 s: pink.
    while (NuvraEngine::Time::get_time() < flash->GetFade()->startTime + 1.0f - 1e-4f)
        Frame(0.02);
    const Color half = ColorOf(renderer);
    EXPECT_NEAR(half.r, 1.0f, 1e-4f);
    EXPECT_NEAR(half.g, 0.5f, 0.02f) << "pink";
    EXPECT_NEAR(half.b, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(renderer->get_material()->GetFloat(Id(MaterialColorFlash::kValueProperty)), 0.5f);
    while (NuvraEngine::Time::get_time() < flash->GetFade()->startTime + 2.5f)
        Frame(0.02);
    // After its time the fade writes nothing more.
    renderer->get_material()->SetColor(Id("_Color"), Color{0, 1, 0, 1});
    Frame(0.02);
    EXPECT_FLOAT_EQ(ColorOf(renderer).g, 1.0f);

    // A flash without a fade leaves its colour when it ends.
    flash->Flash(0.25f, 0.25f, 0.25f, 1, 0.1f, 0.0f);
    flash->FadeTo(0, 0, 0, 0, 0.0f, 0.0f);
    Frame(0.02);
    for (int i = 0; i < 10; ++i)
        Frame(0.02);
    EXPECT_FLOAT_EQ(ColorOf(renderer).r, 0.0f) << "with a fade: the fade's target";
    flash->Flash(0.25f, 0.25f, 0.25f, 1, 0.1f, 0.0f);
    auto* alone = Painted("Alone", Color{1, 1, 1, 1})->get_gameObject()->AddComponent<MaterialColorFlash>();
    alone->Flash(0.25f, 0.5f, 0.75f, 1, 0.1f, 0.0f);
    for (int i = 0; i < 10; ++i)
        Frame(0.02);
    EXPECT_EQ(alone->GetFlash(), nullptr);
    EXPECT_FLOAT_EQ(ColorOf(alone->get_gameObject()->GetComponent<NuvraEngine::Renderer>()).g, 0.5f);

    // No main colour: nothing changes, nothing fails.
    NuvraEngine::Renderer* plain = Painted("Plain", Color{}, false);
    auto* none = plain->get_gameObject()->AddComponent<MaterialColorFlash>();
    none->Flash(1, 0, 0, 1, 1.0f, 1.0f);
    Frame(0.02);
    EXPECT_FALSE(plain->get_material()->HasProperty(Id("_Color")));
    EXPECT_NE(none->GetFlash(), nullptr) << "not even started";
}
