// RewardRowActivity: the activity features of kinds 1 to 3 of window 88, each a list of reward
// rows taken from its activity's link row (LinkItem: requirement value, caption text, reward set
// id or amount, the player flag set once claimed); a row is claimed with 15/4 {def.id, byte 1,
// byte row index}. The shared fields and Init are here; the three kinds:
// - LevelRewardActivity (kind 1, activity 11): a row is claimable once the player's level
//   reaches its value; its flag counts only then (a flagged row below the level stays locked);
// - ValueRewardActivity (kind 2, activity 12): the server value 64 (4/114) against the row's
//   value; a flagged row counts as claimed whatever the value;
// - FundActivity (kind 3, activity 10): bought once (15/3, flag def.values[0], price
//   def.values[1] of resource 1); its first eight rows pay their amount of resource 1 once the
//   level is reached.
// State: 1 idle, 2 a row can be claimed, 3 every row claimed (also for no rows). Owned by the
// activity hub; main thread.
// Block 1 of the game's features.
#pragma once

#include "game/data/records/ActivityDef.h"
#include "game/data/records/LinkRow.h"
#include "game/data/records/RewardEntry.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

class Window88Entry;

namespace System
{
class String;
}

namespace System::Collections::Generic
{
template <class K, class V>
class Dictionary;
}

struct ShortVarEntry;
struct ActivityWindowRow;

namespace NuvraEngine
{
class Transform;
namespace Events
{
class EngineAction;
}
} // namespace NuvraEngine

namespace System
{
template <class T>
class ArrayOf;
}

struct RewardRowItem
{
    static constexpr int32_t kRewardCount = 4;
    // Status of a row.
    static constexpr uint8_t kLocked = 0;
    static constexpr uint8_t kClaimable = 1;
    static constexpr uint8_t kClaimed = 2;

    uint8_t index;
    RewardEntry rewards[kRewardCount];
    System::String* caption;
    uint8_t status;
};

class RewardRowActivity : public System::Object
{
public:
    static constexpr uint8_t kClaimByte = 1;

    int32_t GetState() const { return state; }
    void Init(Window88Entry* entry);

    int32_t GetRowCount() const { return rowCount; }
    const RewardRowItem& GetRow(int32_t index) const;
    // Row index of the list (kinds 1 and 2): 15/4 {def.id, 1, the row's link index}.
    void Claim(int32_t index) const;
    // Kinds 1 and 2 in window 88: the rows handed to its list (which puts the claimed ones
    // last); a row's click claims the row shown there.
    void ShowRows();
    // The list's row at index (after the list's order), claimed by its link index.
    void ClaimShown(int32_t index) const;

    RewardRowActivity() {}

    static void RegisterClass(Runtime::ClassBuilder<RewardRowActivity>& builder);

protected:
    void ClearRows() { rowCount = 0; }
    void AddRow(const RewardRowItem& row);
    // A row of the link array at index i: caption formatted with the value, rewards from its
    // reward set (the entries of nonzero kind at their own places, the first four).
    RewardRowItem MakeRow(int32_t index, const LinkItem& item) const;
    void SendRowClaim(uint8_t rowIndex) const;
    // The rows of every link element with a reward set, each rated by statusOf (claimed rows
    // counted; a claimable one raises the state to 2; all claimed, or none: state 3).
    void RateRows(uint8_t (*statusOf)(const RewardRowActivity* self, const LinkItem& item));

    int32_t state = 0;
    Window88Entry* entry = nullptr;
    ActivityDef def{};
    LinkRow link{};

private:
    static constexpr int32_t kMaxRows = 32;
    RewardRowItem rows[kMaxRows] = {};
    int32_t rowCount = 0;
    // The rows as window 88's list shows them (null before ShowRows).
    System::ArrayOf<ActivityWindowRow>* shown = nullptr;
};

class LevelRewardActivity final : public RewardRowActivity
{
public:
    static constexpr int32_t kKind = 1;
    LevelRewardActivity() {}
    void Evaluate();
    void Show() { ShowRows(); }
};

class ValueRewardActivity final : public RewardRowActivity
{
public:
    static constexpr int32_t kKind = 2;
    static constexpr uint8_t kServerValueId = 64;
    static constexpr int32_t kWindow17Target = 113;

    ValueRewardActivity() {}
    // Asks for the server value (answered later through OnValue), then rates the rows with the
    // value already held.
    void Evaluate();
    // ShowRows, then tells the loaded window 88 (whose button 1 then calls OpenWindow17).
    void Show();
    void OpenWindow17();
    void OnValue(bool ok, bool found, uint16_t value);
    uint16_t GetServerValue() const { return serverValue; }
    // The player-variable reply of 4/114 (ShortVarCallback).
    void OnServerValues(bool ok, System::Collections::Generic::Dictionary<uint8_t, ShortVarEntry>* entries);

private:
    uint16_t serverValue = 0;
};

