/*
 * Switches one item between its normal and grey look by recolouring the texts and images collected
 * under its root. Init gathers the components and the texts' colours, the look setter only raises
 * a flag, and Apply recolours once and drops the flag. The colours are read while collecting, so
 * that has to happen before grey is applied, or grey would be remembered as the normal colour.
 */
#include "game/ui/ItemVisuals.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/ColorTable.h"
#include "platform/runtime/ClassBuilder.h"

using NuvraEngine::Color;
using NuvraEngine::Object;

namespace
{
bool HasEntries(const System::Array* array)
{
    return array != nullptr && array->GetLength() > 0;
}
} // namespace

// Palette entries 45 (153, 153, 153, 255) and 1 (245, 245, 245, 255).
Color ItemVisuals::GreyLook()
{
    return ColorTable::Entry(45);
}

Color ItemVisuals::ImageNormalTint()
{
    return ColorTable::Entry(1);
}

void ItemVisuals::Init()
{
    const bool live = Object::op_Implicit(root);
    // Texts and colours are paired by index, so they are rebuilt together if either is missing. An
    // empty array counts as missing, so a root without texts is searched again on each Init.
    if (!HasEntries(texts) || !HasEntries(textColors))
    {
        texts = live ? root->GetComponentsInChildren<NuvraEngine::UI::Text>(false)
                     : System::ArrayOf<NuvraEngine::UI::Text*>::New(0);
        textColors = System::ArrayOf<Color>::New(texts->GetLength());
        for (int32_t i = 0; i < texts->GetLength(); ++i)
            textColors->At(i) = texts->At(i)->get_color();
    }
    if (!HasEntries(images))
        images = live ? root->GetComponentsInChildren<NuvraEngine::UI::Image>(false)
                      : System::ArrayOf<NuvraEngine::UI::Image*>::New(0);
    // Nothing changes on screen until Apply runs.
    set_normalLook(true);
}

void ItemVisuals::Apply()
{
    if (!lookDirty)
        return;
    ApplyLook();
    lookDirty = false;
}

void ItemVisuals::ApplyLook()
{
    const Color grey = GreyLook();
    if (texts != nullptr)
        for (int32_t i = 0; i < texts->GetLength(); ++i)
        {
            NuvraEngine::UI::Text* text = texts->At(i);
            if (!Object::op_Implicit(text))
                continue;
            // A text past the end of the colour array turns grey even in the normal look.
            const bool own = normalLook && textColors != nullptr && i < textColors->GetLength();
            text->set_color(own ? textColors->At(i) : grey);
        }
    if (images != nullptr)
        for (int32_t i = 0; i < images->GetLength(); ++i)
            if (NuvraEngine::UI::Image* image = images->At(i); Object::op_Implicit(image))
                image->set_color(normalLook ? ImageNormalTint() : grey);
}

void ItemVisuals::RegisterClass(Runtime::ClassBuilder<ItemVisuals>& builder)
{
    builder.Field("root", &ItemVisuals::root, Runtime::kFieldPublic);
    builder.Field("normalLook", &ItemVisuals::normalLook, Runtime::kFieldPublic);
    builder.Field("lookDirty", &ItemVisuals::lookDirty, Runtime::kFieldPublic);
    builder.Field("texts", &ItemVisuals::texts, Runtime::kFieldPublic);
    builder.Field("textColors", &ItemVisuals::textColors, Runtime::kFieldPublic);
    builder.Field("images", &ItemVisuals::images, Runtime::kFieldPublic);
}
