// Made-up movies for the benchmarks: file names in the styles real
// collections use and info fields of typical lengths. The same seed always
// gives the same movies, so runs on different days compare.
#ifndef REELBOARD_BENCH_SYNTHETIC_MOVIE_H_
#define REELBOARD_BENCH_SYNTHETIC_MOVIE_H_

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "collection/movie_record.h"

namespace synthetic {

using Random = std::mt19937;

// Mostly "Some.Movie.Title.2011.1080p.BluRay.x264.mkv"; one in five is a
// Chinese release name such as "[高清]让子弹飞.2010.1080p.国语中字.mkv".
std::u16string VideoFileName(Random& random);

// A size a full-length video file has, well over the video threshold.
int64_t VideoFileSize(Random& random);

// The record the walk makes for `fileName` in `folder`, with the fields its
// info file typically holds once the movie's pages were read: a Chinese
// title of about 10 characters, an original title of about 25, country,
// year, rating, genres and an overview of about 300 Chinese characters.
MovieRecord TypicalRecord(Random& random, std::u16string_view folder,
                          std::u16string_view fileName);

// Bytes held by the record's texts: size() * 2 summed over every text field.
size_t TextBytes(const MovieRecord& record);

}  // namespace synthetic

#endif  // REELBOARD_BENCH_SYNTHETIC_MOVIE_H_
