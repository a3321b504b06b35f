// The shader viewer panel's state as its controls drive it: keywords D and E excluding each other
// with their colour presets, simple mode keeping keyword changes from the materials, the texture
// cycler wrapping both ways, the shown model and the camera's pivot, and a material whose variant
// shader is missing keeping its shader with an error logged.
#include "game/world/tools/ShaderViewerPanel.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Material.h"
#include "engine/scripting/api/graphics/Shader.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "game/world/tools/ViewerCamera.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/game/framework/scene/SceneTestHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> KeywordsOf(NuvraEngine::Material* material)
{
    std::vector<std::string> names;
    System::ArrayOf<System::String*>* keywords = material->get_shaderKeywords();
    for (int32_t i = 0; keywords != nullptr && i < keywords->GetLength(); ++i)
        names.push_back(System::String::ToUtf8(keywords->At(i)));
    std::sort(names.begin(), names.end());
    return names;
}

bool Has(NuvraEngine::Material* material, const char* keyword)
{
    const std::vector<std::string> names = KeywordsOf(material);
    return std::find(names.begin(), names.end(), keyword) != names.end();
}

class ShaderViewerPanelTest : public SceneTest
{
protected:
    ShaderViewerPanelTest()
    {
        RegisterViewerClasses();
        NuvraEngine::GameObject* owner = NewObject("Viewer");
        camera = owner->AddComponent<ViewerCamera>();
        panel = owner->AddComponent<ShaderViewerPanel>();
        panel->Materials = System::ArrayOf<NuvraEngine::Material*>::New(2);
        for (int32_t i = 0; i < 2; ++i)
        {
            auto* material = Runtime::New<NuvraEngine::Material>(static_cast<NuvraEngine::Shader*>(nullptr));
            material->set_name(SceneText(i == 0 ? "Body" : "Hair"));
            panel->Materials->At(i) = material;
            m_Keep.push_back(material);
        }
        panel->Textures = System::ArrayOf<NuvraEngine::Texture*>::New(3);
        for (int32_t i = 0; i < 3; ++i)
        {
            auto* texture = Runtime::New<NuvraEngine::Texture2D>(2, 2);
            panel->Textures->At(i) = texture;
            m_Keep.push_back(texture);
        }
        panel->ModelA = NewObject("ModelA");
        panel->ModelB = NewObject("ModelB");
        panel->Start();
    }
    ~ShaderViewerPanelTest() override
    {
        for (NuvraEngine::Object* object : m_Keep)
            NuvraEngine::Object::DestroyImmediate(object);
        DestroyTestObjects();
    }
    NuvraEngine::Material* Body() { return panel->Materials->At(0); }
    NuvraEngine::Material* Hair() { return panel->Materials->At(1); }

    ViewerCamera* camera = nullptr;
    ShaderViewerPanel* panel = nullptr;
    std::vector<NuvraEngine::Object*> m_Keep;
};
} // namespace

TEST_F(ShaderViewerPanelTest, StartAppliesTheTogglesToEveryMaterial)
{
    EXPECT_EQ(panel->Camera, camera);
    EXPECT_EQ(panel->Texture, panel->Textures->At(0));
    // A, B, D and F on; the hair material takes no B but its variant keyword.
    EXPECT_EQ(KeywordsOf(Body()), (std::vector<std::string>{"_NORMALMAP_ON", "_OUTLINE_ON", "_RIM_ON", "_TINT_ON"}));
    EXPECT_EQ(KeywordsOf(Hair()), (std::vector<std::string>{"_HAIRVARIANT_ON", "_OUTLINE_ON", "_RIM_ON", "_TINT_ON"}));
}

// (The presets' colours are not read back here: a material keeps only its shader's properties,
// and these materials have none.)
TEST_F(ShaderViewerPanelTest, KeywordsDAndEExcludeEachOther)
{
    panel->ToggleKeywordE(true);
    EXPECT_TRUE(panel->KeywordE);
    EXPECT_FALSE(panel->KeywordD);
    EXPECT_TRUE(Has(Body(), "_DARKEN_ON"));
    EXPECT_FALSE(Has(Body(), "_TINT_ON"));

    panel->ToggleKeywordD(true);
    EXPECT_TRUE(panel->KeywordD);
    EXPECT_FALSE(panel->KeywordE);
    EXPECT_FALSE(Has(Body(), "_DARKEN_ON"));
    EXPECT_TRUE(Has(Hair(), "_TINT_ON"));
    // Switching one off leaves the other as it is.
    panel->ToggleKeywordD(false);
    EXPECT_FALSE(panel->KeywordD);
    EXPECT_FALSE(panel->KeywordE);
}

TEST_F(ShaderViewerPanelTest, SimpleModeKeepsKeywordChangesFromTheMaterials)
{
    const std::vector<std::string> before = KeywordsOf(Body());
    panel->SimpleMode = true;
    panel->ToggleKeywordE(true);
    panel->KeywordA = false;
    panel->EndControls();
    EXPECT_EQ(KeywordsOf(Body()), before);
    EXPECT_FALSE(panel->KeywordE);
}

TEST_F(ShaderViewerPanelTest, TheTextureCyclerWrapsBothWays)
{
    panel->PreviousTexture();
    EXPECT_EQ(panel->Texture, panel->Textures->At(2));
    panel->NextTexture();
    EXPECT_EQ(panel->Texture, panel->Textures->At(0));
    panel->NextTexture();
    panel->NextTexture();
    panel->NextTexture();
    EXPECT_EQ(panel->Texture, panel->Textures->At(0));
    // A texture not in the list counts as the first.
    panel->Texture = nullptr;
    panel->NextTexture();
    EXPECT_EQ(panel->Texture, panel->Textures->At(1));
}

TEST_F(ShaderViewerPanelTest, TheShownModelAndAMissingVariantShader)
{
    panel->ShowModel(true);
    EXPECT_FALSE(panel->ModelA->get_activeSelf());
    EXPECT_TRUE(panel->ModelB->get_activeSelf());
    EXPECT_EQ(camera->Pivot, panel->ModelB->get_transform());
    panel->ShowModel(false);
    EXPECT_EQ(camera->Pivot, panel->ModelA->get_transform());

    NuvraEngine::Shader* before = Body()->get_shader();
    LogCapture log;
    panel->ApplyAll();
    EXPECT_EQ(Body()->get_shader(), before);
    size_t errors = 0;
    for (const CapturedMessage& message : log.Messages())
        if (message.text.find("No variant shader") != std::string::npos && message.text.find("material Body") != std::string::npos)
            ++errors;
    EXPECT_EQ(errors, 1u);
}
