/*
 * Stores items in an array and mirrors each position in the item itself, so a lookup reads the
 * item's index and checks that slot instead of searching. Each change to the array therefore has
 * to update the index of the item concerned. Slots from the count up to the capacity stay null.
 */
#include "game/lib/generic/IndexedListCore.h"

#include "game/lib/generic/IIndexedItem.h"
#include "platform/runtime/Ref.h"
#include "platform/runtime/Throw.h"
#include "platform/runtime/System/Array.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"

namespace
{
// The interface does not derive from Object, so a dynamic cast has to cross between the two bases;
// null stays null.
System::Object* AsObject(IIndexedItem* item)
{
    return dynamic_cast<System::Object*>(item);
}

IIndexedItem* AsItem(System::Object* object)
{
    return dynamic_cast<IIndexedItem*>(object);
}

// The element at index, as the class library's checked array access gives it.
System::Object* At(System::ArrayOf<System::Object*>* items, int32_t index)
{
    // The bound is the array's length, not the item count: with 3 items in 8 slots, index 5
    // answers null, which matches no item, and index 8 raises.
    if (index < 0 || index >= items->GetLength())
        Runtime::ThrowIndexOutOfRange();
    return items->Data()[index];
}
} // namespace

IndexedListCore::IndexedListCore(int32_t capacity, int32_t growStep)
    : items(System::ArrayOf<System::Object*>::New(capacity)), capacity(capacity), growStep(growStep)
{
}

void IndexedListCore::AddItem(IIndexedItem* item)
{
    // With capacity 4 and growth step 2, the fifth item moves the list to an array of 6.
    if (count == capacity)
    {
        auto* grown = System::ArrayOf<System::Object*>::New(capacity + growStep);
        if (count > 0)
            System::Array::Copy(items, 0, grown, 0, count);
        items = grown;
        capacity += growStep;
    }
    items->Data()[count] = AsObject(item);
    if (item == nullptr)
        Runtime::ThrowNullReference();
    item->SetIndex(count);
    ++count;
}

void IndexedListCore::RemoveItem(IIndexedItem* item)
{
    if (item == nullptr)
        Runtime::ThrowNullReference();
    const int32_t index = item->GetIndex();
    if (index < 0 || At(items, index) != AsObject(item))
        return;
    item->SetIndex(-1);
    const int32_t last = count - 1;
    // Removing B from A, B, C, D puts D in slot 1, tells it 1 and clears slot 3. When the item is
    // itself the last, the move is skipped, as it would overwrite the -1 just set.
    if (index != last)
    {
        System::Object* moved = items->Data()[last];
        items->Data()[index] = moved;
        AsItem(moved)->SetIndex(index);
    }
    items->Data()[last] = nullptr;
    --count;
}

bool IndexedListCore::ContainsItem(IIndexedItem* item) const
{
    if (item == nullptr)
        Runtime::ThrowNullReference();
    const int32_t index = item->GetIndex();
    return index >= 0 && At(items, index) == AsObject(item);
}

System::Object* IndexedListCore::GetItem(int32_t index) const
{
    if (index < 0 || index >= count)
        return nullptr;
    return items->Data()[index];
}

void IndexedListCore::Clear()
{
    for (int32_t i = 0; i < count; ++i)
    {
        if (IIndexedItem* item = AsItem(items->Data()[i]))
            item->SetIndex(-1);
        items->Data()[i] = nullptr;
    }
    count = 0;
}

void IndexedListCore::ForEach(System::Delegate* action)
{
    // The count is read again before each step, so an item added by the action is visited in the
    // same pass.
    for (int32_t i = 0; i < count; ++i)
        Runtime::Ref<System::Delegate>(action)->Invoke(items->Data()[i]);
}

int32_t IndexedListCore::Sum(System::Delegate* fold)
{
    int32_t total = 0;
    // Each result is the next call's total: a fold adding weights 2 and 5 goes 0, 2, 7. An empty
    // list gives 0.
    for (int32_t i = 0; i < count; ++i)
        total = Runtime::Ref<System::Delegate>(fold)->Invoke<int32_t>(items->Data()[i], total);
    return total;
}
