// Once per start the run asks the update service for a notice; whatever it
// answers is shown as text after the video count on the wall.
#ifndef REELBOARD_LIBRARY_UPDATE_CHECK_H_
#define REELBOARD_LIBRARY_UPDATE_CHECK_H_

#include <string>

#include "library/movie_library.h"

inline constexpr char16_t kUpdateAnswerName[] = u"update.tmp";

// "http://" + host + "/reelboard/update.php?v=" + the version. With no host
// the address names none, and the fetcher requests nothing.
std::u16string UpdateAddress(const std::u16string& host);

// Asks, sets updateNotice from the answer (read as GBK) and rewrites the
// wall; leaves both alone when no answer arrived.
void CheckForUpdate(MovieLibrary& library);

#endif  // REELBOARD_LIBRARY_UPDATE_CHECK_H_
