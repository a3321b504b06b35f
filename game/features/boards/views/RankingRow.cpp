/*
 * Shows one leaderboard entry in a row of widgets and turns a press on it into a request for that
 * entry's details. Fill takes the entry of a list line and ShowOwn the player's own one; both pass
 * it to ShowEntry, which finds the widgets once, then writes the common parts and those the
 * board's category picks. Rows are reused for other entries, so ShowEntry clears or hides what an
 * earlier entry may have left. Each showing also makes a new press object with a copy of the
 * entry. The board kind comes from RankingMgr's current row, not from the entry.
 */
#include "game/features/boards/views/RankingRow.h"

#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/events/EngineAction.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/TitleRow.h"
#include "game/data/tables/ItemRow.h"
#include "game/data/tables/TitleRules.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/lib/generic/ChildComponent.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/boards/RankingKind.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Delegate.h"
#include "platform/runtime/System/Number.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <string>

using NuvraEngine::GameObject;
using NuvraEngine::Object;

namespace
{
// The engine's own truth test rather than a pointer comparison; RankingRowPress::Run relies on it
// to notice a row that is gone.
bool RankLive(Object* object)
{
    return Object::op_Implicit(object);
}

void RankShown(GameObject* object, bool shown)
{
    if (RankLive(object))
        object->SetActive(shown);
}

// A null value clears the text, so callers pass null where a board has nothing to show and no old
// text stays behind.
void RankPut(NuvraEngine::UI::Text* text, System::String* value)
{
    if (RankLive(text))
        text->set_text(value != nullptr ? value : System::String::GetEmpty());
}

void RankSprite(NuvraEngine::UI::Image* image, NuvraEngine::Sprite* sprite)
{
    if (RankLive(image))
        image->set_sprite(sprite);
}

// The number is boxed as a 64-bit integer whatever the caller's type, and fills the first argument
// of the localized format.
System::String* RankFormat(uint32_t textId, int64_t value)
{
    return System::StringFormatter::Format(TextUtil::GetText(textId), {Runtime::Box(value)});
}

NuvraEngine::Sprite* RankAsset(const char* name)
{
    return UIMgr::GetCachedAsset(System::String::NewUtf8(name));
}

// A widget already set by the layout wins; the search by child name runs only for an unset one and
// may itself leave null.
template <class T>
T* RankChild(GameObject* root, T* current, const char* name)
{
    return current != nullptr ? current : FindChildComponent<T>(root, System::String::NewUtf8(name));
}
} // namespace

// The index check also keeps the shift below 64 bits, past which it would be undefined. ShowEntry
// counts on the zeroed result for cells beyond the second item.
RankingEntryItem RankingEntryItem::Of(const LeaderboardEntry& entry, int32_t index)
{
    if (index < 0 || index >= kCount)
        return RankingEntryItem{};
    // Example: a low half of 0x02030065 gives id 0x0065 (101), grade 3 and quality 2; index 1
    // reads the same layout from the high half.
    const uint32_t bits = static_cast<uint32_t>(entry.Extra >> (32 * index));
    return RankingEntryItem{static_cast<uint16_t>(bits), static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 24)};
}

// The inverse of Of: Of(entry, 0) returns first and Of(entry, 1) returns second when Extra holds
// this value.
uint64_t RankingEntryItem::Pack(RankingEntryItem first, RankingEntryItem second)
{
    // Each part is widened to 64 bits before its shift; as a plain int, a quality of 128 or more
    // shifted by 24 would reach the sign bit and spill into the second item's half.
    const auto bits = [](RankingEntryItem item) {
        return static_cast<uint64_t>(item.ItemId) | static_cast<uint64_t>(item.Grade) << 16 |
               static_cast<uint64_t>(item.Quality) << 24;
    };
    return bits(first) | bits(second) << 32;
}

void RankingItemCell::RegisterClass(Runtime::ClassBuilder<RankingItemCell>& builder)
{
    builder.Field("root", &RankingItemCell::root, Runtime::kFieldPublic);
    builder.Field("icon", &RankingItemCell::icon, Runtime::kFieldPublic);
    builder.Field("gradeFrame", &RankingItemCell::gradeFrame, Runtime::kFieldPublic);
    builder.Field("quality", &RankingItemCell::quality, Runtime::kFieldPublic);
}

