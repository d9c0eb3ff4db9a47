/*
 * Checks how posters become thumbnails: the size a poster is scaled to, where the thumbnail is
 * written beside it, that an existing thumbnail is reused, and that only a poster that decodes
 * completely yields a file. The tests write real JPEGs into a temporary folder and read the
 * results back through libvips.
 */
#include "catalog/thumbnail.h"

#include <vips/vips.h>
#include <gtest/gtest.h>

#include "platform/path_encoding.h"
#include "tests/test_support.h"

namespace {

using namespace testing_support;

// The box is 117 by 165 and the smaller ratio wins: 640x480 scales by 117/640, giving height
// 480·117/640 = 87.75, rounded to 88. 100x100 is enlarged to 117x117, and a zero width gives 0x0.
TEST(ThumbnailSizeTest, FitsTheTileBoxKeepingTheAspectRatio) {
  struct Case {
    PictureSize poster;
    PictureSize thumbnail;
  };
  const Case cases[] = {
      {{234, 330}, {117, 165}}, {{1000, 500}, {117, 59}},
      {{300, 450}, {110, 165}}, {{640, 480}, {117, 88}},
      {{100, 100}, {117, 117}}, {{117, 165}, {117, 165}},
      {{0, 100}, {0, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ThumbnailSizeFor(c.poster), c.thumbnail)
        << c.poster.width << "x" << c.poster.height;
}

// The size of a JPEG file, or 0 by 0 for anything else.
PictureSize SizeOfJpeg(const std::string& path) {
  // The JPEG start-of-image marker is checked first, so a file in any other format counts as no
  // picture even if libvips could open it.
  if (!ReadBytes(path).starts_with("\xFF\xD8")) return {};
  VipsImage* image = vips_image_new_from_file(path.c_str(), nullptr);
  if (image == nullptr) return {};
  const PictureSize size{vips_image_get_width(image), vips_image_get_height(image)};
  // The image is released once its size has been copied out.
  g_object_unref(image);
  return size;
}

TEST(ThumbnailForTest, MakesTheThumbnailOnceBesideThePoster) {
  TempFolder folder;
  MakeJpeg(folder.Native("film.mkv.jpg"), 640, 480);
  const std::u16string thumbnail = ThumbnailFor(folder.Wide("film.mkv.jpg"));
  // The thumbnail name is the poster name with its final .jpg replaced by .thumb.jpg.
  EXPECT_EQ(thumbnail, folder.Wide("film.mkv.thumb.jpg"));
  EXPECT_EQ(SizeOfJpeg(folder.Native("film.mkv.thumb.jpg")), (PictureSize{117, 88}));

  // An existing thumbnail is kept even when the poster changes.
  MakeJpeg(folder.Native("film.mkv.jpg"), 300, 450);
  // A 300x450 poster would give 110x165, so the unchanged 117x88 shows that the file was not
  // rewritten.
  EXPECT_EQ(ThumbnailFor(folder.Wide("film.mkv.jpg")), thumbnail);
  EXPECT_EQ(SizeOfJpeg(folder.Native("film.mkv.thumb.jpg")), (PictureSize{117, 88}));
}

TEST(ThumbnailForTest, FolderPicturesKeepTheirCase) {
  TempFolder folder;
  MakeJpeg(folder.Native("Cover.JPG"), 100, 100);
  // The name stem keeps its case and only the suffix becomes .thumb.jpg.
  EXPECT_EQ(ThumbnailFor(folder.Wide("Cover.JPG")), folder.Wide("Cover.thumb.jpg"));
  EXPECT_EQ(SizeOfJpeg(folder.Native("Cover.thumb.jpg")), (PictureSize{117, 117}));
}

TEST(ThumbnailForTest, MissingPosterGivesNothing) {
  TempFolder folder;
  EXPECT_EQ(ThumbnailFor(folder.Wide("none.jpg")), u"");
  EXPECT_EQ(ThumbnailFor(u""), u"");
  // A missing poster leaves nothing behind in the folder.
  EXPECT_TRUE(ListNames(folder.path()).empty());
}

TEST(ThumbnailForTest, OnlyAPictureThatDecodesWholeGetsAThumbnail) {
  TempFolder folder;
  MakeJpeg(folder.Native("whole.jpg"), 300, 450);
  const std::string whole = ReadBytes(folder.Native("whole.jpg"));
  struct Case {
    const char* name;
    std::string bytes;
    bool made;  // otherwise the path is still given, but no file
  };
  // Zero padding and a video appended after the picture still decode; a cut picture, an empty file
  // and text do not. 110x165 is 300x450 scaled by 165/450.
  const Case cases[] = {
      {"padded.jpg", whole + std::string(4096, '\0'), true},
      // A phone's motion photo: the picture, then a video.
      {"motion.jpg", whole + std::string("\0\0\0\x18" "ftypmp42", 12) + std::string(50000, 'v'),
       true},
      {"truncated.jpg", whole.substr(0, whole.size() / 2), false},
      {"empty.jpg", "", false},
      {"text.jpg", "<html>not a picture</html>", false},
  };
  for (const Case& c : cases) {
    WriteBytes(folder.Native(c.name), c.bytes);
    const std::u16string thumbnail = ThumbnailFor(folder.Wide(c.name));
    // The thumbnail path is returned even when no file is made.
    EXPECT_TRUE(thumbnail.ends_with(u".thumb.jpg")) << c.name;
    EXPECT_EQ(SizeOfJpeg(platform::NativeFromPath(thumbnail)),
              (c.made ? PictureSize{110, 165} : PictureSize{}))
        << c.name;
  }
}

}  // namespace
