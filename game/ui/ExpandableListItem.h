// ExpandableListItem: one entry of an ExpandableListPanel's list: its button, label and id. At
// Start it takes its rect and height, listens to its button (a click makes it its owner's
// selection, then raises clicked) and registers in its owner's items. Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"

#include <cstdint>

namespace NuvraEngine
{
class RectTransform;
namespace Events
{
class EngineEvent;
}
}

namespace NuvraEngine::UI
{
class Button;
class Text;
}

class ExpandableListPanel;

class ExpandableListItem final : public NuvraEngine::MonoBehaviour
{
public:
    void Start();
    void OnClick();

    ExpandableListPanel* owner = nullptr;
    NuvraEngine::UI::Button* button = nullptr;
    NuvraEngine::UI::Text* label = nullptr;
    int32_t id = -1;
    NuvraEngine::Events::EngineEvent* clicked = nullptr;
    NuvraEngine::RectTransform* rect = nullptr;
    float height = 0.0f;

    static void RegisterClass(Runtime::ClassBuilder<ExpandableListItem>& builder);
};
