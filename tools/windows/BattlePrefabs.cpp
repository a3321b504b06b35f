/*
 * Describes the battle's windows, ground and unit models as trees of nodes built in code, and
 * packs them with their sprites into one bundle. Helpers append nodes to a UIPrefabSpec; a node's
 * index in that list serves as the parent of later nodes and as the key by which setup functions
 * find it. Those functions are stored in the component specs and run later, when the real objects
 * are made, so they capture indices by value. Adding nodes in a different order is harmless where
 * indices are captured, but the result list's row and the ground's slots are found by position.
 * The component classes must be registered and one MeshPrefabAssets shared across a bundle's
 * meshes and materials before the writer turns the specs into bytes.
 */
#include "tools/windows/BattlePrefabs.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImageMeshBuilder.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "game/ui/LoopScrollList.h"
#include "game/ui/LoopScrollSource.h"
#include "game/features/battle/views/BattleUnitCard.h"
#include "game/features/battle/views/BattleWindow.h"
#include "game/features/battle/views/SlotIndicator.h"
#include "game/features/battle/rules/BattleSlotAnchors.h"
#include "game/features/battleresult/views/BattleResultWindow.h"
#include "game/features/requests/views/LoadingWindow.h"
#include "game/features/requests/views/RequestWaitWindow.h"
#include "game/world/battle/BattlePopup.h"
#include "game/world/battle/BattlePresentationClasses.h"
#include "game/world/model/CharacterModel.h"
#include "game/world/scene/ModelAssetCache.h"
#include "platform/runtime/Class.h"
#include "platform/runtime/Field.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"
#include "game/features/gifts/views/TimedGiftWindow.h"
#include "tools/ui/MeshPrefabAssets.h"
#include "tools/ui/UIPrefab.h"
#include "tools/ui/UIPrefabBundle.h"
#include "tools/ui/UISpriteSet.h"
#include "tools/windows/UnitListLayouts.h"
#include "tools/windows/WindowPrefabWriter.h"

#include <cstdio>
#include <iterator>
#include <string>
#include <utility>

