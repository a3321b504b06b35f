// The Dictionary and List instances that hold the data manager's tables, compiled once. In the
// sanitizer build an instance with its class registration (method thunks, entry and interface
// classes) takes most of a second to compile. A source that includes this header calls the
// members declared extern below instead of compiling its own copies; DataMgrDictionaries<n>.cpp
// and DataMgrLists<n>.cpp each compile one group of instances, as units of their own
// (CMakeLists.txt). A new instance that the data manager's sources use joins the smallest
// group; a source without this header compiles its own copies.
#pragma once

#include "game/data/records/ActionTimingRow.h"
#include "game/data/records/ActivityRow.h"
#include "game/data/records/ActorRow.h"
#include "game/data/records/ArrivalPoint.h"
#include "game/data/records/AttributeSetRow.h"
#include "game/data/records/BattleTacticRow.h"
#include "game/data/records/BattleTeamRow.h"
#include "game/data/records/BattleUnitRow.h"
#include "game/data/records/BonusEffectRow.h"
#include "game/data/records/BonusSetRow.h"
#include "game/data/records/CatalogRow.h"
#include "game/data/records/CategoryListRow.h"
#include "game/data/records/CategoryRow.h"
#include "game/data/records/CharacterRow.h"
#include "game/data/records/ClassAttributeRow.h"
#include "game/data/records/CombinationRow.h"
#include "game/data/records/ComboBonusRow.h"
#include "game/data/records/ConditionRow.h"
#include "game/data/records/DialogueRow.h"
#include "game/data/records/EncounterZoneRow.h"
#include "game/data/records/EnumEntryRow.h"
#include "game/data/records/EventScript.h"
#include "game/data/records/ExchangeRow.h"
#include "game/data/records/GuidePageRow.h"
#include "game/data/records/GuideStepRow.h"
#include "game/data/records/HeroStepRow.h"
#include "game/data/records/ItemPackRow.h"
#include "game/data/records/KeyedListRow.h"
#include "game/data/records/LoadingScreenRow.h"
#include "game/data/records/ManagerListRow.h"
#include "game/data/records/MapPropRow.h"
#include "game/data/records/MapSequence.h"
#include "game/data/records/MapUnitPlacementRow.h"
#include "game/data/records/MapUnitRow.h"
#include "game/data/records/MemberGroupEntry.h"
#include "game/data/records/MemberSetRow.h"
#include "game/data/records/ModelRow.h"
#include "game/data/records/NumberedListRow.h"
#include "game/data/records/OwnedTemplateRow.h"
#include "game/data/records/PagePanelRow.h"
#include "game/data/records/ParamSetRow.h"
#include "game/data/records/PatternRow.h"
#include "game/data/records/ProgressStepRow.h"
#include "game/data/records/RandomSequenceRow.h"
#include "game/data/records/RechargeProductRow.h"
#include "game/data/records/ScenePointRow.h"
#include "game/data/records/ServerRow.h"
#include "game/data/records/ShortPairRecord.h"
#include "game/data/records/SkillEffectRow.h"
#include "game/data/records/SkillRow.h"
#include "game/data/records/RewardRecord.h"
#include "game/data/records/SlotLayoutRow.h"
#include "game/data/records/StageRow.h"
#include "game/data/records/StatusEffectRow.h"
#include "game/data/records/TaskRow.h"
#include "game/data/records/TemplateLevelRow.h"
#include "game/data/records/TextVoiceRow.h"
#include "game/data/records/TimedEventRow.h"
#include "game/data/records/TitleRow.h"
#include "game/data/records/ToggleSetEntry.h"
#include "game/data/records/UnlockEntryRow.h"
#include "game/data/records/UpgradeCostRow.h"
#include "game/data/tables/ForbiddenWordRow.h"
#include "game/data/tables/ItemRow.h"
#include "game/data/tables/MapRow.h"
#include "game/data/tables/MapSceneRow.h"
#include "game/data/tables/PlayerLevelRow.h"
#include "game/data/tables/DataTable21Object.h"
#include "platform/runtime/ClassOf.h"
#include "platform/runtime/System/Collections/Generic/Dictionary.h"
#include "platform/runtime/System/Collections/Generic/List.h"
#include "platform/runtime/System/String.h"

#include <cstdint>

