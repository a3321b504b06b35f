// The voice messages of ChatMgr: permission, recording, the upload, the voice line, the file of a
// received line and its playback.
#include "game/features/chat/ChatMgr.h"

#include "engine/scripting/api/audio/AudioClip.h"
#include "engine/scripting/api/audio/AudioSource.h"
#include "engine/scripting/api/audio/Microphone.h"
#include "engine/scripting/api/core/Debug.h"
#include "game/data/DataMgr.h"
#include "game/data/player/PlayerDataMgr.h"
#include "game/framework/TextUtil.h"
#include "game/framework/update/ResPath.h"
#include "game/net/NetClient.h"
#include "game/net/PacketCodec.h"
#include "game/ui/UIMgr.h"
#include "game/features/audio/GameAudioMgr.h"
#include "game/features/audio/VoiceCodec.h"
#include "game/features/chat/VoiceRoutines.h"
#include "platform/runtime/New.h"
#include "platform/runtime/System/ArrayOf.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

#include <algorithm>
#include <string>

namespace
{
System::String* VoiceText(const std::string& text)
{
    return System::String::NewUtf8(text.c_str(), static_cast<int32_t>(text.size()));
}

// Voice deadlines are set from the server's clock, so whatever tests them has to use this clock
// too, not the device's.
System::DateTime VoiceNow()
{
    return DataMgr::get_Instance()->GetServerNow();
}

void VoiceTip(uint32_t textId)
{
    TextUtil::ShowTip(ChatMgr::kMessageStyle, TextUtil::GetText(textId));
}

// Asks the engine instead of comparing with nullptr, because Object::Destroy takes the pointer by
// value and leaves the caller's variable set.
bool IsAliveObject(NuvraEngine::Object* object)
{
    return NuvraEngine::Object::op_Implicit(object);
}
} // namespace

void ChatMgr::ResetVoice()
{
    // In this code 0 means that permission must be asked for, 1 that it was given, 2 is required
    // to start recording, 3 follows a stop, and 4 a refusal with its waiting time.
    voiceState = 0;
    micPresent = false;
    clipFrequency = kRecordFrequency;
    recordClip = nullptr;
    recording = false;
    recordFlag = false;
    encodedLength = 0;
    recordDeadline = System::DateTime{};
    // A cooldown that ends now means no waiting after a reset.
    voiceCooldownUntil = VoiceNow();
}

void ChatMgr::SetVoiceBaseAddress(System::String* address)
{
    voiceBaseAddress = address;
}

// The answers come back through a pointer to a local variable, so a listener must fill them in
// while Fire runs and must not keep the pointer. Without an instance or a listener that answers,
// the defaults are returned, which is why callers test answered first.
ChatVoiceAnswers ChatMgr::AskChatWindow()
{
    ChatVoiceAnswers answers;
    if (HasInstance())
        get_Instance()->changes.Fire(ChatChange{ChatChange::Kind::VoiceSend, &answers});
    return answers;
}

void ChatMgr::RefreshVoicePanel()
{
    if (HasInstance())
        get_Instance()->changes.Fire(ChatChange{ChatChange::Kind::VoicePanel});
}

void ChatMgr::RefreshMicPresent()
{
    System::ArrayOf<System::String*>* devices = NuvraEngine::Microphone::get_devices();
    micPresent = devices != nullptr && devices->GetLength() > 0;
}

// Sends a request only from state 0; in another state it just refreshes the panel. The answer
// arrives in OnVoicePermission, and OnVoiceKey calls this again after a message, so that the next
// one can be recorded.
void ChatMgr::RequestVoicePermission()
{
    RefreshMicPresent();
    if (!micPresent)
    {
        VoiceTip(kNoMicrophoneTip);
        return;
    }
    if (voiceState != 0)
    {
        RefreshVoicePanel();
        return;
    }
    // The first byte tells the two uses of this message apart: 1 asks for permission, 2 in
    // UploadVoice carries a recording.
    PacketCodec::WriteSByte(1);
    NetClient::Send(kGroup, 2, false);
}