namespace
{
using BL = BattlePrefabLayout;
using BP = BattleWindowParts;
using NuvraEngine::Color;
namespace UI = NuvraEngine::UI;

// Places a rectangle by fractions of its parent, counted from the lower left corner. With no size
// delta the edges lie exactly on the anchors, so it scales with the parent: Span(0.3, 0.78, 0.7,
// 0.88) takes the middle 40 percent of the width and a tenth of the height.
UIRectSpec Span(float x0, float y0, float x1, float y1)
{
    UIRectSpec rect;
    rect.anchorMin = {x0, y0};
    rect.anchorMax = {x1, y1};
    rect.sizeDelta = {0.0f, 0.0f};
    return rect;
}

// Gives a fixed size at an offset from the spec's default, centred anchors. Unlike Span, the
// result keeps its size when the parent grows.
UIRectSpec Box(float x, float y, float width, float height)
{
    UIRectSpec rect;
    rect.anchoredPosition = {x, y};
    rect.sizeDelta = {width, height};
    return rect;
}

// Turns bytes into the 0 to 1 range the engine's colours use, so 51 becomes 0.2. Taking the array
// by reference to exactly three elements makes the compiler refuse one of another length.
Color Rgb(const uint8_t (&rgb)[3], float alpha = 1.0f)
{
    return Color{rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, alpha};
}

// A flat coloured image that ignores taps, so decorations laid over a button or the screen don't
// catch what is meant for the thing beneath. The colour is captured by value because the setup
// runs after this function has returned.
UIComponentSpec Fill(Color colour)
{
    return UIComponent<UI::Image>([colour](UI::Image& image, const UIPrefabParts&) {
        image.set_color(colour);
        image.set_raycastTarget(false);
    });
}

// A filled bar, left to right, full.
UIComponentSpec Bar(Color colour)
{
    return UIComponent<UI::Image>([colour](UI::Image& image, const UIPrefabParts&) {
        image.set_color(colour);
        image.set_raycastTarget(false);
        // The fill method and amount matter only for an image of the Filled type. The amount
        // starts at 1, a full bar, and lowering it shortens the bar horizontally.
        image.set_type(UI::ImageType::Filled);
        image.set_fillMethod(UI::FillMethod::Horizontal);
        image.set_fillAmount(1.0f);
    });
}

// Makes a text that ignores taps and starts out empty. CaptionOf and the result window's main
// button wrap this setup to put a text in afterwards.
UIComponentSpec Caption(int32_t size, Color colour = Color::white())
{
    return UIComponent<UI::Text>([size, colour](UI::Text& text, const UIPrefabParts&) {
        text.set_fontSize(size);
        text.set_alignment(4);
        text.set_raycastTarget(false);
        text.set_color(colour);
        text.set_text(System::String::GetEmpty());
    });
}

// A caption showing a row of the text table, best fit to its button.
UIComponentSpec CaptionOf(int32_t size, uint32_t textId, Color colour = Color::white())
{
    UIComponentSpec caption = Caption(size, colour);
    // The capture copies the old setup before the assignment replaces it, so the new one can call
    // it without calling itself. The old setup has to run first because it writes the empty
    // string, which would otherwise wipe out the text set below.
    caption.setup = [setup = caption.setup, textId](System::Object* made, const UIPrefabParts& parts) {
        setup(made, parts);
        if (auto* text = dynamic_cast<UI::Text*>(made))
        {
            // The text id is stored between two @ signs as a reference to the row, not the words
            // themselves: id 1234 is stored as "@1234@".
            text->set_text(System::String::NewUtf8(("@" + std::to_string(textId) + "@").c_str()));
            text->set_bestFit(true);
        }
    };
    return caption;
}

// A tap target: an image the button tints.
std::vector<UIComponentSpec> Tappable(Color colour)
{
    // The image must come first: AddSkillBar takes the front component to hide the slot. Its
    // raycast target is left alone, unlike in Fill, because this image has to receive the button's
    // taps.
    return {UIComponent<UI::Image>([colour](UI::Image& image, const UIPrefabParts&) { image.set_color(colour); }),
            UIComponent<UI::Button>()};
}

// Appends a node and answers its index. The first node of a prefab is its root, with parent -1 and
// index 0, which is why the helpers below can pass 0 as a parent. Keep the index and not a
// reference to the node: the next push_back may move the whole list.
int Node(UIPrefabSpec& prefab, const std::string& name, int parent, UIRectSpec rect,
         std::vector<UIComponentSpec> components = {})
{
    prefab.nodes.push_back(UINodeSpec{name, parent, rect, std::move(components)});
    return static_cast<int>(prefab.nodes.size()) - 1;
}

// Expects the root to exist already, as it hangs the banner on node 0. No setup here hands the
// window these nodes; their names come from BattleWindowParts, so take them from there and don't
// spell them out.
void AddBanner(UIPrefabSpec& prefab)
{
    const int banner = Node(prefab, BP::kBanner, 0, Span(0.3f, 0.78f, 0.7f, 0.88f), {Fill(Color{0, 0, 0, 0.5f})});
    Node(prefab, BP::kBannerTitle, banner, Box(0.0f, 0.0f, 420.0f, 40.0f), {Caption(BL::kBannerFontSize)});
    Node(prefab, BP::kBannerSubtitle, banner, Box(0.0f, -24.0f, 420.0f, 24.0f), {Caption(16)});
    Node(prefab, BP::kBannerBadge, banner, Box(-200.0f, 0.0f, 32.0f, 32.0f), {Fill(Color{0.9f, 0.7f, 0.2f, 1})});
    Node(prefab, BP::kBannerMark, banner, Box(200.0f, 0.0f, 24.0f, 24.0f), {Fill(Color{1, 1, 1, 1})});
}

void AddButtons(UIPrefabSpec& prefab)
{
    // The button sits in the lower right corner, from 3 to 11 percent of the height, with the auto
    // button above it from 13 to 21 percent.
    const int speed = Node(prefab, BP::kSpeedButton, 0, Span(0.88f, 0.03f, 0.98f, 0.11f), Tappable(Color{0.15f, 0.38f, 0.65f, 1}));
    Node(prefab, BP::kSpeedLabel, speed, UIStretch(), {CaptionOf(18, BL::kSpeedCaptionText)});
    const int autoButton = Node(prefab, BP::kAutoButton, 0, Span(0.88f, 0.13f, 0.98f, 0.21f), Tappable(Color{0.3f, 0.3f, 0.3f, 1}));
    // Later siblings draw over earlier ones, so the on image covers the off image while both are
    // shown, and the caption, added last, stays readable over either.
    Node(prefab, BP::kAutoOff, autoButton, UIStretch(), {Fill(Color{0.5f, 0.5f, 0.5f, 1})});
    Node(prefab, BP::kAutoOn, autoButton, UIStretch(), {Fill(Color{0.2f, 0.8f, 0.3f, 1})});
    // The offsets push the glow 4 units past the button on each side. Its alpha of 0 keeps it
    // invisible until something raises it.
    Node(prefab, BP::kAutoGlow, autoButton, UIStretch({-4, -4}, {4, 4}), {Fill(Color{1, 1, 1, 0})});
    Node(prefab, "AutoCaption", autoButton, UIStretch(), {CaptionOf(18, BL::kAutoCaptionText, Color{0.05f, 0.05f, 0.08f, 1})});
}

void AddDetailPanel(UIPrefabSpec& prefab)
{
    const int panel = Node(prefab, BP::kDetailPanel, 0, Span(0.02f, 0.80f, 0.30f, 0.97f), {Fill(Color{0, 0, 0, 0.6f})});
    Node(prefab, BP::kNameTint, panel, Span(0.0f, 0.8f, 1.0f, 1.0f), {Fill(Color{1, 1, 1, 1})});
    Node(prefab, BP::kPortrait, panel, Box(-100.0f, -5.0f, 48.0f, 48.0f), {Fill(Color{1, 1, 1, 1})});
    Node(prefab, BP::kHealthText, panel, Span(0.05f, 0.4f, 0.95f, 0.75f), {Caption(18)});
    Node(prefab, BP::kHealthBar, panel, Span(0.05f, 0.1f, 0.95f, 0.3f), {Bar(Color{1, 1, 1, 1})});
    // Five pips and six status icons in a row under the panel, and the status text beside them.
    for (int32_t i = 0; i < BattleWindow::kPipCount; ++i)
    {
        // Names count from 1 while the loop counts from 0. The pips are 18 wide and 22 apart,
        // which leaves gaps of 4: the first is centred at -140 and the fifth at -140 + 22 * 4 =
        // -52.
        const int pip = Node(prefab, BP::kPipPrefix + std::to_string(i + 1), panel, Box(-140.0f + 22.0f * i, -70.0f, 18.0f, 18.0f));
        Node(prefab, BP::kPipFirst, pip, UIStretch(), {Fill(Color{0.4f, 0.4f, 0.4f, 1})});
        // Inset by 4 units on each side, so the first image stays visible as a rim around this
        // one.
        Node(prefab, BP::kPipSecond, pip, UIStretch({4, 4}, {-4, -4}),
             {Fill(Color{0.5f, 0.5f, 0.5f, 1}), UIComponent<UI::Shadow>()});
    }
    for (int32_t i = 0; i < BattleWindow::kStatusIconCount; ++i)
    {
        // The icons start at -20, right of the last pip. That pip ends at -43 and the first icon
        // begins at -32, so one more pip at -30 would run into the icons.
        const int icon = Node(prefab, BP::kStatusPrefix + std::to_string(i + 1), panel, Box(-20.0f + 28.0f * i, -70.0f, 24.0f, 24.0f));
        Node(prefab, BP::kStatusIcon, icon, UIStretch(), {Fill(Color{1, 1, 1, 1})});
        Node(prefab, BP::kStatusCount, icon, Box(8.0f, -8.0f, 16.0f, 16.0f), {Caption(12)});
    }
    Node(prefab, BP::kStatusText, panel, Box(60.0f, -100.0f, 200.0f, 24.0f), {Caption(14)});
}

void AddFramePanels(UIPrefabSpec& prefab)
{
    // The side panel has no image of its own; it groups the exit and stage info buttons and the
    // guide mark, so that hiding this one node hides them together.
    const int side = Node(prefab, BP::kSidePanel, 0, UIStretch());
    // The exit buttons stand in the top left corner, above the markers' column up the left edge.
    const int leave = Node(prefab, BP::kExitButton1, side, Span(0.02f, 0.89f, 0.08f, 0.97f), Tappable(Color{0.7f, 0.2f, 0.2f, 1}));
    Node(prefab, "LeaveCaption", leave, UIStretch(), {CaptionOf(16, BL::kLeaveCaptionText)});
    const int giveUp = Node(prefab, BP::kExitButton2, side, Span(0.09f, 0.89f, 0.15f, 0.97f), Tappable(Color{0.5f, 0.2f, 0.2f, 1}));
    Node(prefab, "GiveUpCaption", giveUp, UIStretch(), {CaptionOf(16, BL::kGiveUpCaptionText)});
    const int stageInfo =
        Node(prefab, BP::kStageInfoButton, side, Span(0.92f, 0.88f, 0.98f, 0.97f), Tappable(Color{0.2f, 0.4f, 0.6f, 1}));
    Node(prefab, "StageInfoCaption", stageInfo, UIStretch(), {CaptionOf(16, BL::kStageInfoCaptionText)});
    Node(prefab, BP::kGuideMark, side, Span(0.9f, 0.88f, 0.91f, 0.9f), {Fill(Color{1, 0.8f, 0.2f, 1})});
    const int info = Node(prefab, BP::kStageInfo, 0, Span(0.3f, 0.4f, 0.7f, 0.7f), {Fill(Color{0, 0, 0, 0.7f})});
    Node(prefab, BP::kStageTitle, info, Span(0.05f, 0.7f, 0.95f, 0.95f), {Caption(BL::kBannerFontSize)});
    Node(prefab, BP::kObjectiveFirst, info, Span(0.05f, 0.4f, 0.95f, 0.65f), {Caption(16)});
    Node(prefab, BP::kObjectiveSecond, info, Span(0.05f, 0.1f, 0.95f, 0.35f), {Caption(16)});
    // The command panel waits off screen until a unit's input slides it in to (-150, 145).
    Node(prefab, BP::kCommandPanel, 0, Box(1000.0f, 145.0f, 220.0f, 90.0f), {Fill(Color{0.1f, 0.1f, 0.2f, 0.6f})});
    // Parked at the same off-screen spot as the command panel, and added after it so that it draws
    // on top.
    Node(prefab, BP::kHintArrow, 0, Box(1000.0f, 145.0f, 40.0f, 40.0f), {Fill(Color{1, 1, 0.4f, 1})});
}

// The image's object starts hidden: the window shows it once it has something to show.
UIComponentSpec StartHidden(UIComponentSpec component)
{
    // Wraps the component's own setup and then switches off the whole object, children included,
    // not just the image. The cast lets a component that isn't an image pass through with its
    // setup unchanged in effect.
    component.setup = [setup = component.setup](System::Object* made, const UIPrefabParts& parts) {
        setup(made, parts);
        if (auto* shown = dynamic_cast<UI::Image*>(made))
            shown->get_gameObject()->SetActive(false);
    };
    return component;
}

void AddSkillBar(UIPrefabSpec& prefab)
{
    const int bar = Node(prefab, "SkillBar", 0, Span(0.1f, 0.02f, 0.86f, 0.12f));
    for (int32_t i = 0; i < BattleWindow::kSkillSlotCount; ++i)
    {
        // The bar is divided into sixths whatever the slot count says, so a seventh slot would
        // start at 1.0, past the bar's right end. Change the divisor here and in the slot's
        // rectangle together with the count.
        const float left = i / 6.0f;
        // Each slot waits hidden for a unit's input turn to give it a skill (or the switch).
        std::vector<UIComponentSpec> tappable = Tappable(Color{0.15f, 0.15f, 0.2f, 1});
        // Relies on Tappable putting the image first. On the button component StartHidden would
        // have no effect, and the slot would show before it has a skill.
        tappable.front() = StartHidden(std::move(tappable.front()));
        // Slots are named from 0, unlike the pips and status icons. Half a percent is taken off
        // both sides as a gap: slot 1 runs from about 0.172 to 0.328 of the bar.
        const int slot = Node(prefab, BP::kSkillSlotPrefix + std::to_string(i), bar, Span(left + 0.005f, 0.0f, left + 1.0f / 6.0f - 0.005f, 1.0f),
                              std::move(tappable));
        Node(prefab, BP::kSlotFrame, slot, UIStretch(), {Fill(Color{0.6f, 0.6f, 0.6f, 0.4f})});
        Node(prefab, BP::kSlotCategory, slot, Span(0.02f, 0.2f, 0.22f, 0.8f), {Fill(Color{1, 1, 1, 1})});
        Node(prefab, BP::kSlotName, slot, Span(0.25f, 0.0f, 1.0f, 1.0f), {Caption(16)});
    }
    // The skill's detail starts hidden: the window shows it with a skill's icon and texts.
    const int info = Node(prefab, BP::kSkillInfo, 0, Span(0.3f, 0.14f, 0.7f, 0.3f), {StartHidden(Fill(Color{0, 0, 0, 0.6f}))});
    Node(prefab, BP::kSkillInfoIcon, info, Span(0.02f, 0.2f, 0.15f, 0.8f), {Fill(Color{1, 1, 1, 1})});
    Node(prefab, BP::kSkillInfoName, info, Span(0.2f, 0.65f, 0.98f, 0.95f), {Caption(18)});
    Node(prefab, BP::kSkillInfoDescription, info, Span(0.2f, 0.35f, 0.98f, 0.65f), {Caption(14)});
    Node(prefab, BP::kSkillInfoValue, info, Span(0.2f, 0.05f, 0.98f, 0.35f), {Caption(14)});
}

// Builds one card as a template under the given parent. The children come first and the
// BattleUnitCard component last, because its setup needs their indices.
void AddMarkerTemplate(UIPrefabSpec& prefab, int parent)
{
    const int card = Node(prefab, BP::kMarkerTemplate, parent, Box(0.0f, 0.0f, BL::kCardSize, BL::kCardSize), Tappable(Rgb(BL::kCardPlate)));
    // The unit's portrait over the plate, above the bars (the window gives its sprite).
    const int portrait = Node(prefab, "CardPortrait", card, Box(0.0f, 10.0f, 50.0f, 50.0f), {Fill(Color{1, 1, 1, 1})});
    // Both bars are added after the portrait, so they draw over it wherever they overlap.
    const int hp = Node(prefab, "CardHp", card, Span(0.05f, 0.2f, 0.95f, 0.32f), {Bar(Rgb(BL::kCardHp))});
    const int energy = Node(prefab, "CardEnergy", card, Span(0.05f, 0.05f, 0.95f, 0.15f), {Bar(Rgb(BL::kCardEnergy))});
    const int ready = Node(prefab, "CardReady", card, Box(0.0f, 20.0f, 30.0f, 30.0f), {Fill(Color{1, 0.9f, 0.3f, 1})});
    // The grade icon in the top corner with its glow behind it, and the counter text (with the
    // ghost copy its changes grow and fade) across the card's top.
    const int glow = Node(prefab, "CardGradeGlow", card, Box(34.0f, 34.0f, 34.0f, 34.0f), {Fill(Color{1, 1, 1, 0.5f})});
    // Added after the glow so that it draws in front. At 28 units against the glow's 34 it leaves
    // 3 units of glow showing on each side.
    const int grade = Node(prefab, "CardGrade", card, Box(34.0f, 34.0f, 28.0f, 28.0f), {Fill(Color{1, 1, 1, 1})});
    const int counter = Node(prefab, "CardCounter", card, Span(0.0f, 0.7f, 1.0f, 0.95f), {Caption(BL::kCardCounterFontSize)});
    // Has the same rectangle and font size as the counter, so the copy lies exactly over the
    // original when its animation begins.
    const int ghost = Node(prefab, "CardCounterGhost", card, Span(0.0f, 0.7f, 1.0f, 0.95f), {Caption(BL::kCardCounterFontSize)});
    // The card is looked up by index again because the nodes added since may have moved the list,
    // which would leave an earlier reference dangling.
    prefab.nodes[static_cast<size_t>(card)].components.push_back(UIComponent<BattleUnitCard>(
        [card, portrait, hp, energy, ready, glow, grade, counter, ghost](BattleUnitCard& marker, const UIPrefabParts& parts) {
            marker.SetParts(parts.Get<UI::Image>(static_cast<size_t>(hp)), parts.Get<UI::Image>(static_cast<size_t>(energy)),
                            parts.Node(static_cast<size_t>(ready)), nullptr);
            marker.SetButton(parts.Get<UI::Button>(static_cast<size_t>(card)));
            marker.SetPortraitPart(parts.Get<UI::Image>(static_cast<size_t>(portrait)));
            // The grade goes before the glow here, the reverse of the order in which the nodes
            // were added. Both are images, so the compiler would not notice a swap; the same goes
            // for the counter and its ghost.
            marker.SetTextParts(parts.Get<UI::Image>(static_cast<size_t>(grade)), parts.Get<UI::Image>(static_cast<size_t>(glow)),
                                parts.Get<UI::Text>(static_cast<size_t>(counter)), parts.Get<UI::Text>(static_cast<size_t>(ghost)));
        }));
}

void AddPopupTemplate(UIPrefabSpec& prefab)
{
    const int popup = Node(prefab, BP::kPopupTemplate, 0, Box(0.0f, 0.0f, 200.0f, 60.0f));
    // The texts and the icon hang under this inner node, so scaling it scales them together and
    // leaves the popup's own transform untouched.
    const int scale = Node(prefab, "PopupScale", popup, UIStretch());
    const int main = Node(prefab, "PopupText", scale, Box(0.0f, 0.0f, 200.0f, 36.0f), {Caption(BL::kPopupFontSize)});
    const int value = Node(prefab, "PopupValue", scale, Box(0.0f, -24.0f, 200.0f, 24.0f), {Caption(18)});
    // Fully transparent to begin with, so a popup without an icon shows no empty square.
    const int icon = Node(prefab, "PopupIcon", scale, Box(-80.0f, 0.0f, 24.0f, 24.0f), {Fill(Color{0, 0, 0, 0})});
    prefab.nodes[static_cast<size_t>(popup)].components.push_back(
        UIComponent<BattlePopup>([scale, main, value, icon](BattlePopup& shown, const UIPrefabParts& parts) {
            shown.SetParts(parts.Node(static_cast<size_t>(scale)), parts.Get<UI::Text>(static_cast<size_t>(main)),
                           parts.Get<UI::Text>(static_cast<size_t>(value)), parts.Get<UI::Image>(static_cast<size_t>(icon)));
        }));
}

// A sliced plate: the fill inside a rim 3 pixels wide.
UISpriteSpec Plate(const char* name, ColorRGBA32 fill, ColorRGBA32 rim)
{
    UISpriteSpec spec;
    spec.name = name;
    spec.width = 48;
    spec.height = 24;
    // The border equals the rim's width. When the sprite is sliced, the 3 pixel corners keep their
    // size and the 42 by 18 middle stretches, so the rim doesn't thicken on a large plate.
    spec.border = Vector4f(3, 3, 3, 3);
    spec.fill = fill;
    spec.edge = rim;
    return spec;
}

// The window's skill bar sprites by their names, set by reflection (they are its stored fields).
void GiveSkillBarSprites(BattleWindow& window, const UIPrefabParts& parts)
{
    // Fields are found by their names as strings. One that isn't found is passed over without an
    // error, so renaming a field in BattleWindow leaves its sprite unset and gives no warning.
    Runtime::Class* klass = window.GetClass();
    for (const auto& [field, sprite] : {std::pair{"frameSprite", BL::kSkillFrameSprite}, std::pair{"toFixedSprite", BL::kToFixedSprite},
                                        std::pair{"toListSprite", BL::kToListSprite}})
        if (const Runtime::Field* found = klass->FindField(field))
            found->SetValueBoxed(&window, parts.Sprite(sprite));
    // The array is filled before it is stored in the field. An entry's position is its category's
    // number, in the same order as kCategorySprites.
    auto* icons = System::ArrayOf<NuvraEngine::Sprite*>::New(BattleWindow::kCategoryIconCount);
    for (int32_t i = 0; i < BattleWindow::kCategoryIconCount; ++i)
        icons->At(i) = parts.Sprite(BL::kCategorySprites[i]);
    if (const Runtime::Field* found = klass->FindField("categorySprites"))
        found->SetValueBoxed(&window, icons);
}
} // namespace

