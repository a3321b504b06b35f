// The badge checks of the registry's keys. Silent checks recompute Result and never call the
// callback passed to them (their callers read Result afterwards); the others answer it.
// - BadgeCheck1000 (silent): the refill counter's count is not 0.
// - BadgeCheck2000, 4000, 7000, 11000 (silent): the feature notice test of features 20826,
//   20244, 21033 and 20714.
// - BadgeCheck3000 (silent): Value := the index of the first usable pick entry (255 when none);
//   Result := Value is not 255.
// - BadgeCheck5000 (silent): one of the player's entries has a part slot whose item is free.
// - BadgeCheck6000, 8000 (silent) and 9000 (answers): the group-19 feature's state tests 2, 1,
//   and 4, else 5, else 6.
// - BadgeCheck10000 (silent): the group-4 feature's state byte is not 1.
// - BadgeCheck13000_73: asks the player variable store for short variable 73 (answered at once
//   when it is known); Result := the reply is ok and the value is above 0; then the pending
//   callback (the last one passed to Check) is called with Result, once.
// - BadgeCheck12000_32 / BadgeCheck12000_16: the same shape over pair variable 32 / 16; Result
//   := the reply is ok and its first value is below its second. For 16, while feature 28 is not
//   open for the player, Result is false whatever the variable holds.
// - BadgeCheck16000 and BadgeCheck21000: Result stays false; both answer the callback.
// - BadgeCheck17000: the timed gifts of window 112 have something to claim (a gift or the
//   counter reward is ready); answers.
// - BadgeCheck18000 (periodic): an entry of the timed-entry feature not yet recorded in the
//   player's flags is open at this time of day.
// - BadgeCheck19000 (periodic): a character slot holds a character waiting to be claimed.
// - BadgeCheck20000 (periodic): activity 38 is available to the player; its entry is asked for
//   once (the first Check), and until it has arrived the answer is false.
// - BadgeCheck22000: one element of the availability feature's collection is available.
// The tests of features that live elsewhere (notice, pick, part, group-4, timed-entry and
// availability tests) are read through BadgeSources, which those features install, and so is the
// group-19 test, which the badge registration installs from the timed activity; a test not
// installed answers false (the pick index 255), so its badge stays off.
// Managed objects; main thread.
#pragma once

#include "game/features/badges/BadgeCheck.h"
#include "game/features/playervars/PlayerVarMgr.h"

class ActivityEntry;

// The tests the checks read from the features that own them (null: not installed).
struct BadgeSources
{
    // (feature id): the feature has something to act on (false below the feature's level).
    bool (*featureNoticeTest)(int32_t featureId) = nullptr;
    // The index of the first of the player's entries that passes the usability rule, 255 when none.
    uint8_t (*firstUsablePickEntry)() = nullptr;
    bool (*anyEntryWithFreePart)() = nullptr;
    // (kind 1-7).
    bool (*group19StateTest)(int32_t kind) = nullptr;
    uint8_t (*group4StateByte)() = nullptr;
    bool (*timedEntryOpenTest)() = nullptr;
    bool (*anyAvailableTest)() = nullptr;

    static void Install(const BadgeSources& sources);
    static const BadgeSources& Get();
    // Adds the tests of the features this library reaches itself to the installed ones: the
    // group-19 state test is the timed activity's notice of a tab (TimedActivityMgr::HasNotice).
    // The badge registration runs it.
    static void InstallOwnSources();
};

class BadgeCheck1000 final : public BadgeCheck
{
public:
    void Check(BadgeCheckCallback* callback) override;
};

// The feature notice checks (silent): the feature id is fixed by the key.
class FeatureNoticeBadgeCheck : public BadgeCheck
{
public:
    void Check(BadgeCheckCallback* callback) override;
    int32_t GetFeatureId() const { return featureId; }
    static void RegisterClass(Runtime::ClassBuilder<FeatureNoticeBadgeCheck>& builder);

protected:
    explicit FeatureNoticeBadgeCheck(int32_t featureId) : featureId(featureId) {}

private:
    int32_t featureId;
};

class BadgeCheck2000 final : public FeatureNoticeBadgeCheck
{
public:
    BadgeCheck2000() : FeatureNoticeBadgeCheck(20826) {}
};
class BadgeCheck4000 final : public FeatureNoticeBadgeCheck
{
public:
    BadgeCheck4000() : FeatureNoticeBadgeCheck(20244) {}
};
class BadgeCheck7000 final : public FeatureNoticeBadgeCheck
{
public:
    BadgeCheck7000() : FeatureNoticeBadgeCheck(21033) {}
};
class BadgeCheck11000 final : public FeatureNoticeBadgeCheck
{
public:
    BadgeCheck11000() : FeatureNoticeBadgeCheck(20714) {}
};

class BadgeCheck3000 final : public BadgeCheck
{
public:
    static constexpr uint8_t kNone = 255;
    void Check(BadgeCheckCallback* callback) override;
    uint8_t GetValue() const { return value; }
    void SetValue(uint8_t index) { value = index; }
    static void RegisterClass(Runtime::ClassBuilder<BadgeCheck3000>& builder);

private:
    uint8_t value = kNone;
};

class BadgeCheck5000 final : public BadgeCheck
{
public:
    void Check(BadgeCheckCallback* callback) override;
};

// The group-19 state checks: silent for one kind, answering for 4, else 5, else 6.
class Group19BadgeCheck : public BadgeCheck
{
public:
    void Check(BadgeCheckCallback* callback) override;

protected:
    Group19BadgeCheck(int32_t kind, bool answers) : kind(kind), answers(answers) {}

private:
    int32_t kind;
    bool answers;
};

class BadgeCheck6000 final : public Group19BadgeCheck
{
public:
    BadgeCheck6000() : Group19BadgeCheck(2, false) {}
};
class BadgeCheck8000 final : public Group19BadgeCheck
{
public:
    BadgeCheck8000() : Group19BadgeCheck(1, false) {}
};
// Kinds 4, 5 and 6: true as soon as one holds.
class BadgeCheck9000 final : public Group19BadgeCheck
{
public:
    BadgeCheck9000() : Group19BadgeCheck(4, true) {}
};

class BadgeCheck10000 final : public BadgeCheck
{
public:
    void Check(BadgeCheckCallback* callback) override;
};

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

class BadgeCheck17000 final : public BadgeCheck
{
public:
    void Check(BadgeCheckCallback* callback) override;
};

class BadgeCheck21000 final : public BadgeCheck
{
};

class BadgeCheck18000 final : public BadgeCheck
{
public:
    BadgeCheck18000() { periodic = true; }
    void Check(BadgeCheckCallback* callback) override;
};

class BadgeCheck20000 final : public BadgeCheck
{
public:
    static constexpr uint16_t kEntryId = 38;
    BadgeCheck20000() { periodic = true; }
    void Check(BadgeCheckCallback* callback) override;
    bool IsRequested() const { return requested; }
    bool IsLoaded() const { return loaded; }
    static void RegisterClass(Runtime::ClassBuilder<BadgeCheck20000>& builder);

private:
    static void OnEntry(System::Object* target, bool found, ActivityEntry* entry);

    ActivityEntry* entry = nullptr;
    bool requested = false;
    bool loaded = false;
};

class BadgeCheck22000 final : public BadgeCheck
{
public:
    void Check(BadgeCheckCallback* callback) override;
};
