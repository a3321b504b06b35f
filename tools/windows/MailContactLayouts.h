// The window layouts of the mail and contacts windows for the window bench and the demo's window
// bundle, with their text rows (the game's text ids where the windows name them, our own labels
// otherwise) and the demo's mails:
// - window 104 ("UI104Mail", MailWindow, a prefab): its three tabs (the server's notices, the
//   players' letters, the item parcels), each with its selection mark and the panel of its list
//   on the left (a row a mail: its title, the days it has left and its opened mark over a button
//   that shows the mail), the shown mail on the right (title, days left, body, the attachments'
//   slots with their counts, the parcels' slots in the same place, the delete and claim buttons,
//   the letters' reply) and the empty note; the title, the new letter's button and the close
//   button over it; the compose panel (its title, the recipient and the letter's inputs with
//   their hints, the friends' choice, the send and the close) and the recipient panel (a row a
//   friend: its pick toggle and name; the select-all, the confirm and the close).
// - window 105 ("UI105Friend", FriendWindow): its four tabs (a tap shows tab i + 1), each with
//   its controls (the tab's action root, shown while it is selected): the contacts' list, two a
//   line (a row a contact: head, name, class and level, intimacy, the request marker with its
//   accept and reject buttons or the time since the contact was last seen, the gift button, over
//   a button that opens the contact) under the sort toggle and the gift to all; the gifts to
//   claim (their rows a claim button); the search (its mode toggle, input and button over the
//   found players, their rows an add or cancel button); the own profile (the model's place, the
//   three group names under their headings, the save); the close button and the empty note; the
//   detail panel over the lists (a friend's name, intimacy level, progress and bar, group names,
//   the model's place and the player card's button).
// Main thread; the windows' classes must be registered (RegisterMailContactClasses).
#pragma once

#include "tools/windows/WindowLayouts.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct MailRecord;
struct NoticeRecord;
struct UIPrefabSpec;

struct MailContactLayout
{
    // Our own labels' and demo mails' rows of the text table.
    static constexpr uint32_t kMailTitleText = 917401;
    static constexpr uint32_t kCloseText = 917402;
    static constexpr uint32_t kDeleteText = 917403;
    static constexpr uint32_t kClaimText = 917404;
    static constexpr uint32_t kWelcomeTitleText = 917411;
    static constexpr uint32_t kWelcomeBodyText = 917412;
    static constexpr uint32_t kGiftTitleText = 917413;
    static constexpr uint32_t kGiftBodyText = 917414;
    static constexpr uint32_t kFriendsTitleText = 917405;
    static constexpr uint32_t kTabTexts[3] = {917407, 917408, 917409};
    static constexpr uint32_t kGiftAllText = 917406;
    // Window 105's tabs (friends, gifts to claim, the search, the own profile), its search button,
    // its profile's three headings and their save.
    static constexpr uint32_t kFriendTabTexts[4] = {917415, 917416, 917417, 917418};
    static constexpr uint32_t kSearchText = 917419;
    static constexpr uint32_t kProfileHeadingTexts[3] = {20896, 20897, 20899};
    static constexpr const char* kProfileHeadingNames[3] = {"Heading1", "Heading2", "Heading3"};
    static constexpr uint32_t kSaveText = 210166;
    // Window 104's compose and recipient panels: the new letter's button, the friends' choice,
    // the send, the choice's select-all and confirm, the letters' reply and the choice's title.
    static constexpr uint32_t kWriteText = 917481;
    static constexpr uint32_t kChooseText = 917482;
    static constexpr uint32_t kSendText = 917483;
    static constexpr uint32_t kSelectAllText = 917484;
    static constexpr uint32_t kConfirmText = 917485;
    static constexpr uint32_t kReplyText = 917486;
    static constexpr uint32_t kRecipientsTitleText = 917487;
    // Window 105's detail panel: the player card's button.
    static constexpr uint32_t kPlayerCardText = 917491;
    // The friend detail's labels before the friendship level and its progress.
    static constexpr uint32_t kBondLevelLabelText = 917492;
    static constexpr uint32_t kBondProgressLabelText = 917493;
    // The gift mail's attachment: the item and its count.
    static constexpr uint16_t kGiftItem = 301;
    static constexpr uint32_t kGiftCount = 1;
};

UIPrefabSpec MailWindowPrefab();
WindowLayout FriendWindowLayout();
// Window 105's layout, and window 104's prefab.
std::vector<WindowLayout> MailContactLayouts();
std::vector<UIPrefabSpec> MailContactPrefabs();
std::vector<std::pair<uint32_t, std::u16string>> MailContactTextRows();
// The demo's two server mails as the 8/11 list hands them, `now` an OLE date: a welcome letter
// without attachments sent 2 days before and a gift mail with one attachment sent 7.5 days before
// (its 8 days nearly over).
std::vector<MailRecord> DemoMailRecords(double now);
// The demo's item parcel (8/11 kind 3) sent a day before `now`, with its attachment.
NoticeRecord DemoParcelRecord(double now);
// Registers the classes of the mail and contacts windows and of windows 109 (TaskPointsLayouts.h)
// and 111 (PuzzleLayouts.h) for the window bundle; later calls do nothing.
void RegisterMailContactClasses();
