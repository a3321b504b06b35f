// RankingRow: the line component of window 106's entry list, and the row below the list that
// shows the player's own entry (ShowOwn). A fill shows the manager's entry of the line (a zeroed
// entry past the loaded ones: place text 21132, no portrait, no items): the medal of places 1 to
// 3 or the place as a number, name, level, portrait, score, the entry's items and, by the board
// kind's category (RankingKind), an item name, a title by place or a second value. Filling the
// exact last loaded entry, when its place is that count and a multiple of 20, asks for the page
// that follows (RankingMgr::RequestPage). In a category-5 ranking a press on another player's row
// asks for that entry's details (15/103); the press keeps a copy of the entry and does nothing
// once its row is gone.
//
// The widgets are the layout's; those left unset are found by child name at the first fill. The
// entry's items are packed in its 64-bit value (RankingEntryItem). Main thread.
// Block 3 of the game's features.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/scripting/api/math/Color.h"
#include "game/features/boards/LeaderboardMgr.h"
#include "game/ui/IListItem.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
class RectTransform;
namespace UI
{
class Button;
class Image;
class Text;
} // namespace UI
} // namespace NuvraEngine

// One item of an entry: 32 bits of the entry's 64-bit value each, the first item in the low
// half: item id (low 16 bits), grade byte, quality byte.
struct RankingEntryItem
{
    static constexpr int32_t kCount = 2;

    uint16_t ItemId;
    uint8_t Grade;
    uint8_t Quality;

    // A zeroed item outside 0 .. kCount - 1.
    static RankingEntryItem Of(const LeaderboardEntry& entry, int32_t index);
    // The 64-bit value that carries the items (the demo world's and the fixtures' writer).
    static uint64_t Pack(RankingEntryItem first, RankingEntryItem second);
};

// The widgets of one item cell of a row.
class RankingItemCell final : public System::Object
{
public:
    static constexpr const char* kIconName = "Icon";
    static constexpr const char* kFrameName = "Frame";
    static constexpr const char* kQualityName = "Quality";

    NuvraEngine::GameObject* root = nullptr;
    NuvraEngine::UI::Image* icon = nullptr;
    NuvraEngine::UI::Image* gradeFrame = nullptr;
    NuvraEngine::UI::Image* quality = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<RankingItemCell>& builder);
};

class RankingRow;

// A row's press: the entry's details for its place, while the row lives.
class RankingRowPress final : public System::Object
{
public:
    RankingRowPress(RankingRow* row, const LeaderboardEntry& entry) : row(row), entry(entry) {}
    void Run();
    const LeaderboardEntry& GetEntry() const { return entry; }

    static void RegisterClass(Runtime::ClassBuilder<RankingRowPress>& builder);

private:
    RankingRow* row;
    LeaderboardEntry entry;
};

class RankingRow final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    static constexpr int32_t kPageSize = 20;
    static constexpr uint32_t kLevelText = 20008;
    static constexpr int32_t kValueColour = 9;
    // The medal labels of places 1 to 3, their scales and colours.
    static constexpr const char* kMedalLabels[3] = {"1st", "2nd", "3rd"};
    static constexpr float kMedalScales[3] = {1.0f, 0.8f, 0.7f};
    static NuvraEngine::Color MedalColour(int32_t place);
    // The value text's places: beside the score, under an item name.
    static constexpr float kValueX = 250.0f;
    static constexpr float kValueY = 20.0f;
    static constexpr float kItemValueX = 230.0f;
    static constexpr float kItemValueY = -20.0f;
    // The portraits of category 7 by avatar kind (1, 2, any other).
    static constexpr const char* kAvatarSprites[3] = {"rank_avatar_1", "rank_avatar_2", "rank_avatar_other"};
    // The title picture of a picture number: this prefix and the number.
    static constexpr const char* kTitlePicturePrefix = "title_frame_";

    // Child names of the widgets found at the first fill.
    static constexpr const char* kPortraitName = "Portrait";
    static constexpr const char* kMedalName = "Medal";
    static constexpr const char* kMedalLabelName = "MedalLabel";
    static constexpr const char* kTitleNames[2] = {"TitleLeft", "TitleRight"};
    static constexpr const char* kPlaceName = "Place";
    static constexpr const char* kNameName = "Name";
    static constexpr const char* kLevelName = "Level";
    static constexpr const char* kTitleTextName = "Title";
    static constexpr const char* kScoreName = "Score";
    static constexpr const char* kValueName = "Value";
    // Item cells "Item0", "Item1", ... up to the first missing.
    static constexpr const char* kItemPrefix = "Item";
    static constexpr int32_t kMostItemCells = 8;

    void Fill(int32_t line) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }
    // The player's own entry in this row while the ranking has entries; else this row hidden
    // and the window's empty object (null: none) shown.
    void ShowOwn(NuvraEngine::GameObject* empty);
    void ShowEntry(const LeaderboardEntry& entry);
    void ShowTitle(uint16_t titleId);
    // 15/103: the current kind byte, kind value and the place.
    static void RequestEntryView(int32_t place);
    // The press handler of the last shown entry (null before one is shown).
    RankingRowPress* GetPress() const { return press; }

    NuvraEngine::UI::Image* portrait = nullptr;
    NuvraEngine::GameObject* medal = nullptr;
    NuvraEngine::UI::Image* titleLeft = nullptr;
    NuvraEngine::UI::Image* titleRight = nullptr;
    NuvraEngine::UI::Text* medalLabel = nullptr;
    NuvraEngine::UI::Text* placeText = nullptr;
    NuvraEngine::UI::Text* nameText = nullptr;
    NuvraEngine::UI::Text* levelText = nullptr;
    NuvraEngine::UI::Text* titleText = nullptr;
    NuvraEngine::UI::Text* scoreText = nullptr;
    NuvraEngine::UI::Text* valueText = nullptr;
    NuvraEngine::RectTransform* valueRect = nullptr;
    NuvraEngine::UI::Button* button = nullptr;
    System::ArrayOf<RankingItemCell*>* itemCells = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<RankingRow>& builder);

private:
    void FindWidgets();
    void HideTitles();
    void ShowItem(RankingItemCell* cell, RankingEntryItem item);

    RankingRowPress* press = nullptr;
    bool found = false;
};

namespace Runtime
{
class Image;
}

// Registers the row's and the ranking kinds' classes in the game's assembly (once, through
// RegisterLeaderboardWindowClasses).
void RegisterRankingRowClasses(Runtime::Image* game);
