#include "engine/ui/canvas/CanvasClassRegistration.h"

#include "engine/core/Objects/ClassRegistry.h"
#include "engine/ui/canvas/Canvas.h"
#include "engine/ui/canvas/CanvasBatcher.h"
#include "engine/ui/canvas/CanvasGroup.h"
#include "engine/ui/canvas/CanvasManager.h"
#include "engine/ui/canvas/CanvasRenderer.h"
#include "engine/ui/UIShaderWarmUp.h"

namespace
{
void InitializeCanvasModule()
{
    UI::Canvas::InitializeClass();
    UI::InitializeCanvasBatchProperties();
    UI::CanvasManager::Create();
    AddUIShaderWarmUp();
}

void CleanupCanvasModule()
{
    UI::CanvasManager::Destroy();
}
} // namespace

void RegisterCanvasClassCallbacks()
{
    RegisterClassCallback(UI::CanvasRenderer::kClassID, &UI::CanvasRenderer::RegisterClassRecord,
                          &UI::CanvasRenderer::InitializeClass, nullptr, nullptr);
    RegisterClassCallback(UI::Canvas::kClassID, &UI::Canvas::RegisterClassRecord, &InitializeCanvasModule, nullptr,
                          &CleanupCanvasModule);
    RegisterClassCallback(UI::CanvasGroup::kClassID, &UI::CanvasGroup::RegisterClassRecord,
                          &UI::CanvasGroup::InitializeClass, nullptr, nullptr);
}
