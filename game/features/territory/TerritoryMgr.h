// TerritoryMgr: the territories that legions hold and claim, a plain singleton
// (Singleton<TerritoryMgr>). Its list is built once from activity definition 58: the leading
// elements of its link row with a non-zero value are the territories (the first 0 ends the
// list), each with the definition row its flag id names (id, scene, name, detail id), its icon,
// reward set and title. The server's state reaches it: 15/111 the holders (every holder cleared
// first, then each named scene's entries set), 15/112 six featured roles, 15/29 the claimed
// territory, 15/30 the selected territory's claimants, 15/5 the claim's result, 10/32 and 10/33
// the heads-up window's progress line and the claim dialog. It sends 15/5 (claim), 15/29 (query
// claim) and 15/30 (claimants). The player's legion is the player's guild. Window 118 (the
// legion's sign-up, GuildEventWindow, which knows this manager as GuildEventMgr) shows the
// selected territory and the rows, and hears its refreshes and the claimants through
// WindowChanges, with the selected territory's reward cells (its reward set's items, grouped for
// display as the reward lists group them) and the claimants' lines of its pop-up; the detail texts
// (no detail table yet) are not built. The paid actions of window 118: 150 (the entry of the claimed territory; asked to confirm, with a
// toggle that stops the asking, until the player ticks it) and 151 (an extra, always confirmed).
// Main thread.
#pragma once

#include "game/framework/Singleton.h"
#include "game/features/events/HubChannel.h"
#include "game/features/rewards/RewardListMgr.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace System
{
class String;
namespace Collections::Generic
{
template <class T>
class List;
}
} // namespace System
struct Packet;
struct PacketReader;

namespace NuvraEngine
{
class GameObject;
namespace UI
{
class Button;
class Image;
class Text;
} // namespace UI
} // namespace NuvraEngine

// One territory row of window 118, set by its prefab: its image, its title, its button and the
// lock marker of a territory without its definition.
struct TerritoryEntryRow
{
    NuvraEngine::UI::Image* image;
    NuvraEngine::UI::Text* text;
    NuvraEngine::UI::Button* button;
    NuvraEngine::GameObject* lockMarker;

    static void RegisterClass(Runtime::ClassBuilder<TerritoryEntryRow>& builder);
};

// One reward cell of window 118, set by its prefab: the cell's button (its object the cell) and the
// item's icon, grade frame and amount.
struct TerritoryRewardSlot
{
    NuvraEngine::UI::Button* button;
    NuvraEngine::UI::Image* icon;
    NuvraEngine::UI::Image* frame;
    NuvraEngine::UI::Text* amount;

    static void RegisterClass(Runtime::ClassBuilder<TerritoryRewardSlot>& builder);
};

// One claimant line of window 118's pop-up: its object, the claimant's name and value.
struct TerritoryClaimantRow
{
    NuvraEngine::GameObject* root;
    NuvraEngine::UI::Text* nameText;
    NuvraEngine::UI::Text* valueText;
};

// What window 118 is told: its texts and rows to refresh (a new selection, the featured roles, an
// accepted claim), or the selected territory's claimants that arrived (its pop-up).
struct TerritoryWindowChange
{
    enum class Kind : int32_t
    {
        Refresh,
        Claimants,
    };
    Kind kind = Kind::Refresh;
};

struct TerritoryClaimant
{
    uint16_t id;
    System::String* name;
    uint8_t valueA;
    uint8_t valueB;
    uint8_t valueC;

    static TerritoryClaimant Read(PacketReader& body);
    bool operator==(const TerritoryClaimant&) const = default;
    bool Equals(const TerritoryClaimant& other) const { return *this == other; }
    static void RegisterClass(Runtime::ClassBuilder<TerritoryClaimant>& builder);
};

// One territory: its configured fields, the holder the server reports and its claimants.
class TerritoryEntry final : public System::Object
{
public:
    using Claimants = System::Collections::Generic::List<TerritoryClaimant>;

