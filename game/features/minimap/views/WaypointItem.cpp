/*
 * Fills one map point's button, icon, label and badge from its table row and holds those widgets
 * until they are dropped. Init saves the colours, adds the click listener and places the widgets,
 * lets ShowLocked or ShowNormal choose the look, and turns to the badge last. The views find their
 * parts by child name in BindParts; the parts must be set before Init, which uses most of them
 * without a check. Clear has to come between two uses, because Init adds a listener and removes
 * none.
 */
#include "game/features/minimap/views/WaypointItem.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/tables/MapRow.h"
#include "game/features/worldmap/WorldMapMgr.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <string>

namespace
{
constexpr int32_t kLockedColour = 45;
constexpr int32_t kConditionColour = 15;
constexpr int32_t kNameColour = 9;

NuvraEngine::Color32 PaletteColour(int32_t entry)
{
    return NuvraEngine::Color32::FromColor(ColorTable::Entry(entry));
}

bool IsThere(NuvraEngine::Object* object)
{
    // Uses the engine's own object test instead of comparing the pointer with null.
    return NuvraEngine::Object::op_Implicit(object);
}
// The named child at any depth, or null.
NuvraEngine::Transform* FindDeep(NuvraEngine::Transform* root, const char* name)
{
    // The root's own Find is tried first, so a match there wins over one nested deeper in an
    // earlier sibling.
    if (NuvraEngine::Transform* direct = root->Find(System::String::NewUtf8(name)))
        return direct;
    // Depth first in child order: with several deeper matches, the one in the earliest child's
    // subtree is returned.
    for (int32_t i = 0; i < root->get_childCount(); ++i)
        if (NuvraEngine::Transform* found = FindDeep(root->GetChild(i), name))
            return found;
    return nullptr;
}

// The component T of the named child (searched at any depth), or null.
template <class T>
T* PartNamed(NuvraEngine::Component* owner, const char* name)
{
    // Null covers both a missing child and a child that lacks the component, so callers can't tell
    // the two apart.
    NuvraEngine::Transform* found = FindDeep(owner->get_transform(), name);
    return found == nullptr ? nullptr : found->GetComponent<T>();
}
} // namespace

void WaypointIconView::BindParts()
{
    // A part that is already set is kept, which makes a repeated call harmless and lets a
    // template's own assignment win over the name search.
    if (!IsThere(icon))
        icon = PartNamed<NuvraEngine::UI::Image>(this, kIconName);
    if (!IsThere(nameText))
        nameText = PartNamed<NuvraEngine::UI::Text>(this, kNameName);
    // The mark is a plain game object, not a component, so it is taken from the transform. Without
    // such a child it stays null, which ShowLocked and ShowNormal allow for.
    if (!IsThere(lockedMark))
        if (NuvraEngine::Transform* found = FindDeep(get_transform(), kLockName))
            lockedMark = found->get_gameObject();
}

void WaypointLabelView::BindParts()
{
    if (!IsThere(frame))
        frame = PartNamed<NuvraEngine::RectTransform>(this, kFrameName);
    if (!IsThere(text))
        text = PartNamed<NuvraEngine::UI::Text>(this, kTextName);
}

void WaypointBadgeView::BindParts()
{
    // The search starts at this view's own transform, so the label view can use the same child
    // name for its text without the two mixing.
    if (!IsThere(kindFrame))
        kindFrame = PartNamed<NuvraEngine::UI::Image>(this, kKindFrameName);
    if (!IsThere(text))
        text = PartNamed<NuvraEngine::UI::Text>(this, kTextName);
    if (!IsThere(background))
        background = PartNamed<NuvraEngine::UI::Graphic>(this, kBackName);
}

NuvraEngine::Color32 WaypointItem::GetSceneNameColor(uint16_t sceneId)
{
    // With no condition source installed the test stops at the null check, and the scene gets the
    // plain name colour.
    const bool holds = s_Sources.sceneCondition != nullptr && s_Sources.sceneCondition(sceneId, kNameConditionMode);
    return PaletteColour(holds ? kConditionColour : kNameColour);
}

