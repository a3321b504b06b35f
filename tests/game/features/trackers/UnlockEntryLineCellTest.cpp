// The unlock entry list and its line cell: the table file (from the table writer), the cell's
// states over a run of fills of one reused line (level too low, enough items, too few with and
// without a way to get more, unlocked, past the list), the press handlers (3/60 read back at the
// loopback game server, the refusals as tips, the get-more travel, the level explanation in the
// dialog window) and one handler after two fills.
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/EngineEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/ItemPackRow.h"
#include "game/data/tables/ItemRow.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/RequestWaitMgr.h"
#include "game/script/EventScriptHost.h"
#include "game/ui/UIMgr.h"
#include "game/features/prompts/DialogWindow.h"
#include "game/features/common/ItemCellView.h"
#include "game/features/items/ItemTipMgr.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/unlocks/UnlockEntryLineCell.h"
#include "game/features/unlocks/UnlockEntryMgr.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"
#include "tests/engine/scripting/api/ApiTestHost.h"
#include "tests/game/framework/EchoTextSource.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tools/frames/LoopbackGameServer.h"
#include "tools/tables/TableFileWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using UnlockText = NuvraEngine::UI::Text;

// Every row in kRows asks for this item. Its name text 32700 is what the cell's name check
// expects, as "t32700".
constexpr uint16_t kRequiredItem = 700;
// The player's holdings are set under this type, not under the item id, so item 700's row must
// carry the same type for the cell to find the amount.
constexpr uint8_t kRequiredItemType = 44;
constexpr uint16_t kPreviewItem = 800;
constexpr uint16_t kPreviewBundle = 900;

// kRows fills this struct by position, so reordering the fields changes the meaning of the rows
// without a compile error wherever the types still fit.
struct UnlockRowSpec
{
    uint16_t id, item, count;
    uint32_t description;
    uint16_t bundle, flag;
    uint8_t getMore, level;
    uint16_t shortcut;
};

// Builds the table file in the order the reader expects: the row count, then 18 bytes per row
// (2+2+2+4+2+2+1+1+2). The write calls, not the struct layout, decide that order, and changing a
// width here shifts every later field.
std::vector<uint8_t> UnlockEntryFileBytes(const std::vector<UnlockRowSpec>& rows)
{
    // The count is handed over before any row is written, so it has to match the number of loop
    // passes below.
    TableFileWriter writer(static_cast<int32_t>(rows.size()));
    for (const UnlockRowSpec& r : rows)
    {
        writer.WriteUInt16(r.id);
        writer.WriteUInt16(r.item);
        writer.WriteUInt16(r.count);
        writer.WriteUInt32(r.description);
        writer.WriteUInt16(r.bundle);
        writer.WriteUInt16(r.flag);
        writer.WriteUInt8(r.getMore);
        writer.WriteUInt8(r.level);
        writer.WriteUInt16(r.shortcut);
    }
    return writer.GetBytes();
}

// Line 0 needs level 20; line 1 has no way to get more; line 2 has one.
const std::vector<UnlockRowSpec> kRows = {
    {11, kRequiredItem, 5, 31001, kPreviewBundle, 5001, 1, 20, 42},
    {12, kRequiredItem, 5, 31002, kPreviewBundle, 5002, 0, 1, 0},
    {13, kRequiredItem, 5, 31003, kPreviewBundle, 5003, 1, 1, 43},
};

// The tip handler is a plain function pointer and can't capture the fixture, so the tips collect
// in a static. It outlives each test, which is why the fixture's constructor clears it.
std::vector<std::string>& UnlockTips()
{
    static std::vector<std::string> tips;
    return tips;
}
// Style and text are joined into one string, such as "7 " plus the message, so a single comparison
// checks both along with their order.
void RecordUnlockTip(int32_t style, System::String* text)
{
    UnlockTips().push_back(std::to_string(style) + " " + System::String::ToUtf8(text));
}
std::vector<uint16_t>& UnlockTravels()
{
    static std::vector<uint16_t> travels;
    return travels;
}
void RecordUnlockTravel(uint16_t id)
{
    UnlockTravels().push_back(id);
}

