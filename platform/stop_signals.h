// SIGINT and SIGTERM as requests to stop a program that runs until told:
// no handler interrupts a thread in the middle of its work; one thread
// waits for the signal and starts an orderly end.
#ifndef REELBOARD_PLATFORM_STOP_SIGNALS_H_
#define REELBOARD_PLATFORM_STOP_SIGNALS_H_

namespace platform {

// Holds both signals back from the calling thread and from every thread it
// starts afterwards; call it before the first thread starts.
void BlockStopSignals();

// Waits until one of them arrives and returns its number.
int WaitForStopSignal();

}  // namespace platform

#endif  // REELBOARD_PLATFORM_STOP_SIGNALS_H_
