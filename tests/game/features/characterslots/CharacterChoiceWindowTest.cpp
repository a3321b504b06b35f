// Window 132: the column shown on opening (a plain show, one argument, any other count), a column
// chosen again loading nothing, a hide and a show starting from column 0 again, the side's
// characters in the tabs and the chosen one's texts and items; the confirm sending the column
// (4/135) without an item in the first character's first slot, and taking that item off (3/5)
// instead when there is one, whose saved reply shows the tip once.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/ModelRow.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/ui/UIMgr.h"
#include "game/features/bag/BagHandlers.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/characterslots/views/CharacterChoiceWindow.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/engine/ui/script/UIScriptTestSupport.h"
#include "tests/game/features/items/ItemFixtures.h"
#include "tests/game/net/support/HandlerPacket.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/LoopbackGameServer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Each test builds a window by hand on a fixture that stores eight characters and their texts,
// connects a client to a loopback server, and then drives the window through its public calls.
// Model loads, model clears and tips are caught by plain function hooks that write into
// process-wide records, which the tests read back. Outgoing frames are read from the server, while
// layout replies are handed straight to the bag handler without crossing the socket. Those
// records, the singletons and the hooks outlive a test, so the fixture resets them both before and
// after each one.
void RegisterCharacterslotsViews();

using namespace ItemFixtures;

