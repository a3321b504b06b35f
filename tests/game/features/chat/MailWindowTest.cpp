// Window 104 over the message box's manager, fed through the client's group-8 dispatch from the
// loopback server: the three tabs and the empty state, the time left in its two colours, a
// letter opened once and marked read, writing (recipients split at the separator, the content's
// bounds, the reply's fixed recipient), choosing recipients among confirmed contacts, the
// accepted send closing the compose panel, deleting and claiming; a guild letter's body from the
// scripted world's answer to the guild query.
#include "tests/game/features/chat/ChatTestFixture.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/data/records/PlayerSummary.h"
#include "game/data/tables/ItemRow.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIMgr.h"
#include "game/features/contacts/ContactMgr.h"
#include "game/features/guild/GuildMgr.h"
#include "game/features/profile/LetterRecords.h"
#include "game/features/profile/views/MailWindow.h"
#include "game/features/profile/ProfileWindowMgr.h"
#include "game/features/profile/views/Window104Line.h"
#include "game/features/prompts/views/DialogWindow.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "tests/game/net/support/NetTestSupport.h"
#include "tests/game/ui/PrefabButtonBinding.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <cstring>

using NuvraEngine::GameObject;
using UIText = NuvraEngine::UI::Text;

namespace
{
class MailWindowTest : public ChatTest
{
protected:
    MailWindowTest()
    {
        ProfileWindowMgr::DestroyInstance();
        ContactMgr::DestroyInstance();
        GuildMgr::DestroyInstance();
        RegisterMailWindowClasses();
        UIMgr::ResetStatics();
        ui = UIMgr::Attach(NewObject("UIMgr"));
        GameObject* root = NewObject("Mail");
        window = root->AddComponent<MailWindow>();
        NewObject(MailWindow::kContentName, root);
        for (int32_t i = 0; i < MailWindow::kTabCount; ++i)
        {
            MailTabButton& tab = window->tabButtons->At(i);
            tab.label = NewObject("Label", root)->AddComponent<NuvraEngine::UI::Image>();
            tab.icon = NewObject("Icon", root)->AddComponent<NuvraEngine::UI::Image>();
            tab.highlight = NewObject("Highlight", root)->AddComponent<UIText>();
            tab.panel = NewObject("Panel", root);
        }
        NewObject(MailWindow::kReplyPartName, window->tabButtons->At(1).panel);
        for (const char* part : {MailWindow::kClaimPartName, MailWindow::kClaimHintName, MailWindow::kNoAttachmentName})
            NewObject(part, window->tabButtons->At(2).panel);
        window->composePanel = NewObject("Compose", root);
        NewObject(MailWindow::kComposeTitleName, window->composePanel)->AddComponent<UIText>();
        window->recipientPanel = NewObject("Recipients", root);
        window->entryControlsA = NewObject("ControlsA", root);
        window->entryControlsB = NewObject("ControlsB", root);
        window->systemAttachmentList = List("SystemAttachments");
        window->itemAttachmentList = List("ItemAttachments");
        window->systemMailList = List("SystemMails");
        window->noticeList = List("Notices");
        window->recipientList = List("RecipientList");
        window->itemMailList = List("ItemMails");
        window->titleText = NewObject("Title", root)->AddComponent<UIText>();
        window->bodyText = NewObject("Body", root)->AddComponent<UIText>();
        window->timeText = NewObject("Time", root)->AddComponent<UIText>();
        window->emptyText = NewObject("Empty", root)->AddComponent<UIText>();
        window->recipientInput = Input("RecipientInput");
        window->contentInput = Input("ContentInput");
        EXPECT_TRUE(ui->RegisterWindow(MailWindow::kWindowId, window));
        texts.Set(MailWindow::kDetailTimeText, "left {0}");
        texts.Set(MailWindow::kRowTimeText, "row {0}");
    }
    ~MailWindowTest() override
    {
        ProfileWindowMgr::DestroyInstance();
        ContactMgr::DestroyInstance();
        GuildMgr::DestroyInstance();
        UIMgr::ResetStatics();
        UIMgr::ClearNavigationStack();
    }

