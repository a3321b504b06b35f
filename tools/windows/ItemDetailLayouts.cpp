/*
 * Builds a window prefab as a tree of nodes and hands the window its widgets once an instance is
 * made. Each table call adds a node and returns its index, which serves as the parent of later
 * nodes and as the handle the setup function uses to find the real object. The card's indexes are
 * gathered by AddCard and bound together by BindBagCard. The window's component is added last,
 * when every index it captures is known.
 */
#include "tools/windows/ItemDetailLayouts.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/features/bag/views/EntryDetailCard.h"
#include "game/features/bag/views/ItemDetailWindow.h"
#include "platform/runtime/New.h"
#include "tools/windows/BagPrefabs.h"
#include "tools/windows/PrefabParts.h"

// Named apart: the library's sources are compiled in batches.
namespace itemdetaillayouts
{
namespace UI = NuvraEngine::UI;
// Colours are byte triples for the PrefabParts helpers. The shade is divided by 255 by hand where
// it is used, because it also needs an alpha.
constexpr uint8_t kShade[3] = {10, 12, 20};
constexpr uint8_t kBack[3] = {40, 48, 72};
constexpr uint8_t kFrame[3] = {140, 120, 70};
constexpr uint8_t kCell[3] = {62, 72, 96};
constexpr uint8_t kIcon[3] = {90, 110, 150};
constexpr uint8_t kButton[3] = {64, 96, 160};
constexpr uint8_t kTitle[3] = {255, 220, 110};

// A text of the size that shrinks to fit its rectangle (the item's attribute lines grow with
// its bonuses).
UIComponentSpec Shrinking(int32_t size)
{
    UIComponentSpec caption = prefabparts::Caption(size);
    // The capture copies the caption's own setup before the assignment replaces it, so the new
    // function wraps the old one instead of calling itself. The old setup runs first, and the
    // fitting is then applied on top of what it set.
    caption.setup = [setup = caption.setup, size](System::Object* made, const UIPrefabParts& parts) {
        setup(made, parts);
        if (auto* text = dynamic_cast<UI::Text*>(made))
        {
            text->set_bestFit(true);
            // The text may shrink to half its size and no further: 14 gives a range of 7 to 14. An
            // odd size rounds down.
            text->set_minSize(size / 2);
            text->set_maxSize(size);
        }
    };
    return caption;
}

// The card's widgets in the body (350 x 270 units in the first layout), by node.
BagCardNodes AddCard(prefabparts::NodeTable& table, int body)
{
    using prefabparts::Caption;
    using prefabparts::Plate;
    BagCardNodes n{};
    // Grade, quality and icon share one centre and are added from the largest to the smallest, so
    // each leaves a rim of the one before: (80 - 72) / 2 = 4 units of grade and (72 - 60) / 2 = 6
    // of quality.
    n.grade = table.At("Grade", body, -120.0f, 50.0f, 80.0f, 80.0f, {Plate(kFrame)});
    n.quality = table.At("Quality", body, -120.0f, 50.0f, 72.0f, 72.0f, {Plate(kCell)});
    n.icon = table.At("Icon", body, -120.0f, 50.0f, 60.0f, 60.0f, {Plate(kIcon)});
    n.name = table.At("Name", body, 45.0f, 80.0f, 230.0f, 28.0f, {Caption(20, kTitle)});
    n.owned = table.At("Owned", body, 45.0f, 55.0f, 230.0f, 22.0f, {Caption(15)});
    n.level = table.At("Level", body, 45.0f, 34.0f, 230.0f, 22.0f, {Caption(15)});
    n.flag = table.At("Flag", body, 45.0f, 13.0f, 230.0f, 22.0f, {Caption(15)});
    n.stateRoot = table.At("StateRoot", body, 0.0f, -12.0f, 320.0f, 22.0f);
    n.state = table.At("State", n.stateRoot, 0.0f, 0.0f, 320.0f, 22.0f, {Caption(15)});
    n.description = table.At("Description", body, 0.0f, -36.0f, 320.0f, 24.0f, {Caption(15)});
    n.stats = table.At("Stats", body, 0.0f, -70.0f, 320.0f, 44.0f, {Shrinking(14)});
    n.content = table.At("Content", body, 0.0f, -106.0f, 320.0f, 30.0f);
    for (int32_t i = 0; i < EntryDetailCard::kTextBlockCount; ++i)
    {
        // Names count from 1 while the index counts from 0: i = 2 makes "Block3" at y = -10. The
        // block node carries no component; its stretched child holds the text.
        n.blocks[i] = table.At("Block" + std::to_string(i + 1), n.content, 0.0f, 10.0f - 10.0f * float(i), 320.0f, 12.0f);
        table.AddRect("Text", n.blocks[i], UIStretch(), {Caption(10)});
    }
    // The centres are -110, 0 and 110, which leaves 10 units between buttons 100 wide. The row
    // reaches down to -158, past the body's edge at -135 but still on the back plate, which sits
    // 38 lower and ends at -173.
    for (int32_t i = 0; i < 3; ++i)
        n.buttons[i] = table.At("Button" + std::to_string(i + 1), body, -110.0f + 110.0f * float(i), -140.0f, 100.0f, 36.0f,
                                prefabparts::PlateButton<UI::Button>(kButton));
    // The first two labels are kept, so the card can write them. The third button's caption is a
    // fixed text id, so its index is not stored.
    for (int32_t i = 0; i < 2; ++i)
        n.labels[i] = table.AddRect("Label", n.buttons[i], UIStretch(), {Caption(16)});
    table.AddRect("Label", n.buttons[2], UIStretch(), {prefabparts::TextIdCaption(16, nullptr, ItemDetailPrefabLayout::kUseCaption)});
    return n;
}
} // namespace itemdetaillayouts