// Only the place of the kept entry is sent, so refilling the row for another entry does not change
// what this press asks for.
void RankingRowPress::Run()
{
    if (RankLive(row))
        RankingRow::RequestEntryView(entry.Position);
}

void RankingRowPress::RegisterClass(Runtime::ClassBuilder<RankingRowPress>& builder)
{
    builder.Field("row", &RankingRowPress::row);
    builder.Field("entry", &RankingRowPress::entry);
    builder.Method<&RankingRowPress::Run>("Run");
}

// Place 3 has no case of its own and takes the default; ShowEntry calls this for places 1 to 3
// only.
NuvraEngine::Color RankingRow::MedalColour(int32_t place)
{
    switch (place)
    {
    case 1: return ColorTable::FromBytes(79, 255, 248, 255);
    case 2: return ColorTable::FromBytes(210, 225, 255, 255);
    default: return ColorTable::FromBytes(255, 170, 105, 255);
    }
}

// Runs at the head of ShowEntry and ShowTitle, so either can be the first call on a row.
void RankingRow::FindWidgets()
{
    if (found)
        return;
    // Set before the search, so a widget that is missing is not looked for again on every fill; it
    // stays null and the Rank helpers skip it.
    found = true;
    GameObject* root = get_gameObject();
    portrait = RankChild(root, portrait, kPortraitName);
    if (medal == nullptr)
        medal = FindNamedChild(root, System::String::NewUtf8(kMedalName));
    titleLeft = RankChild(root, titleLeft, kTitleNames[0]);
    titleRight = RankChild(root, titleRight, kTitleNames[1]);
    medalLabel = RankChild(root, medalLabel, kMedalLabelName);
    placeText = RankChild(root, placeText, kPlaceName);
    nameText = RankChild(root, nameText, kNameName);
    levelText = RankChild(root, levelText, kLevelName);
    titleText = RankChild(root, titleText, kTitleTextName);
    scoreText = RankChild(root, scoreText, kScoreName);
    valueText = RankChild(root, valueText, kValueName);
    // Needs valueText resolved just above, since the rectangle is taken from that text's own
    // object.
    if (valueRect == nullptr && RankLive(valueText))
        valueRect = valueText->get_gameObject()->GetComponent<NuvraEngine::RectTransform>();
    if (button == nullptr)
        button = GetComponent<NuvraEngine::UI::Button>();
    // A copied line brings the template's cells as an empty array.
    if (itemCells != nullptr && itemCells->GetLength() > 0)
        return;
    // Counts the cells first so the array can be made at its exact size. With Item0, Item1 and
    // Item3 in the layout the loop stops at the missing Item2, giving two cells; Item3 is not
    // used.
    int32_t count = 0;
    GameObject* cells[kMostItemCells] = {};
    for (; count < kMostItemCells; ++count)
    {
        cells[count] = FindNamedChild(root, System::String::Concat(System::String::NewUtf8(kItemPrefix),
                                                                   System::Number::ToString(count)));
        if (cells[count] == nullptr)
            break;
    }
    itemCells = System::ArrayOf<RankingItemCell*>::New(count);
    for (int32_t c = 0; c < count; ++c)
    {
        auto* cell = Runtime::New<RankingItemCell>();
        cell->root = cells[c];
        cell->icon = FindChildComponent<NuvraEngine::UI::Image>(cells[c], System::String::NewUtf8(RankingItemCell::kIconName));
        cell->gradeFrame = FindChildComponent<NuvraEngine::UI::Image>(cells[c], System::String::NewUtf8(RankingItemCell::kFrameName));
        cell->quality = FindChildComponent<NuvraEngine::UI::Image>(cells[c], System::String::NewUtf8(RankingItemCell::kQualityName));
        itemCells->At(c) = cell;
    }
}

