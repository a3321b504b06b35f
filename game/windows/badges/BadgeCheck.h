// BadgeCheck: the base of every feature badge check (a notice dot where the player has something
// to do). Result is the last computed answer (false at first); a Periodic check is re-run by the
// registry's tick. Check(callback) recomputes Result and then reports: the base only calls the
// callback (when not null) with Result; a silent check's override returns without calling it.
// Refresh is Check without a callback. DefaultBadgeCheck answers every key the registry does not
// know: its check does nothing, its Result stays false. Managed objects; main thread.
// Block 4 of the game's features.
#pragma once

#include "platform/runtime/System/MulticastDelegate.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace Runtime
{
template <class T>
class ClassBuilder;
}

// (bool result).
class BadgeCheckCallback final : public System::MulticastDelegate
{
};

class BadgeCheck : public System::Object
{
public:
    BadgeCheck() {}

    BadgeCheck* Self() { return this; }
    bool GetResult() const { return result; }
    bool IsPeriodic() const { return periodic; }
    virtual void Check(BadgeCheckCallback* callback);
    void Refresh() { Check(nullptr); }

    static void RegisterClass(Runtime::ClassBuilder<BadgeCheck>& builder);

protected:
    bool result = false;
    bool periodic = false;
};

class DefaultBadgeCheck final : public BadgeCheck
{
public:
    void Check(BadgeCheckCallback* callback) override {}
};
