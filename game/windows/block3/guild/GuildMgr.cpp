/*
 * Keeps the list of guild applicants and registers its types with the runtime. SetApplicants
 * stores its own array, and the count and lookup methods treat a cleared list as empty.
 */
#include "game/windows/block3/guild/GuildMgr.h"

#include "game/net/FieldLengthAttribute.h"
#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/MetadataRegistry.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/String.h"

void GuildApplicant::RegisterClass(Runtime::ClassBuilder<GuildApplicant>& builder)
{
    builder.Field("id", &GuildApplicant::id, Runtime::kFieldPublic);
    // The two text fields carry their length as an attribute; the numeric fields need none.
    builder.Field("name", &GuildApplicant::name, Runtime::kFieldPublic)
        .Attribute(Runtime::New<FieldLengthAttribute>(kNameLength));
    builder.Field("value1", &GuildApplicant::value1, Runtime::kFieldPublic);
    builder.Field("value2", &GuildApplicant::value2, Runtime::kFieldPublic);
    builder.Field("text2", &GuildApplicant::text2, Runtime::kFieldPublic)
        .Attribute(Runtime::New<FieldLengthAttribute>(kText2Length));
}

// The copy keeps later changes to the caller's array out of the stored list. A null list stores an
// empty array, while ClearApplicants stores null; both count as 0.
void GuildMgr::SetApplicants(System::ArrayOf<GuildApplicant>* list)
{
    const int32_t count = list != nullptr ? list->GetLength() : 0;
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
    // GetApplicantCount is 0 for a null array, so this test also covers the cleared list.
    if (index < 0 || index >= GetApplicantCount())
        return GuildApplicant{};
    return applicants->At(index);
}

void GuildMgr::RegisterClass(Runtime::ClassBuilder<GuildMgr>& builder)
{
    builder.Field("applicants", &GuildMgr::applicants);
}

void RegisterGuildClasses()
{
    static bool s_Registered = false;
    if (s_Registered)
        return;
    s_Registered = true;
    Runtime::Image* game = Runtime::MetadataRegistry::CreateImage("Assembly-CSharp.dll");
    // GuildApplicant is registered as a value type, matching its use by value in the array.
    Runtime::RegisterValueType<GuildApplicant>(game, "", "GuildApplicant");
    Runtime::RegisterClass<GuildMgr, System::Object>(game, "", "GuildMgr");
}
