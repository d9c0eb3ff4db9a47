// A working folder, a movie in it, and one loopback server that stands for
// the whole web: it is the HTTP proxy of every download, so a test serves
// any address (search engines, movie sites, pictures) by its full url.
#ifndef REELBOARD_TESTS_WEB_FIXTURE_H_
#define REELBOARD_TESTS_WEB_FIXTURE_H_

#include <stdlib.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/code_page.h"
#include "platform/text.h"
#include "tests/http_test_server.h"
#include "tests/test_support.h"
#include "web/fetch_context.h"

namespace testing_support {

class WebTest : public testing::Test {
 protected:
  static constexpr char kBing[] = "http://bing.test/search";
  static constexpr char kSogou[] = "http://sogou.test/web";

  WebTest() {
    for (const char* name : {"http_proxy", "no_proxy", "NO_PROXY", "all_proxy", "ALL_PROXY"}) {
      const char* value = getenv(name);
      saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
      unsetenv(name);
    }
    setenv("http_proxy", ("http://" + web_.host()).c_str(), 1);
    context_.hosts.bing = u"bing.test";
    context_.hosts.sogou = u"sogou.test";
    context_.limits.total = std::chrono::milliseconds(10'000);
    MakeFolders(work_.Native("films/让子弹飞"));
    MakeVideo(work_.Native("films/让子弹飞/Let.the.Bullets-Fly.2010.mkv"));
    movie_.folder = work_.Wide("films/让子弹飞");
    movie_.fileName = u"Let.the.Bullets-Fly.2010.mkv";
    movie_.path = platform::ToLower(movie_.folder + u"/" + movie_.fileName);
    movie_.fileTitle = u"let the bullets-fly 2010";
    movie_.folderVideoCount = 1;
  }

  ~WebTest() override {
    for (const auto& [name, value] : saved_) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }

  // Requests the web saw for `url` (path without query).
  int RequestsFor(const std::string& url) const {
    int count = 0;
    for (const ReceivedRequest& request : web_.requests())
      if (request.target.substr(0, request.target.find('?')) == url) ++count;
    return count;
  }

  // A result page linking the given addresses, one per line.
  static std::string ResultPage(std::initializer_list<std::string> links) {
    std::string page = "<html><body>\n";
    for (const std::string& link : links)
      page += "<li><a href=\"" + link + "\">result</a></li>\n";
    return page + "</body></html>\n";
  }

  // An information page whose text block holds labelled lines and a
  // synopsis, between sparse head and foot areas, in UTF-8.
  static std::u16string InfoPage(std::u16string_view title,
                                 std::u16string_view extraHead = u"",
                                 std::u16string_view originalTitle = u"Let the Bullets Fly") {
    std::u16string synopsis;
    while (synopsis.size() < 400) synopsis += u"民国年间，花钱买官的县长马邦德携妻赴任。";
    return u"<html><head>" + std::u16string(extraHead) +
           u"<title>x</title></head><body><img src=\"http://pics.test/top.jpg\">"
           u"<div>" + std::u16string(600, u' ') + u"</div><div id=text>"
           u"◎译　　名　" + std::u16string(title) + u"<br>"
           u"◎片　　名　" + std::u16string(originalTitle) + u"<br>◎年　　代　2010<br>"
           u"◎国　　家　中国大陆<br>◎类　　别　剧情/喜剧<br>◎IMDB评分  7.3/10<br>"
           u"◎简　　介<br>" + synopsis + u"&hellip;<br>"
           u"<img src=\"http://pics.test/poster.jpg\"><br>下载地址：<br>"
           u"<a href=\"ftp://dl.test/1.rmvb\">ftp://dl.test/1.rmvb</a></div><div>" +
           std::u16string(800, u' ') + u"</div></body></html>";
  }

  TempFolder work_;
  HttpTestServer web_;
  FetchContext context_{work_.AsWorkingFolder()};
  MovieRecord movie_;

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace testing_support

#endif  // REELBOARD_TESTS_WEB_FIXTURE_H_
