// CharacterNodeTable: the node tables of the hero templates, a plain singleton beside the data
// manager. A node table (by its 16-bit id) lists a template's nodes in table order; the node
// details are keyed by node key; the node table of a hero template is kept here by template id
// (the template rows carry no column for it). Each store replaces what it names (a null or
// empty list takes the table out). Filled by the demo data's writer and the test fixtures.
// Main thread only.
#pragma once

#include "game/framework/Singleton.h"
#include "platform/runtime/System/ArrayOf.h"

#include <cstdint>

namespace System::Collections::Generic
{
template <class K, class V>
class Dictionary;
} // namespace System::Collections::Generic

// One node of a node table: its row id, the slot (0..25) whose level it reads, its branch (the
// nodes of one branch in other slots are each other's alternatives), its key (what a
// character's learned entries hold), its maximum and required levels, and its value per level
// (level 1 at index 0; also the upgrade costs).
struct CharacterNode
{
    uint16_t rowId;
    uint8_t slot;
    uint8_t branch;
    uint16_t key;
    uint16_t maxLevel;
    uint16_t requiredLevel;
    System::ArrayOf<uint16_t>* levelValues;

    // Field by field (the level table by reference), as the collections compare values.
    bool operator==(const CharacterNode&) const = default;
    bool Equals(const CharacterNode& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<CharacterNode>& builder);
};

// The detail record of a node, by its key (zeroed for a key without one): its name and
// description texts, its type, the colour index of its name and type, and its icon number.
struct CharacterNodeDetail
{
    uint16_t key;
    uint32_t nameTextId;
    uint32_t descriptionTextId;
    uint8_t type;
    uint8_t colorIndex;
    uint16_t iconNumber;

    bool operator==(const CharacterNodeDetail&) const = default;
    bool Equals(const CharacterNodeDetail& other) const { return *this == other; }

    static void RegisterClass(Runtime::ClassBuilder<CharacterNodeDetail>& builder);
};

using CharacterNodeList = System::ArrayOf<CharacterNode>;

class CharacterNodeTable final : public Singleton<CharacterNodeTable>
{
public:
    CharacterNodeTable();

    void StoreNodeList(uint16_t tableId, CharacterNodeList* nodes);
    // The nodes of the table in table order; null when the table is absent.
    CharacterNodeList* GetNodeList(uint16_t tableId) const;
    void StoreNodeDetails(System::ArrayOf<CharacterNodeDetail>* details);
    CharacterNodeDetail GetNodeDetail(uint16_t key) const;
    void SetTemplateNodeTable(uint16_t templateId, uint16_t tableId);
    // 0 when the template has none.
    uint16_t GetTemplateNodeTable(uint16_t templateId) const;

    static void RegisterClass(Runtime::ClassBuilder<CharacterNodeTable>& builder);

private:
    System::Collections::Generic::Dictionary<uint16_t, CharacterNodeList*>* lists = nullptr;
    System::Collections::Generic::Dictionary<uint16_t, CharacterNodeDetail>* details = nullptr;
    System::Collections::Generic::Dictionary<uint16_t, uint16_t>* templateTables = nullptr;
};

// Registers the table's class and its records in the game's assembly; later calls do nothing.
void RegisterCharacterNodeTableClasses();