    LoopScrollList* List(const char* name) { return NewObject(name, window->get_gameObject())->AddComponent<LoopScrollList>(); }
    NuvraEngine::UI::InputField* Input(const char* name)
    {
        GameObject* object = NewObject(name, window->get_gameObject());
        auto* input = object->AddComponent<NuvraEngine::UI::InputField>();
        input->set_labelText(NewObject("Text", object)->AddComponent<UIText>());
        input->set_emptyHint(NewObject("Placeholder", object)->AddComponent<UIText>());
        return input;
    }
    static ProfileWindowMgr* Box() { return ProfileWindowMgr::get_Instance(); }
    static std::string Of(UIText* text) { return Shown(text->get_text()); }
    static bool Active(GameObject* object) { return object->get_activeSelf(); }
    static System::String* Utf8(const std::string& text) { return System::String::NewUtf8(text.c_str()); }
    static GameObject* FindNamed(GameObject* parent, const char* name) { return FindNamedChild(parent, Utf8(name)); }
    static int64_t Bits(double value)
    {
        int64_t bits = 0;
        std::memcpy(&bits, &value, sizeof bits);
        return bits;
    }
    static void PutAttachments(FrameWriter& w, uint16_t firstItem)
    {
        w.PutUInt16(firstItem).PutUInt32(firstItem != 0 ? 5 : 0);
        for (int i = 1; i < 4; ++i)
            w.PutUInt16(0).PutUInt32(0);
    }
    // Server mails (8/11 kind 1) {server id, title text, body text, sent days ago, first item}.
    struct Mail
    {
        int32_t id;
        uint32_t title;
        uint32_t body;
        double daysAgo;
        uint16_t item;
    };
    void DeliverMails(const std::vector<Mail>& mails)
    {
        FrameWriter w;
        w.PutByte(1).PutUInt16(static_cast<uint16_t>(mails.size()));
        for (const Mail& mail : mails)
        {
            w.PutByte(0).PutInt32(static_cast<int32_t>(mail.title)).PutInt32(mail.id).PutInt64(Bits(kNoon - mail.daysAgo));
            w.PutByte(0).PutInt64(mail.body).PutUInt32(0).PutUInt32(0).PutUInt32(0);
            PutAttachments(w, mail.item);
        }
        Deliver(11, w.Body());
    }
    // Item mails (8/11 kind 3) of server ids, the second with an attachment.
    void DeliverItemMails(std::initializer_list<uint32_t> ids)
    {
        FrameWriter w;
        w.PutByte(3).PutUInt16(static_cast<uint16_t>(ids.size()));
        int32_t n = 0;
        for (uint32_t id : ids)
        {
            w.PutInt64(int64_t(uint64_t(id) << 32)).PutInt64(Bits(kNoon - 1)).PutText(u"gift").PutText(u"for you");
            PutAttachments(w, n++ == 1 ? 44 : 0);
        }
        Deliver(11, w.Body());
    }
    // A letter (8/53) of a kind with title and body texts and two values, sent hours ago.
    void DeliverLetter(uint8_t kind, uint32_t title, uint32_t body, uint32_t p0, uint32_t p1, double hoursAgo,
                       const std::u16string& text = u"hi")
    {
        FrameWriter w;
        w.PutUInt16(1).PutInt32(kOwnId).PutByte(kind).PutInt64(int64_t(uint64_t(body) << 32 | title));
        w.PutUInt32(p0).PutUInt32(p1).PutUInt32(0).PutDouble(kNoon - hoursAgo / 24.0).PutText(text);
        Deliver(53, w.Body());
    }
    void Open() { window->SetVisible(true); }

    UIMgr* ui = nullptr;
    MailWindow* window = nullptr;
};
} // namespace

