// ExpandableListHeader: the header of an ExpandableListPanel: the button that toggles the panel,
// the label that shows the current choice and the indicator that turns between the closed angle
// (its world z angle at Start) and the open angle. Its height at Start is the panel's collapsed
// height. Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"

namespace NuvraEngine::UI
{
class Button;
class Graphic;
class Text;
}

class ExpandableListPanel;

class ExpandableListHeader final : public NuvraEngine::MonoBehaviour
{
public:
    void Start();

    ExpandableListPanel* owner = nullptr;
    NuvraEngine::UI::Button* button = nullptr;
    NuvraEngine::UI::Text* label = nullptr;
    NuvraEngine::UI::Graphic* indicator = nullptr;
    float collapsedHeight = 0.0f;
    float closedAngle = 0.0f;
    float openAngle = 0.0f;

    static void RegisterClass(Runtime::ClassBuilder<ExpandableListHeader>& builder);
};
