/*
 * Builds the script that gives pages window.external and retries unloadable pictures, and reads
 * what it posts.
 */
#include "desktop/script_bridge.h"

#include <charconv>

// Each UTF-16 unit becomes four hex digits, so ExtCommand(7, "A") posts "7 0041"; the error
// listener captures because error events do not bubble.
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

// A space is what the script puts between number and units.
std::optional<PageCommand> ParseBridgeMessage(std::string_view message) {
  return ParseCommandMessage(message, ' ');
}
