// The title and role stages drawn at 256 x 160 through the OpenGL ES device, as a player sees them:
// each stage asset (a stand-in: sky and a ground strip on a canvas of its own, drawn behind the
// UI) is served to the asset loading and loaded under its stage.
// - The title stage: a tower on the stage; window 101 (a panel with a title bar) starts at half
//   size and scales to full size after the stage's wait. Two frames: half size, then full size,
//   checked by the panel's width and height in pixels and at the stage's parts around it.
// - The role stage: after the intro, window 102 (a panel on the right) over the stage whose two
//   models (flat stand-ins with animators, orange A and blue B) walk in and out: A selected first,
//   then B after a swap. Two frames, checked at the place a selected model stands and at the
//   out place.
#include "engine/modules/animation/AnimationBindings.h"
#include "engine/scripting/api/animation/Animator.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Camera.h"
#include "engine/scripting/api/graphics/Canvas.h"
#include "engine/ui/RawImage.h"
#include "game/framework/update/ObjectHolder.h"
#include "game/framework/update/ResUpdateMgr.h"
#include "game/ui/UIMgr.h"
#include "game/features/creation/views/Window101.h"
#include "game/features/creation/views/Window102.h"
#include "game/world/model/SkeletonData.h"
#include "game/world/stages/RoleStage.h"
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
#include <map>
#include <string>

namespace
{
using NuvraEngine::Color;
using NuvraEngine::GameObject;
using NuvraEngine::Vector3;

constexpr int kStageFrameWidth = 256;
constexpr int kStageFrameHeight = 160;
constexpr float kLoginPanelWidth = 120.0f;
constexpr float kLoginPanelHeight = 70.0f;
constexpr float kLoginBarHeight = 16.0f;
constexpr uint8_t kStageSky[3] = {120, 180, 230};
constexpr uint8_t kStageGround[3] = {70, 140, 60};
constexpr uint8_t kTitleTower[3] = {150, 150, 160};
constexpr uint8_t kLoginPanel[3] = {235, 225, 200};
constexpr uint8_t kLoginBar[3] = {160, 60, 40};

Color StageColour(const uint8_t* rgb)
{
    return Color{rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1.0f};
}

std::map<std::string, GameObject*>& ServedStages()
{
    static std::map<std::string, GameObject*> s_Stages;
    return s_Stages;
}

// The asset loading's stand-in: a served stage asset after one frame, any other name missing.
class StageFrameAssetLoad final : public System::Object, public System::Collections::IEnumerator
{
public:
    bool MoveNext() override
    {
        if (waited++ == 0)
            return true;
        const auto found = ServedStages().find(System::String::ToUtf8(name));
        if (found != ServedStages().end())
            holder->set_Value(found->second);
        return false;
    }
    System::Object* get_Current() override { return nullptr; }

    static System::Collections::IEnumerator* Make(System::String* assetName, Runtime::Class*, ObjectHolder* result)
    {
        auto* load = Runtime::New<StageFrameAssetLoad>();
        load->name = assetName;
        load->holder = result;
        return load;
    }

    static void RegisterClass(Runtime::ClassBuilder<StageFrameAssetLoad>& builder)
    {
        builder.Field("name", &StageFrameAssetLoad::name);
        builder.Field("holder", &StageFrameAssetLoad::holder);
        builder.Implements<System::Collections::IEnumerator>();
        builder.Method<&StageFrameAssetLoad::MoveNext>("MoveNext", Runtime::kMethodPublic | Runtime::kMethodVirtual);
    }

    System::String* name = nullptr;
    ObjectHolder* holder = nullptr;
    int32_t waited = 0;
};

class StageFramesGLESTest : public UIFrameGLESFixture
{
protected:
    StageFramesGLESTest() : UIFrameGLESFixture(kStageFrameWidth, kStageFrameHeight)
    {
        static const bool registered = [] {
            RegisterGameUIClasses();
            RegisterWindow101Classes();
            RegisterWindow102Classes();
            RegisterWorldModelClasses();
            RegisterAnimatorInternalCalls();
            RegisterStageClasses(Runtime::MetadataRegistry::OpenImage("NuvraGameScript.dll"));
            Runtime::RegisterClass<StageFrameAssetLoad, System::Object>(
                Runtime::MetadataRegistry::CreateImage("StageFrameTests.dll"), "Tests", "StageFrameAssetLoad");
            return true;
        }();
        (void)registered;
        // The loaded stage is a clone: its images keep their colours.
        InstallScriptFieldSerialization();
        DestroyStages();
        DG::Tweening::DOTween::KillAll();
        ResUpdateMgr::SetAssetRoutineSource(&StageFrameAssetLoad::Make);
        UIMgr::ResetStatics();
    }
    ~StageFramesGLESTest() override
    {
        DG::Tweening::DOTween::KillAll();
        ResUpdateMgr::SetAssetRoutineSource(nullptr);
        DestroyStages();
        ServedStages().clear();
        UIMgr::ClearNavigationStack();
        UIMgr::ResetStatics();
    }

