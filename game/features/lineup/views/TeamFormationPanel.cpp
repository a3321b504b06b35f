/*
 * Holds a party's formation while its window shows the team view, and translates between three
 * numberings: wire positions 1 to 6 with 0 or 255 for none, stored positions where none is 0, and
 * lineup indexes 0 to 5 where none is 255. Replies fill or patch the member array through the
 * setters, which drop out-of-range positions with a warning. The setters do not touch the lineup
 * manager or the window, so ApplyToFormation has to follow them for a change to reach either. The
 * position queries and the unit card read the same array through Find.
 */
#include "game/features/lineup/views/TeamFormationPanel.h"

#include "engine/scripting/api/core/Debug.h"
#include "engine/scripting/api/core/GameObject.h"
#include "engine/scripting/api/core/Transform.h"
#include "engine/scripting/api/math/Vector3.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/data/records/CharacterRow.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/ui/UIMgr.h"
#include "game/ui/gameutil/GameUtil.h"
#include "game/features/lineup/LineupMgr.h"
#include "game/features/party/PartyMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "platform/runtime/Boxing.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/String.h"
#include "platform/runtime/System/StringFormatter.h"

#include <string>

namespace
{
// Unit type ids up to this one are the player's own character: its name is the player's.
constexpr uint16_t kOwnNameLimit = 10;
constexpr float kPowerX = 46;
constexpr float kPowerY = -20;
// Offsets added to the cell position of the unit, not a place of their own.
constexpr float kCardX = 120;
constexpr float kCardY = 170;
constexpr float kCardZ = -500;
} // namespace

void TeamFormationPanel::RequestTeam()
{
    if (PartyMgr::HasInstance() && PartyMgr::get_Instance()->IsInParty())
    {
        // The old members are dropped before the request goes out, so until the reply fills them
        // the queries answer as for an empty team.
        ResetMembers();
        NetClient::Send(kGroup, kTeamSubtype, true);
        return;
    }
    PromptMgr::get_Instance()->ShowMessage(kMessageStyle, TextUtil::GetText(kNotInPartyText));
    UIMgr::get_Instance()->Back();
}

void TeamFormationPanel::SendPositions()
{
    // The bytes are written in entry order before the send; the order alone tells which unit a
    // byte belongs to, as no id goes with it.
    for (int32_t i = 0; i < kPositionCount; ++i)
    {
        const uint8_t index = LineupMgr::get_Instance()->GetFormationEntry(i).positionIndex;
        // Index 2 goes out as 3. 255 is passed through by itself, because 255 + 1 narrowed to a
        // byte would become 0.
        PacketCodec::WriteByte(index == 255 ? 255 : static_cast<uint8_t>(index + 1));
    }
    NetClient::Send(kGroup, kPositionsSubtype, true);
}

namespace
{
// A reply's position is 0 or 255 (none) or 1..6; any other value is not taken, with one warning a
// reply.
bool TeamPositionValid(uint8_t position)
{
    return position <= TeamFormationPanel::kPositionCount || position == 255;
}

uint8_t TeamPosition(uint8_t position)
{
    // Both wire forms of none become 0, so the rest of the class has one value to test for.
    return position == 255 ? 0 : position;
}

void WarnTeamPositions(int32_t refused, const char* reply)
{
    if (refused > 0)
        NuvraEngine::Debug::LogWarning(System::String::NewUtf8(
            (std::string(reply) + ": " + std::to_string(refused) + " position(s) outside 0..6 ignored").c_str()));
}

// Works on a copy and keeps the unit's other values even when its position is refused. Position 7,
// for example, is counted in refused and stored as 0, so the unit exists but stands nowhere.
TeamFormationUnit TeamUnitPlaced(const TeamFormationUnit& unit, int32_t& refused)
{
    TeamFormationUnit kept = unit;
    if (TeamPositionValid(unit.position))
        kept.position = TeamPosition(unit.position);
    else
    {
        ++refused;
        kept.position = 0;
    }
    return kept;
}
} // namespace

void TeamFormationPanel::SetMember(uint32_t memberId, System::String* name, const TeamFormationUnit (&units)[2],
                                   int32_t index)
{
    // An index outside 0 to 2 is dropped whole, before anything is written.
    if (index < 0 || index >= kMemberCount)
        return;
    TeamFormationMember& member = members[index];
    member.name = PacketCodec::CleanFixedString(name);
    int32_t refused = 0;
    member.units[0] = TeamUnitPlaced(units[0], refused);
    member.units[1] = TeamUnitPlaced(units[1], refused);
    WarnTeamPositions(refused, "4/152");
    // From here on Find, SetSecondUnit and SetPositions take this member into account.
    member.hasUnits = true;
    member.memberId = memberId;
}