// With the echo source a text id reads back as "t" plus its number, so id 21414 is expected as
// "t21414" unless a test has set a pattern for it.
std::string Shown(UnlockText* text)
{
    return System::String::ToUtf8(text->get_text());
}

class UnlockEntryLineCellTest : public ApiTest
{
protected:
    UnlockEntryLineCellTest() : texts("t")
    {
        RegisterUnlockEntryClasses();
        // These managers are shared by the whole process. Dropping them first gives each test an
        // empty player, item data and entry list, whatever ran before.
        UnlockEntryMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        DataMgr::DestroyInstance();
        UnlockTips().clear();
        UnlockTravels().clear();
        // TextUtil is given the address of a fixture member, so the destructor has to reset the
        // source before that member is gone.
        TextUtil::SetTextSource(&texts);
        TextUtil::SetTipHandler(&RecordUnlockTip);
        // Resolves the placeholders in the test patterns: in "%1&0%" the code is 1 and the
        // parameter 0, which picks args[0]. With 5 items held, "held %1&0%" becomes "held 5".
        TextUtil::SetValueResolver([](System::String*& value, int32_t code, int32_t parameter,
                                      System::ArrayOf<System::Object*>* args) {
            // An unknown code, missing arguments or an index outside the array reports no value,
            // so At is not reached with a bad index.
            if (code != 1 || args == nullptr || parameter < 0 || parameter >= args->GetLength())
                return false;
            value = args->At(parameter)->ToString();
            return true;
        });
        texts.Set(UnlockEntryLineCell::kHoldingText, "held %1&0%");
        previousHost = EventScriptHost::Get();
        // Starts from a copy of the installed host, so just the travel callback is replaced. The
        // untouched original goes back in the destructor.
        EventScriptHost host = previousHost;
        host.goToDestination = &RecordUnlockTravel;
        EventScriptHost::Install(host);

        const std::vector<uint8_t> file = UnlockEntryFileBytes(kRows);
        // EXPECT is used here because gtest's ASSERT macros return from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(UnlockEntryMgr::get_Instance()->ReadTable(file.data(), file.size()));
        auto* items = System::ArrayOf<ItemRow>::New(2);
        items->At(0).id = kRequiredItem;
        items->At(0).type = kRequiredItemType;
        items->At(0).nameText = 32700;
        items->At(1).id = kPreviewItem;
        items->At(1).type = 60;
        items->At(1).nameText = 32800;
        DataMgr::get_Instance()->StoreItemRows(items);
        auto* packs = System::ArrayOf<ItemPackRow>::New(1);
        packs->At(0).Init(0);
        packs->At(0).id = kPreviewBundle;
        // The count of 3 is deliberately not 0 or 1: the fill test expects the preview's amount
        // text to be empty even so.
        packs->At(0).items->At(0) = ItemCountEntry{kPreviewItem, 3};
        DataMgr::get_Instance()->StoreItemPackRows(packs);

        line = NewObject("Line");
        cell = line->AddComponent<UnlockEntryLineCell>();
        cell->previewView = Runtime::New<ItemCellView>();
        cell->previewView->root = NewObject("Preview", line);
        cell->previewView->name = NewObject("PreviewName", cell->previewView->root)->AddComponent<UnlockText>();
        cell->previewView->amount = NewObject("PreviewAmount", cell->previewView->root)->AddComponent<UnlockText>();
        cell->previewButton = cell->previewView->root->AddComponent<NuvraEngine::UI::Button>();
        cell->nameText = NewObject("Name", line)->AddComponent<UnlockText>();
        cell->descriptionText = NewObject("Description", line)->AddComponent<UnlockText>();
        cell->lockedMarker = NewObject("Locked", line)->AddComponent<NuvraEngine::UI::Image>();
        cell->holdingText = NewObject("Holding", line)->AddComponent<UnlockText>();
        cell->actionButton = NewObject("Action", line)->AddComponent<NuvraEngine::UI::Button>();
        // The image sits on the button's own object and the caption on a child of it, so switching
        // that object off hides all three together.
        cell->actionImage = cell->actionButton->get_gameObject()->AddComponent<NuvraEngine::UI::Image>();
        cell->actionText = NewObject("Caption", cell->actionButton->get_gameObject())->AddComponent<UnlockText>();
        cell->unlockedMarker = NewObject("Unlocked", line);

        NetClient::Init();
        // The server must be listening before the client connects to it.
        EXPECT_TRUE(server.Start());
        EXPECT_TRUE(NetTest::ConnectLoopback(server));
    }
    ~UnlockEntryLineCellTest() override
    {
        // The client closes before the server it is connected to stops, and pending request waits
        // are cleared so that none reaches the next test.
        NetClient::Shutdown();
        RequestWaitMgr::get_Instance()->ClearAll();
        server.Stop();
        EventScriptHost::Install(previousHost);
        TextUtil::SetValueResolver(nullptr);
        TextUtil::SetTipHandler(nullptr);
        TextUtil::SetTextSource(nullptr);
        UnlockEntryMgr::DestroyInstance();
        PlayerDataMgr::DestroyInstance();
        DataMgr::DestroyInstance();
    }

