/*
 * Turns the server's scene messages into calls on the actor manager, the team registry and a few
 * player-side managers. Register binds the handlers to group and subtype pairs of NetClient; each
 * handler then reads its fields from the packet body in wire order, so a skipped field would shift
 * every later one. The handlers keep no state of their own: the reader's position carries the
 * progress through a packet, and ReadRecord and ReadTeam advance it for their callers. Actor
 * changes that arrive while there is no actor manager are dropped, not queued. Team messages
 * depend on order, because detaching and reattaching happen around the change of the registry
 * entry.
 */
#include "game/world/scene/SceneActorHandlers.h"

#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/TextUtil.h"
#include "game/net/NetClient.h"
#include "game/net/Packet.h"
#include "game/net/PacketCodec.h"
#include "game/features/account/AccountStore.h"
#include "game/features/achievements/AchievementMgr.h"
#include "game/features/battle/rules/BattleMgr.h"
#include "game/features/featurestate/FeatureStateMgr.h"
#include "game/features/prompts/PromptMgr.h"
#include "game/features/scene/SceneMgr.h"
#include "game/features/scene/SceneTeamRegistry.h"
#include "game/world/scene/BodyLoader.h"
#include "game/world/scene/SceneActor.h"
#include "game/world/scene/SceneActorMgr.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"

#include <cmath>
#include <cstdint>

void SceneActorHandlers::OnMove(Packet& packet)
{
    PlayerDataMgr* player = PlayerDataMgr::get_Instance();
    // The pending flag is cleared before the length test and before the id is known, so a short
    // packet, or one about another actor, clears it too.
    player->SetMovePending(false);
    if (packet.body.Remaining() < kMoveBodySize)
        return;
    const uint32_t id = PacketCodec::ReadUInt32(packet.body);
    const float x = PacketCodec::ReadSingle(packet.body);
    const float z = PacketCodec::ReadSingle(packet.body);
    // This byte is read and dropped only to bring the reader to the bonus behind it.
    PacketCodec::ReadByte(packet.body);
    const int32_t bonus = PacketCodec::ReadInt32(packet.body);
    // A move that names the player's own number stops here, so this message never walks the
    // player's actor.
    if (id == player->GetPlayerNumber() || !SceneActorMgr::HasInstance())
        return;
    SceneTeamRegistry* teams = SceneTeamRegistry::get_Instance();
    const int32_t team = teams->TeamOf(id);
    if (team != SceneTeamRegistry::kNoTeam && teams->IsFollower(team, id))
        return; // its team walks it
    SceneActorMgr::get_Instance()->MoveActor(id, false, static_cast<float>(bonus), false, x, z);
}

namespace
{
// Whether a text (16-bit count, then that many UTF-16 code units) and `after` more bytes fit.
bool TextFits(const PacketReader& reader, int32_t after)
{
    if (reader.Remaining() < 2)
        return false;
    // Peeks at the low-byte-first count without moving the reader, so ReadString still finds it.
    // The count is in code units, not bytes: with 05 00 and 34 bytes to follow, 5 * 2 + 34 = 44
    // bytes must remain behind the count. The largest count, 65535, doubles to 131070, which an
    // int32_t holds easily.
    const uint8_t* at = reader.data->Data() + reader.position;
    const int32_t units = at[0] | (at[1] << 8);
    return reader.Remaining() - 2 >= units * 2 + after;
}
} // namespace

