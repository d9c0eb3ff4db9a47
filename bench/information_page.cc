/*
 * Builds a GBK page of a fixed size. It encodes three fixed framing texts once, then appends
 * encoded movie entries until the next entry would not fit, then pads with spaces and adds the
 * closing tags. Each entry is a TypicalRecord record reshaped by People and Synopsis into the
 * kEntry template. The generator restarts from the same seed on each call, so equal sizes give
 * identical pages.
 */
#include "bench/information_page.h"

#include <array>
#include <string_view>

#include "bench/iconv_conversion.h"
#include "bench/synthetic_movie.h"
#include "platform/text.h"

namespace synthetic {
namespace {

// Each call builds its own Random from this seed, so the entries, and with them the page, depend
// only on the requested size.
constexpr unsigned kSeed = 20101216;
// A request below this many bytes (16,384) gives nothing, before any entry is made.
constexpr size_t kSmallestPage = 16 * 1024;

// Lines end in CRLF here and in every other fixed part.
constexpr std::u16string_view kHead =
    u"<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
    u"\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\r\n"
    u"<html xmlns=\"http://www.w3.org/1999/xhtml\">\r\n<head>\r\n"
    u"<meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\" />\r\n"
    u"<title>影视资料站 - 最新电影资料与下载</title>\r\n"
    u"<meta name=\"keywords\" content=\"电影,最新电影,高清电影,电影下载\" />\r\n"
    u"<link href=\"/css/main.css\" rel=\"stylesheet\" type=\"text/css\" />\r\n"
    u"<style type=\"text/css\">\r\n"
    u"#header{width:960px;margin:0 auto;height:90px}\r\n"
    u".contain{width:960px;margin:0 auto}.co_area2{border:1px solid #ccc}\r\n"
    u"#Zoom{font-size:14px;line-height:24px;padding:10px}\r\n</style>\r\n"
    u"<script type=\"text/javascript\">\r\n"
    u"var _hmt = _hmt || [];\r\nfunction AddFavorite(sURL, sTitle) {\r\n"
    u"  try { window.external.addFavorite(sURL, sTitle); }\r\n"
    u"  catch (e) { alert(\"加入收藏失败，请使用Ctrl+D进行添加\"); }\r\n}\r\n"
    u"function SetHome(obj, url) { obj.style.behavior = 'url(#default#homepage)'; "
    u"obj.setHomePage(url); }\r\n</script>\r\n</head>\r\n";

// The first %s takes the menu's number and the second its name, in the order Menus passes them.
constexpr std::u16string_view kMenuItem =
    u"<li><a href=\"/html/%s/index.html\">%s</a></li>\r\n";
constexpr std::array<std::u16string_view, 14> kMenuNames = {
    u"首页",     u"最新影片", u"国内电影", u"欧美电影", u"日韩电影",
    u"华语电视", u"欧美电视", u"日韩电视", u"综艺节目", u"动漫资源",
    u"经典影片", u"游戏下载", u"高分电影", u"留言板"};

constexpr std::u16string_view kAdvertScript =
    u"<script type=\"text/javascript\">\r\n"
    u"document.write('<div class=\"ad\"><a href=\"http://ad.pics.test/c?id=20331\" "
    u"target=\"_blank\"><img src=\"http://ad.pics.test/b/960x90.gif\" border=\"0\" "
    u"/></a></div>');\r\n</script>\r\n";

constexpr std::u16string_view kBlockStart =
    u"<div class=\"contain\"><div class=\"co_area2\">\r\n"
    u"<div class=\"path\">当前位置：<a href=\"/\">首页</a> &gt; "
    u"<a href=\"/html/gndy/index.html\">最新影片</a> &gt; 合集</div>\r\n"
    u"<div class=\"updatetime\">发布时间：2010-12-20</div>\r\n"
    u"<div id=\"Zoom\"><span style=\"FONT-SIZE: 12px\"><td>\r\n";

// One movie of the block; %s are filled in order by MovieEntry.
constexpr std::u16string_view kEntry =
    u"<p><img border=\"0\" src=\"http://pics.test/poster/2010/12/%d.jpg\" "
    u"alt=\"\" /><br /><br />"
    u"◎译　　名　%s<br />◎片　　名　%s<br />"
    u"◎年　　代　%s<br />◎国　　家　%s<br />◎类　　别　%s<br />"
    u"◎语　　言　普通话<br />◎字　　幕　中文<br />"
    u"◎IMDB评分&nbsp; %s/10 from %d users<br />"
    u"◎文件格式　x264 + AAC<br />◎视频尺寸　1280 x 720<br />"
    u"◎片　　长　%d 分钟<br />◎导　　演　%s<br />"
    u"◎主　　演　%s<br />　　　　　　%s<br /><br />"
    u"◎简　　介<br><br>　　%s&hellip;<br><br>"
    u"<img border=\"0\" src=\"http://pics.test/shot/2010/12/%d.jpg\" alt=\"\" "
    u"/><br />\r\n"
    u"<table border=\"0\" cellspacing=\"1\" cellpadding=\"4\" width=\"95%%\">"
    u"<tbody><tr><td bgcolor=\"#fdfddf\"><a href=\"ftp://dl.pics.test:21/%d/"
    u"%s.rmvb\">ftp://dl.pics.test:21/%d/%s.rmvb</a></td></tr></tbody></table>"
    u"<a href=\"http://www.pics.test/html/%d.html\" target=\"_blank\">"
    u"更多相关影片&nbsp;&gt;&gt;</a></p>\r\n";

constexpr std::u16string_view kBlockEnd =
    u"<p><strong>下载地址：</strong><br /><a href=\"ftp://dl.pics.test:21/all.rar\">"
    u"ftp://dl.pics.test:21/all.rar</a></p>\r\n"
    u"</td></span></div></div></div>\r\n";

constexpr std::u16string_view kFoot =
    u"<div id=\"footer\"><p><a href=\"/about.html\">关于本站</a> | "
    u"<a href=\"/contact.html\">联系我们</a> | <a href=\"/map.html\">网站地图</a>"
    u"</p><p>Copyright &copy; 2004-2010 All Rights Reserved</p></div>\r\n"
    u"<script type=\"text/javascript\">\r\n"
    u"var _bdhmProtocol = ((\"https:\" == document.location.protocol) ? "
    u"\" https://\" : \" http://\");\r\n"
    u"document.write(unescape(\"%3Cscript src='\" + _bdhmProtocol + "
    u"\"stat.pics.test/h.js' type='text/javascript'%3E%3C/script%3E\"));\r\n"
    u"</script>\r\n";

constexpr std::u16string_view kClosing = u"</body>\r\n</html>\r\n";

// The pre-increment numbers the items from 1, so the 14 names get hrefs /html/1/ to /html/14/. The
// advert script follows the closed list.
std::u16string Menus() {
  std::u16string menus =
      u"<body>\r\n<div id=\"header\"><a href=\"/\"><img src=\"/images/logo.gif\" "
      u"alt=\"影视资料站\" /></a><form action=\"/search/\" method=\"post\">"
      u"<input name=\"keyboard\" type=\"text\" /><input type=\"submit\" "
      u"value=\"搜索\" /></form></div>\r\n<div id=\"menu\"><ul>\r\n";
  int number = 0;
  for (const std::u16string_view name : kMenuNames)
    platform::AppendFormatted(menus, kMenuItem,
                              {platform::DecimalText(++number), name});
  menus += u"</ul></div>\r\n";
  menus += kAdvertScript;
  return menus;
}

// Names of people: a Chinese name, then the original in Latin letters.
std::u16string People(const MovieRecord& movie, int count) {
  std::u16string people;
  for (int i = 0; i < count; ++i) {
    if (i > 0) people += u" / ";
    // Name i takes three code units of the title starting at i % 4, then the original title up to
    // its first space, or all of it when it has no space (find gives npos). For a count of 3 the
    // offsets are 0, 1 and 2, joined by " / ".
    people += movie.Title.substr(i % 4, 3);
    people += u' ';
    people += movie.OriginalTitle.substr(0, movie.OriginalTitle.find(u' '));
  }
  return people;
}

// The synopsis with a few non-breaking spaces, as sites indent paragraphs.
std::u16string Synopsis(const MovieRecord& movie) {
  std::u16string synopsis = movie.Overview;
  // Each insert adds 28 code units, and the step of 120 is taken in the lengthened text. Breaks
  // therefore land at 90, 210, 330, ..., with 92 original units between them. The loop still ends
  // because the text grows more slowly than the step.
  for (size_t at = 90; at < synopsis.size(); at += 120)
    synopsis.insert(at, u"<br>&nbsp;&nbsp;&nbsp;&nbsp;");
  return synopsis;
}

std::u16string MovieEntry(Random& random, int number) {
  // Each call draws from the shared generator, so entry n depends on every entry made before it,
  // including a final one that is made but does not fit.
  const MovieRecord movie =
      TypicalRecord(random, u"/films", VideoFileName(random));
  // For number 7 this is "7." followed by the first six code units of the title, or by the whole
  // title when it is shorter.
  const std::u16string fileTitle = platform::DecimalText(number) + u"." +
                                   movie.Title.substr(0, 6);
  // Arguments fill the placeholders in order, %d and %s alike. Number 7 gives 1049 users and 97
  // minutes, and number 75 gives 105 minutes. The director gets one name, and the cast gets three
  // names and then two.
  return platform::FormatText(
      kEntry,
      {number, movie.Title, movie.OriginalTitle, movie.ProductionYear,
       movie.CountryOfOrigin, movie.Genres, movie.Rating, 1000 + number * 7,
       90 + number % 60, People(movie, 1), People(movie, 3), People(movie, 2),
       Synopsis(movie), number, number, fileTitle, number, fileTitle, number});
}

// Any character that GBK lacks makes the whole page come back as nothing, through the checks in
// InformationPage.
std::optional<std::string> Encode(std::u16string_view text) {
  return EncodeText(text, "GBK");
}

}  // namespace

std::optional<std::string> InformationPage(size_t bytes) {
  const std::optional<std::string> start =
      Encode(std::u16string(kHead) + Menus() + std::u16string(kBlockStart));
  const std::optional<std::string> end =
      Encode(std::u16string(kBlockEnd) + std::u16string(kFoot));
  const std::optional<std::string> closing = Encode(kClosing);
  // frame adds up the encoded parts that surround the entries.
  if (!start || !end || !closing || bytes < kSmallestPage) return std::nullopt;
  const size_t frame = start->size() + end->size() + closing->size();

  std::string page = *start;
  Random random(kSeed);
  // The loop runs until an entry does not fit; an encoding failure gives up on the whole page.
  for (int number = 1;; ++number) {
    const std::optional<std::string> entry = Encode(MovieEntry(random, number));
    if (!entry) return std::nullopt;
    // The test reserves the whole frame, so the end parts and closing tags still have room after
    // the last entry.
    if (page.size() + entry->size() + frame > bytes) break;
    page += *entry;
  }
  page += *end;
  // Spaces fill the rest before the closing tags, so the result is exactly bytes long. For
  // example, 16,384 bytes less a 15,900-byte page less the 18-byte closing leaves 466 spaces.
  page.append(bytes - page.size() - closing->size(), ' ');
  page += *closing;
  return page;
}

}  // namespace synthetic