std::vector<UISpriteSpec> BattleSpriteSpecs()
{
    // Lists the sprites that the battle window's setups ask for by name, so a name used there must
    // also appear here. The acting frame's fill has alpha 0: only its rim shows, and the card
    // inside stays visible.
    std::vector<UISpriteSpec> specs = {Plate(BL::kSkillFrameSprite, ColorRGBA32(60, 62, 80, 255), ColorRGBA32(210, 210, 220, 255)),
                                       Plate(BL::kToFixedSprite, ColorRGBA32(40, 70, 110, 255), ColorRGBA32(200, 160, 80, 255)),
                                       Plate(BL::kToListSprite, ColorRGBA32(90, 64, 20, 255), ColorRGBA32(200, 160, 80, 255)),
                                       Plate(BL::kActingFrameSprite, ColorRGBA32(0, 0, 0, 0), ColorRGBA32(255, 230, 120, 255))};
    // A hue belongs to the sprite name at the same index in kCategorySprites. When the icon count
    // grows, add a hue here, or the new entries are left with a default colour.
    const ColorRGBA32 hues[BattleWindow::kCategoryIconCount] = {ColorRGBA32(220, 90, 60, 255), ColorRGBA32(80, 170, 220, 255),
                                                                ColorRGBA32(110, 200, 90, 255), ColorRGBA32(200, 120, 220, 255),
                                                                ColorRGBA32(170, 170, 170, 255)};
    for (int32_t i = 0; i < BattleWindow::kCategoryIconCount; ++i)
    {
        UISpriteSpec icon;
        icon.name = BL::kCategorySprites[i];
        icon.width = icon.height = 32;
        icon.shape = UISpriteSpec::Shape::Disc;
        icon.fill = hues[i];
        icon.edge = ColorRGBA32(20, 20, 30, 255);
        specs.push_back(icon);
    }
    return specs;
}

