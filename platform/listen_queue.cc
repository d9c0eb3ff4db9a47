#include "platform/listen_queue.h"

#include <sys/socket.h>

namespace platform {

bool LengthenListenQueue(int socket) {
  // Listening again only changes the queue's length.
  return listen(socket, SOMAXCONN) == 0;
}

}  // namespace platform
