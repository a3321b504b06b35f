// AccountObject: the data manager's account object, an object reference that stays null until
// the account is known (the title stage opens the next window only once it is set). Kept apart
// from DataMgr's header, which most of the game includes. Held by a GC handle. Main thread.
#pragma once

namespace System
{
class Object;
}

class AccountObject
{
public:
    static System::Object* Get();
    // Null clears it.
    static void Set(System::Object* value);
};
