// ServerListRoutine: ResPath::FetchServerList as an explicit state machine. It clears the fail
// state and the selected folder path, fetches the server list with the engine's web request and
// selects the folder of the first entry whose key is this build's server-list key. No entry for
// the key shows the client-outdated dialog (fail state ClientOutdated); a failed request, or a
// text that is no server list, shows the server-list-failed dialog and leaves the fail state at
// 0. The request is disposed on every path.
//
// The recheck form (ResPath::RecheckServerList) keeps the selection: when the fetched list still
// has an entry of this build's key with the selected folder it invokes onSame; otherwise (a
// failed request or an unreadable text included) it resets the stored account and shows the
// content-changed dialog. Main thread.
#pragma once

#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace NuvraEngine
{
class WWW;
}
namespace NuvraEngine::Events
{
class EngineAction;
}

class ServerListRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    ServerListRoutine() {}
    // The recheck form.
    explicit ServerListRoutine(NuvraEngine::Events::EngineAction* sameCallback) : recheck(true), onSame(sameCallback) {}

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }

    static void RegisterClass(Runtime::ClassBuilder<ServerListRoutine>& builder);

private:
    void Select();
    void Recheck();

    bool recheck = false;
    NuvraEngine::Events::EngineAction* onSame = nullptr;
    int32_t step = 0;
    System::Object* current = nullptr;
    NuvraEngine::WWW* request = nullptr;
};
