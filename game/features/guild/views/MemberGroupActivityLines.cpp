/*
 * Passes each list line's number and its own widgets to the window, after comparing the number
 * with the window's current count. The count is read on each fill, so a refill after a page or
 * data change decides anew which lines show. Registration puts the window's types first and the
 * two adapters after them.
 */
#include "game/features/guild/views/MemberGroupActivityLines.h"

#include "engine/scripting/api/core/GameObject.h"
#include "game/features/guild/GuildMgr.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

namespace
{
MemberGroupActivityWindow* LoadedActivityWindow()
{
    if (!UIMgr::HasInstance())
        return nullptr;
    MemberGroupActivityWindow* window = nullptr;
    UIMgr::get_Instance()->TryGetWindow(MemberGroupActivityWindow::kWindowId, window);
    return window;
}
} // namespace

void Window138RewardLine::Fill(int32_t line)
{
    MemberGroupActivityWindow* window = LoadedActivityWindow();
    if (window == nullptr)
        return;
    const bool within = line < window->GetRewardCount();
    get_gameObject()->SetActive(within);
    if (within)
        window->FillRewardLine(line, record);
}

void Window138MemberLine::Fill(int32_t line)
{
    MemberGroupActivityWindow* window = LoadedActivityWindow();
    if (window == nullptr)
        return;
    const bool within = line < window->GetMemberCount();
    get_gameObject()->SetActive(within);
    if (within)
        window->FillMemberLine(line, record);
}

void Window138MemberLine::ShowMember()
{
    // FillMemberLine stored the unsigned id in a signed field; the cast restores it, also above
    // 2147483647.
    GuildMgr::get_Instance()->ViewMember(static_cast<uint32_t>(record.playerId));
}

void Window138RewardLine::RegisterClass(Runtime::ClassBuilder<Window138RewardLine>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("record", &Window138RewardLine::record, Runtime::kFieldPublic);
}

void Window138MemberLine::RegisterClass(Runtime::ClassBuilder<Window138MemberLine>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("record", &Window138MemberLine::record, Runtime::kFieldPublic);
    // For a button the line's prefab binds to it.
    builder.Method<&Window138MemberLine::ShowMember>("ShowMember");
}

void RegisterMemberGroupActivityLineClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the calls below, so a nested call returns at once.
    s_Registered = true;
    // Comes first because the adapters' record fields use value types registered there.
    RegisterMemberGroupActivityClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<Window138RewardLine, NuvraEngine::MonoBehaviour>(game, "", "Window138RewardLine");
    Runtime::RegisterClass<Window138MemberLine, NuvraEngine::MonoBehaviour>(game, "", "Window138MemberLine");
}
