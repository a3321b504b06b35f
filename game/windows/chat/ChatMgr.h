// ChatMgr: the chat's state, a plain singleton. Built so far: the contacts' summaries (kept in
// the order the server lists them; the contact page's order and its refresh come with the chat
// window) and the conversations, one player summary per conversation key, with the key of the
// conversation being looked up. Opening the chat window's page for a conversation comes with the
// window. Main thread.
// Block 2 of the game's features.
#pragma once

#include "game/data/records/PlayerSummary.h"
#include "game/framework/Singleton.h"

#include <cstdint>

namespace System
{
template <class T>
class ArrayOf;
}

namespace System::Collections::Generic
{
template <class K, class V>
class Dictionary;
}

class ChatMgr final : public Singleton<ChatMgr>
{
public:
    ChatMgr() {}

    // Keeps the list (null: no contacts).
    void SetContactSummaries(System::ArrayOf<PlayerSummary>* list) { contacts = list; }
    System::ArrayOf<PlayerSummary>* GetContactSummaries() const { return contacts; }

    // With a non-zero key and a record of a non-zero id: the conversation of the key takes the
    // record (added when new). Otherwise nothing.
    void OnPlayerSummary(const PlayerSummary& record, int32_t key);
    bool TryGetConversation(int32_t key, PlayerSummary& record) const;
    int32_t GetConversationCount() const;

    // The key of the conversation whose player summary was asked for.
    int32_t GetCurrentKey() const { return currentKey; }
    void SetCurrentKey(int32_t key) { currentKey = key; }

    static void RegisterClass(Runtime::ClassBuilder<ChatMgr>& builder);

private:
    System::ArrayOf<PlayerSummary>* contacts = nullptr;
    System::Collections::Generic::Dictionary<int32_t, PlayerSummary>* conversations = nullptr;
    int32_t currentKey = 0;
};

// Registers the classes of the chat manager and the managers of windows 87, 88, 109 and 131 in
// the game's assembly; later calls do nothing.
void RegisterChatClasses();
