// The choice list of window 116: the server rows with the probe's and the state's labels, the
// scene lines with their flags and the switch, and the modes without rows.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/ServerRow.h"
#include "game/data/tables/TextTable.h"
#include "game/net/NetClient.h"
#include "game/ui/UIMgr.h"
#include "game/features/account/LoginMgr.h"
#include "game/features/creation/views/Window101.h"
#include "game/features/prompts/views/TipWindow.h"
#include "game/features/scene/SceneMgr.h"
#include "game/features/session/ChoiceListMgr.h"
#include "platform/runtime/System/ArrayOf.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/FrameWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace
{
System::String* T(const char* text)
{
    return System::String::NewUtf8(text);
}

// Each case starts with six texts, three server rows, and a tip window and a list window on
// inactive objects. Both helpers below use the same marker and label, so what one call leaves in
// the marker is still there for the next.
class ChoiceListMgrTest : public ApiTest
{
protected:
    ChoiceListMgrTest()
    {
        // Texts the manager looks up by id: a server row in state 0 shows 230679, "Open", and one
        // in state 1 shows 230680, "Busy". The last two are the tips for scene lines that cannot
        // be chosen.
        const std::pair<uint32_t, const char*> texts[] = {{20317, "Has hero"}, {230680, "Busy"}, {230679, "Open"},
                                                          {21650, "Full"},     {980002, "No line"}, {980001, "Here"}};
        auto* rows = System::ArrayOf<TextTable>::New(6);
        for (int32_t i = 0; i < 6; ++i)
            rows->At(i) = TextTable{texts[i].first, T(texts[i].second)};
        DataMgr::get_Instance()->StoreTextTable(rows);
        auto* servers = System::ArrayOf<ServerRow>::New(3);
        // The ids run 30, 20, 10 against the indexes 0, 1, 2, so an index taken for an id gives a
        // wrong answer. The second value is the state; 3 has no label text.
        servers->At(0) = ServerRow{30, 0, T("Ash"), T("h1")};
        servers->At(1) = ServerRow{20, 1, T("Birch"), T("h2")};
        servers->At(2) = ServerRow{10, 3, T("Cedar"), T("h3")};
        DataMgr::get_Instance()->StoreServerRows(servers);
        ui = UIMgr::Attach(NewObject("UIMgr"));
        NuvraEngine::GameObject* holder = NewObject("Tip");
        holder->SetActive(false);
        tip = holder->AddComponent<TipWindow>();
        ui->RegisterWindow(TipWindow::kWindowId, tip);
        NuvraEngine::GameObject* list = NewObject("List");
        list->SetActive(false);
        window = list->AddComponent<WindowBase>();
        ui->RegisterWindow(ChoiceListMgr::kWindowId, window);
        marker = NewObject("Marker");
        label = Add<NuvraEngine::UI::Text>(NewObject("Label"));
        // Dropped so that no mode, scene line or login choice of an earlier case reaches this one.
        SceneMgr::DestroyInstance();
        ChoiceListMgr::DestroyInstance();
        LoginMgr::DestroyInstance();
    }
    ~ChoiceListMgrTest() override
    {
        NetClient::Close();
        DataMgr::DestroyInstance();
    }

    std::pair<std::string, bool> Probe(int32_t index)
    {
        // The label starts as "old" to tell a call that empties it from one that leaves it alone:
        // the first gives "", the second "old".
        label->set_text(T("old"));
        ChoiceListMgr::get_Instance()->FillProbeLabel(index, marker, label);
        return {System::String::ToUtf8(label->get_text()), marker->get_activeSelf()};
    }
    std::pair<std::string, bool> State(int32_t index)
    {
        // The same start as in Probe. The marker is not reset, so a false after a true shows that
        // this call hid it.
        label->set_text(T("old"));
        ChoiceListMgr::get_Instance()->FillStateLabel(index, marker, label);
        return {System::String::ToUtf8(label->get_text()), marker->get_activeSelf()};
    }

    UIMgr* ui = nullptr;
    TipWindow* tip = nullptr;
    WindowBase* window = nullptr;
    NuvraEngine::GameObject* marker = nullptr;
    NuvraEngine::UI::Text* label = nullptr;
};

using Label = std::pair<std::string, bool>;
} // namespace

