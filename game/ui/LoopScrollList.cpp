/*
 * Shows a long list with a small pool of row objects, in one of two modes chosen by Init. Under a
 * live scroll rect the list recycles: Update compares the content offset with firstLine, moves
 * rows from one end of items to the other and normally raises onFillLine for them. Otherwise it is
 * a fixed page whose rows are shown or hidden by line count and filled through their IListItem
 * components. Outside animations, items[i] stands at line firstLine + i. Calls that change the
 * count or position run EnsureInit first; insert and remove animations suspend recycling until
 * their closing callbacks.
 */
#include "game/ui/LoopScrollList.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAttributes.h"
#include "engine/ui/ScrollRect.h"
#include "game/ui/ItemListWindow.h"
#include "game/ui/ListRowWidgets.h"
#include "game/ui/LoopScrollSource.h"
#include "game/ui/ScrollDragListener.h"
#include "game/ui/TweenShortcuts.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Sequence.h"
#include "platform/kits/tween/TweenCallback.h"
#include "platform/kits/tween/Tweener.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <cmath>
#include <string>

using NuvraEngine::GameObject;
using NuvraEngine::RectTransform;
using NuvraEngine::Vector2;
using ItemList = System::Collections::Generic::List<RectTransform*>;

namespace
{
// Lines further than this from the start are as far as a list ever goes: past any line count,
// and the arithmetic on them stays inside int32.
constexpr double kFarthestLine = 1 << 30;
constexpr float kInsertSeconds = 0.5f;
constexpr float kTweenSecondsPerLine = 0.1f;

bool Live(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

System::String* DecimalName(int32_t value)
{
    return System::String::NewUtf8(std::to_string(value).c_str());
}

int32_t ClampedLine(double line)
{
    if (!(line == line))
        return 0;
    return static_cast<int32_t>(std::clamp(line, -kFarthestLine, kFarthestLine));
}

void LogListError(LoopScrollList* list, const std::string& what)
{
    NuvraEngine::Debug::LogError(
        System::String::NewUtf8(("LoopScrollList \"" + System::String::ToUtf8(list->get_gameObject()->get_name()) + "\": " + what).c_str()),
        list);
}

// Makes a delegate that calls Method on target. The cast holds because the delegate is created
// from the class of the same Delegate type.
template <auto Method, class Delegate, class Target>
Delegate* Bound(Target* target)
{
    return static_cast<Delegate*>(System::Delegate::Of<Method>(Runtime::ClassOf<Delegate>(), target));
}
} // namespace

LoopScrollList::LoopScrollList()
{
    onFillLine = Runtime::New<LoopScrollFillEvent>();
}

// Has to be called before EnsureInit first runs: the pool is built there once, and later changes
// do not rebuild it.
void LoopScrollList::Configure(GameObject* templateObject, int32_t rowCount)
{
    templateRow = templateObject;
    poolSize = rowCount;
}

void LoopScrollList::ConfigureScrolling(bool templateOffset, bool snap, float secondsPerUnit)
{
    addTemplateOffset = templateOffset;
    // Must be on before Init, which attaches the drag listener that snapping depends on. Turning
    // it off later still works, since CheckSnap tests the flag each time.
    snapEnabled = snap;
    snapSecondsPerUnit = secondsPerUnit;
}

void LoopScrollList::ConfigureCurve(bool enabled, int32_t centreLine, float factor)
{
    curveEnabled = enabled;
    curveCentreLine = centreLine;
    curveFactor = factor;
}

// Runs as Awake and again from Init, so it has to be repeatable: a scroll rect or source that is
// still live is kept. A live template row wins over a line template found earlier, and the first
// list item among the children is the last resort.
void LoopScrollList::FindParts()
{
    if (!Live(scrollRect))
        scrollRect = GetComponentInParent<NuvraEngine::UI::ScrollRect>();
    content = GetComponent<RectTransform>();
    if (Live(templateRow))
        lineTemplate = templateRow->GetComponent<RectTransform>();
    else if (!Live(lineTemplate))
    {
        System::ArrayOf<IListItem*>* found = get_gameObject()->GetComponentsInChildren<IListItem>();
        if (found->GetLength() > 0)
            lineTemplate = found->At(0)->GetGameObject()->GetComponent<RectTransform>();
    }
    if (!Live(source))
    {
        System::ArrayOf<ILoopScrollSource*>* found = get_gameObject()->GetComponents<ILoopScrollSource>();
        if (found->GetLength() > 0)
            source = found->At(0)->GetGameObject()->GetComponent<LoopScrollSource>();
    }
    // 1 is horizontal, 0 vertical. A scroll rect that allows both axes counts as horizontal, and
    // Init then switches its vertical axis off.
    if (Live(scrollRect))
        direction = scrollRect->get_horizontal() ? 1 : 0;
}

void LoopScrollList::EnsureInit()
{
    if (!initialised)
        Init();
}

void LoopScrollList::Init()
{
    // Set before the work, so that a call coming back into EnsureInit during set-up does not build
    // a second pool.
    initialised = true;
    FindParts();
    if (poolSize < 1 || poolSize > kMaxPoolSize)
    {
        LogListError(this, "pool size " + std::to_string(poolSize) + " is outside 1.." + std::to_string(kMaxPoolSize) +
                               "; using " + std::to_string(kDefaultPoolSize));
        poolSize = kDefaultPoolSize;
    }
    recycling = Live(scrollRect);
    if (!recycling)
    {
        // A fixed page of rows.
        rows = System::ArrayOf<GameObject*>::New(Live(templateRow) ? poolSize : 0);
        if (rows->GetLength() == 0)
            return;
        // Switched off before it is copied, so the copies start hidden; PlaceRows later shows
        // those that have a line.
        templateRow->SetActive(false);
        for (int32_t i = 0; i < rows->GetLength(); ++i)
        {
            GameObject* row = NuvraEngine::Object::Instantiate<GameObject>(templateRow);
            row->get_transform()->SetParent(get_transform(), false);
            row->set_name(System::String::NewUtf8(("Item" + std::to_string(i + 1)).c_str()));
            rows->At(i) = row;
        }
        return;
    }
    // Made before the checks below, so that an inert list has an empty pool: it reports no rows
    // and UpdateItems returns at once.
    items = Runtime::New<ItemList>();
    if (!Live(lineTemplate) || !Live(source) || !Live(content))
    {
        inert = true;
        LogListError(this, std::string("the list has no ") + (!Live(lineTemplate) ? "line template" : "source") +
                               "; it stays empty");
        return;
    }
    scrollRect->set_horizontal(direction == 1);
    scrollRect->set_vertical(direction == 0);
    scrollRect->set_content(content);
    lineTemplate->get_gameObject()->SetActive(false);
    // The rows are only placed here; their contents come with a later refresh or recycling step.
    for (int32_t i = 0; i < poolSize; ++i)
    {
        RectTransform* line = CloneTemplate(i);
        line->set_anchoredPosition(LinePosition(i));
        items->Add(line);
        line->get_gameObject()->SetActive(true);
    }
    if (snapEnabled)
    {
        auto* listener = scrollRect->get_gameObject()->AddComponent<ScrollDragListener>();
        // Without the listener the list still scrolls but does not snap, since the drag callback
        // is what marks a snap as pending.
        if (listener == nullptr)
            return;
        listener->set_onEndDrag(Bound<&LoopScrollList::HandleDragEnd, ScrollDragListener::DragCallback>(this));
        listener->set_onBeginDrag(Bound<&LoopScrollList::HandleDragBegin, ScrollDragListener::DragCallback>(this));
    }
}

RectTransform* LoopScrollList::CloneTemplate(int32_t name)
{
    GameObject* clone = NuvraEngine::Object::Instantiate<GameObject>(lineTemplate->get_gameObject());
    clone->get_transform()->SetParent(get_transform(), false);
    clone->set_name(DecimalName(name));
    return clone->GetComponent<RectTransform>();
}

// Looks at the scroll rect object's own active switch, not at its parents', so a list inside a
// hidden window can still be positioned.
bool LoopScrollList::CanPosition() const
{
    return Live(scrollRect) && scrollRect->get_gameObject()->get_activeSelf() && !inert && Live(source);
}

float LoopScrollList::GetCellSize()
{
    // A size of 0 or less is no size: it is read again until the template has a real one.
    if (cellSize <= 0.0f && Live(lineTemplate))
    {
        const Vector2 size = lineTemplate->get_sizeDelta();
        cellSize = direction == 1 ? size.x : size.y;
    }
    return cellSize;
}

float LoopScrollList::GetScrollOffset()
{
    if (!Live(content))
        return 0.0f;
    const Vector2 position = content->get_anchoredPosition();
    // Scrolling forward lowers this value on both axes: the content moves left (x falls) or up (y
    // rises, hence the minus). With cells of 100, content moved up by 250 gives -250, two and a
    // half cells in.
    return direction == 1 ? position.x : -position.y;
}

Vector2 LoopScrollList::LinePosition(int32_t line)
{
    const float along = static_cast<float>(line) * GetCellSize();
    Vector2 position = direction == 1 ? Vector2{along, 0.0f} : Vector2{0.0f, -along};
    if (addTemplateOffset && Live(lineTemplate))
    {
        const Vector2 offset = lineTemplate->get_anchoredPosition();
        position.x += offset.x;
        position.y += offset.y;
    }
    return position;
}

// Moves a position forward by the given cells, or back for a negative number. Forward is plus x in
// a horizontal list and minus y in a vertical one.
Vector2 LoopScrollList::AlongAxis(Vector2 position, float cells)
{
    const float along = cells * GetCellSize();
    if (direction == 1)
        position.x += along;
    else
        position.y -= along;
    return position;
}

void LoopScrollList::RaiseFill(int32_t line, RectTransform* item)
{
    onFillLine->Invoke(line, item->get_gameObject());
}

void LoopScrollList::Update()
{
    UpdateItems();
    CheckSnap();
}

void LoopScrollList::UpdateItems()
{
    // During an insert or remove animation items may hold extra rows and the tweens own the
    // positions, so recycling has to wait.
    if (!recycling || items == nullptr || items->GetCount() == 0 || !get_isActiveAndEnabled() || animating)
        return;
    const float cell = GetCellSize();
    // Written as a negated comparison so that a NaN size is refused too. The error is logged once,
    // and again only after a valid size has been seen in between.
    if (!(cell > 0.0f))
    {
        if (!cellSizeReported)
            LogListError(this, "the line template has no size along the scroll axis; the list stops recycling");
        cellSizeReported = true;
        return;
    }
    cellSizeReported = false;
    const int32_t count = items->GetCount();
    // The first line the offset asks for: the pool moves forward while the content is more than
    // two cells past the boundary and back while it is before it; steps beyond a whole pool only
    // turn the pool (every line is placed and filled again by the last `count` steps).
    const double reach = -static_cast<double>(GetScrollOffset()) / cell;
    // The pool stays put while reach lies from firstLine to firstLine + 2, so small movements to
    // and fro turn no rows over. With firstLine 0 and cells of 100, an offset of -250 gives reach
    // 2.5 and target 1; back at reach 0.4 the target is 0 again.
    int32_t target = firstLine;
    if (reach - 2.0 > firstLine)
        target = ClampedLine(std::ceil(reach - 2.0));
    else if (reach < firstLine)
        target = ClampedLine(std::floor(reach));
    const int64_t steps = static_cast<int64_t>(target) - firstLine;
    if (steps > count || steps < -count)
    {
        // With 5 rows and 12 steps, 7 are skipped: the pool is turned by 2, firstLine rises by 7
        // and the loop below does the last 5. For -12 steps the skip is -7, which the double
        // modulo makes 3 forward turns instead of a negative number.
        const int64_t skipped = steps > 0 ? steps - count : steps + count;
        const int32_t turns = static_cast<int32_t>(((skipped % count) + count) % count);
        for (int32_t t = 0; t < turns; ++t)
        {
            RectTransform* moved = items->Get(0);
            items->RemoveAt(0);
            items->Add(moved);
        }
        firstLine = static_cast<int32_t>(firstLine + skipped);
    }
    while (firstLine < target)
    {
        RectTransform* moved = items->Get(0);
        items->RemoveAt(0);
        items->Add(moved);
        moved->set_anchoredPosition(LinePosition(firstLine + count));
        if (fillEnabled)
            RaiseFill(firstLine + count, moved);
        ++firstLine;
    }
    while (firstLine > target)
    {
        RectTransform* moved = items->Get(count - 1);
        items->RemoveAt(count - 1);
        items->Insert(0, moved);
        // Lowered before use, unlike in the forward loop, because the row moved to the front
        // stands at the new first line.
        --firstLine;
        moved->set_anchoredPosition(LinePosition(firstLine));
        if (fillEnabled)
            RaiseFill(firstLine, moved);
    }
    boundary = -static_cast<float>(firstLine) * cell;
    // Filling is held back for one completed pass; a pass that returned early above leaves it off
    // for the next.
    fillEnabled = true;
    if (curveEnabled)
    {
        const float offset = GetScrollOffset();
        for (int32_t i = 0; i < items->GetCount(); ++i)
        {
            RectTransform* line = items->Get(i);
            Vector2 position = line->get_anchoredPosition();
            float& along = direction == 1 ? position.x : position.y;
            float& across = direction == 1 ? position.y : position.x;
            across = std::fabs(curveFactor * (along - offset + static_cast<float>(curveCentreLine) * cell));
            line->set_anchoredPosition(position);
        }
    }
}

void LoopScrollList::RefreshItems()
{
    if (!recycling)
    {
        if (rows == nullptr)
            return;
        if (rowItems == nullptr || rowItems->GetLength() != rows->GetLength())
            rowItems = System::ArrayOf<System::ArrayOf<IListItem*>*>::New(rows->GetLength());
        for (int32_t i = 0; i < rows->GetLength(); ++i)
        {
            GameObject* row = rows->At(i);
            if (!Live(row) || !row->get_activeSelf())
                continue;
            // A reference into the cache, so the components found on first use are kept for later
            // refreshes; ones added to the row afterwards are not seen.
            System::ArrayOf<IListItem*>*& found = rowItems->At(i);
            if (found == nullptr)
                found = row->GetComponents<IListItem>();
            for (IListItem* item : *found)
                item->Fill(firstLine + i);
        }
        return;
    }
    if (!CanPosition())
        return;
    for (int32_t i = 0; i < items->GetCount(); ++i)
        RaiseFill(firstLine + i, items->Get(i));
}

int32_t LoopScrollList::GetLineCount() const
{
    if (recycling)
        return Live(source) ? source->get_lineCount() : 0;
    return lineCount;
}

bool LoopScrollList::SetLineCount(int32_t lines, bool refresh)
{
    if (lines < 0)
    {
        NuvraEngine::Debug::LogWarning(System::String::NewUtf8("A negative line count is refused."), this);
        return false;
    }
    EnsureInit();
    if (recycling)
    {
        if (!CanPosition())
            return false;
        // When recycling, the source holds the count and is told to rebuild; the refresh argument
        // plays no part on this path.
        source->set_lineCount(lines);
        source->Rebuild();
        return true;
    }
    lineCount = lines;
    firstLine = std::clamp(firstLine, 0, std::max(lineCount - rows->GetLength(), 0));
    // Comes before the refresh, which fills active rows only.
    PlaceRows();
    if (refresh)
        RefreshItems();
    return true;
}

bool LoopScrollList::SetItemCount(int32_t perLine, int32_t total, bool refresh)
{
    if (perLine < 0 || total < 0)
        return false;
    // Rounds up to whole lines: 10 items at 3 per line give (10 + 2) / 3 = 4. The sum is made in
    // 64 bits because two large counts could overflow int32; the result fits again. With 0 per
    // line, any items at all make one line.
    int64_t lines = 0;
    if (perLine == 0)
        lines = total > 0 ? 1 : 0;
    else
        lines = (static_cast<int64_t>(total) + perLine - 1) / perLine;
    return SetLineCount(static_cast<int32_t>(lines), refresh);
}

void LoopScrollList::PutContentAtLine(int32_t line)
{
    const float along = static_cast<float>(line) * GetCellSize();
    content->set_anchoredPosition(direction == 1 ? Vector2{-along, 0.0f} : Vector2{0.0f, along});
}

void LoopScrollList::ScrollToLine(int32_t line, bool refresh)
{
    EnsureInit();
    if (recycling)
    {
        if (!CanPosition())
            return;
        // Ends leftover scrolling speed, which would carry the content on from its new place.
        scrollRect->StopMovement();
        PutContentAtLine(line);
        // The jump places rows without filling them, so their contents wait for a later fill such
        // as RefreshItems. The refresh argument counts only for the fixed page.
        fillEnabled = false;
        UpdateItems();
        return;
    }
    firstLine = std::clamp(line, 0, std::max(lineCount - rows->GetLength(), 0));
    PlaceRows();
    if (refresh)
        RefreshItems();
}

void LoopScrollList::ScrollToItem(int32_t perLine, int32_t index)
{
    EnsureInit();
    if (!recycling)
    {
        if (perLine > 0 && index >= 0)
            ScrollToLine(index / perLine);
        return;
    }
    if (!CanPosition())
        return;
    scrollRect->StopMovement();
    int64_t line = perLine == 0 ? 0 : index / perLine;
    const int64_t limit = static_cast<int64_t>(source->get_lineCount()) - perLine;
    if (line > limit)
        line = limit;
    else if (perLine != 0 && index % perLine == 0 && line > 0)
        line -= 1;
    PutContentAtLine(ClampedLine(static_cast<double>(line)));
    // Filling is left as it was, so rows moved by this pass are normally filled at once, unlike in
    // ScrollToLine.
    UpdateItems();
}

void LoopScrollList::TweenToLine(int32_t line)
{
    EnsureInit();
    if (!recycling || !CanPosition())
        return;
    scrollRect->StopMovement();
    const float along = static_cast<float>(line) * GetCellSize();
    const Vector2 target = direction == 1 ? Vector2{-along, 0.0f} : Vector2{0.0f, along};
    const Vector2 now = content->get_anchoredPosition();
    const float from = direction == 1 ? now.x : now.y;
    const float to = direction == 1 ? target.x : target.y;
    const float cell = GetCellSize();
    const float lines = cell > 0.0f ? std::trunc((std::fabs(from) - std::fabs(to)) / cell) : 0.0f;
    TweenShortcuts::DOAnchorPos(content, target, std::fabs(lines) * kTweenSecondsPerLine);
}

void LoopScrollList::ResetToStart()
{
    EnsureInit();
    if (!recycling)
    {
        ScrollToLine(0);
        return;
    }
    if (!CanPosition())
        return;
    scrollRect->StopMovement();
    content->set_anchoredPosition(Vector2{0.0f, 0.0f});
    // The rows are brought back to the start before the source rebuilds.
    UpdateItems();
    source->Rebuild();
}

int32_t LoopScrollList::GetFirstVisibleLine()
{
    const float cell = GetCellSize();
    if (!(cell > 0.0f))
        return 0;
    const double halves = std::floor(static_cast<double>(GetScrollOffset()) / (static_cast<double>(cell) * 0.5));
    return ClampedLine(std::fabs(halves) / 2.0);
}

void LoopScrollList::HandleDragBegin()
{
    dragging = true;
    snapPending = true;
    // A snap still running would pull against the new drag. Killing it with false leaves the
    // content where it is instead of jumping to the end.
    if (snapTween != nullptr)
        snapTween->Kill(false);
    snapTween = nullptr;
}

void LoopScrollList::HandleDragEnd()
{
    dragging = false;
}

void LoopScrollList::CheckSnap()
{
    if (!snapPending || !snapEnabled || dragging)
        return;
    const float offset = GetScrollOffset();
    // Waits until the list has almost come to rest: with cells of 100, the offset must have
    // changed by less than 1 since the last check. Without a cell size the threshold is 0 and no
    // snap starts.
    if (std::fabs(offset - lastOffset) < GetCellSize() / 100.0f)
        Snap();
    else
        lastOffset = offset;
}

void LoopScrollList::Snap()
{
    if (snapTween != nullptr)
        snapTween->Kill(false);
    snapTween = nullptr;
    snapPending = false;
    const float cell = GetCellSize();
    const float offset = GetScrollOffset();
    // Content pulled back more than half a cell before the start is not snapped. The pending mark
    // is already cleared, so the next try needs a new drag.
    if (!(cell > 0.0f) || offset > cell * 0.5f || !Live(content))
        return;
    if (Live(scrollRect))
        scrollRect->StopMovement();
    // fmod keeps the sign of the offset, which is negative once scrolled forward. With cells of
    // 100, -230 gives r and g of -30 and the content returns to -200; -270 gives r -70, so g is 30
    // and the content goes on to -300.
    const float r = std::fmod(offset, cell);
    const float g = std::fabs(r) > cell * 0.5f ? cell + r : r;
    Vector2 target = content->get_anchoredPosition();
    if (direction == 1)
        target.x -= g;
    else
        target.y += g;
    snapTween = DG::Tweening::DOTween::Sequence();
    // Held while it is put together, then played. The duration grows with the distance to cover.
    snapTween->Pause();
    snapTween->Append(TweenShortcuts::DOAnchorPos(content, target, std::fabs(g) * snapSecondsPerUnit));
    snapTween->Play();
}

// Also registered as OnDisable and OnDestroy, so that no snap goes on moving the content of a
// disabled or destroyed list.
void LoopScrollList::StopSnap()
{
    if (snapTween != nullptr)
        snapTween->Kill(false);
    snapTween = nullptr;
}

// The shared opening of InsertItems and RemoveItems: it either refuses or claims the list by
// setting animating, and makes a paused, empty sequence. The line must be one of the pooled rows,
// because index reports its place in items, and both callers work from that place.
bool LoopScrollList::BeginAnimation(GameObject* line, int32_t count, DG::Tweening::TweenCallback* onComplete,
                                    int32_t& index)
{
    if (animating || !recycling || inert || items == nullptr || !Live(source) || count < 0 || !Live(line))
        return false;
    auto* rect = line->GetComponent<RectTransform>();
    index = rect == nullptr ? -1 : items->IndexOf(rect);
    if (index < 0)
        return false;
    animating = true;
    animation = DG::Tweening::DOTween::Sequence();
    animation->Pause();
    // Runs when the whole sequence completes, after the closing callback has put the pool in
    // order. A refused call does not run it.
    if (onComplete != nullptr)
        animation->OnComplete(onComplete);
    return true;
}

void LoopScrollList::InsertItems(GameObject* line, int32_t count, DG::Tweening::TweenCallback* onComplete)
{
    int32_t idx = 0;
    if (!BeginAnimation(line, count, onComplete, idx))
        return;
    RectTransform* clicked = items->Get(idx);
    SetLineCount(source->get_lineCount() + count);
    source->FillLine(firstLine + idx, line);
    const Vector2 from = clicked->get_anchoredPosition();
    // The new rows go before the clicked one among the siblings, so they are drawn behind it and
    // slide out from under it.
    const int32_t sibling = std::max(clicked->GetSiblingIndex() - 1, 0);
    // Adds no more rows than the pool has places after the clicked one: with a pool of 8 and the
    // clicked row at position 5, 4 new lines get min(4, 2) = 2 rows.
    const int32_t n = std::min(count, poolSize - (idx + 1));
    for (int32_t k = 1; k <= n; ++k)
    {
        RectTransform* added = CloneTemplate(idx + k);
        added->set_anchoredPosition(from);
        added->SetSiblingIndex(sibling);
        // The pool grows past poolSize here, and EndInsert cuts it back.
        items->Insert(idx + k, added);
        added->get_gameObject()->SetActive(true);
        source->FillLine(firstLine + idx + k, added->get_gameObject());
    }
    for (int32_t j = idx + 1; j < items->GetCount(); ++j)
    {
        RectTransform* moved = items->Get(j);
        moved->get_gameObject()->set_name(DecimalName(j));
        // New rows fan out from the clicked position, one cell further each; the old rows after
        // them move on by n cells as a block. With idx 5 and n 2, rows 6 and 7 go 1 and 2 cells
        // from the clicked row, and rows 8 and 9 move 2 cells from where they were.
        const Vector2 target = j <= idx + n ? AlongAxis(from, static_cast<float>(j - idx))
                                            : AlongAxis(moved->get_anchoredPosition(), static_cast<float>(n));
        animation->Join(TweenShortcuts::DOAnchorPos(moved, target, kInsertSeconds));
    }
    // The joined moves run side by side; the callback appended behind them runs when they have
    // ended.
    animation->AppendCallback(Bound<&LoopScrollList::EndInsert, DG::Tweening::TweenCallback>(this));
    animation->Play();
}

void LoopScrollList::EndInsert()
{
    // The surplus is taken from the far end, where the insertion pushed the old rows out of the
    // pool's range.
    while (items->GetCount() > poolSize)
    {
        NuvraEngine::Object::Destroy(items->Get(poolSize)->get_gameObject());
        items->RemoveAt(poolSize);
    }
    animating = false;
    // The closing step is the sequence's last: it completes (and is killed) as this returns.
    animation = nullptr;
    // The lines after the opened ones moved down: their items learn their new line numbers. Every
    // line is filled now, so the lines the recycling step moves from here on are filled too (a
    // scroll made during the animation left the step unfilling, and it ran only now).
    fillEnabled = true;
    RefreshItems();
}

void LoopScrollList::RemoveItems(GameObject* line, int32_t count, DG::Tweening::TweenCallback* onComplete)
{
    int32_t idx = 0;
    if (!BeginAnimation(line, count, onComplete, idx))
        return;
    RectTransform* clicked = items->Get(idx);
    SetLineCount(source->get_lineCount() - count);
    const int32_t start = idx + 1;
    // Only closing lines that have a row can be animated: with a pool of 8 and start 6, closing 4
    // lines concerns 2 rows. The outer max guards against a negative number.
    const int32_t n = std::max(std::min(count, poolSize - start), 0);
    source->FillLine(firstLine + idx, line);
    const Vector2 from = clicked->get_anchoredPosition();
    const int32_t sibling = std::max(clicked->GetSiblingIndex() - 1, 0);
    // Read before rows are added, because the new ones line up one cell apart behind this place.
    const Vector2 last = items->Get(items->GetCount() - 1)->get_anchoredPosition();
    for (int32_t k = 0; k < n; ++k)
    {
        RectTransform* added = CloneTemplate(k + start);
        added->set_anchoredPosition(AlongAxis(last, static_cast<float>(k + 1)));
        items->Add(added);
        added->get_gameObject()->SetActive(true);
        // The new rows get the line numbers the last n places have after closing: with firstLine
        // 10, a pool of 8 and n 2, these are 16 and 17.
        source->FillLine(firstLine + poolSize - n + k, added->get_gameObject());
    }
    for (int32_t j = start; j < items->GetCount(); ++j)
    {
        RectTransform* moved = items->Get(j);
        moved->get_gameObject()->set_name(DecimalName(j));
        Vector2 target = AlongAxis(moved->get_anchoredPosition(), -static_cast<float>(n));
        // The closing rows gather at the clicked row's position, drawn behind it, while those
        // after them move back by n cells to fill the gap.
        if (j < start + n)
        {
            target = from;
            moved->SetSiblingIndex(sibling);
        }
        animation->Join(TweenShortcuts::DOAnchorPos(moved, target, kInsertSeconds));
    }
    // EndRemove takes no arguments and runs later, so the range it has to destroy is left for it
    // here.
    animatedStart = start;
    animatedCount = n;
    animation->AppendCallback(Bound<&LoopScrollList::EndRemove, DG::Tweening::TweenCallback>(this));
    animation->Play();
}

void LoopScrollList::EndRemove()
{
    // The index stays the same, as each removal brings the next closing row to it.
    for (int32_t k = 0; k < animatedCount && animatedStart < items->GetCount(); ++k)
    {
        NuvraEngine::Object::Destroy(items->Get(animatedStart)->get_gameObject());
        items->RemoveAt(animatedStart);
    }
    // The lines after the closed ones took their places: their names follow.
    for (int32_t j = animatedStart; j < items->GetCount(); ++j)
        items->Get(j)->get_gameObject()->set_name(DecimalName(j));
    animating = false;
    animation = nullptr;
    fillEnabled = true;
    RefreshItems();
}

// Works on the fixed page only and needs rows to exist. With 3 lines and 5 rows, rows 0 to 2 are
// shown and the other two hidden.
void LoopScrollList::PlaceRows()
{
    for (int32_t i = 0; i < rows->GetLength(); ++i)
        if (Live(rows->At(i)))
            rows->At(i)->SetActive(firstLine + i < lineCount);
}

GameObject* LoopScrollList::GetRow(int32_t position) const
{
    if (recycling)
    {
        if (items == nullptr || position < 0 || position >= items->GetCount())
            return nullptr;
        return items->Get(position)->get_gameObject();
    }
    if (rows == nullptr || position < 0 || position >= rows->GetLength())
        return nullptr;
    return rows->At(position);
}

int32_t LoopScrollList::GetRowCount() const
{
    if (recycling)
        return items == nullptr ? 0 : items->GetCount();
    return rows == nullptr ? 0 : rows->GetLength();
}

int32_t LoopScrollList::LineOfRow(int32_t position) const
{
    if (position < 0 || position >= GetRowCount())
        return -1;
    const int64_t line = static_cast<int64_t>(firstLine) + position;
    return line >= 0 && line < GetLineCount() ? static_cast<int32_t>(line) : -1;
}

void LoopScrollList::RegisterClass(Runtime::ClassBuilder<LoopScrollList>& builder)
{
    // The prefab's settings are stored with it; the pool is made again by each copy.
    auto stored = [] { return Runtime::New<NuvraEngine::SerializeField>(); };
    builder.Field("templateRow", &LoopScrollList::templateRow).Attribute(stored());
    builder.Field("poolSize", &LoopScrollList::poolSize).Attribute(stored());
    builder.Field("addTemplateOffset", &LoopScrollList::addTemplateOffset).Attribute(stored());
    builder.Field("curveEnabled", &LoopScrollList::curveEnabled).Attribute(stored());
    builder.Field("curveCentreLine", &LoopScrollList::curveCentreLine).Attribute(stored());
    builder.Field("curveFactor", &LoopScrollList::curveFactor).Attribute(stored());
    builder.Field("snapEnabled", &LoopScrollList::snapEnabled).Attribute(stored());
    builder.Field("snapSecondsPerUnit", &LoopScrollList::snapSecondsPerUnit).Attribute(stored());
    builder.Field("rows", &LoopScrollList::rows);
    builder.Field("lineCount", &LoopScrollList::lineCount);
    builder.Field("items", &LoopScrollList::items);
    builder.Field("onFillLine", &LoopScrollList::onFillLine);
    builder.Field("direction", &LoopScrollList::direction);
    builder.Field("boundary", &LoopScrollList::boundary);
    builder.Field("firstLine", &LoopScrollList::firstLine);
    builder.Field("lineTemplate", &LoopScrollList::lineTemplate);
    builder.Field("content", &LoopScrollList::content);
    builder.Field("scrollRect", &LoopScrollList::scrollRect);
    builder.Field("source", &LoopScrollList::source);
    builder.Field("snapTween", &LoopScrollList::snapTween);
    builder.Field("animation", &LoopScrollList::animation);
    builder.Field("cellSize", &LoopScrollList::cellSize);
    builder.Field("lastOffset", &LoopScrollList::lastOffset);
    builder.Field("initialised", &LoopScrollList::initialised);
    // Only the lookup is bound to Awake; the pool waits for the first call that goes through
    // EnsureInit.
    builder.Method<&LoopScrollList::FindParts>("Awake");
    builder.Method<&LoopScrollList::Update>("Update");
    builder.Method<&LoopScrollList::StopSnap>("OnDisable");
    builder.Method<&LoopScrollList::StopSnap>("OnDestroy");
}

void RegisterLoopScrollListClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    // Ordered so that types come before the classes that use them: the interfaces and the row
    // record first, then the fill event and the drag callback, and the list last.
    Runtime::RegisterInterface<IListItem>(game, "", "IListItem");
    Runtime::RegisterInterface<ILoopScrollSource>(game, "", "ILoopScrollSource");
    Runtime::RegisterInterface<ItemListWindow>(game, "", "ItemListWindow");
    Runtime::RegisterValueType<ListRowWidgets>(game, "", "ListRowWidgets");
    Runtime::RegisterClass<LoopScrollFillEvent, NuvraEngine::Events::EngineEvent2<int32_t, GameObject*>>(
        game, "", "LoopScrollFillEvent", Runtime::kClassPublic | Runtime::kClassSerializable);
    Runtime::RegisterClass<ScrollDragListener::DragCallback, System::MulticastDelegate>(game, "",
                                                                                       "ScrollDragListener/DragCallback");
    Runtime::RegisterClass<ScrollDragListener, NuvraEngine::UI::UIBehaviour>(game, "", "ScrollDragListener");
    Runtime::RegisterClass<LoopScrollSource, NuvraEngine::UI::UIBehaviour>(game, "", "LoopScrollSource");
    Runtime::RegisterClass<LoopScrollList, NuvraEngine::MonoBehaviour>(game, "", "LoopScrollList");
}
