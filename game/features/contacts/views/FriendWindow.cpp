/*
 * Connects window 105 to the contact manager's change events and gives access to its group-name
 * texts and tab badges. The constructor joins the channel and OnDestroy leaves it; in between,
 * OnGameEvent drops changes unless this window is the registered one, then sorts them into steps
 * that a loaded window takes and steps that also need it shown. Group names travel both ways: the
 * manager's names are written to the texts, and after an accepted rename the texts are read back
 * and handed to the manager. The class registration at the end describes the window and its rows
 * to the runtime.
 */
#include "game/features/contacts/views/FriendWindow.h"

#include "engine/scripting/api/core/Component.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/RegisteredWindow.h"
#include "game/ui/UIMgr.h"
#include "game/features/contacts/ContactMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/MetadataFlags.h"
#include "platform/runtime/System/String.h"

void FriendTabButton::RegisterClass(Runtime::ClassBuilder<FriendTabButton>& builder)
{
    builder.Field("label", &FriendTabButton::label, Runtime::kFieldPublic);
    builder.Field("highlight", &FriendTabButton::highlight, Runtime::kFieldPublic);
    builder.Field("icon", &FriendTabButton::icon, Runtime::kFieldPublic);
    builder.Field("actionRoot", &FriendTabButton::actionRoot, Runtime::kFieldPublic);
    builder.Field("badge", &FriendTabButton::badge, Runtime::kFieldPublic);
}

FriendWindow::FriendWindow()
{
    // One entry for each of the four tabs; the badge methods test the entry's badge before using
    // it.
    tabButtons = System::ArrayOf<FriendTabButton>::New(kTabCount);
    // Joined before the UI manager can hold the window, which is why OnGameEvent checks Registered
    // itself.
    ContactMgr::Changes().AddListener(this);
}

FriendWindow* FriendWindow::Registered()
{
    return RegisteredWindow<FriendWindow>(kWindowId);
}

void FriendWindow::OnDestroy()
{
    // Pairs with the AddListener of the constructor; without it the channel would go on listing a
    // destroyed window.
    ContactMgr::Changes().RemoveListener(this);
}

void FriendWindow::OnGameEvent(ContactChange change)
{
    // A window that is not yet registered, or is no longer the one held under 105, ignores the
    // change.
    if (Registered() != this)
        return;
    // Steps that need only a loaded window are handled here and return. The others fall to the
    // default and go on to the shown test, so moving a case from one switch to the other changes
    // whether a hidden window reacts to it.
    switch (change.step)
    {
    case ContactStep::ServerUpdate:
        OnServerUpdate(change.kind);
        return;
    case ContactStep::FriendRows:
        RefreshFriendRows();
        return;
    case ContactStep::GroupNames:
        for (int32_t i = 0; i < 3; ++i)
            SetGroupNameText(i, change.names[i]);
        return;
    // Control goes back to the manager here: the event carries no names, so the window supplies
    // its three texts, with null for a field it lacks.
    case ContactStep::GroupNamesAccepted:
        ContactMgr::get_Instance()->OnGroupNamesAccepted(GetGroupNameText(0), GetGroupNameText(1),
                                                         GetGroupNameText(2));
        return;
    default:
        break;
    }
    // From here on a hidden window drops the change; nothing is kept to be replayed when it shows.
    if (!IsShown())
        return;
    switch (change.step)
    {
    case ContactStep::Build:
        Build();
        break;
    // Kind 1 is the friend list. The busy flag is cleared only after that update has returned.
    case ContactStep::BulkGiftDone:
        OnServerUpdate(1);
        ClearBulkGiftBusy();
        break;
    // The event carries no gift data, so the notice uses the item, name and quantity the window
    // holds when the result arrives.
    case ContactStep::GiftSent:
        ContactMgr::ShowGiftTip(giftItemId, giftItemName, giftQuantity);
        break;
    case ContactStep::GiftMarkGone:
        // Badge indexes start at 0 while mode starts at 1, so 1 here is the second tab, the one
        // with mode 2.
        ShowTabBadge(1, false);
        break;
    case ContactStep::ClaimSummary:
        UpdateClaimSummary();
        break;
    default:
        break;
    }
}

System::String* FriendWindow::GetWindowName()
{
    return System::String::NewUtf8("UI105Friend");
}

// Maps 0, 1 and 2 to the three profile texts and gives null for any other index or a field that
// fails the engine's object test. The range is tested first, so an index of 3 or -1 never reads
// the array. GetGroupNameText and SetGroupNameText both rely on this and do no checks of their
// own.
NuvraEngine::UI::Text* FriendWindow::GroupNameField(int32_t index) const
{
    NuvraEngine::UI::Text* fields[] = {profileText1, profileText2, profileText3};
    return index >= 0 && index < 3 && NuvraEngine::Object::op_Implicit(fields[index]) ? fields[index] : nullptr;
}

System::String* FriendWindow::GetGroupNameText(int32_t index)
{
    NuvraEngine::UI::Text* field = GroupNameField(index);
    return field != nullptr ? field->get_text() : nullptr;
}

void FriendWindow::SetGroupNameText(int32_t index, System::String* text)
{
    if (NuvraEngine::UI::Text* field = GroupNameField(index))
        field->set_text(text);
}

void FriendWindow::SaveProfile()
{
    // Three slots are sent in index order even when a field is missing; its slot then holds null.
    // The texts are not checked for being empty or unchanged.
    auto* texts = System::ArrayOf<System::Object*>::New(3);
    for (int32_t i = 0; i < 3; ++i)
        texts->At(i) = GetGroupNameText(i);
    ContactMgr::SendCommand(9, texts);
}

