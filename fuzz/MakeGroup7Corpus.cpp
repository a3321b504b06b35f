// Writes the seed corpus of the group-7 harness with the frame writer: whole parties (with a
// slot number outside 1-3 and with none), one member, departures, candidate lists of both kinds,
// the option and the result codes, invitations of three kinds and answer verdicts, each behind
// the selector byte of its message in the harness's list. Usage: make_group7_corpus <folder>.
#include "CorpusFile.h"

#include "tools/frames/FrameWriter.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
void Save(const std::string& folder, const char* name, uint8_t selector, const std::vector<uint8_t>& bytes)
{
    WriteSelectedCorpusFile(folder + "/" + name, selector, bytes);
}

void PutMember(FrameWriter& w, uint8_t slotNumber, uint32_t id, const std::u16string& name)
{
    w.PutByte(slotNumber).PutUInt32(id).PutFixedText(name, 16).PutByte(1).PutUInt16(5).PutByte(2);
    w.PutUInt16(300).PutUInt16(20).PutUInt16(1).PutByte(3).PutDouble(46000.25);
}

std::vector<uint8_t> Candidates(uint8_t kind)
{
    FrameWriter w;
    w.PutByte(1).PutByte(kind).PutByte(2);
    for (uint32_t id : {7101u, 7102u})
    {
        w.PutUInt32(id).PutFixedText(u"Brin", 16).PutByte(1).PutUInt16(14).PutUInt16(14).PutUInt16(0);
        if (kind == 1)
            w.PutByte(4);
    }
    return w.Body();
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: make_group7_corpus <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    FrameWriter party;
    party.PutByte(1).PutByte(3);
    PutMember(party, 1, 7001, u"Ayla");
    PutMember(party, 2, 7101, u"Brin");
    PutMember(party, 3, 7102, u"Cato");
    party.PutByte(0).PutByte(1);
    Save(folder, "party", 1, party.Body());
    FrameWriter outside;
    outside.PutByte(2).PutByte(2);
    PutMember(outside, 4, 7101, u"Brin");
    PutMember(outside, 0, 7102, u"Cato");
    outside.PutByte(3).PutByte(1);
    Save(folder, "party_outside", 1, outside.Body());
    Save(folder, "party_empty", 1, {0, 0, 2, 0});
    FrameWriter member;
    PutMember(member, 2, 7101, u"Brin");
    Save(folder, "member", 2, member.Body());
    Save(folder, "departure", 3, FrameWriter().PutByte(1).PutByte(2).PutUInt32(7101).PutText(u"Brin").Body());
    Save(folder, "candidates_1", 4, Candidates(1));
    Save(folder, "candidates_2", 4, Candidates(2));
    Save(folder, "leave", 5, {1});
    Save(folder, "invite_result", 0, {3});
    Save(folder, "apply_result", 7, {1});
    Save(folder, "invite_answer", 8, {2});
    Save(folder, "option", 9, {0, 5});
    Save(folder, "option_refused", 9, {1, 5});
    Save(folder, "state", 12, {1, 0});
    Save(folder, "reset", 0xFF, {7});
    // The invitations (selectors 13 and 14).
    auto invitation = [](uint8_t kind) {
        FrameWriter w;
        w.PutUInt32(901).PutUInt32(900).PutUInt32(7101).PutText(u"Brin").PutByte(kind);
        return w;
    };
    Save(folder, "invitation_party", 13, invitation(1).PutUInt16(4).Body());
    Save(folder, "invitation_choice", 13, invitation(3).PutUInt16(77).PutByte(1).PutText(u"Hall").Body());
    Save(folder, "invitation_plain", 13, invitation(2).Body());
    Save(folder, "verdict_text", 14, FrameWriter().PutByte(2).PutByte(2).PutText(u"Brin").PutUInt32(600).Body());
    Save(folder, "verdict_party", 14, FrameWriter().PutByte(1).PutByte(12).PutText(u"Brin").PutUInt32(600).PutUInt32(7101).Body());
    Save(folder, "verdict_code", 14, {2, 21, 0x58, 0x02, 0, 0});
    return 0;
}
