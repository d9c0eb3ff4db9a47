#include "bench/process_usage.h"

#include <sys/resource.h>

namespace {

double Seconds(const timeval& time) {
  return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6;
}

}  // namespace

ProcessUsage CurrentUsage() {
  rusage usage;
  if (getrusage(RUSAGE_SELF, &usage) != 0) return {};
  return {Seconds(usage.ru_utime) + Seconds(usage.ru_stime), usage.ru_minflt};
}
