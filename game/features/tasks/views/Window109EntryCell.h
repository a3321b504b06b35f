// Window109EntryCell: the line of window 109's entry list (Window109Mgr's entries), a line of a
// recycling list. A fill shows the entry's name, icon, level (text 110075), progress ("p/t"),
// description (upper left when it takes more than one line and a half, else upper centre), the
// four-part value ("b0.b1.b2.b3", lowest byte first; 0 gives text 110090), the state marker
// (finished 1; else the second flag 2; else status 0 gives 3, statuses 1 and 2 give 0, another
// keeps the markers) and the tag pairs: a tag 1 to 8 shows its pair with its label (tags 1, 3,
// 5 green, 2, 4, 6 red, 7 and 8 yellow), another hides it; when no pair was shown the first
// shows the label of the first tag in yellow. The shown pairs are then centred in their row. A
// line outside the list hides the cell. The widgets are the prefab's fields; a missing one is
// left out. A click (OnClick, bound by the prefab to the line's button) on an entry that is not
// finished runs its shortcut (GameUtil::RunShortcut with the status as the kind, the shortcut id
// and argument); when that takes the player away (result 2) window 109, if shown, rebuilds its
// list. Main thread.
// Block 10 of the game's windows.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/ui/IListItem.h"

#include <cstdint>

class CenteredRow;
class Window109Entry;

namespace System
{
class String;
template <class T>
class ArrayOf;
} // namespace System
namespace NuvraEngine::UI
{
class Image;
class Text;
} // namespace NuvraEngine::UI

class Window109EntryCell final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    static constexpr int32_t kTagCount = 9;
    static constexpr int32_t kStateCount = 4;
    static constexpr uint32_t kLevelText = 110075;
    static constexpr uint32_t kZeroValueText = 110090;
    // The label of each tag value 0 to 8.
    static constexpr uint32_t kTagLabelTexts[kTagCount] = {110110, 110111, 110112, 110113, 110114,
                                                           110115, 110116, 110117, 110118};
    static constexpr int32_t kGreenColor = 62;
    static constexpr int32_t kRedColor = 54;
    static constexpr int32_t kYellowColor = 59;
    // Text anchors of the description.
    static constexpr int32_t kUpperLeft = 0;
    static constexpr int32_t kUpperCenter = 1;

    Window109EntryCell();

    void Fill(int32_t line) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }

    // The click of the line's button: nothing before a fill or for a finished entry.
    void OnClick();

    // The shown state (-1 before one was set).
    int32_t GetState() const { return state; }
    Window109Entry* GetEntry() const { return entry; }

    NuvraEngine::UI::Text* nameText = nullptr;
    NuvraEngine::UI::Image* iconImage = nullptr;
    NuvraEngine::UI::Text* levelText = nullptr;
    NuvraEngine::UI::Text* progressText = nullptr;
    NuvraEngine::UI::Text* valueText = nullptr;
    NuvraEngine::UI::Text* descriptionText = nullptr;
    System::ArrayOf<NuvraEngine::GameObject*>* stateMarkers = nullptr;
    System::ArrayOf<NuvraEngine::UI::Text*>* tagTexts = nullptr;
    System::ArrayOf<NuvraEngine::GameObject*>* tagPairs = nullptr;
    CenteredRow* tagRow = nullptr;
    System::ArrayOf<uint32_t>* tagLabels = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<Window109EntryCell>& builder);

private:
    void ShowTags(System::ArrayOf<uint8_t>* tags);
    void ShowPair(int32_t pair, uint8_t tag, int32_t color);
    void SetState(int32_t value);

    Window109Entry* entry = nullptr;
    int32_t state = -1;
};

// Registers the entry list's classes (and the window's) in the game's assembly; later calls do
// nothing.
void RegisterWindow109EntryClasses();
