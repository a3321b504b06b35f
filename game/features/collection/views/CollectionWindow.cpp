/*
 * Routes the player's actions and CollectionMgr's events to four page objects, and keeps track of
 * which tab is showing. ShowTab only switches visibility, so the methods that open a tab also ask
 * its page to fill itself. Requests go out through CollectionMgr or the pages, and their results
 * come back as the two OnGameEvent overloads, which redraw the affected page. OnInit and OnVisible
 * subscribe to those events and OnDestroy unsubscribes. The two static finders let other code, and
 * the event handlers themselves, get the window that UIMgr currently holds.
 */
#include "game/features/collection/views/CollectionWindow.h"
#include "engine/scripting/api/core/GameObject.h"
#include "game/ui/UIMgr.h"
#include "game/features/collection/views/CollectionListPage.h"
#include "game/features/collection/CollectionMgr.h"
#include "game/features/collection/views/CollectionSlotsPage.h"
#include "game/features/collection/views/MemberUpgradePage.h"
#include "game/features/collection/views/SetDetailPage.h"
#include "game/features/collection/views/Window127SlotCell.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/String.h"

// The pages are created here so that they exist before OnInit, which calls Init on the list, slots
// and upgrade pages.
CollectionWindow::CollectionWindow()
    : listPage(Runtime::New<CollectionListPage>()), slotsPage(Runtime::New<CollectionSlotsPage>()),
      detailPage(Runtime::New<SetDetailPage>()), upgradePage(Runtime::New<MemberUpgradePage>()),
      slotObjects(System::ArrayOf<NuvraEngine::GameObject*>::New(kSlotObjects))
{
}

System::String* CollectionWindow::GetWindowName()
{
    return System::String::NewUtf8("UI127Collection");
}

void CollectionWindow::OnInit()
{
    CollectionMgr::get_Instance()->FeedResults().AddListener(this);
    CollectionMgr::get_Instance()->SlotsChanges().AddListener(this);
    currentTab = 0;
    listPage->Init();
    slotsPage->Init();
    upgradePage->Init();
}

// Compares with the registered window, not the active one, so a hidden window still refreshes its
// member. An instance that UIMgr no longer holds under this id ignores the event.
void CollectionWindow::OnGameEvent(CollectionFeedResult result)
{
    if (FindRegistered() != this)
        return;
    // The member is redrawn before the effect starts, so the effect plays over the new stage.
    RefreshMember();
    if (result.stageRose)
        PlayUpgradeEffect();
}

// Needs the window to be on screen, because OpenSlots switches the tab. A hidden window skips this
// and reads the slots afresh when they are next opened.
void CollectionWindow::OnGameEvent(CollectionSlotsChange)
{
    if (FindActive() == this)
        OpenSlots();
}

void CollectionWindow::OnDestroy()
{
    // The manager may already be gone when the window is destroyed; then there is nothing to
    // unsubscribe from.
    if (!CollectionMgr::HasInstance())
        return;
    CollectionMgr::get_Instance()->FeedResults().RemoveListener(this);
    CollectionMgr::get_Instance()->SlotsChanges().RemoveListener(this);
}

// Passes the change to the page of the current tab, then returns to tab 0. Hiding the window on
// tab 1 therefore clears the slots page, and the next show finds currentTab at 0 and refreshes the
// member list.
void CollectionWindow::OnVisible(bool visible)
{
    if (visible)
    {
        CollectionMgr::get_Instance()->FeedResults().AddListener(this);
        CollectionMgr::get_Instance()->SlotsChanges().AddListener(this);
    }
    CollectionMgr::get_Instance()->Open(visible);
    // Must run before ShowTab(0), which overwrites currentTab; after it, the page being left would
    // never be told that it is hidden.
    switch (currentTab)
    {
    case 0:
        listPage->Refresh(visible);
        break;
    case 1:
        slotsPage->Show(visible);
        break;
    case 2:
        upgradePage->Show(visible, upgradePage->GetCurrentKey());
        break;
    case 3:
        detailPage->Show(visible, 0);
        break;
    default:
        break;
    }
    ShowTab(0);
}

// Hides all four pages first, so a tab only has to name what it shows. It loads no data: a page
// appears with whatever it was last filled with.
void CollectionWindow::ShowTab(int32_t tab)
{
    currentTab = tab;
    listPage->SetVisible(false);
    slotsPage->SetVisible(false);
    upgradePage->SetVisible(false);
    detailPage->SetVisible(false);
    switch (tab)
    {
    case 0:
        listPage->SetVisible(true);
        break;
    case 1:
        slotsPage->SetVisible(true);
        break;
    case 2:
        upgradePage->SetVisible(true);
        break;
    case 3:
        // The set's detail lies over the slots, so both roots are shown.
        slotsPage->SetVisible(true);
        detailPage->SetVisible(true);
        break;
    default:
        break;
    }
}

