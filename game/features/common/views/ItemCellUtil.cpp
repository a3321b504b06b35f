/*
 * Draws an item into the widgets of an ItemCellView from a bag entry, an item-table row or a
 * reward display entry. The public fills are built on the small helpers at the top, which skip
 * absent widgets, so a view may leave parts out. A cell can be filled again with something quite
 * different, so the fills also hide the marks they do not use. Icons and character levels come
 * through the replaceable functions in s_Sources, and FillById keeps its entry in s_Scratch, which
 * all cells share.
 */
#include "game/features/common/views/ItemCellUtil.h"

#include "engine/scripting/api/core/Component.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/graphics/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/GameConst.h"
#include "game/data/tables/ItemAppearanceTables.h"
#include "game/data/tables/ItemRow.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/ui/SpriteFrameAnimator.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/bag/BagMgr.h"
#include "game/features/common/views/ItemCellView.h"
#include "game/features/items/TableEntryRecord.h"
#include "game/features/rewards/RewardListMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/GCHandle.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <string>

using NuvraEngine::Object;
using NuvraEngine::UI::Image;
using NuvraEngine::UI::Text;
using System::String;

namespace
{
bool TryGetCharacter(uint16_t id, CharacterRow& row)
{
    // Zeroed first, so a caller that gets false without a lookup holds an empty row and not an old
    // one. A looked-up row whose id is 0 also counts as missing.
    row = CharacterRow{};
    DataMgr* data = DataMgr::get_Instance();
    if (id == 0 || data->GetCharacterTable() == nullptr)
        return false;
    row = data->GetCharacter(id);
    return row.id != 0;
}

// A character's level byte: its grade.
bool CharacterLevel(uint16_t id, uint8_t& level)
{
    CharacterRow row;
    if (!TryGetCharacter(id, row))
        return false;
    level = row.grade;
    return true;
}

// The same three functions as in DefaultSources; a change of the defaults has to be made in both
// places.
ItemCellSources s_Sources{&GameUtil::GetItemIconSprite, &GameUtil::GetCharacterIcon, &CharacterLevel};
TableEntryRecord* s_Scratch = nullptr;
uint32_t s_ScratchHandle = 0;

// The scratch entry is kept alive by a handle of its own.
void KeepScratch(TableEntryRecord* entry)
{
    // Each handle made below is released here on the next call; otherwise every FillById would
    // keep one more entry alive for good. Handle 0 stands for no entry.
    if (s_ScratchHandle != 0)
        Runtime::GCHandle::Free(s_ScratchHandle);
    s_ScratchHandle = entry != nullptr ? Runtime::GCHandle::New(entry) : 0;
    s_Scratch = entry;
}

bool Present(const Object* object)
{
    return Object::op_Implicit(const_cast<Object*>(object));
}

void SetShown(NuvraEngine::GameObject* object, bool shown)
{
    if (Present(object))
        object->SetActive(shown);
}

void SetShown(NuvraEngine::Component* component, bool shown)
{
    // Switches the component's whole game object, so anything placed under that object goes with
    // it.
    if (Present(component))
        component->get_gameObject()->SetActive(shown);
}

void SetText(Text* text, String* value)
{
    // The active state is left alone: a text whose object is hidden gets its new value but stays
    // hidden. ShowText is the one that brings it back.
    if (Present(text))
        text->set_text(value);
}

void SetText(Text* text, String* value, const NuvraEngine::Color& colour)
{
    if (!Present(text))
        return;
    text->set_text(value);
    text->set_color(colour);
}

// A text that a row or display record may have hidden before, shown again with its text.
void ShowText(Text* text, String* value)
{
    if (!Present(text))
        return;
    text->get_gameObject()->SetActive(true);
    text->set_text(value);
}

void SetAmount(Text* text, String* value)
{
    SetText(text, value, ColorTable::Entry(ItemCellUtil::kAmountColour));
}

void SetSprite(Image* image, NuvraEngine::Sprite* sprite)
{
    // Used for the grade frame, which nothing here hides, so unlike ShowSprite it has no need to
    // activate the object.
    if (Present(image))
        image->set_overrideSprite(sprite);
}

void ShowSprite(Image* image, NuvraEngine::Sprite* sprite)
{
    if (!Present(image))
        return;
    image->get_gameObject()->SetActive(true);
    image->set_overrideSprite(sprite);
}

NuvraEngine::Sprite* Asset(const char* name)
{
    return UIMgr::GetCachedAsset(String::NewUtf8(name));
}

void PlaceBadge(Image* badge, const char* asset, float width, float height, float x, float y)
{
    // The badge has to be present: ShowSprite skips an absent one, but the rect below is read
    // without a test. The fills check before they call.
    ShowSprite(badge, Asset(asset));
    NuvraEngine::RectTransform* rect = badge->get_rectTransform();
    // One image serves both corner badges, which differ in size and offset, so both values are
    // written each time and nothing remains of the other badge.
    rect->set_sizeDelta(NuvraEngine::Vector2{width, height});
    rect->set_anchoredPosition(NuvraEngine::Vector2{x, y});
}

NuvraEngine::Sprite* ItemIcon(uint16_t id)
{
    // A source may be null in a set given to SetSources; the icon's object is then still shown,
    // with a null override sprite.
    return s_Sources.itemIcon != nullptr ? s_Sources.itemIcon(id) : nullptr;
}

// The icon with the kind-15 rule: a character's own icon.
NuvraEngine::Sprite* KindIcon(uint8_t kind, uint16_t id)
{
    // Only table rows and display entries come through here. The entry fills call ItemIcon
    // directly, whatever the kind.
    if (kind == ItemCellUtil::kLinkedKind)
        return s_Sources.linkedIcon != nullptr ? s_Sources.linkedIcon(id) : nullptr;
    return ItemIcon(id);
}

// The numbered sprite of a character's level byte + 1; hidden without a level or when the byte
// plus one no longer fits (a level byte of 255).
void ShowLinkedLevel(Image* image, uint16_t id)
{
    uint8_t level = 0;
    if (s_Sources.linkedLevel == nullptr || !s_Sources.linkedLevel(id, level) || level == 255)
    {
        SetShown(image, false);
        return;
    }
    // A level byte of 4 shows sprite 5; the highest byte shown is 254, as sprite 255.
    ShowSprite(image, GameUtil::GetNumberedSprite(level + 1));
}

bool TryGetRow(uint16_t id, ItemRow& row)
{
    row = ItemRow{};
    DataMgr* data = DataMgr::get_Instance();
    // The table is tested first, so no lookup runs before it exists; the row is then zeroed and
    // the result false.
    return data->GetItemTable() != nullptr && data->TryGetItem(id, row);
}

TableEntryRecord* TryCreateEntry(uint16_t id, int32_t amount)
{
    ItemRow row;
    // The row only proves that the id exists; the entry itself is made from the id and the amount.
    // An unknown id gives null, which callers have to expect.
    return TryGetRow(id, row) ? TableEntryRecord::FromRow(id, amount) : nullptr;
}

// The glow of an id's record (rules B and C); a cell without a glow looks nothing up.
void GlowById(SpriteFrameAnimator* glow, uint16_t id)
{
    if (!Present(glow))
        return;
    // A throwaway entry, separate from the scratch one. ApplyGlow asks it only for kind, glow mode
    // and grade, so the amount is passed as 0.
    if (TableEntryRecord* entry = TryCreateEntry(id, 0))
        ItemCellUtil::ApplyGlow(entry, glow);
    else
        glow->Hide();
}

// Level rule L1: the entry's level as a numbered sprite, hidden at 0. L2 also needs the grouped
// kind on the item-table row of the entry's id.
void ApplyLevel(Image* image, const TableEntryRecord* entry, bool rowKindRule)
{
    // The level is used as it is, without the + 1 of ShowLinkedLevel. The table is searched only
    // when the level is not 0 and the row rule applies.
    bool shown = entry->get_Level() != 0;
    if (shown && rowKindRule)
    {
        ItemRow row;
        shown = TryGetRow(entry->get_Id(), row) && ItemCellUtil::IsGrouped(row.type);
    }
    if (shown)
        ShowSprite(image, GameUtil::GetNumberedSprite(entry->get_Level()));
    else
        SetShown(image, false);
}

String* KindLabel(const TableEntryRecord* entry)
{
    return BagMgr::FormatCountText(entry->get_Kind(), entry->get_KindLabelNumber());
}

// Rule D up to the kind badge: amount, kind label, grade frame, icon, selection marker, corner
// badge (extended rule), kind badge.
void FillEntryCommon(ItemCellView* view, TableEntryRecord* entry, bool selected)
{
    // Neither this nor FillEntryRest touches the root or the name: a cell hidden by Hide stays
    // hidden until its root is shown again, and the name keeps its last text.
    if (Present(view->glow))
        ItemCellUtil::ApplyGlow(entry, view->glow);
    SetAmount(view->amount, BagMgr::GetCountText(entry));
    ShowText(view->kindLabel, KindLabel(entry));
    SetSprite(view->gradeFrame, GameUtil::GetSpriteByGrade(entry->get_Grade()));
    ShowSprite(view->icon, ItemIcon(entry->get_Id()));
    SetShown(view->selectionMarker, selected);
    if (Present(view->cornerBadge))
        ItemCellUtil::SetCornerBadgeEx(entry, view->cornerBadge);
    if (Present(view->kindBadge))
        ItemCellUtil::SetKindBadge(entry->get_Kind(), view->kindBadge);
}

// Rule D after the kind badge: the in-use marker and text, arrow and extra marker hidden, the
// level by the variant's rule.
void FillEntryRest(ItemCellView* view, TableEntryRecord* entry, bool rowKindRule)
{
    SetShown(view->inUseMarker, entry->get_InUse());
    // Written even when the marker is hidden, because FillEntryCompared may have left the
    // level-too-low text in the same widget.
    SetText(view->inUseText, TextUtil::GetText(ItemCellUtil::kInUseText));
    SetShown(view->compareArrow, false);
    SetShown(view->extraMarker, false);
    ApplyLevel(view->levelImage, entry, rowKindRule);
}

// Rules G and I: the empty texts, the default frame and every marker hidden.
void ClearCommon(ItemCellView* view)
{
    // Root, icon, glow and name are left to the callers, which differ in what they do with them.
    SetText(view->amount, TextUtil::GetEmptyText());
    SetText(view->kindLabel, TextUtil::GetEmptyText());
    SetSprite(view->gradeFrame, GameUtil::GetSpriteByGrade(0));
    SetShown(view->cornerBadge, false);
    SetShown(view->kindBadge, false);
    SetShown(view->compareArrow, false);
    SetShown(view->inUseMarker, false);
    SetShown(view->selectionMarker, false);
    SetShown(view->extraMarker, false);
    SetShown(view->levelImage, false);
}

void CornerBadge(TableEntryRecord* entry, Image*& badge, bool extended)
{
    // A needed count of 0 means no badge by count, and testing it first also keeps the division
    // below from dividing by zero.
    const uint8_t needed = entry->get_NeededCount();
    // The whole division is at least 1 exactly when the bag holds enough: with 10 needed, 25 held
    // gives 2 and earns the badge, 9 held gives 0 and does not.
    bool badgeA = entry->get_Kind() == ItemCellUtil::kCountedKind && needed != 0 &&
                  BagMgr::get_Instance()->CountOfId(entry->get_Id()) / needed >= 1;
    if (extended && entry->get_Kind() == ItemCellUtil::kAlwaysBadgedKind)
        badgeA = true;
    // The order decides for an entry that qualifies for both: badge A wins and the badge flag is
    // not asked.
    if (badgeA)
        PlaceBadge(badge, ItemCellUtil::kBadgeA, 30, 30, -30, 30);
    else if (entry->get_BadgeFlag())
        PlaceBadge(badge, ItemCellUtil::kBadgeB, 40, 20, -20, 35);
    else
        badge->get_gameObject()->SetActive(false);
}

void TurnArrow(Image* arrow, int32_t colour, float z)
{
    arrow->set_color(ColorTable::Entry(colour));
    NuvraEngine::Transform* transform = arrow->get_transform();
    // Only z is replaced, and with a fixed angle instead of an added turn, so repeated refreshes
    // do not keep rotating the arrow. The arrow's object is not activated here; the caller has to
    // have shown it.
    const NuvraEngine::Vector3 angles = transform->get_localEulerAngles();
    transform->set_localEulerAngles(NuvraEngine::Vector3{angles.x, angles.y, z});
}
} // namespace

