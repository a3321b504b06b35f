// ItemListWindow: a window whose item list rows forward their fill to it. A row's item component
// (the recycling list's IListItem) calls FillItem with the data index it is asked to show
// (0-based) and the row's widgets; the window fills them. A window class takes it on beside
// WindowBase and declares it in its registration (builder.Implements<ItemListWindow>(), after
// RegisterLoopScrollListClasses registered the interface). Main thread.
#pragma once

#include <cstdint>

namespace Runtime
{
template <class T>
class ClassBuilder;
}
struct ListRowWidgets;
class WindowBase;

class ItemListWindow
{
public:
    virtual ~ItemListWindow() = default;
    virtual void FillItem(int32_t index, const ListRowWidgets& row) = 0;

    // The window as an item-list window: null for null, a destroyed window or one of another
    // class.
    static ItemListWindow* Of(WindowBase* window);
    // The window registered under the id when it is an item-list window; null otherwise and
    // without a UI manager (none is made).
    static WindowBase* FindRegistered(int32_t id);

    static void RegisterClass(Runtime::ClassBuilder<ItemListWindow>&) {}
};