TEST_F(MailWindowTest, TabsShowTheirEntriesTheTimeLeftAndTheEmptyState)
{
    DeliverMails({{501, 300, 301, 0.5, 0}, {502, 310, 311, 4.2, 7}, {503, 320, 321, 7.6, 0}});
    Open();
    EXPECT_EQ(window->mode, 1);
    EXPECT_EQ(window->hasEntries, 3);
    EXPECT_EQ(window->systemMailList->GetLineCount(), 3);
    EXPECT_EQ(Of(window->titleText), "t300");
    EXPECT_EQ(Of(window->bodyText), "t301");
    EXPECT_TRUE(Active(window->entryControlsA));
    EXPECT_TRUE(Active(window->tabButtons->At(0).panel));
    EXPECT_FALSE(Active(window->tabButtons->At(2).panel));

    // Days left: more than 6, between, under one.
    const struct
    {
        int32_t index;
        const char* shown;
        bool urgent;
    } times[] = {{0, "left 7+", false}, {1, "left 3", false}, {2, "left <1", true}};
    for (const auto& row : times)
    {
        window->ShowDetail(row.index);
        EXPECT_EQ(Of(window->timeText), row.shown);
        const NuvraEngine::Color expected = row.urgent ? MailWindow::TimeUrgentColor() : MailWindow::TimeOkColor();
        EXPECT_FLOAT_EQ(window->timeText->get_color().g, expected.g) << row.shown;
    }
    // The second mail's one attachment is listed; the others have none.
    window->ShowDetail(1);
    EXPECT_EQ(window->systemAttachmentCount, 1);
    EXPECT_TRUE(Active(window->systemAttachmentList->get_gameObject()));
    window->ShowDetail(0);
    EXPECT_FALSE(Active(window->systemAttachmentList->get_gameObject()));

    // A row: its title and time; the highlight follows the shown entry.
    MailRowView row{};
    row.title = NewObject("RowTitle")->AddComponent<UIText>();
    row.time = NewObject("RowTime")->AddComponent<UIText>();
    row.highlight = NewObject("RowHighlight");
    row.iconButton = NewObject("RowButton")->AddComponent<NuvraEngine::UI::Button>();
    window->FillItem(2, row);
    EXPECT_EQ(Of(row.title), "t320");
    EXPECT_EQ(Of(row.time), "row <1");
    EXPECT_FALSE(Active(row.highlight));
    // Its press shows it.
    row.iconButton->get_onClick()->Invoke();
    EXPECT_EQ(window->selectedIndex, 2);
    EXPECT_EQ(Of(window->titleText), "t320");

    // The empty item tab: no list, no controls, cleared detail, text 20843.
    window->SetTab(3);
    EXPECT_EQ(window->hasEntries, 0);
    EXPECT_FALSE(Active(window->itemMailList->get_gameObject()));
    EXPECT_FALSE(Active(window->systemAttachmentList->get_gameObject()));
    EXPECT_FALSE(Active(window->itemAttachmentList->get_gameObject()));
    EXPECT_FALSE(Active(window->entryControlsA));
    EXPECT_FALSE(Active(window->entryControlsB));
    EXPECT_EQ(Of(window->titleText), "");
    EXPECT_EQ(Of(window->timeText), "");
    EXPECT_EQ(Of(window->emptyText), "t20843");

    // Item mails arriving while the tab shows redraw it; the second has its attachment.
    DeliverItemMails({901, 902});
    EXPECT_EQ(window->hasEntries, 2);
    EXPECT_EQ(Of(window->titleText), "gift");
    EXPECT_EQ(Of(window->emptyText), "");
    window->ShowDetail(1);
    EXPECT_EQ(window->itemAttachmentCount, 1);
    GameObject* panel = window->tabButtons->At(2).panel;
    EXPECT_TRUE(Active(FindNamed(panel, MailWindow::kClaimPartName)));
    EXPECT_FALSE(Active(FindNamed(panel, MailWindow::kNoAttachmentName)));
    // Its slots: the first shows the count; an empty pair hides the attachment list.
    MailRowView slot{};
    slot.root = NewObject(MailWindow::kAttachmentSlotName);
    slot.title = NewObject("Count", slot.root)->AddComponent<UIText>();
    window->FillItem(0, slot);
    EXPECT_EQ(Of(slot.title), "5");
    EXPECT_TRUE(Active(window->itemAttachmentList->get_gameObject()));
    window->FillItem(1, slot);
    EXPECT_FALSE(Active(window->itemAttachmentList->get_gameObject()));

    // Mode 5 keeps the tab colours; only the notice tab's panel follows the entries.
    const NuvraEngine::Color before = window->tabButtons->At(2).label->get_color();
    window->mode = 5;
    window->UpdateTabButtons();
    EXPECT_FLOAT_EQ(window->tabButtons->At(2).label->get_color().r, before.r);
    EXPECT_TRUE(Active(window->tabButtons->At(1).panel));
}

