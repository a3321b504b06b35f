// Window 116: its title and markers by mode, the show with one argument taking that mode and with
// another number of arguments hiding itself, and the first close button having the login window
// refresh in mode 0 only.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/tables/TextTable.h"
#include "game/features/session/ChoiceListMgr.h"
#include "game/features/session/views/PickListWindow.h"
#include "game/features/session/SessionMgr.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

using NuvraEngine::GameObject;

namespace
{
class PickListWindowTest : public ApiTest
{
protected:
    PickListWindowTest()
    {
        RegisterSessionMgrClasses();
        auto* rows = System::ArrayOf<TextTable>::New(2);
        rows->At(0) = TextTable{PickListWindow::kServerTitleText, System::String::NewUtf8("Servers")};
        rows->At(1) = TextTable{PickListWindow::kLineTitleText, System::String::NewUtf8("Lines")};
        DataMgr::get_Instance()->StoreTextTable(rows);
        ChoiceListMgr::DestroyInstance();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        GameObject* root = NewObject("Wi116PickList");
        title = Add<NuvraEngine::UI::Text>(NewObject(PickListWindow::kTitleName, root));
        serverMark = NewObject(PickListWindow::kServerMarkName, root);
        lineMark = NewObject(PickListWindow::kLineMarkName, root);
        window = root->AddComponent<PickListWindow>();
        EXPECT_TRUE(ui->RegisterWindow(PickListWindow::kWindowId, window));
        window->InitWidgets();
        window->OnInit();
    }
    ~PickListWindowTest() override
    {
        ChoiceListMgr::DestroyInstance();
        DataMgr::DestroyInstance();
    }
    System::ArrayOf<int32_t>* Args(std::initializer_list<int32_t> values)
    {
        auto* args = System::ArrayOf<int32_t>::New(static_cast<int32_t>(values.size()));
        int32_t i = 0;
        for (int32_t v : values)
            args->At(i++) = v;
        return args;
    }
    std::string Title() const { return System::String::ToUtf8(title->get_text()); }

    UIMgr* ui = nullptr;
    PickListWindow* window = nullptr;
    NuvraEngine::UI::Text* title = nullptr;
    GameObject* serverMark = nullptr;
    GameObject* lineMark = nullptr;
};
} // namespace

TEST_F(PickListWindowTest, TheModeNamesTheTitleAndTheMarkerAndOtherArgumentCountsHideIt)
{
    struct Case
    {
        int32_t mode;
        const char* title;
        bool server, line;
    };
    const Case cases[] = {{0, "Servers", true, false}, {1, "Lines", false, true}, {5, "", false, false}};
    for (const Case& c : cases)
    {
        window->OnShow(Args({c.mode}));
        EXPECT_EQ(ChoiceListMgr::get_Instance()->get_Mode(), c.mode);
        EXPECT_EQ(Title(), c.title) << c.mode;
        EXPECT_EQ(serverMark->get_activeSelf(), c.server) << c.mode;
        EXPECT_EQ(lineMark->get_activeSelf(), c.line) << c.mode;
    }
    // Shown plainly: mode 0.
    window->OnVisible(true);
    EXPECT_EQ(ChoiceListMgr::get_Instance()->get_Mode(), 0);
    EXPECT_EQ(Title(), "Servers");

    ui->ShowWindow(PickListWindow::kWindowId, nullptr);
    ASSERT_TRUE(ui->IsWindowVisible(PickListWindow::kWindowId));
    window->OnShow(Args({1, 2}));
    EXPECT_FALSE(ui->IsWindowVisible(PickListWindow::kWindowId)) << "two arguments hide it";
    EXPECT_EQ(ChoiceListMgr::get_Instance()->get_Mode(), 1) << "and still take the first";
    ui->ShowWindow(PickListWindow::kWindowId, nullptr);
    window->OnShow(Args({}));
    EXPECT_FALSE(ui->IsWindowVisible(PickListWindow::kWindowId));
    EXPECT_EQ(ChoiceListMgr::get_Instance()->get_Mode(), 0) << "shown plainly first, nothing more";

    ui->ShowWindow(PickListWindow::kWindowId, nullptr);
    window->OnCloseButton();
    EXPECT_FALSE(ui->IsWindowVisible(PickListWindow::kWindowId));
}
