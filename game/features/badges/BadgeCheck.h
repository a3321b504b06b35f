// BadgeCheck: the base of every feature badge check (a notice dot where the player has something
// to do). Result is the last computed answer (false at first); a Periodic check is re-run by the
// registry's tick. Check(callback) recomputes Result and then reports: the base only calls the
// callback (when not null) with Result; a silent check's override returns without calling it.
// Refresh is Check without a callback. DefaultBadgeCheck answers every key the registry does not
// know: its check does nothing, its Result stays false. Managed objects; main thread.
// Block 4 of the game's features.
// With the registry that keeps the checks by feature key (BadgeCheckRegistry), the face of the
// feature badges to other features.
#pragma once

#include "game/features/badges/BadgeCheckRegistry.h"
#include "platform/runtime/System/MulticastDelegate.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace Runtime
{
template <class T>
class ClassBuilder;
}

// The feature types of the badge keys (multiples of 1000).
enum class FeatureType : int32_t
{
    Type1000 = 1000,
    Type2000 = 2000,
    Type3000 = 3000,
    Type4000 = 4000,
    Type5000 = 5000,
    Type6000 = 6000,
    Type7000 = 7000,
    Type8000 = 8000,
    Type9000 = 9000,
    Type10000 = 10000,
    Type11000 = 11000,
    Type12000 = 12000,
    Type13000 = 13000,
    Type16000 = 16000,
    Type17000 = 17000,
    Type18000 = 18000,
    Type19000 = 19000,
    Type20000 = 20000,
    Type21000 = 21000,
    Type22000 = 22000,
};

inline constexpr FeatureType kFeatureTypes[] = {
    FeatureType::Type1000,  FeatureType::Type2000,  FeatureType::Type3000,  FeatureType::Type4000,
    FeatureType::Type5000,  FeatureType::Type6000,  FeatureType::Type7000,  FeatureType::Type8000,
    FeatureType::Type9000,  FeatureType::Type10000, FeatureType::Type11000, FeatureType::Type12000,
    FeatureType::Type13000, FeatureType::Type16000, FeatureType::Type17000, FeatureType::Type18000,
    FeatureType::Type19000, FeatureType::Type20000, FeatureType::Type21000, FeatureType::Type22000,
};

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
    // A check attached to its feature's channel re-runs when the feature fires it. The delegate
    // that attaches it is made once, so the channel holds the check once.
    void OnFeatureEvent(FeatureType type) { Refresh(); }
    System::MulticastDelegate* GetChannelListener() const { return channelListener; }
    void SetChannelListener(System::MulticastDelegate* listener) { channelListener = listener; }

    static void RegisterClass(Runtime::ClassBuilder<BadgeCheck>& builder);

protected:
    bool result = false;
    bool periodic = false;

private:
    System::MulticastDelegate* channelListener = nullptr;
};

class DefaultBadgeCheck final : public BadgeCheck
{
public:
    void Check(BadgeCheckCallback* callback) override {}
};