void ChatMgr::OpenRecordClip()
{
    // The former clip is destroyed first, since the assignment below drops the only reference held
    // in recordClip.
    if (IsAliveObject(recordClip))
        NuvraEngine::Object::Destroy(recordClip);
    // No device is named, and the IsRecording and End calls pass nullptr too, so they all speak of
    // the same microphone. kRecordSeconds also sets the deadline below and the music pause in
    // StartRecording; the three have to stay equal.
    recordClip = NuvraEngine::Microphone::Start(nullptr, true, kRecordSeconds, kRecordFrequency);
    recording = true;
    recordFlag = true;
    recordDeadline = VoiceNow().AddSeconds(kRecordSeconds);
}

// Takes the microphone and the encoder once through a start, stop and encode, without a real
// recording. It does nothing unless primePending is set, and clears that flag on both ways out, so
// one request primes once.
void ChatMgr::PrimeMicrophone()
{
    if (!primePending)
        return;
    RefreshMicPresent();
    recording = false;
    if (!micPresent)
    {
        NuvraEngine::Debug::Log(VoiceText("No microphone to prime."));
        primePending = false;
        return;
    }
    OpenRecordClip();
    if (NuvraEngine::Microphone::IsRecording(nullptr))
    {
        NuvraEngine::Microphone::End(nullptr);
        if (IsAliveObject(recordClip))
        {
            clipFrequency = recordClip->get_frequency();
            // Priming encodes one sample only.
            System::ArrayOf<float>* sample = System::ArrayOf<float>::New(1);
            // A clip without samples is not read; the array is then encoded as it was created.
            if (recordClip->get_samples() > 0)
                recordClip->GetData(sample, 0);
            VoiceCodec::Compress(VoiceCodec::EncodeSamples(sample, encodedLength, true), voiceData);
            NuvraEngine::Object::Destroy(recordClip);
        }
        recordClip = nullptr;
    }
    primePending = false;
}

// The VoiceState change is fired even when StartRecording gave up, for example for lack of a
// microphone, so listeners must look at the state and not take the event as proof of a recording.
void ChatMgr::TryStartRecording()
{
    if (voiceState != 2)
    {
        NuvraEngine::Debug::Log(VoiceText("Voice recording not started: the record control is not pressed."));
        return;
    }
    NuvraEngine::Debug::Log(VoiceText("Voice recording starts."));
    StartRecording();
    changes.Fire(ChatChange{ChatChange::Kind::VoiceState});
}

void ChatMgr::StartRecording()
{
    RefreshMicPresent();
    recording = false;
    if (!micPresent)
    {
        VoiceTip(kNoMicrophoneTip);
        return;
    }
    if (NuvraEngine::Microphone::IsRecording(nullptr))
        return;
    OpenRecordClip();
    // Music is held back for the longest possible recording, as its real length is not known at
    // the start.
    GameAudioMgr::get_Instance()->PauseMusicFor(static_cast<float>(kRecordSeconds));
}

void ChatMgr::StopRecording()
{
    RefreshMicPresent();
    recording = false;
    // Set before the checks, so the state becomes 3 even if there was no microphone or nothing was
    // being recorded.
    voiceState = 3;
    if (!micPresent || !NuvraEngine::Microphone::IsRecording(nullptr))
        return;
    NuvraEngine::Microphone::End(nullptr);
    if (!IsAliveObject(recordClip))
        return;
    clipFrequency = recordClip->get_frequency();
    // The clip counts samples per channel, while GetData fills one array with the channels
    // interleaved: 1000 samples in 2 channels need 2000 floats. The max keeps a negative count
    // from reaching the allocation.
    const int32_t n = std::max(0, recordClip->get_samples() * recordClip->get_channels());
    System::ArrayOf<float>* samples = System::ArrayOf<float>::New(n);
    recordClip->GetData(samples, 0);
    // The frequency, the counts and the data must all be read before this, as the clip cannot be
    // used afterwards.
    NuvraEngine::Object::Destroy(recordClip);
    recordClip = nullptr;
    AcceptRecording(samples);
}

