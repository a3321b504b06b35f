// TableLoaders: every table file loader of the game by its table's name, for the table
// dump, the fuzz harness and the fixtures that run every loader. A loader answers the rows as
// an array of the table's row record (its element class names the record) or raises as the
// game's loaders do.
#pragma once

#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace System
{
class Array;
}

struct NamedTableLoader
{
    const char* table;
    System::Array* (*load)(System::ArrayOf<uint8_t>* bytes);
};

namespace TableLoaders
{
std::span<const NamedTableLoader> All();
// Null for a name that is no table's.
const NamedTableLoader* Find(std::string_view table);
} // namespace TableLoaders
