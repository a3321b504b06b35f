// ItemDialogMgr: what window 89's item dialog shows, a plain singleton: a title, a message, a
// note, the items (SetItems keeps the given ones whose id is not 0, zero amounts too;
// SetItemsFromTable does the same with the items of a reward row, and a row the table does not
// hold leaves the list empty; the item list stays until the next fill, so a show without a fill
// lists the previous items) and, when a
// confirm callback was given, a confirm button. ShowWindow89 stores the texts and callbacks,
// builds the display entries with the reward list's builder (input order) and shows window 89
// without the navigation stack. Confirm runs the confirm callback (which stays); Close runs the
// close callback once per show and hides window 89 with notification every time. Main thread.
// Block 4 of the game's features.
#pragma once

#include "game/framework/Singleton.h"
#include "game/features/rewards/ItemEntry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/MulticastDelegate.h"

#include <cstdint>

namespace System
{
class String;
namespace Collections::Generic
{
template <class T>
class List;
}
} // namespace System

// (): the player confirmed the dialog.
class DialogConfirmHandler final : public System::MulticastDelegate
{
};

// (): the dialog was closed.
class DialogCloseHandler final : public System::MulticastDelegate
{
};

class ItemDialogMgr final : public Singleton<ItemDialogMgr>
{
public:
    static constexpr int32_t kWindowId = 89;
    using Items = System::Collections::Generic::List<ItemAmount>;

    ItemDialogMgr();

    void SetItems(const Items* list);
    void SetItemsFromTable(uint16_t rowId);
    void ShowWindow89(System::String* titleText, System::String* messageText, System::String* noteText,
                      DialogConfirmHandler* confirm, DialogCloseHandler* close);
    void Confirm();
    void Close();

    const Items* GetItems() const { return items; }
    System::ArrayOf<ItemEntry>* GetDisplayEntries() const { return displayEntries; }
    System::String* GetTitle() const { return title; }
    System::String* GetMessage() const { return message; }
    System::String* GetNote() const { return note; }
    bool HasConfirm() const { return hasConfirm; }

    static void RegisterClass(Runtime::ClassBuilder<ItemDialogMgr>& builder);

private:
    System::ArrayOf<ItemEntry>* displayEntries = nullptr;
    Items* items = nullptr;
    System::String* title = nullptr;
    System::String* message = nullptr;
    System::String* note = nullptr;
    bool hasConfirm = true;
    DialogConfirmHandler* confirmCallback = nullptr;
    DialogCloseHandler* closeCallback = nullptr;
};

// Registers the item dialog's classes in the game's assembly; later calls do nothing.
void RegisterItemDialogClasses();
