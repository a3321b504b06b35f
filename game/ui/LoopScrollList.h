// LoopScrollList: the recycling list of the game's list windows. It sits on a scroll rect's
// content and shows any number of lines while owning a fixed pool of line objects cloned from one
// template line; as the content scrolls, the line leaving one end of the pool moves to the other
// end, is placed at its new line position and is refilled through the fill event (line index,
// line object). `LoopScrollSource`, on the same object, holds the line count, sizes the content
// and turns the fill event into a call on the line's item component (`ILoopScrollItem`), hiding
// lines outside the data.
//
// Coordinates: `direction` 1 scrolls horizontally, 0 vertically. The scroll offset is the
// content's anchored x (horizontal) or its negated anchored y (vertical): 0 at the start,
// negative towards later lines. The cell size is the template's size along the axis (read once);
// line L is laid out at (L x cell, 0) or (0, -L x cell), plus the template's own anchored position
// with `addTemplateOffset`. The pool shifts only once the content moved more than two cells past
// the last shift (`boundary`, kept at -firstLine x cell), so the first pooled line lies zero to two
// lines before the view's start; at the start an overscroll moves the last line to line -1 (the
// source hides it). Snapping (`snapEnabled`) moves the content to the nearest line once a drag
// ended and the content has slowed under a hundredth of a cell a frame, unless it was pulled back
// past the start by more than half a cell. `InsertItems` and `RemoveItems` animate lines opening
// and closing after a pooled line (0.5 s), refusing while another animation runs.
//
// Calls on a hidden scroll rect (its own active flag) are dropped, not deferred; negative counts
// are ignored. Bad prefab data: a pool size outside 1..64 logs one error and uses 6; a list
// without its template or source logs one error and stays inert; a cell size of 0 or less stops
// the recycling with one error until a real one is known.
//
// A list with no scroll rect above it is a fixed page of rows (`Configure`): rows "Item<n>", pooled
// row p shows line first + p and is active exactly while that line exists; its line count lives in
// the list, scrolls are clamped to the lines there are and the count calls refresh unless told
// not to. Main thread.
// Panels and scroll lists of the game.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/scripting/api/events/EngineEvent.h"
#include "engine/scripting/api/math/Geometry.h"
#include "game/ui/IListItem.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
class RectTransform;
namespace UI
{
class ScrollRect;
}
} // namespace NuvraEngine

namespace System::Collections::Generic
{
template <class T>
class List;
}

namespace DG::Tweening
{
class Sequence;
class TweenCallback;
} // namespace DG::Tweening

class LoopScrollSource;

// The fill event: (line index, line object).
class LoopScrollFillEvent : public NuvraEngine::Events::EngineEvent2<int32_t, NuvraEngine::GameObject*>
{
public:
    static void RegisterClass(Runtime::ClassBuilder<LoopScrollFillEvent>&) {}
};

class LoopScrollList : public NuvraEngine::MonoBehaviour
{
public:
    static constexpr int32_t kDefaultPoolSize = 6;
    static constexpr int32_t kMaxPoolSize = 64;

    LoopScrollList();

    // The prefab's settings of a list: the line template and the number of pooled lines.
    void Configure(NuvraEngine::GameObject* templateRow, int32_t rows);
    // The scrolling settings of the prefab (the list never writes them).
    void ConfigureScrolling(bool addTemplateOffset, bool snapEnabled, float snapSecondsPerUnit = 0.01f);
    void ConfigureCurve(bool enabled, int32_t centreLine, float factor);

    // Builds the pool once; later calls do nothing.
    void EnsureInit();
    void Init();
    // The line count (false, nothing changed, for a negative count, a hidden scroll rect or an
    // inert list). A page refreshes unless refresh is false; a scrolling list only sizes its
    // content (its caller follows with RefreshItems).
    bool SetLineCount(int32_t lines) { return SetLineCount(lines, true); }
    bool SetLineCount(int32_t lines, bool refresh);
    // The line count for `total` items `perLine` to a line, rounded up (perLine 0: one line for
    // a positive total, none for 0); false when either is negative.
    bool SetItemCount(int32_t perLine, int32_t total) { return SetItemCount(perLine, total, true); }
    bool SetItemCount(int32_t perLine, int32_t total, bool refresh);
    // Makes `line` the first: the content is put there and the pool repositioned without filling
    // (a page clamps it and refreshes unless refresh is false).
    void ScrollToLine(int32_t line) { ScrollToLine(line, true); }
    void ScrollToLine(int32_t line, bool refresh);
    // Shows the line of item `index` (second when the item starts its line), within the lines.
    void ScrollToItem(int32_t perLine, int32_t index);
    // Animates the content to the line (0.1 s a line).
    void TweenToLine(int32_t line);
    void ResetToStart();
    void RefreshItems();
    // Animated opening of `count` lines after the pooled `line`, and closing of the `count` lines
    // after it; onComplete runs when the animation ends. Refused without a callback while another
    // animation runs, for a null or unpooled line or a negative count.
    void InsertItems(NuvraEngine::GameObject* line, int32_t count, DG::Tweening::TweenCallback* onComplete);
    void RemoveItems(NuvraEngine::GameObject* line, int32_t count, DG::Tweening::TweenCallback* onComplete);

