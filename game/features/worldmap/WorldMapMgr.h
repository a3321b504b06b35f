// WorldMapMgr: the points of the world map window (window 41), a plain singleton: one point per
// row of the map-point table, each leading to a scene; which points are locked for the player
// (the unlock flag of the scene's map type, a progress flag; 0: always open), the selected point
// as the window shows it (its place divided down to whole units, 20 added to y), and per point
// kind the ids the player has collected. Selecting a collected id or a spot of the scene opens
// the role window (window 17) through the installed opener; the travel action starts the
// point's travel link (walkTarget) through the installed travel and goes back one window once the
// travel has started. A selection made is handed to the selection listener. Scene event 5 (world reset) clears the selection index. Main thread.
// Block 1 of the game's features.
#pragma once

#include "game/data/records/MapPointRecord.h"
#include "game/framework/Singleton.h"
#include "engine/scripting/api/math/Vector3.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class List;
}

struct MapSelection
{
    int32_t index;
    bool locked;
    uint8_t value;
    MapPointRecord point;
    NuvraEngine::Vector2 position;
};

class SceneEventCallback;

struct WorldMapHooks
{
    // Window 17 for a role id.
    void (*showRole)(uint16_t roleId) = nullptr;
    // Starts the travel of the point's travel link; calls started once the travel has started
    // (not when the player declines it).
    void (*walkTo)(uint16_t linkId, void (*started)()) = nullptr;
    // The player's collected entries: their count and entry i as (kind, id).
    int32_t (*collectedCount)() = nullptr;
    void (*collectedEntry)(int32_t index, uint8_t& kind, uint16_t& id) = nullptr;
};

class WorldMapMgr final : public Singleton<WorldMapMgr>
{
public:
    static constexpr int32_t kWindowId = 41;
    static constexpr uint32_t kLockedText = 21331;
    static constexpr int32_t kKindCount = 256;

    WorldMapMgr() {}
    void OnInit();
    void OnRelease();

    void OnSceneEvent(int32_t kind);
    void OpenMapWindow(int32_t value);
    void RefreshLocks();
    // False (nothing changed) for an index outside the points or a locked point (its tip).
    bool TrySelect(int32_t index, uint8_t value);
    uint16_t GetSelectedSceneId() const;
    uint8_t GetSelectedKind() const;
    void ShowCollectedEntry(int32_t entry);
    void ShowSceneSpot(int32_t entry);
    // False when no point is selected or no travel is installed.
    bool WalkToSelected();
    // The collected ids again from the player's entries (kind, id), kinds not 0, each id once.
    void RebuildCollected();
    // The list of a kind; null when absent.
    System::Collections::Generic::List<uint16_t>* GetCollected(uint8_t kind) const;
    static void CloseWindow();

    int32_t GetOpenArg() const { return openArg; }
    int32_t GetSelectedIndex() const { return selectedIndex; }
    int32_t GetSelectedEntry() const { return selectedEntry; }
    int32_t GetSelectedSpot() const { return selectedSpot; }
    const MapSelection& GetSelection() const { return selection; }
    int32_t GetPointCount() const { return points == nullptr ? 0 : points->GetLength(); }
    // Null outside the points.
    const MapPointRecord* GetPoint(int32_t index) const
    {
        return index >= 0 && index < GetPointCount() ? &points->At(index) : nullptr;
    }
    bool IsLocked(int32_t index) const;

    // The hooks are filled at start-up by their owners, each its own: the world map's entry the
    // role window and the collected entries, the world's start-up the travel (GetHooks, a field
    // set, SetHooks).
    using Hooks = WorldMapHooks;
    static void SetHooks(const Hooks& hooks) { s_Hooks = hooks; }
    static const Hooks& GetHooks() { return s_Hooks; }
    // Hears every selection made, after it is stored (the map window's, set once at its init;
    // null: none).
    using SelectionListener = void (*)(const MapSelection& selection);
    static void SetSelectionListener(SelectionListener listener) { s_SelectionListener = listener; }

    static void RegisterClass(Runtime::ClassBuilder<WorldMapMgr>& builder);

private:
    const MapPointRecord* SelectedPoint() const;

    int32_t openArg = 0;
    int32_t selectedIndex = -1;
    int32_t selectedEntry = 0;
    int32_t selectedSpot = 0;
    MapSelection selection{-1, false, 0, {}, {0.0f, 0.0f}};
    System::ArrayOf<MapPointRecord>* points = nullptr;
    // Indexed by kind: the collected ids of each kind (null: none listed).
    System::ArrayOf<System::Collections::Generic::List<uint16_t>*>* collected = nullptr;
    System::ArrayOf<bool>* locked = nullptr;
    SceneEventCallback* sceneListener = nullptr;

    static inline Hooks s_Hooks{};
    static inline SelectionListener s_SelectionListener = nullptr;
};

// Registers the world map's classes in the game's assembly; later calls do nothing.
void RegisterWorldMapClasses();
