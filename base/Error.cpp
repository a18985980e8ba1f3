/*
 * Hands the standard exception interface the owned message. The pointer stays valid as long as the
 * error lives.
 */
#include "Error.h"

const char* EError::what() const noexcept
{
    return Message.c_str();
}
