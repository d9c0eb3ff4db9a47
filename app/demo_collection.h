// A small collection to try the program on, with no videos of one's own:
// a dozen movies in the folder layouts real collections have (a movie with
// its cover in a folder of its own, several movies in one folder, folders
// within folders), with drawn posters and what is publicly known about
// each, except two that are left for the run to look up.
#ifndef REELBOARD_APP_DEMO_COLLECTION_H_
#define REELBOARD_APP_DEMO_COLLECTION_H_

#include <string>

#include "collection/working_folder.h"

// Where the demo lives unless the command line names a folder.
std::u16string DefaultDemoFolder();

enum class DemoOutcome {
  kBuilt,     // the collection and its dirs.txt were written
  kExisting,  // the folder's dirs.txt was there: nothing was touched
  kFailed,    // a file could not be written
};

// Builds the demo's videos (sparse files, taking no disk space), posters
// and info files under `folder`, then its dirs.txt, which is written last:
// a folder with a dirs.txt is left as it is, so the demo is built once and
// what the user changed in it stays.
DemoOutcome PrepareDemoCollection(const WorkingFolder& folder);

#endif  // REELBOARD_APP_DEMO_COLLECTION_H_
