// The recycling list over bad prefab data and any sequence of calls: the list's stored settings
// (pool size, template offset, curve, snapping) read from the input through the script-field safe
// read, a scroll view of the input's axis and cell size, then steps from the rest of the input:
// line and item counts, scrolls to a line or an item, moves of the content, drags (with the snap
// watch), animated inserts and removes after a pooled line (or none), tweened scrolls, resets,
// frames of tween time and a hidden or shown scroll view, each step followed by a frame of the
// list. When an insert or remove completes, the pool is back at its size with the lines after the
// clicked one named "k" by their pool index k. After every frame without an animation running, a
// recycling list must hold: the pool kept at its size, the boundary at -firstLine x cell, and
// every pooled line p placed at line firstLine + p along the axis, shown exactly when that line
// has data and then showing that line. A broken invariant aborts (a finding), as do a crash, a
// hang or a sanitizer report; refused records and calls are no finding.
#include "LoopScrollListFuzzSetup.h"

#include "engine/scripting/api/core/Object.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/TweenCallback.h"
#include "platform/runtime/GarbageCollector.h"
#include "platform/runtime/System/Delegate.h"
#include "tools/ui/UIComponentRecord.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
using NuvraEngine::GameObject;
using NuvraEngine::RectTransform;
using NuvraEngine::Vector2;

[[noreturn]] void Broken(const char* what, int32_t row)
{
    std::fprintf(stderr, "loop_scroll_list: %s (pooled line %d)\n", what, static_cast<int>(row));
    std::abort();
}

// The list animating an insert or remove and the first pool index the animation names.
LoopScrollList* s_Animated = nullptr;
int32_t s_NamedFrom = 0;

// An animation's completion: the pool is back at its size, the lines after the clicked one named
// by their pool index.
void CheckCompleted()
{
    LoopScrollList* list = s_Animated;
    s_Animated = nullptr;
    if (list == nullptr)
        Broken("a refused or finished animation called back", -1);
    if (list->GetRowCount() != list->GetPoolSize())
        Broken("an animation left the pool at another size", -1);
    for (int32_t p = s_NamedFrom; p < list->GetRowCount(); ++p)
        if (System::String::ToUtf8(list->GetRow(p)->get_name()) != std::to_string(p))
            Broken("an animation left the pool's names out of order", p);
}

DG::Tweening::TweenCallback* Completion()
{
    return static_cast<DG::Tweening::TweenCallback*>(
        System::Delegate::Of<&CheckCompleted>(Runtime::ClassOf<DG::Tweening::TweenCallback>(), nullptr));
}

bool Near(float a, float b)
{
    return std::fabs(a - b) <= 1e-3f * std::fmax(1.0f, std::fabs(b));
}

void CheckInvariants(LoopScrollList* list, bool horizontal)
{
    // Calls on a hidden view are dropped: it holds once it is shown and refreshed.
    if (!list->IsInitialised() || !list->IsRecycling() || list->IsAnimating() || list->GetRowCount() == 0 ||
        !list->GetScrollRect()->get_gameObject()->get_activeSelf())
        return;
    const float cell = list->GetCellSize();
    if (!(cell > 0.0f))
        return;
    if (list->GetRowCount() != list->GetPoolSize())
        Broken("the pool changed its size", -1);
    if (!Near(list->GetBoundary(), -static_cast<float>(list->GetFirstLine()) * cell))
        Broken("the boundary is not -firstLine x cell", -1);
    const int32_t lines = list->GetLineCount();
    for (int32_t p = 0; p < list->GetRowCount(); ++p)
    {
        GameObject* row = list->GetRow(p);
        const int64_t line = static_cast<int64_t>(list->GetFirstLine()) + p;
        const Vector2 at = row->GetComponent<RectTransform>()->get_anchoredPosition();
        const float along = horizontal ? at.x : -at.y;
        if (!Near(along, static_cast<float>(line) * cell))
            Broken("a pooled line is not at its line's place", p);
        const bool data = line >= 0 && line < lines;
        if (row->get_activeSelf() != data)
            Broken("a pooled line is shown outside the data or hidden inside it", p);
        if (data && row->GetComponent<FuzzListLine>()->shown != line)
            Broken("a pooled line shows another line than its place says", p);
    }
}

void SetOffset(LoopScrollList* list, bool horizontal, float offset)
{
    RectTransform* content = list->GetComponent<RectTransform>();
    content->set_anchoredPosition(horizontal ? Vector2{offset, 0.0f} : Vector2{0.0f, -offset});
}

// A frame of the list: tween time, the recycling step and the snap watch.
void Frame(LoopScrollList* list, float seconds)
{
    DG::Tweening::DOTween::ManualUpdate(seconds);
    list->UpdateItems();
    list->CheckSnap();
}

