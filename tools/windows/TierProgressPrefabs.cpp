#include "tools/windows/TierProgressPrefabs.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/features/shop/views/TierProgressWindow.h"
#include "tools/ui/UIPrefab.h"
#include "tools/windows/EntryProgressPrefabs.h"
#include "tools/windows/PrefabParts.h"

namespace
{
// Text alignment: the middle row's left.
constexpr int32_t kTierLineAlignment = 3;

// A caption read from its left edge.
UIComponentSpec TierLineCaption(int32_t size)
{
    UIComponentSpec caption = prefabparts::Caption(size);
    caption.setup = [setup = caption.setup](System::Object* made, const UIPrefabParts& parts) {
        setup(made, parts);
        if (auto* text = dynamic_cast<NuvraEngine::UI::Text*>(made))
            text->set_alignment(kTierLineAlignment);
    };
    return caption;
}
} // namespace

UIPrefabSpec TierProgressWindowPrefab()
{
    using Layout = TierProgressPrefabLayout;
    UIPrefabSpec prefab;
    prefab.name = Layout::kWindowName;
    prefab.nodes.push_back(UINodeSpec{prefab.name, -1, UIStretch(), {}});
    prefab.nodes.push_back(UINodeSpec{"Panel", 0, UIStretch(), {prefabparts::Plate(Layout::kPanel, true)}});
    prefabparts::NodeTable table{prefab};
    table.At(TierProgressWindow::kTierName, 1, -200.0f, Layout::kTierY, Layout::kTextWidth, Layout::kTextHeight,
             {prefabparts::Caption(28)});
    // The points still needed, then the next tier's name right after them: the window places the
    // name at (12 x the needed points' digits + 128, 132) on their line, both read from their left
    // edges.
    const int line = table.At("TierLine", 1, Layout::kTierLineX, Layout::kRemainingY - Layout::kNextTierLineY, 0.0f, 0.0f);
    const int remaining = table.At(TierProgressWindow::kRemainingName, line, 0.0f, Layout::kNextTierLineY, Layout::kTextWidth,
                                   Layout::kTextHeight, {TierLineCaption(24)});
    const int next = table.At(TierProgressWindow::kNextTierName, line, 200.0f, Layout::kNextTierLineY, Layout::kTextWidth,
                              Layout::kTextHeight, {TierLineCaption(24)});
    for (const int node : {remaining, next})
        prefab.nodes[static_cast<size_t>(node)].rect.pivot = {0.0f, 0.5f};
    table.At(TierProgressWindow::kProgressName, 1, 0.0f, Layout::kProgressY, Layout::kTextWidth, Layout::kTextHeight,
             {prefabparts::Caption(24)});
    // The bar's back, and the bar filled to the progress (a filled image over the bundle's white
    // gauge sprite; a plain plate in a bundle without it).
    table.At("BarBack", 1, 0.0f, Layout::kBarY, 600.0f, 20.0f, {prefabparts::Plate(Layout::kBarBack)});
    const NuvraEngine::Color bar = prefabparts::Colour(Layout::kBar);
    table.At(TierProgressWindow::kBarName, 1, 0.0f, Layout::kBarY, 600.0f, 20.0f,
             {UIComponent<NuvraEngine::UI::Image>([bar](NuvraEngine::UI::Image& image, const UIPrefabParts& parts) {
                 image.set_color(bar);
                 image.set_raycastTarget(false);
                 if (NuvraEngine::Sprite* fill = parts.Sprite(EntryProgressPrefabLayout::kFillSprite))
                 {
                     image.set_sprite(fill);
                     image.set_type(NuvraEngine::UI::ImageType::Filled);
                     image.set_fillMethod(NuvraEngine::UI::FillMethod::Horizontal);
                     image.set_fillOrigin(0);
                     image.set_fillAmount(0.0f);
                 }
             })});
    prefab.nodes[0].components.push_back(UIComponent<TierProgressWindow>());
    return prefab;
}