// Has to run before the prefabs are made. BuildBattlePrefabBundle doesn't call it, so code that
// uses that function directly must do this first; WriteBattlePrefabBundleFile does it itself.
void RegisterBattlePrefabClasses()
{
    RegisterRequestWaitClasses();
    RegisterBattleViewClasses();
    RegisterBattlePresentationClasses();
    RegisterBattleResultWindowClasses();
}

UIPrefabSpec BattleWindowPrefab()
{
    UIPrefabSpec prefab;
    prefab.name = "UI011";
    // The root goes in before any helper runs, since they hang their nodes on index 0. The
    // window's component needs no node indices, so it can be added at once, unlike those of the
    // loading and result windows.
    Node(prefab, prefab.name, -1, UIStretch(), {UIComponent<BattleWindow>(&GiveSkillBarSprites)});
    Node(prefab, BP::kRoundText, 0, Span(0.45f, 0.9f, 0.55f, 0.98f), {Caption(BL::kRoundFontSize)});
    Node(prefab, BP::kCountdownText, 0, Span(0.45f, 0.82f, 0.55f, 0.9f), {Caption(BL::kRoundFontSize)});
    AddBanner(prefab);
    AddButtons(prefab);
    AddDetailPanel(prefab);
    AddSkillBar(prefab);
    // Comes after AddDetailPanel on purpose or not, the order matters: the exit buttons lie within
    // that panel's area and draw over it because they are added later.
    AddFramePanels(prefab);
    UIComponentSpec actingRim = Fill(Color{1, 1, 1, 0.8f});
    // The sprite is looked up when the prefab is made, as it doesn't exist yet while the spec is
    // built. The Sliced type keeps the rim's width even at the frame's size.
    actingRim.setup = [setup = actingRim.setup](System::Object* made, const UIPrefabParts& parts) {
        setup(made, parts);
        if (auto* image = dynamic_cast<UI::Image*>(made))
        {
            image->set_sprite(parts.Sprite(BL::kActingFrameSprite));
            image->set_type(UI::ImageType::Sliced);
        }
    };
    // Eight units larger than a card, so the frame reaches 4 units beyond it on each side.
    Node(prefab, BP::kActingFrame, 0, Box(0.0f, 0.0f, BL::kCardSize + 8.0f, BL::kCardSize + 8.0f), {actingRim});
    Node(prefab, BP::kExtraPanel, 0, Span(0.7f, 0.5f, 0.98f, 0.75f), {Fill(Color{0, 0, 0, 0.5f})});
    // The cards stack up the left edge from the marker base (0, 50, -70) above the column's foot.
    const int markers = Node(prefab, "Markers", 0, Span(0.06f, 0.0f, 0.06f, 0.0f));
    // The equal corners passed to Span make the anchor a single point, 6 percent across on the
    // bottom edge. Span sets neither pivot nor offset, so they are set here: the pivot at the foot
    // lets the column be measured upwards from kMarkerColumnFoot.
    prefab.nodes[static_cast<size_t>(markers)].rect.pivot = {0.5f, 0.0f};
    prefab.nodes[static_cast<size_t>(markers)].rect.anchoredPosition = {0.0f, BL::kMarkerColumnFoot};
    AddMarkerTemplate(prefab, markers);
    AddPopupTemplate(prefab);
    // The mark a fallen unit of a kind that leaves one puts on its formation slot.
    Node(prefab, BP::kSlotIndicatorTemplate, 0, Box(0.0f, 0.0f, 40.0f, 40.0f),
         {Fill(Color{0.9f, 0.2f, 0.2f, 0.6f}), UIComponent<SlotIndicator>()});
    return prefab;
}

