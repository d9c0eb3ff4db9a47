// The queue of connections a listening socket holds until they are
// accepted.
#ifndef REELBOARD_PLATFORM_LISTEN_QUEUE_H_
#define REELBOARD_PLATFORM_LISTEN_QUEUE_H_

namespace platform {

// Lets `socket`, already listening, hold as many waiting connections as the
// system allows. With a short queue, a burst of new connections (a browser
// loading thousands of thumbnails, clients whose kept-alive connections end
// together) overflows it, and each dropped connection stalls a second or
// more before the client tries again.
bool LengthenListenQueue(int socket);

}  // namespace platform

#endif  // REELBOARD_PLATFORM_LISTEN_QUEUE_H_
