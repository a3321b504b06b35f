// Registration of the canvas scaler with its enumerations and of the mesh effects in the UI image.
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/PositionAsUV1.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/UIClasses.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

// Adds the canvas scaler, its three enumerations and the mesh effects to the given UI image, all
// under one namespace string. Parents registered here come before their children: BaseMeshEffect,
// then Shadow, then Outline. UIBehaviour, the parent of CanvasScaler and BaseMeshEffect, is not
// registered by this function.
void NuvraEngine::UI::RegisterScalerAndEffectClasses(Runtime::Image* ui)
{
    constexpr const char* ns = "NuvraEngine.UI";
    // Each row pairs a hand-written name with its enumerator, so renaming or adding an enumerator
    // means editing the table too; the same holds for the two enumerations below.
    Runtime::RegisterEnum<CanvasScaleMode>(ui, ns, "CanvasScaleMode",
                                           {{"FixedPixelSize", CanvasScaleMode::FixedPixelSize},
                                            {"ScreenSizeRelative", CanvasScaleMode::ScreenSizeRelative},
                                            {"FixedPhysicalSize", CanvasScaleMode::FixedPhysicalSize}});
    Runtime::RegisterEnum<ScreenFit>(ui, ns, "ScreenFit",
                                     {{"BlendWidthHeight", ScreenFit::BlendWidthHeight},
                                      {"Expand", ScreenFit::Expand},
                                      {"Shrink", ScreenFit::Shrink}});
    Runtime::RegisterEnum<PhysicalUnit>(ui, ns, "PhysicalUnit",
                                        {{"Centimeters", PhysicalUnit::Centimeters},
                                         {"Millimeters", PhysicalUnit::Millimeters},
                                         {"Inches", PhysicalUnit::Inches},
                                         {"Points", PhysicalUnit::Points},
                                         {"Picas", PhysicalUnit::Picas}});
    Runtime::RegisterClass<CanvasScaler, UIBehaviour>(ui, ns, "CanvasScaler");
    // The explicit flags mark this class abstract: it serves as the common parent of Shadow and
    // PositionAsUV1, not as an effect to create by itself.
    Runtime::RegisterClass<BaseMeshEffect, UIBehaviour>(ui, ns, "BaseMeshEffect",
                                                        Runtime::kClassPublic | Runtime::kClassAbstract);
    Runtime::RegisterClass<Shadow, BaseMeshEffect>(ui, ns, "Shadow");
    // Outline reaches BaseMeshEffect through Shadow, so it also counts as a Shadow.
    Runtime::RegisterClass<Outline, Shadow>(ui, ns, "Outline");
    Runtime::RegisterClass<PositionAsUV1, BaseMeshEffect>(ui, ns, "PositionAsUV1");
}
