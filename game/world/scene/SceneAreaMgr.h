// SceneArea, SceneAreaMgr: the map's areas by their 16-bit ids, a plain singleton. Built so far:
// what the server's area updates need: an area's bounds (corners in thousandths of a unit), its
// interaction id and its state (0 shown, 1 hidden); an update for an area not created yet waits
// and is applied once when the area is created (a second waiting update of one id is refused);
// SetAllStates sets every area's state. Each area created has its object (named by the decimal
// id, under the manager's root object kRootName on layer 30) with its AreaBox, which takes the
// area's bounds and state with every update applied (an area created without an update is
// shown); Clear destroys them.
//
// The map's area table (AreaRecord rows, handed over by code: Load): each row makes its area at
// once, its box between the row's corners with the row's interaction id, its name the text of
// the row's name text id; an update waiting for the area is then applied (once), else the area is
// shown. A row of an area already made, or of id 0, makes nothing. The rows' prefabs and effects
// (effect model ids) and the interaction test come with the world presentation. BuildMarkers:
// the map markers of the shown areas (MapMarkerRecord). Main thread.
#pragma once

#include "game/framework/Singleton.h"
#include "game/data/records/AreaRecord.h"
#include "game/features/minimap/MapMarkerRecord.h"

#include <cstdint>

class AreaBox;
namespace System
{
class String;
}
namespace NuvraEngine
{
class GameObject;
}

namespace System::Collections::Generic
{
template <class T>
class List;
}

// One area update as the server sends it.
struct AreaState
{
    int32_t interactionId = 0;
    int32_t x1 = 0;
    int32_t z1 = 0;
    int32_t x2 = 0;
    int32_t z2 = 0;
    uint8_t state = 0;
};

class SceneArea final : public System::Object
{
public:
    static constexpr uint8_t kShown = 0;
    static constexpr uint8_t kHidden = 1;

    SceneArea() {}

    uint16_t GetId() const { return id; }
    uint8_t GetState() const { return state; }
    const AreaState& GetBounds() const { return bounds; }
    int32_t GetAppliedCount() const { return applied; }
    // Null until the area is created.
    AreaBox* GetBox() const { return box; }
    // From the area table's row (zeroed and null for an area made without one).
    const AreaRecord& GetRecord() const { return record; }
    System::String* GetNameText() const { return nameText; }

    static void RegisterClass(Runtime::ClassBuilder<SceneArea>& builder);

private:
    friend class SceneAreaMgr;

    uint16_t id = 0;
    uint8_t state = kShown;
    AreaState bounds{};
    int32_t applied = 0;
    bool pending = false;
    AreaBox* box = nullptr;
    AreaRecord record{};
    System::String* nameText = nullptr;
};

class SceneAreaMgr final : public Singleton<SceneAreaMgr>
{
public:
    static constexpr char kRootName[] = "MapAreas";
    static constexpr int32_t kRootLayer = 30;

    SceneAreaMgr() {}

    // A new area, shown or taking the update waiting for it; an id already held answers that area.
    SceneArea* CreateArea(uint16_t id);
    // The map's area table: each row's area made (above).
    void Load(const AreaRecord* rows, int32_t count);
    SceneArea* CreateArea(const AreaRecord& row);
    // Applied to the area of the id, else kept until it is created; false when an update of the
    // id already waits (nothing changed).
    bool UpdateArea(uint16_t id, const AreaState& state);
    void SetAllStates(uint8_t state);
    SceneArea* GetArea(uint16_t id) const;
    bool IsPending(uint16_t id) const;
    void Clear();
    // The markers of the shown areas whose kind has an area label (kind 1), in the areas' order,
    // in a list the manager reuses (null when it holds no area).
    System::Collections::Generic::List<MapMarkerRecord>* BuildMarkers();

    static void RegisterClass(Runtime::ClassBuilder<SceneAreaMgr>& builder);

private:
    SceneArea* Find(uint16_t id, bool pending) const;
    static void Apply(SceneArea* area, const AreaState& state);
    NuvraEngine::GameObject* Root();
    AreaBox* MakeBox(uint16_t id);
    SceneArea* NewArea(uint16_t id);

    // The areas created, then those waiting updates (pending set).
    System::Collections::Generic::List<SceneArea*>* areas = nullptr;
    NuvraEngine::GameObject* root = nullptr;
    System::Collections::Generic::List<MapMarkerRecord>* markers = nullptr;
};
