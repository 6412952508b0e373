// Trawlex's resource counts, read from outside its process.
#pragma once

#include <windows.h>

#include <string>

#include "endurance_verdict.h"

namespace endurance {

// Fills the counts and the CPU time of `sample`; at_s and fishing are the caller's.
// `process` needs query rights; `pid` is the same process's id. False when the
// process could not be queried (it has ended).
bool ReadProcessCounters(HANDLE process, DWORD pid, Sample& sample);

// Where the figures come from on this system, for the report: under Wine some of
// the documented calls say nothing about another process.
std::string CounterSources();

}  // namespace endurance
