// Writes the seed corpora of the group-8 and voice-payload harnesses: chat lines of every wire
// channel and content kind, voice replies, notices and a block list (frame writer), and voice
// payloads of a tone, of silence and a cut one (the voice codec), each behind its selector byte.
// Usage: make_chat_corpus <group8 folder> <voice folder>.
#include "CorpusFile.h"

#include "GameFuzzSetup.h"

#include "game/net/PacketCodec.h"
#include "game/features/audio/VoiceCodec.h"
#include "tools/frames/FrameWriter.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{
void Save(const std::string& path, uint8_t selector, const std::vector<uint8_t>& bytes)
{
    WriteSelectedCorpusFile(path, selector, bytes);
}

// The person record that a chat line carries after its channel byte. Only the id varies; the order
// and width of the fields are the wire layout, so they must not be rearranged.
std::vector<uint8_t> Summary(int32_t id)
{
    FrameWriter w;
    w.PutInt32(id).PutFixedText(u"Mira", 16).PutBytes(std::vector<uint8_t>(9, 1)).PutFixedText(u"x", 16);
    w.PutUInt32(5).PutByte(1).PutByte(2).PutBool(true).PutUInt16(3);
    return w.Body();
}

// Copies a managed array into a vector. A null array gives an empty vector, so the seed saved from
// it has no body after its selector.
std::vector<uint8_t> Vector(System::ArrayOf<uint8_t>* bytes)
{
    return bytes == nullptr ? std::vector<uint8_t>() : std::vector<uint8_t>(bytes->Data(), bytes->Data() + bytes->GetLength());
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    InitializeGameFuzzEngine("Chat Corpus Domain");
    const std::string chat = argv[1];
    const std::string voice = argv[2];
    // Selectors: 0 8/1, 1 8/2, 2 8/30, 3 8/32, 4 8/33, 5 8/54.
    for (uint8_t wire : {1, 2, 3, 4, 5})
    {
        // Five channels by six kinds give thirty files, named line_<channel>_<kind>.
        for (uint8_t kind : {1, 2, 4, 6, 7, 8})
        {
            FrameWriter w;
            w.PutByte(wire).PutBytes(Summary(7));
            // Channel 4 alone carries a second person record, placed before the kind byte.
            if (wire == 4)
                w.PutBytes(Summary(1000));
            w.PutByte(kind).PutText(u"<b>hi</b> #1#22");
            // The text comes first for every kind and the tail depends on the kind. Kind 1 has
            // none, and kind 6 carries ten times the bytes of kind 4, 540 against 54.
            if (kind == 2)
                w.PutText(u"abcdefgh_ijklmno").PutInt32(97);
            else if (kind == 4 || kind == 6)
                w.PutBytes(std::vector<uint8_t>(kind == 4 ? 54 : 540, 2));
            else if (kind == 7)
                w.PutInt32(-1);
            else if (kind == 8)
                w.PutByte(9);
            Save(chat + "/line_" + std::to_string(wire) + "_" + std::to_string(kind), 0, w.Body());
        }
    }
    // One writer serves all the bodies from here on, so it must be cleared before each new one or
    // the previous body would lead the next.
    FrameWriter w;
    w.PutByte(6).PutByte(0).PutUInt32(980086);
    Save(chat + "/system_by_id", 0, w.Body());
    Save(chat + "/refused", 0, {255, 4});
    w.Clear();
    // The three bodies under selector 1 are told apart by their first byte: 3 for the address, 1
    // for the permission, 2 for the key.
    w.PutByte(3).PutText(u"127.0.0.1:8080").PutUInt16(12);
    Save(chat + "/voice_address", 1, w.Body());
    Save(chat + "/voice_permission", 1, {1, 1});
    w.Clear();
    w.PutByte(2).PutText(u"abcdefgh_ijklmno");
    Save(chat + "/voice_key", 1, w.Body());
    w.Clear();
    w.PutByte(8).PutUInt32(500).PutText(u"Tov").PutByte(2).PutUInt32(3).PutUInt32(4);
    Save(chat + "/number_notice", 2, w.Body());
    w.Clear();
    w.PutByte(201).PutUInt32(501).PutByte(2).PutInt32(1).PutInt32(2).PutByte(1).PutText(u"a").PutInt32(3).PutInt32(4).PutByte(0);
    Save(chat + "/typed_notice", 3, w.Body());
    w.Clear();
    w.PutByte(8).PutBool(true).PutText(u"ready");
    Save(chat + "/ready_notice", 4, w.Body());
    w.Clear();
    w.PutByte(0);
    // Every third entry is zero, so empty places lie between the ids: 0, 101, 102, 0, 104 and so
    // on up to 129.
    for (uint32_t i = 0; i < 30; ++i)
        w.PutUInt32(i % 3 == 0 ? 0 : 100 + i);
    Save(chat + "/block_list", 5, w.Body());

    // Selectors 6 and up: 8/3, 8/10, 8/11, 8/12, 8/13, 8/14, 8/15, 8/53.
    w.Clear();
    w.PutByte(1).PutByte(3);
    // The three entries match the count byte written just before; change both together.
    for (int32_t i = 0; i < 3; ++i)
        w.PutByte(uint8_t(i + 1)).PutInt32(20 + i).PutUInt16(5).PutByte(16);
    Save(chat + "/contact_list", 6, w.Body());
    Save(chat + "/box_state", 7, {0});
    w.Clear();
    // The cast comes before the shift because shifting a 32-bit int by 32 is undefined. The result
    // has 901 in its upper half and zero in its lower half.
    w.PutByte(3).PutUInt16(1).PutInt64(int64_t(901) << 32).PutInt64(0).PutText(u"t").PutText(u"x");
    for (int i = 0; i < 4; ++i)
        w.PutUInt16(uint16_t(i)).PutUInt32(1);
    Save(chat + "/box_notices", 8, w.Body());
    w.Clear();
    w.PutByte(3).PutByte(1).PutUInt32(20).PutFixedText(u"Mira", 16).PutUInt16(1).PutByte(2).PutUInt16(3);
    w.PutText(u"a").PutText(u"b").PutText(u"c").PutBool(true).PutDouble(1.5);
    Save(chat + "/contact_infos", 9, w.Body());
    w.Clear();
    // Shares selector 9 with the body above but starts with 4 instead of 3; the third of its four
    // numbers is zero.
    w.PutByte(4).PutUInt32(5).PutUInt32(20).PutUInt32(0).PutUInt32(9);
    Save(chat + "/contact_suggestions", 9, w.Body());
    w.Clear();
    w.PutByte(0).PutInt32(20);
    Save(chat + "/contact_removed", 10, w.Body());
    w.Clear();
    // Fourteen values, 0, 3, 6 up to 39, followed by a byte that is also 14.
    for (int i = 0; i < 14; ++i)
        w.PutUInt16(uint16_t(i * 3));
    w.PutByte(14);
    Save(chat + "/contact_thresholds", 11, w.Body());
    w.Clear();
    w.PutInt32(21).PutByte(32);
    Save(chat + "/contact_status", 12, w.Body());
    w.Clear();
    w.PutUInt16(1).PutInt32(1000).PutByte(1).PutInt64(0).PutUInt32(7).PutUInt32(0).PutUInt32(0).PutDouble(46000.0).PutText(u"hi");
    Save(chat + "/letters", 13, w.Body());

    auto* tone = System::ArrayOf<float>::New(8000);
    // A sine of amplitude 0.5 that advances 0.3 radians a sample, so one period takes about 21
    // samples.
    for (int32_t i = 0; i < tone->GetLength(); ++i)
        tone->Data()[i] = static_cast<float>(0.5 * std::sin(i * 0.3));
    int32_t encoded = 0;
    System::ArrayOf<uint8_t>* buffer = VoiceCodec::EncodeSamples(tone, encoded, false);
    // Selector 0 takes a compressed payload, made here from the whole buffer rather than its first
    // encoded bytes.
    Save(voice + "/tone_payload", 0, Vector(PacketCodec::Compress(buffer, 0, buffer->GetLength())));
    // Selector 1 takes the buffer uncompressed behind a two-byte length, low byte first: 1000
    // would be written as 232, 3.
    std::vector<uint8_t> raw{static_cast<uint8_t>(encoded), static_cast<uint8_t>(encoded >> 8)};
    const std::vector<uint8_t> speex = Vector(buffer);
    raw.insert(raw.end(), speex.begin(), speex.end());
    Save(voice + "/tone_buffer", 1, raw);
    // Keeps the length head but only 40 bytes after it, so a larger encoded length now promises
    // more than follows. This must come after tone_buffer is saved, as it shortens the same
    // vector.
    raw.resize(2 + 40);
    Save(voice + "/cut_buffer", 1, raw);
    // These 1280 bytes skip EncodeSamples and are compressed as they stand.
    System::ArrayOf<uint8_t>* silence = System::ArrayOf<uint8_t>::New(1280);
    Save(voice + "/silence_payload", 0, Vector(PacketCodec::Compress(silence, 0, silence->GetLength())));
    return 0;
}
