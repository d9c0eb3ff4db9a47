#include "web/page_decoding.h"

#include <algorithm>
#include <array>
#include <vector>


#include "platform/code_page.h"
#include "platform/text.h"
#include "platform/unit_search.h"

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
    const size_t at = platform::FindUnit(text, from, first);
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

// The next `unit` at or after `from` that no script blanking removed.
size_t FindUnblanked(std::u16string_view page, const std::vector<uint8_t>& marks,
                     size_t from, char16_t unit) {
  size_t at = platform::FindUnit(page, from, unit);
  while (at != std::u16string_view::npos && marks[at] == kBlanked)
    at = platform::FindUnit(page, at + 1, unit);
  return at;
}

// 1 for each visible character outside markup, 0 elsewhere; script bodies
// and everything before <body count as nothing.
std::vector<uint8_t> TextMarks(std::u16string_view page) {
  const size_t length = page.size();
  // Script bodies are blanked first, as if their characters were NUL: they
  // count as nothing and their '<' and '>' neither open nor close a tag.
  std::vector<uint8_t> marks(length + 1, 0);
  for (size_t c = FindLowered(page, u"<script", 0); c != std::u16string_view::npos;) {
    const size_t d = FindLowered(page, u"</script>", c);
    if (d == std::u16string_view::npos) break;
    for (size_t k = c + 5; k < d; ++k) marks[k] = kBlanked;
    c = FindLowered(page, u"<script", d);
  }
  const size_t body = FindLowered(page, u"<body", 0);
  size_t i = body == std::u16string_view::npos ? 0 : body;
  std::fill(marks.begin(), marks.begin() + i, 0);

  // Runs of text up to a tag, then the tag up to its end.
  for (bool insideTag = false; i < length; insideTag = !insideTag) {
    const size_t bracket =
        std::min(FindUnblanked(page, marks, i, insideTag ? u'>' : u'<'), length);
    if (insideTag) {
      std::fill(marks.begin() + i, marks.begin() + bracket, 0);
    } else {
      for (size_t k = i; k < bracket; ++k)
        marks[k] = marks[k] != kBlanked && !IsBlank(page[k]);
    }
    i = bracket;
    if (bracket == length) break;
    marks[i++] = 0;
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

  // D(i) counts the marks in i-199 .. i+200, kept as a running sum: each
  // step adds the mark entering at i+200 and drops the one leaving at i-200.
  int density = 0;
  for (size_t k = 1; k <= kFirstMeasured - 1 + kWindowAfter; ++k) density += marks[k];
  int densest = 0;
  size_t runStart = 0;
  ContentRegion best;
  const size_t end = length - kWindowAfter - 1;  // first position not measured
  for (size_t i = kFirstMeasured; i < end;) {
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
    ++i;
  }
  best.found = densest >= kDensestWindowNeeded && best.length > 0;
  if (!best.found) return {};
  return best;
}

namespace {

constexpr std::array<std::u16string_view, 6> kLineBreakTags = {
    u"<br>", u"<BR>", u"<br/>", u"<BR/>", u"<br >", u"<br />"};

// Moves text[from, from + count) to text[to...]; to <= from.
void MoveDown(std::u16string& text, size_t to, size_t from, size_t count) {
  std::char_traits<char16_t>::move(text.data() + to, text.data() + from, count);
}

// Non-breaking spaces become spaces and CR LF pairs go, in place and in one
// pass, as the two replacements one after the other would leave the text.
void RemoveSpacesAndLineEnds(std::u16string& text) {
  size_t written = 0;
  size_t runStart = 0;
  for (size_t i = platform::FindUnit(text, 0, u'&', u'\r');
       i != std::u16string::npos; i = platform::FindUnit(text, i, u'&', u'\r')) {
    const std::u16string_view rest = std::u16string_view(text).substr(i);
    const size_t replaced =
        rest.starts_with(u"&nbsp;") ? 6 : rest.starts_with(u"\r\n") ? 2 : 0;
    if (replaced == 0) {
      ++i;
      continue;
    }
    MoveDown(text, written, runStart, i - runStart);
    written += i - runStart;
    if (replaced == 6) text[written++] = u' ';
    i += replaced;
    runStart = i;
  }
  MoveDown(text, written, runStart, text.size() - runStart);
  text.resize(written + text.size() - runStart);
}

// The length of the line-break tag at `at`, or 0. No two of the tags can
// start at one place, so their order does not matter.
size_t LineBreakTagAt(std::u16string_view text, size_t at) {
  const std::u16string_view rest = text.substr(at);
  for (const std::u16string_view tag : kLineBreakTags)
    if (rest.starts_with(tag)) return tag.size();
  return 0;
}

struct SegmentMarkers {
  bool endsTheText = false;  // announces the download section
  bool dated = false;        // carries a publication date
};

// Looks for the three marker texts in one pass over the segment.
SegmentMarkers MarkersOf(std::u16string_view segment) {
  SegmentMarkers markers;
  for (size_t at = platform::FindUnit(segment, 0, u'下', u'快', u'发');
       at != std::u16string_view::npos;
       at = platform::FindUnit(segment, at + 1, u'下', u'快', u'发')) {
    const std::u16string_view rest = segment.substr(at);
    if (rest.starts_with(u"下载地址") || rest.starts_with(u"快车下载"))
      markers.endsTheText = true;
    if (rest.starts_with(u"发布时间")) markers.dated = true;
  }
  return markers;
}

}  // namespace

// Line-break tags become CR LF wherever they stand, also inside another tag,
// exactly as replacing them all before looking for tags would. The text
// between the remaining tags is kept as it is read; a segment that must not
// stay is cut off again when its tag is reached. Everything is done in one
// buffer: the result never runs ahead of what has been read.
std::u16string HtmlToText(std::u16string_view markup) {
  std::u16string text(markup);
  RemoveSpacesAndLineEnds(text);
  size_t written = 0;
  size_t segmentStart = 0;
  size_t i = 0;
  bool insideTag = false;
  while (i < text.size()) {
    const size_t bracket = insideTag ? platform::FindUnit(text, i, u'<', u'>')
                                     : platform::FindUnit(text, i, u'<');
    const size_t runEnd = std::min(bracket, text.size());
    if (!insideTag) {
      MoveDown(text, written, i, runEnd - i);
      written += runEnd - i;
    }
    if (bracket == std::u16string::npos) break;
    i = bracket;
    if (text[i] == u'>') {  // only met inside a tag
      insideTag = false;
      ++i;
    } else if (const size_t lineBreak = LineBreakTagAt(text, i)) {
      if (!insideTag) {
        text[written++] = u'\r';
        text[written++] = u'\n';
      }
      i += lineBreak;
    } else if (insideTag) {
      ++i;
    } else {
      const SegmentMarkers markers = MarkersOf(
          std::u16string_view(text).substr(segmentStart, written - segmentStart));
      if (markers.endsTheText) break;
      if (markers.dated) written = segmentStart;
      segmentStart = written;
      insideTag = true;
      ++i;
    }
  }
  // Text after the last tag is never kept.
  text.resize(segmentStart);
  return text;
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
// replacement characters cannot form a new reference. The text only
// shrinks, so it is rewritten in place.
void ReplaceEntities(std::u16string& text) {
  size_t written = platform::FindUnit(text, 0, u'&');
  if (written == std::u16string::npos) return;
  size_t read = written;
  while (read < text.size()) {
    // At an '&': a reference becomes its character, anything else stays.
    const std::u16string_view rest = std::u16string_view(text).substr(read);
    size_t consumed = 1;
    char16_t replacement = u'&';
    for (const Entity& entity : kEntities)
      if (rest.starts_with(entity.reference)) {
        consumed = entity.reference.size();
        replacement = entity.character;
        break;
      }
    text[written++] = replacement;
    read += consumed;
    // The plain run up to the next '&' moves as a block.
    const size_t next = std::min(platform::FindUnit(text, read, u'&'), text.size());
    MoveDown(text, written, read, next - read);
    written += next - read;
    read = next;
  }
  text.resize(written);
}

