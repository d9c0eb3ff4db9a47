/*
 * Tests the two checks CollectionPictures makes before serving a picture. The first is a string
 * test on the path: it must be absolute, end in .jpg in any case, and have no '.', '..' or empty
 * components and no NUL byte. The second is a file-system test: after TakeFolders has taken a
 * collection's movie folders, Open serves only files lying directly in one of those folders once
 * links are resolved. The file also checks that the entity tag changes when a file is replaced,
 * and how a header listing tags is matched against a tag.
 */
#include "view/collection_pictures.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>

#include "tests/test_support.h"

namespace {

using namespace testing_support;

TEST(CollectionPicturesTest, OnlyAbsoluteJpegPathsWithoutDotPartsArePictures) {
  struct Case {
    std::string path;
    bool picture;
  };
  // The string with the embedded NUL is built with an explicit length of 13, so the characters
  // after the NUL stay in it and the path must be refused as a whole.
  const Case cases[] = {
      {"/m/film.mkv.jpg", true},
      {"/m/Cover.JPG", true},
      {"/m/让子弹飞.thumb.Jpg", true},
      {"/m/film.mkv.xml", false},
      {"/m/film.jpeg", false},
      {"/m/jpg", false},
      {"m/film.jpg", false},
      {"/m/../etc/x.jpg", false},
      {"/m/./x.jpg", false},
      {"/m//x.jpg", false},
      {"/..", false},
      {std::string("/m/x.jpg\0.jpg", 13), false},
      {"/m/..x.jpg", true},  // a name, not a step up
  };
  for (const Case& c : cases) EXPECT_EQ(IsPicturePath(c.path), c.picture) << c.path;
}

class CollectionPicturesFiles : public testing::Test {
 protected:
  // Movies holds pictures, a subfolder and three links: one to a file outside, one to a folder
  // outside, and one relative link to a file beside it. Linked is a folder link to Real Folder.
  // Only Movies and Linked become movie folders of the collection.
  CollectionPicturesFiles() {
    MakeFolders(temp_.Native("Movies/Extras"));
    MakeFolders(temp_.Native("Elsewhere"));
    MakeFolders(temp_.Native("Real Folder"));
    for (const char* file : {"Movies/film.mkv.jpg", "Movies/Cover.JPG", "Movies/Extras/still.jpg",
                             "Movies/film.mkv.xml", "Elsewhere/secret.jpg", "Real Folder/a.jpg"})
      WriteBytes(temp_.Native(file), std::string("picture ") + file);
    symlink(temp_.Native("Elsewhere/secret.jpg").c_str(), temp_.Native("Movies/out.jpg").c_str());
    symlink(temp_.Native("Elsewhere").c_str(), temp_.Native("Movies/Out").c_str());
    symlink("film.mkv.jpg", temp_.Native("Movies/same.jpg").c_str());
    symlink(temp_.Native("Real Folder").c_str(), temp_.Native("Linked").c_str());
    for (const char* folder : {"Movies", "Linked"}) {
      MovieRecord movie;
      movie.folder = temp_.Wide(folder);
      collection_.movies.push_back(movie);
    }
  }

  // Returns the bytes of the opened file, read over its whole stamped size, or nullopt when Open
  // refuses the path. Reading the content shows which real file was served when the path went
  // through a link.
  std::optional<std::string> Served(const std::string& relative) {
    const std::optional<CollectionPictures::Picture> picture =
        pictures_.Open(temp_.Native(relative));
    if (!picture) return std::nullopt;
    std::string bytes;
    EXPECT_TRUE(picture->file->AppendRange(bytes, 0, picture->file->stamp().size));
    return bytes;
  }

  TempFolder temp_;
  MovieCollection collection_{UnusedWorkingFolder()};
  CollectionPictures pictures_;
};

TEST_F(CollectionPicturesFiles, ServesOnlyJpegsLyingInAMoviesFolder) {
  EXPECT_FALSE(Served("Movies/film.mkv.jpg")) << "before the collection is ready";
  // From here on the folders of both movie records count, and Linked must be resolved so that the
  // real path of Real Folder is accepted too.
  pictures_.TakeFolders(collection_);
  struct Case {
    const char* relative;
    const char* servedFile;  // nullptr: refused
  };
  const Case cases[] = {
      {"Movies/film.mkv.jpg", "Movies/film.mkv.jpg"},
      {"Movies/Cover.JPG", "Movies/Cover.JPG"},
      {"Movies/same.jpg", "Movies/film.mkv.jpg"},    // a link within the folder
      {"Linked/a.jpg", "Real Folder/a.jpg"},         // a movie folder reached by a link
      {"Real Folder/a.jpg", "Real Folder/a.jpg"},    // and by its real path
      {"Movies/out.jpg", nullptr},                   // a link leading out
      {"Movies/Out/secret.jpg", nullptr},            // a folder link leading out
      {"Elsewhere/secret.jpg", nullptr},
      {"Movies/Extras/still.jpg", nullptr},          // not a movie's folder
      {"Movies/film.mkv.xml", nullptr},
      {"Movies/missing.jpg", nullptr},
      {"Movies/Extras/../film.mkv.jpg", nullptr},
  };
  for (const Case& c : cases) {
    const std::optional<std::string> served = Served(c.relative);
    if (c.servedFile)
      EXPECT_EQ(served, std::string("picture ") + c.servedFile) << c.relative;
    else
      EXPECT_FALSE(served) << c.relative;
  }
}

TEST_F(CollectionPicturesFiles, AFileReplacedGetsAnotherTag) {
  pictures_.TakeFolders(collection_);
  const std::string path = temp_.Native("Movies/film.mkv.jpg");
  // Open is called twice on the unchanged file to show the tag is stable. The new content is then
  // written under another name and renamed over, so the path names a different file.
  const std::string before = pictures_.Open(path)->entityTag;
  EXPECT_EQ(pictures_.Open(path)->entityTag, before);
  WriteBytes(path + ".new", "another picture");
  rename((path + ".new").c_str(), path.c_str());
  EXPECT_NE(pictures_.Open(path)->entityTag, before);

  struct Case {
    std::string header;
    bool matches;
  };
  // A header matches when any comma-separated entry equals the tag, with or without a W/ prefix,
  // or when it is '*'. An empty header, another tag, or the tag with its first character cut off
  // does not match.
  const Case cases[] = {
      {before, true},        {"W/" + before, true},  {"\"x\", " + before, true},
      {"*", true},           {"", false},            {"\"x\"", false},
      {before.substr(1), false},
  };
  for (const Case& c : cases) EXPECT_EQ(MatchesEntityTag(c.header, before), c.matches) << c.header;
  // A name with .thumb before .jpg is a thumbnail; the plain picture is not.
  EXPECT_TRUE(IsThumbnailPath("/m/film.mkv.thumb.jpg"));
  EXPECT_FALSE(IsThumbnailPath("/m/film.mkv.jpg"));
}

}  // namespace
