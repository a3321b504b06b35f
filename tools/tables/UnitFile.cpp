/*
 * Parses a line-based text description of one unit into a UnitFileContent. UnitFile::Parse strips
 * comments, splits each line into words and passes them to ParseLine, which picks a branch by the
 * first word and leaves item details to ParseItem. Each number goes through Number for its range
 * check before it is narrowed to a field's type. The first bad line ends the parse, and its reason
 * travels back through why into the error text with the line number.
 */
#include "tools/tables/UnitFile.h"

#include "game/data/AttributeCalc.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace
{
constexpr size_t kMaxFileBytes = 64 * 1024;
constexpr size_t kMaxSkills = 255;
constexpr size_t kMaxItemValues = 16;

// Accepts a whole word as a decimal number within low to high, both included. The end pointer
// check rejects trailing characters such as "12x", and errno catches values too large for long
// long. value may already be overwritten when the result is false.
bool Number(const std::string& word, long long low, long long high, long long& value)
{
    // Twenty characters are enough for the longest long long, sign included.
    if (word.empty() || word.size() > 20)
        return false;
    char* end = nullptr;
    errno = 0;
    value = std::strtoll(word.c_str(), &end, 10);
    return errno == 0 && end == word.c_str() + word.size() && value >= low && value <= high;
}

// Reads "<id> <level> <factor> [values ...] [gems c:v ...]" from words[first...].
bool ParseItem(const std::vector<std::string>& words, size_t first, ItemRecord& item, std::string& why)
{
    long long id = 0, level = 0, factor = 0;
    if (words.size() < first + 3 || !Number(words[first], 0, 65535, id) || !Number(words[first + 1], 0, 255, level) ||
        !Number(words[first + 2], 0, 255, factor))
    {
        why = "expected <id> <level> <factor>";
        return false;
    }
    // Both lists are gathered here first, so a bad word returns before item is touched and the
    // final array lengths are known.
    std::vector<uint16_t> values;
    std::vector<AttributeBonusEntry> gems;
    // Mode 0 means no list keyword yet, so a number straight after the factor is an error. A
    // keyword may come again, and its list then goes on growing.
    int mode = 0;
    for (size_t i = first + 3; i < words.size(); ++i)
    {
        const std::string& word = words[i];
        if (word == "values" || word == "gems")
        {
            mode = word == "values" ? 1 : 2;
            continue;
        }
        long long a = 0, b = 0;
        const size_t colon = word.find(':');
        // A word that does not fit the current list, or would be its seventeenth entry, falls
        // through to the error. In gems mode "3:120" becomes code 3 with value 120.
        if (mode == 1 && Number(word, 0, 65535, a) && values.size() < kMaxItemValues)
            values.push_back(static_cast<uint16_t>(a));
        else if (mode == 2 && colon != std::string::npos && Number(word.substr(0, colon), 0, 255, a) &&
                 Number(word.substr(colon + 1), 0, 65535, b) && gems.size() < kMaxItemValues)
            gems.push_back({static_cast<uint8_t>(a), static_cast<uint16_t>(b)});
        else
        {
            why = "bad item value or gem: " + word;
            return false;
        }
    }
    item.itemId = static_cast<uint16_t>(id);
    item.level = static_cast<uint8_t>(level);
    item.factorIndex = static_cast<uint8_t>(factor);
    item.values = System::ArrayOf<uint16_t>::New(static_cast<int32_t>(values.size()));
    for (size_t i = 0; i < values.size(); ++i)
        item.values->At(static_cast<int32_t>(i)) = values[i];
    item.gems = System::ArrayOf<AttributeBonusEntry>::New(static_cast<int32_t>(gems.size()));
    for (size_t i = 0; i < gems.size(); ++i)
        item.gems->At(static_cast<int32_t>(i)) = gems[i];
    return true;
}

// The index must be 0 to 6; nothing is checked here, so the caller does it first.
AttributeBonus* Block(UnitSources& sources, long long index)
{
    AttributeBonus* blocks[7] = {&sources.block0, &sources.block1, &sources.block2, &sources.block3,
                                 &sources.block4, &sources.block5, &sources.block6};
    return blocks[index];
}

// Handles one statement; w must hold at least one word. Skills and haveUnit live in the caller
// because they span lines. In each branch the word count is tested before any w[n] is read, and
// short-circuiting keeps those reads in bounds.
bool ParseLine(const std::vector<std::string>& w, UnitFileContent& c, std::vector<ShortPairEntry>& skills,
               bool& haveUnit, std::string& why)
{
    const std::string& verb = w[0];
    long long a[5] = {};
    if (verb == "unit")
    {
        if (haveUnit || w.size() != 6 || !Number(w[1], 0, 65535, a[0]) || !Number(w[2], 0, 255, a[1]) ||
            !Number(w[3], 0, 255, a[2]) || !Number(w[4], 0, 65535, a[3]) || !Number(w[5], 0, 255, a[4]))
        {
            why = haveUnit ? "a second unit line" : "expected unit <id> <kind> <grade> <level> <stage>";
            return false;
        }
        haveUnit = true;
        c.unit.id = static_cast<uint16_t>(a[0]);
        c.unit.kind = static_cast<uint8_t>(a[1]);
        c.unit.grade = static_cast<uint8_t>(a[2]);
        c.unit.level = static_cast<uint16_t>(a[3]);
        c.unit.stage = static_cast<uint8_t>(a[4]);
        return true;
    }
    if (verb == "points")
    {
        for (int i = 0; i < 5; ++i)
        {
            if (w.size() != 6 || !Number(w[i + 1], 0, 65535, a[i]))
            {
                why = "expected points <p1> <p2> <p3> <p4> <p5>";
                return false;
            }
        }
        // Statements may come in any order, so points can precede the unit line; a second points
        // line replaces the first.
        c.unit.ownPoints = {static_cast<uint16_t>(a[0]), static_cast<uint16_t>(a[1]), static_cast<uint16_t>(a[2]),
                            static_cast<uint16_t>(a[3]), static_cast<uint16_t>(a[4])};
        return true;
    }
    if (verb == "skill")
    {
        if (w.size() != 3 || !Number(w[1], 0, 65535, a[0]) || !Number(w[2], 0, 65535, a[1]) || skills.size() >= kMaxSkills)
        {
            why = "expected skill <id> <level> (at most 255 skills)";
            return false;
        }
        skills.push_back({static_cast<uint16_t>(a[0]), static_cast<uint16_t>(a[1])});
        return true;
    }
    if (verb == "item")
    {
        if (w.size() < 2 || !Number(w[1], 0, UnitSources::kEquipmentCount - 1, a[0]))
        {
            why = "expected item <position 0-9> ...";
            return false;
        }
        return ParseItem(w, 2, c.sources.equipment->At(static_cast<int32_t>(a[0])), why);
    }
    if (verb == "special")
        return ParseItem(w, 1, c.sources.special, why);
    if (verb == "position" || verb == "mask" || verb == "addend")
    {
        const long long high = verb == "addend" ? 65535 : 255;
        if (w.size() != 2 || !Number(w[1], 0, high, a[0]))
        {
            why = "expected " + verb + " <number up to " + std::to_string(high) + ">";
            return false;
        }
        if (verb == "position")
            c.sources.position = static_cast<uint8_t>(a[0]);
        else if (verb == "mask")
            c.final.unlockMask = static_cast<uint8_t>(a[0]);
        else
            c.sources.combatPowerAddend = static_cast<uint16_t>(a[0]);
        return true;
    }
    if (verb == "block")
    {
        // The range spans both signed and unsigned 32-bit values, so a value can be written either
        // way.
        if (w.size() != 4 || !Number(w[1], 0, 6, a[0]) || !Number(w[2], 0, 255, a[1]) ||
            !Number(w[3], -2147483648ll, 4294967295ll, a[2]))
        {
            why = "expected block <0-6> <code> <value>";
            return false;
        }
        // Going through uint32_t keeps the low 32 bits: -1 and 4294967295 both arrive as -1.
        AttributeCalc::AddToBonus(static_cast<int32_t>(a[1]), static_cast<int32_t>(static_cast<uint32_t>(a[2])),
                                  *Block(c.sources, a[0]));
        return true;
    }
    why = "unknown statement: " + verb;
    return false;
}
} // namespace

