// ActivitySlotLineCell: a line of two activity tiles over the activity list (ActivityListMgr, its
// current tab's configurations). Tile i of line L shows configuration L + 3i on lines 0 to 2 and
// 2L + i from line 3 on. A configuration of kind 0 hides its tile and leaves the other one as it
// is. Otherwise the tile shows: its picture (the local image kPictureFormat of amounts[7]), the
// title and subtitle texts of amounts[6] and amounts[8]; a blocked activity (ActivityMgr::
// IsEntryLocked without its message: kind 0, or the player's privilege or level below the two
// requirements) shows the lock marker and never the badge, any other hides the lock and shows
// the badge exactly while its notice condition (values 0 and 1, through the activity tabs' badge
// source) holds. The tile's button gets one listener, its configuration's click: a kind-4
// activity does nothing while feature 28 is switched off (its own tip shown), a blocked one shows
// text 20376 with the unmet requirement and does nothing more, any other runs its shortcut
// (amounts[9]: kind in the top byte, the 16-bit target, the argument in the low byte, through
// the game's shortcut dispatcher), going back to the main screen when it completes with result 2
// (a travel started; a window opened stays).
// The tiles are the line's children kTileNames with their parts found by name at the first fill
// (a missing part is skipped). Main thread.
// Block 1 of the game's features.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/data/records/ActivityDef.h"
#include "game/ui/IListItem.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
namespace UI
{
class Button;
class RawImage;
class Text;
} // namespace UI
} // namespace NuvraEngine

struct ActivitySlot
{
    int16_t kind = 0;
    int32_t configIndex = -1;
    NuvraEngine::UI::RawImage* picture = nullptr;
    NuvraEngine::UI::Text* title = nullptr;
    NuvraEngine::UI::Text* subtitle = nullptr;
    NuvraEngine::GameObject* badge = nullptr;
    NuvraEngine::GameObject* lockMarker = nullptr;
    NuvraEngine::GameObject* root = nullptr;
    NuvraEngine::UI::Button* button = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<ActivitySlot>& builder);
};

class ActivitySlotLineCell final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    static constexpr int32_t kTileCount = 2;
    static constexpr int32_t kFirstLines = 3;
    static constexpr int32_t kTitleEntry = 6;
    static constexpr int32_t kPictureEntry = 7;
    static constexpr int32_t kSubtitleEntry = 8;
    static constexpr int32_t kShortcutEntry = 9;
    static constexpr uint16_t kGatedKind = 4;
    static constexpr int32_t kGatedFeature = 28;
    static constexpr const char* kPictureFormat = "activity_tile_{0}.png";
    static constexpr const char* kTileNames[kTileCount] = {"Tile0", "Tile1"};
    static constexpr const char* kPictureName = "Picture";
    static constexpr const char* kTitleName = "Title";
    static constexpr const char* kSubtitleName = "Subtitle";
    static constexpr const char* kBadgeName = "Badge";
    static constexpr const char* kLockName = "Lock";

    void Fill(int32_t line) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }

    // The configuration index tile `tile` of `line` shows.
    static int32_t ConfigIndexOf(int32_t line, int32_t tile);
    // A tile's click on the configuration at the index.
    static void OnTileClick(int32_t index);

    const ActivitySlot& GetTile(int32_t tile) const { return tiles->At(tile); }

    static void RegisterClass(Runtime::ClassBuilder<ActivitySlotLineCell>& builder);

private:
    void FindTiles();

    int32_t fillingIndex = -1;
    ActivityConfig filling{};
    System::ArrayOf<ActivitySlot>* tiles = nullptr;
};

// A tile button's handler: the cell and the configuration index.
class ActivitySlotClick final : public System::Object
{
public:
    ActivitySlotLineCell* cell = nullptr;
    int32_t index = -1;

    void Invoke() { ActivitySlotLineCell::OnTileClick(index); }

    static void RegisterClass(Runtime::ClassBuilder<ActivitySlotClick>& builder);
};

// Registers the cell's classes; later calls do nothing.
void RegisterActivitySlotClasses();
