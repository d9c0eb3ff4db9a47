/*
 * Blocks SIGINT and SIGTERM so that one thread can collect them synchronously with sigwait.
 */
#include "platform/stop_signals.h"

#include <pthread.h>
#include <signal.h>

namespace platform {
namespace {

sigset_t StopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  return signals;
}

}  // namespace

void BlockStopSignals() {
  const sigset_t signals = StopSignals();
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

int WaitForStopSignal() {
  const sigset_t signals = StopSignals();
  int received = 0;
  // sigwait returns an error number rather than -1, so the loop retries until it succeeds.
  while (sigwait(&signals, &received) != 0) {
  }
  return received;
}

}  // namespace platform
