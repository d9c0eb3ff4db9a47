// Ownership of one reference to a GObject.
#ifndef REELBOARD_DESKTOP_GOBJECT_PTR_H_
#define REELBOARD_DESKTOP_GOBJECT_PTR_H_

#include <glib-object.h>

#include <memory>

struct GObjectUnref {
  void operator()(gpointer object) const { g_object_unref(object); }
};

template <typename T>
using GObjectPtr = std::unique_ptr<T, GObjectUnref>;

#endif  // REELBOARD_DESKTOP_GOBJECT_PTR_H_
