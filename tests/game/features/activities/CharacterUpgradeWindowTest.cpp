// Window 131 over the character node manager: the openings that go back (a count other than one,
// a character without a node table), the texts and lists of a loaded character, the level
// request sent on every opening until its reply has arrived, a reply while the window is hidden
// changing only the manager's data, the second list shown only when it has entries, and the
// node lines of both lists.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/tables/CharacterNodeTable.h"
#include "game/data/text/PlaceholderValues.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/features/upgrade/views/CharacterUpgradeWindow.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/LoopbackGameServer.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <string>
#include <vector>

using NuvraEngine::GameObject;
using UIText = NuvraEngine::UI::Text;

namespace
{
// Template 610's node table 4, in table order {row, slot, branch, key, max, required}: keys 201
// and 202 share branch 1 on slots 0 and 1, key 203 is branch 2. Template 611 has no table.
CharacterNode UpgradeNode(uint16_t row, uint8_t slot, uint8_t branch, uint16_t key, uint16_t required)
{
    // Each call makes a fresh one-element array, so no two nodes share their values. The maximum
    // is fixed at 3 in the return below, which is why a level of 3 reads as the maximum in the
    // levels test.
    auto* values = System::ArrayOf<uint16_t>::New(1);
    values->At(0) = 5;
    return CharacterNode{row, slot, branch, key, 3, required, values};
}

// The window reaches its nodes in steps: the opening argument is a unit slot, the slot's row names
// a template, template 610 names table 4, and that table holds the three nodes. The details are
// stored apart and matched by key. It must run after Reset(), which destroys both managers filled
// here.
void StoreUpgradeFixture()
{
    auto* list = CharacterNodeList::New(3);
    list->At(0) = UpgradeNode(1, 0, 1, 201, 12);
    list->At(1) = UpgradeNode(2, 1, 1, 202, 1);
    list->At(2) = UpgradeNode(3, 2, 2, 203, 30);
    CharacterNodeTable* table = CharacterNodeTable::get_Instance();
    table->StoreNodeList(4, list);
    table->SetTemplateNodeTable(610, 4);
    auto* details = System::ArrayOf<CharacterNodeDetail>::New(3);
    // 201: name 7201, description 7301, type 1 in colour 2; 203: type 4 in colour 5.
    details->At(0) = CharacterNodeDetail{201, 7201, 7301, 1, 2, 0};
    details->At(1) = CharacterNodeDetail{202, 0, 0, 0, 0, 0};
    details->At(2) = CharacterNodeDetail{203, 7203, 7303, 4, 5, 0};
    table->StoreNodeDetails(details);
    // Both units get the same row apart from the template, so the failed opening of slot 2 can
    // only come from template 611 having no node table.
    for (int32_t slot : {1, 2})
    {
        PlayerRow row{};
        row.dataId = slot == 1 ? 610 : 611;
        // 20 lies between the required values: 201 (12) and 202 (1) are within it, 203 (30) is
        // above it.
        row.valueA = 20;
        // Node 201 is the one learned node, at level 1. The marker and the node chosen first
        // depend on it.
        row.pairs[0] = PlayerRowPair{201, 1};
        PlayerDataMgr::get_Instance()->StoreUnit(slot, row);
    }
}

// Builds the window by hand instead of loading it: the constructor makes the widgets, registers
// the window hidden, connects it to the manager through the hooks and stores the data. The text
// source, the hooks and the managers are process-wide, so the destructor must put back or destroy
// what the constructor changed, or later tests would see it.
class CharacterUpgradeWindowTest : public UIScriptTest
{
protected:
    CharacterUpgradeWindowTest()
    {
        RegisterCharacterUpgradeWindowClasses();
        // Clears what an earlier test may have left in the managers before anything here is stored
        // in them.
        Reset();
        previousSource = TextUtil::GetTextSource();
        TextUtil::SetTextSource(&texts);
        // Both formats get visible words around {0}, so an assertion shows that the format was
        // used and not just the bare value: 12 becomes "needs 12".
        texts.Set(CharacterUpgradeWindow::kRequirementText, "needs {0}");
        texts.Set(CharacterUpgradeWindow::kDescriptionText, "about {0}");
        ui = UIMgr::Attach(NewObject("UIMgr"));

        GameObject* root = MakeElement("UI131CharacterUpgrade", MakeCanvas("Canvas"), 0, 0, 800, 600);
        window = root->AddComponent<CharacterUpgradeWindow>();
        window->pointsText = MakeElement("Points", root, 0, 0, 100, 20)->AddComponent<UIText>();
        window->levelText = MakeElement("Level", root, 0, 0, 100, 20)->AddComponent<UIText>();
        window->nameText = MakeElement("Name", root, 0, 0, 100, 20)->AddComponent<UIText>();
        // The coloured graphic is the name text itself, so the tests read the node's colour from
        // nameText.
        window->colourGraphic = window->nameText;
        window->typeText = MakeElement("Type", root, 0, 0, 100, 20)->AddComponent<UIText>();
        window->descriptionText = MakeElement("Description", root, 0, 0, 100, 20)->AddComponent<UIText>();
        window->requirementText = MakeElement("Requirement", root, 0, 0, 100, 20)->AddComponent<UIText>();
        window->upgradeMarker = MakeElement("Marker", root, 0, 0, 20, 20);
        window->secondListPanel = MakeElement("SecondPanel", root, 0, 0, 300, 400);
        // Each pair holds the address of a window field and the parent for its list, so the
        // assignment in the loop sets the window's own pointer. The second list sits under
        // secondListPanel and is therefore shown and hidden with the panel.
        for (auto [list, parent] : {std::pair{&window->entryList, root}, std::pair{&window->secondList, window->secondListPanel}})
        {
            GameObject* holder = MakeElement("List", parent, 0, 0, 300, 400);
            *list = holder->AddComponent<LoopScrollList>();
            (*list)->Configure(MakeElement("Row", holder, 0, 0, 300, 40), 4);
        }
        // The window starts hidden, so a visible window in a test is the result of an opening.
        root->SetActive(false);
        EXPECT_TRUE(ui->RegisterWindow(CharacterUpgradeWindow::kWindowId, window));
        // The widget fields must be set before this call, since nothing else in the constructor
        // gives the window its elements.
        window->OnInit();
        // Passing empty hooks returns the ones installed before. They are kept for the destructor,
        // and InstallHooks() then sets the window's own.
        kept = CharacterUpgradeMgr::SetWindowHooks({});
        CharacterUpgradeWindow::InstallHooks();
        StoreUpgradeFixture();
    }
    ~CharacterUpgradeWindowTest() override
    {
        CharacterUpgradeMgr::SetWindowHooks(kept);
        // The source in use points at the member texts, which dies with the fixture. Putting the
        // previous one back here, before the members are destroyed, keeps TextUtil from holding a
        // dangling pointer.
        TextUtil::SetTextSource(previousSource);
        NuvraEngine::Object::DestroyImmediate(ui->get_gameObject());
        UIMgr::ResetStatics();
        Reset();
    }
    // Runs at both ends of a fixture's life, so a test neither inherits nor leaves navigation
    // entries, nodes or player rows.
    static void Reset()
    {
        UIMgr::ClearNavigationStack();
        for (void (*destroy)() : {&CharacterNodeMgr::DestroyInstance, &CharacterNodeTable::DestroyInstance,
                                  &PlayerDataMgr::DestroyInstance})
            destroy();
    }
    // The values become the window's opening arguments. An empty list gives an array of length 0,
    // not a null one.
    void Open(std::initializer_list<int32_t> values)
    {
        auto* args = System::ArrayOf<int32_t>::New(static_cast<int32_t>(values.size()));
        int32_t i = 0;
        for (int32_t value : values)
            args->At(i++) = value;
        ui->OpenWindow(CharacterUpgradeWindow::kWindowId, args);
    }
    // A text that was never set reads as an empty string, so a comparison fails with a message
    // instead of reading through null.
    static std::string TextOf(UIText* text)
    {
        return text->get_text() != nullptr ? text->get_text()->ToUtf8() : std::string();
    }
    // Hands the packet straight to the manager's handler without the network, so a test decides
    // exactly when the reply arrives, with the window shown or hidden.
    static void LevelsReply(const std::vector<uint8_t>& body)
    {
        Packet packet = HandlerPacket(4, 25, body);
        CharacterUpgradeMgr::get_Instance()->OnLevelsReply(packet);
    }

