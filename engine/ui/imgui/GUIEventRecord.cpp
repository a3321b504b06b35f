/*
 * Gives event records value semantics around one owned heap string, the command name: copies
 * duplicate it, and the destructor frees it.
 */
#include "engine/ui/imgui/GUIEventRecord.h"

#include <cstring>

namespace
{
char* Duplicate(const char* text)
{
    if (text == nullptr)
        return nullptr;
    // The extra byte carries the terminator: "Copy" has length 4 and takes 5 bytes.
    const size_t length = std::strlen(text);
    char* copy = new char[length + 1];
    std::memcpy(copy, text, length + 1);
    return copy;
}
} // namespace

GUIEventRecord::GUIEventRecord(const GUIEventRecord& other)
    : type(other.type), position{other.position[0], other.position[1]}, delta{other.delta[0], other.delta[1]},
      button(other.button), modifiers(other.modifiers), pressure(other.pressure), clickCount(other.clickCount),
      character(other.character), keyCode(other.keyCode), commandName(Duplicate(other.commandName))
{
}

GUIEventRecord& GUIEventRecord::operator=(const GUIEventRecord& other)
{
    if (this == &other)
        return *this;
    // Duplicated before the old name is freed, so a failed allocation leaves the record unchanged.
    char* name = Duplicate(other.commandName);
    delete[] commandName;
    commandName = name;
    type = other.type;
    position[0] = other.position[0];
    position[1] = other.position[1];
    delta[0] = other.delta[0];
    delta[1] = other.delta[1];
    button = other.button;
    modifiers = other.modifiers;
    pressure = other.pressure;
    clickCount = other.clickCount;
    character = other.character;
    keyCode = other.keyCode;
    return *this;
}

GUIEventRecord::~GUIEventRecord()
{
    delete[] commandName;
}

void GUIEventRecord::SetCommandName(const char* name)
{
    // Copying first also allows `name` to point into this record's own current name, which the
    // next line frees.
    char* copy = Duplicate(name);
    delete[] commandName;
    commandName = copy;
}
