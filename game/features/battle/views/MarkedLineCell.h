// MarkedLineCell: the line cell of a recycling list whose marked line follows window 11 (the
// battle window's markedLine, -1 while no line is marked). Every frame the cell compares the line
// of its last fill with the marked line: the marked cell's background gets the wide size less the
// cell's sideways offset (a cell moved by 30 either way is 175 wide), the others the normal size,
// written only when the background's size differs from it. A cell that keeps a scene effect plays
// effect 43 while marked and 42 otherwise; playing the effect it already plays starts nothing,
// another stops the kept one first. Nothing happens while window 11 is not loaded.
//
// A line has no entry of its own to show: a fill takes the empty entry and hides the cell. The
// scene effects come from the world's presentation through the hooks its start-up installs
// (without them the cell keeps no effect). Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"
#include "engine/scripting/api/math/Vector3.h"
#include "game/ui/IListItem.h"

#include <cstdint>

namespace NuvraEngine
{
class GameObject;
class Transform;
namespace UI
{
class Button;
class Graphic;
class Image;
class Text;
} // namespace UI
} // namespace NuvraEngine

class MarkedLineCell final : public NuvraEngine::MonoBehaviour, public IListItem
{
public:
    static constexpr uint16_t kMarkedEffect = 43;
    static constexpr uint16_t kNormalEffect = 42;
    static constexpr int32_t kEffectKind = 0;

    // A looping scene effect of (kind, id) under the parent, its handle (null: none started); the
    // stop of a handle; the 16-bit effect id a handle carries.
    struct EffectHooks
    {
        System::Object* (*play)(int32_t kind, uint16_t id, NuvraEngine::Transform* parent);
        void (*stop)(System::Object* handle);
        uint16_t (*idOf)(System::Object* handle);
    };
    static void SetEffectHooks(EffectHooks hooks) { s_Effects = hooks; }

    MarkedLineCell();

    void Fill(int32_t index) override;
    NuvraEngine::GameObject* GetGameObject() override { return get_gameObject(); }
    void Update();
    void PlayEffect(int32_t id);
    void StopEffect();

    int32_t GetLine() const { return line; }
    System::Object* GetEffect() const { return effect; }

    // The widgets, set by the layout.
    NuvraEngine::UI::Graphic* background = nullptr;
    NuvraEngine::UI::Image* frame = nullptr;
    NuvraEngine::UI::Text* nameText = nullptr;
    NuvraEngine::UI::Button* button = nullptr;
    NuvraEngine::Vector2 normalSize;
    NuvraEngine::Vector2 markedSize;
    bool effectFlag = false;

    static void RegisterClass(Runtime::ClassBuilder<MarkedLineCell>& builder);

private:
    int32_t line = 0;
    System::Object* effect = nullptr;

    static inline EffectHooks s_Effects{nullptr, nullptr, nullptr};
};

// Registers the cell's class in the game's assembly and the reset of window 11's marked line
// with each new battle; later calls do nothing.
void RegisterMarkedLineCellClasses();