    // An id without a text of its own comes back as the prefix and its number, so 7201 reads
    // "t7201" and an assertion can tell which id was used.
    EchoTextSource texts{"t"};
    TextSource* previousSource = nullptr;
    UIMgr* ui = nullptr;
    CharacterUpgradeWindow* window = nullptr;
    CharacterUpgradeMgr::WindowHooks kept;
};
} // namespace

TEST_F(CharacterUpgradeWindowTest, OpeningsThatCannotShowGoBack)
{
    struct Case
    {
        const char* what;
        std::vector<int32_t> args;
        bool shown;
    } cases[] = {
        {"two arguments", {1, 2}, false},
        {"no argument", {}, false},
        {"a character without a node table", {2}, false},
        {"a loadable character", {1}, true},
    };
    for (const Case& c : cases)
    {
        // Each case starts from an empty navigation stack and a hidden window, so going back
        // cannot land on the window an earlier case showed.
        UIMgr::ClearNavigationStack();
        ui->HideWindow(CharacterUpgradeWindow::kWindowId, false);
        // The array is built here because Open() takes an initializer list, which cannot be made
        // from the case's vector.
        auto* args = System::ArrayOf<int32_t>::New(static_cast<int32_t>(c.args.size()));
        for (size_t i = 0; i < c.args.size(); ++i)
            args->At(static_cast<int32_t>(i)) = c.args[i];
        ui->OpenWindow(CharacterUpgradeWindow::kWindowId, args);
        EXPECT_EQ(ui->IsWindowVisible(CharacterUpgradeWindow::kWindowId), c.shown) << c.what;
    }
}

