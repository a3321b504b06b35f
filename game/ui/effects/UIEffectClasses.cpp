/*
 * Enters two colour mesh effects and the enumerations nested in them into the metadata of the
 * game's script assembly. One function does it all behind a static flag. The engine's UI classes
 * come first, because both effects name BaseMeshEffect as their base class, and each enumeration
 * is entered ahead of the class that owns it.
 */
#include "game/ui/effects/UIEffectClasses.h"

#include "engine/ui/UIClasses.h"
#include "game/ui/effects/BlendColor.h"
#include "game/ui/effects/GradientColor.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

void RegisterGameUIEffectClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the work starts, so a nested call made during registration returns at once
    // instead of registering the classes twice.
    s_Registered = true;
    RegisterNuvraEngineUIClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    using NuvraEngine::UI::BaseMeshEffect;
    Runtime::RegisterEnum<BlendColor::BlendMode>(game, "", "BlendColor/BlendMode",
                                                 {{"Multiply", BlendColor::BlendMode::Multiply},
                                                  {"Add", BlendColor::BlendMode::Add},
                                                  {"Subtract", BlendColor::BlendMode::Subtract},
                                                  {"Replace", BlendColor::BlendMode::Replace}});
    Runtime::RegisterClass<BlendColor, BaseMeshEffect>(game, "", "BlendColor");
    Runtime::RegisterEnum<GradientColor::Direction>(game, "", "GradientColor/Direction",
                                                    {{"Vertical", GradientColor::Direction::Vertical},
                                                     {"Horizontal", GradientColor::Direction::Horizontal},
                                                     {"Both", GradientColor::Direction::Both}});
    Runtime::RegisterClass<GradientColor, BaseMeshEffect>(game, "", "GradientColor");
}
