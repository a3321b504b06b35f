// The loopback world's actors in the scene: the arrival's 2/3 lists the player's own and the other
// players, and a player's interaction with one of them (5/10) is answered with its code.
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameWorld.h"
#include "tools/frames/WorldBodyReader.h"

#include <string>

// The two actors are built afresh on each call, a few units from the entry point. Their ids come
// from kOtherActorIds, the table InteractRequest searches, so an id listed here but missing there
// would be shown yet answered as absent.
std::vector<LoopbackGameWorld::WorldOtherActor> LoopbackGameWorld::OtherActors()
{
    return {{kOtherActorIds[0], u"Mira", kEntryX + 3.0f, kEntryZ - 2.0f, kOtherActorBodyCodes[0]},
            {kOtherActorIds[1], u"Oren", kEntryX - 3.5f, kEntryZ - 1.5f, kOtherActorBodyCodes[1]}};
}

std::vector<uint8_t> LoopbackGameWorld::SceneActorsBody(uint32_t ownId, const std::u16string& ownName)
{
    // The player's own actor goes first; with the two others the count written below is 3.
    std::vector<WorldOtherActor> actors = {{ownId, ownName, kEntryX, kEntryZ, kOwnBodyCode}};
    for (WorldOtherActor& other : OtherActors())
        actors.push_back(std::move(other));
    FrameWriter w;
    w.PutUInt16(static_cast<uint16_t>(actors.size()));
    for (const WorldOtherActor& actor : actors)
    {
        w.PutUInt32(actor.id).PutText(actor.name).PutInt32(0).PutSingle(actor.x).PutSingle(actor.z).PutInt32(0);
        w.PutUInt32(actor.bodyCode).PutUInt32(0).PutUInt32(0);
        w.PutText(u"").PutUInt16(0).PutUInt16(0);
    }
    return w.Body();
}

LoopbackGameWorld::Frames LoopbackGameWorld::InteractRequest(const LoopbackGameServer::ReceivedFrame& request)
{
    WorldBodyReader body(request.body);
    const uint32_t id = static_cast<uint32_t>(body.Int32());
    // The size test also refuses a longer body, which IsShort would let through. The empty list
    // means no reply frame.
    if (body.IsShort() || request.body.size() != 4)
    {
        Log("5/10 interact: refused (" + std::to_string(request.body.size()) + " bytes)");
        return {};
    }
    // Starting from the failure code lets an unlisted id still get an answer.
    uint8_t code = kInteractNoActor;
    for (const uint32_t listed : kOtherActorIds)
        if (listed == id)
            code = kInteractDone;
    Log("5/10 interact with " + std::to_string(id) + ": code " + std::to_string(code));
    return {FrameWriter().PutByte(code).Frame(5, 10)};
}

void LoopbackGameWorld::InstallActorRules()
{
    // The rule captures this, so the world must outlive its use.
    m_Server.SetReplyRule(5, 10, [this](const LoopbackGameServer::ReceivedFrame& request) { return InteractRequest(request); });
    m_Installed.emplace_back(5, 10);
}
