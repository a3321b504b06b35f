// The session's login windows as the player's session makes them (MakeDemoLoginWindows) on the
// game's UI root at 1136 x 640 through the OpenGL ES device: window 101 with its quick start
// button, then window 102 with its name and create buttons, their labels from the demo's text
// rows in the shipped font. Each frame passes the frame check ("session-login.png",
// "session-creation.png").
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/features/account/AccountStore.h"
#include "game/features/account/LoginMgr.h"
#include "game/features/creation/LoginSceneMgr.h"
#include "game/features/creation/views/Window102.h"
#include "game/ui/UIMgr.h"
#include "game/world/stages/RoleStage.h"
#include "game/world/stages/TitleStage.h"
#include "platform/runtime/System/String.h"
#include "tests/game/ui/gles/LoopbackItemTables.h"
#include "tests/game/ui/gles/UIRootFrameFixture.h"
#include "tools/demo/session/DemoSession.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace
{
constexpr int32_t kLoginId = 101;

class SessionLoginFrameGLESTest : public UIRootFrameFixture
{
protected:
    SessionLoginFrameGLESTest() : UIRootFrameFixture(1136, 640)
    {
        RegisterLoginSceneClasses();
        RegisterWindow102Classes();
        RegisterDemoSessionScripts();
    }
    ~SessionLoginFrameGLESTest() override
    {
        LoginMgr::DestroyInstance();
        AccountStore::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        if (TitleStage::HasInstance())
            NuvraEngine::Object::DestroyImmediate(TitleStage::get_Instance()->get_CachedGameObject());
        if (RoleStage::HasInstance())
            NuvraEngine::Object::DestroyImmediate(RoleStage::get_Instance()->get_CachedGameObject());
        TitleStage::ResetStatics();
        RoleStage::ResetStatics();
        DestroyUI();
    }

    // The label texts of the window's buttons, in order.
    static std::vector<std::string> Labels(UIMgr* ui, int32_t id)
    {
        std::vector<std::string> shown;
        auto* texts = ui->GetWindow(id)->get_gameObject()->GetComponentsInChildren<NuvraEngine::UI::Text>(false);
        for (int32_t i = 0; i < texts->GetLength(); ++i)
            shown.push_back(System::String::ToUtf8(texts->At(i)->get_text()));
        return shown;
    }
};

TEST_F(SessionLoginFrameGLESTest, TheLoginAndTheCreationPassTheFrameCheckWithTheirLabels)
{
    UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
    Frame();
    ASSERT_GT(ui->GetLayerRootCount(), 0);
    AddBackdrop();
    DrawWithUICamera(ui);
    // The demo table's rows for the labels, held while the table is stored.
    std::vector<std::string> held;
    for (const auto& [id, text] : DemoLoginTextRows())
    {
        std::string utf8;
        System::String::Utf16ToUtf8(text.data(), static_cast<int32_t>(text.size()), utf8);
        held.push_back(utf8);
    }
    std::vector<std::pair<uint32_t, const char*>> rows;
    for (size_t i = 0; i < held.size(); ++i)
        rows.emplace_back(DemoLoginTextRows()[i].first, held[i].c_str());
    StoreSessionTexts(rows);

    MakeDemoLoginWindows(ui);
    GiveTextsTheFont(ui->get_gameObject(), OSFontWithMaterial());
    ui->ShowWindow(kLoginId, System::ArrayOf<int32_t>::New(0));
    // The session's driver fills the shown buttons' labels each frame.
    FillDemoSessionLabels(ui);
    Frame();
    ASSERT_TRUE(ui->IsWindowVisible(kLoginId));
    EXPECT_EQ(Labels(ui, kLoginId), std::vector<std::string>{"Quick start"});
    ASSERT_TRUE(RenderFrame());
    std::string error;
    EXPECT_TRUE(WritePng("session-login.png", error)) << error;
    EXPECT_EQ(RootFrameRows(kLoginId), "");

    ui->HideWindow(kLoginId, false);
    ui->ShowWindow(Window102::kWindowId, System::ArrayOf<int32_t>::New(0));
    FillDemoSessionLabels(ui);
    Frame();
    ASSERT_TRUE(ui->IsWindowVisible(Window102::kWindowId));
    EXPECT_EQ(Labels(ui, Window102::kWindowId), (std::vector<std::string>{"Name", "Create"}));
    ASSERT_TRUE(RenderFrame());
    EXPECT_TRUE(WritePng("session-creation.png", error)) << error;
    EXPECT_EQ(RootFrameRows(Window102::kWindowId), "");
}
} // namespace
