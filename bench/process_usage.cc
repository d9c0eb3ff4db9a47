/*
 * Sums user plus system CPU time and minor page faults over this process and its terminated,
 * waited-for children; a getrusage call that fails adds nothing.
 */
#include "bench/process_usage.h"

#include <sys/resource.h>

#include <initializer_list>

namespace {

double Seconds(const timeval& time) {
  return static_cast<double>(time.tv_sec) + time.tv_usec / 1e6;
}

}  // namespace

ProcessUsage CurrentUsage() {
  ProcessUsage total;
  for (const int who : {RUSAGE_SELF, RUSAGE_CHILDREN}) {
    rusage usage;
    if (getrusage(who, &usage) != 0) continue;
    total += {Seconds(usage.ru_utime) + Seconds(usage.ru_stime), usage.ru_minflt};
  }
  return total;
}
