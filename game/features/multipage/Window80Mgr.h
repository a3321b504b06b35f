// Window80Mgr: the manager of window 80, the multi-page window (the shop family). Built so far:
// opening window 80 at a page named by enumeration values. OpenPage<TSub> opens it (through the
// UI manager's navigation) with the three-element list (group, sub-page, extra);
// OpenPageWithSelection sets pendingSelection and opens it with the six-element list (group,
// sub-page, extra, 1, selection, sub-page), the selection 0 in the one-type form. Window 80 (or
// its page) clears pendingSelection once it has applied the selection.
// The page queries: the entries of a page (the goods rows that the sub-page and extra value
// select) and whether an entry is available are answered by the manager of window 80's goods,
// which installs them at start (SetPageSource); without a source a page has no entries and no
// entry is available. GetEntries<T> queries a page without the player's state;
// IsFirstMatchAvailable<T> tests the first entry of the page whose id matches, false when none
// does. The notice line: what the item selection last added or took out. Plain singleton; main
// thread.
#pragma once

#include "game/data/records/CategoryRow.h"
#include "game/framework/Singleton.h"
#include "game/lib/generic/ConvertUtilGeneric.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

// The page groups of window 80 (group 5 and other values keep the current page class).
enum class Window80PageGroup : int32_t
{
    Group1 = 1,
    Group2 = 2,
    Group3 = 3,
    Group4 = 4,
    Group5 = 5,
    Group6 = 6,
    Group7 = 7,
    Group8 = 8,
    Group9 = 9,
    Group10 = 10,
    Group255 = 255,
};

namespace System
{
class String;
}
namespace System::Collections::Generic
{
template <class T>
class List;
}

// One entry of a page of window 80: a row of the goods table.
using Window80PageEntry = FeatureListRow;
using Window80PageEntries = System::Collections::Generic::List<Window80PageEntry>;

struct Window80PageSource
{
    // The entries of the page that sub-page and extra select, in page order (withState: with the
    // player's state merged in).
    Window80PageEntries* (*queryEntries)(int32_t sub, int32_t extra, bool withState) = nullptr;
    bool (*isEntryAvailable)(const Window80PageEntry& entry) = nullptr;
};

class Window80Mgr final : public Singleton<Window80Mgr>
{
public:
    static constexpr int32_t kWindowId = 80;

    Window80Mgr() {}

    template <class TSub>
    void OpenPage(Window80PageGroup group, const TSub& sub, int32_t extra)
    {
        OpenPageWith(static_cast<int32_t>(group), ConvertUtil::ToInt32(sub), extra);
    }
    template <class TSel, class TSub>
    void OpenPageWithSelection(Window80PageGroup group, const TSel& selection, const TSub& sub, int32_t extra)
    {
        OpenPageSelecting(static_cast<int32_t>(group), ConvertUtil::ToInt32(selection), ConvertUtil::ToInt32(sub),
                          extra);
    }
    template <class TSub>
    void OpenPageWithSelection(Window80PageGroup group, const TSub& sub, int32_t extra)
    {
        OpenPageSelecting(static_cast<int32_t>(group), 0, ConvertUtil::ToInt32(sub), extra);
    }

    template <class T>
    Window80PageEntries* GetEntries(const T& sub, int32_t extra)
    {
        return QueryEntries(ConvertUtil::ToInt32(sub), extra, false);
    }
    template <class T>
    bool IsFirstMatchAvailable(const T& extra, int32_t id, int32_t sub)
    {
        return IsFirstMatchAvailableOf(ConvertUtil::ToInt32(extra), id, sub);
    }

    static void SetPageSource(const Window80PageSource& source);
    // A new empty list without a source.
    Window80PageEntries* QueryEntries(int32_t sub, int32_t extra, bool withState);
    bool IsEntryAvailable(const Window80PageEntry& entry);
    bool IsFirstMatchAvailableOf(int32_t extra, int32_t id, int32_t sub);

    // The shared bodies: the argument lists handed to the UI manager.
    void OpenPageWith(int32_t group, int32_t sub, int32_t extra);
    void OpenPageSelecting(int32_t group, int32_t selection, int32_t sub, int32_t extra);
    static System::ArrayOf<int32_t>* PageArgs(int32_t group, int32_t sub, int32_t extra);
    static System::ArrayOf<int32_t>* SelectionArgs(int32_t group, int32_t sub, int32_t extra, bool pending,
                                                   int32_t selection);

    bool pendingSelection = false;

    // The notice line of window 80: text 36163 (an item added to the selection) or 36164 (one
    // taken out) formatted with the item's name; window 80 shows the last one.
    static constexpr uint32_t kAddedText = 36163;
    static constexpr uint32_t kRemovedText = 36164;
    void NotifyAdded(System::String* name);
    void NotifyRemoved(System::String* name);
    System::String* GetNotice() const { return notice; }

    static void RegisterClass(Runtime::ClassBuilder<Window80Mgr>& builder);

private:
    System::String* notice = nullptr;
};

// Registers the manager and its page-group enumeration; later calls do nothing.
void RegisterWindow80Classes();
