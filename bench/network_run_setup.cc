/*
 * Prepares a walked library for the network phase. It picks evenly spread movies and clears their
 * synopsis, and it sets every movie's picture link, both under the collection's record lock. It
 * also points both search hosts at one address.
 */
#include "bench/network_run_setup.h"

std::vector<size_t> SpreadPositions(size_t total, size_t count) {
  std::vector<size_t> positions;
  if (total == 0) return positions;
  for (size_t i = 0; i < count && i < total; ++i)
    positions.push_back(i * total / count);
  return positions;
}

void ForgetInformation(MovieLibrary& library, const std::vector<size_t>& positions) {
  std::lock_guard<std::mutex> guard(library.collection.recordLock);
  for (const size_t position : positions) library.collection.movies[position].Overview.clear();
}

void LinkPictures(MovieLibrary& library, const std::u16string& url) {
  std::lock_guard<std::mutex> guard(library.collection.recordLock);
  for (MovieRecord& movie : library.collection.movies) movie.picurl = url;
}

void UseSearchHost(MovieLibrary& library, const std::u16string& host) {
  library.hosts.bing = host;
  library.hosts.sogou = host;
  library.hosts.update.clear();
}