TEST_F(ChoiceListMgrTest, ServerRowsShowTheirStateAndTheProbesAnswer)
{
    ChoiceListMgr* list = ChoiceListMgr::get_Instance();
    list->SetMode(0);
    ASSERT_EQ(list->GetCount(), 3);
    EXPECT_EQ(list->GetId(1), 20);
    // Three rows end at index 2, so index 3 is out of range and gives -1.
    EXPECT_EQ(list->GetId(3), -1);
    EXPECT_EQ(System::String::ToUtf8(list->GetName(2)), "Cedar");
    EXPECT_EQ(State(0), (Label{"Open", true}));
    EXPECT_EQ(State(1), (Label{"Busy", true}));
    EXPECT_EQ(State(2), (Label{"", false}));
    // Without probe results every probe label is empty.
    EXPECT_EQ(Probe(0), (Label{"", false}));

    // Shown first, so that the choice has an open window to close.
    window->Show(nullptr);
    // In mode 0 Select takes the server's id, 20 for Birch, and not the row index.
    list->Select(20);
    EXPECT_FALSE(window->IsShown());
    EXPECT_EQ(PlayerDataMgr::get_Instance()->GetSelectedServer(), 20);
}

TEST_F(ChoiceListMgrTest, AServerChoiceRefreshesTheLoginWindow)
{
    RegisterWindow101Classes();
    NuvraEngine::GameObject* holder = NewObject("Login");
    auto* login = holder->AddComponent<Window101>();
    login->serverLabel = Add<NuvraEngine::UI::Text>(NewObject("Server", holder));
    ui->RegisterWindow(Window101::kWindowId, login);
    // The window hears the choices once initialised, as a loaded window is.
    login->OnInit();
    ChoiceListMgr* list = ChoiceListMgr::get_Instance();
    list->SetMode(0);
    list->Select(10);
    EXPECT_EQ(System::String::ToUtf8(login->serverLabel->get_text()), "Cedar");
    // The choice is told to the window: without an account typed it ends on the server panel.
    EXPECT_EQ(login->GetState(), 4);
    EXPECT_TRUE(login->IsChosenFlagSet());
    list->Select(99); // no such row
    // The label held "Cedar" before, so the empty text comes from this failed choice.
    EXPECT_EQ(System::String::ToUtf8(login->serverLabel->get_text()), "");
}

TEST_F(ChoiceListMgrTest, SceneLinesSwitchByRowAndOtherModesHaveNoRows)
{
    LoopbackGameServer server;
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(NetTest::ConnectLoopback(server));
    auto* flags = System::ArrayOf<uint8_t>::New(3);
    // Three flags make three rows, and the 2 below is the current line. Lines count from 1 and
    // rows from 0, so row 1 is both the flagged and the current line.
    flags->At(1) = 1;
    SceneMgr::get_Instance()->SetLines(2, flags);
    ChoiceListMgr* list = ChoiceListMgr::get_Instance();
    list->SetMode(1);
    EXPECT_EQ(list->GetCount(), 3);
    // In mode 1 the id is the row index itself.
    EXPECT_EQ(list->GetId(2), 2);
    EXPECT_EQ(State(1), (Label{"Full", true}));
    EXPECT_EQ(State(0), (Label{"", false}));
    EXPECT_EQ(Probe(1), (Label{"", false}));

    // Row 0 is line 1; the current line and a line past the count only show a tip.
    list->Select(0);
    std::optional<LoopbackGameServer::ReceivedFrame> frame = server.ReadFrame(1000);
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->group, 2);
    EXPECT_EQ(frame->subtype, 17);
    EXPECT_EQ(frame->body, std::vector<uint8_t>{1});
    list->Select(1);
    EXPECT_EQ(System::String::ToUtf8(tip->GetTipText()), "Here");
    list->Select(3);
    EXPECT_EQ(System::String::ToUtf8(tip->GetTipText()), "No line");
    // Neither of the last two choices sent a switch: no further frame comes within 50 ms.
    EXPECT_FALSE(server.ReadFrame(50).has_value());

    list->SetMode(2);
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_EQ(list->GetId(0), -1);
    EXPECT_EQ(System::String::ToUtf8(list->GetName(0)), "");
    // Turned on because the last Probe left it off: together with the text "old", true shows that
    // mode 2 touches neither marker nor label.
    marker->SetActive(true);
    EXPECT_EQ(State(0), (Label{"old", true}));
    server.Stop();
}
