// The badge checks built so far (the others answer through the registry's default check until
// their features exist):
// - BadgeCheck13000_73: asks the player variable store for short variable 73 (answered at once
//   when it is known); Result := the reply is ok and the value is above 0; then the pending
//   callback (the last one passed to Check) is called with Result, once.
// - BadgeCheck12000_32 / BadgeCheck12000_16: the same shape over pair variable 32 / 16; Result
//   := the reply is ok and its first value is below its second. For 16, while feature 28 is not
//   open for the player, Result is false whatever the variable holds.
// - BadgeCheck16000 and BadgeCheck21000: Result stays false; both answer the callback.
// Managed objects; main thread.
#pragma once

#include "game/windows/badges/BadgeCheck.h"
#include "game/windows/playervars/PlayerVarMgr.h"

class BadgeCheck13000_73 final : public BadgeCheck
{
public:
    static constexpr uint8_t kVariable = 73;
    void Check(BadgeCheckCallback* callback) override;
    void OnReply(bool ok, ShortVarEntries* entries);
    static void RegisterClass(Runtime::ClassBuilder<BadgeCheck13000_73>& builder);

private:
    BadgeCheckCallback* pendingCallback = nullptr;
};

// The pair-variable checks: the variable is the sub id.
class PairGoalBadgeCheck : public BadgeCheck
{
public:
    void Check(BadgeCheckCallback* callback) override;
    void OnReply(bool ok, PairVarEntries* entries);
    static void RegisterClass(Runtime::ClassBuilder<PairGoalBadgeCheck>& builder);

protected:
    explicit PairGoalBadgeCheck(uint8_t variable) : variable(variable) {}
    // When true the reply answers false without looking at the variable.
    virtual bool IsBlocked() const { return false; }

private:
    uint8_t variable;
    BadgeCheckCallback* pendingCallback = nullptr;
};

class BadgeCheck12000_32 final : public PairGoalBadgeCheck
{
public:
    BadgeCheck12000_32() : PairGoalBadgeCheck(32) {}
};

class BadgeCheck12000_16 final : public PairGoalBadgeCheck
{
public:
    static constexpr int32_t kGateFeature = 28;
    BadgeCheck12000_16() : PairGoalBadgeCheck(16) {}

protected:
    bool IsBlocked() const override;
};

class BadgeCheck16000 final : public BadgeCheck
{
public:
    void Check(BadgeCheckCallback* callback) override
    {
        result = false;
        BadgeCheck::Check(callback);
    }
};

// Periodic: a character slot holds a character waiting to be claimed.
class BadgeCheck19000 final : public BadgeCheck
{
public:
    BadgeCheck19000() { periodic = true; }
    void Check(BadgeCheckCallback* callback) override;
};

class BadgeCheck21000 final : public BadgeCheck
{
};
