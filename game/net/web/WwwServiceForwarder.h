// WwwServiceForwarder: the game root's component that takes the web service's two messages,
// "OnAnswer" (the answer text) and "OnComplete", and hands them to WwwRequestMgr. The game root
// adds it once the manager exists. Main thread.
#pragma once

#include "engine/scripting/api/core/MonoBehaviour.h"

namespace System
{
class String;
}

class WwwServiceForwarder final : public NuvraEngine::MonoBehaviour
{
public:
    WwwServiceForwarder() {}

    void OnAnswer(System::String* text);
    void OnComplete();

    static void RegisterClass(Runtime::ClassBuilder<WwwServiceForwarder>& builder);
};
