/*
 * Names the map window, remembers where its two viewports hang and looks the window up by its id.
 * OnInit must run while both viewports are still under their own parents, because the stored
 * parents are what a borrower needs to put them back. The minimap scale is static, so it belongs
 * to no single window and stays until it is set again or reset.
 */
#include "game/features/minimap/MapWindow.h"

#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "game/ui/UIMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/String.h"

namespace
{
NuvraEngine::Transform* ParentOf(NuvraEngine::RectTransform* part)
{
    // A viewport that is not set gives a null home instead of a call through a null pointer.
    if (!NuvraEngine::Object::op_Implicit(part))
        return nullptr;
    return part->get_parent();
}
} // namespace

System::String* MapWindow::GetWindowName()
{
    return System::String::NewUtf8("UI041Map");
}

void MapWindow::OnInit()
{
    // Reparenting a viewport later does not change the home stored here.
    imageMapHome = ParentOf(imageMapViewport);
    gridMapHome = ParentOf(gridMapViewport);
}

void MapWindow::Close(bool back)
{
    // Without back this does nothing. The instance is asked for only once it is known to exist.
    if (back && UIMgr::HasInstance())
        UIMgr::get_Instance()->BackToMain();
}

NuvraEngine::Vector3 MapWindow::SetMinimapScale(float scale)
{
    // Only stores the number; the caller has to apply the returned vector. A scale of 0.6 gives
    // (0.6, 0.6, 0.6).
    s_MinimapScale = scale;
    return NuvraEngine::Vector3{scale, scale, scale};
}

MapWindow* MapWindow::Get()
{
    if (!UIMgr::HasInstance())
        return nullptr;
    MapWindow* window = nullptr;
    // The out value is used only when the lookup succeeds, so callers get a MapWindow or null and
    // must check for null.
    return UIMgr::get_Instance()->TryGetWindow<MapWindow>(kWindowId, window) ? window : nullptr;
}

void MapWindow::RegisterClass(Runtime::ClassBuilder<MapWindow>& builder)
{
    builder.Field("portraitImage", &MapWindow::portraitImage, Runtime::kFieldPublic);
    builder.Field("mapKind", &MapWindow::mapKind, Runtime::kFieldPublic);
    builder.Field("imageMapTargetFlag", &MapWindow::imageMapTargetFlag, Runtime::kFieldPublic);
    builder.Field("imageMapViewport", &MapWindow::imageMapViewport, Runtime::kFieldPublic);
    builder.Field("imageMapContent", &MapWindow::imageMapContent, Runtime::kFieldPublic);
    builder.Field("imageMapScaleFactor", &MapWindow::imageMapScaleFactor, Runtime::kFieldPublic);
    builder.Field("sceneImage", &MapWindow::sceneImage, Runtime::kFieldPublic);
    builder.Field("gridMapTargetFlag", &MapWindow::gridMapTargetFlag, Runtime::kFieldPublic);
    builder.Field("gridMapViewport", &MapWindow::gridMapViewport, Runtime::kFieldPublic);
    builder.Field("gridMapFrame", &MapWindow::gridMapFrame, Runtime::kFieldPublic);
    builder.Field("gridContent", &MapWindow::gridContent, Runtime::kFieldPublic);
    // The two homes are private members, so they are registered without the public flag.
    builder.Field("imageMapHome", &MapWindow::imageMapHome);
    builder.Field("gridMapHome", &MapWindow::gridMapHome);
}

void RegisterMinimapClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<MapWindow, WindowBase>(game, "", "MapWindow");
}
