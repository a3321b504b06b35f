/*
 * Holds an applicant array, one guild record and a member array. The setters copy the arrays they
 * are given, and single entries are handed out by value. The guild record has two writers,
 * SetGuildInfo for the received fields and SetMembers for the leader and the role counters;
 * neither disturbs the other's share, so they may run in either order. RegisterGuildClasses
 * describes the types to the runtime once.
 */
#include "game/windows/guild/GuildMgr.h"

#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"

void GuildApplicant::RegisterClass(Runtime::ClassBuilder<GuildApplicant>& builder)
{
    builder.Field("id", &GuildApplicant::id, Runtime::kFieldPublic);
    builder.Field("name", &GuildApplicant::name, Runtime::kFieldPublic)
        .Attribute(Runtime::New<FieldLengthAttribute>(kNameLength));
    builder.Field("value1", &GuildApplicant::value1, Runtime::kFieldPublic);
    builder.Field("value2", &GuildApplicant::value2, Runtime::kFieldPublic);
    builder.Field("text2", &GuildApplicant::text2, Runtime::kFieldPublic)
        .Attribute(Runtime::New<FieldLengthAttribute>(kText2Length));
}

void GuildInfo::RegisterClass(Runtime::ClassBuilder<GuildInfo>& builder)
{
    builder.Field("id", &GuildInfo::id, Runtime::kFieldPublic);
    builder.Field("leaderId", &GuildInfo::leaderId, Runtime::kFieldPublic);
    builder.Field("name", &GuildInfo::name, Runtime::kFieldPublic);
    builder.Field("byte1", &GuildInfo::byte1, Runtime::kFieldPublic);
    builder.Field("count1", &GuildInfo::count1, Runtime::kFieldPublic);
    builder.Field("count2", &GuildInfo::count2, Runtime::kFieldPublic);
    builder.Field("count3", &GuildInfo::count3, Runtime::kFieldPublic);
}

void GuildMember::RegisterClass(Runtime::ClassBuilder<GuildMember>& builder)
{
    builder.Field("kind", &GuildMember::kind, Runtime::kFieldPublic);
    builder.Field("id", &GuildMember::id, Runtime::kFieldPublic);
    builder.Field("name", &GuildMember::name, Runtime::kFieldPublic);
    builder.Field("role", &GuildMember::role, Runtime::kFieldPublic);
}

void GuildMgr::SetApplicants(System::ArrayOf<GuildApplicant>* list)
{
    const int32_t count = list != nullptr ? list->GetLength() : 0;
    // A null list still yields an array of length 0, while ClearApplicants leaves a null pointer;
    // GetApplicantCount reports 0 for both.
    applicants = System::ArrayOf<GuildApplicant>::New(count);
    for (int32_t i = 0; i < count; ++i)
        applicants->At(i) = list->At(i);
}

void GuildMgr::ClearApplicants()
{
    applicants = nullptr;
}

int32_t GuildMgr::GetApplicantCount() const
{
    return applicants != nullptr ? applicants->GetLength() : 0;
}

GuildApplicant GuildMgr::GetApplicant(int32_t index) const
{
    // GetApplicantCount is 0 while applicants is null, so this test also keeps the dereference
    // below from running on a null pointer.
    if (index < 0 || index >= GetApplicantCount())
        return GuildApplicant{};
    return applicants->At(index);
}

void GuildMgr::SetGuildInfo(const GuildInfo& info)
{
    // The copy must be taken before the assignment, which overwrites the leader and the counters
    // as well; the four lines after it put them back. A record arriving with leaderId 0 after
    // SetMembers found leader 12 still ends with leaderId 12.
    const GuildInfo counted = guildInfo;
    guildInfo = info;
    guildInfo.leaderId = counted.leaderId;
    guildInfo.count1 = counted.count1;
    guildInfo.count2 = counted.count2;
    guildInfo.count3 = counted.count3;
}

void GuildMgr::SetMembers(System::ArrayOf<GuildMember>* list)
{
    const int32_t count = list != nullptr ? list->GetLength() : 0;
    members = System::ArrayOf<GuildMember>::New(count);
    // Index 0 counts role 1, index 1 role 2 and index 2 the remaining non-zero roles. Members with
    // roles 0, 1, 1, 2, 5 give {2, 1, 1}, and the first of them becomes the leader.
    int32_t byRole[3] = {0, 0, 0};
    for (int32_t i = 0; i < count; ++i)
    {
        const GuildMember& member = list->At(i);
        members->At(i) = member;
        // A list without a role 0 member leaves leaderId as it was, whereas the counters are
        // rewritten on each call, to 0 for a null list.
        if (member.role == 0)
            guildInfo.leaderId = static_cast<int32_t>(member.id);
        else
            ++byRole[member.role == 1 ? 0 : member.role == 2 ? 1 : 2];
    }
    guildInfo.count1 = static_cast<uint8_t>(byRole[0]);
    guildInfo.count2 = static_cast<uint8_t>(byRole[1]);
    guildInfo.count3 = static_cast<uint8_t>(byRole[2]);
}

GuildMember GuildMgr::FindMember(uint32_t id) const
{
    const int32_t count = members != nullptr ? members->GetLength() : 0;
    for (int32_t i = 0; i < count; ++i)
    {
        if (members->At(i).id == id)
            return members->At(i);
    }
    // The id 0 of this record tells a caller that nothing was found, provided it did not ask for
    // id 0.
    return GuildMember{};
}

void GuildMgr::RegisterClass(Runtime::ClassBuilder<GuildMgr>& builder)
{
    builder.Field("applicants", &GuildMgr::applicants);
    builder.Field("guildInfo", &GuildMgr::guildInfo);
    builder.Field("members", &GuildMgr::members);
}

void RegisterGuildClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("Assembly-CSharp.dll");
    Runtime::RegisterValueType<GuildApplicant>(game, "", "GuildApplicant");
    Runtime::RegisterValueType<GuildInfo>(game, "", "GuildInfo");
    Runtime::RegisterValueType<GuildMember>(game, "", "GuildMember");
    Runtime::RegisterClass<GuildMgr, System::Object>(game, "", "GuildMgr");
}
