// What window 18's page screen calls on the page of its mode (the unit page, the item page): the
// page's show, back and success after a taken submit; the fill of a list line and of a tray row;
// the mode tabs; the submit and select-all buttons. A page implements the ones it answers; the
// window leaves a line or a button alone for a page without the interface. Main thread.
#pragma once

#include <cstdint>

struct RecycleCellWidgets;
struct RecycleTraySlot;

namespace NuvraEngine
{
class GameObject;
}

namespace System
{
template <class T>
class ArrayOf;
}

class IRecyclePage
{
public:
    virtual void Show() = 0;
    virtual void Back() = 0;
    virtual void OnServerDone() = 0;

protected:
    ~IRecyclePage() = default;
};

class IRecycleCellFiller
{
public:
    virtual void FillCell(int32_t index, RecycleCellWidgets& cell) = 0;

protected:
    ~IRecycleCellFiller() = default;
};

class IRecycleTrayFiller
{
public:
    virtual void FillTrayRow(int32_t row, System::ArrayOf<RecycleTraySlot>* slots) = 0;

protected:
    ~IRecycleTrayFiller() = default;
};

class IRecycleModeTabs
{
public:
    virtual void OnModeTabClick(NuvraEngine::GameObject* tab) = 0;
    virtual void ShowModeTabTexts() = 0;

protected:
    ~IRecycleModeTabs() = default;
};

class IRecycleActions
{
public:
    virtual void Submit() = 0;
    virtual void SelectAll() = 0;

protected:
    ~IRecycleActions() = default;
};
