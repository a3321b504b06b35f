// BattleRecordStore: the battle log's store, a component singleton kept across scene loads by
// itself (Awake): the unit records of the battle as received (A) and those of the extra message (B),
// the server's text lines, one text per resolved action, and the line with the battle's seed.
// ClearAll empties the lists at the end of a wave and keeps the seed text. Main thread.
#pragma once

#include "game/data/records/BattleUnitState.h"
#include "game/framework/MonoSingleton.h"

#include <cstdint>

struct sFightInfo;

// A kept unit record; entries compare by their bytes.
struct StoredUnitRecord
{
    BattleUnitState record;

    bool Equals(const StoredUnitRecord& other) const;
    // The record (with its name and slot list): arrays of kept records are scanned.
    static void RegisterClass(Runtime::ClassBuilder<StoredUnitRecord>& builder)
    {
        builder.Field("record", &StoredUnitRecord::record);
    }
};

namespace System::Collections::Generic
{
template <class T>
class List;
}

class BattleRecordStore final : public MonoSingleton<BattleRecordStore>
{
public:
    template <class T>
    using List = System::Collections::Generic::List<T>;

    BattleRecordStore();

    // The store's game object is kept across scene loads.
    void Awake();

    void AddTextLine(System::String* text);
    void AddUnitRecord(const BattleUnitState& record);
    void AddUnitRecordB(const BattleUnitState& record);
    void ClearAll();
    void OnBattleReply() {}
    // Appends the action's text: per action its actor side + 1, slot + 1, HP, energy word,
    // tactic id and skill id; per target its side + 1, slot + 1, HP and the low 16 bits of its
    // damage; then the generator state as position, table index, step.
    void FormatAction(const sFightInfo& info);

    List<System::String*>* GetTextLinesA() const { return textLinesA; }
    List<System::String*>* GetTextLinesB() const { return textLinesB; }
    List<StoredUnitRecord>* GetUnitRecordsA() const { return unitRecordsA; }
    List<StoredUnitRecord>* GetUnitRecordsB() const { return unitRecordsB; }
    System::String* GetSeedText() const { return seedText; }
    void SetSeedText(System::String* text) { seedText = text; }

    static void RegisterClass(Runtime::ClassBuilder<BattleRecordStore>& builder);

private:
    List<System::String*>* textLinesA = nullptr;
    List<System::String*>* textLinesB = nullptr;
    List<StoredUnitRecord>* unitRecordsA = nullptr;
    List<StoredUnitRecord>* unitRecordsB = nullptr;
    System::String* seedText = nullptr;
};