void TeamFormationPanel::SetSecondUnit(uint32_t memberId, const TeamFormationUnit& unit)
{
    int32_t refused = 0;
    // Checked once ahead of the loop, so a bad position gives one warning however many members
    // match, even none.
    const TeamFormationUnit placed = TeamUnitPlaced(unit, refused);
    WarnTeamPositions(refused, "4/154");
    for (TeamFormationMember& member : members)
        if (member.hasUnits && member.memberId == memberId)
            member.units[1] = placed;
}

void TeamFormationPanel::RefreshWindowViews()
{
    FormationWindow* window = FormationWindow::Find();
    if (window == nullptr)
        return;
    window->SelectFirstMemberSlot();
    window->RefreshUnitList();
    window->ReloadModels();
}

// Changes positions only. A refused value leaves the unit where it stood, unlike SetMember and
// SetSecondUnit, which store 0 for it.
void TeamFormationPanel::SetPositions(const uint8_t (&positions)[kPositionCount])
{
    int32_t refused = 0;
    for (int32_t k = 0; k < kPositionCount; ++k)
    {
        if (!TeamPositionValid(positions[k]))
        {
            ++refused;
            continue;
        }
        // The same order as the entries built in ApplyToFormation: k = 3 is member 1's second
        // unit, k = 5 member 2's second unit.
        if (members[k / 2].hasUnits)
            members[k / 2].units[k % 2].position = TeamPosition(positions[k]);
    }
    WarnTeamPositions(refused, "4/153");
}

void TeamFormationPanel::ApplyToFormation()
{
    FormationEntry entries[kPositionCount];
    for (int32_t i = 0; i < kMemberCount; ++i)
        for (int32_t j = 0; j < TeamFormationMember::kUnitCount; ++j)
        {
            // A default unit has type 0 and position 0, so a member not filled yet still
            // overwrites its two entries, and nothing from an earlier team stays in them.
            const TeamFormationUnit unit = members[i].hasUnits ? members[i].units[j] : TeamFormationUnit{};
            // Stored position 3 becomes index 2, and 0 becomes 255, the reverse of the step in
            // SendPositions.
            entries[2 * i + j] = FormationEntry{unit.unitTypeId, static_cast<uint8_t>(unit.grade),
                                                static_cast<uint8_t>(unit.position == 0 ? 255 : unit.position - 1)};
        }
    // The entries and the own-team flag are set before the window is looked at, so they are up to
    // date even while it is hidden or not made.
    LineupMgr::get_Instance()->SetFormationEntries(entries);
    System::String* player = PlayerDataMgr::get_Instance()->GetName();
    ownTeam = members[0].name != nullptr && player != nullptr && members[0].name->Equals(player);
    FormationWindow* window = FormationWindow::Find();
    if (window == nullptr || !UIMgr::get_Instance()->IsWindowVisible(FormationWindow::kWindowId))
        return;
    // The old models are cleared before the refresh; after it, the clearing would also hit
    // whatever the refresh had placed.
    if (s_ClearModels != nullptr)
        s_ClearModels();
    window->Refresh();
}

void TeamFormationPanel::ResetMembers()
{
    for (TeamFormationMember& member : members)
        member = TeamFormationMember{};
}

// The outputs are meaningful only when this returns true; after a failed search member is 3, which
// is past the array. Position 0 matches the first filled unit that stands nowhere, so callers that
// mean a real position must rule 0 out themselves.
bool TeamFormationPanel::Find(uint8_t position, int32_t& member, int32_t& unit) const
{
    for (member = 0; member < kMemberCount; ++member)
        for (unit = 0; members[member].hasUnits && unit < TeamFormationMember::kUnitCount; ++unit)
            if (members[member].units[unit].position == position)
                return true;
    return false;
}

int32_t TeamFormationPanel::GetPositionRole(uint8_t position) const
{
    // Tested ahead of the search because Find reports only member and unit, and the unit number
    // alone would give 2 for this one too.
    if (members[0].hasUnits && members[0].units[0].position == position)
        return 0;
    int32_t member = 0;
    int32_t unit = 0;
    if (!Find(position, member, unit))
        return 2;
    return unit == 1 ? 1 : 2;
}

TeamFormationUnit TeamFormationPanel::GetUnitAt(uint8_t position) const
{
    int32_t member = 0;
    int32_t unit = 0;
    return Find(position, member, unit) ? members[member].units[unit] : TeamFormationUnit{};
}

int32_t TeamFormationPanel::GetMemberIndexAt(int32_t index) const
{
    int32_t member = 0;
    int32_t unit = 0;
    // Turns the 0-based index into a stored position: index 0 asks for position 1.
    return Find(static_cast<uint8_t>(index + 1), member, unit) ? member : kMemberCount;
}

