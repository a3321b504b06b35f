/*
 * Defines the store's destructor, reached when Release drops the last reference.
 */
#include "engine/serialize/files/MemoryFileData.h"

MemoryFileData::~MemoryFileData() = default;
