/*
 * Escapes outside text for pages. Five markup characters become references, either appended to
 * UTF-16 text or written directly as UTF-8. Separate helpers double backslashes alone or turn a
 * text into the body of a double-quoted script string.
 */
#include "pages/escape.h"

#include "platform/text.h"
#include "platform/utf8.h"

namespace {

constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";

// The character reference that stands for `unit` in markup, or nothing.
const char* ReferenceFor(char16_t unit) {
  switch (unit) {
    case u'&': return "&amp;";
    case u'<': return "&lt;";
    case u'>': return "&gt;";
    case u'"': return "&quot;";
    case u'\'': return "&#39;";
    default: return nullptr;
  }
}

}  // namespace

void AppendEscapedHtml(std::u16string& out, std::u16string_view text) {
  for (const char16_t unit : text) {
    // char_traits gives the reference's length, 5 for "&amp;", and each of its ASCII bytes widens
    // to one UTF-16 unit.
    if (const char* reference = ReferenceFor(unit))
      out.append(reference, reference + std::char_traits<char>::length(reference));
    else
      out += unit;
  }
}

void AppendEscapedHtmlUtf8(std::string& out, std::u16string_view text) {
  // The callback writes a reference's bytes at next and returns the position after them, or null
  // for a unit that has no reference.
  platform::AppendUtf8Through(out, text, [](char16_t unit, char* next) -> char* {
    const char* reference = ReferenceFor(unit);
    if (reference == nullptr) return nullptr;
    while (*reference != '\0') *next++ = *reference++;
    return next;
  });
}

std::u16string EscapeHtml(std::u16string_view text) {
  std::u16string out;
  // One extra unit per eight characters is reserved as a guess at the growth; a longer result
  // simply reallocates.
  out.reserve(text.size() + text.size() / 8);
  AppendEscapedHtml(out, text);
  return out;
}

std::u16string EscapeBackslashes(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size() + 4);
  for (const char16_t unit : text) {
    if (unit == u'\\') out += u'\\';
    out += unit;
  }
  return out;
}

std::u16string EscapeScriptString(std::u16string_view text) {
  std::u16string out;
  out.reserve(text.size() + 8);
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (unit == u'\\') {
      out += u"\\\\";
    } else if (unit == u'"') {
      out += u"\\\"";
    } else if (unit == u'\n') {
      out += u"\\n";
    } else if (unit == u'\r') {
      out += u"\\r";
    } else if (unit == 0x2028 || unit == 0x2029 ||
               (unit >= 0xD800 && unit <= 0xDFFF && platform::IsLoneSurrogate(text, i))) {
      out += u"\\u";
      for (int shift = 12; shift >= 0; shift -= 4)
        out += kHexDigits[(unit >> shift) & 0xF];
    } else {
      out += unit;
    }
  }
  return out;
}