// Works on its own copy of the entry, shows it, and then decides whether the list has to load
// more.
void RankingRow::Fill(int32_t line)
{
    RankingMgr* mgr = RankingMgr::get_Instance();
    const LeaderboardEntry entry = mgr->GetEntry(line);
    ShowEntry(entry);
    // Only the exact last loaded entry asks, and only when the pages so far were whole: a short
    // last page, or entries that do not run from place 1, end the paging.
    const int32_t count = mgr->GetEntryCount();
    if (entry.Position > 0 && entry.Position % kPageSize == 0 && entry.Position == count && line == count - 1)
    {
        const BoardRow& kind = mgr->GetCurrentRow();
        mgr->RequestPage(kind.RequestKind, kind.BoardNumber, static_cast<uint16_t>(entry.Position + 1));
    }
}

// Unlike Fill this never asks for another page. With no entries the row is only hidden and its
// widgets keep their content until the next showing.
void RankingRow::ShowOwn(GameObject* empty)
{
    RankingMgr* mgr = RankingMgr::get_Instance();
    const bool any = mgr->GetEntryCount() > 0;
    RankShown(empty, !any);
    get_gameObject()->SetActive(any);
    if (any)
        ShowEntry(mgr->GetOwnEntry());
}

// Hides the objects but leaves their sprites and text; ShowTitle switches back on what it fills.
void RankingRow::HideTitles()
{
    for (NuvraEngine::UI::Image* title : {titleLeft, titleRight})
        if (RankLive(title))
            title->get_gameObject()->SetActive(false);
    if (RankLive(titleText))
        titleText->get_gameObject()->SetActive(false);
}

// For id 0 hiding the root is enough. Otherwise the sprites are set before the root is shown, so
// the cell does not come up with an earlier item's pictures.
void RankingRow::ShowItem(RankingItemCell* cell, RankingEntryItem item)
{
    if (cell == nullptr)
        return;
    if (item.ItemId == 0)
    {
        RankShown(cell->root, false);
        return;
    }
    const ItemRow record = DataMgr::get_Instance()->GetItem(item.ItemId);
    RankSprite(cell->icon, GameUtil::GetItemIconSprite(item.ItemId));
    // The frame follows the grade in the item table, raised by one for the sprite lookup, while
    // the quality number comes from the entry's packed item.
    RankSprite(cell->gradeFrame, GameUtil::GetSpriteByGrade(record.grade + 1));
    RankSprite(cell->quality, GameUtil::GetNumberedSprite(item.Quality));
    RankShown(cell->root, true);
}

