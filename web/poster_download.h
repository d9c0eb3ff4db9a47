// Downloading a movie's posters from the picture links its information page
// gave: the first complete JPEG picture becomes the main poster beside the
// video, each further one a numbered extra poster.
#ifndef REELBOARD_WEB_POSTER_DOWNLOAD_H_
#define REELBOARD_WEB_POSTER_DOWNLOAD_H_

#include <string>

#include "collection/movie_record.h"
#include "web/fetch_context.h"

// Pictures of this size or less are icons or placeholders, not posters.
constexpr int32_t kSmallestPoster = 20000;

// What a poster download reads of a movie. The movie's names and folder
// counts never change after the walk, so the job points at the record for
// them and keeps its own copy of the picture links only.
struct PosterJob {
  const MovieRecord* movie = nullptr;
  std::u16string picurl;
};

// Tries the picture links in order. Nothing is downloaded for a video alone
// in a folder that has a picture of its own, or when the main poster exists.
// Returns how many pictures it stored.
int DownloadPosterPictures(const PosterJob& job, const FetchContext& context);

#endif  // REELBOARD_WEB_POSTER_DOWNLOAD_H_
