// LoopScrollList: the recycling list of the feature windows, as far as the windows use it so
// far: a fixed pool of row objects cloned once from a template child (EnsureInit: the template
// hidden, `poolSize` clones named "Item<n>", n 1-based, under the list's object), a line count
// and a first shown line. Pooled row p shows line first + p; it is active exactly while that line
// exists, and a refresh asks every IListItem component of each active row to show its line
// (Fill). A negative line count is refused (logged, nothing changes); a scroll is clamped to
// the lines there are. The clones are children of the list and live as long as it. Main thread.
// Panels and scroll lists of the game.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
}

class LoopScrollList : public NuvraEngine::MonoBehaviour
{
public:
    // The prefab's settings: the row template and the number of pooled rows.
    void Configure(NuvraEngine::GameObject* templateRow, int32_t rows);
    // Builds the pool once; later calls do nothing. Without a template the pool stays empty.
    void EnsureInit();
    // Sets the line count (false, nothing changed, for a negative count), keeps the first line
    // inside it, places the rows and refreshes them (not with refresh false: a scroll follows).
    bool SetLineCount(int32_t lines) { return SetLineCount(lines, true); }
    bool SetLineCount(int32_t lines, bool refresh);
    // The line count for `total` items `perLine` to a line (rounded up); false when either is
    // negative or perLine is 0.
    bool SetItemCount(int32_t perLine, int32_t total) { return SetItemCount(perLine, total, true); }
    bool SetItemCount(int32_t perLine, int32_t total, bool refresh);
    // Makes `line` the first shown (clamped to the lines there are), then refreshes (not with
    // refresh false: the caller's next step redraws).
    void ScrollToLine(int32_t line) { ScrollToLine(line, true); }
    void ScrollToLine(int32_t line, bool refresh);
    void RefreshItems();

    int32_t GetLineCount() const { return lineCount; }
    int32_t GetFirstLine() const { return firstLine; }
    int32_t GetPoolSize() const { return poolSize; }
    bool IsInitialised() const { return initialised; }
    // The pooled row object p (null outside the pool).
    NuvraEngine::GameObject* GetRow(int32_t position) const;
    // The line pooled row p shows, or -1 when it shows none.
    int32_t LineOfRow(int32_t position) const;

    static void RegisterClass(Runtime::ClassBuilder<LoopScrollList>& builder);

private:
    void PlaceRows();

    NuvraEngine::GameObject* templateRow = nullptr;
    int32_t poolSize = 0;
    System::ArrayOf<NuvraEngine::GameObject*>* rows = nullptr;
    int32_t lineCount = 0;
    int32_t firstLine = 0;
    bool initialised = false;
};

// Registers the list, the row-item interface and the item-list window interface with its row
// widgets in the game's assembly; later calls do nothing.
void RegisterLoopScrollListClasses();