// Reads one actor record, or answers null. The failures leave the reader in different places:
// below the minimum size it has not moved, a text that does not fit sends it to the end, and a bad
// coordinate is found only after the whole record has been read.
SceneActorRecord* SceneActorHandlers::ReadRecord(PacketReader& reader)
{
    // The fixed parts after the name and after the title.
    constexpr int32_t kAfterName = 4 + 4 + 4 + 4 + 12 + 2 + 2 + 2;
    // The 34 bytes after the name are the unused int, X, Z, the title id, three body codes, the
    // title's own 2-byte count and the two values, so the first test assumes an empty title. The
    // second test then covers the title's real length plus the 4 bytes of values. A field added to
    // the record must be added to these sums as well.
    constexpr int32_t kAfterTitle = 2 + 2;
    if (reader.Remaining() < kMinRecordSize)
        return nullptr;
    auto* record = Runtime::New<SceneActorRecord>();
    record->Id = PacketCodec::ReadUInt32(reader);
    if (!TextFits(reader, kAfterName))
    {
        // With a text of unknown extent the start of the next record cannot be found, so the rest
        // of the body is given up and the loop in OnList ends.
        reader.position = reader.length;
        return nullptr;
    }
    record->Name = PacketCodec::ReadString(reader);
    record->Unused = PacketCodec::ReadInt32(reader);
    record->X = PacketCodec::ReadSingle(reader);
    record->Z = PacketCodec::ReadSingle(reader);
    record->TitleId = PacketCodec::ReadInt32(reader);
    record->BodyCodes = System::ArrayOf<uint32_t>::New(3);
    for (int32_t i = 0; i < 3; ++i)
        record->BodyCodes->At(i) = PacketCodec::ReadUInt32(reader);
    if (!TextFits(reader, kAfterTitle))
    {
        reader.position = reader.length;
        return nullptr;
    }
    record->Title = PacketCodec::ReadString(reader);
    record->ValueA = PacketCodec::ReadUInt16(reader);
    record->ValueB = PacketCodec::ReadUInt16(reader);
    // NaN or infinite coordinates reject this record alone. The reader already stands behind it,
    // so a list carries on with the next one.
    if (!std::isfinite(record->X) || !std::isfinite(record->Z))
        return nullptr;
    return record;
}

void SceneActorHandlers::OnList(Packet& packet)
{
    if (!SceneActorMgr::HasInstance())
        return;
    // A body too short for the count gives 0, and AddActors is then called with an empty list.
    const uint16_t count = packet.body.Remaining() >= 2 ? PacketCodec::ReadUInt16(packet.body) : 0;
    auto* records = Runtime::New<System::Collections::Generic::List<SceneActorRecord*>>();
    // Ends at the announced count or when too few bytes are left, whichever comes first. With a
    // count of 10 and bytes for 4 records, those 4 are still added.
    for (uint16_t i = 0; i < count && packet.body.Remaining() >= kMinRecordSize; ++i)
        if (SceneActorRecord* record = ReadRecord(packet.body))
            records->Add(record);
    SceneActorMgr::get_Instance()->AddActors(records);
}

void SceneActorHandlers::OnAdd(Packet& packet)
{
    if (!SceneActorMgr::HasInstance())
        return;
    // The body holds a single record with no count in front; a rejected one adds nothing.
    if (SceneActorRecord* record = ReadRecord(packet.body))
        SceneActorMgr::get_Instance()->AddActor(record);
}

void SceneActorHandlers::OnRemove(Packet& packet)
{
    if (!SceneActorMgr::HasInstance() || packet.body.Remaining() < 4)
        return;
    const uint32_t id = PacketCodec::ReadUInt32(packet.body);
    SceneTeamRegistry* teams = SceneTeamRegistry::get_Instance();
    const int32_t team = teams->TeamOf(id);
    // Team and marching state are looked up before anything changes, so the detach and the
    // reattach below act on the same answer.
    const bool marching = teams->IsMarching(id);
    SceneActorMgr* actors = SceneActorMgr::get_Instance();
    // The team is detached while the leaving actor is still present and reattached once it is
    // gone, so the line forms again from the members that remain. The registry entry itself is not
    // altered here.
    if (marching)
        actors->DetachTeam(team);
    actors->RemoveActor(id);
    if (marching)
        actors->ReattachTeam(team);
}

namespace
{
// One team as the wire carries it. The member list has a fixed length of kTeamMemberCount whatever
// the team's real size.
struct TeamRecord
{
    int32_t teamId = 0;
    uint8_t state = 0;
    System::ArrayOf<uint32_t>* members = nullptr;
};

// Does no length check of its own: callers compare the remaining bytes with kTeamRecordSize first.
TeamRecord ReadTeam(PacketReader& body)
{
    TeamRecord record;
    record.teamId = PacketCodec::ReadInt32(body);
    record.state = PacketCodec::ReadByte(body);
    record.members = System::ArrayOf<uint32_t>::New(SceneActorHandlers::kTeamMemberCount);
    for (int32_t i = 0; i < SceneActorHandlers::kTeamMemberCount; ++i)
        record.members->At(i) = PacketCodec::ReadUInt32(body);
    return record;
}

// Whether a team's members draw their followers again when it lets them go: the scene allows
// followers and the saved setting is on.
bool TeamFollowersShown()
{
    return SceneActorMgr::SceneAllowsFollowers() &&
           AccountStore::get_Instance()->GetFlag(SceneActorHandlers::kTeamFollowersFlag);
}
} // namespace