// Encodes and compresses the recording into voiceData, shortening it from the end while the result
// is above kMaxUploadBytes. Each pass starts again from the original samples and takes the first
// length of them, so no pass encodes already encoded sound. It stops at one block or less even if
// the data is still too big; UploadVoice then sends nothing, because it tests the same limit.
void ChatMgr::AcceptRecording(System::ArrayOf<float>* samples)
{
    int32_t length = samples != nullptr ? samples->GetLength() : 0;
    for (;;)
    {
        System::ArrayOf<float>* kept = samples;
        if (samples != nullptr && length < samples->GetLength())
        {
            kept = System::ArrayOf<float>::New(length);
            std::copy(samples->Data(), samples->Data() + length, kept->Data());
        }
        System::ArrayOf<uint8_t>* buffer = VoiceCodec::EncodeSamples(kept, encodedLength, primePending);
        VoiceCodec::Compress(buffer, voiceData);
        if (voiceData == nullptr || voiceData->GetLength() <= kMaxUploadBytes || length <= VoiceCodec::kBlockSamples)
            break;
        // The upload's frame carries a 16-bit length: a recording that would not fit is cut by a
        // tenth (in whole blocks) until it does.
        const int32_t cut = std::max(VoiceCodec::kBlockSamples, (length / 10 / VoiceCodec::kBlockSamples) * VoiceCodec::kBlockSamples);
        length -= cut;
        NuvraEngine::Debug::LogWarning(VoiceText("A voice recording is too long for one upload; cut to " +
                                            std::to_string(length) + " samples."));
    }
    // Cleared only after the loop, because each pass hands the flag to EncodeSamples.
    primePending = false;
}

// Without data, or with more than the limit, nothing is written or sent. No count goes before the
// bytes, so the recording is the rest of the body after the leading 2. voiceData is kept, since
// SendVoiceMessage still needs its length.
void ChatMgr::UploadVoice()
{
    if (voiceData == nullptr || voiceData->GetLength() > kMaxUploadBytes)
        return;
    PacketCodec::WriteSByte(2);
    for (int32_t i = 0; i < voiceData->GetLength(); ++i)
        PacketCodec::WriteByte(voiceData->At(i));
    NetClient::Send(kGroup, 2, false);
}

// Sends the chat line that points to an uploaded recording by its key; the sound itself is not in
// it. The checks come before the first Write call, so that a refusal leaves no half-written body
// behind.
void ChatMgr::SendVoiceMessage(int32_t tab, uint32_t targetId, System::String* targetName, System::String* key)
{
    if (IsBlocked(targetId))
    {
        VoiceTip(kBlockedTargetTip);
        return;
    }
    if (voiceData == nullptr)
        return;
    if (tab == 3 && PlayerDataMgr::get_Instance()->GetLegionId() == 0)
    {
        VoiceTip(kNoLegionTip);
        return;
    }
    System::String* label = TextUtil::GetText(kVoiceLabel);
    // A refusal stops the line (voice then waits 10 s) only while the chat window's voice panel
    // shows; without it the line is sent all the same.
    if (!CheckCanSend(label))
    {
        const ChatVoiceAnswers window = AskChatWindow();
        if (window.answered && window.panelActive)
        {
            voiceState = 4;
            voiceCooldownUntil = VoiceNow().AddSeconds(10.0);
            RefreshVoicePanel();
            return;
        }
    }
    System::String* name = tab == 5 && targetId != 0 ? targetName : PlayerDataMgr::get_Instance()->GetName();
    PacketCodec::WriteByte(WireChannel(tab, false));
    PacketCodec::WriteString(PacketCodec::CleanFixedString(name));
    // The 2 marks a voice line, in the place where the shares use 4, 5 and 6. The label, the key
    // and the compressed length follow in this order.
    PacketCodec::WriteByte(2);
    PacketCodec::WriteString(label);
    PacketCodec::WriteString(key != nullptr ? key : System::String::GetEmpty());
    PacketCodec::WriteInt32(voiceData->GetLength());
    NetClient::Send(kGroup, 1, false);
}

