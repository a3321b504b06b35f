// ListRowWidgets: the widget references of one row of a window's item list as the row's item
// component holds them and hands them to its window's item fill (ItemListWindow::FillItem): up to
// three widgets of the row, each any component (a text, an image, a button ...) or null. Which
// widget stands where is the window's own layout. A plain value.
#pragma once

#include "platform/runtime/ClassBuilder.h"

namespace NuvraEngine
{
class Component;
}

struct ListRowWidgets
{
    NuvraEngine::Component* first = nullptr;
    NuvraEngine::Component* second = nullptr;
    NuvraEngine::Component* third = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<ListRowWidgets>& builder)
    {
        builder.Field("first", &ListRowWidgets::first, Runtime::kFieldPublic);
        builder.Field("second", &ListRowWidgets::second, Runtime::kFieldPublic);
        builder.Field("third", &ListRowWidgets::third, Runtime::kFieldPublic);
    }
};
