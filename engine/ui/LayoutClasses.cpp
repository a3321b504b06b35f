// Registration of the layout groups, the layout element and the two fitters (and the padding
// record they need) in the UI image.
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutFitters.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UIClasses.h"
#include "engine/ui/imgui/RectOffset.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"

// Adds the layout types to the UI image under one namespace, as a flat sequence whose order
// carries the meaning. A base class is registered ahead of the classes derived from it:
// LayoutGroup, then LinearLayoutGroup, then the row and column groups. Enums are registered ahead
// of the component that uses them, as SizeFit is ahead of ContentSizeFitter. A new layout type
// belongs after its base and after the enums its properties expose.
void NuvraEngine::UI::RegisterLayoutClasses(Runtime::Image* ui)
{
    constexpr const char* ns = "NuvraEngine.UI";
    // LayoutGroup keeps its padding in a RectOffset field, so this class goes in before the
    // groups. Unlike the registrations below, the call takes no image.
    NuvraEngine::RegisterNuvraEngineRectOffsetClass();
    Runtime::RegisterClass<LayoutGroup, UIBehaviour>(ui, ns, "LayoutGroup", Runtime::kClassPublic | Runtime::kClassAbstract);
    Runtime::RegisterClass<LinearLayoutGroup, LayoutGroup>(ui, ns, "LinearLayoutGroup",
                                                           Runtime::kClassPublic | Runtime::kClassAbstract);
    Runtime::RegisterClass<HorizontalLayoutGroup, LinearLayoutGroup>(ui, ns, "HorizontalLayoutGroup");
    Runtime::RegisterClass<VerticalLayoutGroup, LinearLayoutGroup>(ui, ns, "VerticalLayoutGroup");
    // The name strings are separate from the C++ enumerators, so a new enumerator needs its own
    // pair in this list as well.
    Runtime::RegisterEnum<GridCorner>(ui, ns, "GridCorner",
                                      {{"TopLeft", GridCorner::TopLeft},
                                       {"TopRight", GridCorner::TopRight},
                                       {"BottomLeft", GridCorner::BottomLeft},
                                       {"BottomRight", GridCorner::BottomRight}});
    Runtime::RegisterEnum<GridAxis>(ui, ns, "GridAxis",
                                    {{"Horizontal", GridAxis::Horizontal}, {"Vertical", GridAxis::Vertical}});
    Runtime::RegisterEnum<GridConstraint>(ui, ns, "GridConstraint",
                                          {{"Flexible", GridConstraint::Flexible},
                                           {"FixedColumns", GridConstraint::FixedColumns},
                                           {"FixedRows", GridConstraint::FixedRows}});
    Runtime::RegisterClass<GridLayoutGroup, LayoutGroup>(ui, ns, "GridLayoutGroup");
    Runtime::RegisterClass<LayoutElement, UIBehaviour>(ui, ns, "LayoutElement");
    Runtime::RegisterEnum<SizeFit>(ui, ns, "SizeFit",
                                   {{"None", SizeFit::None}, {"Min", SizeFit::Min}, {"Preferred", SizeFit::Preferred}});
    Runtime::RegisterClass<ContentSizeFitter, UIBehaviour>(ui, ns, "ContentSizeFitter");
    // The last enum and class form a pair like SizeFit and ContentSizeFitter above: the mode type
    // first, then the fitter whose "mode" property has that type.
    Runtime::RegisterEnum<AspectFit>(ui, ns, "AspectFit",
                                     {{"None", AspectFit::None},
                                      {"WidthDrivesHeight", AspectFit::WidthDrivesHeight},
                                      {"HeightDrivesWidth", AspectFit::HeightDrivesWidth},
                                      {"FitInParent", AspectFit::FitInParent},
                                      {"CoverParent", AspectFit::CoverParent}});
    Runtime::RegisterClass<AspectRatioFitter, UIBehaviour>(ui, ns, "AspectRatioFitter");
}