System::String* TeamFormationPanel::GetOwnerNameAt(uint8_t position) const
{
    int32_t member = 0;
    int32_t unit = 0;
    if (!Find(position, member, unit) || members[member].name == nullptr)
        return System::String::GetEmpty();
    return members[member].name;
}

System::String* TeamFormationPanel::GetLabelAt(uint8_t position) const
{
    int32_t member = 0;
    int32_t unit = 0;
    if (!Find(position, member, unit))
        return System::String::GetEmpty();
    // A first unit is labelled with its member's name, so its unit type is not looked up.
    if (unit == 0)
        return members[member].name != nullptr ? members[member].name : System::String::GetEmpty();
    const uint16_t type = members[member].units[unit].unitTypeId;
    if (type <= kOwnNameLimit)
        return PlayerDataMgr::get_Instance()->GetName();
    return TextUtil::GetText(DataMgr::get_Instance()->GetCharacter(type).nameText);
}

uint8_t TeamFormationPanel::GetOwnerFlagAt(int32_t index) const
{
    // The 3 that stands for no owner must be caught before it is used as a party member index.
    const int32_t member = GetMemberIndexAt(index);
    if (member >= kMemberCount || !PartyMgr::HasInstance())
        return 0;
    // The flag byte of the member index's record.
    return PartyMgr::get_Instance()->GetMember(member).byteC;
}

void TeamFormationPanel::HideCard()
{
    if (NuvraEngine::Object::op_Implicit(unitCard))
        unitCard->SetActive(false);
}

void TeamFormationPanel::ShowUnitCard(uint8_t position)
{
    const TeamFormationUnit unit = GetUnitAt(position);
    // Position 0 is tested as well as the type, since GetUnitAt(0) can return a real unit that is
    // not placed.
    if (position == 0 || unit.unitTypeId == 0)
    {
        HideCard();
        return;
    }
    const int32_t role = GetPositionRole(position);
    const CharacterRow type = DataMgr::get_Instance()->GetCharacter(unit.unitTypeId);
    System::Object* owner = GetOwnerNameAt(position);
    System::Object* level = Runtime::Box<int32_t>(unit.level);
    System::String* line = nullptr;
    // Only the second unit's line has three arguments, with its type name coloured by grade in the
    // middle. The other two roles share one argument list and differ in the text id, so each
    // text's placeholders must fit its list.
    if (role == 1)
    {
        const NuvraEngine::Color colour = GameUtil::GetGradeColorFromZero(type.grade);
        System::String* name = TextUtil::Colorize(TextUtil::GetText(type.nameText), colour.r, colour.g, colour.b, colour.a);
        line = System::StringFormatter::Format(TextUtil::GetText(kSecondUnitCardText), {owner, name, level});
    }
    else
    {
        const uint32_t text = role == 0 ? kLeaderCardText : kFirstUnitCardText;
        line = System::StringFormatter::Format(TextUtil::GetText(text), {owner, level});
    }
    // Each widget is tested on its own, so a missing one does not keep the others from being
    // filled.
    if (NuvraEngine::Object::op_Implicit(cardText))
        cardText->set_text(line);
    if (NuvraEngine::Object::op_Implicit(powerText))
    {
        powerText->set_text(System::StringFormatter::Format("{0}", {Runtime::Box<uint32_t>(unit.power)}));
        if (auto* rect = powerText->GetComponent<NuvraEngine::RectTransform>())
            rect->set_anchoredPosition(NuvraEngine::Vector2{kPowerX, kPowerY});
    }
    if (NuvraEngine::Object::op_Implicit(kindIcon))
        kindIcon->set_sprite(GameUtil::GetSpriteBySlot(type.typeKind));
    if (!NuvraEngine::Object::op_Implicit(unitCard))
        return;
    // Reached after the texts and the icon have been set, so the card does not appear with the
    // previous unit's values.
    unitCard->SetActive(true);
    // Cells count from 0, so position 1 asks for cell 0. Position 0 has already returned above and
    // cannot give -1.
    const LineupVector at = LineupMgr::GetCellPosition(position - 1);
    unitCard->get_transform()->set_localPosition(NuvraEngine::Vector3{at.x + kCardX, at.y + kCardY, at.z + kCardZ});
}

void TeamFormationPanel::RegisterClass(Runtime::ClassBuilder<TeamFormationPanel>& builder)
{
    builder.Field("unitCard", &TeamFormationPanel::unitCard, Runtime::kFieldPublic);
    builder.Field("cardText", &TeamFormationPanel::cardText, Runtime::kFieldPublic);
    builder.Field("powerText", &TeamFormationPanel::powerText, Runtime::kFieldPublic);
    builder.Field("kindIcon", &TeamFormationPanel::kindIcon, Runtime::kFieldPublic);
    // Registered without the public flag, in line with its private access.
    builder.Field("ownTeam", &TeamFormationPanel::ownTeam);
}
