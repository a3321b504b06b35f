// Writes the seed corpus of the network-state harness: state messages made by the state packer
// itself, with and without history, for a few value patterns (bools and floats).
#include "engine/modules/network/StatePacker.h"
#include "platform/kits/network/NetworkBitStream.h"
#include "fuzz/CorpusFile.h"

#include <cstdint>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    const std::string folder = argv[1];
    int written = 0;
    // Bits 0 to 6 choose the type of each value, set for a float and clear for a bool: 0x00 is all
    // bools, 0x7F all floats, and the other two alternate in opposite phase.
    for (uint8_t pattern : {uint8_t(0x00), uint8_t(0x7F), uint8_t(0x2A), uint8_t(0x55)})
        for (bool history : {false, true})
        {
            // The earlier state is eight floats, 0 to 1.75 in steps of 0.25, as 32 raw bytes.
            std::vector<uint8_t> previous;
            for (int i = 0; i < 8; ++i)
            {
                const float value = 0.25f * float(i);
                const auto* bytes = reinterpret_cast<const uint8_t*>(&value);
                previous.insert(previous.end(), bytes, bytes + 4);
            }
            NetworkBitStream stream;
            std::vector<uint8_t> state;
            // A null state pointer is what makes the plain variant; the earlier state is passed in
            // both.
            StatePacker writer(stream, history ? &state : nullptr, previous.data(), int32_t(previous.size()), false);
            for (int i = 0; i < 48; ++i)
            {
                // The pattern repeats every seven values: with 0x2A, i = 8 tests bit 1 and writes
                // the float 4.0.
                if ((pattern >> (i % 7)) & 1)
                {
                    float value = float(i) * 0.5f;
                    writer.Serialize(value, 0.01f);
                }
                else
                {
                    bool flag = (i % 3) == 0;
                    writer.Serialize(flag);
                }
            }
            // Pattern and history flag share the first byte, so 0x7F with history gives 0xFF. The
            // length byte holds 32 here and could not express more than 255.
            std::vector<uint8_t> input = {uint8_t((pattern << 1) | (history ? 1 : 0)), uint8_t(previous.size())};
            input.insert(input.end(), previous.begin(), previous.end());
            input.insert(input.end(), stream.GetBytes().begin(), stream.GetBytes().end());
            if (!WriteCorpusFile(folder + "/pattern" + std::to_string(pattern) + (history ? "_history" : "_plain"),
                                 input))
                return 1;
            ++written;
        }
    return written > 0 ? 0 : 1;
}
