// PathIDScope: while it lives, the references the streamed write writes point into one file:
// an instance ID given a path ID here is written as (file 0, that path ID), any other as (0, 0).
// It replaces the persistent manager's identifier hook and puts the one before it back when it
// goes; one scope at a time. Main thread.
#pragma once

#include <cstdint>
#include <string>

class PathIDScope
{
public:
    PathIDScope();
    ~PathIDScope();
    PathIDScope(const PathIDScope&) = delete;
    PathIDScope& operator=(const PathIDScope&) = delete;

    void Set(int32_t instanceID, int64_t pathID);
    // 0 for an instance ID without one.
    int64_t Get(int32_t instanceID) const;
};

// The name as a bundle's container keys it (ASCII lower case).
std::string ContainerName(std::string name);
