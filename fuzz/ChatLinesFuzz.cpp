// Other players' data of group 8 (chat lines, player briefs, mails, notices, letters, the
// contact list and its briefs) of arbitrary bodies through the client's dispatch and on into
// the windows that show them: window 103 (the chat: its lists refreshed and each line of the
// current tab filled), window 104 (the mail box: each tab's rows filled) and window 105 (the
// contacts: its lists rebuilt and every row of each tab filled). The first input byte picks the
// subtype (kSubtypes[byte mod the count]), the second, when there, the chat tab; the rest is the
// body. The windows hold no widgets, so every fill runs its reading of the data. No connection:
// requests end in the connection-lost dialog. A crash, a hang, a sanitizer report, a friend row
// of a request the player sent or a claim row of one that is not a friend's is a finding.
#include "GameFuzzSetup.h"

#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/tables/ItemRow.h"
#include "game/data/tables/TextTable.h"
#include "game/net/NetClient.h"
#include "game/features/chat/views/ChatMessageItem.h"
#include "game/features/chat/ChatMgr.h"
#include "game/features/chat/views/ChatWindow.h"
#include "game/features/contacts/ContactMgr.h"
#include "game/features/contacts/views/FriendWindow.h"
#include "game/features/profile/views/MailWindow.h"
#include "game/features/scene/SceneMgr.h"
#include "game/world/startup/GameSwitchboard.h"
#include "platform/runtime/System/Collections/Generic/List.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace
{
constexpr uint8_t kSubtypes[] = {1, 2, 3, 10, 11, 12, 13, 14, 15, 30, 31, 32, 33, 53, 54};
constexpr int32_t kChatTabs[] = {100, 1, 2, 3, 4, 5, 6};
constexpr uint32_t kFirstClassLabel = 59001;
constexpr int32_t kClassLabelCount = 9;

ChatWindow* g_Chat = nullptr;
MailWindow* g_Mail = nullptr;
FriendWindow* g_Friends = nullptr;

template <class T>
T* AddChatLinesWindow(UIMgr* ui, int32_t id)
{
    auto* holder = Runtime::New<NuvraEngine::GameObject>(System::String::NewUtf8("Window"));
    T* window = holder->AddComponent<T>();
    ui->RegisterWindow(id, window);
    return window;
}

bool InitializeChatLinesFuzz()
{
    InitializeGameFuzzEngine("Chat Lines Fuzz Domain");
    RegisterGameFeatures();
    NetClient::SetHandlerInstaller(&InstallGameHandlers);
    NetClient::Init();
    UIMgr* ui = AttachGameFuzzUI();
    g_Chat = AddChatLinesWindow<ChatWindow>(ui, ChatWindow::kWindowId);
    g_Mail = AddChatLinesWindow<MailWindow>(ui, MailWindow::kWindowId);
    g_Friends = AddChatLinesWindow<FriendWindow>(ui, FriendWindow::kWindowId);
    // The game always has its tables; here each holds one row (other shared items and characters
    // are unknown).
    auto* items = System::ArrayOf<ItemRow>::New(1);
    items->At(0).Init(0);
    items->At(0).id = 1;
    DataMgr::get_Instance()->StoreItemRows(items);
    auto* characters = System::ArrayOf<CharacterRow>::New(1);
    characters->At(0).Init(0);
    characters->At(0).id = 1;
    DataMgr::get_Instance()->StoreCharacterRows(characters);
    // The class labels of the contacts' rows, which the game reads from its text table strictly.
    auto* texts = System::ArrayOf<TextTable>::New(kClassLabelCount);
    for (int32_t i = 0; i < kClassLabelCount; ++i)
        texts->At(i) = TextTable{kFirstClassLabel + static_cast<uint32_t>(i), System::String::NewUtf8("Class")};
    DataMgr::get_Instance()->StoreTextTable(texts);
    PlayerDataMgr::get_Instance()->SetPlayerId(1000);
    PlayerDataMgr::get_Instance()->SetFlag(1996, true);
    SceneMgr::get_Instance()->SetSceneReady(true);
    return true;
}

void FillChat(uint8_t tabByte)
{
    g_Chat->SelectChannelTab(kChatTabs[tabByte % std::size(kChatTabs)]);
    g_Chat->RefreshLists();
    ChatMessage line = ChatMessage::Empty();
    for (int32_t i = 0; i <= ChatMgr::kLinesPerList && g_Chat->GetTabMessage(i, line); ++i)
        g_Chat->FillMessageItem(i, ChatMessageView{});
}

void FillMail()
{
    for (int32_t tab = 1; tab <= 3; ++tab)
    {
        g_Mail->SetTab(tab);
        for (int32_t i = 0; i <= g_Mail->GetEntryCount(); ++i)
            g_Mail->FillItem(i, MailRowView{});
    }
}

void FillFriends()
{
    g_Friends->RebuildFriendList();
    g_Friends->RebuildClaimList();
    for (int32_t i = 0; i < g_Friends->GetFriendEntryCount(); ++i)
        if (g_Friends->friendEntries->Get(i).state == 1)
            std::abort();
    for (int32_t i = 0; i < g_Friends->GetClaimEntryCount(); ++i)
        if (g_Friends->claimEntries->Get(i).state != 3)
            std::abort();
    auto* ids = Runtime::New<System::Collections::Generic::List<uint32_t>>();
    ContactMgr* contacts = ContactMgr::get_Instance();
    for (int32_t i = 0; i < contacts->GetSuggestionCount(); ++i)
        ids->Add(contacts->GetSuggestion(i));
    g_Friends->SetSearchIds(ids);
    for (uint8_t mode = 1; mode <= 3; ++mode)
    {
        g_Friends->mode = mode;
        const int32_t rows = mode == 1 ? g_Friends->GetFriendEntryCount()
                                       : mode == 2 ? g_Friends->GetClaimEntryCount() : ids->GetCount();
        for (int32_t line = 0; line <= rows / 2; ++line)
            for (int32_t column = 0; column < 2; ++column)
                g_Friends->FillRow(line, column, FriendRowView{});
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeChatLinesFuzz();
    (void)initialized;
    if (size == 0 || size > 65529)
        return 0;
    DispatchGameFuzzFrame(8, kSubtypes[data[0] % std::size(kSubtypes)], data + 1, size - 1);
    FillChat(size > 1 ? data[1] : 0);
    FillMail();
    FillFriends();
    return 0;
}