TEST_F(MailWindowTest, ALetterOpenedForTheFirstTimeIsMarkedRead)
{
    texts.Set(602, "{0} and {1}");
    auto* items = System::ArrayOf<ItemRow>::New(1);
    items->At(0).Init(0);
    items->At(0).id = 11;
    items->At(0).nameText = 901;
    DataMgr::get_Instance()->StoreItemRows(items);
    Open();
    DeliverLetter(0, 600, 601, 0, 0, 3);
    DeliverLetter(3, 610, 602, 11, 12, 2);
    window->SetTab(2);
    ASSERT_EQ(window->hasEntries, 2);
    // The newest first: kind 3 formats its body with the item's name and the second value.
    EXPECT_EQ(Of(window->titleText), "t610");
    EXPECT_EQ(Of(window->bodyText), "t901 and 12");
    EXPECT_TRUE(Box()->GetVisible(0).read);
    EXPECT_FALSE(Box()->GetVisible(1).read);
    EXPECT_TRUE(Box()->IsBadgeOn());
    // Opening the second marks only it, and the detail stays on it.
    window->ShowDetail(1);
    EXPECT_EQ(window->selectedIndex, 1);
    EXPECT_EQ(Of(window->titleText), "t600");
    EXPECT_TRUE(Box()->GetVisible(1).read);
    EXPECT_FALSE(Box()->IsBadgeOn());
    MailRowView row{};
    row.marker = NewObject("Marker");
    window->FillItem(1, row);
    EXPECT_FALSE(Active(row.marker)) << "a read letter has no mark";

    // A kind-4 letter asks the guild query for its body; the answer fills it.
    texts.Set(632, "{0}: {1}");
    DeliverLetter(4, 630, 632, 77, 0, 1);
    EXPECT_EQ(NextSent(), "10/19: 01 4d 00");
    EXPECT_EQ(window->pendingBodyTextId, 632u);
    Box()->ShowFormattedInfo(2, Utf8("Iron Hand"));
    EXPECT_EQ(Of(window->bodyText), "t20949: Iron Hand");
    window->OnDelete();
    ASSERT_EQ(Box()->GetVisibleCount(), 2);
    window->ShowDetail(1);

    // Letters are numbered from 1, each number once: the first is openable and deletable.
    EXPECT_EQ(Box()->GetVisible(1).entry, 1);
    EXPECT_EQ(Box()->GetVisible(0).entry, 2);
    window->OnDelete();
    ASSERT_EQ(Box()->GetVisibleCount(), 1);
    EXPECT_EQ(window->noticeList->GetLineCount(), 1);
    DeliverLetter(0, 620, 621, 0, 0, 1);
    ASSERT_EQ(Box()->GetVisibleCount(), 2);
    EXPECT_NE(Box()->GetVisible(0).entry, Box()->GetVisible(1).entry);
    // Deleting the read entries of the mail tab leaves the letters.
    DeliverMails({{501, 300, 301, 1, 0}});
    window->SetTab(1);
    window->OnDeleteRead();
    EXPECT_EQ(Box()->GetVisibleCount(), 2);
    EXPECT_EQ(Tips(), std::vector<std::string>{"7:t210552"});
    Tips().clear();
    // Shown while the tab shows, the new letter was opened too: both go; the stored form follows.
    window->SetTab(2);
    window->OnDeleteRead();
    EXPECT_EQ(Box()->GetVisibleCount(), 0);
    EXPECT_EQ(Tips().back(), "7:t210552");
    EXPECT_EQ(prefs.strings.count("MessageBoxLetters"), 1u);
}

