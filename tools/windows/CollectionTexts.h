// The text rows window 127 shows with the demo's collection, as the demo text table holds them:
// the set's name and description, its four members' names (their character rows name them), the
// member list's kind tabs (all, then kinds 0 and 1) and the collection's points and slot texts.
// Main thread.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct CollectionDemoTexts
{
    static constexpr uint32_t kSetName = 7001;
    static constexpr uint32_t kSetDescription = 7101;
    // Member i's name is kFirstMemberName + i.
    static constexpr uint32_t kFirstMemberName = 8001;
    static constexpr int32_t kMembers = 4;
    // The member list's kind tabs: all kinds, then kind k's tab kFirstKindTab + k.
    static constexpr uint32_t kAllKindsTab = 7201;
    static constexpr uint32_t kFirstKindTab = 7202;
    static constexpr int32_t kKinds = 2;
};

std::vector<std::pair<uint32_t, std::u16string>> CollectionTextRows();
