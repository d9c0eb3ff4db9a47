#include "desktop/script_bridge.h"

#include <charconv>

std::string ExternalScript() {
  return R"js((() => {
  const channel = window.webkit.messageHandlers.reelboard;
  const units = (text) => {
    let hex = '';
    for (let i = 0; i < text.length; ++i)
      hex += text.charCodeAt(i).toString(16).padStart(4, '0');
    return hex;
  };
  const external = {
    ExtCommand(number, text) {
      return channel.postMessage((number | 0) + ' ' + units(String(text ?? '')));
    },
  };
  Object.defineProperty(window, 'external', {
    value: external, writable: false, enumerable: true, configurable: false,
  });
  // A picture whose file name is not UTF-8 cannot load from its file://
  // address: it is asked for once more at the window's picture address.
  document.addEventListener('error', (event) => {
    const image = event.target;
    if (image.tagName !== 'IMG' || !image.src.startsWith('file:') ||
        !/%[89a-f][0-9a-f]/i.test(image.src)) return;
    image.addEventListener('load', () => image.classList.remove('missing'), { once: true });
    image.src = ')js" + std::string(kPictureScheme) + R"js(:' + new URL(image.src).pathname;
  }, true);
})();)js";
}

namespace {

std::optional<int> HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return std::nullopt;
}

}  // namespace

std::optional<PageCommand> ParseBridgeMessage(std::string_view message) {
  const size_t space = message.find(' ');
  if (space == std::string_view::npos) return std::nullopt;
  PageCommand command;
  const char* first = message.data();
  const char* last = first + space;
  const auto [end, error] = std::from_chars(first, last, command.number);
  if (error != std::errc() || end != last || space == 0) return std::nullopt;
  const std::string_view hex = message.substr(space + 1);
  if (hex.size() % 4 != 0) return std::nullopt;
  command.text.reserve(hex.size() / 4);
  for (size_t i = 0; i < hex.size(); i += 4) {
    char16_t unit = 0;
    for (size_t k = i; k < i + 4; ++k) {
      const std::optional<int> digit = HexDigit(hex[k]);
      if (!digit) return std::nullopt;
      unit = static_cast<char16_t>(unit * 16 + *digit);
    }
    command.text += unit;
  }
  return command;
}
