#include "pages/escape.h"

namespace {

constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";

}  // namespace

void AppendEscapedHtml(std::u16string& out, std::u16string_view text) {
  for (const char16_t unit : text) {
    switch (unit) {
      case u'&': out += u"&amp;"; break;
      case u'<': out += u"&lt;"; break;
      case u'>': out += u"&gt;"; break;
      case u'"': out += u"&quot;"; break;
      case u'\'': out += u"&#39;"; break;
      default: out += unit;
    }
  }
}

std::u16string EscapeHtml(std::u16string_view text) {
  std::u16string out;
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
  const std::u16string doubled = EscapeBackslashes(text);
  std::u16string out;
  out.reserve(doubled.size() + 4);
  for (size_t i = 0; i < doubled.size(); ++i) {
    const char16_t unit = doubled[i];
    if (unit == u'"') {
      out += u"\\\"";
    } else if (unit == u'\n') {
      out += u"\\n";
    } else if (unit == u'\r') {
      out += u"\\r";
    } else if (unit == 0x2028 || unit == 0x2029 || platform::IsLoneSurrogate(doubled, i)) {
      out += u"\\u";
      for (int shift = 12; shift >= 0; shift -= 4)
        out += kHexDigits[(unit >> shift) & 0xF];
    } else {
      out += unit;
    }
  }
  return out;
}
