// The title stage behind the login window drawn at 256 x 160 through the OpenGL ES device, as a
// player sees it while the window pops in: the stage asset (a stand-in: sky, a ground strip and a
// tower on a canvas of its own, drawn behind the UI) is served to the asset loading, loaded under
// the title stage and shown; window 101 (a panel with a title bar) starts at half size and scales
// to full size after the stage's wait. Two frames, each written as a PNG: half size, then full
// size. Checked by the panel's width and height in pixels and at the stage's parts around it.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/ui/RawImage.h"
#include "game/framework/update/ObjectHolder.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/ui/UIMgr.h"
#include "game/windows/creation/Window101.h"
#include "game/world/stages/TitleStage.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/IEnumerator.h"
#include "tests/engine/ui/script/gles/UIFrameGLESTestSupport.h"
#include "tests/support/ScriptFieldSerialization.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
using NuvraEngine::Color;
using NuvraEngine::GameObject;
using NuvraEngine::Vector3;

constexpr int kTitleWidth = 256;
constexpr int kTitleHeight = 160;
constexpr float kLoginPanelWidth = 120.0f;
constexpr float kLoginPanelHeight = 70.0f;
constexpr float kLoginBarHeight = 16.0f;
constexpr uint8_t kTitleSky[3] = {120, 180, 230};
constexpr uint8_t kTitleGround[3] = {70, 140, 60};
constexpr uint8_t kTitleTower[3] = {150, 150, 160};
constexpr uint8_t kLoginPanel[3] = {235, 225, 200};
constexpr uint8_t kLoginBar[3] = {160, 60, 40};

Color TitleColour(const uint8_t* rgb)
{
    return Color{rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1.0f};
}

GameObject*& ServedTitleStage()
{
    static GameObject* s_Stage = nullptr;
    return s_Stage;
}

// The asset loading's stand-in: the stage asset after one frame, any other name missing.
class TitleStageAssetLoad final : public System::Object, public System::Collections::IEnumerator
{
public:
    bool MoveNext() override
    {
        if (waited++ == 0)
            return true;
        if (System::String::ToUtf8(name) == TitleStage::kStageAsset)
            holder->set_Value(ServedTitleStage());
        return false;
    }
    System::Object* get_Current() override { return nullptr; }

    static System::Collections::IEnumerator* Make(System::String* assetName, Runtime::Class*, ObjectHolder* result)
    {
        auto* load = Runtime::New<TitleStageAssetLoad>();
        load->name = assetName;
        load->holder = result;
        return load;
    }

    static void RegisterClass(Runtime::ClassBuilder<TitleStageAssetLoad>& builder)
    {
        builder.Field("name", &TitleStageAssetLoad::name);
        builder.Field("holder", &TitleStageAssetLoad::holder);
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&TitleStageAssetLoad::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }

    System::String* name = nullptr;
    ObjectHolder* holder = nullptr;
    int32_t waited = 0;
};

class TitleStageFrameGLESTest : public UIFrameGLESFixture
{
protected:
    TitleStageFrameGLESTest() : UIFrameGLESFixture(kTitleWidth, kTitleHeight)
    {
        static const bool registered = [] {
            RegisterGameUIClasses();
            RegisterWindow101Classes();
            RegisterStageClasses(Runtime::MetadataRegistry::OpenImage("NuvraGameScript.dll"));
            Runtime::RegisterClass<TitleStageAssetLoad, System::Object>(
                Runtime::MetadataRegistry::CreateImage("TitleStageFrameTests.dll"), "Tests", "TitleStageAssetLoad");
            return true;
        }();
        (void)registered;
        // The loaded stage is a clone: its images keep their colours.
        InstallScriptFieldSerialization();
        TitleStage::ResetStatics();
        DG::Tweening::DOTween::KillAll();
        ResUpdateMgr::SetAssetRoutineSource(&TitleStageAssetLoad::Make);
        UIMgr::ResetStatics();
    }
    ~TitleStageFrameGLESTest() override
    {
        DG::Tweening::DOTween::KillAll();
        ResUpdateMgr::SetAssetRoutineSource(nullptr);
        if (TitleStage::HasInstance())
            NuvraEngine::Object::DestroyImmediate(TitleStage::get_Instance()->get_CachedGameObject());
        TitleStage::ResetStatics();
        ServedTitleStage() = nullptr;
        UIMgr::ClearNavigationStack();
        UIMgr::ResetStatics();
    }

    // Frames of 0.1 s, the tweens stepped with them.
    void Seconds(double seconds)
    {
        for (int frames = static_cast<int>(seconds * 10.0 + 0.5); frames > 0; --frames)
        {
            Frame(0.1);
            DG::Tweening::DOTween::ManualUpdate(0.1f);
        }
    }

