#include "process_counters_win.h"

#include <psapi.h>

#include <algorithm>
#include <vector>

namespace endurance {

namespace {

// The fixed head of an entry of the system's process list (information class 5),
// as the NT headers lay it out; MinGW's winternl.h hides the times in a reserved
// block.
struct ProcessEntry {
  ULONG next_entry_offset;
  ULONG thread_count;
  LARGE_INTEGER working_set_private_size;
  ULONG hard_fault_count;
  ULONG thread_count_high_watermark;
  ULONGLONG cycle_time;
  LARGE_INTEGER create_time;
  LARGE_INTEGER user_time;
  LARGE_INTEGER kernel_time;
  USHORT name_length;
  USHORT name_maximum_length;
  PWSTR name;
  LONG base_priority;
  HANDLE process_id;
};

// An entry of the system's handle list (information class 16), as Wine fills it.
struct HandleEntry {
  ULONG owner_pid;
  BYTE object_type;
  BYTE flags;
  USHORT value;
  PVOID object;
  ACCESS_MASK access;
};

using QuerySystemInformation = LONG(WINAPI*)(ULONG, PVOID, ULONG, PULONG);

HMODULE Ntdll() { return GetModuleHandleW(L"ntdll.dll"); }

bool UnderWine() { return GetProcAddress(Ntdll(), "wine_get_version") != nullptr; }

double Seconds(ULONGLONG hundredNs) { return static_cast<double>(hundredNs) / 1e7; }

double Seconds(const FILETIME& t) {
  return Seconds((ULONGLONG{t.dwHighDateTime} << 32) | t.dwLowDateTime);
}

// One of the system's lists, into an 8-byte aligned buffer that grows to fit.
bool QuerySystemList(ULONG what, std::vector<ULONGLONG>& buffer) {
  auto query = reinterpret_cast<QuerySystemInformation>(
      reinterpret_cast<void*>(GetProcAddress(Ntdll(), "NtQuerySystemInformation")));
  if (!query) return false;
  if (buffer.empty()) buffer.resize(1 << 16);  // 512 KiB
  for (int attempt = 0; attempt < 4; ++attempt) {
    ULONG needed = 0;
    const ULONG size = static_cast<ULONG>(buffer.size() * sizeof buffer[0]);
    const LONG status = query(what, buffer.data(), size, &needed);
    if (status != static_cast<LONG>(0xC0000004)) return status == 0;  // length mismatch
    buffer.resize((std::max<ULONG>(needed, size) + 65536) / sizeof buffer[0]);
  }
  return false;
}

// The process's CPU times as the system's process list (class 5) keeps them.
bool ReadListedCpuTime(DWORD pid, double& cpu_s) {
  std::vector<ULONGLONG> buffer;
  if (!QuerySystemList(5, buffer)) return false;
  const char* at = reinterpret_cast<const char*>(buffer.data());
  for (;;) {
    const auto* e = reinterpret_cast<const ProcessEntry*>(at);
    if (static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(e->process_id)) == pid) {
      cpu_s = Seconds(e->user_time.QuadPart) + Seconds(e->kernel_time.QuadPart);
      return true;
    }
    if (e->next_entry_offset == 0) return false;
    at += e->next_entry_offset;
  }
}

// The process's open handles, counted in the system's handle list (class 16).
// (The process list's handle count is, under Wine, the size of the handle table,
// which only doubles.)
bool CountListedHandles(DWORD pid, std::uint32_t& handles) {
  std::vector<ULONGLONG> buffer;
  if (!QuerySystemList(16, buffer)) return false;
  const ULONG count = *reinterpret_cast<const ULONG*>(buffer.data());
  const auto* entries = reinterpret_cast<const HandleEntry*>(
      reinterpret_cast<const char*>(buffer.data()) + sizeof(ULONG_PTR));
  if ((count + 1) * sizeof(HandleEntry) > buffer.size() * sizeof buffer[0]) return false;
  handles = 0;
  for (ULONG i = 0; i < count; ++i) handles += entries[i].owner_pid == pid;
  return true;
}

}  // namespace

bool ReadProcessCounters(HANDLE process, DWORD pid, Sample& s) {
  DWORD handles = 0;
  if (!GetProcessHandleCount(process, &handles)) return false;
  s.handles = handles;
  s.gdi = GetGuiResources(process, GR_GDIOBJECTS);
  s.user = GetGuiResources(process, GR_USEROBJECTS);

  PROCESS_MEMORY_COUNTERS_EX memory{};
  memory.cb = sizeof memory;
  if (!GetProcessMemoryInfo(process, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory),
                            sizeof memory))
    return false;
  // PagefileUsage is the commit charge, which Windows reports as PrivateUsage as
  // well; Wine fills only the former.
  s.private_kib = (memory.PrivateUsage ? memory.PrivateUsage : memory.PagefileUsage) / 1024;

  FILETIME created, ended, kernel, user;
  if (!GetProcessTimes(process, &created, &ended, &kernel, &user)) return false;
  s.cpu_s = Seconds(kernel) + Seconds(user);

  if (UnderWine()) {
    // Wine answers GetProcessHandleCount with 0 and GetProcessTimes with the
    // caller's own times when asked about another process; the system's lists
    // have the true figures.
    if (!CountListedHandles(pid, s.handles) || !ReadListedCpuTime(pid, s.cpu_s)) return false;
  }
  return true;
}

std::string CounterSources() {
  if (!UnderWine()) {
    return "Counts: GetProcessHandleCount, GetGuiResources, GetProcessMemoryInfo "
           "(PrivateUsage), GetProcessTimes.";
  }
  return "Counts under Wine: handles counted in the system's handle list and CPU time from "
         "its process list (NtQuerySystemInformation), since Wine's GetProcessHandleCount "
         "gives 0 and its GetProcessTimes the caller's own times for another process; "
         "private memory is PagefileUsage (the commit charge; Wine leaves PrivateUsage 0); "
         "GDI and USER objects: not reported by Wine (GetGuiResources gives 0).";
}

}  // namespace endurance
