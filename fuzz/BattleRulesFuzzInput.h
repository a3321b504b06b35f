// The input of the battle rules' harness, shared by the harness and its corpus writer: a stream
// of numbers (zeros once it runs out) holding the seed record, the random pages, skill rows,
// effect lists, statuses, the two sides' tactic conditions and the unit records' byte images
// (BattleUnitWriter's image). Ids of rows are taken into small ranges (1..16) so that the units'
// and rows' references meet them.
#pragma once

#include "tools/battle/BattleTableWriter.h"
#include "tools/battle/BattleUnitWriter.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Converts between a flat byte string and the tables and units of one battle. Read and Write walk
// the same sections in the same order and widths, and nothing but a count byte before each
// variable list marks where a section ends, so a field changed on one side alone shifts all that
// follows it. Reading reduces counts and row ids into range, so arbitrary bytes give a bounded
// input. Writing does not reduce them, so its caller must keep to the limits declared here.
struct BattleRulesFuzzInput
{
    // These maxima are also the moduli of the count bytes, so changing one makes existing inputs
    // decode differently.
    static constexpr size_t kMaxPages = 3;
    static constexpr size_t kMaxRows = 8;
    static constexpr size_t kMaxUnits = 8;

    uint8_t seed[3]{};
    std::vector<std::vector<uint8_t>> pages;
    std::vector<BattleSkillSpec> skills;
    std::vector<BattleEffectListSpec> effects;
    std::vector<BattleStatusSpec> statuses;
    std::vector<uint8_t> tactics[2];
    // Order matters: the rules harness puts unit k on side k % 2 at row index k / 2, so unit 5
    // goes to side 1, index 2.
    std::vector<std::vector<uint8_t>> units;

    // Values wrap: 0 and 16 both give 1, and 15 gives 16. Id 0 never results.
    static uint16_t RowId(uint16_t value) { return static_cast<uint16_t>(1 + value % 16); }
};

// Borrows the caller's buffer without copying it, so the buffer must outlive the reader. The
// offset is not rewound, so a second Read goes on where the first stopped.
class BattleRulesFuzzReader
{
public:
    BattleRulesFuzzReader(const uint8_t* data, size_t size) : m_Data(data), m_Size(size) {}

    BattleRulesFuzzInput Read()
    {
        BattleRulesFuzzInput in;
        for (uint8_t& b : in.seed)
            b = U8();
        // With a maximum of 3, a count byte of 3 gives three pages and 4 gives none.
        for (size_t n = U8() % (BattleRulesFuzzInput::kMaxPages + 1); n > 0; --n)
            in.pages.push_back(Bytes(100));
        for (size_t n = U8() % (BattleRulesFuzzInput::kMaxRows + 1); n > 0; --n)
        {
            BattleSkillSpec s{};
            s.id = BattleRulesFuzzInput::RowId(U16());
            s.category = U8();
            s.targetType = U8();
            s.pickMode = U8();
            s.areaShape = U8();
            s.conditionMask = U8();
            s.effectId = BattleRulesFuzzInput::RowId(U16());
            s.comboKind = U8();
            s.flags = U16();
            s.accuracy = U8();
            s.cost = U16();
            s.cooldown = U8();
            s.attackKind = U8();
            s.skillType = U8();
            in.skills.push_back(s);
        }
        for (size_t n = U8() % (BattleRulesFuzzInput::kMaxRows + 1); n > 0; --n)
        {
            BattleEffectListSpec list{BattleRulesFuzzInput::RowId(U16()), {}};
            // At most four entries; a list may also stay empty.
            for (size_t e = U8() % 5; e > 0; --e)
                list.entries.push_back({U8(), U16(), U16(), U16(), U16(), U16()});
            // A braced list evaluates its elements left to right, which keeps the fields in stream
            // order; plain function arguments would not promise that.
            in.effects.push_back(list);
        }
        for (size_t n = U8() % (BattleRulesFuzzInput::kMaxRows + 1); n > 0; --n)
            in.statuses.push_back({BattleRulesFuzzInput::RowId(U16()), U16(), U8(), U8(), U8(), U8(),
                                   BattleRulesFuzzInput::RowId(U16()), U16()});
        // The rules harness indexes these bytes up to BattleTacticRow::kFlagCount without checking
        // the size, so the length must not fall below that.
        for (std::vector<uint8_t>& tactic : in.tactics)
            tactic = Bytes(8);
        for (size_t n = U8() % (BattleRulesFuzzInput::kMaxUnits + 1); n > 0; --n)
            in.units.push_back(Bytes(BattleUnitWriter::kImageBytes));
        return in;
    }

private:
    // Past the end the offset stays put and counts read as 0, so a truncated input simply has no
    // further rows or units.
    uint8_t U8() { return m_Offset < m_Size ? m_Data[m_Offset++] : 0; }
    uint16_t U16() { return static_cast<uint16_t>(U8() | U8() << 8); }
    std::vector<uint8_t> Bytes(size_t count)
    {
        std::vector<uint8_t> bytes(count);
        for (uint8_t& b : bytes)
            b = U8();
        return bytes;
    }

