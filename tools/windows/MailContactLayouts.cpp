#include "tools/windows/MailContactLayouts.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/events/PersistentListener.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Text.h"
#include "engine/scripting/api/core/Transform.h"
#include "game/features/contacts/ContactMgr.h"
#include "game/features/contacts/views/FriendWindow.h"
#include "game/features/profile/LetterRecords.h"
#include "game/features/profile/views/MailWindow.h"
#include "game/features/profile/views/Window104Line.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "tools/ui/UIPrefab.h"
#include "tools/windows/PrefabParts.h"

#include <cstring>

// Named apart: the library's sources are compiled in batches.
namespace mailcontactlayouts
{
using NuvraEngine::Vector2;
using L = MailContactLayout;
namespace UI = NuvraEngine::UI;

constexpr ColorRGBA32 kPanelTint{28, 32, 48, 255};
constexpr ColorRGBA32 kListTint{18, 20, 32, 255};
// Dark enough for the window's red "under a day" time to read on it.
constexpr ColorRGBA32 kRowTint{20, 24, 40, 255};
constexpr ColorRGBA32 kButtonTint{70, 90, 150, 255};
constexpr ColorRGBA32 kTitleColour{255, 220, 90, 255};
constexpr ColorRGBA32 kLineColour{255, 255, 255, 255};

LayoutField Text(const char* field, const char* child, Vector2 centre, Vector2 size, int32_t fontSize = 24,
                 ColorRGBA32 colour = kLineColour, const char* parent = "")
{
    LayoutField row{field, LayoutWidget::Text, child, centre, size};
    row.fontSize = fontSize;
    row.colour = colour;
    row.parent = parent;
    return row;
}

LayoutField Button(const char* child, Vector2 centre, Vector2 size, uint32_t caption, const char* call, const char* parent = "")
{
    LayoutField row{nullptr, LayoutWidget::Button, child, centre, size};
    row.tint = kButtonTint;
    row.fontSize = 26;
    row.captionText = caption;
    row.valueCall = call;
    row.parent = parent;
    return row;
}

LayoutLinePart LineText(const char* name, int parent, Vector2 centre, Vector2 size, int32_t fontSize)
{
    LayoutLinePart part{name, parent, LayoutWidget::Text, centre, size};
    part.fontSize = fontSize;
    part.colour = kLineColour;
    return part;
}

LayoutLinePart LineImage(const char* name, LayoutWidget kind, int parent, Vector2 centre, Vector2 size, ColorRGBA32 tint)
{
    LayoutLinePart part{name, parent, kind, centre, size};
    part.tint = tint;
    return part;
}

// The mail rows' parts, in this order.
enum MailRowPart : size_t
{
    kRowHighlight,
    kRowButton,
    kRowTitle,
    kRowTime,
    kRowMarker,
};

// A tab's list of mails under its panel.
LayoutField MailList(const char* field, const char* child, const char* panel)
{
    LayoutField list{field, LayoutWidget::List, child, {0.0f, 0.0f}, {380.0f, 420.0f}};
    list.parent = panel;
    list.tint = kListTint;
    list.lineHeight = 72.0f;
    list.poolSize = 6;
    list.lineItem = Runtime::ClassOf<Window104Line>();
    // The highlight is a frame round the row's button; the title and the time lie on the button,
    // the opened mark at its right.
    list.lineParts = {LineImage("Highlight", LayoutWidget::Image, -1, {0.0f, 0.0f}, {374.0f, 68.0f}, ColorRGBA32(230, 190, 80, 255)),
                      LineImage("Row", LayoutWidget::Button, -1, {0.0f, 0.0f}, {364.0f, 58.0f}, kRowTint),
                      LineText("Title", kRowButton, {-20.0f, 11.0f}, {300.0f, 30.0f}, 22),
                      LineText("Time", kRowButton, {-20.0f, -15.0f}, {300.0f, 24.0f}, 18),
                      LineImage("Opened", LayoutWidget::Image, kRowButton, {160.0f, 0.0f}, {14.0f, 14.0f}, ColorRGBA32(90, 190, 110, 255))};
    list.lineWire = [](System::Object* item, const UIPrefabParts& parts, const std::vector<size_t>& nodes) {
        auto* line = dynamic_cast<Window104Line*>(item);
        if (line == nullptr || nodes.size() <= kRowMarker)
            return;
        line->root = line->get_gameObject();
        line->highlight = parts.Get<UI::Image>(nodes[kRowHighlight])->get_gameObject();
        line->iconButton = parts.Get<UI::Button>(nodes[kRowButton]);
        line->title = parts.Get<UI::Text>(nodes[kRowTitle]);
        line->time = parts.Get<UI::Text>(nodes[kRowTime]);
        line->marker = parts.Get<UI::Image>(nodes[kRowMarker])->get_gameObject();
    };
    return list;
}

// The attachment slots' parts, in this order: the slot (its root's name tells the window it is
// one), its icon's button and the icon, the count.
enum SlotPart : size_t
{
    kSlotRoot,
    kSlotButton,
    kSlotIcon,
    kSlotCount,
};

LayoutField AttachmentList(const char* field, const char* child)
{
    LayoutField list{field, LayoutWidget::List, child, {0.0f, -95.0f}, {300.0f, 120.0f}};
    list.tint = kListTint;
    list.lineHeight = 58.0f;
    list.poolSize = 4;
    list.parent = MailWindow::kContentName;
    list.lineItem = Runtime::ClassOf<Window104Line>();
    list.lineParts = {LayoutLinePart{MailWindow::kAttachmentSlotName, -1, LayoutWidget::Node, {0.0f, 0.0f}, {280.0f, 54.0f}},
                      LineImage("Slot", LayoutWidget::Button, kSlotRoot, {-100.0f, 0.0f}, {50.0f, 50.0f}, ColorRGBA32(90, 70, 40, 255)),
                      LineImage(MailWindow::kSlotIconName, LayoutWidget::Image, kSlotButton, {0.0f, 0.0f}, {42.0f, 42.0f},
                                ColorRGBA32(255, 255, 255, 255)),
                      LineText("Count", kSlotRoot, {40.0f, 0.0f}, {180.0f, 40.0f}, 24)};
    list.lineWire = [](System::Object* item, const UIPrefabParts& parts, const std::vector<size_t>& nodes) {
        auto* line = dynamic_cast<Window104Line*>(item);
        if (line == nullptr || nodes.size() <= kSlotCount)
            return;
        line->root = parts.Node(nodes[kSlotRoot]);
        line->iconButton = parts.Get<UI::Button>(nodes[kSlotButton]);
        line->title = parts.Get<UI::Text>(nodes[kSlotCount]);
    };
    return list;
}

// The tabs: their buttons, their selection marks and the panels that hold their lists.
constexpr const char* kTabNames[MailWindow::kTabCount] = {"Tab1", "Tab2", "Tab3"};
constexpr const char* kTabMarkNames[MailWindow::kTabCount] = {"Tab1Mark", "Tab2Mark", "Tab3Mark"};
constexpr const char* kTabPanelNames[MailWindow::kTabCount] = {"MailPanel", "LetterPanel", "ItemMailPanel"};
constexpr ColorRGBA32 kTabTint{20, 24, 40, 255};
// The compose panel's inputs and their hints (the texts the window shows while they are empty).
constexpr const char* kRecipientInputName = "RecipientInput";
constexpr const char* kRecipientHintName = "RecipientHint";
constexpr const char* kContentInputName = "ContentInput";
constexpr const char* kContentHintName = "ContentHint";
constexpr const char* kComposeName = "Compose";
constexpr const char* kRecipientsName = "Recipients";

// A button whose click calls the window's method with a number (a tab, a panel's type).
LayoutField NumberButton(const char* child, Vector2 centre, Vector2 size, uint32_t caption, const char* call, int32_t argument,
                         const char* parent = "")
{
    LayoutField row = Button(child, centre, size, caption, call, parent);
    row.callArgument = argument;
    return row;
}

LayoutField Input(const char* field, const char* child, Vector2 centre, Vector2 size, const char* parent)
{
    LayoutField input{field, LayoutWidget::Input, child, centre, size};
    input.parent = parent;
    input.tint = kListTint;
    input.fontSize = 22;
    return input;
}

// The recipient rows' parts, in this order: the highlight, the pick toggle (a child of the line,
// whose name is the row's number) and the friend's name over it.
enum RecipientPart : size_t
{
    kPickHighlight,
    kPickToggle,
    kPickName,
};

// The stored call of a recipient row's toggle: the window's OnRecipientToggle with the toggle.
void StoreRecipientToggleCall(NuvraEngine::UI::Toggle* toggle, NuvraEngine::Object* window)
{
    auto* stored = Runtime::New<NuvraEngine::Events::PersistentListener>();
    stored->Set(window, System::String::NewUtf8("OnRecipientToggle"), NuvraEngine::Events::ListenerArgumentMode::ObjectArgument);
    stored->get_arguments()->set_objectArgument(toggle);
    stored->get_arguments()->set_objectArgumentAssemblyTypeName(System::String::NewUtf8("NuvraEngine.UI.Toggle, NuvraEngine.UI"));
    toggle->get_onValueChanged()->GetPersistentListeners()->AddListener(stored);
    toggle->get_onValueChanged()->OnAfterDeserialize();
}

LayoutField RecipientList()
{
    LayoutField list{"recipientList", LayoutWidget::List, "RecipientList", {0.0f, 5.0f}, {520.0f, 250.0f}};
    list.parent = kRecipientsName;
    list.tint = kListTint;
    list.lineHeight = 56.0f;
    list.poolSize = 5;
    list.lineItem = Runtime::ClassOf<Window104Line>();
    // The toggle spans the row, the name its caption; picked, its check fills it in the buttons'
    // colour.
    LayoutLinePart pick{"Pick", -1, LayoutWidget::Toggle, {0.0f, 0.0f}, {500.0f, 48.0f}};
    pick.tint = kRowTint;
    pick.colour = kButtonTint;
    list.lineParts = {LineImage("Highlight", LayoutWidget::Image, -1, {0.0f, 0.0f}, {514.0f, 54.0f}, ColorRGBA32(230, 190, 80, 255)), pick,
                      LineText("Name", kPickToggle, {0.0f, 0.0f}, {460.0f, 40.0f}, 24)};
    list.lineWire = [](System::Object* item, const UIPrefabParts& parts, const std::vector<size_t>& nodes) {
        auto* line = dynamic_cast<Window104Line*>(item);
        if (line == nullptr || nodes.size() <= kPickName)
            return;
        line->root = line->get_gameObject();
        line->highlight = parts.Get<UI::Image>(nodes[kPickHighlight])->get_gameObject();
        line->toggle = parts.Get<UI::Toggle>(nodes[kPickToggle]);
        line->title = parts.Get<UI::Text>(nodes[kPickName]);
        if (auto* window = dynamic_cast<NuvraEngine::Object*>(parts.Find(0, Runtime::ClassOf<MailWindow>())))
            StoreRecipientToggleCall(line->toggle, window);
    };
    return list;
}

WindowLayout Mail()
{
    using W = MailWindow;
    LayoutField panel{nullptr, LayoutWidget::Plate, "Panel", {0.0f, 0.0f}, {900.0f, 510.0f}};
    panel.tint = kPanelTint;
    LayoutField title = Text(nullptr, "Heading", {-350.0f, 220.0f}, {180.0f, 50.0f}, 32, kTitleColour);
    title.labelText = L::kMailTitleText;
    std::vector<LayoutField> rows = {panel, title, Button("Close", {370.0f, 220.0f}, {140.0f, 50.0f}, L::kCloseText, "OnClose")};
    // The shown mail on the right, under the tabs' panels (the letters' reply lies on it).
    rows.push_back(LayoutField{nullptr, LayoutWidget::Node, W::kContentName, {215.0f, -30.0f}, {440.0f, 420.0f}});
    LayoutField detail{nullptr, LayoutWidget::Image, "DetailPlate", {0.0f, 0.0f}, {440.0f, 420.0f}};
    detail.tint = kListTint;
    detail.parent = W::kContentName;
    rows.push_back(detail);
    // The shown mail's texts on the detail's plate (a panel over it hides them with it).
    rows.push_back(Text("titleText", "Title", {0.0f, 170.0f}, {420.0f, 44.0f}, 28, kTitleColour, "DetailPlate"));
    rows.push_back(Text("timeText", "Time", {0.0f, 130.0f}, {420.0f, 30.0f}, 20, kLineColour, "DetailPlate"));
    rows.push_back(Text("bodyText", "Body", {0.0f, 55.0f}, {420.0f, 110.0f}, 22, kLineColour, "DetailPlate"));
    // The mails' and the parcels' attachments in the same place: the window shows the one of its
    // tab.
    rows.push_back(AttachmentList("systemAttachmentList", "Attachments"));
    rows.push_back(AttachmentList("itemAttachmentList", "ParcelSlots"));
    LayoutField controlsA{"entryControlsA", LayoutWidget::Node, "ControlsA", {105.0f, -175.0f}, {180.0f, 56.0f}};
    controlsA.parent = W::kContentName;
    LayoutField controlsB{"entryControlsB", LayoutWidget::Node, "ControlsB", {-105.0f, -175.0f}, {180.0f, 56.0f}};
    controlsB.parent = W::kContentName;
    rows.push_back(controlsA);
    rows.push_back(Button("Claim", {0.0f, 0.0f}, {170.0f, 52.0f}, L::kClaimText, "OnClaim", "ControlsA"));
    rows.push_back(controlsB);
    rows.push_back(Button("Delete", {0.0f, 0.0f}, {170.0f, 52.0f}, L::kDeleteText, "OnDelete", "ControlsB"));
    // A tab a kind of mail: its button (SetTab with the tab's number) with its selection mark and
    // the panel of its list.
    for (int32_t i = 0; i < W::kTabCount; ++i)
    {
        LayoutField tab = NumberButton(kTabNames[i], {-175.0f + 150.0f * static_cast<float>(i), 220.0f}, {140.0f, 50.0f}, L::kTabTexts[i],
                                       "SetTab", i + 1);
        tab.tint = kTabTint;
        tab.fontSize = 22;
        rows.push_back(tab);
        LayoutField mark{nullptr, LayoutWidget::Image, kTabMarkNames[i], {0.0f, -22.0f}, {140.0f, 6.0f}};
        mark.tint = kTitleColour;
        mark.parent = kTabNames[i];
        rows.push_back(mark);
        rows.push_back(LayoutField{nullptr, LayoutWidget::Node, kTabPanelNames[i], {-235.0f, -30.0f}, {380.0f, 420.0f}});
    }
    // The new letter (OpenCompose 1) between the tabs and the close button.
    LayoutField write = NumberButton("Write", {248.0f, 220.0f}, {96.0f, 50.0f}, L::kWriteText, "OpenCompose", 1);
    write.fontSize = 22;
    rows.push_back(write);
    rows.push_back(MailList("systemMailList", "MailList", kTabPanelNames[0]));
    rows.push_back(MailList("noticeList", "LetterList", kTabPanelNames[1]));
    rows.push_back(MailList("itemMailList", "ItemMailList", kTabPanelNames[2]));
    rows.push_back(Text("emptyText", "Empty", {0.0f, 0.0f}, {600.0f, 50.0f}, 26));
    // A player's letter is answered (OpenCompose 3) from the letters' panel, its reply part (the
    // window shows it for letters of players), above the claim's place on the detail's side.
    // Hidden until a player's letter shows, it carries its caption's text itself.
    LayoutField reply = NumberButton(W::kReplyPartName, {555.0f, -115.0f}, {170.0f, 52.0f}, L::kReplyText, "OpenCompose", 3, kTabPanelNames[1]);
    reply.hidden = true;
    reply.captionShown = LayoutRowText(MailContactTextRows(), L::kReplyText);
    rows.push_back(reply);

    // The compose panel over the window below its header (the window hides it as it shows):
    // its title, the recipient's input with the friends' choice (OpenCompose 2), the letter's
    // input, the send and the close (CloseCompose 1).
    LayoutField compose{"composePanel", LayoutWidget::Plate, kComposeName, {0.0f, -33.0f}, {900.0f, 444.0f}};
    compose.tint = kRowTint;
    rows.push_back(compose);
    rows.push_back(Text(nullptr, W::kComposeTitleName, {0.0f, 165.0f}, {600.0f, 44.0f}, 28, kTitleColour, kComposeName));
    rows.push_back(Input("recipientInput", kRecipientInputName, {-90.0f, 100.0f}, {480.0f, 50.0f}, kComposeName));
    rows.push_back(Text(nullptr, kRecipientHintName, {0.0f, 0.0f}, {460.0f, 42.0f}, 22, ColorRGBA32(175, 178, 195, 255), kRecipientInputName));
    rows.push_back(NumberButton("Choose", {250.0f, 100.0f}, {160.0f, 50.0f}, L::kChooseText, "OpenCompose", 2, kComposeName));
    rows.push_back(Input("contentInput", kContentInputName, {0.0f, -10.0f}, {700.0f, 130.0f}, kComposeName));
    rows.push_back(Text(nullptr, kContentHintName, {0.0f, 0.0f}, {680.0f, 120.0f}, 22, ColorRGBA32(175, 178, 195, 255), kContentInputName));
    rows.push_back(Button("Send", {-130.0f, -160.0f}, {200.0f, 54.0f}, L::kSendText, "OnSend", kComposeName));
    rows.push_back(NumberButton("ComposeClose", {130.0f, -160.0f}, {200.0f, 54.0f}, L::kCloseText, "CloseCompose", 1, kComposeName));

    // The recipient panel in the compose panel's place, over it: a row a friend, its pick toggle and name; the
    // select-all, the confirm and the close (CloseCompose 2).
    LayoutField recipients{"recipientPanel", LayoutWidget::Plate, kRecipientsName, {0.0f, -33.0f}, {900.0f, 444.0f}};
    recipients.tint = kPanelTint;
    rows.push_back(recipients);
    LayoutField heading = Text(nullptr, "RecipientsTitle", {0.0f, 170.0f}, {540.0f, 44.0f}, 28, kTitleColour, kRecipientsName);
    heading.labelText = L::kRecipientsTitleText;
    rows.push_back(heading);
    rows.push_back(RecipientList());
    rows.push_back(Button("SelectAll", {-180.0f, -165.0f}, {160.0f, 54.0f}, L::kSelectAllText, "OnSelectAll", kRecipientsName));
    rows.push_back(Button("Confirm", {0.0f, -165.0f}, {160.0f, 54.0f}, L::kConfirmText, "OnConfirmRecipients", kRecipientsName));
    rows.push_back(NumberButton("RecipientsClose", {180.0f, -165.0f}, {160.0f, 54.0f}, L::kCloseText, "CloseCompose", 2, kRecipientsName));
    return WindowLayout{"UI104Mail", Runtime::ClassOf<MailWindow>(), rows};
}

// A contact row's parts, in this order; a line holds two rows, the second's parts after the
// first's.
enum ContactPart : size_t
{
    kCell,
    kPlate,
    kHead,
    kName,
    kInfo,
    kHeart,
    kIntimacy,
    kStatus,
    kRequest,
    kRequestText,
    kAccept,
    kAcceptLabel,
    kReject,
    kRejectLabel,
    kOnline,
    kStateText,
    kGift,
    kGiftLabel,
    kContactParts,
};

// Which tab's list a row is of: each list's rows hold the buttons its tab fills.
enum class ContactRows
{
    Friends,
    Claims,
    Search,
};

std::vector<LayoutLinePart> ContactRowParts(float x, int base, ContactRows kind)
{
    const auto at = [base](ContactPart part) { return base + static_cast<int>(part); };
    const ColorRGBA32 buttonTint = kButtonTint;
    // A button the tab does not fill is an empty node in its place (its row view holds none).
    // Friends: the request marker (the status's first child) holds the accept and reject buttons,
    // shown for a request received; the online state (its second child) the time since the
    // contact was last seen; the gift button under them. Claims: the claim button in the marker's
    // place over the gift's line. Search: the add button, or the cancel of a request sent, in the
    // gift's place.
    const bool friends = kind == ContactRows::Friends;
    const LayoutWidget accept = kind == ContactRows::Search ? LayoutWidget::Node : LayoutWidget::Button;
    const Vector2 acceptAt = friends ? Vector2{-38.0f, 4.0f} : Vector2{0.0f, -36.0f};
    const Vector2 acceptSize = friends ? Vector2{72.0f, 36.0f} : Vector2{140.0f, 36.0f};
    const bool search = kind == ContactRows::Search;
    return {LayoutLinePart{"Cell", -1, LayoutWidget::Node, {x, 0.0f}, {440.0f, 120.0f}},
            LineImage("Plate", LayoutWidget::Button, at(kCell), {0.0f, 0.0f}, {436.0f, 116.0f}, kRowTint),
            LineImage("Head", LayoutWidget::Image, at(kPlate), {-168.0f, 0.0f}, {84.0f, 84.0f}, ColorRGBA32(255, 255, 255, 255)),
            LineText("Name", at(kPlate), {-30.0f, 30.0f}, {180.0f, 32.0f}, 24),
            LineText("Info", at(kPlate), {-30.0f, -4.0f}, {180.0f, 26.0f}, 18),
            LineImage("Heart", LayoutWidget::Image, at(kPlate), {-62.0f, -34.0f}, {16.0f, 16.0f}, ColorRGBA32(230, 90, 120, 255)),
            LineText("Intimacy", at(kPlate), {-20.0f, -34.0f}, {60.0f, 24.0f}, 18),
            LayoutLinePart{"Status", at(kPlate), LayoutWidget::Node, {135.0f, 0.0f}, {150.0f, 112.0f}},
            LayoutLinePart{"Request", at(kStatus), LayoutWidget::Node, {0.0f, 0.0f}, {150.0f, 112.0f}},
            LineText("RequestText", at(kRequest), {0.0f, 40.0f}, {150.0f, 26.0f}, 18),
            LineImage("Accept", accept, at(kRequest), acceptAt, acceptSize, buttonTint),
            LineText("AcceptLabel", at(kAccept), {0.0f, 0.0f}, {acceptSize.x - 2.0f, 32.0f}, 16),
            LineImage("Reject", friends || search ? LayoutWidget::Button : LayoutWidget::Node, search ? at(kPlate) : at(kRequest),
                      search ? Vector2{135.0f, -36.0f} : Vector2{38.0f, 4.0f}, search ? Vector2{140.0f, 36.0f} : Vector2{72.0f, 36.0f},
                      buttonTint),
            LineText("RejectLabel", at(kReject), {0.0f, 0.0f}, {search ? 136.0f : 70.0f, 32.0f}, search ? 18 : 16),
            LayoutLinePart{"Online", at(kStatus), LayoutWidget::Node, {0.0f, 30.0f}, {150.0f, 30.0f}},
            LineText("State", at(kOnline), {0.0f, 0.0f}, {150.0f, 28.0f}, 18),
            LineImage("Gift", friends || search ? LayoutWidget::Button : LayoutWidget::Node, at(kPlate), {135.0f, -36.0f}, {140.0f, 36.0f},
                      buttonTint),
            LineText("GiftLabel", at(kGift), {0.0f, 0.0f}, {136.0f, 32.0f}, 18)};
}

FriendRowView ContactRowView(const UIPrefabParts& parts, const std::vector<size_t>& nodes, size_t base)
{
    const auto node = [&](ContactPart part) { return nodes[base + part]; };
    FriendRowView view{};
    view.itemRoot = parts.Node(node(kCell));
    view.rowButton = parts.Get<UI::Button>(node(kPlate));
    view.headImage = parts.Get<UI::Image>(node(kHead));
    view.nameText = parts.Get<UI::Text>(node(kName));
    view.infoText = parts.Get<UI::Text>(node(kInfo));
    view.intimacyText = parts.Get<UI::Text>(node(kIntimacy));
    view.statusRoot = parts.Node(node(kStatus))->get_transform();
    view.stateText = parts.Get<UI::Text>(node(kStateText));
    view.buttonA = parts.Get<UI::Button>(node(kAccept));
    view.buttonB = parts.Get<UI::Button>(node(kReject));
    view.buttonC = parts.Get<UI::Button>(node(kGift));
    return view;
}

// A tab's list of contacts, two a line, in the place the tabs' lists share.
LayoutField ContactList(const char* field, const char* child, const char* controls, ContactRows kind)
{
    LayoutField list{field, LayoutWidget::List, child, {0.0f, -60.0f}, {900.0f, 350.0f}};
    list.parent = controls;
    list.tint = kListTint;
    list.lineHeight = 126.0f;
    list.poolSize = 5;
    list.lineItem = Runtime::ClassOf<FriendRowItem>();
    list.lineParts = ContactRowParts(-225.0f, 0, kind);
    for (LayoutLinePart& part : ContactRowParts(225.0f, kContactParts, kind))
        list.lineParts.push_back(std::move(part));
    list.lineWire = [](System::Object* item, const UIPrefabParts& parts, const std::vector<size_t>& nodes) {
        auto* line = dynamic_cast<FriendRowItem*>(item);
        if (line == nullptr || nodes.size() < 2 * kContactParts)
            return;
        line->rows = System::ArrayOf<FriendRowView>::New(2);
        line->rows->At(0) = ContactRowView(parts, nodes, 0);
        line->rows->At(1) = ContactRowView(parts, nodes, kContactParts);
    };
    return list;
}

// The controls of tab i + 1 (its action root: shown while the tab is selected), each spanning
// the panel so that their rows are placed on the window's own points.
constexpr const char* kDetailName = "FriendDetail";
constexpr float kDetailModelScale = 72.0f;
constexpr const char* kTabControlNames[FriendWindow::kTabCount] = {"FriendControls", "ClaimControls", "SearchControls",
                                                                   "ProfileControls"};

LayoutField Controls(int32_t tab)
{
    LayoutField controls{nullptr, LayoutWidget::Node, kTabControlNames[tab], {0.0f, 0.0f}, {940.0f, 520.0f}};
    return controls;
}

LayoutField Under(LayoutField row, const char* parent)
{
    row.parent = parent;
    return row;
}

// A button of a value call whose label is the window's own text over it.
LayoutField LabelledButton(const char* child, Vector2 centre, Vector2 size, const char* call, int32_t argument, const char* parent)
{
    LayoutField row = Button(child, centre, size, 0, call, parent);
    row.callArgument = argument;
    return row;
}

WindowLayout Friend()
{
    LayoutField panel{nullptr, LayoutWidget::Plate, "Panel", {0.0f, 0.0f}, {940.0f, 520.0f}};
    panel.tint = kPanelTint;
    LayoutField title = Text(nullptr, "Heading", {-330.0f, 225.0f}, {240.0f, 50.0f}, 32, kTitleColour);
    title.labelText = L::kFriendsTitleText;
    std::vector<LayoutField> rows = {panel, title};
    // The four tabs under the heading, each with its selected mark; a tap on tab i shows tab i + 1
    // (SetTab with the tab's number).
    LayoutField tabs{"tabButtons", LayoutWidget::Button, "Tab", {-330.0f, 168.0f}, {190.0f, 42.0f}};
    tabs.tint = kButtonTint;
    tabs.fontSize = 22;
    tabs.cellCount = FriendWindow::kTabCount;
    tabs.cellStep = {205.0f, 0.0f};
    tabs.valueCall = "SetTab";
    tabs.callArgument = 1;
    tabs.cellArguments = true;
    tabs.cellTexts = {L::kFriendTabTexts[0], L::kFriendTabTexts[1], L::kFriendTabTexts[2], L::kFriendTabTexts[3]};
    LayoutCellPart mark{"Mark", -1, LayoutWidget::Image, {0.0f, -18.0f}, {170.0f, 5.0f}, "highlight"};
    mark.tint = kTitleColour;
    tabs.cellParts = {mark};
    rows.push_back(tabs);
    // Tab 1: the sort toggle (OnToggle 1) under its label, the gift to all and the contacts.
    rows.push_back(Controls(0));
    rows.push_back(LabelledButton("SortToggle", {-90.0f, 225.0f}, {220.0f, 44.0f}, "OnToggle", 1, kTabControlNames[0]));
    rows.push_back(Text("sortLabel", "Sort", {0.0f, 0.0f}, {210.0f, 40.0f}, 22, kLineColour, "SortToggle"));
    rows.push_back(Button("GiftAll", {180.0f, 225.0f}, {220.0f, 50.0f}, L::kGiftAllText, "GiftAll", kTabControlNames[0]));
    rows.push_back(ContactList("friendList", "FriendList", kTabControlNames[0], ContactRows::Friends));
    // Tab 2: the gifts left to claim today, the claim to all (ClaimAll) and the contacts with a
    // gift to claim.
    rows.push_back(Controls(1));
    rows.push_back(Text(nullptr, FriendWindow::kClaimSummaryName, {-50.0f, 225.0f}, {320.0f, 40.0f}, 22, kLineColour,
                        kTabControlNames[1]));
    rows.push_back(Button("ClaimAll", {215.0f, 225.0f}, {190.0f, 50.0f}, FriendWindow::kClaimAllText, "ClaimAll", kTabControlNames[1]));
    rows.push_back(ContactList("claimList", "ClaimList", kTabControlNames[1], ContactRows::Claims));
    // Tab 3: the search mode's toggle (OnToggle 2) under its label, the input, the search and the
    // suggested players.
    rows.push_back(Controls(2));
    rows.push_back(LabelledButton("SearchMode", {-115.0f, 225.0f}, {180.0f, 44.0f}, "OnToggle", 2, kTabControlNames[2]));
    rows.push_back(Text("searchModeLabel", "SearchModeLabel", {0.0f, 0.0f}, {170.0f, 40.0f}, 22, kLineColour, "SearchMode"));
    LayoutField input{"searchInput", LayoutWidget::Input, "SearchInput", {95.0f, 225.0f}, {220.0f, 44.0f}};
    input.parent = kTabControlNames[2];
    input.tint = kListTint;
    input.fontSize = 22;
    rows.push_back(input);
    rows.push_back(Button("Search", {262.0f, 225.0f}, {100.0f, 44.0f}, L::kSearchText, "OnSearch", kTabControlNames[2]));
    rows.push_back(ContactList("searchList", "SearchList", kTabControlNames[2], ContactRows::Search));
    // Tab 4: the player's own profile: the model's place and the three group names under their
    // headings, and their save.
    rows.push_back(Controls(3));
    LayoutField model{"profileModelRoot", LayoutWidget::Rect, "ProfileModel", {-250.0f, -220.0f}, {300.0f, 320.0f}};
    model.parent = kTabControlNames[3];
    rows.push_back(model);
    const char* fields[3] = {"profileText1", "profileText2", "profileText3"};
    const char* children[3] = {"GroupName1", "GroupName2", "GroupName3"};
    for (int32_t i = 0; i < 3; ++i)
    {
        const float y = 95.0f - 95.0f * float(i);
        LayoutField heading = Text(nullptr, L::kProfileHeadingNames[i], {150.0f, y}, {400.0f, 34.0f}, 22, kTitleColour, kTabControlNames[3]);
        heading.labelText = L::kProfileHeadingTexts[i];
        rows.push_back(heading);
        LayoutField name{nullptr, LayoutWidget::Plate, children[i], {150.0f, y - 40.0f}, {400.0f, 40.0f}};
        name.tint = kRowTint;
        name.parent = kTabControlNames[3];
        rows.push_back(name);
        rows.push_back(Text(fields[i], (std::string(children[i]) + "Text").c_str(), {0.0f, 0.0f}, {390.0f, 36.0f}, 22, kLineColour, children[i]));
    }
    rows.push_back(Button("Save", {250.0f, -200.0f}, {200.0f, 50.0f}, L::kSaveText, "SaveProfile", kTabControlNames[3]));
    rows.push_back(Button("Close", {390.0f, 225.0f}, {140.0f, 50.0f}, L::kCloseText, "OnClose"));
    rows.push_back(Text("messageText", "Message", {0.0f, -60.0f}, {600.0f, 50.0f}, 26));
    // The detail panel over the lists (a row's tap shows it for a friend): its title, the
    // friend's name, intimacy level, progress and bar on the left, the friend's three group
    // names on the right, the model's place and the player card's button (hidden at first, it
    // carries its caption's text itself).
    using F = FriendWindow;
    LayoutField detail{"detailPanel", LayoutWidget::Plate, kDetailName, {0.0f, -60.0f}, {920.0f, 370.0f}};
    detail.tint = kRowTint;
    detail.hidden = true;
    rows.push_back(detail);
    rows.push_back(Text(nullptr, F::kDetailTitleName, {0.0f, 150.0f}, {600.0f, 40.0f}, 28, kTitleColour, kDetailName));
    rows.push_back(Text(nullptr, F::kDetailNameName, {-220.0f, 90.0f}, {400.0f, 36.0f}, 26, kLineColour, kDetailName));
    // The friendship level and its progress, each right of its label (the labels carry their
    // texts: the panel is hidden as the window loads).
    LayoutField levelLabel = Text(nullptr, "BondLevelLabel", {-300.0f, 45.0f}, {200.0f, 30.0f}, 20, kTitleColour, kDetailName);
    levelLabel.labelText = L::kBondLevelLabelText;
    levelLabel.labelShown = LayoutRowText(MailContactTextRows(), L::kBondLevelLabelText);
    rows.push_back(levelLabel);
    rows.push_back(Text(nullptr, F::kDetailLevelName, {-140.0f, 45.0f}, {120.0f, 30.0f}, 22, kLineColour, kDetailName));
    LayoutField progressLabel = Text(nullptr, "BondProgressLabel", {-300.0f, 5.0f}, {200.0f, 30.0f}, 20, kTitleColour, kDetailName);
    progressLabel.labelText = L::kBondProgressLabelText;
    progressLabel.labelShown = LayoutRowText(MailContactTextRows(), L::kBondProgressLabelText);
    rows.push_back(progressLabel);
    rows.push_back(Text(nullptr, F::kDetailProgressName, {-140.0f, 5.0f}, {120.0f, 30.0f}, 20, kLineColour, kDetailName));
    LayoutField bar{nullptr, LayoutWidget::Slider, F::kDetailBarName, {-220.0f, -35.0f}, {360.0f, 18.0f}};
    bar.tint = kListTint;
    bar.colour = ColorRGBA32(230, 90, 120, 255);
    bar.parent = kDetailName;
    rows.push_back(bar);
    for (int32_t i = 0; i < 3; ++i)
        rows.push_back(Text(nullptr, F::kDetailTextNames[i], {220.0f, 90.0f - 50.0f * static_cast<float>(i)}, {420.0f, 36.0f}, 22, kLineColour,
                            kDetailName));
    LayoutField detailModel{"detailModelRoot", LayoutWidget::Rect, "DetailModel", {-220.0f, -180.0f}, {300.0f, 100.0f}};
    detailModel.parent = kDetailName;
    rows.push_back(detailModel);
    LayoutField card = Button("PlayerCard", {220.0f, -130.0f}, {220.0f, 50.0f}, L::kPlayerCardText, "RequestSelectedPlayerInfo", kDetailName);
    card.captionShown = LayoutRowText(MailContactTextRows(), L::kPlayerCardText);
    rows.push_back(card);
    WindowLayout layout{"UI105Friend", Runtime::ClassOf<FriendWindow>(), rows};
    // Each tab's controls are its action root, found under the window by name.
    layout.values = [](System::Object* made) {
        auto* window = dynamic_cast<FriendWindow*>(made);
        if (window == nullptr || window->tabButtons == nullptr)
            return;
        for (int32_t i = 0; i < FriendWindow::kTabCount && i < window->tabButtons->GetLength(); ++i)
            if (NuvraEngine::Transform* controls = window->get_transform()->Find(System::String::NewUtf8(kTabControlNames[i])))
                window->tabButtons->At(i).actionRoot = controls->get_gameObject();
        // The models' places (their feet): the profile's full size, the friend's smaller under
        // the intimacy bar.
        prefabparts::PoseModelChild(window, (std::string(kTabControlNames[3]) + "/ProfileModel").c_str());
        prefabparts::PoseModelChild(window, (std::string(kDetailName) + "/DetailModel").c_str(), kDetailModelScale);
    };
    return layout;
}

int64_t Bits(double value)
{
    int64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

MailRecord DemoMail(int32_t serverId, uint32_t title, uint32_t body, double sent, uint16_t item, uint32_t count)
{
    MailRecord mail{};
    mail.byte0 = 0;
    mail.value0 = static_cast<int32_t>(title);
    mail.serverId = serverId;
    mail.value1 = Bits(sent);
    mail.header.value = body;
    mail.attachments[0] = Attachment{item, count};
    return mail;
}
} // namespace mailcontactlayouts

UIPrefabSpec MailWindowPrefab()
{
    namespace M = mailcontactlayouts;
    UIPrefabSpec prefab = WindowLayoutPrefab(M::Mail());
    const auto nodeNamed = [&prefab](const std::string& name) {
        for (size_t i = 0; i < prefab.nodes.size(); ++i)
            if (prefab.nodes[i].name == name)
                return static_cast<int>(i);
        return -1;
    };
    struct TabNodes
    {
        int caption, mark, panel;
    };
    std::vector<TabNodes> tabs;
    for (int32_t i = 0; i < MailWindow::kTabCount; ++i)
        tabs.push_back({nodeNamed(std::string(M::kTabNames[i]) + "Caption"), nodeNamed(M::kTabMarkNames[i]), nodeNamed(M::kTabPanelNames[i])});
    // The compose inputs' hints: the texts they show while empty (the reply's recipient is its
    // hint).
    const int hints[2][2] = {{nodeNamed(M::kRecipientInputName), nodeNamed(M::kRecipientHintName)},
                             {nodeNamed(M::kContentInputName), nodeNamed(M::kContentHintName)}};
    // The window colours a tab's caption, shows its mark while it is selected and its panel while
    // it is selected and has mail.
    UIComponentSpec& window = prefab.nodes[0].components.back();
    window.setup = [laid = window.setup, tabs, hints](System::Object* made, const UIPrefabParts& parts) {
        laid(made, parts);
        auto* mail = dynamic_cast<MailWindow*>(made);
        if (mail == nullptr)
            return;
        for (const auto& [input, hint] : hints)
            parts.Get<NuvraEngine::UI::InputField>(static_cast<size_t>(input))->set_emptyHint(parts.Get<NuvraEngine::UI::Text>(static_cast<size_t>(hint)));
        mail->tabButtons = System::ArrayOf<MailTabButton>::New(MailWindow::kTabCount);
        for (int32_t i = 0; i < MailWindow::kTabCount; ++i)
        {
            const TabNodes& tab = tabs[static_cast<size_t>(i)];
            MailTabButton& button = mail->tabButtons->At(i);
            button.label = parts.Get<NuvraEngine::UI::Text>(static_cast<size_t>(tab.caption));
            button.highlight = parts.Get<NuvraEngine::UI::Image>(static_cast<size_t>(tab.mark));
            button.icon = nullptr;
            button.panel = parts.Node(static_cast<size_t>(tab.panel));
        }
    };
    return prefab;
}
WindowLayout FriendWindowLayout() { return mailcontactlayouts::Friend(); }

std::vector<WindowLayout> MailContactLayouts() { return {FriendWindowLayout()}; }
std::vector<UIPrefabSpec> MailContactPrefabs() { return {MailWindowPrefab()}; }

std::vector<std::pair<uint32_t, std::u16string>> MailContactTextRows()
{
    using L = MailContactLayout;
    // The texts window 105 reads by number: its gift button's two states, the times since a
    // contact was last seen and the classes' names.
    constexpr uint32_t kGiftSendText = 20902;
    constexpr uint32_t kGiftSentText = 20903;
    constexpr uint32_t kLastSeenMonthsText = 210218;
    constexpr uint32_t kLastSeenDaysText = 21090;
    constexpr uint32_t kLastSeenHoursText = 21089;
    constexpr uint32_t kLastSeenMinutesText = 210217;
    constexpr uint32_t kLastSeenNowText = 21144;
    constexpr uint32_t kClassTextBase = 59001;
    // The detail panel's title (its progress is the shared count text 20146), and the friend's
    // group names it shows for none saved.
    constexpr uint32_t kDetailTitleText = 20905;
    constexpr uint32_t kNoDetailTexts[3] = {21258, 21256, 21257};
    // The profile's group names before the player saves any.
    constexpr uint32_t kDefaultGroupNameTexts[3] = {20898, 20900, 20901};
    return {{L::kBondLevelLabelText, u"Bond level"},
            {L::kBondProgressLabelText, u"Bond"},
            {MailWindow::kEmptyText, u"No mail"},
            {MailWindow::kDetailTimeText, u"Days left: {0}"},
            {MailWindow::kRowTimeText, u"{0} days left"},
            {L::kMailTitleText, u"Mail"},
            {L::kCloseText, u"Close"},
            {L::kDeleteText, u"Delete"},
            {L::kClaimText, u"Claim"},
            {L::kTabTexts[0], u"Notices"},
            {L::kTabTexts[1], u"Letters"},
            {L::kTabTexts[2], u"Parcels"},
            {L::kWriteText, u"Write"},
            {L::kChooseText, u"Friends"},
            {L::kSendText, u"Send"},
            {L::kSelectAllText, u"All"},
            {L::kConfirmText, u"Done"},
            {L::kReplyText, u"Reply"},
            {L::kRecipientsTitleText, u"Send to"},
            {MailWindow::kComposeTitleText, u"A new letter"},
            {MailWindow::kNoRecipientText, u"Who is it for?"},
            {MailWindow::kNoContentText, u"Your letter"},
            {MailWindow::kTooLongText, u"A letter holds 100 characters at most"},

            {L::kWelcomeTitleText, u"Welcome to the harbour"},
            {L::kWelcomeBodyText, u"The elder waits for you by the docks."},
            {L::kGiftTitleText, u"A blade for new sailors"},
            {L::kGiftBodyText, u"An iron blade is attached."},
            {L::kFriendsTitleText, u"Friends"},
            {L::kGiftAllText, u"Gift to all"},
            {FriendWindow::kSortTexts[0], u"By level"},
            {FriendWindow::kSortTexts[1], u"Online first"},
            {FriendWindow::kNoFriendsText, u"No friends yet"},
            {FriendWindow::kInfoText, u"{0} Lv.{1}"},
            {FriendWindow::kOnlineText, u"Online"},
            {FriendWindow::kRequestMarkText, u"Wants to be friends"},
            {FriendWindow::kAcceptText, u"Accept"},
            {FriendWindow::kRejectText, u"Reject"},
            {L::kFriendTabTexts[0], u"Friends"},
            {L::kFriendTabTexts[1], u"Gifts"},
            {L::kFriendTabTexts[2], u"Find"},
            {L::kFriendTabTexts[3], u"Profile"},
            {L::kSearchText, u"Search"},
            {L::kProfileHeadingTexts[0], u"Motto"},
            {L::kProfileHeadingTexts[1], u"Favourite place"},
            {L::kProfileHeadingTexts[2], u"Looking for"},
            {L::kSaveText, u"Save"},
            {FriendWindow::kNoClaimsText, u"No gifts to claim"},
            {FriendWindow::kClaimSummaryText, u"Gifts left today: {0}"},
            {FriendWindow::kClaimAllText, u"Claim all"},
            {FriendWindow::kNoSearchText, u"No players found"},
            {FriendWindow::kGiftRowText, u"Sent you a gift"},
            {FriendWindow::kCancelText, u"Cancel"},
            {FriendWindow::kAddText, u"Add"},
            {FriendWindow::kClaimText, u"Claim"},
            {kDefaultGroupNameTexts[0], u"Sailing the bay"},
            {kDefaultGroupNameTexts[1], u"The harbour"},
            {kDefaultGroupNameTexts[2], u"A crew for the keep"},
            {L::kPlayerCardText, u"Player card"},
            {kDetailTitleText, u"Friend"},
            {kNoDetailTexts[0], u"No motto yet"},
            {kNoDetailTexts[1], u"No favourite place yet"},
            {kNoDetailTexts[2], u"Not looking for anyone"},
            {FriendWindow::kSearchModeTexts[0], u"By name"},
            {FriendWindow::kSearchModeTexts[1], u"By id"},
            {FriendWindow::kNameHintText, u"A player's name"},
            {FriendWindow::kIdHintText, u"A player's id"},
            {kGiftSendText, u"Send gift"},
            {kGiftSentText, u"Gift sent"},
            {kLastSeenMonthsText, u"{0} months ago"},
            {kLastSeenDaysText, u"{0} days ago"},
            {kLastSeenHoursText, u"{0} hours ago"},
            {kLastSeenMinutesText, u"{0} minutes ago"},
            {kLastSeenNowText, u"Just now"},
            {kClassTextBase + 1, u"Warrior"},
            {kClassTextBase + 2, u"Mage"},
            {kClassTextBase + 3, u"Archer"}};
}

NoticeRecord DemoParcelRecord(double now)
{
    NoticeRecord parcel{};
    parcel.first = static_cast<int64_t>(uint64_t{5201} << 32);
    parcel.second = mailcontactlayouts::Bits(now - 1.0);
    parcel.title = System::String::NewUtf8("Harbour parcel");
    parcel.text = System::String::NewUtf8("Supplies from the harbour master.");
    parcel.attachments[0] = Attachment{MailContactLayout::kGiftItem, 2};
    return parcel;
}

std::vector<MailRecord> DemoMailRecords(double now)
{
    using L = MailContactLayout;
    return {mailcontactlayouts::DemoMail(5101, L::kWelcomeTitleText, L::kWelcomeBodyText, now - 2.0, 0, 0),
            mailcontactlayouts::DemoMail(5102, L::kGiftTitleText, L::kGiftBodyText, now - 7.5, L::kGiftItem, L::kGiftCount)};
}