TEST_F(MailWindowTest, AGuildLettersBodyComesFromTheServersAnswerWhileTheWindowIsShown)
{
    // The scripted world answers the guild query (10/19) from its offered guilds.
    LoopbackGameWorld world(server, GameWorldConfig{});
    world.SetGuild(LoopbackGameWorld::DefaultGuild(kOwnId, u"Ayla"));
    DialogWindow* dialog = NewObject("Dialog")->AddComponent<DialogWindow>();
    ASSERT_TRUE(ui->RegisterWindow(DialogWindow::kWindowId, dialog));
    texts.Set(632, "{0}: {1}");
    Open();
    window->SetTab(2);
    DeliverLetter(4, 630, 632, 31, 0, 1);
    ASSERT_EQ(window->pendingBodyTextId, 632u);
    ASSERT_TRUE(NetTest::PumpUntil([this] { return Of(window->bodyText) == "t20948: Harbour Watch"; }, 3000))
        << Of(window->bodyText);
    EXPECT_EQ(dialog->GetTitle(), nullptr) << "the answer went to the letter, not the summary dialog";
    EXPECT_EQ(GuildMgr::get_Instance()->GetCurrent().id, 0);

    // With the window hidden the same answer opens the guild's summary dialog; the letter keeps
    // its body.
    window->SetVisible(false);
    ASSERT_FALSE(ui->IsWindowVisible(MailWindow::kWindowId));
    GuildMgr::SearchGuild(true, Utf8("44"));
    ASSERT_TRUE(NetTest::PumpUntil([] { return GuildMgr::get_Instance()->GetCurrent().id == 44; }, 3000));
    EXPECT_EQ(Shown(dialog->GetTitle()), "t210281");
    EXPECT_NE(dialog->GetText(), nullptr);
    EXPECT_EQ(Of(window->bodyText), "t20948: Harbour Watch");
}

// The compose panels' buttons reach their handlers by name: open and close with their panel type,
// the rest without an argument; a bound press of the new-mail button opens the compose panel and a
// bound send refuses an empty recipient with its tip.
TEST_F(MailWindowTest, TheComposeButtonsReachTheirHandlersByName)
{
    using namespace PrefabButtonBinding;
    for (const char* method : {"OpenCompose", "CloseCompose"})
        EXPECT_TRUE(Binds(window, method, ListenerArgumentMode::IntArgument)) << method;
    for (const char* method : {"OnSelectAll", "OnConfirmRecipients", "OnSend", "OnDeleteRead", "OnClaimItemMail"})
        EXPECT_TRUE(Binds(window, method, ListenerArgumentMode::NoArgument)) << method;
    // A recipient row's toggle passes itself.
    auto* toggleCall = Listener(window, "OnRecipientToggle", ListenerArgumentMode::ObjectArgument);
    toggleCall->get_arguments()->set_objectArgumentAssemblyTypeName(Utf8("NuvraEngine.UI.Toggle"));
    EXPECT_NE(NewButton("Row")->get_onClick()->FindListenerMethod(toggleCall), nullptr);
    Open();
    PressBound(window, "OpenCompose", ListenerArgumentMode::IntArgument, 1);
    EXPECT_TRUE(Active(window->composePanel));
    window->recipientInput->set_text(Utf8(""));
    window->contentInput->set_text(Utf8("x"));
    PressBound(window, "OnSend", ListenerArgumentMode::NoArgument);
    EXPECT_EQ(Tips(), (std::vector<std::string>{"7:t90003"}));
}