// Returns true only when every statement parsed and a unit line was seen. An oversized text leaves
// content untouched, but later failures leave it reset and partly filled, so callers should use it
// only on success.
bool UnitFile::Parse(const std::string& text, UnitFileContent& content, std::string& error)
{
    if (text.size() > kMaxFileBytes)
    {
        error = "file larger than 64 KiB";
        return false;
    }
    content = UnitFileContent{};
    // Init has to run before the loop, because item lines write into sources.equipment.
    content.sources.Init(0);
    content.final.equipment = content.sources.equipment;
    std::vector<ShortPairEntry> skills;
    bool haveUnit = false;
    std::istringstream lines(text);
    std::string line;
    // Blank and comment lines count too, so the number in an error matches the line in the text.
    for (int32_t number = 1; std::getline(lines, line); ++number)
    {
        const size_t hash = line.find('#');
        if (hash != std::string::npos)
            line.erase(hash);
        std::istringstream words(line);
        std::vector<std::string> w;
        for (std::string word; words >> word;)
            w.push_back(word);
        // Skipping empty lines also guarantees ParseLine its first word.
        if (w.empty())
            continue;
        std::string why;
        if (!ParseLine(w, content, skills, haveUnit, why))
        {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
    }
    if (!haveUnit)
    {
        error = "no unit line";
        return false;
    }
    // The array's length is set when it is created, so it is made once all skill lines are read;
    // with none, it has length 0.
    content.unit.skills = System::ArrayOf<ShortPairEntry>::New(static_cast<int32_t>(skills.size()));
    for (size_t i = 0; i < skills.size(); ++i)
        content.unit.skills->At(static_cast<int32_t>(i)) = skills[i];
    return true;
}