namespace DataMgrCollections
{
// One row of the route matrix, arrival ids by target id (a name without a comma, for the lists
// below).
using RouteRow = System::Collections::Generic::Dictionary<uint16_t, uint16_t>;
} // namespace DataMgrCollections

// The instances by group: Dictionary<K, V> as X(K, V), List<T> as X(T).
#define NUVRA_DATA_MGR_DICTIONARIES_1(X)                             \
    X(uint8_t, BonusEffectRow)                                       \
    X(uint8_t, BonusSetRow)                                          \
    X(uint8_t, CategoryRow)                                          \
    X(uint8_t, ComboBonusRow)                                        \
    X(uint8_t, EnumEntryRow)                                         \
    X(uint8_t, ManagerListRow)                                       \
    X(uint8_t, MemberGroupEntry)                                     \
    X(uint8_t, PagePanelRow)                                         \
    X(uint8_t, RechargeProductRow)                                   \
    X(uint8_t, SlotLayoutRow)                                        \
    X(uint8_t, ToggleSetEntry)                                       \
    X(uint8_t, UpgradeCostRow)                                       \
    X(uint8_t, uint32_t)                                             \
    X(uint8_t, System::Collections::Generic::List<NumberedListRow>*) \
    X(uint8_t, System::Collections::Generic::List<UnlockEntryRow>*)  \
    X(int32_t, ActionTimingRow)                                      \
    X(int32_t, DataTable21Object*)

// ShortPairEntry is the one key in the dictionary groups that is not a plain integer, so it has to
// offer whatever Dictionary asks of a key type. TotalBonusRow, ChapterRewardRow, ChapterStageRow
// and BattleRow have no include of their own name; they must be declared through one of the
// headers above, or the expansion at the end of this header does not compile. The System::String*
// table stores pointers, so reading a value copies the pointer and not the text.
#define NUVRA_DATA_MGR_DICTIONARIES_2(X) \
    X(int32_t, EventScript)              \
    X(int32_t, RandomSequenceRow)        \
    X(int32_t, TotalBonusRow)            \
    X(ShortPairEntry, EncounterZoneRow)  \
    X(uint32_t, ActivityRow)             \
    X(uint32_t, BattleTacticRow)         \
    X(uint32_t, ChapterRewardRow)        \
    X(uint32_t, ChapterStageRow)         \
    X(uint32_t, DialogueRow)             \
    X(uint32_t, MapSceneRow)             \
    X(uint32_t, StageRow)                \
    X(uint32_t, TextVoiceRow)            \
    X(uint32_t, System::String*)         \
    X(uint16_t, ActorRow)                \
    X(uint16_t, ArrivalPoint)            \
    X(uint16_t, AttributeSetRow)         \
    X(uint16_t, BattleRow)

// These tables hold their rows by value, and Get returns V, not a reference: a change to the
// returned row stays in the caller's copy until Set writes it back. The key type is part of the
// instance. Dictionary<uint16_t, CatalogRow> is covered here, but Dictionary<uint32_t, CatalogRow>
// would be another type, which no extern declaration covers and which each source using it would
// compile for itself.
#define NUVRA_DATA_MGR_DICTIONARIES_3(X) \
    X(uint16_t, BattleTeamRow)           \
    X(uint16_t, BattleUnitRow)           \
    X(uint16_t, CatalogRow)              \
    X(uint16_t, CategoryListRow)         \
    X(uint16_t, CharacterRow)            \
    X(uint16_t, ClassAttributeRow)       \
    X(uint16_t, CombinationRow)          \
    X(uint16_t, ConditionRow)            \
    X(uint16_t, ExchangeRow)             \
    X(uint16_t, FeatureListRow)          \
    X(uint16_t, ForbiddenWordRow)        \
    X(uint16_t, GuidePageRow)            \
    X(uint16_t, GuideStepRow)            \
    X(uint16_t, HeroStepRow)             \
    X(uint16_t, ItemListRow)             \
    X(uint16_t, ItemPackRow)             \
    X(uint16_t, RewardRecord)