// A refusal starts a wait of 10 seconds on the server's clock. The panel is refreshed in both
// cases, after the state is set, so that it shows the new one.
void ChatMgr::OnVoicePermission(bool permitted)
{
    voicePermitted = permitted;
    if (permitted)
        voiceState = 1;
    else
    {
        voiceState = 4;
        voiceCooldownUntil = VoiceNow().AddSeconds(10.0);
    }
    RefreshVoicePanel();
}

void ChatMgr::OnVoiceKey(System::String* key)
{
    voiceKey = key;
    const ChatVoiceAnswers window = AskChatWindow();
    // The channel comes from the chat window if it answered, otherwise from the current tab.
    SendVoiceMessage(window.answered ? window.channel : currentTab, partnerId, pendingTargetName, key);
    // Must come before the request, which sends only in state 0.
    voiceState = 0;
    RequestVoicePermission();
}

// At least 16 units are needed because VoiceFileName reads units 9 to 15, and 9 + 7 = 16. Allowing
// only letters, digits, '_' and '-' also keeps dots and path separators out of the file and
// directory names made from the key.
bool ChatMgr::IsUsableVoiceKey(const System::String* key)
{
    if (key == nullptr || key->GetLength() < 16 || key->GetLength() > 64)
        return false;
    for (int32_t i = 0; i < key->GetLength(); ++i)
    {
        const char16_t c = key->At(i);
        const bool ok = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') ||
                        c == u'_' || c == u'-';
        if (!ok)
            return false;
    }
    return true;
}

// For the key "ABCDEFGHIJKLMNOP" the name starts with "JKLMNOP", followed by the separator, the
// sender's id and the extension. VoiceDirectory uses "ABCDEFGH" of the same key; unit 8, the "I",
// is in neither. An unusable key gives null, which callers must test for.
System::String* ChatMgr::VoiceFileName(System::String* key, uint32_t senderId)
{
    if (!IsUsableVoiceKey(key))
        return nullptr;
    return VoiceText(System::String::ToUtf8(key->Substring(9, 7)) + kVoiceNameSeparator + std::to_string(senderId) +
                kVoiceExtension);
}

System::String* ChatMgr::VoiceDirectory(System::String* key)
{
    if (!IsUsableVoiceKey(key))
        return nullptr;
    // The selected server's number is part of the directory, so the same key leads to different
    // directories on different servers.
    return VoiceText(std::string(kVoiceDirectoryPrefix) + std::to_string(PlayerDataMgr::get_Instance()->GetSelectedServer()) +
                ResPath::kSeparator + System::String::ToUtf8(key->Substring(0, 8)));
}

// Null has two causes: an unusable key, which is not logged, or a file that could not be read,
// which is.
System::ArrayOf<uint8_t>* ChatMgr::ReadVoiceFile(System::String* key, uint32_t senderId)
{
    System::String* name = VoiceFileName(key, senderId);
    if (name == nullptr)
        return nullptr;
    System::ArrayOf<uint8_t>* bytes = ResPath::ReadBytes(name);
    if (bytes == nullptr)
        NuvraEngine::Debug::Log(VoiceText("No voice file " + System::String::ToUtf8(name) + " yet."));
    return bytes;
}

System::Collections::IEnumerator* ChatMgr::LoadVoice(System::String* key, uint32_t senderId)
{
    return Runtime::New<VoiceLoadRoutine>(this, key, senderId);
}

System::Collections::IEnumerator* ChatMgr::DownloadVoice(System::String* key, uint32_t senderId)
{
    return Runtime::New<VoiceDownloadRoutine>(this, key, senderId);
}