void ItemCellView::RegisterClass(Runtime::ClassBuilder<ItemCellView>& builder)
{
    builder.Field("root", &ItemCellView::root, Runtime::kFieldPublic);
    builder.Field("name", &ItemCellView::name, Runtime::kFieldPublic);
    builder.Field("amount", &ItemCellView::amount, Runtime::kFieldPublic);
    builder.Field("kindLabel", &ItemCellView::kindLabel, Runtime::kFieldPublic);
    builder.Field("icon", &ItemCellView::icon, Runtime::kFieldPublic);
    builder.Field("gradeFrame", &ItemCellView::gradeFrame, Runtime::kFieldPublic);
    builder.Field("cornerBadge", &ItemCellView::cornerBadge, Runtime::kFieldPublic);
    builder.Field("selectionMarker", &ItemCellView::selectionMarker, Runtime::kFieldPublic);
    builder.Field("kindBadge", &ItemCellView::kindBadge, Runtime::kFieldPublic);
    builder.Field("compareArrow", &ItemCellView::compareArrow, Runtime::kFieldPublic);
    builder.Field("inUseMarker", &ItemCellView::inUseMarker, Runtime::kFieldPublic);
    builder.Field("inUseText", &ItemCellView::inUseText, Runtime::kFieldPublic);
    builder.Field("levelImage", &ItemCellView::levelImage, Runtime::kFieldPublic);
    builder.Field("extraMarker", &ItemCellView::extraMarker, Runtime::kFieldPublic);
    builder.Field("glow", &ItemCellView::glow, Runtime::kFieldPublic);
}

