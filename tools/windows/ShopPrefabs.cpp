#include "tools/windows/ShopPrefabs.h"

#include "engine/ui/Image.h"
#include "game/windows/shop/ShopWindow.h"
#include "tools/ui/UIPrefab.h"

UIPrefabSpec ShopWindowPrefab()
{
    using Layout = ShopPrefabLayout;
    UIPrefabSpec prefab;
    prefab.name = Layout::kWindowName;
    prefab.nodes.push_back(UINodeSpec{prefab.name, -1, UIStretch(), {UIComponent<ShopWindow>()}});
    prefab.nodes.push_back(UINodeSpec{"Panel", 0, UIStretch(),
                                      {UIComponent<NuvraEngine::UI::Image>([](NuvraEngine::UI::Image& image, const UIPrefabParts&) {
                                          image.set_color(NuvraEngine::Color{Layout::kPanel[0] / 255.0f, Layout::kPanel[1] / 255.0f,
                                                                             Layout::kPanel[2] / 255.0f, 1.0f});
                                          image.set_raycastTarget(true);
                                      })}});
    return prefab;
}
