// Window87Mgr: the manager of window 87, a plain singleton: its refresh step, run at login, after
// priced action 9 and after an accepted 15/3 or 15/4 of entry 1 (the sign-in), counts its runs,
// then runs the refresh listener the start installs (the sign-in manager's data request, which
// lives above this folder's library), and the records the window's card strips show (SetRecords,
// by the feature code that builds them). Window87Record is one record. Main thread.
// Block 2 of the game's features.
#pragma once

#include "game/framework/Singleton.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class T>
class List;
}

class Window87Record final : public System::Object
{
public:
    bool shown = false;
    uint16_t entryId = 0;
    uint8_t grade = 0;
    uint8_t kind = 0;
    System::String* name = nullptr;
    System::String* secondText = nullptr;
    // 0: no flag is required.
    uint16_t flagId = 0;
    bool selected = false;
    bool highlighted = false;
    bool marked = false;
    bool figureBacked = false;
    uint16_t figureId = 0;

    // True without a required flag, else whether the player holds it.
    bool IsAvailable() const;

    static void RegisterClass(Runtime::ClassBuilder<Window87Record>& builder);
};

class Window87Mgr final : public Singleton<Window87Mgr>
{
public:
    Window87Mgr() {}

    void Refresh();
    int32_t GetRefreshCount() const { return refreshes; }
    static void SetRefreshListener(void (*listener)()) { s_RefreshListener = listener; }

    void SetRecords(System::Collections::Generic::List<Window87Record*>* value) { records = value; }
    int32_t GetCount() const;
    // Null outside the records.
    Window87Record* GetRecord(int32_t index) const;

    static void RegisterClass(Runtime::ClassBuilder<Window87Mgr>& builder);

private:
    static inline void (*s_RefreshListener)() = nullptr;

    int32_t refreshes = 0;
    System::Collections::Generic::List<Window87Record*>* records = nullptr;
};