ItemCellSources ItemCellUtil::DefaultSources()
{
    // SetSources replaces all three functions at once, so a caller that wants to change one can
    // start from this set.
    ItemCellSources sources;
    sources.itemIcon = &GameUtil::GetItemIconSprite;
    sources.linkedIcon = &GameUtil::GetCharacterIcon;
    sources.linkedLevel = &CharacterLevel;
    return sources;
}

void ItemCellUtil::SetSources(const ItemCellSources& sources)
{
    // Cells already filled keep their sprites; the new functions are used from the next fill on.
    s_Sources = sources;
}

TableEntryRecord* ItemCellUtil::GetScratchEntry()
{
    // Null before the first FillById and after one whose id has no row. The next FillById replaces
    // the entry and frees the handle that kept it alive.
    return s_Scratch;
}

void ItemCellUtil::FillById(ItemCellView* view, uint16_t id, int32_t amount, bool selected)
{
    // The entry is stored before it is drawn, so the handle holds it while the fill creates
    // strings. An unknown id clears the scratch entry too, and the cell is hidden.
    KeepScratch(TryCreateEntry(id, amount));
    if (s_Scratch != nullptr)
        FillFromEntry(view, s_Scratch, selected);
    else
        Hide(view);
}

void ItemCellUtil::Hide(ItemCellView* view)
{
    // Only the root is switched; the widgets below keep their last content, which shows again if
    // the root is activated without a new fill.
    SetShown(view->root, false);
}

