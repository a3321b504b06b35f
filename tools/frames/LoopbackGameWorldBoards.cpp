// The loopback world's leaderboards (15/102): every board lists the same places of the world's
// players, the character among them, from the first place asked; the character's own entry
// follows the list.
#include "tools/frames/FrameWriter.h"
#include "tools/frames/LoopbackGameWorld.h"
#include "tools/frames/WorldBodyReader.h"

#include <string>

namespace
{
// Place 0 asks from the first place too.
size_t FirstBoardIndex(uint16_t firstPlace)
{
    // Places count from 1 and indexes from 0, so place 5 gives index 4. Without the test, place 0
    // would wrap to a huge index and the page would come out empty.
    return firstPlace <= 1 ? 0 : firstPlace - 1u;
}

// The place is passed in because an entry doesn't hold one: it follows from the position in the
// list. The listed entries and the character's own entry share this layout.
void PutBoardEntry(FrameWriter& w, const LoopbackGameWorld::WorldBoardEntry& entry, int16_t place)
{
    w.PutUInt32(entry.id).PutInt16(place).PutInt16(entry.level).PutInt16(0).PutByte(0);
    w.PutUInt32(entry.score).PutUInt32(entry.power).PutUInt64(0).PutText(entry.name);
}
} // namespace

std::vector<LoopbackGameWorld::WorldBoardEntry> LoopbackGameWorld::BoardEntries(uint32_t characterId, const std::u16string& name,
                                                                                uint16_t level)
{
    // The order here is the ranking: nothing sorts by score, so a new row must be put where its
    // score belongs, and the insertion index below moved if it lands above the character.
    std::vector<WorldBoardEntry> entries = {
        {static_cast<uint32_t>(kBattleOpponentId), u"Rook", 58, 98200, 41200},
        {kPartyFixtureIds[0], u"Brin", 55, 91450, 38800},
        {kPartyFixtureIds[1], u"Cato", 51, 86300, 35100},
        {8801, u"Dunmore", 47, 80120, 33900},
        {8802, u"Elspeth", 44, 74890, 30450},
        {8803, u"Fennick", 40, 69030, 28760},
        {8804, u"Greer", 37, 61500, 25110},
        {8805, u"Halden", 33, 55275, 22900},
        {8806, u"Isolde", 29, 48800, 20050},
        {8807, u"Jory", 25, 41960, 17300},
        {8808, u"Kestrel", 21, 36220, 15480},
    };
    // The character between the ninth and the tenth place, at the world's level.
    entries.insert(entries.begin() + 9, WorldBoardEntry{characterId, name, static_cast<int16_t>(level), 44100, 18900});
    // Twelve entries leave here. The character's 44100 sits at index 9, place 10, after Isolde's
    // 48800, which moves Jory to place 11 and Kestrel to 12.
    return entries;
}

std::vector<uint8_t> LoopbackGameWorld::BoardPageBody(uint8_t kind, uint16_t board, uint16_t firstPlace,
                                                      const std::vector<WorldBoardEntry>& entries, uint32_t characterId)
{
    FrameWriter w;
    w.PutByte(kind).PutUInt16(board);
    const size_t first = FirstBoardIndex(firstPlace);
    // A first place past the end gets a count of 0 and the body stops there, without the own
    // entry. This also keeps the subtraction below from wrapping.
    if (first >= entries.size())
        return w.PutByte(0).Body();
    // From place 5 of twelve entries, first is 4 and 8 entries follow, places 5 to 12.
    w.PutByte(static_cast<uint8_t>(entries.size() - first));
    for (size_t i = first; i < entries.size(); ++i)
        PutBoardEntry(w, entries[i], static_cast<int16_t>(i + 1));
    // The character's own entry after the list (a place of 0 when it holds none).
    w.PutByte(0);
    // The search covers the whole list, not just the page, so a page from place 12 still ends with
    // the character's true place of 10.
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].id == characterId)
        {
            PutBoardEntry(w, entries[i], static_cast<int16_t>(i + 1));
            return w.Body();
        }
    PutBoardEntry(w, WorldBoardEntry{characterId, u"", 0, 0, 0}, 0);
    return w.Body();
}

LoopbackGameWorld::Frames LoopbackGameWorld::BoardRequest(const LoopbackGameServer::ReceivedFrame& request)
{
    WorldBodyReader body(request.body);
    const uint8_t kind = body.Byte();
    const uint16_t board = body.UInt16();
    const uint16_t firstPlace = body.UInt16();
    // The three reads take 1 + 2 + 2 bytes; any other length is refused without a reply.
    if (body.IsShort() || request.body.size() != 5)
    {
        Log("15/102 board: refused (" + std::to_string(request.body.size()) + " bytes)");
        return {};
    }
    GameWorldConfig config;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        config = m_Config;
    }
    const uint32_t character = static_cast<uint32_t>(config.characterId);
    const std::vector<WorldBoardEntry> entries = BoardEntries(character, WidenName(config.character), config.level);
    // Worked out as in BoardPageBody so that the log names the count the page really holds.
    const size_t first = FirstBoardIndex(firstPlace);
    const size_t listed = first < entries.size() ? entries.size() - first : 0;
    Log("15/102 board " + std::to_string(board) + " from " + std::to_string(firstPlace) + ": " + std::to_string(listed) +
        " entries");
    return {FrameWriter::Frame(15, 102, BoardPageBody(kind, board, firstPlace, entries, character))};
}

void LoopbackGameWorld::InstallBoardRules()
{
    m_Server.SetReplyRule(15, 102, [this](const LoopbackGameServer::ReceivedFrame& request) { return BoardRequest(request); });
    m_Installed.emplace_back(15, 102);
}