    // Sets a single role's level and the amount held of the required item's type. Player flags are
    // left alone, so a test that needs them cleared has to do that itself.
    static void SetPlayer(uint16_t level, uint32_t held)
    {
        auto* roles = System::ArrayOf<RoleEntry>::New(1);
        roles->At(0) = RoleEntry{level, 0};
        PlayerDataMgr::get_Instance()->SetRoleEntries(roles);
        PlayerDataMgr::get_Instance()->SetResourceAmount(kRequiredItemType, held);
    }
    // Invokes the click event directly, with no pointer input and no check that the button is
    // active.
    static void Press(NuvraEngine::UI::Button* button) { button->get_onClick()->Invoke(); }

    EchoTextSource texts;
    EventScriptHost previousHost;
    LoopbackGameServer server;
    NuvraEngine::GameObject* line = nullptr;
    UnlockEntryLineCell* cell = nullptr;
};
} // namespace

// The fixture's three rows are the baseline: each refused file must leave them in place, and the
// final good file must replace them, giving a count of 1 and not 4.
TEST_F(UnlockEntryLineCellTest, TheTableFileRefusesWhatIsNotSuchATable)
{
    UnlockEntryMgr* mgr = UnlockEntryMgr::get_Instance();
    ASSERT_EQ(mgr->GetCount(), 3);
    const UnlockEntry first = mgr->GetEntry(0);
    EXPECT_EQ(first.entryId, 11);
    EXPECT_EQ(first.requiredLevel, 20);
    EXPECT_EQ(first.shortcutId, 42);
    // An index just outside either end yields a zeroed entry, so callers can ask without checking
    // the range first.
    EXPECT_TRUE(mgr->GetEntry(3).IsZeroed());
    EXPECT_TRUE(mgr->GetEntry(-1).IsZeroed());

    std::vector<uint8_t> good = UnlockEntryFileBytes({kRows[0]});
    std::vector<uint8_t> trailing = good;
    trailing.push_back(0);
    std::vector<uint8_t> shortRow(good.begin(), good.end() - 1);
    // Raises the low byte of the row count from 1 to 2 while the bytes still hold one row.
    std::vector<uint8_t> bigCount = good;
    bigCount[0] = 2;
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {{"trailing byte", trailing},
                 {"short row", shortRow},
                 {"count past the bytes", bigCount},
                 {"repeated id", UnlockEntryFileBytes({kRows[0], kRows[0]})},
                 {"id 0", UnlockEntryFileBytes({{0, 1, 1, 0, 0, 0, 0, 0, 0}})},
                 {"empty", {}}};
    for (const Case& c : cases)
    {
        EXPECT_FALSE(mgr->ReadTable(c.bytes.data(), c.bytes.size())) << c.name;
        EXPECT_EQ(mgr->GetCount(), 3) << c.name << ": the list stays";
    }
    EXPECT_TRUE(mgr->ReadTable(good.data(), good.size()));
    EXPECT_EQ(mgr->GetCount(), 1);
}

