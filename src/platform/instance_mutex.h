// The named kernel mutex that keeps one copy of the program per session.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// A kernel handle; 0 means none.
using MutexHandle = std::uintptr_t;

// Creates the named mutex (no security attributes, not initially owned) or opens
// the existing one. Returns its handle, 0 on failure; alreadyExisted tells whether
// the name was taken before this call.
MutexHandle CreateNamedMutex(const std::wstring& name, bool& alreadyExisted);

void CloseMutex(MutexHandle handle);

}  // namespace platform