void ItemCellUtil::FillFromEntry(ItemCellView* view, TableEntryRecord* entry, bool selected)
{
    if (Present(view->glow))
        ApplyGlow(entry, view->glow);
    SetShown(view->root, true);
    SetText(view->name, entry->get_Name(), ColorTable::GetGradeColor(entry->get_Grade()));
    const uint8_t kind = entry->get_Kind();
    // Grouped and linked kinds show no amount. The text is emptied and its object stays active, so
    // the next fill only has to set a value.
    SetAmount(view->amount, IsGrouped(kind) || kind == kLinkedKind ? TextUtil::GetEmptyText() : entry->get_AmountText());
    ShowText(view->kindLabel, KindLabel(entry));
    SetSprite(view->gradeFrame, GameUtil::GetSpriteByGrade(entry->get_Grade()));
    ShowSprite(view->icon, ItemIcon(entry->get_Id()));
    SetShown(view->selectionMarker, selected);
    if (Present(view->cornerBadge))
        SetCornerBadge(entry, view->cornerBadge);
    if (Present(view->kindBadge))
        SetKindBadge(kind, view->kindBadge);
    // This fill shows no level, even for an entry that has one; an image left on by
    // FillEntryWithLevel has to be hidden here.
    SetShown(view->levelImage, false);
    SetShown(view->inUseMarker, false);
    SetShown(view->compareArrow, false);
    SetShown(view->extraMarker, false);
}

