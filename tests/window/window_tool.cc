// What a window manager and a screenshot tool would do, for the window
// test on a bare X server, where neither runs.
//
// usage: window_tool DISPLAY find TITLE       exit 0 once a shown top-level
//                                              window has that title
//        window_tool DISPLAY focus TITLE      gives it the keyboard focus
//        window_tool DISPLAY unfocus          takes the focus from all windows
//        window_tool DISPLAY close TITLE      asks it to close, as a window
//                                              manager's close button does
//        window_tool DISPLAY key TITLE KEY    presses and releases KEY (an X
//                                              key name such as F5) in it
//        window_tool DISPLAY lock LOCK on|off turns caps, num or scroll lock
//                                              on or off, as its key would
//        window_tool DISPLAY screenshot FILE  saves the screen as PNG
//
// Exit status 1 when the window is not there or the display not open.

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <vips/vips.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string PropertyText(Display* display, Window window, Atom property) {
  Atom type = None;
  int format = 0;
  unsigned long count = 0;
  unsigned long remaining = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, property, 0, 1024, False,
                         AnyPropertyType, &type, &format, &count, &remaining,
                         &data) != Success ||
      data == nullptr)
    return {};
  std::string text(reinterpret_cast<char*>(data), format == 8 ? count : 0);
  XFree(data);
  return text;
}

// The shown top-level window with `title`, or None.
Window FindWindow(Display* display, const std::string& title) {
  const Atom name = XInternAtom(display, "_NET_WM_NAME", False);
  Window root = 0;
  Window parent = 0;
  Window* children = nullptr;
  unsigned int count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent,
                  &children, &count))
    return None;
  Window found = None;
  for (unsigned int i = 0; i < count && found == None; ++i) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, children[i], &attributes) &&
        attributes.map_state == IsViewable &&
        PropertyText(display, children[i], name) == title)
      found = children[i];
  }
  if (children) XFree(children);
  return found;
}

void SendDeleteRequest(Display* display, Window window) {
  XEvent event;
  std::memset(&event, 0, sizeof event);
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] =
      static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
}

void SendKey(Display* display, Window window, const std::string& key) {
  XEvent event;
  std::memset(&event, 0, sizeof event);
  event.xkey.display = display;
  event.xkey.window = window;
  event.xkey.root = DefaultRootWindow(display);
  event.xkey.time = CurrentTime;
  event.xkey.same_screen = True;
  event.xkey.keycode = XKeysymToKeycode(display, XStringToKeysym(key.c_str()));
  for (const int type : {KeyPress, KeyRelease}) {
    event.xkey.type = type;
    // No mask: the event goes to the client that made the window.
    XSendEvent(display, window, False, NoEventMask, &event);
  }
}

// The modifier bit of a lock: the one the server's map gives its key.
unsigned LockModifier(Display* display, const std::string& lock) {
  if (lock == "caps") return LockMask;
  const KeySym key = lock == "num" ? XK_Num_Lock : XK_Scroll_Lock;
  return XkbKeysymToModifiers(display, key);
}

bool SaveScreen(Display* display, const char* file) {
  const Window root = DefaultRootWindow(display);
  XWindowAttributes attributes;
  XGetWindowAttributes(display, root, &attributes);
  XImage* image = XGetImage(display, root, 0, 0, attributes.width,
                            attributes.height, AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  std::vector<unsigned char> rgb;
  rgb.reserve(size_t(attributes.width) * attributes.height * 3);
  for (int y = 0; y < attributes.height; ++y) {
    for (int x = 0; x < attributes.width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      rgb.push_back((pixel & image->red_mask) >> 16);
      rgb.push_back((pixel & image->green_mask) >> 8);
      rgb.push_back(pixel & image->blue_mask);
    }
  }
  XDestroyImage(image);
  VipsImage* picture = vips_image_new_from_memory(
      rgb.data(), rgb.size(), attributes.width, attributes.height, 3,
      VIPS_FORMAT_UCHAR);
  const bool saved = picture && vips_pngsave(picture, file, nullptr) == 0;
  if (picture) g_object_unref(picture);
  return saved;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: window_tool DISPLAY COMMAND [ARGUMENT]\n");
    return 2;
  }
  Display* display = XOpenDisplay(argv[1]);
  if (display == nullptr) return 1;
  const std::string command = argv[2];
  const std::string argument = argc > 3 ? argv[3] : "";
  bool done = false;
  if (command == "unfocus") {
    XSetInputFocus(display, None, RevertToNone, CurrentTime);
    done = true;
  } else if (command == "lock" && argc > 4) {
    const unsigned mask = LockModifier(display, argument);
    done = mask != 0 && XkbLockModifiers(display, XkbUseCoreKbd, mask,
                                         std::string(argv[4]) == "on" ? mask : 0);
  } else if (command == "screenshot") {
    done = VIPS_INIT(argv[0]) == 0 && SaveScreen(display, argument.c_str());
  } else if (const Window window = FindWindow(display, argument); window != None) {
    if (command == "focus") XSetInputFocus(display, window, RevertToNone, CurrentTime);
    if (command == "close") SendDeleteRequest(display, window);
    if (command == "key" && argc > 4) SendKey(display, window, argv[4]);
    done = true;
  }
  XSync(display, False);
  XCloseDisplay(display);
  return done ? 0 : 1;
}