namespace
{
// Kept in a static because the hook is a plain function pointer and cannot capture the fixture.
// The order of loads is preserved, so tests compare whole sequences and a surplus load fails them.
std::vector<uint16_t>& ModelLoads()
{
    static std::vector<uint16_t> loads;
    return loads;
}

int32_t& ModelClears()
{
    static int32_t clears = 0;
    return clears;
}

std::vector<std::string>& Tips()
{
    static std::vector<std::string> tips;
    return tips;
}

// Records the character id only. It returns null because there is no load sequence to step through
// here.
System::Collections::IEnumerator* RecordLoad(int32_t, NuvraEngine::Transform*, uint16_t characterId)
{
    ModelLoads().push_back(characterId);
    return nullptr;
}

void RecordClear()
{
    ++ModelClears();
}

void RecordTip(int32_t, System::String* text)
{
    Tips().push_back(System::String::ToUtf8(text));
}

// Character 700 + 10 * side + column, named by text 5000 + its id; its item lists hold 900 + its
// column's digits.
CharacterRow Character(uint16_t id)
{
    // For id 712 the name is text 5712 and the description text 6712.
    CharacterRow row{};
    row.Init(0);
    row.id = id;
    row.nameText = 5000u + id;
    row.descriptionText = 6000u + id;
    auto list = [](uint16_t first, uint16_t second) {
        auto* values = System::ArrayOf<uint16_t>::New(2);
        values->At(0) = first;
        values->At(1) = second;
        return values;
    };
    // Each list gets a distinct offset so that a shown item reveals which list and position it
    // came from. For id 712, this list holds 1712 and 2712, and the next three start with 3712,
    // 4712 and 5712. Their second entry, 1, is a filler that must not appear among the shown
    // items.
    row.values21 = list(static_cast<uint16_t>(id + 1000), static_cast<uint16_t>(id + 2000));
    row.values22 = list(static_cast<uint16_t>(id + 3000), 1);
    row.values24 = list(static_cast<uint16_t>(id + 4000), 1);
    row.values26 = list(static_cast<uint16_t>(id + 5000), 1);
    return row;
}

class CharacterChoiceWindowTest : public UIScriptTest
{
protected:
    CharacterChoiceWindowTest()
    {
        // Runs first so that nothing left in the singletons or records by an earlier test reaches
        // the setup below.
        Reset();
        RegisterCharacterslotsViews();
        auto text = [](uint32_t id, const char* value) { return TextTable{id, System::String::NewUtf8(value)}; };
        ScannedRows<TextTable> texts = BaseTexts();
        texts.push_back(text(CharacterChoiceWindow::kTitleText, "Companion"));
        texts.push_back(text(CharacterChoiceWindow::kConfirmLabel, "Yes"));
        texts.push_back(text(CharacterChoiceWindow::kChoiceText, "Choose {0}?"));
        texts.push_back(text(CharacterChoiceWindow::kReleaseText, "Take it off first"));
        texts.push_back(text(CharacterChoiceWindow::kReleasedText, "Taken off"));
        auto* characters = System::ArrayOf<CharacterRow>::New(8);
        for (int32_t side = 0; side < 2; ++side)
            for (int32_t column = 0; column < 4; ++column)
            {
                // Side 1, column 2 gives id 712, stored at index 1 * 4 + 2 = 6. The window's own
                // table is filled further down with the same layout, and the two must stay in
                // step.
                const auto id = static_cast<uint16_t>(700 + 10 * side + column);
                characters->At(side * 4 + column) = Character(id);
                const std::string name = "Hero " + std::to_string(id);
                texts.push_back(TextTable{5000u + id, System::String::NewUtf8(name.c_str())});
            }
        Store({Row(1, 105)}, texts);
        DataMgr::get_Instance()->StoreCharacterRows(characters);
        auto* looks = System::ArrayOf<ModelRow>::New(1);
        looks->At(0).id = 1;
        DataMgr::get_Instance()->StoreModelRows(looks);
        TextUtil::SetTipHandler(&RecordTip);

        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        player->SetBagCapacity(20);
        // The tests expect characters 710 to 713, the second half of the table, with this value
        // set.
        player->SetGroupByte(1);
        PlayerRow unit{};
        unit.dataId = 40;
        player->StoreUnit(0, unit);

        ui = UIMgr::Attach(NewObject("UIMgr"));
        NuvraEngine::GameObject* dialogHolder = NewObject("Dialog");
        dialogHolder->SetActive(false);
        EXPECT_TRUE(ui->RegisterWindow(DialogWindow::kWindowId, dialogHolder->AddComponent<DialogWindow>()));
        dialog = DialogWindow::Registered();

        NuvraEngine::GameObject* root = NewObject("UI132CharacterChoice");
        // The object stays inactive while the component is added and its table, texts and tabs are
        // filled in; it is opened only by the tests.
        root->SetActive(false);
        window = root->AddComponent<CharacterChoiceWindow>();
        for (int32_t i = 0; i < 8; ++i)
            window->characterTable->At(i) = static_cast<uint16_t>(700 + 10 * (i / 4) + i % 4);
        window->nameText = NewObject("Name")->AddComponent<NuvraEngine::UI::Text>();
        window->descriptionText = NewObject("Description")->AddComponent<NuvraEngine::UI::Text>();
        for (int32_t i = 0; i < CharacterChoiceWindow::kColumnCount; ++i)
        {
            CharacterChoiceTab* tab = window->tabs->At(i);
            tab->label = NewObject("Label")->AddComponent<NuvraEngine::UI::Text>();
            tab->normalState = NewObject("Normal");
            tab->selectedState = NewObject("Selected");
        }
        EXPECT_TRUE(ui->RegisterWindow(CharacterChoiceWindow::kWindowId, window));
        // Installed before any test opens the window, so the very first load is already recorded.
        CharacterChoiceWindow::SetModelHooks({&RecordLoad, &RecordClear});

        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
        RequestWaitMgr::get_Instance()->ClearAll();
    }
    ~CharacterChoiceWindowTest() override
    {
        // The client is closed before the server it is connected to is stopped.
        NetClient::Close();
        server.Stop();
        RequestWaitMgr::get_Instance()->ClearAll();
        // The hooks and handlers are static settings that would otherwise carry over into whatever
        // test runs next.
        CharacterChoiceWindow::SetModelHooks({});
        BagMgr::SetLayoutSavedListener(nullptr);
        TextUtil::SetTipHandler(nullptr);
        TextUtil::SetTextSource(nullptr);
        UIMgr::ResetStatics();
        UIMgr::ClearNavigationStack();
        Reset();
    }
    static void Reset()
    {
        ModelLoads().clear();
        ModelClears() = 0;
        Tips().clear();
        PromptMgr::DestroyInstance();
        DataMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        BagMgr::DestroyInstance();
    }
    void Open(const std::vector<int32_t>* args)
    {
        // Hiding first makes every call a fresh opening, even when a previous case left the window
        // shown on another column.
        ui->HideWindow(CharacterChoiceWindow::kWindowId, false);
        // Null and an empty vector are different cases: null shows the window without arguments,
        // while an empty vector passes a zero-length array to Show.
        if (args == nullptr)
        {
            window->SetVisible(true);
            return;
        }
        auto* values = System::ArrayOf<int32_t>::New(static_cast<int32_t>(args->size()));
        for (size_t i = 0; i < args->size(); ++i)
            values->At(static_cast<int32_t>(i)) = (*args)[i];
        window->Show(values);
    }
    // Item index 3 (item 1, kind 105: slot 0) worn by the first character.
    static void WearFirstItem()
    {
        // The same row goes into the player data and the bag under index 3, and the equip slot
        // then refers to it by that index. All three must agree.
        PlayerRowRecord row = Slot(1, 1, 0);
        PlayerDataMgr* player = PlayerDataMgr::get_Instance();
        player->SetItemRow(3, row);
        BagMgr::get_Instance()->CreateAndPut(row, 3);
        // This is a local copy, so the changed slot takes effect only once it is stored back.
        UnitStats stats = player->GetUnitStats(0);
        stats.equipSlots[0] = 3;
        player->StoreUnitStats(0, stats);
    }
    // Result 1 stands for a saved layout and 2 for a refused one in the tests below.
    static void LayoutReply(uint8_t result)
    {
        Packet packet = HandlerPacket(3, 5, {result});
        BagHandlers::OnLayoutReply(packet);
    }

