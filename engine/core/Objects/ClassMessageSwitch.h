// `ClassMessageSwitch`: switches one message's bit in the message registry for every concrete
// class derived from a base at once (the physics managers mute their colliders' "OnTransformChanged"
// while they write transforms themselves). The classes are collected at the first switch, once
// the class registry is built. Main thread, between sends.
#pragma once

#include <cstdint>
#include <vector>

class ClassMessageSwitch
{
public:
    explicit ClassMessageSwitch(int32_t baseClassID) : m_BaseClassID(baseClassID) {}
    void Set(int32_t messageID, bool on);

private:
    int32_t m_BaseClassID;
    std::vector<int32_t> m_ClassIDs;
};
