/*
 * Defines the interface's virtual destructor, which lets handlers destroy files through IFile.
 */
#include "engine/serialize/files/IFile.h"

IFile::~IFile() = default;
