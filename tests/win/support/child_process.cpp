/*
 * Starts programs beside a test, reads the files they write, and finds or ends processes by the
 * path of their executable. A started child goes into one job object shared by the whole test
 * program, while its ChildProcess owns the handle that WaitForExit and End work on. The path
 * search hands out open handles that its caller must close, and WaitUntilNoneRunsFrom repeats that
 * search on each poll.
 */
#include "support/child_process.h"

// After windows.h, which it needs.
#include <tlhelp32.h>

#include <cstdio>
#include <vector>

#include "trawlex_driver.h"

std::wstring TestProgramDirectory() {
  wchar_t path[MAX_PATH];
  const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring dir(path, n);
  return dir.substr(0, dir.find_last_of(L"\\/") + 1);
}

std::wstring TempFilePath(const std::wstring& stem) {
  wchar_t dir[MAX_PATH];
  GetTempPathW(MAX_PATH, dir);
  return std::wstring(dir) + stem + L"-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
         std::to_wstring(GetTickCount()) + L".txt";
}

namespace {

// Every child of a test ends with the test, also when ctest ends the test at its
// time limit: a Trawlex left running would make every later test's Trawlex a
// second copy, which ends at once. Null where no job can be made.
HANDLE ChildrenJob() {
  // Made on the first call and then kept. Nothing here closes the handle, so it closes when the
  // test program's process goes, however that ends, and the limit below then ends the children.
  static const HANDLE job = [] {
    HANDLE j = CreateJobObjectW(nullptr, nullptr);
    if (!j) return j;
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (!SetInformationJobObject(j, JobObjectExtendedLimitInformation, &limits, sizeof limits)) {
      CloseHandle(j);
      return HANDLE{};
    }
    return j;
  }();
  return job;
}

}  // namespace

bool ChildProcess::Start(const std::wstring& exe, const std::wstring& arguments, HANDLE stdErr) {
  std::wstring commandLine = L"\"" + exe + L"\" " + arguments;
  // CreateProcessW may write into its command line, so it gets a writable copy with its own
  // terminating null.
  std::vector<wchar_t> buffer(commandLine.begin(), commandLine.end());
  buffer.push_back(0);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  if (stdErr) {
    // This flag makes the child take all three standard handles from si; input and output stay
    // null. Handle inheritance is switched on below only in this case.
    si.dwFlags = STARTF_USESTDHANDLES;
    si.hStdError = stdErr;
  }
  PROCESS_INFORMATION pi{};
  // Suspended until it is in the job, so that nothing it starts escapes it.
  if (!CreateProcessW(exe.c_str(), buffer.data(), nullptr, nullptr, stdErr != nullptr,
                      CREATE_SUSPENDED, nullptr, nullptr, &si, &pi))
    return false;
  if (const HANDLE job = ChildrenJob()) AssignProcessToJobObject(job, pi.hProcess);
  ResumeThread(pi.hThread);
  CloseHandle(pi.hThread);
  // The handle is owned from here until End. A second Start overwrites it, so End must come first.
  process = pi.hProcess;
  pid = pi.dwProcessId;
  return true;
}

long ChildProcess::WaitForExit(unsigned timeoutMs) {
  // A child that was never started also gives -1, as does an exit code of 0xFFFFFFFF. After a
  // timeout the child runs on.
  if (!process || WaitForSingleObject(process, WaitBound(timeoutMs)) != WAIT_OBJECT_0) return -1;
  DWORD code = 0;
  GetExitCodeProcess(process, &code);
  return static_cast<long>(code);
}

void ChildProcess::End() {
  if (!process) return;
  if (WaitForSingleObject(process, 0) != WAIT_OBJECT_0) {
    TerminateProcess(process, 1);
    // TerminateProcess only begins the ending, so this waits for the process to be gone.
    WaitForSingleObject(process, 5000);
  }
  CloseHandle(process);
  // Makes a later End, such as the destructor's, do nothing.
  process = nullptr;
}

std::string ReadTextFile(const std::wstring& path) {
  // Shared access: the writer may still have the file open.
  HANDLE f = CreateFileW(path.c_str(), GENERIC_READ,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (f == INVALID_HANDLE_VALUE) return "";
  std::string text;
  // A file of 10000 bytes arrives as 4096, 4096 and 1808; the read of 0 bytes after that ends the
  // loop.
  char buf[4096];
  DWORD got = 0;
  while (ReadFile(f, buf, sizeof buf, &got, nullptr) && got > 0) text.append(buf, got);
  CloseHandle(f);
  return text;
}

std::vector<HANDLE> ProcessesRunningFrom(const std::wstring& pathStart) {
  std::vector<HANDLE> found;
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  if (snapshot == INVALID_HANDLE_VALUE) return found;
  PROCESSENTRY32W entry{};
  entry.dwSize = sizeof entry;
  const int n = static_cast<int>(pathStart.size());
  for (BOOL more = Process32FirstW(snapshot, &entry); more;
       more = Process32NextW(snapshot, &entry)) {
    HANDLE process =
        OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE | PROCESS_TERMINATE, FALSE,
                    entry.th32ProcessID);
    // Processes that refuse these rights are passed over, so they are missing from the result.
    if (!process) continue;
    wchar_t path[MAX_PATH] = {};
    DWORD size = MAX_PATH;
    const bool matches = QueryFullProcessImageNameW(process, 0, path, &size) &&
                         size >= pathStart.size() &&
                         CompareStringOrdinal(path, n, pathStart.c_str(), n, TRUE) == CSTR_EQUAL;
    // An ended process can still be opened while someone holds a handle to it; a zero wait that
    // times out shows it is running.
    if (matches && WaitForSingleObject(process, 0) == WAIT_TIMEOUT)
      found.push_back(process);
    else
      CloseHandle(process);
  }
  CloseHandle(snapshot);
  return found;
}

void CloseAll(const std::vector<HANDLE>& processes) {
  for (HANDLE p : processes) CloseHandle(p);
}

bool WaitUntilNoneRunsFrom(const std::wstring& pathStart, unsigned timeoutMs,
                           std::size_t* runningAtFirstLook) {
  bool looked = false;
  const bool allEnded = WaitFor(
      [&] {
        const std::vector<HANDLE> left = ProcessesRunningFrom(pathStart);
        // Closing leaves the handle values in the vector, so its size still counts the processes.
        CloseAll(left);
        if (!looked && runningAtFirstLook) *runningAtFirstLook = left.size();
        looked = true;
        return left.empty();
      },
      timeoutMs);
  if (!allEnded) {
    // The handles of the last poll are closed, so the search runs again. Ending these does not
    // change the result, which stays false.
    const std::vector<HANDLE> left = ProcessesRunningFrom(pathStart);
    for (HANDLE p : left) {
      TerminateProcess(p, 1);
      WaitForSingleObject(p, 5000);
    }
    CloseAll(left);
  }
  return allEnded;
}