void ItemCellUtil::FillFromRow(ItemCellView* view, const ItemRow& row, int32_t amount, bool selected)
{
    GlowById(view->glow, row.id);
    SetShown(view->root, true);
    SetText(view->name, TextUtil::GetText(row.nameText), ColorTable::GetGradeColor(row.grade));
    SetAmount(view->amount, IsGrouped(row.type) || row.type == kLinkedKind
                                ? TextUtil::GetEmptyText()
                                : GameUtil::FormatTenThousands(static_cast<uint32_t>(amount)));
    SetSprite(view->gradeFrame, GameUtil::GetSpriteByGrade(row.grade));
    ShowSprite(view->icon, KindIcon(row.type, row.id));
    SetShown(view->selectionMarker, selected);
    if (Present(view->kindBadge))
        SetKindBadge(row.type, view->kindBadge);
    // The corner badge and the kind label are worked out from an entry, and a table row has none,
    // so what an earlier entry left is hidden.
    SetShown(view->cornerBadge, false);
    SetShown(view->kindLabel, false);
    SetShown(view->inUseMarker, false);
    SetShown(view->compareArrow, false);
    SetShown(view->extraMarker, false);
    SetShown(view->levelImage, false);
}

void ItemCellUtil::FillFromDisplayItem(ItemCellView* view, const ItemEntry& item, bool selected, bool percentage)
{
    if (item.isCharacter)
        SetShown(view->glow, false);
    else
        GlowById(view->glow, item.itemId);
    SetShown(view->root, true);
    SetText(view->name, item.name, ColorTable::GetGradeColor(item.quality));
    const uint8_t kind = item.kind;
    // The first match wins. The set kind comes before the grouped test and always shows 1 in its
    // text, whatever the entry's amount. An amount of 25000 of kind 12 goes to FormatLevelPercent
    // with the percentage flag and to FormatTenThousands without it.
    String* amount = nullptr;
    if (kind == kSetKind)
        amount = System::StringFormatter::Format(TextUtil::GetText(kSetAmountText), {Runtime::Box<int32_t>(1)});
    else if (IsGrouped(kind) || kind == kLinkedKind)
        amount = TextUtil::GetEmptyText();
    else if (percentage && (kind == 11 || kind == 12 || kind == 17))
        amount = GameUtil::FormatLevelPercent(kind, static_cast<float>(item.amount));
    else
        amount = GameUtil::FormatTenThousands(static_cast<uint32_t>(item.amount));
    SetAmount(view->amount, amount);
    SetSprite(view->gradeFrame, GameUtil::GetSpriteByGrade(item.quality));
    ShowSprite(view->icon, KindIcon(kind, item.itemId));
    SetShown(view->selectionMarker, selected);
    if (Present(view->kindBadge))
        SetKindBadge(kind, view->kindBadge);
    // For the linked kind the entry's item id is used as a character id, both for the icon above
    // and for the level here.
    if (kind == kLinkedKind)
        ShowLinkedLevel(view->levelImage, item.itemId);
    else
        SetShown(view->levelImage, false);
    SetShown(view->cornerBadge, false);
    SetShown(view->kindLabel, false);
    SetShown(view->inUseMarker, false);
    SetShown(view->compareArrow, false);
    SetShown(view->extraMarker, false);
}

