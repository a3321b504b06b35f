// Writes the seeds of fuzz_session_replies into the folder given: the loopback world's group-1
// replies (login with the player's base data, no character, refused; creation; quick account;
// clock; probe; start choice) in the session states that meet them, each behind its two choice
// bytes, and world files from the world file's writer behind 0xF8.
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameWorld.h"

#include <cstdio>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
// The index of each subtype in the harness's table.
uint8_t IndexOf(uint8_t subtype)
{
    const uint8_t subtypes[] = {5, 8, 10, 19, 50, 51, 60, 68, 71, 72, 73, 78, 80, 86, 99, 100, 101};
    for (uint8_t i = 0; i < sizeof(subtypes); ++i)
        if (subtypes[i] == subtype)
            return i;
    return 0;
}

bool Write(const std::string& folder, const std::string& name, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(folder + "/" + name, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

bool Reply(const std::string& folder, const std::string& name, uint8_t state, uint8_t subtype,
           const std::vector<uint8_t>& body)
{
    std::vector<uint8_t> bytes = {state, IndexOf(subtype)};
    bytes.insert(bytes.end(), body.begin(), body.end());
    return Write(folder, name, bytes);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make_session_replies_corpus <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    bool ok = Reply(folder, "login_player", 1, 71, LoopbackGameWorld::LoginReplyBody(7001, u"Ayla", 46000.5));
    ok = ok && Reply(folder, "login_unasked", 0, 71, LoopbackGameWorld::LoginReplyBody(666, u"Intruder", 1.0));
    ok = ok && Reply(folder, "login_no_character", 3, 71, FrameWriter().PutByte(3).Body());
    ok = ok && Reply(folder, "login_refused", 1, 71, FrameWriter().PutByte(9).Body());
    ok = ok && Reply(folder, "created", 2, 72, FrameWriter().PutByte(1).Body());
    ok = ok && Reply(folder, "quick_account", 3, 80,
                     FrameWriter().PutByte(1).PutText(u"guest_1").PutText(u"pw-7919").PutByte(1).Body());
    ok = ok && Reply(folder, "clock", 2, 99, FrameWriter().PutDouble(46000.5).Body());
    ok = ok && Reply(folder, "probe", 0, 50, FrameWriter().PutUInt16(298).Body());
    ok = ok && Reply(folder, "start_choice", 2, 78, FrameWriter().PutByte(2).Body());
    GameWorldConfig config;
    const std::string plain = WriteGameWorld(config);
    config.password = "pw";
    config.created = true;
    config.wrongAccount = true;
    const std::string full = WriteGameWorld(config);
    for (const auto& [name, text] : {std::pair<std::string, std::string>{"world_default", plain}, {"world_full", full}})
    {
        std::vector<uint8_t> bytes = {0xF8};
        bytes.insert(bytes.end(), text.begin(), text.end());
        ok = ok && Write(folder, name, bytes);
    }
    if (!ok)
    {
        std::fprintf(stderr, "make_session_replies_corpus: cannot write into %s\n", folder.c_str());
        return 1;
    }
    return 0;
}