// With 16 entries, this group and the next are the smallest of the dictionary groups; the first
// three have 17. An entry belongs in one group only, since a program may hold just one explicit
// instantiation definition of a given member. Each line but the last ends in a backslash, so an
// entry added at the bottom needs one put on the line before it.
#define NUVRA_DATA_MGR_DICTIONARIES_4(X) \
    X(uint16_t, ItemRow)                 \
    X(uint16_t, LoadingScreenRow)        \
    X(uint16_t, MapCellRow)              \
    X(uint16_t, MapPointRow)             \
    X(uint16_t, MapPropRow)              \
    X(uint16_t, MapRow)                  \
    X(uint16_t, MapSequence)             \
    X(uint16_t, MapUnitPlacementRow)     \
    X(uint16_t, MapUnitRow)              \
    X(uint16_t, MemberSetRow)            \
    X(uint16_t, ModelRow)                \
    X(uint16_t, NoticeTextRow)           \
    X(uint16_t, OwnedTemplateRow)        \
    X(uint16_t, PairSetRow)              \
    X(uint16_t, ParamSetRow)             \
    X(uint16_t, PatternRow)

// The last entry is the route matrix: the outer key selects a RouteRow, and the target id selects
// the arrival id in it. Written out, the value type would be Dictionary<uint16_t, uint16_t>*, and
// the preprocessor, which does not treat angle brackets as grouping, would split it at the comma
// and hand X three arguments instead of two. List<KeyedListRow>* has no comma and needs no alias.
// The entry X(uint16_t, uint16_t) covers the RouteRow instance itself; the pointer entry covers
// only the outer table.
#define NUVRA_DATA_MGR_DICTIONARIES_5(X)                           \
    X(uint16_t, PlayerLevelRow)                                    \
    X(uint16_t, ProgressStepRow)                                   \
    X(uint16_t, RandomNameRow)                                     \
    X(uint16_t, ScenePointRow)                                     \
    X(uint16_t, SkillEffectRow)                                    \
    X(uint16_t, SkillRow)                                          \
    X(uint16_t, StatusEffectRow)                                   \
    X(uint16_t, TacticSwitchRow)                                   \
    X(uint16_t, TaskRow)                                           \
    X(uint16_t, TemplateLevelRow)                                  \
    X(uint16_t, TimedEventRow)                                     \
    X(uint16_t, TitleRow)                                          \
    X(uint16_t, UnitFactorRow)                                     \
    X(uint16_t, uint16_t)                                          \
    X(uint16_t, System::Collections::Generic::List<KeyedListRow>*) \
    X(uint16_t, DataMgrCollections::RouteRow*)

// A list entry stands apart from a dictionary entry for the same row. ActorRow, for example, is in
// dictionary group 2 for Dictionary<uint16_t, ActorRow> and here for List<ActorRow>; neither entry
// brings in the other. Explicit instantiation compiles each named member even if nothing calls it,
// so a type added here must support all of them, including what IndexOf, Contains and Remove need
// to match an element.
#define NUVRA_DATA_MGR_LISTS_1(X) \
    X(ActivityRow)                \
    X(ActorRow)                   \
    X(BattleTacticRow)            \
    X(BattleTeamRow)              \
    X(BattleUnitRow)              \
    X(BonusEffectRow)             \
    X(CatalogRow)                 \
    X(CategoryListRow)            \
    X(CategoryRow)                \
    X(ChapterStageRow)            \
    X(CharacterRow)               \
    X(ClassAttributeRow)          \
    X(CombinationRow)             \
    X(ComboBonusRow)              \
    X(ConditionRow)               \
    X(DialogueRow)                \
    X(EnumEntryRow)               \
    X(EventScript)                \
    X(ExchangeRow)

// KeyedListRow and NumberedListRow are listed because dictionary tables hold pointers to lists of
// them: List<KeyedListRow>* in dictionary group 5 and List<NumberedListRow>* in group 1. Those
// dictionary entries instantiate the table around the pointer, not the list it points to, so
// without the entries here the members of the inner lists would be compiled in each source that
// uses them.
#define NUVRA_DATA_MGR_LISTS_2(X) \
    X(FeatureListRow)             \
    X(ForbiddenWordRow)           \
    X(GuidePageRow)               \
    X(GuideStepRow)               \
    X(HeroStepRow)                \
    X(ItemRow)                    \
    X(KeyedListRow)               \
    X(LoadingScreenRow)           \
    X(ManagerListRow)             \
    X(MapRow)                     \
    X(MapUnitPlacementRow)        \
    X(MapUnitRow)                 \
    X(MemberSetRow)               \
    X(NoticeRow)                  \
    X(NoticeTextRow)              \
    X(NumberedListRow)            \
    X(OwnedTemplateRow)           \
    X(PagePanelRow)

