// MapMarker: one scene object's marker drawn on the map window's area map (map kind 1 the image
// map, 2 the grid map): its record's id, map position, display name and target type, its image
// with the current sprite name and colour, its order byte and its anchored place on the map.
// Init names the image's object by the id and takes the record's sprite and colour; SetSprite
// loads a named sprite from the UI cache (an empty name keeps the sprite); ApplyState takes a
// scene object's marker state (bit 0 of byte 5 shows it; bytes 2-3 the object's id): shown or
// hidden, then the unit's marker look, the sprite only reloaded when its name changed, the colour
// always set. Release hands the image back to the window's marker images of its map kind.
// Owned by the map window's marker lists; main thread.
#pragma once

#include "engine/scripting/api/math/Color.h"
#include "engine/scripting/api/math/Vector3.h"
#include "game/features/minimap/MapMarkerRecord.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace NuvraEngine
{
class Sprite;
}
namespace NuvraEngine::UI
{
class Image;
}
class MapWindow;

class MapMarker final : public System::Object
{
public:
    MapMarker() {}

    void Init(MapWindow* owner, const MapMarkerRecord& record, int32_t kind, NuvraEngine::UI::Image* markerImage,
              int32_t orderByte, float px, float py);
    NuvraEngine::Sprite* GetSprite() const;
    NuvraEngine::Color GetColor() const { return color.ToColor(); }
    System::String* GetSpriteName() const { return spriteName; }
    int32_t GetOrder() const { return order; }
    uint16_t GetId() const { return id; }
    uint8_t GetTargetType() const { return targetType; }
    NuvraEngine::Vector2 GetPosition() const { return NuvraEngine::Vector2{x, y}; }
    NuvraEngine::Vector2 GetRecordPosition() const { return recordPosition; }
    System::String* GetName() const { return displayName; }
    int32_t GetMapKind() const { return mapKind; }
    NuvraEngine::UI::Image* GetImage() const { return image; }
    // How often the sprite was loaded (a name set again is not reloaded by ApplyState).
    int32_t GetSpriteLoads() const { return spriteLoads; }

    void SetSprite(System::String* name);
    void SetColor(NuvraEngine::Color32 c);
    void ApplyState(uint64_t state);
    void BringToFront();
    void Release();

    static void RegisterClass(Runtime::ClassBuilder<MapMarker>& builder);

private:
    int32_t mapKind = 0;
    MapWindow* window = nullptr;
    uint16_t id = 0;
    NuvraEngine::Vector2 recordPosition{0.0f, 0.0f};
    NuvraEngine::Color32 color{0, 0, 0, 0};
    System::String* spriteName = nullptr;
    System::String* displayName = nullptr;
    uint8_t targetType = 0;
    NuvraEngine::UI::Image* image = nullptr;
    int32_t order = 0;
    float x = 0.0f;
    float y = 0.0f;
    int32_t spriteLoads = 0;
};