    const uint8_t* m_Data;
    size_t m_Size;
    size_t m_Offset = 0;
};

// The writer's side of the same layout.
class BattleRulesFuzzWriter
{
public:
    std::vector<uint8_t> Write(const BattleRulesFuzzInput& in)
    {
        m_Bytes.clear();
        for (uint8_t b : in.seed)
            U8(b);
        // The size is written as it is: four pages would read back as none, and their bytes would
        // be taken for the next sections.
        U8(static_cast<uint8_t>(in.pages.size()));
        for (const std::vector<uint8_t>& page : in.pages)
            Bytes(page, 100);
        U8(static_cast<uint8_t>(in.skills.size()));
        for (const BattleSkillSpec& s : in.skills)
        {
            // Takes off the 1 that RowId adds, so the id must lie in 1..16; 17 would be stored as
            // 16 and come back as 1.
            U16(static_cast<uint16_t>(s.id - 1));
            for (uint8_t b : {s.category, s.targetType, s.pickMode, s.areaShape, s.conditionMask})
                U8(b);
            U16(static_cast<uint16_t>(s.effectId - 1));
            U8(s.comboKind);
            U16(s.flags);
            U8(s.accuracy);
            U16(s.cost);
            for (uint8_t b : {s.cooldown, s.attackKind, s.skillType})
                U8(b);
        }
        U8(static_cast<uint8_t>(in.effects.size()));
        for (const BattleEffectListSpec& list : in.effects)
        {
            U16(static_cast<uint16_t>(list.id - 1));
            U8(static_cast<uint8_t>(list.entries.size()));
            for (const BattleEffectSpec& e : list.entries)
            {
                U8(e.kind);
                for (uint16_t p : {e.p1, e.p2, e.p3, e.p4, e.p5})
                    U16(p);
            }
        }
        U8(static_cast<uint8_t>(in.statuses.size()));
        for (const BattleStatusSpec& s : in.statuses)
        {
            U16(static_cast<uint16_t>(s.id - 1));
            U16(s.duration);
            for (uint8_t b : {s.level, s.slot, s.mergeMode, s.replaceMode})
                U8(b);
            U16(static_cast<uint16_t>(s.effectListId - 1));
            U16(s.flags);
        }
        for (const std::vector<uint8_t>& tactic : in.tactics)
            Bytes(tactic, 8);
        U8(static_cast<uint8_t>(in.units.size()));
        for (const std::vector<uint8_t>& unit : in.units)
            Bytes(unit, BattleUnitWriter::kImageBytes);
        return m_Bytes;
    }

private:
    void U8(uint8_t b) { m_Bytes.push_back(b); }
    void U16(uint16_t v)
    {
        U8(static_cast<uint8_t>(v));
        U8(static_cast<uint8_t>(v >> 8));
    }
    // The stream holds no length for these blocks, so the width is forced: a three-byte tactic
    // gets five zeros, and bytes beyond count are dropped.
    void Bytes(const std::vector<uint8_t>& bytes, size_t count)
    {
        for (size_t i = 0; i < count; ++i)
            U8(i < bytes.size() ? bytes[i] : 0);
    }

    std::vector<uint8_t> m_Bytes;
};