TEST_F(MailWindowTest, SendingSplitsTheRecipientsAndBoundsTheContent)
{
    Open();
    window->OpenCompose(1);
    EXPECT_TRUE(Active(window->composePanel));
    EXPECT_EQ(Shown(Runtime::As<UIText>(window->recipientInput->get_emptyHint())->get_text()), "t90003");
    auto send = [&](const std::string& to, const std::string& content) {
        window->recipientInput->set_text(Utf8(to));
        window->contentInput->set_text(Utf8(content));
        window->OnSend();
    };
    // Refusals: no recipient, no content, 101 characters (the content emptied).
    send("", "x");
    send("Enno", "");
    send("Enno", std::string(101, 'a'));
    EXPECT_EQ(Tips(), (std::vector<std::string>{"7:t90003", "7:t90004", "7:t90005"}));
    EXPECT_EQ(Shown(window->contentInput->get_text()), "");

    // Recipients split at the separator: a doubled one keeps an empty name but sends no letter to
    // it, a trailing one adds none.
    const struct
    {
        const char* to;
        std::vector<std::string> names;
    } splits[] = {{"Ab;Cd", {"Ab", "Cd"}}, {"Ab;;Cd", {"Ab", "", "Cd"}}, {"Ab;", {"Ab"}}};
    for (const auto& split : splits)
    {
        send(split.to, std::string(100, 'b'));
        ASSERT_EQ(window->chosenNames->GetCount(), static_cast<int32_t>(split.names.size())) << split.to;
        for (size_t i = 0; i < split.names.size(); ++i)
        {
            EXPECT_EQ(Shown(window->chosenNames->Get(static_cast<int32_t>(i))), split.names[i]);
            if (split.names[i].empty())
                continue;
            const std::string frame = NextSent();
            const uint16_t length = static_cast<uint16_t>(split.names[i].size());
            char prefix[16];
            std::snprintf(prefix, sizeof prefix, "8/10: %02x %02x", length & 0xFF, length >> 8);
            EXPECT_EQ(frame.rfind(prefix, 0), 0u) << frame;
        }
    }
    EXPECT_EQ(NextSent(), "none") << "no letter to the empty name";
    EXPECT_TRUE(Active(window->composePanel)) << "open until the server accepts";

    // An accepted mail (8/10 code 0) closes the panel and empties the inputs.
    Deliver(10, {0});
    EXPECT_FALSE(Active(window->composePanel));
    EXPECT_EQ(Shown(window->recipientInput->get_text()), "");
    EXPECT_EQ(window->mode, 1);
    EXPECT_EQ(Tips().back(), "7:t210585");
}

TEST_F(MailWindowTest, AReplyGoesToTheLettersSender)
{
    // Opening the window reads the stored letters; one waiting for its sender's name stays.
    DeliverLetter(1, 0, 0, 44, 0, 2, u"come by");
    EXPECT_EQ(NextSent(), "1/5: 68 01 2c 00 00 00");
    Open();
    ASSERT_EQ(Box()->GetStoredCount(), 1);
    PlayerSummary sender;
    sender.Clear();
    sender.id = 44;
    sender.name = System::String::NewUtf8("Enno");
    Box()->UpdateEntryName(sender);
    window->SetTab(2);
    EXPECT_EQ(Of(window->titleText), "Enno");
    EXPECT_EQ(Of(window->bodyText), "come by");
    EXPECT_TRUE(Active(FindNamed(window->tabButtons->At(1).panel, MailWindow::kReplyPartName)));

    window->OpenCompose(3);
    EXPECT_EQ(window->mode, 5);
    EXPECT_FALSE(window->recipientInput->get_interactable());
    window->recipientInput->set_text(Utf8("Somebody;Else"));
    window->contentInput->set_text(Utf8("yes"));
    window->OnSend();
    EXPECT_EQ(NextSent(), "8/10: 04 00 45 00 6e 00 6e 00 6f 00 03 00 79 00 65 00 73 00");
    // A refusal keeps the panel; closing it returns to the letters.
    Deliver(10, {2});
    EXPECT_EQ(Tips().back(), "7:t220007");
    EXPECT_TRUE(Active(window->composePanel));
    window->CloseCompose(1);
    EXPECT_EQ(window->mode, 2);
}