    // The stages an earlier test left (a live stage is found again by get_Instance, its load
    // under way) and this test's own go.
    static void DestroyStages()
    {
        if (TitleStage::HasInstance())
            NuvraEngine::Object::DestroyImmediate(TitleStage::get_Instance()->get_CachedGameObject());
        if (RoleStage::HasInstance())
            NuvraEngine::Object::DestroyImmediate(RoleStage::get_Instance()->get_CachedGameObject());
        TitleStage::ResetStatics();
        RoleStage::ResetStatics();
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

    // A stage asset: a canvas of its own on the frame's camera, farther than the UI's, holding the
    // sky and the ground strip along the bottom. Active, as a stage prefab is, under an inactive
    // holder so that only the loaded instance draws.
    GameObject* MakeStageAsset(const char* name, NuvraEngine::Camera* camera)
    {
        GameObject* assets = NewObject("Assets");
        assets->SetActive(false);
        GameObject* stage = NewObject(name, assets);
        Add<NuvraEngine::RectTransform>(stage);
        auto* canvas = Add<NuvraEngine::Canvas>(stage);
        canvas->set_renderMode(NuvraEngine::RenderMode::ScreenSpaceCamera);
        canvas->set_worldCamera(camera);
        canvas->set_planeDistance(100.0f);
        Image("Sky", stage, 0, 0, kStageFrameWidth, kStageFrameHeight, StageColour(kStageSky));
        Image("Ground", stage, 0, -65, kStageFrameWidth, 30, StageColour(kStageGround));
        ServedStages()[name] = stage;
        return stage;
    }
    NuvraEngine::Camera* FrameCamera()
    {
        GameObject* eye = GameObject::Find(Text("Camera"));
        return eye != nullptr ? eye->GetComponent<NuvraEngine::Camera>() : nullptr;
    }

    // The window's panel at the scale: its width through the middle, its height (with the bar) down
    // the centre column, and the stage around it.
    void ExpectFrame(float scale) const
    {
        const int middleY = kStageFrameHeight / 2 - int(kLoginBarHeight * scale * 0.5f) - 2;
        EXPECT_NEAR(CountAlongRow(middleY, kLoginPanel), std::lround(kLoginPanelWidth * scale), 1) << "scale " << scale;
        EXPECT_NEAR(CountAlongColumn(kStageFrameWidth / 2, kLoginPanel) + CountAlongColumn(kStageFrameWidth / 2, kLoginBar),
                    std::lround(kLoginPanelHeight * scale), 1)
            << "scale " << scale;
        EXPECT_NEAR(CountAlongColumn(kStageFrameWidth / 2, kLoginBar), std::lround(kLoginBarHeight * scale), 1) << "scale " << scale;
        ExpectColour(kStageFrameWidth / 2, 4, kStageGround, "ground below the window");
        ExpectColour(kStageFrameWidth - 6, kStageFrameHeight - 6, kStageSky, "sky");
        ExpectColour(kStageFrameWidth / 2 - 100, kStageFrameHeight / 2 - 10, kTitleTower, "tower");
    }
};
} // namespace

TEST_F(StageFramesGLESTest, TheLoginWindowPopsInOverTheTitleStage)
{
    GameObject* canvas = CameraCanvas();
    ASSERT_NE(canvas, nullptr);
    NuvraEngine::Camera* camera = FrameCamera();
    ASSERT_NE(camera, nullptr);
    GameObject* asset = MakeStageAsset(TitleStage::kStageAsset, camera);
    Image("Tower", asset, -100, -10, 24, 80, StageColour(kTitleTower));

    UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
    GameObject* windowObject = Element("Window101", canvas, 0, 0, kLoginPanelWidth, kLoginPanelHeight);
    auto* login = windowObject->AddComponent<Window101>();
    ASSERT_NE(login, nullptr);
    Image("Panel", windowObject, 0, 0, kLoginPanelWidth, kLoginPanelHeight, StageColour(kLoginPanel));
    Image("TitleBar", windowObject, 0, (kLoginPanelHeight - kLoginBarHeight) * 0.5f, kLoginPanelWidth, kLoginBarHeight, StageColour(kLoginBar));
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

TEST_F(StageFramesGLESTest, TheCreationWindowShowsOverTheRoleStageAndItsSelectedModel)
{
    constexpr uint8_t kModelA[3] = {240, 130, 30};
    constexpr uint8_t kModelB[3] = {40, 90, 220};
    // Canvas units: the out place left of the frame, the selected model's place left of centre.
    constexpr float kOutX = -190.0f;
    constexpr float kInX = -50.0f;
    constexpr float kModelY = -30.0f;
    GameObject* canvas = CameraCanvas();
    ASSERT_NE(canvas, nullptr);
    NuvraEngine::Camera* camera = FrameCamera();
    ASSERT_NE(camera, nullptr);
    GameObject* asset = MakeStageAsset(RoleStage::kStageAsset, camera);
    asset->AddComponent<NuvraEngine::Animator>();
    Element(RoleStage::kStageChild, asset, 0, 0, 0, 0)->AddComponent<NuvraEngine::Animator>();
    for (const auto& [name, rgb] : {std::pair{RoleStage::kModelChildA, kModelA}, std::pair{RoleStage::kModelChildB, kModelB}})
    {
        GameObject* model = Element(name, asset, kOutX, kModelY, 0, 0);
        model->AddComponent<NuvraEngine::Animator>();
        Image("Body", model, 0, 0, 30, 50, StageColour(rgb));
    }

    UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
    GameObject* loginObject = Element("Window101", canvas, 0, 0, kLoginPanelWidth, kLoginPanelHeight);
    auto* login = loginObject->AddComponent<Window101>();
    Image("Panel", loginObject, 0, 0, kLoginPanelWidth, kLoginPanelHeight, StageColour(kLoginPanel));
    ASSERT_TRUE(ui->RegisterWindow(Window101::kWindowId, login));
    login->SetVisible(true);
    GameObject* creationObject = Element("Window102", canvas, 70, 10, 80, 100);
    creationObject->SetActive(false);
    auto* creation = creationObject->AddComponent<Window102>();
    Image("Panel", creationObject, 0, 0, 80, 100, StageColour(kLoginPanel));
    Image("TitleBar", creationObject, 0, 42, 80, kLoginBarHeight, StageColour(kLoginBar));
    ASSERT_TRUE(ui->RegisterWindow(Window102::kWindowId, creation));

    RoleStage* stage = RoleStage::get_Instance();
    RoleStage::PlayIntroMovie();
    EXPECT_FALSE(login->IsShown());
    EXPECT_TRUE(creation->IsShown());
    // Opening window 102 configured the stage with the window's own settings; this frame's
    // places replace them: linear walks of 1 s, the swap's pending step at 0.5 s.
    stage->Configure(1, 1, kOutX, kModelY, 0.0f, kInX, kModelY, 0.0f, 1.0f, 0.5f);
    RoleStage::StartLoad();
    Seconds(3.0);
    ASSERT_TRUE(stage->IsLoaded());
    ASSERT_EQ(stage->GetState(), 0);

    // The pixel where a selected model stands (its body's centre), and one of the out place's
    // column inside the frame is the sky's.
    const int inX = int(kStageFrameWidth / 2 + kInX);
    const int modelY = int(kStageFrameHeight / 2 + kModelY);
    ASSERT_TRUE(RenderFrame());
    std::string error;
    EXPECT_TRUE(WritePng("role-stage-frame.png", error)) << error;
    ExpectColour(inX, modelY, kModelA, "model A selected");
    ExpectColour(kStageFrameWidth / 2 + 70, kStageFrameHeight / 2 + 10, kLoginPanel, "window 102");
    ExpectColour(kStageFrameWidth / 2, kStageFrameHeight / 2 + 10, kStageSky, "no login window");
    EXPECT_EQ(CountAlongRow(modelY, kModelB), 0) << "model B out of the frame";

    stage->SetState(1);
    Seconds(3.0);
    ASSERT_TRUE(RenderFrame());
    EXPECT_TRUE(WritePng("role-stage-frame-swapped.png", error)) << error;
    ExpectColour(inX, modelY, kModelB, "model B selected");
    EXPECT_EQ(CountAlongRow(modelY, kModelA), 0) << "model A out of the frame";
}
