// ItemCellView: the calling window's view of one item cell, the references to the cell's UI
// elements in their order (root, name, amount, kind label, icon, grade frame, corner badge,
// selection marker, kind badge, comparison arrow, in-use marker, in-use text, level image, extra
// marker, glow). A window builds one per shown cell from the cell's layout and keeps it; any
// reference may be null or a destroyed object, and ItemCellUtil then leaves that element alone.
// ItemCellUtil never creates, keeps or destroys a view. Main thread.
#pragma once

#include "platform/runtime/System/Object.h"

namespace Runtime
{
template <class T>
class ClassBuilder;
}
namespace NuvraEngine
{
class Component;
class GameObject;
}
namespace NuvraEngine::UI
{
class Image;
class Text;
}
class SpriteFrameAnimator;

class ItemCellView final : public System::Object
{
public:
    NuvraEngine::GameObject* root = nullptr;
    NuvraEngine::UI::Text* name = nullptr;
    NuvraEngine::UI::Text* amount = nullptr;
    NuvraEngine::UI::Text* kindLabel = nullptr;
    NuvraEngine::UI::Image* icon = nullptr;
    NuvraEngine::UI::Image* gradeFrame = nullptr;
    NuvraEngine::UI::Image* cornerBadge = nullptr;
    NuvraEngine::GameObject* selectionMarker = nullptr;
    NuvraEngine::UI::Image* kindBadge = nullptr;
    NuvraEngine::UI::Image* compareArrow = nullptr;
    NuvraEngine::GameObject* inUseMarker = nullptr;
    NuvraEngine::UI::Text* inUseText = nullptr;
    NuvraEngine::UI::Image* levelImage = nullptr;
    // Shown and hidden through its game object.
    NuvraEngine::Component* extraMarker = nullptr;
    SpriteFrameAnimator* glow = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<ItemCellView>& builder);
};