void ItemCellUtil::FillEntryWithRowLevel(ItemCellView* view, TableEntryRecord* entry, bool selected)
{
    FillEntryCommon(view, entry, selected);
    // The last flag is the only difference from FillEntryWithLevel: an entry of level 3 whose row
    // type is not grouped has its level hidden here and gets sprite 3 there.
    FillEntryRest(view, entry, true);
}

void ItemCellUtil::FillEntryWithLevel(ItemCellView* view, TableEntryRecord* entry, bool selected)
{
    FillEntryCommon(view, entry, selected);
    FillEntryRest(view, entry, false);
}

void ItemCellUtil::FillEntryMarked(ItemCellView* view, TableEntryRecord* entry)
{
    const bool marked = BagMgr::get_Instance()->IsSelected(entry);
    FillEntryCommon(view, entry, marked);
    // Has to follow FillEntryCommon, which writes the ordinary count text into the same widget.
    // With 20 marked, the cell shows 20.
    if (marked)
        SetAmount(view->amount, IsGrouped(entry->get_Kind()) ? TextUtil::GetEmptyText()
                                                             : System::String::NewUtf8(std::to_string(entry->get_MarkedAmount()).c_str()));
    FillEntryRest(view, entry, true);
}

void ItemCellUtil::FillEntryCompared(ItemCellView* view, TableEntryRecord* entry, bool selected)
{
    FillEntryCommon(view, entry, selected);
    BagMgr* bag = BagMgr::get_Instance();
    // Shown before SetCompareArrow runs, because that call hides the arrow when the values are
    // equal; in the other order the hidden arrow would come back. FillEntryRest is not used here,
    // as it would hide both the arrow and the extra marker.
    SetShown(view->compareArrow, !entry->get_InUse());
    SetShown(view->extraMarker, bag->IsAffinityItem(entry->get_Id()));
    if (entry->get_InUse())
    {
        SetShown(view->inUseMarker, true);
        SetText(view->inUseText, TextUtil::GetText(kInUseText));
    }
    else
    {
        if (Present(view->compareArrow))
            SetCompareArrow(entry->get_CompareValue(), view->compareArrow);
        // The test is strict: at role level 30 a threshold of 30 passes and 31 is too high. The
        // marker then serves a second purpose, and its text tells the two cases apart.
        const bool tooLow = entry->get_ThresholdValue() > bag->GetRoleLevel();
        SetShown(view->inUseMarker, tooLow);
        if (tooLow)
            SetText(view->inUseText, TextUtil::GetText(kLevelTooLowText));
    }
    ApplyLevel(view->levelImage, entry, false);
}

void ItemCellUtil::Clear(ItemCellView* view)
{
    // The root stays visible, unlike after Hide, so an emptied cell still shows its default frame.
    SetShown(view->root, true);
    ClearCommon(view);
    SetShown(view->icon, false);
    SetShown(view->glow, false);
}

void ItemCellUtil::ShowIcon(ItemCellView* view, String* assetName)
{
    SetShown(view->root, true);
    ClearCommon(view);
    ShowSprite(view->icon, UIMgr::GetCachedAsset(assetName));
    SetShown(view->glow, false);
}

void ItemCellUtil::ShowPlaceholder(ItemCellView* view)
{
    // Unlike Clear and ShowIcon, this leaves root and glow as they are: a hidden cell stays hidden
    // and a glow keeps running.
    ClearCommon(view);
    ShowSprite(view->icon, Asset(kPlaceholderIcon));
}

bool ItemCellUtil::IsGlowing(const TableEntryRecord* entry)
{
    // Both conditions count: kind 2 with glow mode 2 does not glow, kind 3 with the same mode
    // does.
    return entry->get_Kind() > 2 && entry->get_GlowMode() == 2;
}

