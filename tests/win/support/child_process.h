// Starting, ending and reading after the programs that tests run beside themselves.
#pragma once

#include <windows.h>

#include <cstddef>
#include <string>
#include <vector>

// The folder of the running test program, with a trailing backslash; the other
// programs of the build sit there too.
std::wstring TestProgramDirectory();

// A fresh file name in the temporary folder.
std::wstring TempFilePath(const std::wstring& stem);

// Ends the child (if still running) when it goes out of scope, so a failing test
// leaves nothing behind.
struct ChildProcess {
  HANDLE process = nullptr;
  DWORD pid = 0;

  // Starts exe (a full path) with the given arguments; false when it could not.
  // With stdErr (an inheritable handle) the child's standard error goes there.
  bool Start(const std::wstring& exe, const std::wstring& arguments, HANDLE stdErr = nullptr);
  // Waits up to timeoutMs for the child to end; its exit code, or -1 if it did not.
  long WaitForExit(unsigned timeoutMs);
  void End();
  ~ChildProcess() { End(); }
};

// The whole file as bytes (UTF-8 text), or "" if it cannot be read.
std::string ReadTextFile(const std::wstring& path);

// The running processes whose program's path begins with pathStart (a folder with a
// trailing backslash, or one program's full path), left open with the rights to
// wait for them and end them.
std::vector<HANDLE> ProcessesRunningFrom(const std::wstring& pathStart);
void CloseAll(const std::vector<HANDLE>& processes);

// Waits, bounded (lengthened as WaitFor's), until no process runs from pathStart.
// Whether they all ended by themselves; those left at the bound are ended, so no
// test leaves one behind. runningAtFirstLook, if given, gets how many ran when it
// began.
bool WaitUntilNoneRunsFrom(const std::wstring& pathStart, unsigned timeoutMs,
                           std::size_t* runningAtFirstLook = nullptr);