TEST_F(MailWindowTest, RecipientsAreTheConfirmedContacts)
{
    Open();
    window->OpenCompose(2);
    EXPECT_EQ(NextSent(), "8/12: 04 00");
    EXPECT_EQ(Tips(), std::vector<std::string>{"7:t21092"});
    EXPECT_EQ(window->mode, 1);

    auto* entries = System::ArrayOf<ContactEntry>::New(3);
    entries->At(0) = ContactEntry{1, 71, 0, 0};
    entries->At(1) = ContactEntry{3, 72, 0, 0};
    entries->At(2) = ContactEntry{3, 73, 0, 0};
    ContactMgr::get_Instance()->OnContactList(entries);
    window->OpenCompose(2);
    std::string frame = NextSent();
    while (frame != "none" && frame.rfind("8/12:", 0) != 0)
        frame = NextSent();
    EXPECT_EQ(frame, "8/12: 04 02 48 00 00 00 49 00 00 00");
    EXPECT_EQ(window->mode, 4);
    EXPECT_TRUE(Active(window->recipientPanel));
    // The candidates' details (8/12 code 3) refresh the list with their names.
    window->recipientList->SetLineCount(0);
    FrameWriter w;
    w.PutByte(3).PutByte(2);
    for (int32_t i = 0; i < 2; ++i)
    {
        w.PutUInt32(static_cast<uint32_t>(72 + i)).PutFixedText(i == 0 ? u"Ab" : u"Cd", 16).PutUInt16(0).PutByte(0).PutUInt16(0);
        w.PutText(u"").PutText(u"").PutText(u"").PutBool(false).PutDouble(0);
    }
    Deliver(12, w.Body());
    EXPECT_EQ(window->recipientList->GetLineCount(), 2);
    MailRowView recipient{};
    recipient.title = NewObject("Name")->AddComponent<UIText>();
    window->FillItem(0, recipient);
    EXPECT_EQ(Of(recipient.title), "Ab");
    ASSERT_EQ(window->recipientMarks->GetLength(), 2);

    // A row's toggle (its parent named by the row's index) marks one and moves the selection.
    GameObject* rowObject = NewObject("1");
    auto* toggle = NewObject("Toggle", rowObject)->AddComponent<NuvraEngine::UI::Toggle>();
    toggle->set_isOn(true);
    window->OnRecipientToggle(toggle);
    EXPECT_EQ(window->selectedIndex, 1);
    EXPECT_TRUE(window->recipientMarks->At(1));
    ASSERT_EQ(window->chosenNames->GetCount(), 1);
    EXPECT_EQ(Shown(window->chosenNames->Get(0)), "Cd");
    // A name that is no row index changes nothing.
    auto* stray = NewObject("Toggle", NewObject("x1"))->AddComponent<NuvraEngine::UI::Toggle>();
    window->OnRecipientToggle(stray);
    EXPECT_EQ(window->chosenNames->GetCount(), 1);

    // Select-all marks both, the second press none.
    window->OnSelectAll();
    EXPECT_TRUE(window->recipientMarks->At(0) && window->recipientMarks->At(1));
    window->OnSelectAll();
    EXPECT_FALSE(window->recipientMarks->At(0) || window->recipientMarks->At(1));

    window->chosenNames->Add(Utf8("Ab"));
    window->chosenNames->Add(Utf8("Cd"));
    window->OnConfirmRecipients();
    EXPECT_EQ(Shown(window->recipientInput->get_text()), "Ab;Cd");
    EXPECT_FALSE(Active(window->recipientPanel));
}

TEST_F(MailWindowTest, DeletingAndClaimingByTab)
{
    DeliverMails({{501, 300, 301, 1, 7}});
    DeliverItemMails({901, 902});
    Open();
    window->OnClaim();
    EXPECT_EQ(NextSent(), "8/11: 02 01 f5 01 00 00");
    window->SetTab(3);
    window->ShowDetail(1);
    window->OnClaim();
    EXPECT_EQ(NextSent(), "8/11: 04 01 86 03 00 00");
    window->OnClaimItemMail();
    EXPECT_EQ(NextSent(), "8/11: 04 01 86 03 00 00");
    // An item mail is removed by the server only.
    window->OnDelete();
    EXPECT_EQ(Tips().back(), "7:t210046");
    EXPECT_EQ(Box()->GetNoticeCount(), 2);
    // Read item mails without attachments: the first one.
    Box()->SetNoticeRead(1);
    Box()->SetNoticeRead(2);
    window->OnDeleteRead();
    EXPECT_EQ(NextSent(), "8/11: 04 01 85 03 00 00");
    EXPECT_EQ(Tips().back(), "7:t210552");
    // Its result removes it and redraws the tab.
    FrameWriter w;
    w.PutByte(4).PutByte(1).PutUInt32(901).PutByte(0);
    Deliver(11, w.Body());
    EXPECT_EQ(window->hasEntries, 1);
    // A system mail is deleted like a letter.
    window->SetTab(1);
    window->OnDelete();
    EXPECT_EQ(Box()->GetMailCount(), 0);
    EXPECT_EQ(Of(window->emptyText), "t20843");
}

