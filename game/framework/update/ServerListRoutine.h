// ServerListRoutine: ResPath::FetchServerList as an explicit state machine. It clears the fail
// state and the selected folder path, fetches the server list with the engine's web request and
// selects the folder of the first entry whose key is this build's server-list key. No entry for
// the key shows the client-outdated dialog (fail state ClientOutdated); a failed request, or a
// text that is no server list, shows the server-list-failed dialog and leaves the fail state at
// 0. The request is disposed on every path. Main thread.
#pragma once

#include "platform/runtime/System/Collections/IEnumerator.h"
#include "platform/runtime/System/Object.h"

#include <cstdint>

namespace NuvraEngine
{
class WWW;
}

class ServerListRoutine final : public System::Object, public System::Collections::IEnumerator
{
public:
    ServerListRoutine() {}

    bool MoveNext() override;
    System::Object* get_Current() override { return current; }

    static void RegisterClass(Runtime::ClassBuilder<ServerListRoutine>& builder);

private:
    void Select();

    int32_t step = 0;
    System::Object* current = nullptr;
    NuvraEngine::WWW* request = nullptr;
};
