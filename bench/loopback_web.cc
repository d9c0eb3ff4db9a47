/*
 * Keeps benchmark downloads on the loopback web and builds the answers its servers give.
 */
#include "bench/loopback_web.h"

#include <stdlib.h>

#include <random>

void ClearProxySettings() {
  // Both spellings are cleared, since programs read either one.
  for (const char* name : {"http_proxy", "HTTP_PROXY", "all_proxy",
                           "ALL_PROXY", "no_proxy", "NO_PROXY"})
    unsetenv(name);
}

std::string JpegLikeBytes(size_t size, unsigned seed) {
  std::string bytes(size, '\0');
  // minstd_rand replaces a zero seed with 1, so without the shift seeds 0 and 1 would give the
  // same bytes.
  std::minstd_rand random(seed + 1);
  for (char& byte : bytes) byte = static_cast<char>(random() & 0xFF);
  bytes.replace(0, 2, "\xFF\xD8");
  bytes.replace(size - 2, 2, "\xFF\xD9");
  return bytes;
}

std::string ResultPageWithoutLinks() {
  return "<html><head><title>search</title></head><body>\n"
         "<div id=\"results\">no results</div>\n</body></html>\n";
}
