/*
 * Keeps window 12 in step with the character slot manager by listening to its changes. The first
 * change sets up the panels and rebuilds slots and currency; later ones only refresh the list,
 * once the manager's filled flag is set.
 */
#include "game/features/characterslots/views/CharacterSlotWindow.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

void CharacterSlotWindow::OnShow(System::ArrayOf<int32_t>*)
{
    CharacterSlotMgr::get_Instance()->Changes().AddListener(this);
}

void CharacterSlotWindow::OnVisible(bool visible)
{
    if (visible)
        CharacterSlotMgr::get_Instance()->Changes().AddListener(this);
    else if (CharacterSlotMgr::HasInstance())
        CharacterSlotMgr::get_Instance()->Changes().RemoveListener(this);
}

void CharacterSlotWindow::OnDestroy()
{
    // HasInstance is asked first, so a window destroyed after the manager does not call for it
    // again.
    if (CharacterSlotMgr::HasInstance())
        CharacterSlotMgr::get_Instance()->Changes().RemoveListener(this);
}

void CharacterSlotWindow::OnGameEvent(CharacterSlotsChange change)
{
    CharacterSlotMgr* slots = CharacterSlotMgr::get_Instance();
    if (change.reopened)
        displayMode = 2;
    // The filled flag is set below only when the content is active. Changes that arrive while it
    // is inactive therefore repeat this setup, and the first one with active content completes it.
    if (!slots->GetWindowFilled())
    {
        headerShown = false;
        captionText = CharacterSlotMgr::kCaptionText;
        secondPanelShown = false;
        listPanelShown = true;
        RebuildSlots();
        RebuildCurrency();
    }
    if (contentActive)
    {
        RefreshList();
        slots->SetWindowFilled(true);
    }
}

void CharacterSlotWindow::RegisterClass(Runtime::ClassBuilder<CharacterSlotWindow>& builder)
{
    builder.Field("displayMode", &CharacterSlotWindow::displayMode);
    builder.Method<&CharacterSlotWindow::OnDestroy>("OnDestroy");
}

void RegisterCharacterSlotWindowClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterCharacterSlotClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<CharacterSlotWindow, WindowBase>(game, "", "CharacterSlotWindow");
}
