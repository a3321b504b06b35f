// WaypointItem: one point of the world map on the map window's waypoint view (window 41): its
// button at the point's map place, its icon-and-name view, an optional label and an optional
// holder badge for special destinations (map image 100 and above). Init places the button's
// image and the icon at the point's place (thousandths over 1000), names the point, colours the
// name by the destination's condition (red when it holds, else the light name colour) and shows
// the label only for an open point whose label flag is 1 with labels on; ShowLocked greys the
// name and icon and shows the locked mark, ShowNormal restores them. A click selects the point
// (WorldMapMgr). Clear drops the button's listeners and the widgets before the item goes back to
// its pool. The widget views are components of the window's widget templates. Main thread.
// Block 7 of the game's windows.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/scripting/api/math/Color.h"
#include "engine/scripting/api/math/Vector3.h"
#include "game/data/records/MapPointRecord.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
class RectTransform;
} // namespace NuvraEngine
namespace NuvraEngine::UI
{
class Button;
class Graphic;
class Image;
class Text;
} // namespace NuvraEngine::UI

class WaypointIconView final : public NuvraEngine::MonoBehaviour
{
public:
    static constexpr char kIconName[] = "Icon";
    static constexpr char kNameName[] = "Name";
    static constexpr char kLockName[] = "Lock";
    WaypointIconView() {}
    // Parts not bound yet are taken from the children of their names.
    void BindParts();
    NuvraEngine::UI::Image* icon = nullptr;
    NuvraEngine::UI::Text* nameText = nullptr;
    NuvraEngine::GameObject* lockedMark = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<WaypointIconView>& builder);
};

class WaypointLabelView final : public NuvraEngine::MonoBehaviour
{
public:
    static constexpr char kFrameName[] = "Frame";
    static constexpr char kTextName[] = "Text";
    WaypointLabelView() {}
    void BindParts();
    NuvraEngine::RectTransform* frame = nullptr;
    NuvraEngine::UI::Text* text = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<WaypointLabelView>& builder);
};

class WaypointBadgeView final : public NuvraEngine::MonoBehaviour
{
public:
    static constexpr char kKindFrameName[] = "KindFrame";
    static constexpr char kTextName[] = "Text";
    static constexpr char kBackName[] = "Back";
    WaypointBadgeView() {}
    void BindParts();
    NuvraEngine::UI::Image* kindFrame = nullptr;
    NuvraEngine::UI::Text* text = nullptr;
    NuvraEngine::UI::Graphic* background = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<WaypointBadgeView>& builder);
};

// The holder of a special destination (present 0: none).
struct SceneHolderRecord
{
    uint8_t kind = 0;
    uint8_t present = 0;
    System::String* name = nullptr;
};

// The destination's condition and its holder, installed by the game's scene owners; without
// them the condition does not hold and no scene has a holder.
struct WaypointSources
{
    bool (*sceneCondition)(uint16_t sceneId, int32_t mode) = nullptr;
    SceneHolderRecord (*holderOf)(uint16_t sceneId) = nullptr;
};

class WaypointItem final : public System::Object
{
public:
    static constexpr int32_t kNameConditionMode = 10;
    static constexpr float kBadgePadding = 8.0f;
    // Map images from this one on are special destinations (a holder's badge, no destination text).
    static constexpr uint8_t kSpecialMapImage = 100;

    WaypointItem() {}

    void Init(const MapPointRecord& row, bool locked, int32_t index, NuvraEngine::UI::Button* itemButton,
              WaypointIconView* icons, WaypointLabelView* label, bool labelsOn, float labelOffsetY, float badgeOffsetY,
              WaypointBadgeView* badge);
    void ShowLocked();
    void ShowNormal();
    void Clear();
    void OnClick();

    int32_t GetRowIndex() const { return rowIndex; }
    NuvraEngine::Vector2 GetPosition() const { return position; }
    NuvraEngine::Color32 GetNameColor() const { return nameColor; }
    NuvraEngine::UI::Button* GetButton() const { return button; }
    WaypointIconView* GetIconView() const { return iconView; }
    WaypointLabelView* GetLabelView() const { return labelView; }
    WaypointBadgeView* GetBadgeView() const { return badgeView; }

    // Colour 15 when the scene's condition (mode 10) holds, else colour 9.
    static NuvraEngine::Color32 GetSceneNameColor(uint16_t sceneId);
    static void SetSources(const WaypointSources& sources) { s_Sources = sources; }
    static void ResetStatics() { s_Sources = WaypointSources{}; }

    static void RegisterClass(Runtime::ClassBuilder<WaypointItem>& builder);

private:
    int32_t rowIndex = 0;
    NuvraEngine::Color32 nameColor{0, 0, 0, 0};
    NuvraEngine::Color32 iconColor{0, 0, 0, 0};
    NuvraEngine::UI::Button* button = nullptr;
    WaypointIconView* iconView = nullptr;
    NuvraEngine::Vector2 position{0.0f, 0.0f};
    WaypointLabelView* labelView = nullptr;
    WaypointBadgeView* badgeView = nullptr;

    static inline WaypointSources s_Sources{};
};

// The name in its kind's text used as a format: kind 0 text 21303; kind 1 text 21630 (21288 with
// the flag); kind 2 text 21631 (21289 with the flag); other kinds the empty text.
System::String* FormatNameByKind(int32_t kind, System::String* name, bool flag);

// Registers the waypoint item and its views; later calls do nothing.
void RegisterWaypointItemClasses();
