// What the network benchmarks share about their loopback web: downloads
// that go straight to it, and the answers it gives.
#ifndef REELBOARD_BENCH_LOOPBACK_WEB_H_
#define REELBOARD_BENCH_LOOPBACK_WEB_H_

#include <string>

// Unsets the proxy variables, so downloads reach the loopback servers
// directly whatever the environment names.
void ClearProxySettings();

// `size` bytes that pass for a JPEG picture (FF D8 first, FF D9 last), the
// bytes between depending on `seed` so that no two posters are alike.
std::string JpegLikeBytes(size_t size, unsigned seed);

// A search engine's result page that links nowhere.
std::string ResultPageWithoutLinks();

#endif  // REELBOARD_BENCH_LOOPBACK_WEB_H_
