/*
 * Keeps one player summary per conversation key and registers the chat manager's class with those
 * of four window managers. The dictionary is created by the first accepted record, so the lookups
 * treat a null dictionary as having no conversations.
 */
#include "game/windows/chat/ChatMgr.h"

#include "game/windows/tasks/Window109Mgr.h"
#include "game/windows/upgrade/Window131Mgr.h"
#include "game/windows/progress/Window87Mgr.h"
#include "game/windows/activities/Window88Mgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Delegate.h"

void ChatMgr::OnPlayerSummary(const PlayerSummary& record, int32_t key)
{
    // Checked before the dictionary is created, so a rejected record leaves the state untouched.
    if (key == 0 || record.id == 0)
        return;
    if (conversations == nullptr)
        conversations = Runtime::New<System::Collections::Generic::Dictionary<int32_t, PlayerSummary>>();
    // A known key has its record replaced, so the conversation count grows only with new keys.
    conversations->Set(key, record);
}

bool ChatMgr::TryGetConversation(int32_t key, PlayerSummary& record) const
{
    // Without a dictionary the answer is false and the caller's record is left as it was.
    return conversations != nullptr && conversations->TryGetValue(key, record);
}

int32_t ChatMgr::GetConversationCount() const
{
    return conversations != nullptr ? conversations->GetCount() : 0;
}

void ChatMgr::RegisterClass(Runtime::ClassBuilder<ChatMgr>& builder)
{
    builder.Field("contacts", &ChatMgr::contacts);
    builder.Field("conversations", &ChatMgr::conversations);
    builder.Field("currentKey", &ChatMgr::currentKey);
}

void RegisterChatClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the registrations, so a call made during them returns at once.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<ChatMgr, System::Object>(game, "", "ChatMgr");
    Runtime::RegisterClass<Window87Mgr, System::Object>(game, "", "Window87Mgr");
    Runtime::RegisterClass<Window88Mgr, System::Object>(game, "", "Window88Mgr");
    Runtime::RegisterClass<Window109Mgr, System::Object>(game, "", "Window109Mgr");
    Runtime::RegisterClass<Window131Mgr, System::Object>(game, "", "Window131Mgr");
}