// The last two entries are lists whose elements are themselves pointers to lists. UnlockEntryRow
// appears at both levels: X(UnlockEntryRow) gives List<UnlockEntryRow>, and the last entry gives
// the outer list of pointers to such lists. For the pointer entries, removing an element or
// clearing the list concerns the stored pointers, and Contains is given a pointer and not a row.
#define NUVRA_DATA_MGR_LISTS_3(X)                          \
    X(ParamSetRow)                                         \
    X(PlayerLevelRow)                                      \
    X(ProgressStepRow)                                     \
    X(RechargeProductRow)                                  \
    X(ScenePointRow)                                       \
    X(ServerRow)                                           \
    X(SkillRow)                                            \
    X(StageRow)                                            \
    X(StatusEffectRow)                                     \
    X(TacticSwitchRow)                                     \
    X(TemplateLevelRow)                                    \
    X(TextVoiceRow)                                        \
    X(UnlockEntryRow)                                      \
    X(uint16_t)                                            \
    X(uint32_t)                                            \
    X(DataTable21Object*)                                  \
    X(System::Collections::Generic::List<KeyedListRow>*)   \
    X(System::Collections::Generic::List<UnlockEntryRow>*)

// The members of one instance that its group's source compiles: the class slot, whose first use
// registers the instance (and so holds the registration with its method thunks), the methods
// the registration names, the constructors and the enumeration. Other members compile where
// they are used. prefix: extern to declare, empty to define. K const& rather than const K&: a
// key or value may be a pointer.
#define NUVRA_DATA_MGR_DICTIONARY_MEMBERS(prefix, K, V, ...)                     \
    prefix template __VA_ARGS__::Dictionary();                                   \
    prefix template __VA_ARGS__::Dictionary(int32_t);                            \
    prefix template int32_t __VA_ARGS__::GetCount() const;                       \
    prefix template void __VA_ARGS__::Add(K const&, V const&);                   \
    prefix template void __VA_ARGS__::Set(K const&, V const&);                   \
    prefix template V __VA_ARGS__::Get(K const&) const;                          \
    prefix template bool __VA_ARGS__::TryGetValue(K const&, V&) const;           \
    prefix template bool __VA_ARGS__::ContainsKey(K const&) const;               \
    prefix template bool __VA_ARGS__::Remove(K const&);                          \
    prefix template void __VA_ARGS__::Clear();                                   \
    prefix template __VA_ARGS__::Enumerator::Enumerator(__VA_ARGS__*);           \
    prefix template bool __VA_ARGS__::Enumerator::MoveNext();                    \
    prefix template __VA_ARGS__::Iterator __VA_ARGS__::begin();                  \
    prefix template __VA_ARGS__::Iterator __VA_ARGS__::end();                    \
    prefix template Runtime::Class* Runtime::detail::ClassSlotOf<__VA_ARGS__>();
// The list counterpart, with 18 declarations for each instance. Each must match the member's
// signature in List.h exactly, return type and const included, or the instantiation does not
// compile; a signature changed there has to be changed here too. T const& keeps the const on the
// element: for DataTable21Object* it gives DataTable21Object* const&, while const T& would give a
// reference to a pointer to const, which is another type. Each line ends in its own semicolon, so
// the groups list their entries without separators.
#define NUVRA_DATA_MGR_LIST_MEMBERS(prefix, T, ...)                              \
    prefix template __VA_ARGS__::List();                                         \
    prefix template __VA_ARGS__::List(int32_t);                                  \
    prefix template int32_t __VA_ARGS__::GetCount() const;                       \
    prefix template T __VA_ARGS__::Get(int32_t) const;                           \
    prefix template void __VA_ARGS__::Set(int32_t, T const&);                    \
    prefix template void __VA_ARGS__::Add(T const&);                             \
    prefix template void __VA_ARGS__::Insert(int32_t, T const&);                 \
    prefix template int32_t __VA_ARGS__::IndexOf(T const&) const;                \
    prefix template bool __VA_ARGS__::Contains(T const&) const;                  \
    prefix template bool __VA_ARGS__::Remove(T const&);                          \
    prefix template void __VA_ARGS__::RemoveAt(int32_t);                         \
    prefix template void __VA_ARGS__::Clear();                                   \
    prefix template System::ArrayOf<T>* __VA_ARGS__::ToArray() const;            \
    prefix template __VA_ARGS__::Enumerator::Enumerator(__VA_ARGS__*);           \
    prefix template bool __VA_ARGS__::Enumerator::MoveNext();                    \
    prefix template __VA_ARGS__::Iterator __VA_ARGS__::begin();                  \
    prefix template __VA_ARGS__::Iterator __VA_ARGS__::end();                    \
    prefix template Runtime::Class* Runtime::detail::ClassSlotOf<__VA_ARGS__>();