// The order matters: widgets are found first, leftovers are cleared next, and the category
// branches come last because they decide the title, the value text and where that text sits.
void RankingRow::ShowEntry(const LeaderboardEntry& entry)
{
    FindWidgets();
    RankingMgr* mgr = RankingMgr::get_Instance();
    const BoardRow& board = mgr->GetCurrentRow();
    const RankingKindRow kind = RankingKind::get_Instance()->Get(board.BoardNumber);
    const auto category = [&](uint8_t c) { return RankingKind::IsCategory(board.BoardNumber, c); };

    // Made anew for each showing and before the listener is added below, because the delegate is
    // bound to this object.
    press = Runtime::New<RankingRowPress>(this, entry);
    HideTitles();
    // Places 1 to 3 write only the medal label, so a number left by an earlier entry has to go
    // here.
    RankPut(placeText, System::String::GetEmpty());

    const int32_t place = entry.Position;
    if (place >= 1 && place <= 3)
    {
        RankShown(medal, true);
        // The range test above keeps place - 1 within the three-element tables: place 2 reads
        // index 1, "2nd" at scale 0.8.
        RankPut(medalLabel, System::String::NewUtf8(kMedalLabels[place - 1]));
        if (RankLive(medalLabel))
        {
            const float scale = kMedalScales[place - 1];
            medalLabel->get_transform()->set_localScale(NuvraEngine::Vector3{scale, scale, scale});
            medalLabel->set_color(MedalColour(place));
        }
    }
    else
    {
        // Place 0 of a zeroed entry also comes here, since it is outside 1 to 3.
        RankShown(medal, false);
        RankPut(placeText, LeaderboardMgr::FormatCountText(place));
    }

    if (RankLive(button))
    {
        // Without this a reused row would collect one listener per fill, and one press would ask
        // for several entries.
        button->get_onClick()->RemoveAllListeners();
        const int32_t own = PlayerDataMgr::get_Instance()->GetPlayerId();
        // The player's own row, and each row outside this category, ends up with no listener.
        if (category(RankingKind::kEntryViewCategory) && static_cast<int32_t>(entry.Id) != own)
            button->get_onClick()->AddListener(static_cast<NuvraEngine::Events::EngineAction*>(
                System::Delegate::Of<&RankingRowPress::Run>(Runtime::ClassOf<NuvraEngine::Events::EngineAction>(), press)));
    }

    // Another player's name: shown as it was typed, no markup of theirs read as tags.
    if (RankLive(nameText))
        nameText->set_richText(false);
    RankPut(nameText, entry.Name);
    RankPut(levelText, RankFormat(kLevelText, entry.Level));

    bool showScore = true;
    if (category(RankingKind::kAvatarCategory))
    {
        // Only the low 16 bits of Portrait count: 1 picks the first sprite, 2 the second, and any
        // other number the third.
        const int32_t avatar = static_cast<uint16_t>(entry.Portrait);
        RankSprite(portrait, RankAsset(kAvatarSprites[avatar == 1 ? 0 : avatar == 2 ? 1 : 2]));
        if (avatar != 1 && avatar != 2)
        {
            // Any other avatar kind shows neither level nor score; the level written above is
            // taken back, and the flag stops the common score line below from filling the score
            // again.
            RankPut(levelText, System::String::GetEmpty());
            RankPut(scoreText, System::String::GetEmpty());
            showScore = false;
        }
    }
    else
    {
        // A zeroed entry (past the loaded ones) has no portrait to show.
        const uint16_t portraitId = static_cast<uint16_t>(entry.Portrait);
        RankSprite(portrait, portraitId != 0 ? GameUtil::GetHeadSprite(portraitId, entry.Flag) : nullptr);
    }
    // A board without a score text passes null, which empties the widget instead of leaving the
    // last board's score.
    if (showScore)
        RankPut(scoreText, kind.ScoreTextId != 0 ? RankFormat(kind.ScoreTextId, entry.Score) : nullptr);

    // Every cell is visited, even those past the two items an entry can carry: with four cells,
    // cells 2 and 3 get a zeroed item and are hidden.
    const int32_t cells = itemCells != nullptr ? itemCells->GetLength() : 0;
    for (int32_t c = 0; c < cells; ++c)
        ShowItem(itemCells->At(c), RankingEntryItem::Of(entry, c));

    if (category(RankingKind::kItemCategory))
    {
        // Without a first item a reused row would keep the last entry's item name.
        const RankingEntryItem first = RankingEntryItem::Of(entry, 0);
        RankPut(valueText, nullptr);
        if (first.ItemId == 0)
            return;
        if (cells > 0)
            ShowItem(itemCells->At(0), first);
        const ItemRow record = DataMgr::get_Instance()->GetItem(first.ItemId);
        RankPut(valueText, TextUtil::GetText(record.nameText));
        // The same raised grade as the frame in ShowItem, so the name's colour and the frame
        // follow one table value. The last branch sets colour and position back for boards with a
        // plain value.
        if (RankLive(valueText))
            valueText->set_color(ColorTable::GetGradeColor(record.grade + 1));
        if (RankLive(valueRect))
            valueRect->set_anchoredPosition(NuvraEngine::Vector2{kItemValueX, kItemValueY});
    }
    else if (category(RankingKind::kTitleCategory))
    {
        RankPut(valueText, nullptr);
        // Titles were hidden at the top, so a board without a title table, or an entry with place
        // 0, simply shows none.
        if (kind.TitleTableId != 0 && place != 0)
            ShowTitle(RankingKind::get_Instance()->TitleFor(kind.TitleTableId, place));
    }
    else
    {
        HideTitles();
        RankPut(valueText, kind.ValueTextId != 0 ? RankFormat(kind.ValueTextId, entry.Power) : nullptr);
        if (RankLive(valueRect))
            valueRect->set_anchoredPosition(NuvraEngine::Vector2{kValueX, kValueY});
        if (RankLive(valueText))
            valueText->set_color(ColorTable::Entry(kValueColour));
    }
}

