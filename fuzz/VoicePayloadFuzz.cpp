// Voice payloads from arbitrary bytes. The first input byte picks the case: even, the rest is a
// received payload (zlib over a Speex buffer) through the chat's decode; odd, the rest is a
// Speex buffer decoded directly, its encoded length taken from the next two bytes. The decoded
// samples must number what the buffer is long (the inflated length, at most 60 s of samples). A
// crash, a hang, a sanitizer report or another sample count is a finding.
#include "GameFuzzSetup.h"

#include "game/net/PacketCodec.h"
#include "game/features/audio/VoiceCodec.h"
#include "game/features/chat/ChatMgr.h"
#include "game/world/startup/GameSwitchboard.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace
{
bool InitializeVoiceFuzz()
{
    InitializeGameFuzzEngine("Voice Fuzz Domain");
    RegisterGameFeatures();
    return true;
}

System::ArrayOf<uint8_t>* Bytes(const uint8_t* data, size_t size)
{
    auto* bytes = System::ArrayOf<uint8_t>::New(static_cast<int32_t>(size));
    if (size > 0)
        std::memcpy(bytes->Data(), data, size);
    return bytes;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool initialized = InitializeVoiceFuzz();
    (void)initialized;
    if (size == 0 || size > 65529)
        return 0;
    const uint8_t selector = data[0];
    ++data;
    --size;
    if (selector % 2 == 0)
    {
        System::ArrayOf<uint8_t>* payload = Bytes(data, size);
        System::ArrayOf<uint8_t>* inflated = nullptr;
        VoiceCodec::Decompress(payload, inflated);
        System::ArrayOf<float>* samples = ChatMgr::DecodeVoice(payload);
        const int32_t expected = inflated != nullptr ? inflated->GetLength() : 0;
        if (samples->GetLength() != expected || expected > VoiceCodec::kMaxPayloadBytes)
            std::abort();
        return 0;
    }
    if (size < 2)
        return 0;
    const int32_t encoded = data[0] | (data[1] << 8);
    System::ArrayOf<uint8_t>* buffer = Bytes(data + 2, size - 2);
    int32_t frames = -1;
    System::ArrayOf<float>* samples = VoiceCodec::DecodeSamples(buffer, encoded, &frames);
    if (samples->GetLength() != buffer->GetLength() || frames < 0 ||
        frames * VoiceCodec::kFrameSamples > buffer->GetLength())
        std::abort();
    return 0;
}