    // The stage asset: a canvas of its own on the frame's camera, farther than the UI's, holding
    // the sky, the ground strip along the bottom and a tower on the left. Active, as a stage
    // prefab is, under an inactive holder so that only the loaded instance draws.
    GameObject* MakeStageAsset(NuvraEngine::Camera* camera)
    {
        GameObject* assets = NewObject("Assets");
        assets->SetActive(false);
        GameObject* stage = NewObject(TitleStage::kStageAsset, assets);
        Add<NuvraEngine::RectTransform>(stage);
        auto* canvas = Add<NuvraEngine::Canvas>(stage);
        canvas->set_renderMode(NuvraEngine::RenderMode::ScreenSpaceCamera);
        canvas->set_worldCamera(camera);
        canvas->set_planeDistance(100.0f);
        Image("Sky", stage, 0, 0, kTitleWidth, kTitleHeight, TitleColour(kTitleSky));
        Image("Ground", stage, 0, -65, kTitleWidth, 30, TitleColour(kTitleGround));
        Image("Tower", stage, -100, -10, 24, 80, TitleColour(kTitleTower));
        return stage;
    }

    // Pixels of the colour along the row through y and down the column through x.
    int CountAlongRow(int y, const uint8_t* rgb) const
    {
        int count = 0;
        for (int x = 0; x < kTitleWidth; ++x)
            count += Near(x, y, rgb, 4) ? 1 : 0;
        return count;
    }
    int CountAlongColumn(int x, const uint8_t* rgb) const
    {
        int count = 0;
        for (int y = 0; y < kTitleHeight; ++y)
            count += Near(x, y, rgb, 4) ? 1 : 0;
        return count;
    }
    // The window's panel at the scale: its width through the middle, its height (with the bar) down
    // the centre column, and the stage around it.
    void ExpectFrame(float scale) const
    {
        const int middleY = kTitleHeight / 2 - int(kLoginBarHeight * scale * 0.5f) - 2;
        EXPECT_NEAR(CountAlongRow(middleY, kLoginPanel), std::lround(kLoginPanelWidth * scale), 1) << "scale " << scale;
        EXPECT_NEAR(CountAlongColumn(kTitleWidth / 2, kLoginPanel) + CountAlongColumn(kTitleWidth / 2, kLoginBar),
                    std::lround(kLoginPanelHeight * scale), 1)
            << "scale " << scale;
        EXPECT_NEAR(CountAlongColumn(kTitleWidth / 2, kLoginBar), std::lround(kLoginBarHeight * scale), 1) << "scale " << scale;
        ExpectColour(kTitleWidth / 2, 4, kTitleGround, "ground below the window");
        ExpectColour(kTitleWidth - 6, kTitleHeight - 6, kTitleSky, "sky");
        ExpectColour(kTitleWidth / 2 - 100, kTitleHeight / 2 - 10, kTitleTower, "tower");
    }
};
} // namespace

TEST_F(TitleStageFrameGLESTest, TheLoginWindowPopsInOverTheTitleStage)
{
    GameObject* canvas = CameraCanvas();
    ASSERT_NE(canvas, nullptr);
    auto* camera = GameObject::Find(Text("Camera"))->GetComponent<NuvraEngine::Camera>();
    ASSERT_NE(camera, nullptr);
    ServedTitleStage() = MakeStageAsset(camera);

    UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
    GameObject* windowObject = Element("Window101", canvas, 0, 0, kLoginPanelWidth, kLoginPanelHeight);
    auto* login = windowObject->AddComponent<Window101>();
    ASSERT_NE(login, nullptr);
    Image("Panel", windowObject, 0, 0, kLoginPanelWidth, kLoginPanelHeight, TitleColour(kLoginPanel));
    Image("TitleBar", windowObject, 0, (kLoginPanelHeight - kLoginBarHeight) * 0.5f, kLoginPanelWidth, kLoginBarHeight, TitleColour(kLoginBar));
    ASSERT_TRUE(ui->RegisterWindow(Window101::kWindowId, login));
    windowObject->get_transform()->set_localScale(Vector3{0.5f, 0.5f, 0.5f});

    TitleStage::StartLoad();
    Seconds(0.3);
    TitleStage* stage = TitleStage::get_Instance();
    ASSERT_NE(stage->GetStageObject(), nullptr) << "the stage asset was loaded";
    ASSERT_TRUE(stage->GetStageObject()->get_activeInHierarchy());
    ASSERT_TRUE(RenderFrame());
    std::string error;
    EXPECT_TRUE(WritePng("title-stage-frame-start.png", error)) << error;
    ExpectFrame(0.5f);

    // After the wait the window scales in over the stage.
    Seconds(3.4);
    ASSERT_TRUE(RenderFrame());
    EXPECT_TRUE(WritePng("title-stage-frame.png", error)) << error;
    ExpectFrame(1.0f);
}
