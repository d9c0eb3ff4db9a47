// Poster-like JPEG files for the thumbnail benchmark. Decoding cost depends
// on content: a flat picture decodes far faster than a real poster, so these
// carry colour gradients, hard-edged shapes and film grain.
#ifndef REELBOARD_BENCH_POSTER_PICTURES_H_
#define REELBOARD_BENCH_POSTER_PICTURES_H_

#include <string>
#include <vector>

constexpr int kPosterWidth = 1000;
constexpr int kPosterHeight = 1500;

// poster-000.jpg, poster-001.jpg, ... in `folder`.
std::vector<std::string> PosterPicturePaths(const std::string& folder,
                                            int count);

// Makes each missing picture; false when one cannot be made.
bool MakeMissingPosterPictures(const std::vector<std::string>& paths);

#endif  // REELBOARD_BENCH_POSTER_PICTURES_H_