void WaypointItem::Init(const MapPointRecord& row, bool locked, int32_t index, NuvraEngine::UI::Button* itemButton,
                        WaypointIconView* icons, WaypointLabelView* label, bool labelsOn, float labelOffsetY,
                        float badgeOffsetY, WaypointBadgeView* badge)
{
    rowIndex = index;
    button = itemButton;
    iconView = icons;
    labelView = label;
    nameColor = GetSceneNameColor(row.sceneId);
    // Read before ShowLocked can grey the icon, since this is the colour ShowNormal puts back. The
    // icon must therefore arrive in its normal colour.
    iconColor = NuvraEngine::Color32::FromColor(iconView->icon->get_color());
    // The delegate is bound to this item, so the item has to stay alive until Clear takes the
    // listener off the button.
    button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
        System::Delegate::Of<&WaypointItem::OnClick>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), this)));
    const std::string iconName = "waypoint_icon_" + std::to_string(row.iconNumber);
    // Icon number 7 asks for "waypoint_icon_7"; when no sprite comes back, the icon keeps the one
    // it has.
    if (NuvraEngine::Sprite* sprite = UIMgr::GetCachedAsset(System::String::NewUtf8(iconName.c_str())))
        iconView->icon->set_sprite(sprite);
    const MapRow scene = DataMgr::get_Instance()->FindMapRow(row.sceneId);
    iconView->nameText->set_text(TextUtil::GetText(row.nameTextId));
    // Whole thousandths of a map unit.
    position = NuvraEngine::Vector2{static_cast<float>(row.x) / 1000.0f, static_cast<float>(row.y) / 1000.0f};
    // The button's image and the icon share one anchored position, so the click area stays under
    // the picture: a row x of 12500 puts both at 12.5.
    if (auto* image = button->get_gameObject()->GetComponent<NuvraEngine::UI::Image>())
        image->get_rectTransform()->set_anchoredPosition(position);
    iconView->icon->get_rectTransform()->set_anchoredPosition(position);
    // Hidden first, so a label view left visible by an earlier point does not show on a locked or
    // unlabelled one.
    labelView->get_gameObject()->SetActive(false);
    if (locked)
        ShowLocked();
    else
    {
        ShowNormal();
        if (labelsOn && row.labelFlag == 1)
        {
            // Only the height is shifted: a point at (12.5, 4) with an offset of 2 gets its label
            // at (12.5, 6).
            labelView->frame->set_anchoredPosition(NuvraEngine::Vector2{position.x, position.y + labelOffsetY});
            labelView->get_gameObject()->SetActive(true);
            if (IsThere(labelView->text))
                labelView->text->set_text(TextUtil::GetText(row.labelTextId));
        }
    }
    badgeView = badge;
    // The badge is emptied and hidden before the early returns below, so a point without a holder
    // can't show the previous holder.
    badgeView->kindFrame->set_sprite(nullptr);
    badgeView->text->set_text(System::String::NewUtf8(""));
    badgeView->get_gameObject()->SetActive(false);
    // An image value of 99 stops here and 100 goes on to ask for the holder.
    if (scene.value4 < kSpecialMapImage || s_Sources.holderOf == nullptr)
        return;
    const SceneHolderRecord holder = s_Sources.holderOf(row.sceneId);
    if (holder.present == 0)
        return;
    auto* badgeRect = badgeView->get_gameObject()->GetComponent<NuvraEngine::RectTransform>();
    badgeRect->set_anchoredPosition(NuvraEngine::Vector2{position.x, position.y + badgeOffsetY});
    badgeView->get_gameObject()->SetActive(true);
    // The text is set before the width is measured below, because the preferred width depends on
    // it.
    badgeView->text->set_text(FormatNameByKind(holder.kind, holder.name, false));
    badgeView->kindFrame->set_sprite(GameUtil::GetKindFrameSprite(holder.kind));
    NuvraEngine::RectTransform* back = badgeView->background->get_rectTransform();
    // The background covers text, kind frame and padding: a text 60 wide and a frame 24 wide give
    // 60 + 24 + 8 = 92. Its height is kept.
    const float width = badgeView->text->get_preferredWidth() + badgeView->kindFrame->get_rectTransform()->get_rect().width +
                        kBadgePadding;
    back->set_sizeDelta(NuvraEngine::Vector2{width, back->get_sizeDelta().y});
}

