// ActivitySlotView: one item slot of window 88's fixed widgets: the icon image, the grade frame,
// the count text, the kind mark image and the click component (a button on the slot's object).
// Gathered by ActivityWindow from the slot object's children "Icon", "Frame", "Count" and
// "Mark"; a missing part stays null and the setters that need it do nothing. Main thread.
// Block 9 of the game's windows.
#pragma once

#include "platform/runtime/System/Object.h"

namespace NuvraEngine
{
class GameObject;
namespace UI
{
class Button;
class Image;
class Text;
} // namespace UI
} // namespace NuvraEngine

class ActivitySlotView final : public System::Object
{
public:
    ActivitySlotView() {}

    // The slot's parts from its object's children (see above).
    static ActivitySlotView* Gather(NuvraEngine::GameObject* slotObject);

    NuvraEngine::GameObject* root = nullptr;
    NuvraEngine::UI::Image* icon = nullptr;
    NuvraEngine::UI::Image* frame = nullptr;
    NuvraEngine::UI::Text* count = nullptr;
    NuvraEngine::UI::Image* mark = nullptr;
    // The first badge (the character badge of an entry's item; the child "Badge", none: null).
    NuvraEngine::UI::Image* badge = nullptr;
    NuvraEngine::UI::Button* click = nullptr;

    static void RegisterClass(Runtime::ClassBuilder<ActivitySlotView>& builder);
};