// The first byte picks the operation: 1 adds a list of teams, 2 removes one by id, and 3 to 7
// carry one full team record. Other values are ignored.
void SceneActorHandlers::OnTeams(Packet& packet)
{
    PacketReader& body = packet.body;
    if (!SceneActorMgr::HasInstance() || body.Remaining() < 1)
        return;
    const uint8_t sub = PacketCodec::ReadByte(body);
    SceneTeamRegistry* teams = SceneTeamRegistry::get_Instance();
    SceneActorMgr* actors = SceneActorMgr::get_Instance();
    if (sub == 1)
    {
        const int32_t count = body.Remaining() >= 1 ? PacketCodec::ReadByte(body) : 0;
        for (int32_t i = 0; i < count && body.Remaining() >= kTeamRecordSize; ++i)
        {
            const TeamRecord record = ReadTeam(body);
            teams->AddEntry(record.teamId, record.members, record.state);
        }
        return;
    }
    if (sub == 2)
    {
        if (body.Remaining() < 4)
            return;
        const int32_t teamId = PacketCodec::ReadInt32(body);
        // Detach and rejoin are given only the team id, so both run while the registry still has
        // the entry; it is removed last.
        actors->DetachTeam(teamId);
        if (TeamFollowersShown())
            actors->RejoinTeam(teamId);
        teams->RemoveEntry(teamId);
        return;
    }
    if (sub < 3 || sub > 7 || body.Remaining() < kTeamRecordSize)
        return;
    const TeamRecord record = ReadTeam(body);
    const bool marching = record.state == SceneTeamRegistry::kMarching;
    switch (sub)
    {
    case 3:
    case 7:
        // The detach comes before UpdateEntry so that it meets the old member list, and it happens
        // whatever the new state is. Only a marching team is lined up again.
        actors->DetachTeam(record.teamId);
        teams->UpdateEntry(record.teamId, record.members, record.state);
        if (marching)
            actors->ReattachTeam(record.teamId);
        break;
    case 4:
        if (marching)
        {
            actors->DetachTeam(record.teamId);
            // The member the new list no longer holds where it stood shows its followers again.
            if (SceneActor* changed = actors->ChangedMemberActor(record.teamId, record.members))
            {
                // Set even when followers are not to be drawn now, since marching had switched it
                // off; a body attached later then loads its followers. Only the immediate reload
                // depends on the setting. The comparison with the new members has to precede
                // UpdateEntry, which replaces the old list.
                changed->SetShowFollowers(true);
                if (TeamFollowersShown())
                    changed->ReloadFollowers();
            }
        }
        teams->UpdateEntry(record.teamId, record.members, record.state);
        if (marching)
            actors->ReattachTeam(record.teamId);
        break;
    case 5: teams->AddEntry(record.teamId, record.members, record.state); break;
    case 6:
        teams->UpdateEntry(record.teamId, record.members, record.state);
        // Here any state other than 0 lines the team up, not just kMarching. State 0 breaks the
        // line but keeps the entry, unlike operation 2.
        if (record.state != 0)
            actors->ReattachTeam(record.teamId);
        else
        {
            actors->DetachTeam(record.teamId);
            if (TeamFollowersShown())
                actors->RebuildTeam(record.teamId);
        }
        break;
    default: break;
    }
}

void SceneActorHandlers::OnPlace(Packet& packet)
{
    if (!SceneActorMgr::HasInstance() || packet.body.Remaining() < kPlaceBodySize)
        return;
    const uint32_t id = PacketCodec::ReadUInt32(packet.body);
    const float x = PacketCodec::ReadSingle(packet.body);
    const float z = PacketCodec::ReadSingle(packet.body);
    PacketCodec::ReadByte(packet.body);
    // Facing is in thousandths of a degree, as SceneActor::PlaceAt takes it: 90000 is 90 degrees.
    const uint32_t facing = PacketCodec::ReadUInt32(packet.body);
    ScenePlaceRecord record{};
    // The scene comes from the scene manager, not the packet; flag and value follow the facing on
    // the wire.
    record.sceneId = SceneMgr::get_Instance()->GetSceneValue();
    record.flag = PacketCodec::ReadByte(packet.body);
    record.value = PacketCodec::ReadUInt16(packet.body);
    record.x = x;
    record.z = z;
    SceneActorMgr::get_Instance()->PlaceActorAndRecord(id, facing, record, x, z);
}

