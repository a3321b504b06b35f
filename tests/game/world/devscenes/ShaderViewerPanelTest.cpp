// The shader viewer panel's state as its controls drive it: keywords D and E excluding each other
// with their colour presets, simple mode keeping keyword changes from the materials, the texture
// cycler wrapping both ways, the shown model and the camera's pivot, and a material whose variant
// shader is missing keeping its shader with an error logged; and toggles pressed through a GUI
// pass over the drawn panel.
#include "game/world/devscenes/ShaderViewerPanel.h"

#include "engine/ui/imgui/GUIEventManager.h"
#include "engine/ui/imgui/IMGUIModule.h"
#include "engine/core/Objects/DestroyObject.h"
#include "engine/core/Objects/ManagerContext.h"
#include "engine/core/Objects/PlayerLoopHooks.h"
#include "engine/core/Objects/QualitySettings.h"
#include "engine/gfx/ScreenManager.h"
#include "engine/scripting/MonoScript.h"
#include "engine/scripting/ScriptableObject.h"
#include "engine/scripting/ScriptingObjectAccess.h"
#include "engine/scripting/fields/GUIStyleRecord.h"
#include "engine/ui/imgui/GUISkin.h"
#include "engine/ui/imgui/GUIStyle.h"
#include "platform/runtime/ClassOf.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Material.h"
#include "engine/scripting/api/graphics/Shader.h"
#include "engine/scripting/api/graphics/Texture2D.h"
#include "game/world/devscenes/ViewerCamera.h"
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

namespace
{
class PanelTestScreen : public ScreenManager
{
public:
    int GetWidth() const override { return 640; }
    int GetHeight() const override { return 480; }
};

// The panel drawn by the GUI pass on a 640 x 480 screen, with a skin whose toggles and labels are
// 100 x 20 without margins, so that the controls' places are known: the left column starts at
// (20, 110) with the simple-mode toggle, then 10 pixels of space, the keywords caption and the
// toggles of keywords A to E, 20 pixels apart.
class ShaderViewerPanelGUITest : public ShaderViewerPanelTest
{
protected:
    ShaderViewerPanelGUITest() : m_SkinScript(Nuvra::MonoScript::CreateForClass(Runtime::ClassOf<NuvraEngine::GUISkin>()))
    {
        m_PreviousScreen = GetScreenManagerPtr();
        SetScreenManager(&m_Screen);
        m_Quality.Reset();
        m_PreviousQuality = GetManagerPtrFromContext(ManagerContext::kQualitySettings);
        SetManagerInContext(ManagerContext::kQualitySettings, &m_Quality);
        InitializeIMGUIModule();
        GetGUIEventManager().Clear();
        RefreshClassTables();
        // The panel was enabled before the GUI module existed: enabling it again enters it in
        // the GUI pass.
        panel->set_enabled(false);
        panel->set_enabled(true);
        panel->Skin = static_cast<NuvraEngine::GUISkin*>(Scripting::CreateScriptableObjectByName("GUISkin"));
        for (NuvraEngine::GUIStyle* style : {panel->Skin->get_toggle(), panel->Skin->get_label()})
        {
            auto& record = *static_cast<GUIStyleRecord*>(style->m_Ptr);
            record.margin = RectOffsetRecord{0, 0, 0, 0};
            record.fixedWidth = 100;
            record.fixedHeight = 20;
        }
    }
    ~ShaderViewerPanelGUITest() override
    {
        GetGUIEventManager().Clear();
        CleanupIMGUIModule();
        SetScreenManager(m_PreviousScreen);
        SetManagerInContext(ManagerContext::kQualitySettings, m_PreviousQuality);
        if (Nuvra::Object* skin = Nuvra::Object::IDToPointer(GetInstanceIDFromScriptingWrapper(panel->Skin)))
            DestroyObjectHighLevel(skin);
        DestroySingleObject(m_SkinScript);
    }
    static void Send(int64_t type, float x, float y)
    {
        GUIEventRecord event;
        event.type = type;
        event.position[0] = x;
        event.position[1] = y;
        GetGUIEventManager().Clear();
        GetGUIEventManager().QueueEvent(event);
        GetPlayerLoopHooks().imguiAfterFixedSteps();
    }
    static void Click(float y)
    {
        GetPlayerLoopHooks().imguiRenderOverlay();
        Send(kGUIMouseDown, 30, y);
        Send(kGUIMouseUp, 30, y);
    }
    static constexpr float kSimpleModeRow = 120, kKeywordCRow = 210, kKeywordDRow = 230, kKeywordERow = 250;

private:
    Nuvra::MonoScript* m_SkinScript;
    PanelTestScreen m_Screen;
    ScreenManager* m_PreviousScreen = nullptr;
    // The quality levels whose name the panel shows.
    Nuvra::QualitySettings m_Quality{kMemBaseObject, kCreateObjectDefault};
    Nuvra::Object* m_PreviousQuality = nullptr;
};
} // namespace

TEST_F(ShaderViewerPanelGUITest, PressedTogglesSwitchTheKeywordsUntilSimpleModeDisablesThem)
{
    Click(kKeywordERow);
    EXPECT_TRUE(panel->KeywordE);
    EXPECT_FALSE(panel->KeywordD) << "E on turns D off";
    EXPECT_TRUE(Has(Body(), "_DARKEN_ON")) << "the pass that changed a toggle applies it";
    EXPECT_FALSE(Has(Body(), "_TINT_ON"));

    Click(kKeywordDRow);
    EXPECT_TRUE(panel->KeywordD);
    EXPECT_FALSE(panel->KeywordE) << "D on turns E off";
    EXPECT_TRUE(Has(Hair(), "_TINT_ON"));

    Click(kSimpleModeRow);
    ASSERT_TRUE(panel->SimpleMode);
    const std::vector<std::string> before = KeywordsOf(Body());
    Click(kKeywordCRow);
    Click(kKeywordERow);
    EXPECT_FALSE(panel->KeywordC) << "the keyword toggles are disabled in simple mode";
    EXPECT_FALSE(panel->KeywordE);
    EXPECT_TRUE(panel->KeywordD);
    EXPECT_EQ(KeywordsOf(Body()), before);
}
