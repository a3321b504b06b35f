#include "tools/windows/TierProgressPrefabs.h"

#include "game/features/shop/views/TierProgressWindow.h"
#include "tools/ui/UIPrefab.h"
#include "tools/windows/PrefabParts.h"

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
    table.At(TierProgressWindow::kRemainingName, 1, -200.0f, Layout::kRemainingY, Layout::kTextWidth, Layout::kTextHeight,
             {prefabparts::Caption(24)});
    table.At(TierProgressWindow::kNextTierName, 1, 200.0f, Layout::kRemainingY, Layout::kTextWidth, Layout::kTextHeight,
             {prefabparts::Caption(24)});
    table.At(TierProgressWindow::kProgressName, 1, 0.0f, Layout::kProgressY, Layout::kTextWidth, Layout::kTextHeight,
             {prefabparts::Caption(24)});
    table.At(TierProgressWindow::kBarName, 1, 0.0f, Layout::kBarY, 600.0f, 20.0f, {prefabparts::Plate(Layout::kBar)});
    prefab.nodes[0].components.push_back(UIComponent<TierProgressWindow>());
    return prefab;
}
