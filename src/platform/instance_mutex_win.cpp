/*
 * Creates or opens a named kernel mutex, whose name stays taken until its last handle closes.
 */
#include <windows.h>

#include "platform/instance_mutex.h"

namespace platform {

MutexHandle CreateNamedMutex(const std::wstring& name, bool& alreadyExisted) {
  HANDLE h = CreateMutexW(nullptr, FALSE, name.c_str());
  // Must directly follow the creation, before another call overwrites the error; opening an
  // existing mutex sets it despite succeeding.
  alreadyExisted = GetLastError() == ERROR_ALREADY_EXISTS;
  return reinterpret_cast<MutexHandle>(h);
}

void CloseMutex(MutexHandle handle) { CloseHandle(reinterpret_cast<HANDLE>(handle)); }

}  // namespace platform
