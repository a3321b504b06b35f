// DropdownList: a simple drop-down selector. Init collects the DropdownItems under ListRoot,
// sorts them by key (ascending), clones the first as the always-visible header (under this
// object, named kHeaderName, at the origin), hides the list and selects the first key. A click on
// the header toggles the list (the items are laid out, one height apart downwards from one height
// below the origin, only when it opens); a click on an item copies its label into the header,
// selects its key and closes the list. Without items Init raises IndexOutOfRangeException.
// Main thread.
#pragma once

#include "game/framework/CachedBehaviour.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class List;
}

class DropdownItem;

class DropdownList final : public CachedBehaviour
{
public:
    static constexpr char kHeaderName[] = "DropdownHeader";

    void Awake();
    void Init();
    int32_t GetSelectedKey() const { return SelectedKey; }
    bool IsListOpen() const { return IsOpen; }
    void LayoutItems();
    void OnItemClicked(DropdownItem* item);
    void Toggle();
    static int32_t CompareKeys(DropdownItem* a, DropdownItem* b);

    NuvraEngine::GameObject* ListRoot = nullptr;
    System::Collections::Generic::List<DropdownItem*>* Items = nullptr;
    DropdownItem* Header = nullptr;
    bool IsOpen = false;
    int32_t SelectedKey = -1;

    static void RegisterClass(Runtime::ClassBuilder<DropdownList>& builder);
};

// Registers the drop-down classes in the game's assembly; later calls do nothing.
void RegisterDropdownListClasses();
