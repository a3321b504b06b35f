/*
 * Sets up a command as an unsubmitted read without a destination and creates its completion
 * semaphore.
 */
#include "engine/core/Files/AsyncReadCommand.h"

AsyncReadCommand::AsyncReadCommand()
    : path(), buffer(nullptr), size(0), offset(0), kind(kKindRead), m_Status(kStatusNotSubmitted), m_Waiters(0)
{
    m_Completion.Create();
}

AsyncReadCommand::~AsyncReadCommand() = default;
