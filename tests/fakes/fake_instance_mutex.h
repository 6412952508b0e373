// The host tests' stand-in for the session's named mutexes.
#pragma once

#include <string>

namespace fake {

void ResetMutexes();
// CreateNamedMutex returns 0, as when an object of another kind holds the name.
void SetMutexCreationFails(bool fails);
// Handles open on the named mutex; 0 once the last is closed and it is gone.
int OpenMutexHandles(const std::wstring& name);

}  // namespace fake
