#include "tools/windows/EntryProgressPrefabs.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "game/ui/LongPressButton.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/UIComponentClasses.h"
#include "game/windows/slotboard/EntryListItems.h"
#include "game/windows/slotboard/EntryProgressWindow.h"
#include "game/windows/slotboard/SlotBoardMgr.h"
#include "platform/runtime/System/String.h"
#include "tools/ui/UIPrefab.h"
#include "tools/ui/UIPrefabBundle.h"
#include "tools/ui/UISpriteSet.h"

#include <string>

namespace
{
// Named inside: the writer's sources are compiled together.
namespace progress_prefab
{
using Layout = EntryProgressPrefabLayout;
namespace UI = NuvraEngine::UI;
using NuvraEngine::Vector2;

NuvraEngine::Color Colour(const uint8_t (&rgb)[3])
{
    return NuvraEngine::Color{rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1.0f};
}

UIComponentSpec Plate(const uint8_t (&rgb)[3], bool raycast = false)
{
    const NuvraEngine::Color colour = Colour(rgb);
    return UIComponent<UI::Image>([colour, raycast](UI::Image& image, const UIPrefabParts&) {
        image.set_color(colour);
        image.set_raycastTarget(raycast);
    });
}

UIComponentSpec Caption(int32_t size)
{
    return UIComponent<UI::Text>([size](UI::Text& text, const UIPrefabParts&) {
        text.set_fontSize(size);
        text.set_alignment(4);
        text.set_raycastTarget(false);
        text.set_text(System::String::GetEmpty());
    });
}

// A plate that is the button's own target graphic; the button of class T.
template <class T>
std::vector<UIComponentSpec> PlateButton(const uint8_t (&rgb)[3])
{
    return {Plate(rgb, true), UIComponent<T>([](T& button, const UIPrefabParts&) {
                button.set_image(button.get_gameObject()->template GetComponent<UI::Image>());
            })};
}

struct Builder
{
    UIPrefabSpec& prefab;

    // A node centred on its parent's centre plus `centre`; answers its index.
    int Add(const std::string& name, int parent, Vector2 centre, Vector2 size, std::vector<UIComponentSpec> parts = {})
    {
        UIRectSpec rect;
        rect.anchoredPosition = centre;
        rect.sizeDelta = size;
        prefab.nodes.push_back(UINodeSpec{name, parent, rect, std::move(parts)});
        return static_cast<int>(prefab.nodes.size()) - 1;
    }
    int Text(const std::string& name, int parent, Vector2 centre, float width, int32_t size)
    {
        return Add(name, parent, centre, {width, size + 12.0f}, {Caption(size)});
    }
    int Button(const std::string& name, int parent, Vector2 centre, Vector2 size)
    {
        const int button = Add(name, parent, centre, size, PlateButton<UI::Button>(Layout::kButton));
        Text("Label", button, {0.0f, 0.0f}, size.x - 10.0f, 18);
        return button;
    }
};

void AddProgressList(Builder& b, int root)
{
    b.Text("Caption", root, {Layout::kListCentre.x, Layout::kListCentre.y + Layout::kListSize.y * 0.5f + 24.0f},
           Layout::kListSize.x, 18);
    const int list = b.Add(EntryProgressWindow::kListName, root, Layout::kListCentre, Layout::kListSize,
                           {Plate(Layout::kList), UIComponent<UI::VerticalLayoutGroup>([](UI::VerticalLayoutGroup& rows, const UIPrefabParts&) {
                                rows.set_childAlignment(1);
                                rows.set_spacing(Layout::kRowSpacing);
                                rows.set_expandChildWidth(false);
                                rows.set_expandChildHeight(false);
                            })});
    const float width = Layout::kListSize.x - 20.0f;
    std::vector<UIComponentSpec> rowParts = PlateButton<UI::Button>(Layout::kRow);
    rowParts.push_back(UIComponent<UI::LayoutElement>([width](UI::LayoutElement& cell, const UIPrefabParts&) {
        cell.set_preferredWidth(width);
        cell.set_preferredHeight(Layout::kRowHeight);
    }));
    rowParts.push_back(UIComponent<ProgressItemView>());
    const int row = b.Add("Row", list, {0.0f, 0.0f}, {width, Layout::kRowHeight}, std::move(rowParts));
    b.Text("Time", row, {0.0f, -20.0f}, width - 20.0f, 16);
    b.prefab.nodes[static_cast<size_t>(list)].components.push_back(
        UIComponent<LoopScrollList>([row](LoopScrollList& scroll, const UIPrefabParts& parts) {
            scroll.Configure(parts.Node(static_cast<size_t>(row)), Layout::kPoolRows);
        }));
}

void AddDetail(Builder& b, int root)
{
    const int content = b.Add("ProgressContent", root, Layout::kContentCentre, Layout::kContentSize, {Plate(Layout::kContent)});
    const float top = Layout::kContentSize.y * 0.5f;
    b.Text("Name", content, {0.0f, top - 30.0f}, 400.0f, 24);
    b.Text("Description", content, {0.0f, top - 70.0f}, 500.0f, 18);
    b.Text("Countdown", content, {-120.0f, top - 110.0f}, 220.0f, 18);
    b.Text("Type", content, {120.0f, top - 110.0f}, 220.0f, 18);
    b.Button("DetailButton", content, {Layout::kContentSize.x * 0.5f - 50.0f, top - 30.0f}, {80.0f, 40.0f});
    const int gauge = b.Add("Gauge", content, Layout::kGaugeCentre, Layout::kGaugeSize, {Plate(Layout::kGaugeBack)});
    const NuvraEngine::Color fill = Colour(Layout::kGaugeFill);
    b.prefab.nodes.push_back(UINodeSpec{"GaugeFill", gauge, UIStretch(), {UIComponent<UI::Image>([fill](UI::Image& image, const UIPrefabParts& parts) {
                                            // An image fills only with a sprite to cut.
                                            image.set_sprite(parts.Sprite(Layout::kFillSprite));
                                            image.set_color(fill);
                                            image.set_raycastTarget(false);
                                            image.set_type(UI::ImageType::Filled);
                                            image.set_fillMethod(UI::FillMethod::Horizontal);
                                            image.set_fillOrigin(0);
                                            image.set_fillAmount(0.0f);
                                        })}});
    b.Text("GaugeLabel", gauge, {0.0f, 0.0f}, Layout::kGaugeSize.x, 16);
    b.Button("GaugeButton", content, {0.0f, Layout::kGaugeCentre.y - 60.0f}, {160.0f, 44.0f});

    const int area = b.Add("MaterialArea", root, Layout::kAreaCentre, Layout::kAreaSize, {Plate(Layout::kArea)});
    for (int32_t i = 0; i < Layout::kMaterials; ++i)
    {
        const int slot = b.Add(EntryProgressWindow::kMaterialPrefix + std::to_string(i + 1), area,
                               {Layout::kSlotX + Layout::kSlotStep * i, 0.0f}, {Layout::kSlotSize, Layout::kSlotSize},
                               PlateButton<LongPressButton>(Layout::kSlotPlate));
        b.Add("Icon", slot, {-12.0f, 16.0f}, {50.0f, 50.0f}, {UIComponent<UI::Image>([](UI::Image& image, const UIPrefabParts&) {
                  image.set_raycastTarget(false);
              })});
        b.Text("Count", slot, {30.0f, 16.0f}, 36.0f, 16);
        b.Text("Name", slot, {0.0f, -34.0f}, Layout::kSlotSize, 14);
    }
}
} // namespace progress_prefab
} // namespace

