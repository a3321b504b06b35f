// CommandHolder: holds a command (an object with one operation taking the holder) and runs it
// on itself. Main thread.
#pragma once

#include "platform/runtime/System/Object.h"

class CommandHolder;

class IHolderCommand
{
public:
    virtual ~IHolderCommand() = default;
    virtual void Execute(CommandHolder* holder) = 0;
};

class CommandHolder final : public System::Object
{
public:
    CommandHolder() {}
    explicit CommandHolder(System::Object* value) : command(value) {}
    System::Object* get_Command() const { return command; }
    void set_Command(System::Object* value) { command = value; }
    // Nothing without a command.
    void Run();

    static void RegisterClass(Runtime::ClassBuilder<CommandHolder>& builder);

private:
    System::Object* command = nullptr;
};