// Adds the root without components and gives it LoadingWindow at the end, once the indices of the
// nodes it refers to are known.
UIPrefabSpec BattleLoadingWindowPrefab()
{
    UIPrefabSpec prefab;
    prefab.name = "UI004";
    Node(prefab, prefab.name, -1, UIStretch());
    const int cover = Node(prefab, "Cover", 0, UIStretch(), {Fill(Color{0.05f, 0.05f, 0.1f, 1})});
    const int pictures = Node(prefab, "PictureGroup", 0, Span(0.2f, 0.3f, 0.8f, 0.85f));
    const int picture = Node(prefab, "Picture", pictures, UIStretch(), {UIComponent<UI::RawImage>()});
    // Negative fractions put the caption below its parent. The group is 0.55 of the screen high,
    // so the caption takes 0.245 to 0.3 of the screen and stays clear of the hint, which ends at
    // 0.22.
    const int caption = Node(prefab, "Caption", pictures, Span(0.0f, -0.1f, 1.0f, 0.0f), {Caption(18)});
    const int hint = Node(prefab, "Hint", 0, Span(0.1f, 0.15f, 0.9f, 0.22f), {Caption(16)});
    const int bars = Node(prefab, "BarGroup", 0, Span(0.1f, 0.05f, 0.9f, 0.1f), {Fill(Color{0.2f, 0.2f, 0.2f, 1})});
    prefab.nodes[0].components.push_back(
        UIComponent<LoadingWindow>([=](LoadingWindow& window, const UIPrefabParts& parts) {
            window.cover = parts.Get<UI::Image>(static_cast<size_t>(cover));
            window.pictureGroup = parts.Node(static_cast<size_t>(pictures));
            window.picture = parts.Get<UI::RawImage>(static_cast<size_t>(picture));
            window.caption = parts.Get<UI::Text>(static_cast<size_t>(caption));
            window.hintText = parts.Get<UI::Text>(static_cast<size_t>(hint));
            window.barGroup = parts.Node(static_cast<size_t>(bars));
        }));
    return prefab;
}

