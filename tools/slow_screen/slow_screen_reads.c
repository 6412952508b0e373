/* Preloaded into the Wine processes of a test, this makes every image read back
 * from the X server cost a fixed delay, as every read of the screen costs on a
 * Windows desktop whose compositor is on: a GetPixel or BitBlt of the screen DC
 * there waits for the composed frame to come back from the graphics card, some
 * 15-20 ms. Under Wine each such read is an XGetImage (or kin), about 45 us.
 *
 *   LD_PRELOAD=.../$LIB/libslow_screen_reads.so TRAWLEX_SCREEN_READ_MS=16
 *
 * The delay is TRAWLEX_SCREEN_READ_MS milliseconds (16, one 60 Hz frame, when
 * unset or not a number); 0 turns it off. The program under test is unchanged. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <stdlib.h>
#include <time.h>

/* The X library's types, as far as a pass-through needs them: pointers stay
 * opaque, a Drawable is an XID (an unsigned long), a Bool an int. */
typedef struct Display Display;
typedef struct XImage XImage;
typedef unsigned long Drawable;
typedef int Bool;

static long delay_ms(void) {
  static long ms = -1;
  if (ms < 0) {
    const char *text = getenv("TRAWLEX_SCREEN_READ_MS");
    char *end = NULL;
    long value = text && *text ? strtol(text, &end, 10) : 16;
    ms = (end && *end) || value < 0 ? 16 : value;
  }
  return ms;
}

static void pay_for_a_read(void) {
  struct timespec left = {delay_ms() / 1000, (delay_ms() % 1000) * 1000000L};
  while (nanosleep(&left, &left) == -1 && errno == EINTR) {
  }
}

/* The next definition of name after this library's: the X library's own. */
static void *next(const char *name) { return dlsym(RTLD_NEXT, name); }

XImage *XGetImage(Display *display, Drawable d, int x, int y, unsigned width, unsigned height,
                  unsigned long plane_mask, int format) {
  static XImage *(*real)(Display *, Drawable, int, int, unsigned, unsigned, unsigned long, int);
  if (!real) *(void **)&real = next("XGetImage");
  pay_for_a_read();
  return real(display, d, x, y, width, height, plane_mask, format);
}

XImage *XGetSubImage(Display *display, Drawable d, int x, int y, unsigned width, unsigned height,
                     unsigned long plane_mask, int format, XImage *dest, int dest_x, int dest_y) {
  static XImage *(*real)(Display *, Drawable, int, int, unsigned, unsigned, unsigned long, int,
                         XImage *, int, int);
  if (!real) *(void **)&real = next("XGetSubImage");
  pay_for_a_read();
  return real(display, d, x, y, width, height, plane_mask, format, dest, dest_x, dest_y);
}

Bool XShmGetImage(Display *display, Drawable d, XImage *image, int x, int y,
                  unsigned long plane_mask) {
  static Bool (*real)(Display *, Drawable, XImage *, int, int, unsigned long);
  if (!real) *(void **)&real = next("XShmGetImage");
  pay_for_a_read();
  return real(display, d, image, x, y, plane_mask);
}
