// The bodies of the item list builder's typed members (SelectableItemList::AddItem<T>,
// GetItem<T>, GetAllItems<T>); include where they are used.
#pragma once

#include "engine/scripting/api/core/GameObject.h"
#include "game/lib/misc/ui/RuntimeItemList.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/Throw.h"

template <class T>
T* SelectableItemList::AddItem(NuvraEngine::GameObject* templateObject)
{
    // AddTemplateCopy throws or returns a row, so the result is used unchecked. The row is already
    // in the list when T is looked up; a null answer still leaves it there.
    return AddTemplateCopy(templateObject)->GetComponent<T>();
}

template <class T>
T* SelectableItemList::GetItem(int32_t index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    // Without a template argument this picks the plain GetItem, which returns the row object.
    NuvraEngine::GameObject* row = GetItem(index);
    if (row == nullptr)
        Runtime::ThrowNullReference();
    return row->GetComponent<T>();
}

template <class T>
System::Collections::Generic::List<T*>* SelectableItemList::GetAllItems() const
{
    if (GetCount() == 0 || GetItem<T>(0) == nullptr)
        return nullptr;
    auto* items = Runtime::New<System::Collections::Generic::List<T*>>();
    // The result is a fresh list, so changing it leaves the rows untouched.
    for (int32_t i = 0; i < GetCount(); ++i)
        items->Add(GetItem<T>(i));
    return items;
}
