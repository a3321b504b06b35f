// The map window's waypoint items: made from the window's widget pools, selected through the
// world map's points, released on Close.
#include "game/features/minimap/views/MapWindow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/math/Quaternion.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/tables/MapRow.h"
#include "game/features/minimap/views/WaypointItem.h"
#include "game/features/worldmap/WorldMapMgr.h"
#include "game/framework/TextUtil.h"
#include "game/lib/generic/ObjectPool.h"
#include "game/lib/generic/PrefabPool.h"
#include "game/ui/TweenShortcuts.h"
#include "game/ui/gameutil/GameUtil.h"
#include "platform/kits/tween/DOTween.h"
#include "platform/kits/tween/Sequence.h"
#include "platform/kits/tween/TweenCallback.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <string>
#include <vector>

namespace
{
// Each leg of the bounce lasts kBounceSeconds, so one full round, up 30 and back, takes one
// second.
constexpr float kBounceHeight = 30.0f;
constexpr float kBounceSeconds = 0.5f;

// The waypoint items kept for the next show (capacity 20, at most 40 kept).
ObjectPool<WaypointItem>& WaypointItemPool()
{
    // Shared by all windows and never destroyed. Only the WaypointItem objects are kept here;
    // their widgets go back to the window's own four pools.
    static auto* s_Items = new ObjectPool<WaypointItem>(20, 40, nullptr, nullptr);
    return *s_Items;
}

bool Exists(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

NuvraEngine::Transform* TransformOf(NuvraEngine::GameObject* object)
{
    return Exists(object) ? object->get_transform() : nullptr;
}

// A missing prefab gives no pool, which CreateWaypointItem later reads as a reason to build
// nothing. A missing parent is allowed and is passed on as null. The quaternion 0, 0, 0, 1 is no
// rotation.
PrefabPool* PoolOf(NuvraEngine::GameObject* prefab, NuvraEngine::GameObject* parent)
{
    if (!Exists(prefab))
        return nullptr;
    return Runtime::New<PrefabPool>(prefab, TransformOf(parent), NuvraEngine::Vector3{0.0f, 0.0f, 0.0f},
                                    NuvraEngine::Quaternion{0.0f, 0.0f, 0.0f, 1.0f});
}

// A widget from its pool, named by the destination and placed at its parent's origin.
NuvraEngine::GameObject* TakeWidget(PrefabPool* pool, NuvraEngine::GameObject* parent, const char* format,
                                    uint16_t sceneId, bool resetScale)
{
    // The pool must not be null; CreateWaypointItem checks that beforehand. Despite its name,
    // format is a plain prefix: waypoint_icon_ with scene 12 gives waypoint_icon_12.
    NuvraEngine::GameObject* widget = pool->Get();
    widget->set_name(System::String::NewUtf8((format + std::to_string(sceneId)).c_str()));
    NuvraEngine::Transform* transform = widget->get_transform();
    // World placement is kept on the move to the new parent, so the local position has to be
    // zeroed afterwards. Without resetScale the widget keeps the scale it ends up with.
    transform->SetParent(TransformOf(parent), true);
    transform->set_localPosition(NuvraEngine::Vector3{0.0f, 0.0f, 0.0f});
    if (resetScale)
        transform->set_localScale(NuvraEngine::Vector3{1.0f, 1.0f, 1.0f});
    return widget;
}

// Tolerates a missing pool or widget, so a partly filled item can be released too.
void GiveBack(PrefabPool* pool, NuvraEngine::Component* widget)
{
    if (pool != nullptr && Exists(widget))
        pool->Release(widget->get_gameObject());
}
} // namespace

// Has to run before the first CreateWaypointItem, which needs all four pools. It also replaces the
// item list, so items still held in an old list must be released first. The badge template is a
// component, hence the test before its game object is read.
void MapWindow::MakeWaypointPools()
{
    waypointItems = Runtime::New<System::Collections::Generic::List<WaypointItem*>>();
    iconPool = PoolOf(iconTemplate, iconParent);
    buttonPool = PoolOf(buttonTemplate, buttonParent);
    labelPool = PoolOf(labelTemplate, labelParent);
    badgePool = Exists(badgeTemplate) ? PoolOf(badgeTemplate->get_gameObject(), badgeParent) : nullptr;
}

WaypointItem* MapWindow::CreateWaypointItem(int32_t index, const MapPointRecord& row, bool locked, bool labelsOn)
{
    // Tested before anything is taken, so a refusal leaves no widget or item outside its pool.
    if (iconPool == nullptr || buttonPool == nullptr || labelPool == nullptr || badgePool == nullptr)
        return nullptr;
    WaypointItem* item = WaypointItemPool().Get();
    auto* button = TakeWidget(buttonPool, buttonParent, "waypoint_button_", row.sceneId, true)
                       ->GetComponent<NuvraEngine::UI::Button>();
    auto* icon = TakeWidget(iconPool, iconParent, "waypoint_icon_", row.sceneId, true)->GetComponent<WaypointIconView>();
    auto* label =
        TakeWidget(labelPool, labelParent, "waypoint_label_", row.sceneId, false)->GetComponent<WaypointLabelView>();
    auto* badge =
        TakeWidget(badgePool, badgeParent, "waypoint_badge_", row.sceneId, true)->GetComponent<WaypointBadgeView>();
    icon->BindParts();
    label->BindParts();
    badge->BindParts();
    // Both offsets are read from the templates, because TakeWidget has already moved the new
    // widgets to their parent's origin and their designed height is lost.
    const float labelOffset = labelTemplate->get_transform()->get_localPosition().y;
    const float badgeOffset =
        badgeTemplate->get_gameObject()->GetComponent<NuvraEngine::RectTransform>()->get_anchoredPosition().y;
    item->Init(row, locked, index, button, icon, label, labelsOn, labelOffset, badgeOffset, badge);
    return item;
}

// Reacts to a selected point in a fixed order: stop the old bounce, move the marker, set up the
// item and its panel, centre, then start the new bounce. An index without an item ends early, with
// the marker moved but no bounce running.
void MapWindow::OnWaypointSelected(const MapSelection& selection)
{
    // Must come before the marker is placed: a running bounce would go on pulling the marker to
    // its old point, and StartBounce would take a shifted height as its base.
    StopBounce();
    if (Exists(selectionMarker))
        selectionMarker->set_anchoredPosition(selection.position);
    if (Exists(selectionLayer))
        selectionLayer->get_rectTransform()->SetAsLastSibling();
    WaypointItem* item = GetWaypointItem(selection.index);
    if (item == nullptr)
        return;
    // A locked point shows neither the marker nor a detail panel, but the map still centres on it.
    if (selection.locked)
    {
        if (Exists(selectionMarker))
            selectionMarker->get_gameObject()->SetActive(false);
        if (Exists(detailPanelA))
            detailPanelA->get_gameObject()->SetActive(false);
        if (Exists(detailPanelB))
            detailPanelB->get_gameObject()->SetActive(false);
        item->ShowLocked();
        CentreOnSelection();
        StartBounce();
        return;
    }
    if (Exists(selectionMarker))
        selectionMarker->get_gameObject()->SetActive(true);
    item->ShowNormal();
    const MapRow destination = DataMgr::get_Instance()->FindMapRow(selection.point.sceneId);
    // Chooses the panel: a value4 of at least kSpecialMapImage opens the group panel and hides the
    // destination text, a lower one fills the text with the point's two values and opens the scene
    // panel.
    const bool special = destination.value4 >= WaypointItem::kSpecialMapImage;
    if (Exists(destinationText))
    {
        if (!special)
        {
            destinationText->set_text(System::StringFormatter::Format(
                TextUtil::GetText(kDestinationText), {Runtime::Box<int32_t>(selection.point.firstValue),
                                                      Runtime::Box<int32_t>(selection.point.secondValue)}));
        }
        destinationText->get_gameObject()->SetActive(!special);
    }
    if (special)
        ShowGroupItemsPanel(selection.value != 0, selection.point.kind, selection.position.x);
    else
        ShowSceneItemsPanel(selection.value != 0, destination, selection.position.x);
    CentreOnSelection();
    StartBounce();
}

namespace
{
// Icon and badge arrays may be shorter than the frame array or hold gaps, so each lookup is
// checked on its own. Only the upper end is tested; callers count from 0.
NuvraEngine::UI::Image* SlotAt(System::ArrayOf<NuvraEngine::UI::Image*>* slots, int32_t i)
{
    return slots != nullptr && i < slots->GetLength() && Exists(slots->At(i)) ? slots->At(i) : nullptr;
}

void ShowObject(NuvraEngine::Component* part, bool shown)
{
    if (Exists(part))
        part->get_gameObject()->SetActive(shown);
}

// The panel's own object shown with the selection flag while the other panel is hidden.
bool ShowsPanel(bool shown, NuvraEngine::RectTransform* other)
{
    // Only one panel shows at a time: the one already open wins. The test reads the other panel's
    // own active flag, so the result depends on its state at the moment of the call.
    return shown && !(Exists(other) && other->get_gameObject()->get_activeSelf());
}
} // namespace

// Fills the slots of one panel, 0 for the group and 1 for the scene. The frame array sets the
// number of slots: 3 ids in 5 slots fill the first three and hide two, while 8 ids in 5 slots drop
// the last three.
void MapWindow::FillPanelSlots(int32_t panel, const uint16_t* ids, int32_t count)
{
    System::ArrayOf<NuvraEngine::UI::Image*>* frames = panel == 0 ? groupFrames : sceneFrames;
    System::ArrayOf<NuvraEngine::UI::Image*>* icons = panel == 0 ? groupIcons : sceneIcons;
    System::ArrayOf<NuvraEngine::UI::Image*>* badges = panel == 0 ? groupBadges : sceneBadges;
    const int32_t slots = frames == nullptr ? 0 : frames->GetLength();
    DataMgr* data = DataMgr::get_Instance();
    for (int32_t i = 0; i < count && i < slots; ++i)
    {
        // Before the tables load every id stands for a missing record.
        const CharacterRow record = data->GetCharacterTable() != nullptr ? data->GetCharacter(ids[i]) : CharacterRow{};
        NuvraEngine::UI::Image* frame = SlotAt(frames, i);
        // An id without a record hides its slot but does not move later ones up, so a slot number
        // still equals the position of its id.
        if (record.id == 0)
        {
            ShowObject(frame, false);
            continue;
        }
        // Sprites are chosen by a number one above the stored grade, so grade 2 uses 3. The cast
        // keeps the sum within a byte: 255 would become 0.
        const int32_t grade = static_cast<uint8_t>(record.grade + 1);
        if (frame != nullptr)
            frame->set_sprite(GameUtil::GetSpriteByGrade(grade));
        if (NuvraEngine::UI::Image* icon = SlotAt(icons, i))
            icon->set_sprite(GameUtil::GetUnitIcon(record.id));
        if (NuvraEngine::UI::Image* badge = SlotAt(badges, i))
            badge->set_sprite(GameUtil::GetNumberedSprite(grade));
        // Shown only after its sprites are set, as a reused slot still carries those of the last
        // selection.
        ShowObject(frame, true);
    }
    for (int32_t i = count; i < slots; ++i)
        ShowObject(SlotAt(frames, i), false);
    NuvraEngine::GameObject* container = panel == 0 ? groupSlotContainer : sceneSlotContainer;
    if (Exists(container))
        container->SetActive(count > 0);
    // The hint is the opposite of the container: it shows for an empty id list only. Ids without
    // records still count, so they do not bring up the hint.
    ShowObject(panel == 0 ? groupEmptyHint : sceneEmptyHint, count == 0);
}

// Group 0 means no group and leads to an empty panel, as does a group without a list. The slots
// are filled even if the panel itself stays hidden.
void MapWindow::ShowGroupItemsPanel(bool shown, uint8_t group, float markerX)
{
    if (Exists(detailPanelA))
    {
        detailPanelA->get_gameObject()->SetActive(ShowsPanel(shown, detailPanelB));
        PlaceDetailPanel(detailPanelA, 0, markerX);
    }
    std::vector<uint16_t> ids;
    if (System::Collections::Generic::List<uint16_t>* list =
            group != 0 ? WorldMapMgr::get_Instance()->GetCollected(group) : nullptr)
        for (int32_t i = 0; i < list->GetCount(); ++i)
            ids.push_back(list->Get(i));
    // An empty vector may give a null pointer here; the count of 0 keeps it from being read.
    FillPanelSlots(0, ids.data(), static_cast<int32_t>(ids.size()));
}

void MapWindow::ShowSceneItemsPanel(bool shown, const MapRow& destination, float markerX)
{
    if (Exists(detailPanelB))
    {
        detailPanelB->get_gameObject()->SetActive(ShowsPanel(shown, detailPanelA));
        PlaceDetailPanel(detailPanelB, 1, markerX);
    }
    std::vector<uint16_t> ids;
    if (destination.values9 != nullptr)
        for (int32_t i = 0; i < destination.values9->GetLength(); ++i)
            ids.push_back(static_cast<uint16_t>(destination.values9->At(i) & 0xFFFF));
    FillPanelSlots(1, ids.data(), static_cast<int32_t>(ids.size()));
}

void MapWindow::OnGroupItemClick(int32_t slot)
{
    WorldMapMgr::get_Instance()->ShowCollectedEntry(slot);
}

void MapWindow::OnSceneItemClick(int32_t slot)
{
    WorldMapMgr::get_Instance()->ShowSceneSpot(slot);
}

void MapWindow::HideItemPanels()
{
    if (Exists(detailPanelA))
        detailPanelA->get_gameObject()->SetActive(false);
    if (Exists(detailPanelB))
        detailPanelB->get_gameObject()->SetActive(false);
}

void MapWindow::SetPanelTexts()
{
    System::ArrayOf<NuvraEngine::UI::Text*>* labels[] = {groupLabels, sceneLabels};
    // kLabelTexts is one flat table, group labels first, in the same order as the labels array. If
    // kPanelLabelCount were 4, label 2 of panel 1 would read entry 6. Labels beyond
    // kPanelLabelCount keep their text.
    for (int32_t panel = 0; panel < 2; ++panel)
        for (int32_t i = 0; labels[panel] != nullptr && i < labels[panel]->GetLength() && i < kPanelLabelCount; ++i)
            if (Exists(labels[panel]->At(i)))
                labels[panel]->At(i)->set_text(TextUtil::GetText(kLabelTexts[panel * kPanelLabelCount + i]));
    // ColorTable entry 9.
    const float r = 255.0f / 255.0f, g = 232.0f / 255.0f, b = 193.0f / 255.0f;
    if (Exists(groupEmptyHint))
        groupEmptyHint->set_text(TextUtil::Colorize(TextUtil::GetText(kGroupEmptyText), r, g, b, 1.0f));
    if (Exists(sceneEmptyHint))
        sceneEmptyHint->set_text(TextUtil::Colorize(TextUtil::GetText(kSceneEmptyText), r, g, b, 1.0f));
}

// Bounces the marker from where it stands now, so it has to be placed first. Any earlier bounce
// must be stopped beforehand, because the field is overwritten here and the old sequence could no
// longer be killed through it.
void MapWindow::StartBounce()
{
    if (!Exists(selectionMarker))
        return;
    const NuvraEngine::Vector2 at = selectionMarker->get_anchoredPosition();
    const NuvraEngine::Vector2 up{at.x, at.y + kBounceHeight};
    const NuvraEngine::Vector2 down{at.x, (at.y + kBounceHeight) - kBounceHeight};
    DG::Tweening::Sequence* sequence = DG::Tweening::DOTween::Sequence();
    sequence->SetRecyclable(true);
    sequence->SetAutoKill(false);
    // In DOTween, -1 loops without end, so the sequence runs until StopBounce kills it.
    sequence->SetLoops(-1);
    sequence->Pause();
    // A recyclable sequence may be reused for another tween once killed. The callback clears the
    // field so that the window never acts on a sequence that is no longer its own.
    sequence->OnKill(static_cast<DG::Tweening::TweenCallback*>(
        System::Delegate::Of<&MapWindow::OnBounceKilled>(Runtime::ClassOf<DG::Tweening::TweenCallback>(), this)));
    bounce = sequence;
    // From y = 100 the marker rises to 130, and the second leg brings it back to 100, where the
    // next loop starts without a jump.
    sequence->Append(TweenShortcuts::DOAnchorPos(selectionMarker, up, kBounceSeconds));
    sequence->Append(TweenShortcuts::DOAnchorPos(selectionMarker, down, kBounceSeconds));
    sequence->Play();
}

// Does nothing without a bounce. The marker is left at whatever height it had reached, so a caller
// that needs the true position must set it again.
void MapWindow::StopBounce()
{
    if (bounce == nullptr)
        return;
    // Killed without completing; its kill callback forgets it.
    bounce->Kill(false);
    bounce = nullptr;
}

// Also covers a kill that does not come through StopBounce.
void MapWindow::OnBounceKilled()
{
    bounce = nullptr;
}

void MapWindow::OnTravel()
{
    WorldMapMgr::get_Instance()->WalkToSelected();
}

void MapWindow::ReleaseWaypointItem(WaypointItem* item)
{
    if (item == nullptr)
        return;
    // The normal look is restored while the item still has its widgets; otherwise the next user of
    // the pooled icon could inherit the locked look.
    if (item->GetIconView() != nullptr)
        item->ShowNormal();
    GiveBack(iconPool, item->GetIconView());
    GiveBack(buttonPool, item->GetButton());
    GiveBack(labelPool, item->GetLabelView());
    GiveBack(badgePool, item->GetBadgeView());
    // Comes last, because the four widgets are reached through the item.
    WaypointItemPool().Release(item);
}

void MapWindow::ReleaseWaypointItems()
{
    if (waypointItems == nullptr)
        return;
    for (int32_t i = 0; i < waypointItems->GetCount(); ++i)
    {
        WaypointItem* item = waypointItems->Get(i);
        ReleaseWaypointItem(item);
        // Cleared only after the release, which still reads the views from the item.
        item->Clear();
    }
    waypointItems->Clear();
}

int32_t MapWindow::GetWaypointItemCount() const
{
    return waypointItems == nullptr ? 0 : waypointItems->GetCount();
}

// Null for an index out of range or before MakeWaypointPools has made the list; OnWaypointSelected
// relies on this.
WaypointItem* MapWindow::GetWaypointItem(int32_t index) const
{
    return index >= 0 && index < GetWaypointItemCount() ? waypointItems->Get(index) : nullptr;
}

void MapWindow::RebuildWaypointGroups()
{
    WorldMapMgr::get_Instance()->RebuildCollected();
}