void RegisterEntryProgressPrefabClasses()
{
    RegisterGameUIComponentClasses();
    RegisterLoopScrollListClasses();
    RegisterSlotBoardClasses();
}

UIPrefabSpec EntryProgressWindowPrefab()
{
    namespace parts = progress_prefab;
    UIPrefabSpec prefab;
    prefab.name = EntryProgressPrefabLayout::kWindowName;
    parts::Builder b{prefab};
    prefab.nodes.push_back(UINodeSpec{prefab.name, -1, UIStretch(), {}});
    const int root = 0;
    prefab.nodes.push_back(UINodeSpec{"Panel", root, UIStretch({30.0f, 30.0f}, {-30.0f, -30.0f}), {parts::Plate(EntryProgressPrefabLayout::kPanel)}});
    b.Text("Title", root, {0.0f, EntryProgressPrefabLayout::kTopRow}, 400.0f, 26);
    b.Button("Next", root, {300.0f, EntryProgressPrefabLayout::kTopRow}, {100.0f, 40.0f});
    b.Button("Close", root, {410.0f, EntryProgressPrefabLayout::kTopRow}, {60.0f, 40.0f});
    parts::AddProgressList(b, root);
    parts::AddDetail(b, root);
    const int slotPanel = b.Add("SlotPanel", root, EntryProgressPrefabLayout::kContentCentre, EntryProgressPrefabLayout::kContentSize);
    const int intro = b.Add("Intro", root, EntryProgressPrefabLayout::kContentCentre, EntryProgressPrefabLayout::kContentSize, {parts::Plate(EntryProgressPrefabLayout::kIntro)});
    b.Text("IntroText", intro, {0.0f, 0.0f}, 500.0f, 20);
    prefab.nodes[static_cast<size_t>(root)].components.push_back(
        UIComponent<EntryProgressWindow>([slotPanel, intro](EntryProgressWindow&, const UIPrefabParts& parts) {
            parts.Node(static_cast<size_t>(slotPanel))->SetActive(false);
            parts.Node(static_cast<size_t>(intro))->SetActive(false);
        }));
    return prefab;
}

std::vector<uint8_t> BuildEntryProgressPrefabBundle(const std::string& bundleName, std::string& error)
{
    UISpriteSet sprites;
    UISpriteSpec fill;
    fill.name = EntryProgressPrefabLayout::kFillSprite;
    fill.width = 16;
    fill.height = 16;
    if (sprites.Add(fill) == nullptr)
    {
        error = "gauge sprite not made";
        return {};
    }
    return BuildUIPrefabBundle(bundleName, sprites, {EntryProgressWindowPrefab()}, error);
}
