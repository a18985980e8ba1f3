// The SharedDLLs use counts in the registry.
#pragma once

#include <string>

// Counts one more user of the shared file `path`; a file that was there
// before counts as one user already. `keyErrorText` (%s: the key path) is
// raised when the key cannot be opened or the count cannot be written.
void IncrementSharedCount(const std::string& path, bool existed, const char* keyErrorText);

// Whether counting one user less would bring the count to zero.
bool IsLastSharedUser(const std::string& path, const char* keyErrorText);

// Counts one user less. True when the count reached zero and the value was
// removed; false when the file is still used or has no count at all.
bool DecrementSharedCount(const std::string& path, const char* keyErrorText);
