/*
 * Reads this process's resident and peak resident sizes from /proc/self/status, and can reset the
 * peak.
 */
#include "bench/memory_status.h"

#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace {

// Parses the kB figure after the field name (stoll skips the blanks) and scales it by 1024. A
// missing field gives 0.
int64_t StatusBytes(const std::string& status, std::string_view field) {
  const size_t found = status.find(field);
  if (found == std::string::npos) return 0;
  return std::stoll(status.substr(found + field.size())) * 1024;
}

}  // namespace

MemoryStatus ReadMemoryStatus() {
  std::ifstream file("/proc/self/status");
  const std::string status((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
  return {StatusBytes(status, "VmRSS:"), StatusBytes(status, "VmHWM:")};
}

void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }
