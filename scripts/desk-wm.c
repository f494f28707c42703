/* The one duty of a window manager that Wine waits for, on a display that has none.
 *
 * Wine hands "managed" top-level windows to the window manager and, before it hides one (or
 * shows one again), waits for the manager to confirm the last change through the window's
 * WM_STATE property (ICCCM 4.1.3.1): without a manager every hidden or destroyed window costs a
 * 2-second time-out. This program confirms at once: NormalState when a top-level window is
 * mapped, WithdrawnState when it is unmapped. It does nothing else: no frames, no focus, no
 * placement, so Wine keeps drawing and placing windows itself.
 *
 * Usage: desk-wm (on $DISPLAY; runs until the display goes away or it is killed)
 */
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <stdio.h>

enum { kWithdrawnState = 0, kNormalState = 1 };

static int IgnoreErrors(Display* d, XErrorEvent* e) {
  (void)d;
  (void)e; /* a window may be gone before its state is set */
  return 0;
}

static void SetState(Display* d, Atom wmState, Window w, long state) {
  long value[2] = {state, None};
  XChangeProperty(d, w, wmState, wmState, 32, PropModeReplace, (unsigned char*)value, 2);
}

int main(void) {
  Display* d = XOpenDisplay(NULL);
  if (!d) {
    fprintf(stderr, "desk-wm: cannot open the display\n");
    return 1;
  }
  XSetErrorHandler(IgnoreErrors);
  const Window root = DefaultRootWindow(d);
  const Atom wmState = XInternAtom(d, "WM_STATE", False);
  /* Notify, not redirect: the windows stay where and how their owners put them. */
  XSelectInput(d, root, SubstructureNotifyMask);
  XSync(d, False);
  for (;;) {
    XEvent e;
    XNextEvent(d, &e);
    if (e.type == MapNotify && e.xmap.event == root && !e.xmap.override_redirect) {
      SetState(d, wmState, e.xmap.window, kNormalState);
    } else if (e.type == UnmapNotify && e.xunmap.event == root && !e.xunmap.send_event) {
      SetState(d, wmState, e.xunmap.window, kWithdrawnState);
    }
    XFlush(d);
  }
}
