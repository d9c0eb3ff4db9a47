// Turning a walked collection into one the network phase has work in: some
// movies lose their information, every movie gets picture links.
#ifndef REELBOARD_BENCH_NETWORK_RUN_SETUP_H_
#define REELBOARD_BENCH_NETWORK_RUN_SETUP_H_

#include <string>
#include <vector>

#include "library/movie_library.h"

// `count` positions spread evenly over `total`, the first one 0.
std::vector<size_t> SpreadPositions(size_t total, size_t count);

// Empties the synopsis of the movies at `positions`, under the record lock,
// so that the information loop fetches them.
void ForgetInformation(MovieLibrary& library, const std::vector<size_t>& positions);

// Gives every movie the one picture link `url`.
void LinkPictures(MovieLibrary& library, const std::u16string& url);

// Search engines at `host` ("127.0.0.1:PORT"), no update service.
void UseSearchHost(MovieLibrary& library, const std::u16string& host);

#endif  // REELBOARD_BENCH_NETWORK_RUN_SETUP_H_