// Passed to a group as X. The instance type comes last because its comma splits it in two: for
// X(uint8_t, BonusSetRow) the variadic part receives Dictionary<uint8_t and BonusSetRow> as
// separate arguments, and __VA_ARGS__ joins them again with the comma. One resulting line is
// extern template bool Dictionary<uint8_t, BonusSetRow>::ContainsKey(uint8_t const&) const, with
// the namespace in front. It emits no code, so the program must link the source that defines the
// group.
#define NUVRA_DATA_MGR_DECLARE_DICTIONARY(K, V) \
    NUVRA_DATA_MGR_DICTIONARY_MEMBERS(extern, K, V, System::Collections::Generic::Dictionary<K, V>)
// The empty first argument removes extern and turns each line into a definition that emits code.
// Its comma has to stay: without it K would be taken as the prefix and the other arguments would
// move up by one. A source may see both forms of an instance, but the definition must come after
// the extern declaration, which including this header first ensures.
#define NUVRA_DATA_MGR_DEFINE_DICTIONARY(K, V) \
    NUVRA_DATA_MGR_DICTIONARY_MEMBERS(, K, V, System::Collections::Generic::Dictionary<K, V>)
// For X(System::Collections::Generic::List<KeyedListRow>*) this declares a list of list pointers,
// where Get returns List<KeyedListRow>* and Add takes List<KeyedListRow>* const&.
#define NUVRA_DATA_MGR_DECLARE_LIST(T) NUVRA_DATA_MGR_LIST_MEMBERS(extern, T, System::Collections::Generic::List<T>)
// Both list forms expand the same member macro, so what is declared extern and what is defined
// stay in step. A member added to that macro is left out of the including sources and compiled in
// the group's source in one edit; a member declared extern by hand would have no definition to
// link to.
#define NUVRA_DATA_MGR_DEFINE_LIST(T) NUVRA_DATA_MGR_LIST_MEMBERS(, T, System::Collections::Generic::List<T>)

// Each including source gets the declarations of all eight groups; the 17 entries of the first, at
// 15 lines each, make 255. A new group needs its list macro, a line here and a source that expands
// it with the DEFINE macro. Without the line here, including sources would compile their own
// copies again; without the source, calls to its members would fail to link. These lines must stay
// at global scope, after the includes, because an explicit instantiation has to stand in a
// namespace that encloses its template.
NUVRA_DATA_MGR_DICTIONARIES_1(NUVRA_DATA_MGR_DECLARE_DICTIONARY)
NUVRA_DATA_MGR_DICTIONARIES_2(NUVRA_DATA_MGR_DECLARE_DICTIONARY)
NUVRA_DATA_MGR_DICTIONARIES_3(NUVRA_DATA_MGR_DECLARE_DICTIONARY)
NUVRA_DATA_MGR_DICTIONARIES_4(NUVRA_DATA_MGR_DECLARE_DICTIONARY)
NUVRA_DATA_MGR_DICTIONARIES_5(NUVRA_DATA_MGR_DECLARE_DICTIONARY)
NUVRA_DATA_MGR_LISTS_1(NUVRA_DATA_MGR_DECLARE_LIST)
NUVRA_DATA_MGR_LISTS_2(NUVRA_DATA_MGR_DECLARE_LIST)
NUVRA_DATA_MGR_LISTS_3(NUVRA_DATA_MGR_DECLARE_LIST)