    TerritoryEntry();

    uint16_t unused = 0;
    uint16_t id = 0;
    uint16_t sceneId = 0;
    uint16_t iconId = 0;
    uint16_t rewardId = 0;
    System::String* name = nullptr;
    uint8_t state = 0;
    uint16_t holderId = 0;
    System::String* holderName = nullptr;
    System::String* title = nullptr;
    uint16_t detailId = 0;
    System::String* detailText = nullptr;
    Claimants* claimants = nullptr;

    bool IsHeld() const { return holderId != 0; }
    static void RegisterClass(Runtime::ClassBuilder<TerritoryEntry>& builder);
};

class TerritoryMgr final : public Singleton<TerritoryMgr>
{
public:
    static constexpr uint8_t kActivityKey = 58;
    static constexpr uint8_t kGroup = 15;
    static constexpr uint8_t kClaimSubtype = 5;
    static constexpr uint8_t kQueryClaimSubtype = 29;
    static constexpr uint8_t kClaimantsSubtype = 30;
    static constexpr uint8_t kHoldersSubtype = 111;
    static constexpr uint8_t kRolesSubtype = 112;
    static constexpr int32_t kRoleCount = 6;
    static constexpr int32_t kMessageStyle = 7;
    static constexpr uint32_t kNoNameText = 21461;
    static constexpr int32_t kEntryAction = 150;
    static constexpr int32_t kExtraAction = 151;
    static constexpr uint32_t kNothingClaimedText = 100530;
    static constexpr uint32_t kUnavailableText = 21331;

    TerritoryMgr();
    void OnInit();
    void Reset();
    void ClearHudTexts();

    // Nothing for the selected index; else it becomes the selection, its reward items are built
    // from its reward set and window 118 refreshes.
    void Select(int32_t index);
    int32_t GetSelectedIndex() const { return selectedIndex; }
    int32_t GetEntryCount() const { return entryCount; }
    uint16_t GetClaimedId() const { return claimedId; }
    void SetClaimedId(uint16_t value) { claimedId = value; }
    bool GetConfirmEntry() const { return confirmEntry; }
    void SetConfirmEntry(bool value) { confirmEntry = value; }
    System::String* GetHudProgressText() const { return hudProgressText; }
    System::String* GetHudStatusText() const { return hudStatusText; }
    bool IsValidIndex(int32_t index) const { return index >= 0 && index < entryCount; }
    // The entry at index, null outside the list.
    TerritoryEntry* GetEntry(int32_t index) const;

    uint16_t GetSelectedId() const;
    System::String* GetSelectedTitle() const;
    System::String* GetSelectedName() const;
    System::String* GetSelectedHolderName() const;
    int32_t GetSelectedClaimantCount() const;
    System::String* GetTitleByNumber(int32_t number) const;
    System::String* GetClaimedTitle() const;
    System::String* GetClaimedDetailText() const;
    uint16_t GetClaimedDetailId() const;
    System::String* GetPlayerHeldTitle() const;
    bool IsSelectedHeldByPlayer() const;
    bool IsPlayerHoldingAny() const;
    bool IsPlayerHoldingScene(uint16_t sceneId) const;
    bool IsSceneEntryHeld() const;
    System::String* GetSceneEntryHolderName() const;
    // A copy of the first entry of the scene; a zeroed entry when none.
    TerritoryEntry* GetEntryByScene(uint16_t sceneId) const;
    void SetHolder(uint16_t sceneId, uint8_t state, uint16_t holderId, System::String* holderName);
    void ClearHolders();
    int32_t FindIndexById(uint16_t id) const;
    uint16_t GetFeaturedRole(int32_t index) const;