    int32_t GetFirstVisibleLine();
    float GetCellSize();
    float GetScrollOffset();
    NuvraEngine::UI::ScrollRect* GetScrollRect() const { return scrollRect; }
    LoopScrollSource* GetSource() const { return source; }
    LoopScrollFillEvent* GetOnFillLine() const { return onFillLine; }
    bool IsAnimating() const { return animating; }
    bool IsRecycling() const { return recycling; }
    int32_t GetDirection() const { return direction; }
    float GetBoundary() const { return boundary; }

    int32_t GetLineCount() const;
    int32_t GetFirstLine() const { return firstLine; }
    int32_t GetPoolSize() const { return poolSize; }
    bool IsInitialised() const { return initialised; }
    // The pooled row object p, in pool order (null outside the pool).
    NuvraEngine::GameObject* GetRow(int32_t position) const;
    int32_t GetRowCount() const;
    // The line pooled row p shows, or -1 when it shows none.
    int32_t LineOfRow(int32_t position) const;
    // The layout position of a line.
    NuvraEngine::Vector2 LinePosition(int32_t line);

    // Lifecycle: awake finds the parts; each frame the recycling step, then the snap watch.
    void FindParts();
    void Update();
    void UpdateItems();
    void CheckSnap();
    void StopSnap();
    void HandleDragBegin();
    void HandleDragEnd();

    static void RegisterClass(Runtime::ClassBuilder<LoopScrollList>& builder);

private:
    void PlaceRows();
    bool CanPosition() const;
    void PutContentAtLine(int32_t line);
    void Snap();
    void RaiseFill(int32_t line, NuvraEngine::RectTransform* item);
    NuvraEngine::RectTransform* CloneTemplate(int32_t name);
    NuvraEngine::Vector2 AlongAxis(NuvraEngine::Vector2 position, float cells);
    bool BeginAnimation(NuvraEngine::GameObject* line, int32_t count, DG::Tweening::TweenCallback* onComplete,
                        int32_t& index);
    void EndInsert();
    void EndRemove();

    // Prefab settings.
    NuvraEngine::GameObject* templateRow = nullptr;
    int32_t poolSize = kDefaultPoolSize;
    bool addTemplateOffset = false;
    bool curveEnabled = false;
    int32_t curveCentreLine = 0;
    float curveFactor = 1.0f;
    bool snapEnabled = false;
    float snapSecondsPerUnit = 0.01f;

    // A page's rows and line count; the list items of each row, gathered at its first fill.
    System::ArrayOf<NuvraEngine::GameObject*>* rows = nullptr;
    System::ArrayOf<System::ArrayOf<IListItem*>*>* rowItems = nullptr;
    int32_t lineCount = 0;

    // A scrolling list's pool and state.
    System::Collections::Generic::List<NuvraEngine::RectTransform*>* items = nullptr;
    LoopScrollFillEvent* onFillLine = nullptr;
    int32_t direction = 0;
    float boundary = 0.0f;
    int32_t firstLine = 0;
    NuvraEngine::RectTransform* lineTemplate = nullptr;
    NuvraEngine::RectTransform* content = nullptr;
    NuvraEngine::UI::ScrollRect* scrollRect = nullptr;
    LoopScrollSource* source = nullptr;
    DG::Tweening::Sequence* snapTween = nullptr;
    DG::Tweening::Sequence* animation = nullptr;
    float cellSize = -1.0f;
    float lastOffset = 0.0f;
    int32_t animatedStart = 0;
    int32_t animatedCount = 0;
    bool initialised = false;
    bool recycling = false;
    bool inert = false;
    bool fillEnabled = false;
    bool animating = false;
    bool dragging = false;
    bool snapPending = false;
    bool cellSizeReported = false;
};

// Registers the list, its source, fill event and drag listener, the line-item interface and the
// item-list window interface with its row widgets in the game's assembly; later calls do nothing.
void RegisterLoopScrollListClasses();