void ItemCellUtil::ApplyGlow(TableEntryRecord* entry, SpriteFrameAnimator* glow)
{
    // The glow has to be present, which callers test. Stopping as well as hiding ends an animation
    // that an earlier item started in this cell.
    if (!IsGlowing(entry))
    {
        glow->Stop();
        glow->Hide();
        return;
    }
    glow->Show();
    glow->SetSequence(String::NewUtf8(kGlowSequence));
    glow->SetSpeed(kGlowSpeed);
    glow->Play();
    // Set on every fill, since the cell may last have glowed for an item of another grade.
    glow->SetColor(ColorTable::GetGradeShadeColor(entry->get_Grade()));
}

void ItemCellUtil::SetCornerBadge(TableEntryRecord* entry, Image*& badge)
{
    // The pointer comes by reference but is not reassigned; only the image it points to changes.
    CornerBadge(entry, badge, false);
}

void ItemCellUtil::SetCornerBadgeEx(TableEntryRecord* entry, Image*& badge)
{
    CornerBadge(entry, badge, true);
}

void ItemCellUtil::SetKindBadge(uint8_t kind, Image*& badge)
{
    // Two kinds have a badge; for the others the asset is null and the image is hidden.
    const char* asset = kind == kCountedKind ? kKindBadgeC : kind == kSecondBadgeKind ? kKindBadgeD : nullptr;
    if (asset == nullptr)
    {
        badge->get_gameObject()->SetActive(false);
        return;
    }
    // Written with every badge, because the same image may have held the other one at its own
    // size.
    const float size = kind == kCountedKind ? 35.0f : 32.0f;
    ShowSprite(badge, Asset(asset));
    badge->get_rectTransform()->set_sizeDelta(NuvraEngine::Vector2{size, size});
}

void ItemCellUtil::SetCompareArrow(int32_t value, Image*& arrow)
{
    BagMgr* bag = BagMgr::get_Instance();
    // With no item in the slot there is nothing to compare with, so any value counts as better.
    if (bag->GetSlotItem() == kNoSelection)
    {
        TurnArrow(arrow, kBetterColour, 0.0f);
        return;
    }
    // The slot item has to exist in the bag, as its entry is read directly. With 120 equipped, 150
    // points the arrow up in the better colour, 90 turns it by 180 degrees in the worse colour,
    // and 120 hides it.
    const int32_t equipped = bag->GetItem(bag->GetSlotItem())->get_CompareValue();
    if (equipped == value)
        arrow->get_gameObject()->SetActive(false);
    else if (equipped < value)
        TurnArrow(arrow, kBetterColour, 0.0f);
    else
        TurnArrow(arrow, kWorseColour, 180.0f);
}

void ItemCellUtil::SetRankBadge(TableEntryRecord* entry, Image*& image)
{
    ItemRow row;
    // The row's fields are read only after the lookup succeeded. value13 is used as a character
    // id: if that character's grade is 3, sprite 4 is shown.
    if (TryGetRow(entry->get_Id(), row) && row.type == kCountedKind && row.value12 == 1)
        ShowLinkedLevel(image, row.value13);
    else
        image->get_gameObject()->SetActive(false);
}

System::ArrayOf<ItemEntry>* ItemCellUtil::BuildDisplayItemsGrouped(System::ArrayOf<ItemAmount>* pairs)
{
    return RewardListMgr::get_Instance()->BuildGroupedEntries(pairs);
}

System::ArrayOf<ItemEntry>* ItemCellUtil::BuildDisplayItems(System::ArrayOf<ItemAmount>* pairs)
{
    // The build runs on the shared manager and can change its character mark; a caller that must
    // keep the mark saves and restores it, as ItemDisplay::FromBundle does.
    return RewardListMgr::get_Instance()->BuildEntries(pairs);
}

void RegisterItemCellClasses()
{
    // RegisterItemDisplayClasses calls this as well, so any call after the first has to do
    // nothing.
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    RegisterRewardListClasses();
    RegisterItemAppearanceTableClasses();
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    // Stored with the prefabs: a window's prefab fills its cells' element references.
    Runtime::RegisterClass<ItemCellView, System::Object>(game, "", "ItemCellView", Runtime::kClassPublic | Runtime::kClassSerializable);
}
