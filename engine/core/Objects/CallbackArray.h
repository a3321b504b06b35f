// A fixed list of at most kMaxCallback parameterless functions, fired in registration order by the
// code that owns the event. Lists are plain records (zero-initialised, no constructor) owned by
// the record that holds them; registration runs on the main thread during start-up and firing
// reads slots 0 to count - 1 without a lock.
#pragma once

#include <cstdint>

class CallbackArray
{
public:
    using Function = void (*)();
    static constexpr uint32_t kMaxCallback = 32;

    // Stores the function in the next slot. A full list reports "Callback registration failed.
    // Increase kMaxCallback." as an error and stores nothing. The same function may be stored
    // more than once.
    static void Register(CallbackArray& array, Function function);
    // Removes the first slot holding the function, keeping the order of the others; nothing when
    // the function is absent.
    static void Unregister(CallbackArray& array, Function function);
    // Stores the function at the end of the list, taking out an earlier slot holding it: a module
    // installed again keeps one slot.
    static void RegisterOnce(CallbackArray& array, Function function);

    // Calls slots 0 to count - 1 in order.
    void Invoke() const;

    Function functions[kMaxCallback];
    uint32_t count;
};
