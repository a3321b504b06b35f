#include "platform/kits/tween/DOTween.h"

#include "platform/kits/tween/Sequence.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/Exception.h"
#include "platform/runtime/System/String.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace DG::Tweening
{
namespace
{
using TweenList = System::Collections::Generic::List<Tween*>;

uint32_t s_ListHandle = 0;
bool s_Updating = false;
DOTween::WarningHandler s_WarningHandler = nullptr;
int64_t s_WarningCount = 0;

// One tween's step of the frame. A tween whose target fails (the getter or setter of an object
// destroyed meanwhile raises) is killed where it stands, with a warning; the frame's other tweens
// run on, and the next frame steps again.
void StepTween(Tween* tween, float deltaTime)
{
    try
    {
        tween->Update(deltaTime);
    }
    catch (System::Exception* failure)
    {
        System::String* message = failure->GetMessage();
        const std::string text = message != nullptr ? System::String::ToUtf8(message) : std::string();
        DOTween::LogWarning("a tween's target failed, the tween is killed: %s", text.c_str());
        tween->Kill(false);
    }
}

// The tracked tweens, kept alive through a strong handle (the list is outside the managed heap's
// reach otherwise).
TweenList* Tracked()
{
    if (s_ListHandle == 0)
        s_ListHandle = Runtime::GCHandle::New(Runtime::New<TweenList>());
    return static_cast<TweenList*>(Runtime::GCHandle::GetTarget(s_ListHandle));
}

// Drops killed and nested tweens from the tracked list, keeping the order of the rest.
void Compact(TweenList* list)
{
    int32_t kept = 0;
    const int32_t count = list->GetCount();
    for (int32_t i = 0; i < count; ++i)
    {
        Tween* tween = list->Get(i);
        if (tween->IsActive() && !tween->IsNested())
            list->Set(kept++, tween);
    }
    for (int32_t i = count - 1; i >= kept; --i)
        list->RemoveAt(i);
}
} // namespace

::DG::Tweening::Sequence* DOTween::Sequence()
{
    auto* sequence = Runtime::New<::DG::Tweening::Sequence>();
    Track(sequence);
    return sequence;
}

Tweener* DOTween::To(System::Object* target, TweenGetter getter, TweenSetter setter, const float* endValues,
                     int32_t count, float duration)
{
    Tweener* tweener = Tweener::Create(target, getter, setter, endValues, count, duration);
    Track(tweener);
    return tweener;
}

Tweener* DOTween::To(System::Object* target, TweenGetter getter, TweenSetter setter, float endValue, float duration)
{
    return To(target, getter, setter, &endValue, 1, duration);
}

Tweener* DOTween::Shake(System::Object* target, TweenGetter getter, TweenSetter setter, const float* strength,
                        int32_t count, float duration, int32_t vibrato, float randomness)
{
    Tweener* tweener = Tweener::CreateShake(target, getter, setter, strength, count, duration, vibrato, randomness);
    Track(tweener);
    return tweener;
}

void DOTween::Track(Tween* tween)
{
    if (tween != nullptr)
        Tracked()->Add(tween);
}

void DOTween::ManualUpdate(float deltaTime)
{
    if (s_Updating)
    {
        LogWarning("ManualUpdate: already stepping the tweens");
        return;
    }
    s_Updating = true;
    TweenList* list = Tracked();
    bool dropped = false;
    // The count and the items are read at every turn: tweens made by callbacks (which may grow
    // the list) run in this frame too.
    for (int32_t i = 0; i < list->GetCount(); ++i)
    {
        Tween* tween = list->GetItems()->Data()[i];
        if (tween->IsActive() && !tween->IsNested())
            StepTween(tween, deltaTime);
        dropped = dropped || !tween->IsActive() || tween->IsNested();
    }
    if (dropped)
        Compact(list);
    s_Updating = false;
}

int32_t DOTween::KillAll(bool complete)
{
    return KillTracked(nullptr, complete);
}

int32_t DOTween::Kill(System::Object* target, bool complete)
{
    return target == nullptr ? 0 : KillTracked(target, complete);
}

int32_t DOTween::KillTracked(System::Object* target, bool complete)
{
    TweenList* list = Tracked();
    int32_t killed = 0;
    for (int32_t i = 0; i < list->GetCount(); ++i)
    {
        Tween* tween = list->Get(i);
        if (!tween->IsActive() || tween->IsNested() || (target != nullptr && tween->GetTarget() != target))
            continue;
        tween->Kill(complete);
        ++killed;
    }
    if (!s_Updating)
        Compact(list);
    return killed;
}

int32_t DOTween::TotalActiveTweens()
{
    TweenList* list = Tracked();
    int32_t count = 0;
    for (int32_t i = 0; i < list->GetCount(); ++i)
    {
        Tween* tween = list->Get(i);
        if (tween->IsActive() && !tween->IsNested())
            ++count;
    }
    return count;
}

int32_t DOTween::TotalPlayingTweens()
{
    TweenList* list = Tracked();
    int32_t count = 0;
    for (int32_t i = 0; i < list->GetCount(); ++i)
    {
        Tween* tween = list->Get(i);
        if (tween->IsPlaying() && !tween->IsNested())
            ++count;
    }
    return count;
}

void DOTween::SetWarningHandler(WarningHandler handler)
{
    s_WarningHandler = handler;
}

int64_t DOTween::GetWarningCount()
{
    return s_WarningCount;
}

void DOTween::LogWarning(const char* format, ...)
{
    char message[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(message, sizeof(message), format, arguments);
    va_end(arguments);
    ++s_WarningCount;
    if (s_WarningHandler != nullptr)
        s_WarningHandler(message);
    else
        std::fprintf(stderr, "Tweening warning: %s\n", message);
}
} // namespace DG::Tweening
