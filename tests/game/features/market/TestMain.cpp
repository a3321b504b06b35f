// The market tests' process set-up (bag/FeatureTestMain.h), with the cameras' calls (Camera.main),
// which the scene manager's camera placements reach when the battle result changes the scene,
// the GUI's event and utility calls that window 74's input fields make, and the text rendering
// classes and calls of the fonts window 93's fields edit through.
#include "engine/ui/imgui/GUIEventBindings.h"
#include "engine/ui/imgui/GUIUtilityBindings.h"
#include "engine/ui/canvas/CanvasClassRegistration.h"
#include "engine/ui/text/TextRenderingModule.h"
#include "engine/ui/text/TextScriptBindings.h"
#include "tests/game/features/bag/FeatureTestMain.h"

namespace
{
void RegisterMarketTestServices()
{
    RegisterCanvasInternalCalls();
    RegisterGUIEventInternalCalls();
    RegisterGUIUtilityInternalCalls();
    RegisterTextInternalCalls();
}
} // namespace

int main(int argc, char** argv)
{
    return RunFeatureTests(argc, argv, "Market Test Domain", &RegisterMarketTestServices, &RegisterTextRenderingClasses);
}
