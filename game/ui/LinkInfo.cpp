/*
 * Makes blank link records, compares two of them and lists their fields for the runtime; each
 * blank record needs an argument array of its own because plain copies of a record share one.
 */
#include "game/ui/LinkInfo.h"

#include "platform/runtime/ClassBuilder.h"
#include "platform/runtime/System/String.h"

LinkInfo LinkInfo::Fresh()
{
    LinkInfo info{};
    info.kind = LinkKind::None;
    info.args = System::ArrayOf<int32_t>::New(kArgCount);
    for (int32_t i = 0; i < kArgCount; ++i)
        info.args->At(i) = kUnsetArg;
    info.text = System::String::GetEmpty();
    return info;
}

void LinkInfo::RegisterClass(Runtime::ClassBuilder<LinkInfo>& builder)
{
    builder.Field("index", &LinkInfo::index, Runtime::kFieldPublic);
    builder.Field("kind", &LinkInfo::kind, Runtime::kFieldPublic);
    builder.Field("start", &LinkInfo::start, Runtime::kFieldPublic);
    builder.Field("end", &LinkInfo::end, Runtime::kFieldPublic);
    builder.Field("args", &LinkInfo::args, Runtime::kFieldPublic);
    builder.Field("text", &LinkInfo::text, Runtime::kFieldPublic);
    builder.Field("underlined", &LinkInfo::underlined, Runtime::kFieldPublic);
}

bool LinkInfo::Equals(const LinkInfo& other) const
{
    // The arrays are compared by pointer, not by content: two records from separate Fresh calls
    // differ even with the same ten values, while a copy equals its source.
    return index == other.index && kind == other.kind && start == other.start && end == other.end &&
           args == other.args && System::String::Equals(text, other.text) && underlined == other.underlined;
}