    void SendClaim();
    void SendQueryClaim();
    // 15/30 with the selected territory's id; nothing without a selection.
    void SendQueryClaimants();
    // Window 118's row of the territory at index: hidden outside the list; else its image and
    // title, and its click replaced: a territory with its definition is selected on a click (its
    // image white while selected, grey otherwise), one without shows its lock marker, stays grey
    // and tells ShowUnavailable.
    void FillEntryRow(int32_t index, const TerritoryEntryRow& row);
    static constexpr const char* kRowSpriteFormat = "territory_{0}";
    // Window 118's reward cell j: the selected territory's reward item j shown (through the item
    // view the windows install) with a click that shows the item's tip (kind 0) or opens window 17
    // on it; a cell past the items, or of an item id 0, is hidden, so that no cell keeps the
    // reward of an earlier selection.
    void FillRewardSlot(int32_t j, const TerritoryRewardSlot& slot);
    int32_t GetRewardItemCount() const { return rewardItems != nullptr ? rewardItems->GetLength() : 0; }
    // How a reward cell shows its item (the item views are the windows' own): installed with the
    // window's classes at start; without one the cell is shown and clickable but not drawn.
    using RewardShower = void (*)(const TerritoryRewardSlot& slot, const ItemEntry& item);
    static void SetRewardShower(RewardShower shower);
    // The pop-up's claimant line i: hidden outside the selected territory's claimants; else the
    // claimant's name and its third value in decimal.
    void FillClaimantRow(int32_t i, const TerritoryClaimantRow& row) const;
    // The first territory the legion holds, null for legion 0 or none.
    TerritoryEntry* FindHeldBy(uint16_t legionId) const;
    // The first territory of that id, null for none.
    TerritoryEntry* FindById(uint16_t id) const { return FirstWithId(id); }
    // Heard by window 118 while it is shown.
    static HubChannel<TerritoryWindowChange>& WindowChanges();
    void OnClaimReply(uint8_t result, uint16_t id);
    void OnClaimants(uint8_t result, PacketReader& body);
    void OnFeaturedRoles(PacketReader& body);
    // 15/5's result (1: the claimed id becomes the selected entry's while window 118 is open).
    void OnClaimResult(uint8_t result);
    // 10/32: the record id (its name text not looked up: no model record table yet), done,
    // total and the name.
    void OnProgress(uint32_t done, uint32_t total, System::String* name);
    static void ShowReplyError(uint8_t code);
    // Text 21331: a territory without its definition.
    static void ShowUnavailable();

    // Window 118's buttons: the entry needs a claimed territory (else text 100530); both ask for
    // their action's price first.
    void BeginPaidEntry();
    void BeginPaidExtra();
    void OnPaidActionInfo(bool ok, System::ArrayOf<int32_t>* ids);
    // The dialog's answer (1000 added with the toggle ticked): 2 performs 151; 1 performs 150 and
    // keeps asking only while the toggle was clear.
    void OnPaidActionChoice(int32_t answer);
    // done / total x 100 rounded to the nearest, ties to even; 0 for total 0.
    static int32_t ProgressPercent(uint32_t done, uint32_t total);

    static void RegisterHandlers();

    static void RegisterClass(Runtime::ClassBuilder<TerritoryMgr>& builder);

private:
    uint16_t LegionId() const;
    TerritoryEntry* Selected() const;
    TerritoryEntry* FirstWithId(uint16_t id) const;

    bool confirmEntry = true;
    int32_t selectedIndex = -1;
    int32_t entryCount = 0;
    uint16_t claimedId = 0;
    System::ArrayOf<ItemEntry>* rewardItems = nullptr;
    System::ArrayOf<TerritoryEntry*>* entries = nullptr;
    System::ArrayOf<uint16_t>* featuredRoles = nullptr;
    System::String* hudProgressText = nullptr;
    System::String* hudStatusText = nullptr;
};

// Registers the territories' classes in the game's assembly; later calls do nothing.
void RegisterTerritoryClasses();

// Window 118's name for the territories' manager.
using GuildEventMgr = TerritoryMgr;
