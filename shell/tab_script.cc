/*
 * Builds the HTML a tab receives: the served page with the script put in, or a placeholder page
 * that wraps markup. The script source ends in an open call. TabScript closes it with the
 * navigation serial, the paths object and the header name, so the function runs as soon as it
 * loads. PageWithTabScript finds where to put it.
 */
#include "shell/tab_script.h"

#include "platform/text.h"
#include "shell/tab_protocol.h"

namespace {

// Takes the navigation serial, the shell's paths and the script header.
constexpr std::string_view kScript = R"js(<script>
(function (serial, paths, header) {
  "use strict";
  function post(path, body, keepalive) {
    var headers = { "Content-Type": "text/plain" };
    headers[header] = "1";
    return fetch(path, { method: "POST", headers: headers, body: body,
                         credentials: "same-origin", cache: "no-store", keepalive: keepalive });
  }
  function units(text) {
    var hex = "";
    for (var i = 0; i < text.length; ++i) hex += (text.charCodeAt(i) + 0x10000).toString(16).slice(1);
    return hex;
  }
  // The page commands. The answer says whether the view took the command
  // and which page it shows for it.
  window.external.ExtCommand = function (number, text) {
    var body = (number | 0) + "\n" + units(text === undefined || text === null ? "" : String(text));
    return post(paths.command, body, false)
      .then(function (response) { return response.ok ? response.json() : { accepted: false }; })
      .then(function (answer) {
        if (answer.page) location.assign(answer.page);
        return answer.accepted;
      }, function () { return false; });
  };

  function report() {
    var active = document.visibilityState === "visible" && document.hasFocus();
    post(paths.tab, (active ? "active" : "background") + "\n" + location.pathname, true)
      .catch(function () {});
  }
  document.addEventListener("visibilitychange", report);
  window.addEventListener("focus", report);
  window.addEventListener("blur", report);
  window.addEventListener("pageshow", report);

  var line = document.createElement("div");
  line.id = "reelboard-status";
  line.textContent = "\u5c31\u7eea";
  line.style.cssText = "position:fixed;left:0;right:0;bottom:0;z-index:2147483647;" +
    "box-sizing:border-box;height:22px;padding:3px 12px;font:12px/16px sans-serif;" +
    "color:#aab1bb;background:#0d0f12;border-top:1px solid #262a31;" +
    "white-space:nowrap;overflow:hidden;text-overflow:ellipsis;";
  function place() {
    document.body.appendChild(line);
    document.body.style.paddingBottom = "22px";
  }
  if (document.body) place(); else document.addEventListener("DOMContentLoaded", place);

  var events = new EventSource(paths.events + "?after=" + serial);
  events.addEventListener("status", function (event) { line.textContent = JSON.parse(event.data); });
  events.addEventListener("navigate", function (event) {
    var navigation = JSON.parse(event.data);
    if (navigation.reload) location.reload(); else location.assign(navigation.path);
  });
})()js";

// Where the script goes when the page has a head: its opening tag comes
// first in every page the program writes.
constexpr std::string_view kHead = "<head>";
// Only the first 1024 bytes are searched for the head tag; a tag further in is not found, and the
// script goes first of all.
constexpr size_t kHeadSearchBytes = 1024;

std::string TabScript(uint64_t navigationSerial) {
  using namespace tab_protocol;
  std::string script(kScript);
  // The serial is the script's first argument, which it sends to the event stream as its after
  // parameter.
  script += std::to_string(navigationSerial);
  // This text closes the argument list and the script element that kScript opened.
  script += std::string(", { command: \"") + kCommandPath + "\", tab: \"" + kTabPath +
            "\", events: \"" + kEventsPath + "\" }, \"" + kScriptHeader + "\");\n</script>\n";
  return script;
}

}  // namespace

std::string PageWithTabScript(std::string_view page, uint64_t navigationSerial) {
  const size_t head = page.substr(0, kHeadSearchBytes).find(kHead);
  // For example, a page starting "<html><head>" gives head 6 and at 12, so the script follows the
  // tag; with no tag, at is 0 and the script leads the page.
  const size_t at = head == std::string_view::npos ? 0 : head + kHead.size();
  const std::string script = TabScript(navigationSerial);
  std::string served;
  // The extra byte is for the newline added after the head tag.
  served.reserve(page.size() + script.size() + 1);
  served.append(page.substr(0, at));
  // The newline only separates the tag from the script; when there is no head, nothing comes
  // before the script.
  if (at > 0) served += '\n';
  served.append(script);
  served.append(page.substr(at));
  return served;
}

std::string PlaceholderPage(std::u16string_view markup, uint64_t navigationSerial) {
  // The placeholder page has a head near its start, so the script lands right after that opening
  // tag.
  const std::string page =
      "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n"
      "<title>&#x5E55;&#x5ECA; Reelboard</title>\n</head>\n<body>\n" +
      platform::ToUtf8(markup) + "\n</body>\n</html>\n";
  return PageWithTabScript(page, navigationSerial);
}