TEST_F(UnlockEntryLineCellTest, TheCellFollowsTheEntrysStateOnOneReusedLine)
{
    using A = UnlockEntryLineCell::Action;
    // The expected result of one fill. The bound value is the action's number, or -1 when the fill
    // leaves the action button without a handler.
    struct Case
    {
        const char* name;
        int32_t line;
        uint16_t level;
        uint32_t held;
        uint16_t flag; // held by the player (0: none)
        bool action, locked, unlocked;
        const char* caption; // "-" when the fill leaves it
        const char* holding;
        // The order of the cases matters, because all of them fill the same line: a marker,
        // caption or handler left over from the previous case would show up in the next. Level is
        // checked before amount, so 9 items at level 19 still give the level explanation, and both
        // limits are inclusive (20 of 20, 5 of 5).
        int32_t bound;
    } cases[] = {
        {"level 20 needed at 19", 0, 19, 9, 0, true, true, false, "t21686", "", int32_t(A::ExplainLevel)},
        {"exactly the required count", 0, 20, 5, 0, true, true, false, "t21414", "held 5", int32_t(A::Unlock)},
        {"4 of 5, no way to get more", 1, 30, 4, 0, false, true, false, "-", "held 4", -1},
        {"4 of 5 with a way to get more", 2, 30, 4, 0, true, true, false, "t20004", "held 4", int32_t(A::GetMore)},
        {"unlocked", 2, 30, 4, 5003, false, false, true, "-", "held 4", -1},
        {"locked again after an unlocked fill", 0, 30, 7, 0, true, true, false, "t21414", "held 7", int32_t(A::Unlock)},
    };
    for (const Case& c : cases)
    {
        // Discards the previous case's flags, such as 5003, and must come before SetPlayer, which
        // writes into the new instance.
        PlayerDataMgr::DestroyInstance();
        SetPlayer(c.level, c.held);
        if (c.flag != 0)
            PlayerDataMgr::get_Instance()->SetFlag(c.flag, true);
        // Read before the fill, since "-" means the caption stays as it was: in the third case
        // that is "t21414" from the second.
        const std::string before = Shown(cell->actionText);
        cell->FillItem(c.line);
        EXPECT_TRUE(line->get_activeSelf()) << c.name;
        EXPECT_EQ(cell->actionButton->get_gameObject()->get_activeSelf(), c.action) << c.name;
        EXPECT_EQ(cell->lockedMarker->get_gameObject()->get_activeSelf(), c.locked) << c.name;
        EXPECT_EQ(cell->unlockedMarker->get_activeSelf(), c.unlocked) << c.name;
        EXPECT_EQ(cell->IsUnlocked(), c.unlocked) << c.name;
        EXPECT_EQ(Shown(cell->actionText), std::string(c.caption) == "-" ? before : c.caption) << c.name;
        EXPECT_EQ(Shown(cell->holdingText), c.holding) << c.name;
        EXPECT_EQ(cell->GetBoundAction(), c.bound) << c.name;
        EXPECT_EQ(Shown(cell->nameText), "t32700") << c.name;
        EXPECT_EQ(Shown(cell->descriptionText), "t" + std::to_string(kRows[size_t(c.line)].description)) << c.name;
        EXPECT_EQ(Shown(cell->previewView->name), "t32800") << c.name;
        EXPECT_EQ(Shown(cell->previewView->amount), "") << c.name << ": the preview's count is emptied";
        EXPECT_EQ(cell->GetEntry().entryId, kRows[size_t(c.line)].id) << c.name;
    }
    // Valid lines are 0 to 2, so 3 is the first one past the end. The fill after it checks that a
    // hidden line comes back when reused.
    cell->FillItem(3);
    EXPECT_FALSE(line->get_activeSelf()) << "a line past the list hides the line root";
    cell->FillItem(0);
    EXPECT_TRUE(line->get_activeSelf());
}