// The letters' changes reach the registered window 104: the redraws while it is shown, the
// compose panel's close also while hidden; a window 104 the UI manager does not hold takes none,
// and a destroyed one leaves the letters' changes.
TEST_F(MailWindowTest, TheRegisteredWindowHearsTheLettersWhileShownAndNothingOnceDestroyed)
{
    texts.Set(632, "{0}: {1}");
    Open();
    window->SetTab(2);
    DeliverLetter(4, 630, 632, 77, 0, 1);
    NextSent();
    MailWindow* loose = NewObject("Loose")->AddComponent<MailWindow>();
    loose->bodyText = NewObject("LooseBody")->AddComponent<UIText>();
    loose->pendingBodyTextId = 632;
    loose->SetVisible(true);
    window->SetVisible(false);
    Box()->ShowFormattedInfo(2, Utf8("Iron Hand"));
    EXPECT_EQ(Of(window->bodyText).find("Iron Hand"), std::string::npos) << "hidden";
    EXPECT_EQ(Of(loose->bodyText), "");

    window->OpenCompose(1);
    ASSERT_TRUE(Active(window->composePanel));
    Box()->OnStateResult(0);
    EXPECT_FALSE(Active(window->composePanel)) << "an accepted mail closes the compose panel while hidden";

    window->SetVisible(true);
    Box()->ShowFormattedInfo(2, Utf8("Iron Hand"));
    EXPECT_EQ(Of(window->bodyText), "t20949: Iron Hand");

    const int32_t listening = ProfileWindowMgr::Changes().GetListenerCount();
    NuvraEngine::Object::DestroyImmediate(window);
    NuvraEngine::Object::DestroyImmediate(loose);
    EXPECT_EQ(ProfileWindowMgr::Changes().GetListenerCount(), listening - 2);
    Box()->ShowFormattedInfo(2, Utf8("Gone"));
    Box()->OnStateResult(0);
}

// Window 104's line adapter: the mail list scrolled through 50 lines has each pooled line show
// its mail's title and time; with window 104 not registered a fill leaves the line alone.
TEST_F(MailWindowTest, Window104LinesScrolledThrough50LinesShowTheirMails)
{
    std::vector<Mail> mails;
    for (int32_t i = 0; i < 50; ++i)
        mails.push_back({600 + i, 1000u + static_cast<uint32_t>(i), 2000, 0.01 * i, 0});
    DeliverMails(mails);
    LoopScrollList* list = window->systemMailList;
    GameObject* line = NewObject("Line", list->get_gameObject());
    line->AddComponent<Window104Line>();
    list->Configure(line, 4);
    list->EnsureInit();
    for (int32_t row = 0; row < list->GetRowCount(); ++row)
    {
        auto* adapter = list->GetRow(row)->GetComponent<Window104Line>();
        adapter->title = NewObject("Title", list->GetRow(row))->AddComponent<UIText>();
        adapter->time = NewObject("Time", list->GetRow(row))->AddComponent<UIText>();
    }
    Open();
    ASSERT_EQ(list->GetLineCount(), 50);
    auto title = [&](int32_t row) { return list->GetRow(row)->GetComponent<Window104Line>()->title; };
    for (int32_t first = 0; first + 4 <= 50; ++first)
    {
        list->ScrollToLine(first);
        for (int32_t row = 0; row < 4; ++row)
        {
            const int32_t shown = list->LineOfRow(row);
            ASSERT_EQ(shown, first + row);
            ASSERT_EQ(Of(title(row)), "t" + std::to_string(MailWindow::GetView(1, shown).titleTextId)) << "line " << shown;
            ASSERT_EQ(Of(list->GetRow(row)->GetComponent<Window104Line>()->time), "row 7+");
        }
    }

    UIMgr::ResetStatics();
    UIMgr::Attach(NewObject("OtherUIMgr"));
    title(0)->set_text(Utf8("kept"));
    list->GetRow(0)->GetComponent<Window104Line>()->Fill(3);
    EXPECT_EQ(Of(title(0)), "kept");
}
