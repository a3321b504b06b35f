// The kinds of token in every reader's and writer's stream, and the token-tree kinds whose
// first values (none, object, array, constructor, property) the container stacks hold.
#pragma once

#include <cstdint>

namespace Json
{
enum class JsonTokenKind : int32_t
{
    None = 0,
    StartObject = 1,
    StartArray = 2,
    StartConstructor = 3,
    PropertyName = 4,
    Comment = 5,
    Raw = 6,
    Integer = 7,
    Float = 8,
    String = 9,
    Boolean = 10,
    Null = 11,
    Undefined = 12,
    EndObject = 13,
    EndArray = 14,
    EndConstructor = 15,
    Date = 16,
    Bytes = 17,
};

enum class JsonTreeKind : int32_t
{
    None = 0,
    Object = 1,
    Array = 2,
    Constructor = 3,
    Property = 4,
    Comment = 5,
    Integer = 6,
    Float = 7,
    String = 8,
    Boolean = 9,
    Null = 10,
    Undefined = 11,
    Date = 12,
    Raw = 13,
    Bytes = 14,
    Guid = 15,
    Uri = 16,
    TimeSpan = 17,
    UniqueId = 18,
};

// How a writer lays out its text.
enum class WriterFormatting : int32_t
{
    Compact = 0,
    Indented = 1,
};
} // namespace Json
