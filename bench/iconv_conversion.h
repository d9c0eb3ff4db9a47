// Character set conversion straight through iconv(3): encoding the made-up
// pages, and the floor that decoding a downloaded page is measured against.
#ifndef REELBOARD_BENCH_ICONV_CONVERSION_H_
#define REELBOARD_BENCH_ICONV_CONVERSION_H_

#include <iconv.h>

#include <optional>
#include <string>
#include <string_view>

// The text in `characterSet` ("GBK", ...); nothing when a character has no
// encoding there.
std::optional<std::string> EncodeText(std::u16string_view text,
                                      const char* characterSet);

// Converts from one character set to UTF-16LE into a buffer kept between
// calls, so that a conversion costs iconv's own work and nothing else.
class Utf16Converter {
 public:
  explicit Utf16Converter(const char* fromCharacterSet);
  ~Utf16Converter();
  Utf16Converter(const Utf16Converter&) = delete;
  Utf16Converter& operator=(const Utf16Converter&) = delete;

  // UTF-16LE bytes written; nothing when `bytes` holds an invalid or
  // cut-off sequence or the converter could not be opened.
  std::optional<size_t> Convert(std::string_view bytes);

 private:
  iconv_t descriptor_;
  std::string output_;
};

#endif  // REELBOARD_BENCH_ICONV_CONVERSION_H_