// A recycling list of BL::kResultRows rows under a parent: a vertical scroll view over its
// viewport, whose content holds the list, its source and the row template it clones (the rows
// one under the other from the top). Answers the content's node; its row template follows it.
int ResultList(UIPrefabSpec& prefab, const char* name, int parent, UIRectSpec rect, const uint8_t (&row)[3])
{
    const int view = Node(prefab, name, parent, rect);
    // Clips the rows to the view, so those scrolled past its edge don't show over the rest of the
    // panel.
    const int viewport = Node(prefab, "Viewport", view, UIStretch(), {UIComponent<UI::RectMask2D>()});
    // Anchored along the viewport's top edge with the pivot at the top, the content spans the full
    // width, starts with no height and grows downwards when given one.
    UIRectSpec contentRect;
    contentRect.anchorMin = {0.0f, 1.0f};
    contentRect.anchorMax = {1.0f, 1.0f};
    contentRect.pivot = {0.5f, 1.0f};
    contentRect.sizeDelta = {0.0f, 0.0f};
    const int content = Node(prefab, "Content", viewport, contentRect);
    UIRectSpec rowRect;
    rowRect.anchorMin = {0.5f, 1.0f};
    rowRect.anchorMax = {0.5f, 1.0f};
    rowRect.pivot = {0.5f, 1.0f};
    rowRect.sizeDelta = {360.0f, BL::kResultRowHeight};
    // Must directly follow the content node: the result window finds this template as the returned
    // index plus one. A node added between the two would make it bind the wrong one.
    const int templateRow = Node(prefab, "Row", content, rowRect, {Fill(Rgb(row))});
    prefab.nodes[static_cast<size_t>(content)].components = {
        UIComponent<LoopScrollSource>(),
        UIComponent<LoopScrollList>([templateRow](LoopScrollList& scroll, const UIPrefabParts& parts) {
            scroll.Configure(parts.Node(static_cast<size_t>(templateRow)), BL::kResultRows);
        })};
    // Sits on the outer view and is added last, because it needs the indices of the viewport and
    // the content.
    prefab.nodes[static_cast<size_t>(view)].components.push_back(
        UIComponent<UI::ScrollRect>([viewport, content](UI::ScrollRect& scroll, const UIPrefabParts& parts) {
            scroll.set_horizontal(false);
            scroll.set_vertical(true);
            scroll.set_viewport(parts.Rect(static_cast<size_t>(viewport)));
            scroll.set_content(parts.Rect(static_cast<size_t>(content)));
        }));
    return content;
}

