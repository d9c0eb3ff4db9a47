#include "bench/iconv_conversion.h"

#include "platform/text.h"

namespace {

const iconv_t kNoDescriptor = reinterpret_cast<iconv_t>(-1);

// All of `bytes` through an open descriptor into `output`, which is grown
// to `outputBytes` first; the bytes written, or nothing on any failure.
std::optional<size_t> ConvertAll(iconv_t descriptor, std::string_view bytes,
                                 std::string& output, size_t outputBytes) {
  if (output.size() < outputBytes) output.resize(outputBytes);
  char* in = const_cast<char*>(bytes.data());
  size_t inLeft = bytes.size();
  char* out = output.data();
  size_t outLeft = output.size();
  iconv(descriptor, nullptr, nullptr, nullptr, nullptr);
  if (iconv(descriptor, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1))
    return std::nullopt;
  return output.size() - outLeft;
}

}  // namespace

std::optional<std::string> EncodeText(std::u16string_view text,
                                      const char* characterSet) {
  const iconv_t descriptor = iconv_open(characterSet, "UTF-16LE");
  if (descriptor == kNoDescriptor) return std::nullopt;
  const std::string utf16 = platform::ToUtf16Le(text);
  std::string encoded;
  // Four bytes a code unit covers every multi-byte character set.
  const std::optional<size_t> written =
      ConvertAll(descriptor, utf16, encoded, utf16.size() * 2 + 16);
  iconv_close(descriptor);
  if (!written) return std::nullopt;
  encoded.resize(*written);
  return encoded;
}

Utf16Converter::Utf16Converter(const char* fromCharacterSet)
    : descriptor_(iconv_open("UTF-16LE", fromCharacterSet)) {}

Utf16Converter::~Utf16Converter() {
  if (descriptor_ != kNoDescriptor) iconv_close(descriptor_);
}

std::optional<size_t> Utf16Converter::Convert(std::string_view bytes) {
  if (descriptor_ == kNoDescriptor) return std::nullopt;
  // Each byte gives at most one code unit, a four-byte sequence two.
  return ConvertAll(descriptor_, bytes, output_, bytes.size() * 2 + 16);
}
