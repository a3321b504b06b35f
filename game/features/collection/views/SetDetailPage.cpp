/*
 * Fills one set's detail page from the collection tables and the player's missing-member list.
 * Show checks the id, writes the texts, then walks the page's member widgets in array order and
 * gives each one a member or hides it. Widgets are reused from set to set, so each pass writes
 * both the visible and the hidden case. Show never touches the page root, which SetVisible alone
 * switches here.
 */
#include "game/features/collection/views/SetDetailPage.h"
#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/tables/CollectionTables.h"
#include "game/framework/ColorTable.h"
#include "game/framework/TextUtil.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/collection/CollectionMgr.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

#include <string>

namespace
{
// Both tints are opaque greys, about 0.96 and 0.31 per channel. One of them is written on every
// fill, so a widget dimmed for an earlier set brightens again.
constexpr NuvraEngine::Color kHeldTint{245.0f / 255.0f, 245.0f / 255.0f, 245.0f / 255.0f, 1.0f};
constexpr NuvraEngine::Color kMissingTint{80.0f / 255.0f, 80.0f / 255.0f, 80.0f / 255.0f, 1.0f};

// Fields may be unassigned, so each widget passes the engine's own object test before use.
bool DetailLive(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}

void SetDetailText(NuvraEngine::UI::Text* text, System::String* value)
{
    if (DetailLive(text))
        text->set_text(value);
}

void ShowRoot(SetMemberWidgets* widgets, bool show)
{
    if (DetailLive(widgets->root))
        widgets->root->SetActive(show);
}
} // namespace

void SetMemberWidgets::RegisterClass(Runtime::ClassBuilder<SetMemberWidgets>& builder)
{
    builder.Field("icon", &SetMemberWidgets::icon, Runtime::kFieldPublic);
    builder.Field("frame", &SetMemberWidgets::frame, Runtime::kFieldPublic);
    builder.Field("name", &SetMemberWidgets::name, Runtime::kFieldPublic);
    builder.Field("root", &SetMemberWidgets::root, Runtime::kFieldPublic);
}

void SetDetailPage::Show(bool show, int32_t setId)
{
    // The tables take a one-byte id, so larger values must stop here: 257 would be cast to 1 and
    // show the wrong set.
    if (!show || setId <= 0 || setId > 255)
        return;
    const CollectionSetRecord set = CollectionTables::get_Instance()->GetSet(static_cast<uint8_t>(setId));
    if (set.id == 0)
        return;
    // Stored only once the record is known, so a refused id leaves the last shown set in place.
    shownSet = setId;
    SetDetailText(title, TextUtil::GetText(set.nameTextId));
    SetDetailText(description, TextUtil::GetText(set.descriptionTextId));
    SetDetailText(bonus, CollectionMgr::FormatSetBonuses(set, -1));
    const int32_t memberCount = set.members == nullptr ? 0 : set.members->GetLength();
    const int32_t widgetCount = members == nullptr ? 0 : members->GetLength();
    // With 7 members and 5 widgets this warns once per call, and the loop below fills the first 5.
    if (memberCount > widgetCount)
        NuvraEngine::Debug::LogWarning(System::String::NewUtf8(
            ("Collection set " + std::to_string(setId) + " lists " + std::to_string(memberCount) + " members; the page shows " +
             std::to_string(widgetCount))
                .c_str()));
    CollectionMgr::Ids* missing = CollectionMgr::get_Instance()->GetMissingMembers(set.id);
    // Runs over widgets rather than members, so those left from a longer set get hidden.
    for (int32_t i = 0; i < widgetCount; ++i)
    {
        SetMemberWidgets* widgets = members->At(i);
        if (widgets == nullptr)
            continue;
        // The bound also covers a set without a member array, whose count is 0.
        const uint16_t key = i < memberCount ? set.members->At(i) : 0;
        const CollectionEntryRecord member = CollectionTables::get_Instance()->GetEntry(static_cast<uint8_t>(key));
        // The lookup above used only the key's low byte (300 would read entry 44), so the full key
        // is tested before that entry is used.
        if (key == 0 || key > 255 || member.roleId == 0)
        {
            ShowRoot(widgets, false);
            continue;
        }
        ShowRoot(widgets, true);
        const CharacterRow character = DataMgr::get_Instance()->GetCharacter(member.roleId);
        const NuvraEngine::Color tint = missing->Contains(key) ? kMissingTint : kHeldTint;
        if (DetailLive(widgets->icon))
        {
            widgets->icon->set_sprite(GameUtil::GetCharacterIcon(member.roleId));
            widgets->icon->set_color(tint);
        }
        if (DetailLive(widgets->frame))
        {
            widgets->frame->set_sprite(GameUtil::GetSpriteByGrade(member.quality));
            widgets->frame->set_color(tint);
        }
        if (DetailLive(widgets->name))
        {
            widgets->name->set_text(TextUtil::GetText(character.nameText));
            // The name keeps its grade colour for missing members too; only icon and frame are
            // dimmed.
            widgets->name->set_color(ColorTable::GetGradeColor(member.quality));
        }
    }
}

void SetDetailPage::SetVisible(bool visible)
{
    if (DetailLive(root))
        root->SetActive(visible);
}

void SetDetailPage::RegisterClass(Runtime::ClassBuilder<SetDetailPage>& builder)
{
    builder.Field("root", &SetDetailPage::root, Runtime::kFieldPublic);
    builder.Field("title", &SetDetailPage::title, Runtime::kFieldPublic);
    builder.Field("bonus", &SetDetailPage::bonus, Runtime::kFieldPublic);
    builder.Field("description", &SetDetailPage::description, Runtime::kFieldPublic);
    builder.Field("members", &SetDetailPage::members, Runtime::kFieldPublic);
    builder.Field("shownSet", &SetDetailPage::shownSet);
}