// A payload that does not inflate gives an empty array and not null, so PlayVoice can go straight
// to the length and treat it as nothing to play.
System::ArrayOf<float>* ChatMgr::DecodeVoice(System::ArrayOf<uint8_t>* payload)
{
    System::ArrayOf<uint8_t>* inflated = nullptr;
    VoiceCodec::Decompress(payload, inflated);
    if (inflated == nullptr)
    {
        NuvraEngine::Debug::LogWarning(System::String::NewUtf8("A voice message does not inflate; nothing plays."));
        return System::ArrayOf<float>::New(0);
    }
    // The encoder's length is not on the wire: the whole buffer is decoded, and the zero bytes
    // after the speech decode as silence.
    return VoiceCodec::DecodeSamples(inflated, inflated->GetLength());
}

// Only one voice message plays at a time: the earlier sources are stopped before the new payload
// is decoded, so even a broken payload ends the former playback. Recording and playback share
// recordClip and clipFrequency, so playing replaces what a recording had put there.
void ChatMgr::PlayVoice(System::ArrayOf<uint8_t>* payload, NuvraEngine::AudioSource* source)
{
    loadedVoice = nullptr;
    if (playingSources == nullptr)
        playingSources = Runtime::New<System::Collections::Generic::List<NuvraEngine::AudioSource*>>();
    for (int32_t i = 0; i < playingSources->GetCount(); ++i)
    {
        // The list may still hold a source that the engine has destroyed since it was added.
        if (IsAliveObject(playingSources->Get(i)))
            playingSources->Get(i)->Stop();
    }
    playingSources->Clear();
    recordClip = nullptr;
    System::ArrayOf<float>* samples = DecodeVoice(payload);
    clipFrequency = kRecordFrequency;
    if (samples->GetLength() == 0 || !IsAliveObject(source))
        return;
    // One channel at kRecordFrequency, the rate used for recording; another rate would change
    // pitch and speed.
    recordClip = NuvraEngine::AudioClip::Create(System::String::NewUtf8(VoiceCodec::kClipName), samples->GetLength(), 1,
                                                kRecordFrequency, false);
    recordClip->SetData(samples, 0);
    source->set_enabled(true);
    source->set_clip(recordClip);
    playingSources->Insert(0, source);
    source->Play();
    // The pause is estimated from the compressed payload, not from the decoded samples, whose
    // count includes the silence at the end.
    GameAudioMgr::get_Instance()->PauseMusicFor(static_cast<float>(VoiceCodec::EstimateSeconds(payload)));
}

void ChatMgr::MarkVoicePlayed(const ChatMessage& message, int32_t index)
{
    // The index is the line's place in the list the window shows; on the all tab that is the
    // merged list, not the line's channel list, so the channel's line is found by its arrival
    // when the index names another one (else the line stayed unplayed in its channel and the
    // rebuilt merged list showed it unplayed, and auto-played it, again).
    if (message.channel < kChannelCount)
    {
        const int32_t count = GetChannelCount(message.channel);
        MessageList& list = *channels->At(message.channel);
        // Arrival time and sender together identify a line, as two people's lines may arrive on
        // the same tick.
        const auto same = [&](int32_t at) {
            return list[at].receivedAt.GetTicks() == message.receivedAt.GetTicks() && list[at].senderId == message.senderId;
        };
        // The given index is tried first. If the window passes 7 from the merged list and the
        // channel's line is at 2, the test fails and the loop finds 2, stopping at the first
        // match.
        int32_t at = index >= 0 && index < count && same(index) ? index : -1;
        for (int32_t i = 0; at < 0 && i < count; ++i)
        {
            if (same(i))
                at = i;
        }
        if (at >= 0)
            list[at].unplayed = 0;
    }
    // Channel 0 keeps its own entry for a line, so that one has to be marked too; here the arrival
    // time alone decides.
    for (int32_t i = 0; i < GetChannelCount(0); ++i)
    {
        ChatMessage& line = (*channels->At(0))[i];
        if (line.receivedAt.GetTicks() == message.receivedAt.GetTicks())
            line.unplayed = 0;
    }
    // Has to come last, so that the merged list is built from lines already marked as played.
    RebuildMergedList();
}