// Also the way to redraw the slots after a change: the page keeps its filter, and its list
// position as long as it was not hidden through Show(false).
void CollectionWindow::OpenSlots()
{
    ShowTab(1);
    slotsPage->Show(true);
}

// Clears the slots page while leaving it, so reopening starts with filter 0 and the list at its
// start. The member list is only made visible again, not refreshed.
void CollectionWindow::CloseSlots()
{
    slotsPage->Show(false);
    ShowTab(0);
}

void CollectionWindow::SelectSlot(int32_t slot)
{
    slotsPage->SelectSlot(slot);
}

void CollectionWindow::SelectSetFilter(uint8_t filter)
{
    slotsPage->SelectSetFilter(filter);
}

void CollectionWindow::OpenSet(int32_t setId)
{
    ShowTab(3);
    detailPage->Show(true, setId);
}

// Goes back through OpenSlots, so the slots and the set list are filled again and show a set
// placed meanwhile.
void CollectionWindow::CloseSet()
{
    detailPage->Show(false, 0);
    OpenSlots();
}

// Only sends the request. The slots change on screen when the CollectionSlotsChange event arrives.
void CollectionWindow::PlaceSet(uint8_t setId)
{
    CollectionMgr* collection = CollectionMgr::get_Instance();
    // A slot index of 0 or more means the set already sits in a slot, so the same set is not
    // placed twice.
    if (setId == 0 || !collection->IsSetComplete(setId) || collection->GetSlotIndex(setId) >= 0)
        return;
    // Slots are counted from 0 on the page but from 1 in the request: selected slot 2 is sent as
    // 3.
    collection->SendPlaceSet(setId, static_cast<uint8_t>(slotsPage->GetSelectedSlot() + 1));
}

// The kind is stored on the page before the refresh that follows it.
void CollectionWindow::SetKind(int32_t kind)
{
    listPage->SetSelectedKind(static_cast<uint8_t>(kind));
    listPage->Refresh(true);
}

void CollectionWindow::OpenMember(uint8_t key)
{
    ShowTab(2);
    upgradePage->Show(true, key);
}

// Uses the page's own key, which follows paging, so this reopens the member last shown and not
// necessarily the one OpenMember was given.
void CollectionWindow::ReopenMember()
{
    OpenMember(upgradePage->GetCurrentKey());
}

void CollectionWindow::RefreshMember()
{
    upgradePage->Refresh();
}

void CollectionWindow::PlayUpgradeEffect()
{
    upgradePage->PlayUpgradeEffect();
}

void CollectionWindow::AddMaterial(int32_t index)
{
    upgradePage->AddMaterial(index);
}

void CollectionWindow::ClearMaterial(int32_t index)
{
    upgradePage->ClearMaterial(index);
}

void CollectionWindow::UpdateMemberView()
{
    upgradePage->UpdateView();
}

void CollectionWindow::PreviousMember()
{
    upgradePage->PreviousMember();
}

void CollectionWindow::NextMember()
{
    upgradePage->NextMember();
}

// Nothing on the page changes yet; the feed result event refreshes the member.
void CollectionWindow::Feed()
{
    upgradePage->Feed();
}

void CollectionWindow::BackToMain()
{
    UIMgr::get_Instance()->BackToMain();
}

CollectionWindow* CollectionWindow::FindRegistered()
{
    CollectionWindow* window = nullptr;
    if (!UIMgr::HasInstance() || !UIMgr::get_Instance()->TryGetWindow(kWindowId, window) ||
        !NuvraEngine::Object::op_Implicit(window))
        return nullptr;
    return window;
}

// Adds to FindRegistered the test that the object is active in the hierarchy and the component
// enabled.
CollectionWindow* CollectionWindow::FindActive()
{
    CollectionWindow* window = nullptr;
    if (!UIMgr::HasInstance() || !UIMgr::get_Instance()->TryGetWindow(kWindowId, window) ||
        !NuvraEngine::Object::op_Implicit(window))
        return nullptr;
    return window->get_gameObject()->get_activeInHierarchy() && window->get_enabled() ? window : nullptr;
}

void CollectionWindow::RegisterSlot(int32_t line, const Window127SlotRecord& record)
{
    NuvraEngine::GameObject*& kept = slotObjects->At(((line % kSlotObjects) + kSlotObjects) % kSlotObjects);
    if (!NuvraEngine::Object::op_Implicit(kept))
        kept = record.first;
}

