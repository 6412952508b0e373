// The single-instance guard: a named mutex whose existence tells that a copy of
// the program already runs in this Windows session.
#pragma once

#include <string>

#include "platform/instance_mutex.h"

// The guard's handle, whatever the creation returned; 0 until then.
extern platform::MutexHandle InstanceMutex;

// name with every backslash turned into an underscore (a backslash would name a
// kernel namespace).
std::wstring MutexSafeName(const std::wstring& name);

// True only when this call created the named mutex; the handle stays in InstanceMutex.
bool IsSingleInstance(const std::wstring& name);

// The module's start-up step: no handle yet.
void MutexInitialization();
// The module's end-of-program step: closes the handle if there is one.
void MutexFinalization();