    LoopbackGameServer server;
    UIMgr* ui = nullptr;
    DialogWindow* dialog = nullptr;
    CharacterChoiceWindow* window = nullptr;
};
} // namespace

TEST_F(CharacterChoiceWindowTest, OpeningSelectsItsColumnAndShowsThatCharacter)
{
    // The cases keep pointers to these vectors, so they must outlive the loop.
    const std::vector<int32_t> none{}, three{3}, two{1, 2};
    struct Case
    {
        const char* what;
        const std::vector<int32_t>* args;
        int32_t column;
    } cases[] = {
        {"a plain show", nullptr, 0},
        {"one argument", &three, 3},
        {"no argument", &none, 0},
        {"two arguments", &two, 0},
    };
    for (const Case& c : cases)
    {
        // Cleared for each case so that exactly one load per opening can be checked.
        ModelLoads().clear();
        Open(c.args);
        // Column 3 gives 713, whose expected items are 1713, 2713, 3713, 4713 and 5713.
        const auto id = static_cast<uint16_t>(710 + c.column);
        EXPECT_EQ(window->GetSelectedColumn(), c.column) << c.what;
        EXPECT_EQ(ModelLoads(), std::vector<uint16_t>{id}) << c.what << ": one load, of side 1's character";
        EXPECT_EQ(::Utf8(window->nameText->get_text()), "Hero " + std::to_string(id)) << c.what;
        for (int32_t i = 0; i < CharacterChoiceWindow::kColumnCount; ++i)
        {
            CharacterChoiceTab* tab = window->tabs->At(i);
            EXPECT_EQ(::Utf8(tab->label->get_text()), "Hero " + std::to_string(710 + i)) << c.what;
            EXPECT_EQ(tab->selectedState->get_activeSelf(), i == c.column) << c.what << " tab " << i;
            EXPECT_EQ(tab->normalState->get_activeSelf(), i != c.column) << c.what << " tab " << i;
        }
        const uint16_t items[] = {static_cast<uint16_t>(id + 1000), static_cast<uint16_t>(id + 2000),
                                  static_cast<uint16_t>(id + 3000), static_cast<uint16_t>(id + 4000),
                                  static_cast<uint16_t>(id + 5000)};
        for (int32_t k = 0; k < CharacterChoiceWindow::kItemCount; ++k)
            EXPECT_EQ(window->GetShownItem(k), items[k]) << c.what << " item " << k;
    }
}

