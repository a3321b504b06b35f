// SetLineCell: a line of window 127's set list (CollectionMgr's set list), a line of a recycling
// list. A fill shows the set's name followed by its owned and total members ("name 3/5": the
// record's nonzero members, less those still missing), its bonuses (a break after every second)
// and its kind. A complete set not yet placed in a slot gets an interactable action button
// captioned 30912 whose click opens the set's page (CollectionWindow::OpenSet); an incomplete set
// shows the same caption with the button disabled; a placed set is captioned 21148, disabled.
// The detail button always places the set (CollectionWindow::PlaceSet, which acts only on a
// complete set not yet placed). An unknown set, or a line past the list, hides the line's root.
// The widgets are the prefab's fields; a missing one is left out. Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "game/ui/IListItem.h"

#include <cstdint>

namespace NuvraEngine::UI
{
class Button;
class Image;
class Text;
} // namespace NuvraEngine::UI
namespace System
{
template <class T>
class ArrayOf;
}

class SetLineCell final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    static constexpr uint32_t kOpenCaption = 30912;
    static constexpr uint32_t kDoneCaption = 21148;
    static constexpr int32_t kBonusesPerLine = 2;

    SetLineCell() {}

    void Fill(int32_t line) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }

    // The set of the last fill (0 when the line was hidden).
    uint8_t GetSet() const { return setId; }

    NuvraEngine::UI::Text* nameText = nullptr;
    NuvraEngine::UI::Text* bonusText = nullptr;
    NuvraEngine::UI::Button* detailButton = nullptr;
    NuvraEngine::UI::Button* actionButton = nullptr;
    NuvraEngine::UI::Text* actionCaption = nullptr;
    NuvraEngine::UI::Text* kindText = nullptr;
    NuvraEngine::GameObject* lineRoot = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<SetLineCell>& builder);

private:
    uint8_t setId = 0;
};

// SetThresholdLineCell: a line of window 127's bonus thresholds (the collection tables'
// threshold rows by line): the threshold, the lock marker shown while the total points
// (CollectionMgr::GetTotalPoints) are below it, and its bonuses, each "name+value" on a line of
// its own. A line without a threshold (0, or past the table) is left as it is. Main thread.
class SetThresholdLineCell final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    SetThresholdLineCell() {}

    void Fill(int32_t line) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }

    NuvraEngine::GameObject* lockMarker = nullptr;
    NuvraEngine::UI::Text* thresholdText = nullptr;
    NuvraEngine::UI::Text* bonusListText = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<SetThresholdLineCell>& builder);
};

// SetPageLineCell: a line of window 127's set pages, four slots of the manager's page list of
// set ids (CollectionMgr::GetPageSetAt(line * 4 + slot)). widgets holds kSlotWidgets references
// per slot, in this order: name text, icon image (its game object stands for the slot), level
// text, lock marker game object, slot button, frame image. A slot whose set has no shown head
// (CollectionTables::GetSetHead) is hidden; else it shows the head item's name, icon and grade
// frame; with the head's player flag set its lock hides and its button opens the set
// (CollectionWindow::OpenSet), without it the lock shows and the button does nothing. The level
// text stays empty (no set level is kept). A line past the page lines does nothing; the line just
// past the last full one shows its sets and hides the rest. Main thread.
class SetPageLineCell final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    static constexpr int32_t kSlots = 4;
    static constexpr int32_t kSlotWidgets = 6;

    SetPageLineCell() {}

    void Fill(int32_t line) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }

    System::ArrayOf<NuvraEngine::Object*>* widgets = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<SetPageLineCell>& builder);
};

// SetRewardLineCell: a line of window 127's reward list (CollectionMgr::GetRewardAt): the item's
// icon when the line's flag is set, else its table entry's; the frame of its grade; the count
// held over the count aimed at (kCountFormat); the second button shown only with a count held. A
// line past the list does nothing. The widgets are the prefab's fields. Main thread.
class SetRewardLineCell final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    static constexpr const char* kCountFormat = "{0}/{1}";

    SetRewardLineCell() {}

    void Fill(int32_t line) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }

    NuvraEngine::UI::Image* gradeFrame = nullptr;
    NuvraEngine::UI::Image* icon = nullptr;
    NuvraEngine::UI::Text* countText = nullptr;
    NuvraEngine::UI::Button* secondButton = nullptr;
    NuvraEngine::UI::Button* firstButton = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<SetRewardLineCell>& builder);
};

// Registers the set list's line classes in the game's assembly; later calls do nothing.
void RegisterSetLineCellClasses();
