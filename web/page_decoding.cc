#include "web/page_decoding.h"

#include <array>
#include <vector>

#include "platform/code_page.h"
#include "platform/text.h"

namespace {

constexpr size_t kCharsetHeadLength = 512;
// Enough bytes for the first 512 characters in any of the code pages.
constexpr size_t kCharsetHeadBytes = 2 * kCharsetHeadLength;

constexpr size_t kShortestMeasuredPage = 410;
constexpr size_t kWindowBefore = 199;  // window: i-199 .. i+200
constexpr size_t kWindowAfter = 200;
constexpr size_t kFirstMeasured = 201;
constexpr int kDenseWindow = 50;
constexpr int kDensestWindowNeeded = 201;

std::u16string CharsetHead(std::string_view bytes) {
  std::u16string head = platform::DecodeCodePage(
      bytes.substr(0, kCharsetHeadBytes), platform::CodePage::kGbk);
  if (head.size() > kCharsetHeadLength) head.resize(kCharsetHeadLength);
  platform::ToLowerInPlace(head);
  const size_t charset = head.find(u"charset=");
  if (charset != std::u16string::npos) head.erase(0, charset + 8);
  const size_t cut = head.find_first_of(u"\"/ >");
  if (cut != std::u16string::npos) head.resize(cut);
  return head;
}

// Finds `pattern` (lower-case) from `from` on, comparing the text lower-cased
// the way the rest of the program lower-cases, without copying the text.
size_t FindLowered(std::u16string_view text, std::u16string_view pattern,
                   size_t from) {
  const char16_t first = pattern[0];  // '<': nothing else lower-cases to it
  while (from < text.size()) {
    const size_t at = text.find(first, from);
    if (at == std::u16string_view::npos || text.size() - at < pattern.size())
      return std::u16string_view::npos;
    size_t k = 1;
    while (k < pattern.size() && platform::ToLowerUnit(text[at + k]) == pattern[k])
      ++k;
    if (k == pattern.size()) return at;
    from = at + 1;
  }
  return std::u16string_view::npos;
}

bool IsBlank(char16_t unit) {
  return unit == u' ' || unit == u'\r' || unit == u'\n' || unit == u'\t' ||
         unit == 0;
}

constexpr uint8_t kBlanked = 2;

// 1 for each visible character outside markup, 0 elsewhere; script bodies
// and everything before <body count as nothing.
std::vector<uint8_t> TextMarks(std::u16string_view page) {
  const size_t length = page.size();
  // Script bodies are blanked first, as if their characters were NUL, which
  // also keeps a '>' inside them from ending the <script tag.
  std::vector<uint8_t> marks(length + 1, 0);
  for (size_t c = FindLowered(page, u"<script", 0); c != std::u16string_view::npos;) {
    const size_t d = FindLowered(page, u"</script>", c);
    if (d == std::u16string_view::npos) break;
    for (size_t k = c + 5; k < d; ++k) marks[k] = kBlanked;
    c = FindLowered(page, u"<script", d);
  }
  const size_t body = FindLowered(page, u"<body", 0);
  const size_t begin = body == std::u16string_view::npos ? 0 : body;
  std::fill(marks.begin(), marks.begin() + begin, 0);

  bool insideTag = false;
  for (size_t i = begin; i < length; ++i) {
    const char16_t unit = marks[i] == kBlanked ? char16_t(0) : page[i];
    marks[i] = 0;
    if (insideTag) {
      if (unit == u'>') insideTag = false;
    } else if (unit == u'<') {
      insideTag = true;
    } else {
      marks[i] = IsBlank(unit) ? 0 : 1;
    }
  }
  return marks;
}

}  // namespace

std::u16string DecodePage(std::string_view bytes) {
  bytes = bytes.substr(0, bytes.find('\0'));
  const std::u16string head = CharsetHead(bytes);
  platform::CodePage codePage = platform::CodePage::kGbk;
  if (head == u"big5") codePage = platform::CodePage::kBig5;
  if (head == u"utf-8") codePage = platform::CodePage::kUtf8;
  return platform::DecodeCodePage(bytes, codePage);
}

ContentRegion FindContentRegion(std::u16string_view page) {
  const size_t length = page.size();
  if (length < kShortestMeasuredPage) return {};
  const std::vector<uint8_t> marks = TextMarks(page);

  // D(i) counts the marks in i-199 .. i+200, kept as a running sum.
  int density = 0;
  for (size_t k = 1; k <= kFirstMeasured - 1 + kWindowAfter; ++k) density += marks[k];
  int densest = 0;
  size_t runStart = 0;
  ContentRegion best;
  for (size_t i = kFirstMeasured; i + kWindowAfter + 1 < length; ++i) {
    const int previous = density;
    density += marks[i + kWindowAfter] - marks[i - kWindowBefore - 1];
    densest = std::max(densest, density);
    if (previous < kDenseWindow && density >= kDenseWindow) {
      runStart = i;
    } else if (previous >= kDenseWindow && density < kDenseWindow &&
               runStart > 0 && static_cast<int32_t>(i - runStart) > best.length) {
      best.start = static_cast<int32_t>(runStart);
      best.length = static_cast<int32_t>(i - runStart);
    }
  }
  best.found = densest >= kDensestWindowNeeded && best.length > 0;
  if (!best.found) return {};
  return best;
}