TEST_F(CharacterChoiceWindowTest, TheSameColumnLoadsNothingAndAHideStartsAgainFromColumnZero)
{
    Open(nullptr);
    // Zeroed after opening, since Open itself hides the window; the later count of 1 then belongs
    // to the explicit hide alone.
    ModelClears() = 0;
    window->SelectColumn(0);
    EXPECT_EQ(ModelLoads(), std::vector<uint16_t>{710}) << "column 0 was already selected";
    window->SelectColumn(2);
    window->SelectColumn(9);
    EXPECT_EQ(window->GetSelectedColumn(), 2) << "a column past the four is ignored";
    EXPECT_EQ(ModelLoads(), (std::vector<uint16_t>{710, 712}));

    window->SetVisible(false);
    // With -1 no column is selected, so column 0 counts as a change on the next show and loads
    // again.
    EXPECT_EQ(window->GetSelectedColumn(), -1);
    EXPECT_EQ(ModelClears(), 1);
    window->SetVisible(true);
    EXPECT_EQ(window->GetSelectedColumn(), 0);
    EXPECT_EQ(ModelLoads(), (std::vector<uint16_t>{710, 712, 710})) << "column 0 reloads after the hide";
}

TEST_F(CharacterChoiceWindowTest, ConfirmingWithoutAnItemSendsTheColumnFromOne)
{
    Open(nullptr);
    window->SelectColumn(2);
    window->Confirm();
    EXPECT_EQ(::Utf8(dialog->GetText()), "Choose Hero 712?");
    EXPECT_EQ(NetTest::NextSentFrame(server), "none") << "nothing before the dialog's confirm";
    dialog->PressMessageButton(2);
    // The window counts columns from 0 but the frame counts from 1, so column 2 is sent as 03.
    EXPECT_EQ(NetTest::NextSentFrame(server), "4/135: 03");
    EXPECT_FALSE(window->IsReleasePending());
}

TEST_F(CharacterChoiceWindowTest, ConfirmingWithAnItemTakesItOffOnlyAndTheSavedReplyShowsTheTipOnce)
{
    // The item is put on before opening, so the confirm finds the first slot occupied.
    WearFirstItem();
    Open(nullptr);
    window->Confirm();
    EXPECT_EQ(::Utf8(dialog->GetText()), "Take it off first");
    dialog->PressMessageButton(2);
    EXPECT_EQ(NetTest::NextSentFrame(server), "3/5: 01 00 00 ff ff") << "slot 0 of the first character emptied";
    EXPECT_EQ(NetTest::NextSentFrame(server), "none") << "no 4/135 on this path";
    // The slot is already emptied locally at this point, before any reply has arrived.
    EXPECT_EQ(PlayerDataMgr::get_Instance()->GetUnitStats(0).equipSlots[0], -1);

    // Neither this refusal nor the saved reply to the hidden window uses up the tip, since a later
    // saved reply still shows it.
    LayoutReply(2);
    EXPECT_TRUE(Tips().empty()) << "a refused batch";
    window->SetVisible(false);
    LayoutReply(1);
    EXPECT_TRUE(Tips().empty()) << "window 132 hidden";
    window->SetVisible(true);
    LayoutReply(1);
    // The second saved reply finds nothing left to announce, so the list still holds a single tip.
    LayoutReply(1);
    EXPECT_EQ(Tips(), std::vector<std::string>{"Taken off"});
}
