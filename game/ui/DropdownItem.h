// DropdownItem: one entry of a DropdownList: its button, label and key. At Start it takes its
// height (its rect's size delta y) and listens to its button's click, which hands the item to its
// owner list (when it has one). Main thread.
#pragma once

#include "game/framework/CachedBehaviour.h"

#include <cstdint>

namespace NuvraEngine::UI
{
class Button;
class Text;
}

class DropdownList;

class DropdownItem final : public CachedBehaviour
{
public:
    void Start();
    float GetHeight() const { return Height; }
    void OnClick();

    float Height = 0.0f;
    DropdownList* Owner = nullptr;
    NuvraEngine::UI::Button* ItemButton = nullptr;
    NuvraEngine::UI::Text* Label = nullptr;
    int32_t Key = 0;

    static void RegisterClass(Runtime::ClassBuilder<DropdownItem>& builder);
};
