// The sounds a window asks the game's audio for, as the engine's audio sees them: an audio manager
// on the host's clock and a resource manager without clips, so that each request shows as the
// sound entry's missing-clip line. Asked() gives the sound ids asked for since it was made, in
// order. The game's audio manager is destroyed with it.
#pragma once

#include "engine/core/Objects/ManagerContext.h"
#include "engine/serialize/assets/ResourceManager.h"
#include "game/features/audio/GameAudioMgr.h"
#include "tests/engine/scripting/LogCapture.h"
#include "tests/game/features/audio/AudioTestHost.h"

#include <memory>
#include <string>
#include <vector>

class SoundRequestLog
{
public:
    SoundRequestLog() : resources(std::make_unique<Nuvra::ResourceManager>(kMemBaseObject, kCreateObjectDefault))
    {
        audio.StartWithoutMicrophone();
        previous = GetManagerFromContext(ManagerContext::kResourceManager);
        SetManagerInContext(ManagerContext::kResourceManager, resources.get());
    }
    ~SoundRequestLog()
    {
        GameAudioMgr::DestroyInstance();
        SetManagerInContext(ManagerContext::kResourceManager, previous);
    }
    SoundRequestLog(const SoundRequestLog&) = delete;
    SoundRequestLog& operator=(const SoundRequestLog&) = delete;

    std::vector<std::string> Asked() const
    {
        std::vector<std::string> ids;
        const std::string prefix = "No sound clip sounds/sound";
        for (const CapturedMessage& message : log.Messages())
        {
            const size_t at = message.text.find(prefix);
            if (at == std::string::npos)
                continue;
            size_t end = at + prefix.size();
            while (end < message.text.size() && message.text[end] >= '0' && message.text[end] <= '9')
                ++end;
            ids.push_back(message.text.substr(at + prefix.size(), end - at - prefix.size()));
        }
        return ids;
    }

private:
    AudioTestHost audio;
    std::unique_ptr<Nuvra::ResourceManager> resources;
    Nuvra::Object* previous = nullptr;
    LogCapture log;
};
