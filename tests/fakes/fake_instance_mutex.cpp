// Named mutexes of the host tests: a table of names with open-handle counts, as
// the kernel keeps them for one session.
#include "fake_instance_mutex.h"

#include <map>
#include <string>

#include "platform/instance_mutex.h"

namespace {

struct MutexTable {
  std::map<std::wstring, int> openHandles;
  std::map<platform::MutexHandle, std::wstring> names;
  platform::MutexHandle next = 0x100;
  bool failing = false;
};
MutexTable table;

}  // namespace

namespace fake {

void ResetMutexes() { table = MutexTable{}; }
void SetMutexCreationFails(bool fails) { table.failing = fails; }
int OpenMutexHandles(const std::wstring& name) {
  const auto it = table.openHandles.find(name);
  return it == table.openHandles.end() ? 0 : it->second;
}

}  // namespace fake

namespace platform {

MutexHandle CreateNamedMutex(const std::wstring& name, bool& alreadyExisted) {
  alreadyExisted = false;
  if (table.failing) return 0;
  int& open = table.openHandles[name];
  alreadyExisted = open > 0;
  ++open;
  table.names[table.next] = name;
  return table.next++;
}

void CloseMutex(MutexHandle handle) {
  const auto it = table.names.find(handle);
  if (it == table.names.end()) return;
  --table.openHandles[it->second];
  table.names.erase(it);
}

}  // namespace platform