TEST_F(CharacterUpgradeWindowTest, ALoadedCharacterShowsItsNodeAndTheSecondListOnDemand)
{
    Open({1});
    // Visible: the learned 201, then 202 and 203 (within the first five).
    EXPECT_EQ(window->entryList->GetLineCount(), 3);
    EXPECT_EQ(TextOf(window->pointsText), "0");
    EXPECT_EQ(TextOf(window->levelText), "0") << "no levels sent yet";
    // 12 is the required value of node 201, the node chosen when the window opens.
    EXPECT_EQ(TextOf(window->requirementText), "needs 12");
    EXPECT_EQ(TextOf(window->nameText), "t7201");
    EXPECT_EQ(window->nameText->get_color(), ColorTable::GetColorByIndex(2));
    EXPECT_EQ(TextOf(window->typeText), "t69902") << "type 1 reads its colour's type text";
    EXPECT_EQ(TextOf(window->descriptionText), "about t7301");
    EXPECT_TRUE(window->upgradeMarker->get_activeSelf()) << "201 is learned and 202 is its alternative";
    EXPECT_FALSE(window->secondListPanel->get_activeSelf());
    window->ShowSecondList();
    EXPECT_TRUE(window->secondListPanel->get_activeSelf());
    // 201 and 202 share branch 1, so 202 is the one alternative; 203 in branch 2 is not counted.
    EXPECT_EQ(window->secondList->GetLineCount(), 1);

    // Node 203 (not learned, above the level): no alternatives, no marker, the panel stays hidden.
    CharacterUpgradeMgr::get_Instance()->Select(2, true);
    // The panel was open from the step before, so finding it hidden proves that the selection
    // reached the window through the installed hooks.
    EXPECT_FALSE(window->secondListPanel->get_activeSelf()) << "the notified refresh hides the panel";
    EXPECT_EQ(TextOf(window->requirementText), "needs 30");
    EXPECT_EQ(TextOf(window->nameText), "t7203");
    EXPECT_EQ(window->nameText->get_color(), ColorTable::GetColorByIndex(5));
    EXPECT_EQ(TextOf(window->typeText), "t69899") << "types 3 and 4 share one";
    EXPECT_FALSE(window->upgradeMarker->get_activeSelf());
    window->ShowSecondList();
    EXPECT_FALSE(window->secondListPanel->get_activeSelf()) << "an empty second list shows nothing";
}

// The two formats are shared with the slot detail, whose texts carry the argument placeholders.
TEST_F(CharacterUpgradeWindowTest, TheDescriptionAndRequirementFillTheArgumentPlaceholders)
{
    // Replaces the {0} formats set by the constructor. The expected results stay the same, so both
    // placeholder forms must take the same value.
    texts.Set(CharacterUpgradeWindow::kRequirementText, "needs %112&0%");
    texts.Set(CharacterUpgradeWindow::kDescriptionText, "about %112&0%");
    // The placeholders' values as the game's start-up resolves them (an earlier test may have
    // cleared the resolver).
    PlaceholderValues::Install();
    // The texts are filled during the opening, so the formats and the resolver have to be in place
    // before it.
    Open({1});
    EXPECT_EQ(TextOf(window->requirementText), "needs 12");
    EXPECT_EQ(TextOf(window->descriptionText), "about t7301");
    // The fixture's destructor does not reset the resolver, so the test takes it out itself.
    TextUtil::SetValueResolver(nullptr);
}