NuvraEngine::GameObject* CollectionWindow::GetSlotObject(int32_t slot) const
{
    if (slot < 0 || slot >= kSlotObjects)
        return nullptr;
    // The entry stays in the array after its object is destroyed, hence the live test before it is
    // returned.
    NuvraEngine::GameObject* kept = slotObjects->At(slot);
    return NuvraEngine::Object::op_Implicit(kept) ? kept : nullptr;
}

// RefreshMember, PlayUpgradeEffect and RegisterSlot are not registered by name; the first two are
// called directly by the feed handler.
void CollectionWindow::RegisterClass(Runtime::ClassBuilder<CollectionWindow>& builder)
{
    builder.Method<&CollectionWindow::OnDestroy>("OnDestroy");
    builder.Field("currentTab", &CollectionWindow::currentTab);
    builder.Field("listPage", &CollectionWindow::listPage, Runtime::kFieldPublic);
    builder.Field("slotsPage", &CollectionWindow::slotsPage, Runtime::kFieldPublic);
    builder.Field("detailPage", &CollectionWindow::detailPage, Runtime::kFieldPublic);
    builder.Field("upgradePage", &CollectionWindow::upgradePage, Runtime::kFieldPublic);
    builder.Field("slotObjects", &CollectionWindow::slotObjects);
    builder.Method<&CollectionWindow::ShowTab>("ShowTab");
    builder.Method<&CollectionWindow::SelectTab>("SelectTab");
    builder.Method<&CollectionWindow::OpenSlots>("OpenSlots");
    builder.Method<&CollectionWindow::CloseSlots>("CloseSlots");
    builder.Method<&CollectionWindow::SelectSlot>("SelectSlot");
    builder.Method<&CollectionWindow::SelectSetFilter>("SelectSetFilter");
    builder.Method<&CollectionWindow::OpenSet>("OpenSet");
    builder.Method<&CollectionWindow::CloseSet>("CloseSet");
    builder.Method<&CollectionWindow::PlaceSet>("PlaceSet");
    builder.Method<&CollectionWindow::SetKind>("SetKind");
    builder.Method<&CollectionWindow::BackToMain>("BackToMain");
    builder.Method<&CollectionWindow::OpenMember>("OpenMember");
    builder.Method<&CollectionWindow::ReopenMember>("ReopenMember");
    builder.Method<&CollectionWindow::AddMaterial>("AddMaterial");
    builder.Method<&CollectionWindow::ClearMaterial>("ClearMaterial");
    builder.Method<&CollectionWindow::UpdateMemberView>("UpdateMemberView");
    builder.Method<&CollectionWindow::PreviousMember>("PreviousMember");
    builder.Method<&CollectionWindow::NextMember>("NextMember");
    builder.Method<&CollectionWindow::Feed>("Feed");
}

void RegisterCollectionWindowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the nested registrations, so a call arriving here again during them returns at
    // once.
    s_Registered = true;
    RegisterCollectionClasses();
    // Registers the effect class that is private to the upgrade page's source file and cannot be
    // named here.
    RegisterMemberUpgradePageClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    // The pages and their widget groups: stored with the window's prefab.
    constexpr uint32_t kStored = Runtime::kClassPublic | Runtime::kClassSerializable;
    Runtime::RegisterClass<CollectionTabItem, System::Object>(game, "", "CollectionTabItem", kStored);
    Runtime::RegisterClass<CollectionListPage, System::Object>(game, "", "CollectionListPage", kStored);
    Runtime::RegisterClass<MemberSlotClick, System::Object>(game, "", "MemberSlotClick");
    Runtime::RegisterClass<MemberLineCell, NuvraEngine::MonoBehaviour>(game, "", "MemberLineCell");
    Runtime::RegisterClass<CollectionSlotWidgets, System::Object>(game, "", "CollectionSlotWidgets", kStored);
    Runtime::RegisterClass<CollectionSlotsPage, System::Object>(game, "", "CollectionSlotsPage", kStored);
    Runtime::RegisterClass<SetMemberWidgets, System::Object>(game, "", "SetMemberWidgets", kStored);
    Runtime::RegisterClass<SetDetailPage, System::Object>(game, "", "SetDetailPage", kStored);
    Runtime::RegisterClass<MemberStepWidgets, System::Object>(game, "", "MemberStepWidgets", kStored);
    Runtime::RegisterClass<MemberUpgradePage, System::Object>(game, "", "MemberUpgradePage", kStored);
    Runtime::RegisterClass<CollectionWindow, WindowBase>(game, "", "CollectionWindow");
    Runtime::RegisterValueType<Window127SlotRecord>(game, "", "Window127SlotRecord");
    Runtime::RegisterClass<Window127SlotCell, NuvraEngine::MonoBehaviour>(game, "", "Window127SlotCell");
}