UIPrefabSpec ItemDetailWindowPrefab()
{
    using namespace itemdetaillayouts;
    UIPrefabSpec prefab;
    prefab.name = "UI084";
    prefabparts::NodeTable table{prefab};
    // A parent of -1 makes this the root.
    const int root = table.AddRect(prefab.name, -1, UIStretch());
    table.AddRect("Shade", root, UIStretch(), {prefabparts::Plate(NuvraEngine::Color{kShade[0] / 255.0f, kShade[1] / 255.0f, kShade[2] / 255.0f, 0.7f}, true)});
    // The layouts place the three rects (the first layout's places and sizes here).
    const int back = table.At("Back", root, 0.0f, -38.0f, 350.0f, 270.0f, {prefabparts::Plate(kBack)});
    const int body = table.At("Body", root, 0.0f, 0.0f, 350.0f, 270.0f);
    const int inner = table.At("Inner", root, 0.0f, 0.0f, 320.0f, 235.0f);
    const BagCardNodes card = AddCard(table, body);
    // Its top edge is at -200 + 19 = -181, 8 units under the back plate.
    const int close = table.At("CloseButton", root, 0.0f, -200.0f, 140.0f, 38.0f, prefabparts::PlateButton<UI::Button>(kButton));
    table.AddRect("Label", close, UIStretch(), {prefabparts::TextIdCaption(18, nullptr, ItemDetailPrefabLayout::kCloseCaption)});
    // The indexes are captured by value because this function has returned by the time the setup
    // runs. They are resolved through parts, so each instance gets its own objects.
    prefab.nodes[static_cast<size_t>(root)].components.push_back(
        UIComponent<ItemDetailWindow>([=](ItemDetailWindow& window, const UIPrefabParts& parts) {
            window.firstRect = parts.Rect(static_cast<size_t>(back));
            window.secondRect = parts.Rect(static_cast<size_t>(body));
            window.thirdRect = parts.Rect(static_cast<size_t>(inner));
            window.closeButton = parts.Get<UI::Button>(static_cast<size_t>(close));
            // The card is a plain object and not a component of a node, so it is created here, and
            // it must exist before BindBagCard fills it.
            window.panel = Runtime::New<EntryDetailCard>();
            BindBagCard(window.panel, card, parts);
        }));
    return prefab;
}

std::vector<std::pair<uint32_t, std::u16string>> ItemDetailTextRows()
{
    return {{ItemDetailPrefabLayout::kUseCaption, u"Use"}, {ItemDetailPrefabLayout::kCloseCaption, u"Close"}};
}