UIPrefabSpec BattleResultWindowPrefab()
{
    UIPrefabSpec prefab;
    prefab.name = "UI034";
    Node(prefab, prefab.name, -1, UIStretch());
    const int victory = Node(prefab, "VictoryPanel", 0, Span(0.25f, 0.25f, 0.75f, 0.9f), {Fill(Rgb(BL::kVictoryPanel))});
    const int rewards = ResultList(prefab, "RewardList", victory, Span(0.1f, 0.35f, 0.9f, 0.95f), BL::kRewardRow);
    // Each reward row shows its reward (dark on the light row), the list's source filling it.
    const int rewardRow = rewards + 1;
    // The label goes into the template itself, so the rows cloned from it have one too.
    // BattleRewardLine, added to the row below, holds the reference to it.
    const int rewardText = Node(prefab, "Label", rewardRow, UIStretch(), {Caption(18, Rgb(BL::kDarkCaption))});
    prefab.nodes[static_cast<size_t>(rewardRow)].components.push_back(
        UIComponent<BattleRewardLine>([rewardText](BattleRewardLine& line, const UIPrefabParts& parts) {
            line.label = parts.Get<UI::Text>(static_cast<size_t>(rewardText));
        }));
    const int label1 = Node(prefab, "Label1", victory, Span(0.05f, 0.2f, 0.45f, 0.3f), {Caption(18)});
    const int value1 = Node(prefab, "Value1", victory, Span(0.55f, 0.2f, 0.95f, 0.3f), {Caption(18)});
    const int label2 = Node(prefab, "Label2", victory, Span(0.05f, 0.08f, 0.45f, 0.18f), {Caption(18)});
    const int value2 = Node(prefab, "Value2", victory, Span(0.55f, 0.08f, 0.95f, 0.18f), {Caption(18)});
    // Covers the same area as the victory panel and comes later, so it would hide that panel if
    // both were active.
    const int defeat = Node(prefab, "DefeatPanel", 0, Span(0.25f, 0.25f, 0.75f, 0.9f), {Fill(Rgb(BL::kDefeatPanel))});
    const int adviceA = ResultList(prefab, "AdviceListA", defeat, Span(0.05f, 0.1f, 0.48f, 0.95f), BL::kAdviceRow);
    const int adviceB = ResultList(prefab, "AdviceListB", defeat, Span(0.52f, 0.1f, 0.95f, 0.95f), BL::kAdviceRow);
    // The two buttons on the centre line, 211 below the middle; the main one moves.
    const int main = Node(prefab, "MainButton", 0, Box(BattleResultWindow::kMainButtonAlone.x, BattleResultWindow::kMainButtonAlone.y,
                                                       BL::kResultButtonWidth, BL::kResultButtonHeight),
                          Tappable(Rgb(BL::kMainButton)));
    // The main button's caption, the text table's row (resolved as the window loads).
    const int mainLabel = Node(prefab, "Label", main, UIStretch(), {Caption(18, Rgb(BL::kDarkCaption))});
    // Replaces the setup of a component already stored in the node; back() is right because
    // Caption is the label's single component. As in CaptionOf, the old setup is copied into the
    // capture first and run before the text is set, but best fit stays off here.
    prefab.nodes[static_cast<size_t>(mainLabel)].components.back().setup =
        [setup = prefab.nodes[static_cast<size_t>(mainLabel)].components.back().setup](System::Object* made,
                                                                                      const UIPrefabParts& parts) {
            setup(made, parts);
            if (auto* text = dynamic_cast<UI::Text*>(made))
                text->set_text(System::String::NewUtf8(("@" + std::to_string(BL::kResultMainText) + "@").c_str()));
        };
    // Shares the main button's height on the screen but has a fixed place left of the centre, 110
    // units out.
    const int again = Node(prefab, "AgainButton", 0, Box(-110.0f, BattleResultWindow::kMainButtonAlone.y, BL::kResultButtonWidth,
                                                         BL::kResultButtonHeight),
                           Tappable(Rgb(BL::kAgainButton)));
    const int againLabel = Node(prefab, "Label", again, UIStretch(), {Caption(18, Rgb(BL::kDarkCaption))});
    prefab.nodes[0].components.push_back(UIComponent<BattleResultWindow>([=](BattleResultWindow& window,
                                                                               const UIPrefabParts& parts) {
        window.victoryPanel = parts.Node(static_cast<size_t>(victory));
        window.defeatPanel = parts.Node(static_cast<size_t>(defeat));
        window.victoryList = parts.Get<LoopScrollList>(static_cast<size_t>(rewards));
        window.defeatListA = parts.Get<LoopScrollList>(static_cast<size_t>(adviceA));
        window.defeatListB = parts.Get<LoopScrollList>(static_cast<size_t>(adviceB));
        window.label1 = parts.Get<UI::Text>(static_cast<size_t>(label1));
        window.label2 = parts.Get<UI::Text>(static_cast<size_t>(label2));
        window.value1 = parts.Get<UI::Text>(static_cast<size_t>(value1));
        window.value2 = parts.Get<UI::Text>(static_cast<size_t>(value2));
        window.repeatLabel = parts.Get<UI::Text>(static_cast<size_t>(againLabel));
        window.repeatButton = parts.Get<UI::Button>(static_cast<size_t>(again));
        // The window gets the button's rectangle, not the button, as this is what it moves. The
        // cast is unchecked and relies on nodes made from a UIRectSpec having a RectTransform.
        window.mainButtonRect = static_cast<NuvraEngine::RectTransform*>(parts.Node(static_cast<size_t>(main))->get_transform());
    }));
    return prefab;
}

UIPrefabSpec BattleGroundPrefab(MeshPrefabAssets& assets)
{
    UIPrefabSpec prefab;
    prefab.name = BL::kGroundName;
    Node(prefab, prefab.name, -1, Box(0.0f, 0.0f, 1.0f, 1.0f));
    // The order fixes the indices: the root is 0, the own side's slots follow from 1, then the
    // enemy's, then the floor. The setup below computes them again, so a node added before or
    // between the slots would shift the wrong objects.
    for (int32_t side = 0; side < 2; ++side)
        for (int32_t slot = 0; slot < BattleSlotAnchors::kSlotCount; ++slot)
            Node(prefab, (side == 0 ? BattleSlotAnchors::kOwnPrefix : BattleSlotAnchors::kEnemyPrefix) + std::to_string(slot + 1),
                 0, Box(BL::kColumnX[slot % 3], 0.0f, 1.0f, 1.0f));
    // The floor the units stand on, a little under their feet so that no foot sinks into it.
    const int floor = Node(prefab, BL::kFloorName, 0, Box(BL::kFloorCentre[0], BL::kFloorCentre[1], 1.0f, 1.0f));
    AddMeshRenderer(prefab, static_cast<size_t>(floor), assets.Plane(BL::kFloorMeshName, BL::kFloorSize, 4),
                    assets.UnitColour("BattleFloor", BL::kFloor));
    // The anchors' places in the ground's space: x is each node's anchored position (a loaded
    // rectangle keeps it over a stored local x), the depth its local z; the floor's the same.
    prefab.nodes[0].components.push_back(UIComponent<BattleSlotAnchors>([floor](BattleSlotAnchors&, const UIPrefabParts& parts) {
        for (int32_t side = 0; side < 2; ++side)
            for (int32_t slot = 0; slot < BattleSlotAnchors::kSlotCount; ++slot)
            {
                // Slots fill rows of three: slot 5 has column 5 % 3 = 2 and row 5 / 3 = 1. The own
                // side takes the negative depth and the enemy the positive, so the two formations
                // mirror each other across z = 0.
                const float z = BL::kRowDepth[slot / 3] * (side == 0 ? -1.0f : 1.0f);
                parts.Node(static_cast<size_t>(1 + side * BattleSlotAnchors::kSlotCount + slot))
                    ->get_transform()
                    ->set_localPosition(NuvraEngine::Vector3{BL::kColumnX[slot % 3], 0.0f, z});
            }
        // The rectangle gives the floor its x and y alone, so its depth has to be set here through
        // the transform.
        parts.Node(static_cast<size_t>(floor))
            ->get_transform()
            ->set_localPosition(NuvraEngine::Vector3{BL::kFloorCentre[0], BL::kFloorCentre[1], BL::kFloorCentre[2]});
    }));
    return prefab;
}

