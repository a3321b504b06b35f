// Windows 101 and 102 on the window bench at 1136 x 640 through the OpenGL ES device, from their
// layouts and the bench's text table: the login window opened by id, its log-in form's title and
// captions and the chosen server's name drawn in the shipped font inside their labels; the role
// creation's class description and its account panel (the account and password captions with
// the account and its password); written as "window-101.png" and "window-102.png".
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CategoryRow.h"
#include "game/data/records/ServerRow.h"
#include "game/features/account/AccountStore.h"
#include "game/features/account/LoginMgr.h"
#include "game/features/creation/LoginSceneMgr.h"
#include "game/features/creation/views/Window101.h"
#include "game/features/creation/views/Window102.h"
#include "game/net/NetClient.h"
#include "game/ui/UIMgr.h"
#include "game/world/stages/RoleStage.h"
#include "game/world/stages/TitleStage.h"
#include "platform/runtime/System/String.h"
#include "tests/game/ui/gles/BenchFrameFixture.h"
#include "tools/windows/CreationWindowLayouts.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace
{
class CreationFrameGLESTest : public BenchFrameFixture
{
protected:
    CreationFrameGLESTest()
    {
        RegisterLoginSceneClasses();
        RegisterWindow102Classes();
        RegisterWindow101Classes();
        LoginMgr::DestroyInstance();
        // No remembered account: the store another test logged in through goes.
        AccountStore::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
    }
    ~CreationFrameGLESTest() override
    {
        bench.reset();
        LoginMgr::DestroyInstance();
        AccountStore::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        // The stages the windows' opening made go with them.
        if (TitleStage::HasInstance())
            NuvraEngine::Object::DestroyImmediate(TitleStage::get_Instance()->get_CachedGameObject());
        if (RoleStage::HasInstance())
            NuvraEngine::Object::DestroyImmediate(RoleStage::get_Instance()->get_CachedGameObject());
        TitleStage::ResetStatics();
        RoleStage::ResetStatics();
        DestroyUI();
    }
    bool Start()
    {
        WindowBenchFixtures fixtures = WindowBench::OwnFixtures();
        fixtures.layouts.push_back(LoginWindowLayout());
        fixtures.layouts.push_back(RoleCreationWindowLayout());
        for (const auto& row : CreationTextRows())
            fixtures.texts.push_back(row);
        std::string error;
        const bool started = bench->Start(fixtures, error);
        EXPECT_TRUE(started) << error;
        return started;
    }
    void Write(const char* name)
    {
        std::string error;
        const std::string png = (std::filesystem::current_path() / name).string();
        EXPECT_TRUE(bench->WritePng(png, error)) << error;
    }
    static std::string Of(NuvraEngine::UI::Text* text) { return System::String::ToUtf8(text->get_text()); }
    // A tap on the window point of a layout centre (the 960 x 540 canvas over the 1136 x 640
    // screen, y up).
    void TapAt(NuvraEngine::Vector2 centre)
    {
        constexpr float kScale = float(WindowBench::kWidth) / 960.0f;
        bench->Tap(WindowBench::kWidth / 2.0f + centre.x * kScale, WindowBench::kHeight / 2.0f - centre.y * kScale);
        bench->Frames(1);
    }

};
} // namespace

TEST_F(CreationFrameGLESTest, TheLoginWindowDrawsItsFormAndTheChosenServer)
{
    ASSERT_TRUE(Start());
    auto* servers = System::ArrayOf<ServerRow>::New(1);
    servers->At(0) = ServerRow{3, 0, System::String::NewUtf8("Cedar Vale"), System::String::NewUtf8("127.0.0.1")};
    DataMgr::get_Instance()->StoreServerRows(servers);
    PlayerDataMgr::get_Instance()->SetSelectedServer(3);
    ASSERT_TRUE(bench->Open(CreationLayout::kLoginId));
    Window101* window = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(CreationLayout::kLoginId, window));
    // No remembered account: the opening ends in state 6 over the account panel's texts.
    EXPECT_EQ(window->GetState(), 6);
    EXPECT_EQ(Of(window->serverLabel), "Cedar Vale");
    window->OnLogIn();
    EXPECT_EQ(Of(window->formTitle), "Log in");
    bench->Frames(2);
    ASSERT_TRUE(bench->Draw());
    for (const char* label : {"ServerName", "FormTitle", "AccountLabel", "PasswordLabel"})
        EXPECT_TRUE(bench->ExpectTextIn(label)) << label << " pixels " << bench->TextPixelsIn(label);
    EXPECT_EQ(FrameRows(101), "");
    Write("window-101.png");
}

