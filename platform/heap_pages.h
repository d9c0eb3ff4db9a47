// How the process's main heap takes memory from the system.
#ifndef REELBOARD_PLATFORM_HEAP_PAGES_H_
#define REELBOARD_PLATFORM_HEAP_PAGES_H_

namespace platform {

// Lets the main heap grow in large steps and asks the system to back them
// with huge pages where it offers them on request. A run that builds many
// small records then takes a fraction of the page faults, each of which is
// costly under virtualisation, for a few megabytes more of resident memory.
// Changes nothing where huge pages are not offered or where the process's
// size is limited. Call it once, early, on the thread that will make the
// records.
void PreferLargeHeapPages();

}  // namespace platform

#endif  // REELBOARD_PLATFORM_HEAP_PAGES_H_
