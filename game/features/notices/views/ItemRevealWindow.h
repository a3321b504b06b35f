// ItemRevealWindow: the class of window 86, one item presented with its model: shown by the
// window-86 queue (Window86QueueMgr) with {item id, value} (the queued value, 255 when the item
// was not queued, 254 for a row event). The item is the character of that id; an id without one
// leaves the window blank. Its model loads into model slot 10 under the model parent; once it is
// there the grade effect plays under the effect anchor (grades 2-4: effects 14-16; value 254:
// effect 54), the panel shows with the title (21495 for value 254, else 20109), the name in the
// grade colour and the markers (value 255: its mark; other values but 254: the two badges, the
// value's numbered sprite, GameUtil::GetNumberedSprite, and the sprite of the character's class,
// GetNumberedSpriteLow of classKind, each on its badge's Image), the model plays its animation 9
// and the item's first sound plays. Closing before that is ignored; after it, the queue goes on.
// Its parts are found by name below the window when it is set up (the k...Name constants); a
// missing one is skipped. The model slots and scene effects sit above the windows: the world
// installs them at start (SetStageHooks); without them no model loads and the window stays
// blank. Owned by the UI manager's registry; main thread. Block 9 of the game's windows.
#pragma once

#include "game/ui/WindowBase.h"

#include <cstdint>

namespace System::Collections
{
class IEnumerator;
}

namespace NuvraEngine
{
class GameObject;
class Transform;
namespace UI
{
class Text;
}
} // namespace NuvraEngine

class ItemRevealWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 86;
    static constexpr int32_t kModelSlot = 10;
    static constexpr int32_t kRevealAnimation = 9;
    static constexpr uint8_t kRowEventValue = 254;
    static constexpr uint8_t kNotQueuedValue = 255;
    static constexpr uint16_t kRowEventEffect = 54;
    static constexpr uint16_t kEffectByGrade[5] = {0, 0, 14, 15, 16};
    static constexpr uint32_t kRowEventTitle = 21495;
    static constexpr uint32_t kTitle = 20109;
    static constexpr const char* kPanelName = "Panel";
    static constexpr const char* kModelParentName = "ModelParent";
    static constexpr const char* kEffectAnchorName = "EffectAnchor";
    static constexpr const char* kTitleName = "Title";
    static constexpr const char* kItemName = "ItemName";
    static constexpr const char* kNotQueuedMarkName = "NotQueuedMark";
    static constexpr const char* kValueBadgeName = "ValueBadge";
    static constexpr const char* kRowBadgeName = "RowBadge";

    // The world's model slots and scene effects (installed at start; none: nothing loads).
    struct StageHooks
    {
        // The routine that loads the character's model into the slot under the parent and calls
        // the window's OnModelReady when it is there.
        System::Collections::IEnumerator* (*load)(int32_t slot, NuvraEngine::Transform* parent, uint16_t characterId,
                                                  ItemRevealWindow* window) = nullptr;
        void (*play)(int32_t slot, int32_t animation) = nullptr;
        void (*release)(int32_t slot) = nullptr;
        System::Object* (*playEffect)(uint16_t effectId, NuvraEngine::Transform* parent) = nullptr;
        void (*stopEffect)(System::Object* handle) = nullptr;
    };
    static void SetStageHooks(const StageHooks& hooks);

    ItemRevealWindow() {}

    System::String* GetWindowName() override;
    void InitWidgets() override;
    void OnShow(System::ArrayOf<int32_t>* args) override;

    void Reset();
    void ShowItem(int32_t itemId, int32_t value, int32_t variant);
    void OnModelReady(int32_t slot, NuvraEngine::GameObject* model);
    void Close();

    bool IsPresented() const { return presented; }
    uint16_t GetItemId() const { return itemId; }
    uint8_t GetValue() const { return value; }
    System::Object* GetEffect() const { return effect; }

    static void RegisterClass(Runtime::ClassBuilder<ItemRevealWindow>& builder);

private:
    NuvraEngine::GameObject* panel = nullptr;
    NuvraEngine::Transform* modelParent = nullptr;
    NuvraEngine::Transform* effectAnchor = nullptr;
    NuvraEngine::UI::Text* titleText = nullptr;
    NuvraEngine::UI::Text* nameText = nullptr;
    NuvraEngine::GameObject* notQueuedMark = nullptr;
    NuvraEngine::GameObject* valueBadge = nullptr;
    NuvraEngine::GameObject* rowBadge = nullptr;
    bool presented = false;
    uint8_t value = 0;
    uint16_t itemId = 0;
    uint8_t grade = 0;
    uint8_t badgeNumber = 0;
    uint32_t nameTextId = 0;
    System::Object* effect = nullptr;
};

void RegisterItemRevealWindowClasses();