// Title id 0 means no title. ShowEntry hides both pictures beforehand, so a title without a
// picture then shows its name alone.
void RankingRow::ShowTitle(uint16_t titleId)
{
    FindWidgets();
    if (titleId == 0)
    {
        HideTitles();
        return;
    }
    DataMgr* data = DataMgr::get_Instance();
    const TitleRow title = data->GetTitle(titleId);
    if (TitleRules::HasPicture(title))
    {
        // The picture number is appended to the prefix: value3 of 4 asks for "title_frame_4".
        NuvraEngine::Sprite* picture = UIMgr::GetCachedAsset(System::String::Concat(
            System::String::NewUtf8(kTitlePicturePrefix), System::Number::ToString(static_cast<int32_t>(title.value3))));
        // Both sides get the same sprite; an image is switched on only once a picture was found,
        // so a missing asset does not bring up a hidden image.
        for (NuvraEngine::UI::Image* image : {titleLeft, titleRight})
        {
            if (!RankLive(image) || picture == nullptr)
                continue;
            image->set_sprite(picture);
            image->get_gameObject()->SetActive(true);
        }
    }
    RankPut(titleText, TitleRules::DisplayName(*data, titleId));
    if (RankLive(titleText))
        titleText->get_gameObject()->SetActive(true);
}

// The board is read when the press happens, not when the row was filled; only the place comes from
// the caller.
void RankingRow::RequestEntryView(int32_t place)
{
    const BoardRow& kind = RankingMgr::get_Instance()->GetCurrentRow();
    // The three writes form the message body and must keep this order and these widths before
    // Send.
    PacketCodec::WriteByte(kind.RequestKind);
    PacketCodec::WriteUInt16(kind.BoardNumber);
    PacketCodec::WriteUInt16(static_cast<uint16_t>(place));
    NetClient::Send(15, 103, true);
}

// The widget fields are registered as public; press and found, the row's own state, are registered
// without that flag.
void RankingRow::RegisterClass(Runtime::ClassBuilder<RankingRow>& builder)
{
    builder.Implements<IListItem>();
    builder.Field("portrait", &RankingRow::portrait, Runtime::kFieldPublic);
    builder.Field("medal", &RankingRow::medal, Runtime::kFieldPublic);
    builder.Field("titleLeft", &RankingRow::titleLeft, Runtime::kFieldPublic);
    builder.Field("titleRight", &RankingRow::titleRight, Runtime::kFieldPublic);
    builder.Field("medalLabel", &RankingRow::medalLabel, Runtime::kFieldPublic);
    builder.Field("placeText", &RankingRow::placeText, Runtime::kFieldPublic);
    builder.Field("nameText", &RankingRow::nameText, Runtime::kFieldPublic);
    builder.Field("levelText", &RankingRow::levelText, Runtime::kFieldPublic);
    builder.Field("titleText", &RankingRow::titleText, Runtime::kFieldPublic);
    builder.Field("scoreText", &RankingRow::scoreText, Runtime::kFieldPublic);
    builder.Field("valueText", &RankingRow::valueText, Runtime::kFieldPublic);
    builder.Field("valueRect", &RankingRow::valueRect, Runtime::kFieldPublic);
    builder.Field("button", &RankingRow::button, Runtime::kFieldPublic);
    builder.Field("itemCells", &RankingRow::itemCells, Runtime::kFieldPublic);
    builder.Field("press", &RankingRow::press);
    builder.Field("found", &RankingRow::found);
}

// Of the classes here only the item cell is marked serializable; it is the element type of the
// row's public itemCells array.
void RegisterRankingRowClasses(Runtime::Image* game)
{
    Runtime::RegisterValueType<RankingKindRow>(game, "", "RankingKindRow");
    Runtime::RegisterValueType<RankingTitleStep>(game, "", "RankingTitleStep");
    Runtime::RegisterClass<RankingKind, System::Object>(game, "", "RankingKind");
    Runtime::RegisterClass<RankingItemCell, System::Object>(game, "", "RankingItemCell",
                                                            Runtime::kClassPublic | Runtime::kClassSerializable);
    Runtime::RegisterClass<RankingRowPress, System::Object>(game, "", "RankingRowPress");
    Runtime::RegisterClass<RankingRow, NuvraEngine::MonoBehaviour>(game, "", "RankingRow");
}