void FriendWindow::ShowTabBadge(int32_t tab, bool shown)
{
    // Covers a missing array as well as a tab outside it: with four entries, tabs 0 to 3 pass and
    // 4 is ignored.
    if (tabButtons == nullptr || tab < 0 || tab >= tabButtons->GetLength())
        return;
    NuvraEngine::Component* badge = tabButtons->At(tab).badge;
    if (NuvraEngine::Object::op_Implicit(badge))
        badge->get_gameObject()->SetActive(shown);
}

bool FriendWindow::IsTabBadgeShown(int32_t tab)
{
    if (tabButtons == nullptr || tab < 0 || tab >= tabButtons->GetLength())
        return false;
    NuvraEngine::Component* badge = tabButtons->At(tab).badge;
    // Reads back the state that ShowTabBadge sets through SetActive; a tab without a badge counts
    // as not shown.
    return NuvraEngine::Object::op_Implicit(badge) && badge->get_gameObject()->get_activeSelf();
}

// Pairs each member with the name the runtime knows it by. The name is a separate string, so
// renaming a member in C++ does not change it. Overrides such as OnVisible and OnGameEvent are not
// listed among the methods.
void FriendWindow::RegisterClass(Runtime::ClassBuilder<FriendWindow>& builder)
{
    builder.Field("mode", &FriendWindow::mode, Runtime::kFieldPublic);
    builder.Field("sortLabel", &FriendWindow::sortLabel, Runtime::kFieldPublic);
    builder.Field("tabButtons", &FriendWindow::tabButtons, Runtime::kFieldPublic);
    builder.Field("friendList", &FriendWindow::friendList, Runtime::kFieldPublic);
    builder.Field("friendEntries", &FriendWindow::friendEntries, Runtime::kFieldPublic);
    builder.Field("friendIds", &FriendWindow::friendIds, Runtime::kFieldPublic);
    builder.Field("claimList", &FriendWindow::claimList, Runtime::kFieldPublic);
    builder.Field("claimEntries", &FriendWindow::claimEntries, Runtime::kFieldPublic);
    builder.Field("sortMode", &FriendWindow::sortMode, Runtime::kFieldPublic);
    builder.Field("messageText", &FriendWindow::messageText, Runtime::kFieldPublic);
    builder.Field("detailPanel", &FriendWindow::detailPanel, Runtime::kFieldPublic);
    builder.Field("selectedIndex", &FriendWindow::selectedIndex, Runtime::kFieldPublic);
    builder.Field("searchList", &FriendWindow::searchList, Runtime::kFieldPublic);
    builder.Field("searchIds", &FriendWindow::searchIds, Runtime::kFieldPublic);
    builder.Field("searchById", &FriendWindow::searchById, Runtime::kFieldPublic);
    builder.Field("searchInput", &FriendWindow::searchInput, Runtime::kFieldPublic);
    builder.Field("searchModeLabel", &FriendWindow::searchModeLabel, Runtime::kFieldPublic);
    builder.Field("detailsPending", &FriendWindow::detailsPending, Runtime::kFieldPublic);
    builder.Field("bulkGiftBusy", &FriendWindow::bulkGiftBusy, Runtime::kFieldPublic);
    builder.Field("bulkClaimBusy", &FriendWindow::bulkClaimBusy, Runtime::kFieldPublic);
    builder.Field("giftItemId", &FriendWindow::giftItemId, Runtime::kFieldPublic);
    builder.Field("profileText1", &FriendWindow::profileText1, Runtime::kFieldPublic);
    builder.Field("profileText2", &FriendWindow::profileText2, Runtime::kFieldPublic);
    builder.Field("profileText3", &FriendWindow::profileText3, Runtime::kFieldPublic);
    builder.Field("giftItemName", &FriendWindow::giftItemName, Runtime::kFieldPublic);
    builder.Field("giftQuantity", &FriendWindow::giftQuantity, Runtime::kFieldPublic);
    builder.Field("giftPending", &FriendWindow::giftPending, Runtime::kFieldPublic);
    builder.Field("intimacyBar", &FriendWindow::intimacyBar, Runtime::kFieldPublic);
    builder.Field("profileModelRoot", &FriendWindow::profileModelRoot, Runtime::kFieldPublic);
    builder.Field("detailModelRoot", &FriendWindow::detailModelRoot, Runtime::kFieldPublic);
    builder.Method<&FriendWindow::OnToggle>("OnToggle");
    builder.Method<&FriendWindow::OnClose>("OnClose");
    builder.Method<&FriendWindow::OnDestroy>("OnDestroy");
    builder.Method<&FriendWindow::RequestSelectedPlayerInfo>("RequestSelectedPlayerInfo");
    builder.Method<&FriendWindow::SetTab>("SetTab");
    builder.Method<&FriendWindow::OnSearch>("OnSearch");
    builder.Method<&FriendWindow::SaveProfile>("SaveProfile");
    builder.Method<&FriendWindow::GiftAll>("GiftAll");
    builder.Method<&FriendWindow::ClaimAll>("ClaimAll");
    builder.Method<&FriendWindow::OnDialogButton>("OnDialogButton");
}

void RegisterFriendWindowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the work starts, so a call made while the registration is running returns at once
    // as well.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    // FriendTabButton comes before the window and FriendRowView before FriendRowItem, so a value
    // type is registered ahead of the class that holds an array of it.
    Runtime::RegisterValueType<FriendTabButton>(game, "", "FriendTabButton");
    Runtime::RegisterClass<FriendWindow, WindowBase>(game, "", "FriendWindow");
    Runtime::RegisterValueType<FriendRowView>(game, "", "FriendRowView");
    Runtime::RegisterClass<FriendRowItem, NuvraEngine::MonoBehaviour>(game, "", "FriendRowItem");
    RegisterFriendRowActionClass(game);
}