namespace {

constexpr std::array<std::u16string_view, 6> kLineBreakTags = {
    u"<br>", u"<BR>", u"<br/>", u"<BR/>", u"<br >", u"<br />"};

// Non-breaking spaces become spaces and CR LF pairs go; in one pass, as
// the two replacements one after the other would leave the text.
std::u16string WithoutSpacesAndLineEnds(std::u16string_view markup) {
  std::u16string text;
  text.reserve(markup.size());
  for (size_t i = 0; i < markup.size();) {
    if (markup[i] == u'&' && markup.substr(i).starts_with(u"&nbsp;")) {
      text += u' ';
      i += 6;
    } else if (markup[i] == u'\r' && i + 1 < markup.size() && markup[i + 1] == u'\n') {
      i += 2;
    } else {
      text += markup[i++];
    }
  }
  return text;
}

// The length of the line-break tag at `at`, or 0. No two of the tags can
// start at one place, so their order does not matter.
size_t LineBreakTagAt(std::u16string_view text, size_t at) {
  const std::u16string_view rest = text.substr(at);
  for (const std::u16string_view tag : kLineBreakTags)
    if (rest.starts_with(tag)) return tag.size();
  return 0;
}

bool EndsTheText(std::u16string_view segment) {
  return platform::Contains(segment, u"下载地址") ||
         platform::Contains(segment, u"快车下载");
}

}  // namespace

// Line-break tags become CR LF wherever they stand, also inside another tag,
// exactly as replacing them all before looking for tags would; the text
// between the remaining tags is kept segment by segment.
std::u16string HtmlToText(std::u16string_view markup) {
  const std::u16string text = WithoutSpacesAndLineEnds(markup);
  std::u16string result;
  std::u16string segment;
  bool insideTag = false;
  for (size_t i = 0; i < text.size();) {
    const char16_t unit = text[i];
    if (unit == u'<') {
      if (const size_t tag = LineBreakTagAt(text, i)) {
        if (!insideTag) segment += u"\r\n";
        i += tag;
        continue;
      }
      if (!insideTag) {
        if (EndsTheText(segment)) return result;
        if (!platform::Contains(segment, u"发布时间")) result += segment;
        segment.clear();
        insideTag = true;
      }
    } else if (insideTag) {
      insideTag = unit != u'>';
    } else {
      segment += unit;
    }
    ++i;
  }
  // Text after the last tag is never kept.
  return result;
}

namespace {

struct Entity {
  std::u16string_view reference;
  char16_t character;
};

constexpr std::array<Entity, 29> kEntities = {{
    {u"&Aacute;", 0x00C1}, {u"&Alpha;", 0x0391},   {u"&Gamma;", 0x0393},
    {u"&aacute;", 0x00E1}, {u"&agrave;", 0x00E0},  {u"&ang;", 0x2220},
    {u"&eacute;", 0x00E9}, {u"&ecirc;", 0x00EA},   {u"&egrave;", 0x00E8},
    {u"&hellip;", 0x2026}, {u"&iacute;", 0x00ED},  {u"&iota;", 0x03B9},
    {u"&ldquo;", 0x201C},  {u"&lsquo;", 0x2018},   {u"&mdash;", 0x2014},
    {u"&middot;", 0x00B7}, {u"&ndash;", 0x2013},   {u"&ntilde;", 0x00F1},
    {u"&oacute;", 0x00F3}, {u"&ocirc;", 0x00F4},   {u"&omicron;", 0x03BF},
    {u"&psi;", 0x03C8},    {u"&rdquo;", 0x201D},   {u"&rsquo;", 0x2019},
    {u"&theta;", 0x03B8},  {u"&times;", 0x00D7},   {u"&uacute;", 0x00FA},
    {u"&upsilon;", 0x03C5}, {u"&uuml;", 0x00FC},
}};

}  // namespace

// One pass does what a pass per reference would: every reference starts
// with '&' and holds no other, so no two occurrences overlap, and the
// replacement characters cannot form a new reference.
std::u16string ReplaceEntities(std::u16string_view text) {
  std::u16string result;
  result.reserve(text.size());
  size_t copied = 0;
  for (size_t at = text.find(u'&'); at != std::u16string_view::npos;
       at = text.find(u'&', at + 1)) {
    const std::u16string_view rest = text.substr(at);
    for (const Entity& entity : kEntities) {
      if (!rest.starts_with(entity.reference)) continue;
      result.append(text.substr(copied, at - copied));
      result += entity.character;
      copied = at + entity.reference.size();
      break;
    }
  }
  result.append(text.substr(copied));
  return result;
}
