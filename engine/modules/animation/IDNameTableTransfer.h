// The "m_TOS" table of controllers and avatars: names (or transform paths) by their CRC-32, stored
// as a "map" of ("first" "unsigned int", "second" "string") pairs in ascending key order. A read
// empties the table first; of a key stored twice the first text stays.
#pragma once

#include <cstdint>
#include <map>
#include <string>

class Transfer;

void TransferIDNameTable(Transfer& transfer, std::map<uint32_t, std::string>& table);
