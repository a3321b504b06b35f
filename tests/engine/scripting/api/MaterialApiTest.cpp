// The script side of shaders and materials: shader lookup by name through the project's map,
// property-name ids, materials made from a shader or another material, their shader, queue,
// keywords and property values, and the null-receiver rule.
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Utilities/ShaderPropertyName.h"
#include "engine/gfx/materials/Material.h"
#include "engine/gfx/shaders/ScriptMapper.h"
#include "engine/gfx/shaders/Shader.h"
#include "engine/scripting/api/graphics/Material.h"
#include "engine/scripting/api/graphics/Shader.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "tests/engine/gfx/shaders/ShaderTestDevice.h"
#include "platform/runtime/System/NullReferenceException.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <string>
#include <vector>

namespace
{
Nuvra::Material* NativeMaterial(NuvraEngine::Material* wrapper)
{
    return static_cast<Nuvra::Material*>(static_cast<Nuvra::Object*>(wrapper->GetCachedPtr()));
}

// Gives each test a script mapper, an error shader set as the default, and one shader that can be
// found by name. Materials made by a test are handed to Keep for destruction.
class MaterialApiTest : public ApiTest
{
protected:
    MaterialApiTest()
    {
        m_Mapper = static_cast<ScriptMapper*>(
            Nuvra::Object::Produce(ScriptMapper::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
        SetManagerInContext(ManagerContext::kScriptMapper, m_Mapper);
        // The error shader becomes the default but is not added to the mapper. Materials can fall
        // back on it, while the mapper knows only the Diffuse shader.
        m_Error = MakeShader("Hidden/InternalErrorShader", "");
        ::Shader::SetDefault(m_Error);
        m_Lit = MakeShader("Legacy Shaders/Diffuse", "Properties { _Color (\"Colour\", Color) = (1, 1, 1, 1) "
                                                     "_Glossiness (\"Gloss\", Float) = 0.5 _MainTex (\"Base\", 2D) "
                                                     "= \"white\" {} }\n");
        // The mapper stores the name parsed from the shader text, so the script has to be set
        // before this call.
        m_Mapper->AddShader(m_Lit->GetInstanceID(), m_Lit->GetParsedName());
    }
    ~MaterialApiTest() override
    {
        // Materials go first, while the shaders they refer to still exist.
        for (NuvraEngine::Object* wrapper : m_Wrappers)
            NuvraEngine::Object::DestroyImmediate(wrapper);
        DestroySingleObject(m_Lit);
        ::Shader::UnloadDefaultRuntimeShader();
        // The error shader is destroyed only after the default runtime shader is unloaded, and the
        // default pointer is cleared right after, so it is not left pointing at a destroyed
        // object.
        DestroySingleObject(m_Error);
        ::Shader::SetDefault(nullptr);
        // Take the mapper out of the context before destroying it, so that no lookup can reach it
        // in between.
        SetManagerInContext(ManagerContext::kScriptMapper, nullptr);
        DestroySingleObject(m_Mapper);
    }
    ::Shader* MakeShader(const std::string& name, const std::string& properties)
    {
        ::Shader* shader = static_cast<::Shader*>(
            Nuvra::Object::Produce(::Shader::kClassID, 0, kMemShader, kCreateObjectDefault));
        // The smallest text these tests need: the given properties and a single pass with one "vp"
        // and one "fp" program.
        const std::string text = "Shader \"" + name + "\" {\n" + properties +
                                 "SubShader { Pass { Program \"vp\" { SubProgram { \"ok vp\" } } Program \"fp\" { "
                                 "SubProgram { \"ok fp\" } } } }\n}\n";
        shader->SetScript(EngineString(text.data(), text.size()));
        return shader;
    }
    // Returns the wrapper it is given, so a creation can be wrapped in place. The fixture destroys
    // it later; the test must not.
    template <class T>
    T* Keep(T* wrapper)
    {
        m_Wrappers.push_back(wrapper);
        return wrapper;
    }

    // As a member, the device exists before the constructor body makes the shaders and lasts until
    // the destructor body has destroyed them.
    ScopedShaderTestDevice m_Device;
    ScriptMapper* m_Mapper = nullptr;
    ::Shader* m_Error = nullptr;
    ::Shader* m_Lit = nullptr;
    std::vector<NuvraEngine::Object*> m_Wrappers;
};
} // namespace

TEST_F(MaterialApiTest, ShadersAreFoundByNameAndPropertyNamesByID)
{
    // The short name finds "Legacy Shaders/Diffuse". The full name gives the very same wrapper,
    // and "diffuse" finds nothing because case counts.
    NuvraEngine::Shader* found = NuvraEngine::Shader::Find(Text("Diffuse"));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->GetCachedPtr(), static_cast<Nuvra::Object*>(m_Lit));
    EXPECT_EQ(NuvraEngine::Shader::Find(Text("Legacy Shaders/Diffuse")), found);
    EXPECT_EQ(NuvraEngine::Shader::Find(Text("diffuse")), nullptr);
    // A null name gives -1 instead of raising.
    EXPECT_EQ(NuvraEngine::Shader::PropertyToID(nullptr), -1);
    EXPECT_EQ(NuvraEngine::Shader::PropertyToID(Text("_Color")), ShaderPropertyName::NameToID("_Color"));
    EXPECT_NE(NuvraEngine::Shader::PropertyToID(Text("_Color")), NuvraEngine::Shader::PropertyToID(Text("_Gloss")));
}

TEST_F(MaterialApiTest, MaterialsCarryTheirShaderKeywordsAndValues)
{
    NuvraEngine::Shader* shader = NuvraEngine::Shader::Find(Text("Diffuse"));
    auto* material = Keep(Runtime::New<NuvraEngine::Material>(shader));
    Nuvra::Material* native = NativeMaterial(material);
    ASSERT_NE(native, nullptr);
    EXPECT_EQ(native->GetShader(), m_Lit);
    EXPECT_EQ(material->get_shader(), shader);

    // Values are set by name and read back by id below, which shows that both ways lead to the
    // same property.
    const int32_t color = NuvraEngine::Shader::PropertyToID(Text("_Color"));
    material->SetColor(Text("_Color"), NuvraEngine::Color{0.25f, 0.5f, 0.75f, 1.0f});
    EXPECT_EQ(material->GetColor(color).g, 0.5f);
    material->SetFloat(Text("_Glossiness"), 0.125f);
    EXPECT_EQ(material->GetFloat(NuvraEngine::Shader::PropertyToID(Text("_Glossiness"))), 0.125f);
    EXPECT_TRUE(material->HasProperty(color));
    EXPECT_FALSE(material->HasProperty(NuvraEngine::Shader::PropertyToID(Text("_Nothing"))));
    material->SetTextureScale(Text("_MainTex"), NuvraEngine::Vector2{2.0f, 4.0f});
    // The scale is saved with the texture slot even though no texture has been assigned, which is
    // why GetTexture still answers null.
    EXPECT_EQ(native->GetSavedProperties().m_TexEnvs.at(ShaderPropertyName::NameToID("_MainTex")).m_Scale.y, 4.0f);
    EXPECT_EQ(material->GetTexture(NuvraEngine::Shader::PropertyToID(Text("_MainTex"))), nullptr);

    material->EnableKeyword(Text("SPOT"));
    material->EnableKeyword(Text("FOG_EXP"));
    // Two keywords are enabled and the first is disabled again, so the list holds just "FOG_EXP".
    material->DisableKeyword(Text("SPOT"));
    System::ArrayOf<System::String*>* keywords = material->get_shaderKeywords();
    ASSERT_EQ(keywords->GetLength(), 1);
    EXPECT_EQ(Utf8(keywords->At(0)), "FOG_EXP");

    material->set_renderQueue(2450);
    EXPECT_EQ(native->GetRenderQueue(), 2450);
    // A null shader leaves the error shader in its place.
    material->set_shader(nullptr);
    ASSERT_NE(material->get_shader(), nullptr);
    EXPECT_EQ(material->get_shader()->GetCachedPtr(), static_cast<Nuvra::Object*>(m_Error));

    // A copy takes the source's shader and values.
    material->set_shader(shader);
    // 0.375 differs from the shader's default of 0.5 and from the 0.125 set earlier, so finding it
    // in the copy proves that the source's current value was taken.
    material->SetFloat(Text("_Glossiness"), 0.375f);
    auto* copy = Keep(Runtime::New<NuvraEngine::Material>(material));
    EXPECT_EQ(copy->get_shader(), shader);
    EXPECT_EQ(copy->GetFloat(NuvraEngine::Shader::PropertyToID(Text("_Glossiness"))), 0.375f);
    EXPECT_NE(NativeMaterial(copy), native);
}

TEST_F(MaterialApiTest, DestroyedOrNullMaterialsRaise)
{
    // Not passed to Keep, because it is destroyed on the next line and the teardown would destroy
    // it again.
    auto* material = Runtime::New<NuvraEngine::Material>(NuvraEngine::Shader::Find(Text("Diffuse")));
    NuvraEngine::Object::DestroyImmediate(material);
    EXPECT_THROW(material->GetFloat(0), System::NullReferenceException*);
    EXPECT_THROW(material->EnableKeyword(Text("SPOT")), System::NullReferenceException*);
    // The cast picks the constructor that copies a material; a bare nullptr would fit the shader
    // one as well.
    EXPECT_THROW(Runtime::New<NuvraEngine::Material>(static_cast<NuvraEngine::Material*>(nullptr)),
                 System::NullReferenceException*);
}
