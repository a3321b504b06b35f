// Window109Mgr: the entries window 109's entry list shows, a plain singleton. An entry
// (Window109Entry) carries what a line of the list reads: the name, icon, level, the progress
// towards a target, the description, the tag bytes (values 1 to 8 name a tag, others none), a
// four-part value (four bytes, lowest first), two finished flags, the status (0 to 2) and the
// shortcut's arguments. SetEntries replaces the list (null: empty); GetEntries answers it (never
// null). Main thread.
// Block 10 of the game's windows.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

namespace NuvraEngine
{
class Sprite;
}
namespace System
{
class String;
template <class T>
class ArrayOf;
namespace Collections::Generic
{
template <class T>
class List;
}
} // namespace System

class Window109Entry final : public System::Object
{
public:
    Window109Entry() {}

    System::String* name = nullptr;
    NuvraEngine::Sprite* icon = nullptr;
    uint8_t level = 0;
    int32_t progress = 0;
    int32_t target = 0;
    System::String* description = nullptr;
    System::ArrayOf<uint8_t>* tags = nullptr;
    int32_t value = 0;
    bool finished = false;
    bool secondFinished = false;
    uint8_t status = 0;
    uint16_t shortcutId = 0;
    uint8_t shortcutArgument = 0;

    static void RegisterClass(Runtime::ClassBuilder<Window109Entry>& builder);
};

class Window109Mgr final : public Singleton<Window109Mgr>
{
public:
    using Entries = System::Collections::Generic::List<Window109Entry*>;

    Window109Mgr();

    void SetEntries(Entries* list);
    Entries* GetEntries() const { return entries; }

    static void RegisterClass(Runtime::ClassBuilder<Window109Mgr>& builder);

private:
    Entries* entries = nullptr;
};
