// ItemVisuals: the texts and images under one item's root object and the look they show: the
// normal look (each text in the colour it had when collected, each image tinted 245) or the grey
// look (texts and images at 153). A value record; setting the look only marks it, Apply recolours.
// Only the components active when the item is initialised are collected; a null root collects
// nothing. Destroyed texts or images are skipped. Main thread.
#pragma once

#include "engine/scripting/api/math/Color.h"
#include "platform/runtime/System/ArrayOf.h"

namespace NuvraEngine
{
class GameObject;
}
namespace NuvraEngine::UI
{
class Image;
class Text;
}

struct ItemVisuals
{
    // The looks' colours, entries of the game's colour table.
    static NuvraEngine::Color GreyLook();
    static NuvraEngine::Color ImageNormalTint();

    NuvraEngine::GameObject* root = nullptr;
    bool normalLook = false;
    bool lookDirty = false;
    System::ArrayOf<NuvraEngine::UI::Text*>* texts = nullptr;
    System::ArrayOf<NuvraEngine::Color>* textColors = nullptr;
    System::ArrayOf<NuvraEngine::UI::Image*>* images = nullptr;

    bool get_normalLook() const { return normalLook; }
    void set_normalLook(bool value)
    {
        normalLook = value;
        lookDirty = true;
    }
    // Collects the texts with their colours unless both are there already, and the images unless
    // there are some; then the normal look, marked.
    void Init();
    // Applies a marked look.
    void Apply();
    void ApplyLook();

    static void RegisterClass(Runtime::ClassBuilder<ItemVisuals>& builder);
};