TEST_F(UnlockEntryLineCellTest, PressesRunTheLinesHandlerOnce)
{
    // Two fills of the same line bind one handler: one press sends one 3/60 with the entry id.
    SetPlayer(20, 5);
    cell->FillItem(0);
    cell->FillItem(0);
    Press(cell->actionButton);
    EXPECT_EQ(NetTest::NextSentFrame(server, false), "3/60: 11 0");
    // A marker frame: if the press had sent a second request, that would be read before 9/9. This
    // shows that nothing else was sent without waiting for a timeout.
    NetClient::Send(9, 9, false);
    EXPECT_EQ(NetTest::NextSentFrame(server, false), "9/9:") << "one press, one request";

    // The handler looks the entry up again when pressed: once the flag is held it refuses with
    // message 3, with too few items message 4, and sends nothing.
    PlayerDataMgr::get_Instance()->SetFlag(5001, true);
    Press(cell->actionButton);
    // The flag is cleared so that the second refusal can come only from the amount, 4 of the 5
    // needed.
    PlayerDataMgr::get_Instance()->SetFlag(5001, false);
    PlayerDataMgr::get_Instance()->SetResourceAmount(kRequiredItemType, 4);
    Press(cell->actionButton);
    EXPECT_EQ(UnlockTips(), (std::vector<std::string>{std::string("7 ") + UnlockEntryMgr::MessageText(3),
                                                      std::string("7 ") + UnlockEntryMgr::MessageText(4)}));
    NetClient::Send(9, 9, false);
    EXPECT_EQ(NetTest::NextSentFrame(server, false), "9/9:");

    // Get more runs the entry's shortcut; a line outside the list does nothing.
    cell->FillItem(2);
    Press(cell->actionButton);
    UnlockEntryMgr::get_Instance()->GetMore(7);
    UnlockEntryMgr::get_Instance()->Unlock(7);
    EXPECT_EQ(UnlockTravels(), (std::vector<uint16_t>{43}));
    NetClient::Send(9, 9, false);
    EXPECT_EQ(NetTest::NextSentFrame(server, false), "9/9:");

    // An unlocked line keeps only the preview's handler: the tip of the bundle's first item.
    ItemTipMgr::DestroyInstance();
    PlayerDataMgr::get_Instance()->SetFlag(5003, true);
    cell->FillItem(2);
    cell->FillItem(2);
    EXPECT_EQ(cell->GetBoundAction(), -1);
    Press(cell->previewButton);
    // ASSERT stops the test here on a null record, which the next line would dereference.
    ASSERT_NE(ItemTipMgr::get_Instance()->get_Record(), nullptr);
    EXPECT_EQ(ItemTipMgr::get_Instance()->get_Record()->get_Id(), kPreviewItem);
    ItemTipMgr::DestroyInstance();
}

TEST_F(UnlockEntryLineCellTest, TheLevelButtonExplainsTheRequiredLevel)
{
    UIMgr* ui = UIMgr::Attach(NewObject("UIMgr"));
    NuvraEngine::GameObject* holder = NewObject("Dialog");
    // The dialog starts on an inactive object, so it is the press that has to bring it up.
    holder->SetActive(false);
    auto* dialog = holder->AddComponent<DialogWindow>();
    ASSERT_TRUE(ui->RegisterWindow(DialogWindow::kWindowId, dialog));
    texts.Set(UnlockEntryMgr::kLevelText, "from level %1&0%");

    // One level short of 20 but with more than the 5 items needed, so the level alone decides what
    // the button does.
    SetPlayer(19, 9);
    cell->FillItem(0);
    Press(cell->actionButton);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(System::String::ToUtf8(dialog->GetTitle()), "t21048");
    EXPECT_EQ(System::String::ToUtf8(dialog->GetText()), "from level 20");
    // The same text id as the cell's get-more caption.
    EXPECT_EQ(System::String::ToUtf8(dialog->GetButtonLabel(2)), "t20004");
    EXPECT_EQ(NetTest::NextSentFrame(server, false), "none") << "the explanation asks nothing";

    // The navigation stack is static and would outlast this UIMgr, so it is emptied before the
    // object is destroyed.
    UIMgr::ClearNavigationStack();
    NuvraEngine::Object::DestroyImmediate(ui->get_gameObject());
}
