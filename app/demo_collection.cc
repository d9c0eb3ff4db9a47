/*
 * Builds a demo collection on disk from a fixed table of twelve movies: each gets a sparse video
 * file of the listed size and, when its entry has a title, a drawn poster and an info file written
 * from a MovieRecord. All videos sit under one folder beside dirs.txt, and the list naming it is
 * written only after every movie succeeded, so a failed build leaves no dirs.txt and is started
 * again on the next run. An existing dirs.txt stops the build before anything is written.
 */
#include "app/demo_collection.h"

#include <array>
#include <optional>

#include "app/demo_poster.h"
#include "catalog/folder_list.h"
#include "catalog/info_file.h"
#include "catalog/sidecar_files.h"
#include "platform/files.h"
#include "platform/path_encoding.h"
#include "platform/process.h"
#include "platform/text.h"

namespace {

// The videos' folder, as dirs.txt names it: beside dirs.txt, so the demo
// may be moved as a whole.
constexpr std::u16string_view kVideoFolder = u"影片";

struct DemoMovie {
  std::u16string_view folder;  // within the videos' folder
  std::u16string_view fileName;
  // Bytes given to the sparse file; kGigabyte is decimal, so 2 * kGigabyte is 2,000,000,000 bytes.
  int64_t size;
  // The folder's own picture, or "" for a poster named after the video;
  // no poster at all for a movie without information.
  std::u16string_view cover;
  // 0xRRGGBB colour of the poster's field; entries with an empty title get no poster, so theirs is
  // 0.
  uint32_t colour;
  // Empty for the movies the run looks up.
  std::u16string_view title;
  std::u16string_view originalTitle;
  std::u16string_view country;
  std::u16string_view year;
  std::u16string_view genres;
  std::u16string_view overview;
};

constexpr int64_t kGigabyte = 1'000'000'000;

// Two entries have an empty title and every field after the colour empty, so BuildMovie makes only
// their videos; several entries share one folder, and some folder names nest with '/'.
constexpr std::array<DemoMovie, 12> kMovies = {{
    {u"霸王别姬 (1993)", u"Farewell.My.Concubine.1993.1080p.BluRay.x264.mkv",
     3'400'000'000, u"cover.jpg", 0x8C1C13, u"霸王别姬", u"Farewell My Concubine",
     u"中国大陆、中国香港", u"1993", u"剧情/爱情",
     u"程蝶衣与段小楼自幼在京剧科班相伴学戏，成年后以一出《霸王别姬》红遍京城。"
     u"从军阀混战到文革的半个世纪里，戏台上的生死相守与戏台下的爱恨、背叛纠缠在一起，"
     u"两人的命运随时代沉浮。"},
    {u"宫崎骏/千与千寻 (2001)", u"千与千寻.Spirited.Away.2001.1080p.BluRay.mkv",
     4'100'000'000, u"cover.jpg", 0x2E6F8E, u"千与千寻", u"千と千尋の神隠し",
     u"日本", u"2001", u"动画/奇幻/冒险",
     u"十岁的千寻随父母搬家途中误入神灵的世界，父母因为贪吃变成了猪。为了救回他们，"
     u"她在汤婆婆经营的油屋里做工，在白龙等人的帮助下渐渐变得勇敢，也找回了自己的名字。"},
    {u"宫崎骏/龙猫 (1988)", u"My.Neighbor.Totoro.1988.BDRip.x264.mkv",
     2 * kGigabyte, u"folder.jpg", 0x4A7C3A, u"龙猫", u"となりのトトロ", u"日本",
     u"1988", u"动画/奇幻/家庭",
     u"小月和小梅随父亲搬到乡下的老房子，等待住院的母亲康复。姐妹俩在森林里遇见了只有"
     u"孩子才看得见的龙猫，在雨中的车站、在夜里的大树上，与它度过了一个奇妙的夏天。"},
    {u"华语经典", u"卧虎藏龙.Crouching.Tiger.Hidden.Dragon.2000.1080p.mkv",
     3'800'000'000, u"", 0x3B5249, u"卧虎藏龙", u"Crouching Tiger, Hidden Dragon",
     u"中国台湾、中国香港、美国、中国大陆", u"2000", u"动作/爱情/武侠",
     u"李慕白托俞秀莲将青冥剑送往北京贝勒府，宝剑却在当夜被盗。追查之下，俞秀莲发现盗剑"
     u"的正是即将出嫁的玉府千金玉娇龙，而她的背后，还藏着杀害李慕白师父的碧眼狐狸。"},
    {u"华语经典", u"In.the.Mood.for.Love.2000.720p.BluRay.mp4", 1'900'000'000,
     u"", 0x7A1F3D, u"花样年华", u"In the Mood for Love", u"中国香港", u"2000",
     u"剧情/爱情",
     u"1962年的香港，报馆编辑周慕云与秘书苏丽珍同一天搬进相邻的房间，后来发现各自的"
     u"伴侣有了私情。两个被辜负的人在狭窄的楼道与雨夜里渐渐靠近，却始终克制着，没有越过那条线。"},
    {u"华语经典", u"[无间道].Infernal.Affairs.2002.1080p.国粤双语.mkv",
     2'700'000'000, u"", 0x1F3A5F, u"无间道", u"Infernal Affairs", u"中国香港",
     u"2002", u"剧情/犯罪/惊悚",
     u"警方卧底陈永仁在黑帮潜伏十年，黑帮安插的卧底刘建明却在警队步步高升。一次缉毒行动"
     u"失败后，双方都知道内部有鬼，两个身份颠倒的人开始追查彼此，谁也无法回头。"},
    {u"欧美经典", u"Casablanca.1942.1080p.BluRay.x264.mkv", 2'300'000'000, u"",
     0x5C4A32, u"卡萨布兰卡", u"Casablanca", u"美国", u"1942", u"剧情/爱情/战争",
     u"二战期间，摩洛哥的卡萨布兰卡挤满了等待出境的难民。美国人里克在这里开着一家酒馆，"
     u"旧日恋人伊尔莎却和身为抵抗运动领袖的丈夫走了进来，里克手中的两张通行证决定着三个人的去向。"},
    {u"欧美经典", u"The.Shawshank.Redemption.1994.1080p.BluRay.mkv",
     3'100'000'000, u"", 0x35506B, u"肖申克的救赎", u"The Shawshank Redemption",
     u"美国", u"1994", u"剧情/犯罪",
     u"银行家安迪被控杀害妻子和她的情人，被判终身监禁，关进肖申克监狱。他在狱中结识了"
     u"什么都弄得到的瑞德，用将近二十年的耐心与希望，为自己和朋友们赢回了自由。"},
    {u"欧美经典", u"Nuovo.Cinema.Paradiso.1988.Directors.Cut.avi", 1'400'000'000,
     u"", 0x9A5B1E, u"天堂电影院", u"Nuovo Cinema Paradiso", u"意大利、法国",
     u"1988", u"剧情/爱情",
     u"成名的导演萨尔瓦多得知放映师阿尔弗雷多去世的消息，回到阔别三十年的西西里小镇。"
     u"童年时他在镇上的天堂电影院里长大，跟着阿尔弗雷多学放电影，也在那里经历了初恋。"},
    {u"欧美经典/罗马假日", u"Roman.Holiday.1953.720p.mkv", 1'600'000'000, u"",
     0, u"", u"", u"", u"", u"", u""},
    {u"日本电影/七武士 (1954)", u"Seven.Samurai.1954.Criterion.1080p.mkv",
     4'400'000'000, u"cover.jpg", 0x4B4B4B, u"七武士", u"七人の侍", u"日本",
     u"1954", u"动作/冒险/剧情",
     u"战国年间，一个山村得知山贼将在麦收之后来袭，村民们凑出白米，请来七名浪人武士守村。"
     u"武士们教农民筑栅布阵，最后在滂沱大雨中与山贼决一死战。"},
    {u"日本电影", u"Tokyo.Story.1953.DVDRip.avi", 1'100'000'000, u"", 0, u"",
     u"", u"", u"", u"", u""},
}};

MovieRecord RecordFor(const DemoMovie& movie, const std::u16string& folder) {
  MovieRecord record;
  record.folder = folder;
  record.fileName = movie.fileName;
  // record.path is the joined path lower-cased, while folder and fileName keep their case as
  // written.
  record.path = platform::ToLower(platform::JoinPath(folder, movie.fileName));
  record.Title = movie.title;
  record.OriginalTitle = movie.originalTitle;
  record.CountryOfOrigin = movie.country;
  record.ProductionYear = movie.year;
  record.Genres = movie.genres;
  record.Overview = movie.overview;
  return record;
}

bool WritePoster(const DemoMovie& movie, const std::u16string& path) {
  const std::optional<std::string> jpeg =
      DrawPoster({movie.title, movie.originalTitle, movie.year}, movie.colour);
  // False either when drawing yields no bytes or when the file cannot be written.
  return jpeg && platform::WriteFileAtomically(path, *jpeg);
}

bool BuildMovie(const DemoMovie& movie, const std::u16string& videos) {
  const std::u16string folder = platform::JoinPath(videos, movie.folder);
  MovieRecord record = RecordFor(movie, folder);
  // CreateFolders runs for every movie, including those whose folder an earlier entry already
  // made, so the build relies on it succeeding for a folder that exists.
  if (!platform::CreateFolders(folder) ||
      !platform::CreateSparseFile(VideoFilePath(record), movie.size))
    return false;
  // A movie without a title stops after its video, with no poster and no info file.
  if (movie.title.empty()) return true;
  // An empty cover names the poster after the video through SidecarPath and kPosterSuffix, so the
  // three movies sharing one folder each get their own; otherwise the picture named in cover, such
  // as cover.jpg, goes into the movie's folder.
  const std::u16string poster = movie.cover.empty()
                                    ? SidecarPath(record, kPosterSuffix)
                                    : platform::JoinPath(folder, movie.cover);
  // The poster is written before the info file, and a failed poster skips the info file.
  return WritePoster(movie, poster) && WriteInfoFile(record);
}

}  // namespace

std::u16string DefaultDemoFolder() {
  return platform::JoinPath(platform::UserDataFolder(), u"reelboard-demo");
}

DemoOutcome PrepareDemoCollection(const WorkingFolder& folder) {
  // Only the folder list is looked for, so a folder holding other files but no dirs.txt is still
  // built into.
  if (platform::PathExists(folder.File(kFolderListName)))
    return DemoOutcome::kExisting;
  const std::u16string videos = folder.File(kVideoFolder);
  // Stops at the first movie that fails; files written for the movies before it stay on disk.
  for (const DemoMovie& movie : kMovies)
    if (!BuildMovie(movie, videos)) return DemoOutcome::kFailed;
  const FolderListWrite list =
      WriteFolderList(folder, {std::u16string(kVideoFolder)});
  return list.written ? DemoOutcome::kBuilt : DemoOutcome::kFailed;
}
