// SceneUpgradeMgr: the scene upgrade list behind the upgrade window (window 59) and its list
// panel, a plain singleton. For the scene the player is in it holds the entries of the upgrade
// entry table of that scene key and those of key 0 (every scene), sorted for display (not done
// before done; of those not done, the ones whose item the player holds enough of before the
// short ones; then by sort key). It sends the player's choice of an entry (3/60 {int16 entry
// id}) and shows the server's result, and reads the player's upgrade level of a slot from the
// player data's table of 100 four-bit levels (its small table, which 3/61 and 3/62 fill).
// Whether an upgrade is possible and its price come from paid action 137; its third value is the
// highest level.
//
// The current scene's key is the scene manager's scene; the travel to an entry's destination goes
// through the event scripts' host. The scene objects' refresh and window 59 are reached through
// SceneUpgradeView's hooks, which the start-up installs; an unset hook does nothing.
// Main thread.
// Block 2 of the game's features.
#pragma once

#include "game/data/records/UpgradeEntryRow.h"
#include "game/framework/Singleton.h"

#include <cstdint>

struct Packet;

namespace System
{
template <class T>
class ArrayOf;
namespace Collections::Generic
{
template <class T>
class List;
}
} // namespace System

struct SceneUpgradeView
{
    void (*refreshSceneObjects)(int32_t kind) = nullptr;
    // Window 59 redraws while it is registered as the upgrade window and alive.
    void (*refreshWindow59)() = nullptr;
};

class SceneUpgradeMgr final : public Singleton<SceneUpgradeMgr>
{
public:
    using Callback = void (*)(bool ok);

    static constexpr uint8_t kGroup = 3;
    static constexpr uint8_t kSelectSubtype = 60;
    static constexpr int32_t kAction = 137;
    static constexpr int32_t kSceneObjectKind = 18;
    static constexpr int32_t kWindow83 = 83;
    static constexpr int32_t kMessageStyle = 7;
    static constexpr int32_t kDialogStyle = 4;
    static constexpr uint32_t kUpgradeTitleText = 21682;
    static constexpr uint32_t kUpgradeText = 21683;
    static constexpr uint32_t kSelectTitleText = 21048;
    static constexpr uint32_t kSelectText = 21685;
    static constexpr uint32_t kSelectLabelText = 20004;
    static constexpr uint32_t kShortText = 69872;
    static constexpr uint32_t kResult5Text = 38124;
    // The tips of results 2 and 3.
    static constexpr const char* kUnavailableTip = "This upgrade cannot be chosen now.";
    static constexpr const char* kDoneTip = "This upgrade is done already.";

    SceneUpgradeMgr();

    void Clear();
    void Clear2() { Clear(); }
    void SetSelector(int32_t value) { listSelector = value; }
    int32_t GetSelector() const { return listSelector; }

    void Load(uint16_t sceneKey, Callback callback);
    // Ready: IsMaxed; else a load of the current scene (its callback refreshes the scene objects
    // of kind 18) and true.
    bool CheckMaxedOrLoad();
    void Unready();
    void RequestAction(bool afterLoad);
    void OnActionLoaded(bool ok, System::ArrayOf<int32_t>* ids);
    void OnActionForDialog(bool ok, System::ArrayOf<int32_t>* ids);
    void ConfirmUpgrade(System::Object* dialog, int32_t value);
    void OnUpgraded(bool ok, int32_t id);

    System::String* GetListTitle(bool useCommonList) const;
    int32_t GetCount() const;
    UpgradeEntryRow GetAt(int32_t index) const;
    uint8_t GetLevel() const;
    static int32_t GetMaxLevel();
    bool IsMaxed() const;
    void Select(int32_t index);
    void GoTo(int32_t index) const;
    void ConfirmSelect(int32_t index);
    static void OpenWindow83(System::Object* dialog, int32_t value);
    void ShowResult(int32_t code);
    static void RefreshWindow59();


    void OnSelectReply(Packet& packet);

    bool HasSceneList() const { return hasSceneList; }
    bool IsActionReady() const { return actionReady; }
    System::Collections::Generic::List<UpgradeEntryRow>* GetSceneList() const { return sceneList; }
    System::Collections::Generic::List<UpgradeEntryRow>* GetCommonList() const { return commonList; }

    static void InstallView(const SceneUpgradeView& view);
    static SceneUpgradeView GetView();
    // 3/60 into the network client's table.
    static void RegisterHandlers();
    static void RegisterClass(Runtime::ClassBuilder<SceneUpgradeMgr>& builder);

private:
    static void Sort(System::Collections::Generic::List<UpgradeEntryRow>* list);

    bool hasSceneList = false;
    bool actionReady = false;
    Callback readyCallback = nullptr;
    Callback pendingCallback = nullptr;
    int32_t listSelector = 0;
    System::Collections::Generic::List<UpgradeEntryRow>* sceneList = nullptr;
    System::Collections::Generic::List<UpgradeEntryRow>* commonList = nullptr;
};

void RegisterSceneUpgradeClasses();