void SceneActorHandlers::OnUpdate(Packet& packet)
{
    // A scene whose map type overrides the actors' appearance keeps the looks it gave them.
    if (!SceneActorMgr::HasInstance() || (SceneMgr::HasInstance() && SceneMgr::get_Instance()->GetAppearanceRuleWord() != 0))
        return;
    // Reached also when there is no scene manager, as the appearance rule is asked only when one
    // exists.
    if (SceneActorRecord* record = ReadRecord(packet.body))
        SceneActorMgr::get_Instance()->UpdateActor(record);
}

void SceneActorHandlers::OnPlacePlayer(Packet& packet)
{
    if (!SceneActorMgr::HasInstance() || packet.body.Remaining() < kPlacePlayerBodySize)
        return;
    const float x = PacketCodec::ReadSingle(packet.body);
    const float z = PacketCodec::ReadSingle(packet.body);
    // UINT32_MAX lies above 360000, the limit past which PlaceAt turns the body toward the point
    // instead of to a fixed angle. If the placement is refused, no message is shown.
    if (!SceneActorMgr::get_Instance()->PlaceActor(PlayerDataMgr::get_Instance()->GetPlayerNumber(), UINT32_MAX, 0, x, z))
        return;
    PromptMgr::get_Instance()->ShowMessage(kPlacedStyle, TextUtil::GetText(kPlacedText));
}

void SceneActorHandlers::OnEffectLevel(Packet& packet)
{
    if (!SceneActorMgr::HasInstance() || packet.body.Remaining() < kEffectLevelBodySize)
        return;
    // The id is read in its own statement because C++ does not fix the order in which call
    // arguments are evaluated; two reads inside one call could swap.
    const uint32_t id = PacketCodec::ReadUInt32(packet.body);
    SceneActorMgr::get_Instance()->SetActorEffectLevel(id, PacketCodec::ReadByte(packet.body));
}

void SceneActorHandlers::OnTitle(Packet& packet)
{
    if (packet.body.Remaining() < kTitleBodySize)
        return;
    const uint32_t id = PacketCodec::ReadUInt32(packet.body);
    const uint16_t title = PacketCodec::ReadUInt16(packet.body);
    // Only the actor's title needs the manager. The player's own title state and achievements are
    // updated even with no scene actors.
    if (SceneActorMgr::HasInstance())
        SceneActorMgr::get_Instance()->SetActorTitleId(id, title);
    if (id == PlayerDataMgr::get_Instance()->GetPlayerNumber())
    {
        FeatureStateMgr::get_Instance()->SetActorTitle(title);
        AchievementMgr::get_Instance()->OnTitleWorn(title);
    }
}

void SceneActorHandlers::OnModelRefresh(Packet& packet)
{
    if (packet.body.Remaining() < 1)
        return;
    // The packet names no actor: the matching kind refreshes the main actor, if there is one, and
    // every other value clears the battle's start flag.
    if (PacketCodec::ReadByte(packet.body) == kRefreshModelKind)
    {
        if (SceneActor* actor = SceneActorMgr::FindMainActor())
            actor->RefreshModel();
    }
    else if (BattleMgr::HasInstance())
        BattleMgr::get_Instance()->ClearStartFlag();
}

void SceneActorHandlers::Register()
{
    NetClient::RegisterHandler(kGroup, kListSubtype, &OnList);
    NetClient::RegisterHandler(kGroup, kAddSubtype, &OnAdd);
    NetClient::RegisterHandler(kGroup, kRemoveSubtype, &OnRemove);
    NetClient::RegisterHandler(kGroup, kMoveSubtype, &OnMove);
    NetClient::RegisterHandler(kGroup, kPlaceSubtype, &OnPlace);
    NetClient::RegisterHandler(kGroup, kUpdateSubtype, &OnUpdate);
    NetClient::RegisterHandler(kGroup, kPlacePlayerSubtype, &OnPlacePlayer);
    NetClient::RegisterHandler(kGroup, kEffectLevelSubtype, &OnEffectLevel);
    NetClient::RegisterHandler(kTitleGroup, kTitleSubtype, &OnTitle);
    NetClient::RegisterHandler(kGroup, kTeamSubtype, &OnTeams);
    // This subtype and the next share one handler, which tells the cases apart by the body's first
    // byte and not by the subtype.
    NetClient::RegisterHandler(kGroup, kTalkSubtype, &OnModelRefresh);
    NetClient::RegisterHandler(kGroup, kEncounterSubtype, &OnModelRefresh);
}
