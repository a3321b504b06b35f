// Window 116: its title and markers by mode, the show with one argument taking that mode and with
// another number of arguments hiding itself, and the first close button having the login window
// refresh in mode 0 only; its lines of two entries over the server list and a tap on an entry
// picking its server.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/ServerRow.h"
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
// Builds the pick list window with its title and two markers against the real managers. These are
// shared instances that outlive a test, so both ends of the fixture clear state out of them.
class PickListWindowTest : public ApiTest
{
protected:
    PickListWindowTest()
    {
        RegisterSessionMgrClasses();
        auto* rows = System::ArrayOf<TextTable>::New(4);
        // The window's titles and the state labels come from the text table, so these four rows
        // fix the strings that the tests compare with.
        rows->At(0) = TextTable{PickListWindow::kServerTitleText, System::String::NewUtf8("Servers")};
        rows->At(1) = TextTable{PickListWindow::kLineTitleText, System::String::NewUtf8("Lines")};
        rows->At(2) = TextTable{ChoiceListMgr::kServerOpenText, System::String::NewUtf8("open")};
        rows->At(3) = TextTable{ChoiceListMgr::kServerBusyText, System::String::NewUtf8("busy")};
        DataMgr::get_Instance()->StoreTextTable(rows);
        // Drops a manager left by an earlier test, so that its mode does not carry over into this
        // one.
        ChoiceListMgr::DestroyInstance();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        GameObject* root = NewObject("Wi116PickList");
        // The window is handed no references by the fixture. Its widgets are children of its root
        // under the names it publishes, and they have to exist before InitWidgets and OnInit run
        // below.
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
    // Builds the argument array that a window receives when it is shown. An empty list gives an
    // array of length 0, which is a different case from the null passed to ShowWindow for a plain
    // show.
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
    // Mode 5 is neither servers nor lines: the manager still stores it, but the title is emptied
    // and both markers go off. Coming last, it also shows that the texts of the modes before are
    // cleared.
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
    // The loop ended in mode 5, so the 0 found here was set by OnVisible and is not a leftover.
    EXPECT_EQ(ChoiceListMgr::get_Instance()->get_Mode(), 0);
    EXPECT_EQ(Title(), "Servers");

    // The window has to be visible at this point, or the check after the two-argument show would
    // pass without anything having been hidden.
    ui->ShowWindow(PickListWindow::kWindowId, nullptr);
    ASSERT_TRUE(ui->IsWindowVisible(PickListWindow::kWindowId));
    window->OnShow(Args({1, 2}));
    EXPECT_FALSE(ui->IsWindowVisible(PickListWindow::kWindowId)) << "two arguments hide it";
    EXPECT_EQ(ChoiceListMgr::get_Instance()->get_Mode(), 1) << "and still take the first";
    ui->ShowWindow(PickListWindow::kWindowId, nullptr);
    // An empty array counts as a wrong number of arguments too. There is no first value to take,
    // so the mode stays at the 0 of a plain show.
    window->OnShow(Args({}));
    EXPECT_FALSE(ui->IsWindowVisible(PickListWindow::kWindowId));
    EXPECT_EQ(ChoiceListMgr::get_Instance()->get_Mode(), 0) << "shown plainly first, nothing more";

    ui->ShowWindow(PickListWindow::kWindowId, nullptr);
    window->OnCloseButton();
    EXPECT_FALSE(ui->IsWindowVisible(PickListWindow::kWindowId));
}

// Three servers (the list keeps the highest id first), two entries a line: line 0 shows the first
// two, line 1 the third with its second entry hidden; each entry its name and state label (state 3
// none, its marker hidden). A tap on an entry picks its server and hides the window; a tap past
// the rows does nothing.
TEST_F(PickListWindowTest, ItsLinesShowTwoServersEachAndATapPicksTheServer)
{
    // The ids are stored out of order, 7, 9, 3, so the expected order 9, 7, 3 has to come from the
    // list's own sorting. The second value of a row is its state.
    auto* servers = System::ArrayOf<ServerRow>::New(3);
    servers->At(0) = ServerRow{7, 0, System::String::NewUtf8("Seven"), System::String::NewUtf8("127.0.0.1")};
    servers->At(1) = ServerRow{9, 1, System::String::NewUtf8("Nine"), System::String::NewUtf8("127.0.0.1")};
    servers->At(2) = ServerRow{3, 3, System::String::NewUtf8("Three"), System::String::NewUtf8("127.0.0.1")};
    DataMgr::get_Instance()->StoreServerRows(servers);
    // The lines follow the manager's mode, and mode 0 is the one that lists servers.
    ChoiceListMgr::get_Instance()->SetMode(0);
    PickListLine* line = Add<PickListLine>(NewObject("Line"));
    auto* entries = System::ArrayOf<PickListEntryView>::New(PickListWindow::kItemsPerLine);
    // Gives the line as many entry views as it shows. The test keeps the array, so it can look at
    // the same labels and markers that Fill changes.
    for (int32_t i = 0; i < entries->GetLength(); ++i)
    {
        GameObject* root = NewObject("Entry");
        entries->At(i) = PickListEntryView{root,
                                           Add<NuvraEngine::UI::Text>(NewObject("Name", root)),
                                           NewObject("ProbeMark", root),
                                           Add<NuvraEngine::UI::Text>(NewObject("Probe", root)),
                                           NewObject("StateMark", root),
                                           Add<NuvraEngine::UI::Text>(NewObject("State", root))};
    }
    line->SetEntries(entries);
    const auto text = [](NuvraEngine::UI::Text* label) { return System::String::ToUtf8(label->get_text()); };
    struct Shown
    {
        int32_t line, slot;
        bool active;
        const char* name;
        const char* state;
        bool stateMark;
    };
    const Shown cases[] = {{0, 0, true, "Nine", "busy", true},
                           {0, 1, true, "Seven", "open", true},
                           {1, 0, true, "Three", "", false},
                           {1, 1, false, nullptr, nullptr, false}};
    for (const Shown& c : cases)
    {
        // One line object is filled again for different indexes, so a refill must also undo the
        // old content: the state marker that "Nine" turned on in slot 0 has to go off for "Three".
        line->Fill(c.line);
        const PickListEntryView& view = entries->At(c.slot);
        EXPECT_EQ(view.root->get_activeSelf(), c.active) << c.line << "/" << c.slot;
        // A hidden entry's texts are not looked at, and its null strings in the table must not
        // reach the comparisons below.
        if (!c.active)
            continue;
        EXPECT_EQ(text(view.name), c.name);
        EXPECT_EQ(text(view.stateLabel), c.state);
        EXPECT_EQ(view.stateMarker->get_activeSelf(), c.stateMark) << c.name;
        EXPECT_FALSE(view.probeMarker->get_activeSelf()) << "no probe answered";
    }

    // No row has the id 0, so a selection that is still 0 after the first tap shows that the tap
    // picked nothing.
    PlayerDataMgr::get_Instance()->SetSelectedServer(0);
    ui->ShowWindow(PickListWindow::kWindowId, nullptr);
    // The line still holds index 1 from the last Fill, and the argument is the slot: 1 * 2 + 1 = 3
    // lies past the rows.
    line->OnClick(1);
    EXPECT_TRUE(ui->IsWindowVisible(PickListWindow::kWindowId)) << "line 1 has no second entry";
    EXPECT_EQ(PlayerDataMgr::get_Instance()->GetSelectedServer(), 0);
    // Slot 0 of the same line is place 2 in the sorted list, the server with id 3, which is the id
    // the selection must take.
    line->OnClick(0);
    EXPECT_FALSE(ui->IsWindowVisible(PickListWindow::kWindowId));
    EXPECT_EQ(PlayerDataMgr::get_Instance()->GetSelectedServer(), 3);
}