TEST_F(CharacterUpgradeWindowTest, NodeLinesShowTheirNodesAndANodeLinesTapSelectsIt)
{
    Open({1});
    GameObject* canvas = MakeCanvas("Lines");
    // Builds one line cell; the flag decides whether it reads the visible nodes or the chosen
    // node's alternatives. The root is a child of the holder, so Fill() can hide the line's
    // content while the cell stays active.
    auto line = [&](bool alternatives) {
        GameObject* holder = MakeElement("Line", canvas, 0, 0, 200, 40);
        auto* cell = holder->AddComponent<CharacterNodeLineCell>();
        cell->alternatives = alternatives;
        cell->root = MakeElement("Root", holder, 0, 0, 200, 40);
        cell->button = cell->root->AddComponent<NuvraEngine::UI::Button>();
        cell->nameText = MakeElement("Name", cell->root, 0, 0, 150, 30)->AddComponent<UIText>();
        cell->selectedMark = MakeElement("Mark", cell->root, 0, 0, 8, 30);
        return cell;
    };
    CharacterNodeLineCell* node = line(false);
    CharacterNodeLineCell* alternative = line(true);
    // The visible nodes 201, 202, 203: the first chosen; a line past them is hidden.
    node->Fill(0);
    EXPECT_TRUE(node->root->get_activeSelf());
    EXPECT_EQ(TextOf(node->nameText), "t7201");
    EXPECT_TRUE(node->selectedMark->get_activeSelf());
    node->Fill(2);
    EXPECT_EQ(TextOf(node->nameText), "t7203");
    EXPECT_FALSE(node->selectedMark->get_activeSelf());
    node->Fill(3);
    EXPECT_FALSE(node->root->get_activeSelf());
    // A hidden line reports -1 and not the index it was asked to fill.
    EXPECT_EQ(node->GetShownLine(), -1);
    // 201's one alternative, 202 (no name text); its line past that is hidden.
    alternative->Fill(0);
    EXPECT_TRUE(alternative->root->get_activeSelf());
    EXPECT_FALSE(alternative->selectedMark->get_activeSelf());
    alternative->Fill(1);
    EXPECT_FALSE(alternative->root->get_activeSelf());
    // A node line's tap chooses its node and the open window shows it.
    node->Fill(2);
    node->button->get_onClick()->Invoke();
    EXPECT_EQ(CharacterUpgradeMgr::get_Instance()->GetSelectedIndex(), 2);
    EXPECT_EQ(TextOf(window->nameText), "t7203");
    node->Fill(0);
    EXPECT_FALSE(node->selectedMark->get_activeSelf()) << "the mark follows the chosen node";
}

TEST_F(CharacterUpgradeWindowTest, TheLevelsAreAskedOnEveryOpeningUntilTheirReplyAndAHiddenWindowIsNotRefreshed)
{
    LoopbackGameServer server;
    ASSERT_TRUE(server.Start());
    ASSERT_TRUE(NetTest::ConnectLoopback(server));
    // No reply is delivered between the two openings, so the second must send the request again.
    for (int32_t opening = 0; opening < 2; ++opening)
    {
        Open({1});
        auto frame = server.ReadFrame(1000);
        ASSERT_TRUE(frame.has_value()) << "opening " << opening;
        EXPECT_EQ(frame->group, 4);
        EXPECT_EQ(frame->subtype, 25);
        EXPECT_TRUE(frame->body.empty());
        // Hiding makes the next Open() a new opening, and after the second pass it leaves the
        // window hidden for the reply that follows.
        ui->HideWindow(CharacterUpgradeWindow::kWindowId, false);
    }
    // Hidden: the reply fills the manager's levels, the window keeps its old text.
    LevelsReply({1, 0, 2});
    EXPECT_EQ(TextOf(window->levelText), "0");
    // The last byte of the reply is the level read back for slot 0, so the manager has taken it
    // although the window's text is unchanged.
    EXPECT_EQ(CharacterUpgradeMgr::get_Instance()->GetSlotLevel(0), 2);

    Open({1});
    EXPECT_EQ(TextOf(window->levelText), "2") << "the next opening reads the levels";
    // Proving that nothing was sent means waiting out the whole timeout, so it is shorter than the
    // 1000 used where a frame is expected.
    EXPECT_FALSE(server.ReadFrame(200).has_value()) << "the reply has arrived: nothing asked";
    LevelsReply({1, 0, 3});
    // At the maximum of 3 the window shows text 21453 in place of the number; level 2 above was
    // still shown as "2".
    EXPECT_EQ(TextOf(window->levelText), "t21453") << "shown: refreshed, level 3 is node 201's maximum";
    NetClient::Close();
    server.Stop();
    // The fixture does not reset the request waits, so those left by this test's openings are
    // cleared here.
    RequestWaitMgr::get_Instance()->ClearAll();
}
