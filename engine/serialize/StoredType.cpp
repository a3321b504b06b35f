#include "engine/serialize/StoredType.h"

#include "engine/serialize/TypeTree.h"

StoredType::StoredType() = default;
StoredType::~StoredType() = default;
StoredType::StoredType(StoredType&&) noexcept = default;
StoredType& StoredType::operator=(StoredType&&) noexcept = default;