class FundActivity final : public RewardRowActivity
{
public:
    static constexpr int32_t kKind = 3;
    static constexpr int32_t kMaxFundRows = 8;
    static constexpr uint32_t kLockedBoughtText = 38141;
    static constexpr uint32_t kLockedUnboughtText = 38146;
    FundActivity() {}
    void Evaluate();
    // A claimable row: 15/4 {1, index} (balance kept); claimed: nothing; locked: its tip.
    bool Claim(int32_t index);
    // The purchase: short of the price, the shortage of resource 1; else the use (15/3).
    bool Buy();
    // Button 1 while not bought: below the privilege def.minPrivilege the dialog that leads to
    // window 83 (title 20005, text 38011, one button 20802); else the price confirmation (title
    // 20005, texts 38054 and 38055, the price def.values[1] in resource 1) whose confirmation is
    // Buy.
    void OnBuyButton();
    void OnBuyConfirmed(System::Object* dialog, int32_t code);
    void OnOpenWindow83(System::Object* dialog, int32_t code);
    // After the server took a claim: the amount gained, 0 while not bought.
    int32_t OnClaimed() const;
    bool IsBought() const { return bought; }

    static constexpr uint32_t kRowLevelText = 38179;
    static constexpr uint32_t kRowClaimText = 38131;
    static constexpr uint32_t kPrivilegeText = 38122;
    static constexpr uint32_t kTotalsText = 38010;
    static constexpr int32_t kRowEffect = 31;
    static constexpr uint32_t kBuyTitle = 20005;
    static constexpr uint32_t kPrivilegeLowText = 38011;
    static constexpr uint32_t kPrivilegeLabel = 20802;
    static constexpr uint32_t kPriceText = 38054;
    static constexpr uint32_t kPriceLabel = 38055;
    static constexpr int32_t kPrivilegeWindow = 83;
    static constexpr int32_t kDialogStyle = 4;
    // With window 88 loaded: the highlight effects stopped, the totals counted over the shown
    // rows (the first kMaxFundRows), then the window told (it lays out the rows with GetFundRow,
    // PlayRowEffect under a claimable row's slot, GetRowClick, GetPrivilegeText and
    // GetTotalsText).
    void Show();
    // A shown row (0 .. kMaxFundRows - 1) as the window shows it.
    struct FundRow
    {
        System::String* levelText;
        System::String* claimText;
        uint32_t amount;
        uint8_t status;
    };
    FundRow GetFundRow(int32_t index) const;
    int32_t GetShownRowCount() const { return GetRowCount() < kMaxFundRows ? GetRowCount() : kMaxFundRows; }
    // The click of a shown row: PressRow of its index.
    NuvraEngine::Events::EngineAction* GetRowClick(int32_t index);
    // The highlight effect under a claimable row's slot (nothing without the effect hooks).
    void PlayRowEffect(NuvraEngine::Transform* parent);
    // The privilege needed to buy (def.minPrivilege) and the claimed and remaining amounts.
    System::String* GetPrivilegeText() const;
    System::String* GetTotalsText() const;
    // Stops the highlight effects of Show; Close (leaving the page) does the same.
    void ClearEffects();
    void Close() { ClearEffects(); }
    int32_t GetClaimedTotal() const { return claimedTotal; }
    int32_t GetGrandTotal() const { return grandTotal; }
    int32_t GetEffectCount() const { return effectCount; }
    template <int32_t Row>
    void PressRow()
    {
        Claim(Row);
    }

    // The highlight effect under an item slot's transform (the world presentation installs it;
    // null: none) and its stop.
    static void SetEffectHooks(System::Object* (*play)(int32_t effectId, NuvraEngine::Transform* parent),
                               void (*stop)(System::Object* effect))
    {
        s_PlayEffect = play;
        s_StopEffect = stop;
    }

private:
    bool bought = false;
    int32_t balanceBefore = 0;
    int32_t claimedTotal = 0;
    int32_t grandTotal = 0;
    System::ArrayOf<System::Object*>* effects = nullptr;
    int32_t effectCount = 0;

    static inline System::Object* (*s_PlayEffect)(int32_t, NuvraEngine::Transform*) = nullptr;
    static inline void (*s_StopEffect)(System::Object*) = nullptr;
};

// Registers the reward row features' classes in the game's assembly; later calls do nothing.
void RegisterRewardRowClasses();