namespace
{
// A unit's model over the body's material.
UIPrefabSpec UnitModelPrefab(uint16_t modelId, MeshPrefabAssets& assets, Nuvra::Material* material)
{
    // The name is the key built from ModelAssetCache's prefix and suffix, with the id padded to
    // five digits: 123 becomes "00123". A 16 bit id has at most five digits, so the width stays
    // constant.
    char name[32];
    std::snprintf(name, sizeof(name), "%s%05u%s", ModelAssetCache::kModelKeyPrefix, static_cast<unsigned>(modelId),
                  ModelAssetCache::kModelKeySuffix);
    UIPrefabSpec prefab;
    prefab.name = name;
    Node(prefab, prefab.name, -1, Box(0.0f, 0.0f, 1.0f, 1.0f));
    // Centred anchors: each anchor's place in the model's space is its anchored position.
    const NuvraEngine::Vector2 points[] = {{0.0f, 2.0f}, {0.0f, BL::kChestHeight}, {0.4f, 1.0f}, {0.0f, 0.0f}};
    // A point belongs to the anchor name at the same index, so the order of points must follow
    // CharacterModel::kAnchorNames.
    for (size_t i = 0; i < std::size(points); ++i)
        Node(prefab, CharacterModel::kAnchorNames[i], 0, Box(points[i].x, points[i].y, 0.1f, 0.1f));
    // The body: the skinned humanoid (shared by every model) on the model's foot, in its
    // material, its Animator on the battle unit controller.
    const int body = Node(prefab, BL::kBodyName, 0, Box(0.0f, 0.0f, 1.0f, 1.0f));
    // Doesn't check whether the humanoid could be made; the callers do. WindowModelPrefabs asks
    // beforehand, BuildBattlePrefabBundle afterwards, dropping the finished prefabs if it is null.
    AddSkinnedHumanoid(prefab, static_cast<size_t>(body), assets.BattleHumanoid(), material);
    return prefab;
}
} // namespace

UIPrefabSpec BattleUnitModelPrefab(uint16_t modelId, MeshPrefabAssets& assets)
{
    // In its side's colour.
    const bool monster = BL::IsMonsterModel(modelId);
    // The material's name and its colour are picked by the same test and must stay paired, since
    // the models of one side ask for the same name.
    return UnitModelPrefab(modelId, assets,
                           assets.UnitColour(monster ? "MonsterBody" : "HeroBody", monster ? BL::kMonsterBody : BL::kHeroBody));
}

std::vector<UIPrefabSpec> BattlePrefabs(MeshPrefabAssets& assets)
{
    std::vector<UIPrefabSpec> prefabs = {BattleWindowPrefab(), BattleLoadingWindowPrefab(), BattleResultWindowPrefab(),
                                         BattleGroundPrefab(assets)};
    // Neither this list nor the next is checked for repeats: an id that stood in both would give
    // two prefabs with the same name.
    for (uint16_t modelId : BL::kUnitModelIds)
        prefabs.push_back(BattleUnitModelPrefab(modelId, assets));
    for (uint16_t modelId : BL::kSceneUnitModelIds)
        prefabs.push_back(BattleUnitModelPrefab(modelId, assets));
    return prefabs;
}

std::vector<std::vector<uint32_t>> ModelledCharacterTableRows()
{
    // id, then 10 fields to the three model ids (DataTable07's layout).
    constexpr size_t kFirstModelField = 11;
    std::vector<std::vector<uint32_t>> rows;
    for (uint16_t id : BL::kModelledCharacters)
    {
        // Twelve fields, from 0 to 11, zero except for the two set below. Character 7 gives a 7,
        // ten zeros and another 7, so its first model id equals its own id. The row ends there,
        // without the other two model ids.
        std::vector<uint32_t> row(kFirstModelField + 1, 0);
        row[0] = id;
        row[kFirstModelField] = id;
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<UIPrefabSpec> WindowModelPrefabs(MeshPrefabAssets& assets)
{
    // Without the humanoid the models would have no body, so the answer is an empty list. There is
    // no error text; the caller has to test for emptiness.
    if (assets.BattleHumanoid() == nullptr)
        return {};
    // The heroes' colour, kept through the slots' parking grey.
    Nuvra::Material* material = assets.SlotUnitColour("SlotBody", BL::kHeroBody);
    std::vector<UIPrefabSpec> prefabs;
    // One material serves the characters, the gift window's model and the unit list's models
    // alike, so changing its colour changes them together.
    for (uint16_t modelId : BL::kModelledCharacters)
        prefabs.push_back(UnitModelPrefab(modelId, assets, material));
    prefabs.push_back(UnitModelPrefab(TimedGiftWindow::kModelId, assets, material));
    // The types take consecutive model ids from kFirstModel on: type 2 uses kFirstModel + 2. A new
    // type therefore needs the next id to be free.
    for (int32_t type = 0; type < UnitListLayout::kTypes; ++type)
        prefabs.push_back(UnitModelPrefab(static_cast<uint16_t>(UnitListLayout::kFirstModel + type), assets, material));
    return prefabs;
}

std::vector<uint8_t> BuildBattlePrefabBundle(const std::string& bundleName, std::string& error)
{
    // Sprites are made first, and the first failure ends the build. As in the other failures here,
    // the caller sees an empty result with the reason in error.
    UISpriteSet sprites;
    for (const UISpriteSpec& spec : BattleSpriteSpecs())
        if (sprites.Add(spec) == nullptr)
        {
            error = "the skill bar's sprite " + spec.name + " cannot be made";
            return {};
        }
    // Declared before the prefabs and kept until the bundle's bytes are made, because the specs
    // refer to meshes and materials obtained from it.
    MeshPrefabAssets assets;
    std::vector<UIPrefabSpec> prefabs = BattlePrefabs(assets);
    // Tested after the prefabs are built, and before anything is written, so that a bundle of
    // units without bodies is not passed off as a success.
    if (assets.BattleHumanoid() == nullptr)
    {
        error = "the units' skinned humanoid cannot be made (the animation classes are not registered)";
        return {};
    }
    return BuildUIPrefabBundle(bundleName, sprites, prefabs, error);
}

bool WriteBattlePrefabBundleFile(const std::string& path, std::string& error)
{
    // Registration comes before the builder is handed over, as that builder makes objects of these
    // classes. The builder reports through its own failure string, which WritePrefabBundleFile
    // supplies.
    RegisterBattlePrefabClasses();
    return WritePrefabBundleFile(path, [](std::string& failure) { return BuildBattlePrefabBundle("battle", failure); }, error);
}
