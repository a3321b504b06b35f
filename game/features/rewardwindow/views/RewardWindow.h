// RewardWindow: window 6, the received rewards that RewardListMgr holds, five to a line, revealed
// one after another: each cell waits at scale 0 in the manager's pending views and pops to full
// size over popTime. An item of kind 15 whose linked record has a tier of 2 or more stops the
// reveal for its showcase (window 86 through Window86QueueMgr); the showcase's closing resumes it.
// The backgrounds, the subtitle and the panel follow the count (more than 10: the many-items
// background and subtitle 20522, else 20110 unless the manager holds a custom subtitle; more than
// 5: the large panel). A first Close during the reveal shows every remaining cell at once and the
// queued showcases; a Close after it closes the window (hidden for an overlay, else Back) and
// stops the scene effect. The title and effect id are taken from the manager when the window
// becomes visible. Built so far: the recycling grid is not in the tree, so the window fills its
// own cells (one per item, the cells past the items hidden; items past the cells are not shown);
// the linked records and the scene effects are reached through RewardWindowSources (no linked
// record: the item pops like any other; no effect player: no effect). Owned by the UI manager's
// registry; main thread.
// Block 5 of the game's features.
#pragma once

#include "game/ui/WindowBase.h"
#include "game/features/rewards/RewardListMgr.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
class RectTransform;
class Transform;
} // namespace NuvraEngine

namespace NuvraEngine::UI
{
class Text;
}

namespace DG::Tweening
{
class Tween;
}

class ItemCellView;

struct RewardWindowSources
{
    // The linked record of a kind-15 item: its id (0 when missing) and its tier.
    bool (*linkedRecord)(uint16_t itemId, uint16_t& recordId, uint8_t& tier) = nullptr;
    // Plays a scene effect under the parent and answers its handle (null: nothing plays).
    System::Object* (*playEffect)(int32_t effectId, NuvraEngine::Transform* parent) = nullptr;
    void (*stopEffect)(System::Object* handle) = nullptr;
};

class RewardWindow final : public WindowBase
{
public:
    static constexpr int32_t kWindowId = 6;
    static constexpr int32_t kItemsPerLine = 5;
    static constexpr uint32_t kFewSubtitle = 20110;
    static constexpr uint32_t kManySubtitle = 20522;
    static constexpr uint8_t kLinkedKind = 15;

    RewardWindow() {}

    static void SetSources(const RewardWindowSources& sources);

    System::String* GetWindowName() override;
    void OnInit() override;
    void OnVisible(bool visible) override;

    void SetTitle(System::String* text);
    void SetEffectId(int32_t id) { effectId = id; }
    void Close();

    void PopNext();
    void OnPopDone();
    int32_t GetRevealed() const { return revealed; }
    bool IsPopping() const { return popTween != nullptr; }
    System::Object* GetEffect() const { return effect; }

    // The grid's cells (the recycling grid's place); the list's object is their parent.
    System::ArrayOf<ItemCellView*>* cells = nullptr;
    NuvraEngine::GameObject* list = nullptr;
    NuvraEngine::UI::Text* title = nullptr;
    NuvraEngine::UI::Text* subtitle = nullptr;
    NuvraEngine::GameObject* manyBack = nullptr;
    NuvraEngine::GameObject* fewBack = nullptr;
    NuvraEngine::RectTransform* panel = nullptr;
    float popTime = 0.5f;
    NuvraEngine::Transform* effectParent = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<RewardWindow>& builder);

private:
    void FillCells(int32_t count);
    void Layout(int32_t count);
    void Skip();

    int32_t revealed = 0;
    int32_t effectId = 0;
    System::Object* effect = nullptr;
    DG::Tweening::Tween* popTween = nullptr;
    uint16_t linkedRecord = 0;
    ItemEntry currentItem{};
};

// Registers the window's classes in the game's assembly; later calls do nothing.
void RegisterRewardWindowClasses();
