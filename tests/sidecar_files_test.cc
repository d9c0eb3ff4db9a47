/*
 * Sidecar names join the record's folder, in its own case, with the lower-cased file name and a
 * suffix, while the video path keeps the file name's case. Thumbnails put '.thumb' before a
 * lower-cased extension, and a root folder adds no second slash.
 */
#include "catalog/sidecar_files.h"

#include <gtest/gtest.h>

namespace {

TEST(SidecarFilesTest, NamesBesideTheVideoUseTheLowerCasedFileName) {
  MovieRecord record;
  record.folder = u"/Media/Films";
  record.fileName = u"Film.MKV";
  record.path = u"/media/films/film.mkv";
  EXPECT_EQ(SidecarPath(record, kInfoFileSuffix), u"/Media/Films/film.mkv.xml");
  EXPECT_EQ(SidecarPath(record, kPosterSuffix), u"/Media/Films/film.mkv.jpg");
  EXPECT_EQ(ExtraPosterPath(record, 2), u"/Media/Films/film.mkv.2.jpg");
  EXPECT_EQ(VideoFilePath(record), u"/Media/Films/Film.MKV");
  EXPECT_EQ(ThumbnailPathFor(SidecarPath(record, kPosterSuffix)),
            u"/Media/Films/film.mkv.thumb.jpg");
  EXPECT_EQ(ThumbnailPathFor(u"/Media/Films/Cover.JPG"), u"/Media/Films/Cover.thumb.jpg");
  record.folder = u"/";
  EXPECT_EQ(SidecarPath(record, kInfoFileSuffix), u"/film.mkv.xml");
}

}  // namespace