void WaypointItem::ShowLocked()
{
    // Only the widgets change here; the saved colours stay as they are, so ShowNormal can undo the
    // grey.
    const NuvraEngine::Color grey = PaletteColour(kLockedColour).ToColor();
    iconView->nameText->set_color(grey);
    iconView->icon->set_color(grey);
    if (IsThere(iconView->lockedMark))
        iconView->lockedMark->SetActive(true);
}

void WaypointItem::ShowNormal()
{
    // Relies on the colours saved by Init; before that both are zero in every channel, alpha
    // included.
    iconView->nameText->set_color(nameColor.ToColor());
    iconView->icon->set_color(iconColor.ToColor());
    if (IsThere(iconView->lockedMark))
        iconView->lockedMark->SetActive(false);
}

void WaypointItem::Clear()
{
    // Takes off every listener added through code, not just this item's, so the button can serve
    // another point without selecting this one as well.
    if (IsThere(button))
        button->get_onClick()->RemoveAllListeners();
    button = nullptr;
    iconView = nullptr;
    labelView = nullptr;
    badgeView = nullptr;
}

void WaypointItem::OnClick()
{
    // Selection goes by the index handed to Init, not by the scene id.
    WorldMapMgr::get_Instance()->TrySelect(rowIndex, 1);
}

System::String* FormatNameByKind(int32_t kind, System::String* name, bool flag)
{
    // Zero means no text for the kind: kind 5, for example, passes all three tests and ends in the
    // empty string, whatever the name.
    uint32_t text = 0;
    if (kind == 0)
        text = 21303;
    else if (kind == 1)
        text = flag ? 21288 : 21630;
    else if (kind == 2)
        text = flag ? 21289 : 21631;
    if (text == 0)
        return System::String::NewUtf8("");
    // The name fills the first placeholder of the looked-up text, so kind 1 without the flag
    // formats text 21630 with it.
    return System::StringFormatter::Format(TextUtil::GetText(text), {name});
}

void WaypointIconView::RegisterClass(Runtime::ClassBuilder<WaypointIconView>& builder)
{
    builder.Field("icon", &WaypointIconView::icon, Runtime::kFieldPublic);
    builder.Field("nameText", &WaypointIconView::nameText, Runtime::kFieldPublic);
    builder.Field("lockedMark", &WaypointIconView::lockedMark, Runtime::kFieldPublic);
}

void WaypointLabelView::RegisterClass(Runtime::ClassBuilder<WaypointLabelView>& builder)
{
    builder.Field("frame", &WaypointLabelView::frame, Runtime::kFieldPublic);
    builder.Field("text", &WaypointLabelView::text, Runtime::kFieldPublic);
}

void WaypointBadgeView::RegisterClass(Runtime::ClassBuilder<WaypointBadgeView>& builder)
{
    builder.Field("kindFrame", &WaypointBadgeView::kindFrame, Runtime::kFieldPublic);
    builder.Field("text", &WaypointBadgeView::text, Runtime::kFieldPublic);
    builder.Field("background", &WaypointBadgeView::background, Runtime::kFieldPublic);
}

void WaypointItem::RegisterClass(Runtime::ClassBuilder<WaypointItem>& builder)
{
    // The index and the widget pointers are registered; the saved colours and the position are
    // not.
    builder.Field("rowIndex", &WaypointItem::rowIndex);
    builder.Field("button", &WaypointItem::button);
    builder.Field("iconView", &WaypointItem::iconView);
    builder.Field("labelView", &WaypointItem::labelView);
    builder.Field("badgeView", &WaypointItem::badgeView);
    builder.Method<&WaypointItem::OnClick>("OnClick");
}

void RegisterWaypointItemClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the work starts, so a call made during registration returns at once.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterClass<WaypointIconView, NuvraEngine::MonoBehaviour>(game, "", "WaypointIconView");
    Runtime::RegisterClass<WaypointLabelView, NuvraEngine::MonoBehaviour>(game, "", "WaypointLabelView");
    Runtime::RegisterClass<WaypointBadgeView, NuvraEngine::MonoBehaviour>(game, "", "WaypointBadgeView");
    // The item is a plain object held by code, while the three views are registered as behaviours
    // that sit on game objects.
    Runtime::RegisterClass<WaypointItem, System::Object>(game, "", "WaypointItem");
}