TEST_F(CreationFrameGLESTest, TheRoleCreationDrawsTheClassAndTheAccountPanel)
{
    ASSERT_TRUE(Start());
    LoginMgr::get_Instance()->SetAccount(System::String::NewUtf8("guest_7731"));
    LoginMgr::get_Instance()->SetPassword(System::String::NewUtf8("k3y-9pass"));
    ASSERT_TRUE(bench->Open(CreationLayout::kCreationId));
    Window102* window = nullptr;
    ASSERT_TRUE(bench->GetUI()->TryGetWindow(CreationLayout::kCreationId, window));
    EXPECT_EQ(Of(window->accountPanelText), "Account: guest_7731\nPassword: k3y-9pass\nKeep this card safe");
    // The opening switched gender A and class 0 on; each row of toggles is a radio group whose
    // change shows the chosen class (classes 0, 2 and 1 left to right).
    ASSERT_NE(window->classToggle2, nullptr);
    EXPECT_EQ(window->GetClass(), 0);
    EXPECT_EQ(window->GetGender(), 0);
    EXPECT_EQ(Of(window->classText), "Knight of the vale");
    const struct
    {
        NuvraEngine::UI::Toggle* toggle;
        uint8_t roleClass;
        const char* description;
    } picks[] = {{window->classToggle2, 2, "Ranger of the wilds"},
                 {window->classToggle1, 1, "Sage of the towers"},
                 {window->classToggle0, 0, "Knight of the vale"}};
    for (const auto& pick : picks)
    {
        pick.toggle->set_isOn(true);
        EXPECT_EQ(window->GetClass(), pick.roleClass);
        EXPECT_EQ(Of(window->classText), pick.description) << int(pick.roleClass);
        EXPECT_EQ(int(window->classToggle0->get_isOn()) + int(window->classToggle2->get_isOn()) +
                      int(window->classToggle1->get_isOn()),
                  1);
    }
    // The reset button switches gender A and class 0 back on.
    window->genderToggleB->set_isOn(true);
    window->classToggle1->set_isOn(true);
    EXPECT_EQ(window->GetGender(), 1);
    TapAt(CreationLayout::kResetCentre);
    EXPECT_EQ(window->GetGender(), 0);
    EXPECT_EQ(window->GetClass(), 0);
    bench->Frames(2);
    ASSERT_TRUE(bench->Draw());
    for (const char* label : {"ClassText", "AccountPanelText", "Class0Caption", "GenderBCaption", "CreateCaption", "RandomNameCaption"})
        EXPECT_TRUE(bench->ExpectTextIn(label)) << label << " pixels " << bench->TextPixelsIn(label);
    EXPECT_EQ(FrameRows(102), "");
    Write("window-102.png");

    // The random-name button fills the field from the name table; the create button sends the
    // name, gender and class (1/72), then 1/86.
    auto* names = System::ArrayOf<RandomNameRow>::New(2);
    for (int32_t i = 0; i < 2; ++i)
    {
        // Pieces short enough that every name of them passes the length check.
        System::String* part = System::String::NewUtf8(i == 0 ? "Ka" : "ri");
        names->At(i) = RandomNameRow{static_cast<uint16_t>(i + 1), part, part, part, part, part};
    }
    DataMgr::get_Instance()->StoreRandomNameRows(names);
    TapAt(CreationLayout::kRandomNameCentre);
    const std::string name = System::String::ToUtf8(window->nameField->get_text());
    EXPECT_FALSE(name.empty());
    window->classToggle2->set_isOn(true);
    NetClient::SetStateFlag(0);
    bench->Requests();
    TapAt(CreationLayout::kCreateCentre);
    bench->Frames(2);
    std::vector<std::string> sent;
    std::vector<uint8_t> createBody;
    for (const auto& frame : bench->Requests())
    {
        sent.push_back(std::to_string(frame.group) + "/" + std::to_string(frame.subtype));
        if (frame.group == 1 && frame.subtype == 72)
            createBody = frame.body;
    }
    EXPECT_EQ(sent, (std::vector<std::string>{"1/72", "1/86"}));
    ASSERT_GE(createBody.size(), 2u);
    EXPECT_EQ(createBody[createBody.size() - 2], 0) << "gender A";
    EXPECT_EQ(createBody[createBody.size() - 1], 2) << "class 2";
    NetClient::SetStateFlag(0);
}
