// The pages of the bag window (window 71): one page object per kind the window is opened for,
// made on first use and kept for the window's life. IBagPage is what every page is (entered on
// each show, closed by the window); IBagSelection and IBagGridSource are what every page offers
// the window and the grid; IBagFilterPage only the bag page (kind 0), whose filter tabs the window
// forwards to it; IBagCardButtons the pages whose detail card has buttons, which the card's
// buttons call with the entry they were bound to. Main thread. Block 8 of the game's windows.
#pragma once

#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
}
class BagCell;
class TableEntryRecord;

class IBagPage : public System::Object
{
public:
    virtual ~IBagPage() = default;
    virtual void Enter() = 0;
    virtual void Close() = 0;

protected:
    IBagPage() {}
};

class IBagSelection
{
public:
    virtual ~IBagSelection() = default;
    virtual void SetSelectedIndex(int32_t index) = 0;
    virtual bool HasSelection() const = 0;
    virtual void Select(int32_t index) = 0;
    virtual void Reload() = 0;
};

class IBagFilterPage
{
public:
    virtual ~IBagFilterPage() = default;
    virtual void OnFilterTabClick(NuvraEngine::GameObject* tab) = 0;
    virtual void InitFilterTabs() = 0;
};

// A page whose detail card has buttons: the action of button 1, 2 or 3 for the entry they were
// bound to when it was selected.
class IBagCardButtons
{
public:
    virtual ~IBagCardButtons() = default;
    virtual void OnCardButton(int32_t button, TableEntryRecord* entry) = 0;
};

// The grid's source: the number of cells (a multiple of four, the last line included) and the
// drawing of one line into the line's cells.
class IBagGridSource
{
public:
    virtual ~IBagGridSource() = default;
    virtual int32_t GetCellCount() = 0;
    virtual void FillLine(int32_t line, System::ArrayOf<BagCell*>* cells) = 0;
};