int32_t PickOf(LoopScrollList* list, int32_t argument)
{
    return (argument & 0xFF) % (list->GetRowCount() + 1);
}

// An animated insert or remove after pooled line `pick` (none past the pool); a started one is
// remembered for its completion's check.
void Animate(LoopScrollList* list, bool insert, int32_t pick, int32_t count)
{
    GameObject* line = pick < list->GetRowCount() ? list->GetRow(pick) : nullptr;
    const bool wasAnimating = list->IsAnimating();
    if (insert)
        list->InsertItems(line, count, Completion());
    else
        list->RemoveItems(line, count, Completion());
    if (!wasAnimating && list->IsAnimating())
    {
        s_Animated = list;
        s_NamedFrom = pick + 1;
    }
}

void RunStep(FuzzScrollView& made, bool horizontal, uint8_t kind, int16_t argument)
{
    LoopScrollList* list = made.list;
    const int32_t small = (argument >> 8) & 0x0F;
    switch (kind % 13)
    {
    case 0:
        list->SetLineCount(argument);
        list->RefreshItems();
        break;
    case 1:
        list->SetItemCount(small - 2, argument);
        list->RefreshItems();
        break;
    case 2:
        list->ScrollToLine(argument);
        list->RefreshItems();
        break;
    case 3:
        list->ScrollToItem(small - 2, argument);
        list->RefreshItems();
        break;
    case 4: SetOffset(list, horizontal, list->GetScrollOffset() + static_cast<float>(argument)); break;
    case 5:
        list->HandleDragBegin();
        SetOffset(list, horizontal, list->GetScrollOffset() + static_cast<float>(argument));
        list->UpdateItems();
        list->HandleDragEnd();
        break;
    case 6: Animate(list, true, PickOf(list, argument), small - 2); break;
    case 7: Animate(list, false, PickOf(list, argument), small - 2); break;
    case 8: list->TweenToLine(argument % 200); break;
    case 9:
        list->ResetToStart();
        list->RefreshItems();
        break;
    case 10:
        // Shown again, the view's window refreshes its list, as windows do when they show.
        made.view->SetActive(!made.view->get_activeSelf());
        list->RefreshItems();
        break;
    case 11: list->RefreshItems(); break;
    default:
        // Up to a second of frames.
        for (int32_t i = 0; i < (argument & 0x3F); ++i)
            Frame(list, 1.0f / 60.0f);
        break;
    }
    Frame(list, 1.0f / 60.0f);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static GameObject* canvas = InitializeLoopScrollListFuzz();
    if (size < 2)
        return 0;
    size_t recordSize = static_cast<size_t>(data[0]) | static_cast<size_t>(data[1]) << 8;
    size_t at = 2;
    if (recordSize > size - at)
        recordSize = size - at;
    const uint8_t* record = data + at;
    at += recordSize;
    const uint8_t flags = at < size ? data[at++] : 0;
    const uint8_t cellByte = at < size ? data[at++] : 100;
    const bool horizontal = (flags & 1) != 0;
    FuzzScrollView made = MakeFuzzScrollView(canvas, horizontal, static_cast<float>(cellByte));
    std::string error;
    ReadUIComponentRecord(record, recordSize, made.list, Runtime::ClassOf<LoopScrollList>(), error);
    made.content->SetActive(true);
    made.list->EnsureInit();
    made.list->SetLineCount(LoopScrollSource::kDefaultLineCount);
    made.list->RefreshItems();
    Frame(made.list, 0.0f);
    CheckInvariants(made.list, horizontal);
    // LOOP_SCROLL_LIST_TRACE set: each step and the list after it, to stderr.
    static const bool trace = std::getenv("LOOP_SCROLL_LIST_TRACE") != nullptr;
    for (; at + 3 <= size; at += 3)
    {
        const int16_t argument = static_cast<int16_t>(data[at + 1] | data[at + 2] << 8);
        RunStep(made, horizontal, data[at], argument);
        if (trace)
            std::fprintf(stderr, "step %d %d: first %d lines %d pool %d offset %g animating %d\n", data[at] % 13, argument,
                         made.list->GetFirstLine(), made.list->GetLineCount(), made.list->GetRowCount(),
                         static_cast<double>(made.list->GetScrollOffset()), made.list->IsAnimating() ? 1 : 0);
        CheckInvariants(made.list, horizontal);
    }
    // Whatever still animates ends, and the list holds again.
    for (int32_t i = 0; i < 40 && made.list->IsAnimating(); ++i)
        Frame(made.list, 0.1f);
    CheckInvariants(made.list, horizontal);
    if (s_Animated != nullptr)
        Broken("an animation never completed", -1);
    DG::Tweening::DOTween::KillAll();
    NuvraEngine::Object::DestroyImmediate(made.view);
    Runtime::GarbageCollector::RunPendingFinalizers();
    return 0;
}
