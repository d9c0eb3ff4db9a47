/*
 * Generates made-up video file names, file sizes and movie records from a std::mt19937, with every
 * choice drawn through Pick and Between from fixed word and character lists. TypicalRecord sets
 * the walk's fields from the folder and file name, then fills the info fields and rebuilds the
 * search text. Each draw advances the one engine passed in, so the order of calls on a Random
 * fixes every later result: adding or reordering a draw changes all the movies generated after it.
 */
#include "bench/synthetic_movie.h"

#include <array>
#include <initializer_list>

#include "catalog/info_file.h"
#include "catalog/title.h"
#include "platform/path_encoding.h"
#include "platform/text.h"

namespace synthetic {
namespace {

// Pool that Chinese titles and overviews draw single characters from, each character equally
// likely.
constexpr std::u16string_view kChineseCharacters =
    u"的一是在不了有和人这中大为上个国我以要他时来用们生到作地于出就分对成会"
    u"可主发年动同工也能下过子说产种面而方后多定行学法所民得经十三之进着等部度"
    u"家电力里如水化高自二理起小物现实加量都两体制机当使点从业本去把性好应开它"
    u"合还因由其些然前外天政四日那社义事平形相全表间样与关各重新线内数正心反你"
    u"明看原又么利比或但质气第向道命此变条只没结解问意建月公无系军很情者最立代"
    u"想已通并提直题党程展五果料象员革位入常文总次品式活设及管特件长求老头基资"
    u"边流路级少图山统接知较将组见计别她手角期根论运农指几九区强放决西被干做必"
    u"战先回则任取据处队南给色光门即保治北造百规热领七海口东导器压志世金增争济"
    u"阶油思术极交受联什认六共权收证改清己美再采转更单风切打白教速花带安场身车"
    u"例真务具万每目至达走积示议声报斗完类八离华名确才科张信马节话米整空元况今"
    u"集温传土许步群广石记需段研界拉林律叫且究观越织装影算低持音众书布复容儿须"
    u"际商非验连断深难近矿千周委素技备半办青省列习响约支般史感劳便团往酸历市克"
    u"何除消构府称太准精值号率族维划选标写存候毛亲快效斯院查江型眼王按格养易置"
    u"派层片始却专状育厂京识适属圆包火住调满县局照参红细引听该铁价严龙飞";

constexpr std::array<std::u16string_view, 40> kTitleWords = {
    u"Dark",    u"River",   u"Last",   u"Summer", u"Night",    u"City",
    u"Secret",  u"Garden",  u"Lost",   u"Empire", u"Silent",   u"Storm",
    u"Golden",  u"Road",    u"Winter", u"Heart",  u"Shadow",   u"Island",
    u"Blue",    u"Fire",    u"King",   u"Time",   u"Edge",     u"Wild",
    u"Ghost",   u"Journey", u"Black",  u"Moon",   u"Star",     u"Broken",
    u"Iron",    u"Memory",  u"Ocean",  u"Letter", u"Mountain", u"Station",
    u"Promise", u"Dragon",  u"Silver", u"Harbor",
};
constexpr std::array<std::u16string_view, 6> kLinkWords = {
    u"of", u"the", u"and", u"in", u"on", u"from"};
// Repeated entries weight the draws: 1080p comes up in half the names, BluRay in two of five, the
// empty codec leaves one name in four without one, mkv ends three of eight and half the Chinese
// names get no tag.
constexpr std::array<std::u16string_view, 4> kResolutions = {
    u"1080p", u"720p", u"2160p", u"1080p"};
constexpr std::array<std::u16string_view, 5> kSources = {
    u"BluRay", u"WEB-DL", u"BDRip", u"HDTV", u"BluRay"};
constexpr std::array<std::u16string_view, 4> kCodecs = {u".x264", u".x265",
                                                        u".H264", u""};
constexpr std::array<std::u16string_view, 8> kExtensions = {
    u"mkv", u"mkv", u"mkv", u"mp4", u"mp4", u"avi", u"rmvb", u"wmv"};
constexpr std::array<std::u16string_view, 4> kChineseTags = {
    u"[高清]", u"【蓝光原盘】", u"", u""};
constexpr std::array<std::u16string_view, 4> kChineseNotes = {
    u"国语中字", u"中英双字幕", u"粤语中字", u"未删减版"};
constexpr std::array<std::u16string_view, 8> kCountries = {
    u"美国", u"中国大陆", u"香港", u"日本", u"韩国", u"法国", u"英国", u"台湾"};
constexpr std::array<std::u16string_view, 10> kGenres = {
    u"剧情", u"动作", u"喜剧", u"爱情", u"科幻",
    u"悬疑", u"惊悚", u"动画", u"犯罪", u"战争"};

template <typename List>
auto Pick(Random& random, const List& list) {
  // Uniform over every index, both ends included; the element is returned by value, a char16_t for
  // the character pool or a string_view for the arrays.
  std::uniform_int_distribution<size_t> index(0, list.size() - 1);
  return list[index(random)];
}

int Between(Random& random, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(random);
}

std::u16string ChineseText(Random& random, int length) {
  std::u16string text;
  for (int i = 0; i < length; ++i) text += Pick(random, kChineseCharacters);
  return text;
}

// Punctuated like a real synopsis, so that the lengths between the marks a
// page escapes or a search splits at are realistic too.
std::u16string ChineseOverview(Random& random, int length) {
  std::u16string text;
  // Each sentence adds its length plus two marks, e.g. 20 gives 10 characters, a comma, 10 more
  // and a full stop, 22 in all; the loop overshoots and resize cuts back to exactly `length`, so
  // the text can end mid-sentence.
  while (static_cast<int>(text.size()) < length) {
    const int sentence = Between(random, 12, 30);
    text += ChineseText(random, sentence / 2);
    text += u'，';
    text += ChineseText(random, sentence - sentence / 2);
    text += u'。';
  }
  text.resize(length);
  return text;
}

// "Memory of the Ocean"-like: link words only between title words.
std::u16string LatinTitle(Random& random, std::u16string_view separator,
                          int words) {
  std::u16string title(Pick(random, kTitleWords));
  for (int i = 1; i < words; ++i) {
    title += separator;
    // A link word goes only at odd positions that are not the last, so a title never starts or
    // ends with one; 5 words come out as word link word link word, as in "Dark of River the Moon".
    const bool link = i % 2 == 1 && i + 1 < words;
    title += link ? Pick(random, kLinkWords) : Pick(random, kTitleWords);
  }
  return title;
}

std::u16string YearText(Random& random) {
  return platform::DecimalText(Between(random, 1960, 2023));
}

// Every part is appended in its own statement so that the order of the
// draws, and so the names, does not depend on how a compiler orders operands.
std::u16string LatinReleaseName(Random& random) {
  // The word count of 1 to 4 is drawn before the title words; one word gives e.g.
  // Edge.2004.720p.HDTV.x265.mp4, or Edge.2004.720p.HDTV.mp4 with the empty codec.
  std::u16string name = LatinTitle(random, u".", Between(random, 1, 4));
  name += u'.';
  name += YearText(random);
  name += u'.';
  name += Pick(random, kResolutions);
  name += u'.';
  name += Pick(random, kSources);
  name += Pick(random, kCodecs);
  name += u'.';
  name += Pick(random, kExtensions);
  return name;
}

std::u16string ChineseReleaseName(Random& random) {
  // The tag comes first and may be empty, in which case the name starts straight with its 2 to 7
  // Chinese characters.
  std::u16string name(Pick(random, kChineseTags));
  name += ChineseText(random, Between(random, 2, 7));
  name += u'.';
  name += YearText(random);
  name += u'.';
  name += Pick(random, kResolutions);
  name += u'.';
  name += Pick(random, kChineseNotes);
  name += u'.';
  name += Pick(random, kExtensions);
  return name;
}

std::u16string GenreList(Random& random) {
  std::u16string genres(Pick(random, kGenres));
  // One to three genres joined by '/', each drawn on its own, so a genre can repeat, as in 剧情/剧情.
  for (int extra = Between(random, 0, 2); extra > 0; --extra) {
    genres += u'/';
    genres += Pick(random, kGenres);
  }
  return genres;
}

void FillInfoFields(MovieRecord& record, Random& random) {
  record.Title = ChineseText(random, Between(random, 8, 12));
  record.OriginalTitle = LatinTitle(random, u" ", 5);
  record.CountryOfOrigin = Pick(random, kCountries);
  record.ProductionYear = YearText(random);
  // Units 4 to 9 and tenths 0 to 9 give ratings from "4.0" to "9.9", drawn in separate statements
  // to keep their order fixed.
  const int ratingUnits = Between(random, 4, 9);
  const int ratingTenths = Between(random, 0, 9);
  record.Rating = platform::FormatText(u"%d.%d", {ratingUnits, ratingTenths});
  record.Genres = GenreList(random);
  record.Overview = ChineseOverview(random, Between(random, 260, 340));
}

}  // namespace

std::u16string VideoFileName(Random& random) {
  // Only a draw of 0 out of 0..4 picks the Chinese style, so one name in five.
  return Between(random, 0, 4) == 0 ? ChineseReleaseName(random)
                                    : LatinReleaseName(random);
}

int64_t VideoFileSize(Random& random) {
  // Both bounds are included: 0.7 GB to 12 GB in decimal bytes.
  return std::uniform_int_distribution<int64_t>(700'000'000,
                                                12'000'000'000)(random);
}

MovieRecord TypicalRecord(Random& random, std::u16string_view folder,
                          std::u16string_view fileName) {
  MovieRecord record;
  record.folder = folder;
  record.fileName = fileName;
  // The path is the joined folder and name in lower case, while fileName keeps its case.
  record.path = platform::ToLower(platform::JoinPath(folder, fileName));
  record.fileTitle = TitleFromFileName(record.fileName);
  FillInfoFields(record, random);
  // Runs last, so the search text is built once every field it may read is set.
  UpdateSearchText(record);
  return record;
}

size_t TextBytes(const MovieRecord& record) {
  // Every text field of MovieRecord; a field added there belongs here too.
  size_t bytes = 0;
  for (const std::u16string* text :
       {&record.path, &record.fileName, &record.folder, &record.folderPoster,
        &record.searchText, &record.fileTitle, &record.infourl,
        &record.movieurl, &record.picurl, &record.Title, &record.OriginalTitle,
        &record.CountryOfOrigin, &record.ProductionYear, &record.Rating,
        &record.Genres, &record.Overview, &record.Notes, &record.watched})
    bytes += text->size() * 2;
  return bytes;
}

}  // namespace synthetic
