/*
 * Claims a named mutex and keeps its handle in one global until the program's closing step.
 */
#include "app/mutex.h"

platform::MutexHandle InstanceMutex = 0;

std::wstring MutexSafeName(const std::wstring& name) {
  std::wstring safe = name;
  for (wchar_t& c : safe) {
    if (c == L'\\') c = L'_';
  }
  return safe;
}

bool IsSingleInstance(const std::wstring& name) {
  bool alreadyExisted = false;
  InstanceMutex = platform::CreateNamedMutex(MutexSafeName(name), alreadyExisted);
  // A failed creation is answered like a running copy, so the caller never starts unguarded.
  if (InstanceMutex == 0) return false;
  return !alreadyExisted;
}

void MutexInitialization() { InstanceMutex = 0; }

void MutexFinalization() {
  if (InstanceMutex != 0) platform::CloseMutex(InstanceMutex);
  InstanceMutex = 0;
}
