#include "tools/windows/MapWindowLayouts.h"

#include "game/features/minimap/views/MapWindow.h"
#include "platform/runtime/ClassOf.h"

WindowLayout MapWindowLayout()
{
    using L = MapLayout;
    const auto text = [](const char* field, const char* child, NuvraEngine::Vector2 centre, ColorRGBA32 colour) {
        LayoutField row{field, LayoutWidget::Text, child, centre, L::kLabelSize};
        row.fontSize = L::kFontSize;
        row.colour = colour;
        return row;
    };
    const NuvraEngine::Vector2 none{0.0f, 0.0f};
    return WindowLayout{L::kWindowName,
                        Runtime::ClassOf<MapWindow>(),
                        {text("titleText", "Title", L::kTitleCentre, L::kTitleColour),
                         LayoutField{"areaViewRoot", LayoutWidget::Node, "AreaView", none, none},
                         text("mapKindText", "MapKind", L::kKindCentre, L::kTitleColour),
                         text("sceneNameTextA", "SceneNameFirst", L::kFirstSceneNameCentre, L::kSceneNameColour),
                         text("sceneNameTextB", "SceneName", L::kSceneNameCentre, L::kSceneNameColour),
                         LayoutField{"gridMapViewport", LayoutWidget::Rect, "GridViewport", L::kViewportCentre, L::kViewportSize}}};
}

std::vector<std::pair<uint32_t, std::u16string>> MapWindowTextRows()
{
    return {{MapWindow::kAreaTitleText, u"Area map"},
            {MapWindow::kGridMapKindText, u"Grid"},
            {MapLayout::kDemoSceneNameText, u"Harbour Town"}};
}
