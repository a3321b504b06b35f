/*
 * Keeps the sign-up targets of window 118 and sends the three requests about them. Choosing a
 * target is done through selectedIndex alone: GetSelected turns it into a record, and SignUp and
 * SendSelected share one sender that differs only in the subtype. The list comes in through
 * SetTargets, so every lookup copes with a list that is still null.
 */
#include "game/features/guild/GuildEventMgr.h"

#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"

void GuildEventTarget::RegisterClass(Runtime::ClassBuilder<GuildEventTarget>& builder)
{
    builder.Field("name", &GuildEventTarget::name, Runtime::kFieldPublic);
    builder.Field("id", &GuildEventTarget::id, Runtime::kFieldPublic);
    builder.Field("ownerText", &GuildEventTarget::ownerText, Runtime::kFieldPublic);
    builder.Field("secondText", &GuildEventTarget::secondText, Runtime::kFieldPublic);
    builder.Field("ownerGuildId", &GuildEventTarget::ownerGuildId, Runtime::kFieldPublic);
}

int32_t GuildEventMgr::TargetCount() const
{
    return targets == nullptr ? 0 : targets->GetLength();
}

const GuildEventTarget* GuildEventMgr::GetTarget(int32_t index) const
{
    return index >= 0 && index < TargetCount() ? &targets->At(index) : nullptr;
}

const GuildEventTarget* GuildEventMgr::FindTarget(uint16_t id) const
{
    // The id is tested in the loop's condition, so id 0 never matches, even if a record holds 0.
    for (int32_t i = 0; id != 0 && i < TargetCount(); ++i)
        if (targets->At(i).id == id)
            return &targets->At(i);
    return nullptr;
}

const GuildEventTarget* GuildEventMgr::FindOwnedBy(uint16_t guildId) const
{
    // Targets with ownerGuildId 0 are never returned, since guild 0 stops the loop before its
    // first step.
    for (int32_t i = 0; guildId != 0 && i < TargetCount(); ++i)
        if (targets->At(i).ownerGuildId == guildId)
            return &targets->At(i);
    return nullptr;
}

void GuildEventMgr::RequestList()
{
    NetClient::Send(kGroup, kListSubtype, false);
}

void GuildEventMgr::SignUp() const
{
    SendSelectedAs(kSignUpSubtype);
}

void GuildEventMgr::SendSelected() const
{
    SendSelectedAs(kSelectSubtype);
}

void GuildEventMgr::SendSelectedAs(uint8_t subtype) const
{
    // selectedIndex starts at 0, so a filled list has its first target selected; with no list
    // GetTarget(0) gives null and nothing is written or sent.
    const GuildEventTarget* selected = GetSelected();
    if (selected == nullptr)
        return;
    PacketCodec::WriteUInt16(selected->id);
    NetClient::Send(kGroup, subtype, false);
}

void GuildEventMgr::RegisterClass(Runtime::ClassBuilder<GuildEventMgr>& builder)
{
    builder.Field("targets", &GuildEventMgr::targets);
}

void RegisterGuildEventClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    // Set before the work, so the second call returns at the test above.
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("NuvraGameScript.dll");
    Runtime::RegisterValueType<GuildEventTarget>(game, "", "GuildEventTarget");
    Runtime::RegisterClass<GuildEventMgr, System::Object>(game, "", "GuildEventMgr");
}
