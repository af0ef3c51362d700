/* Start to first frame, seen from outside: launches a program and polls the centre pixel of the X screen
 * (every millisecond or so) until it is not black, then prints the seconds since the launch and stops the
 * program. The screen must be black before the launch (a fresh Xvfb root, or after the previous run ended).
 *
 *   first_frame_poll TIMEOUT_SECONDS PROGRAM [ARGS...]
 *
 * Prints "timeout" when nothing showed within the time. With FIRST_FRAME_SHOT=FILE.ppm in the environment the
 * whole screen is also saved, as it was when the centre turned, to look at what that first frame shows.
 * Built and run by bench/first_frame.sh. */
#define _DEFAULT_SOURCE
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

static double Now(void) {
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (double)t.tv_sec + (double)t.tv_nsec / 1e9;
}

static void SaveScreen(Display* display, Window root, const char* path) {
    const int w = DisplayWidth(display, DefaultScreen(display)), h = DisplayHeight(display, DefaultScreen(display));
    XImage* image = XGetImage(display, root, 0, 0, (unsigned)w, (unsigned)h, AllPlanes, ZPixmap);
    FILE* out = fopen(path, "wb");
    if (image && out) {
        fprintf(out, "P6\n%d %d\n255\n", w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const unsigned long p = XGetPixel(image, x, y);
                const unsigned char rgb[3] = {(unsigned char)(p >> 16), (unsigned char)(p >> 8), (unsigned char)p};
                fwrite(rgb, 1, 3, out);
            }
    }
    if (out) fclose(out);
    if (image) XDestroyImage(image);
}

static int IgnoreXErrors(Display* d, XErrorEvent* e) {
    (void)d;
    (void)e;
    return 0;
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: %s TIMEOUT_SECONDS PROGRAM [ARGS...]\n", argv[0]);
        return 2;
    }
    const double timeout = atof(argv[1]);
    Display* display = XOpenDisplay(NULL);
    if (!display) {
        fprintf(stderr, "first_frame_poll: cannot open the display\n");
        return 2;
    }
    XSetErrorHandler(IgnoreXErrors);
    const Window root = DefaultRootWindow(display);
    const int cx = DisplayWidth(display, DefaultScreen(display)) / 2;
    const int cy = DisplayHeight(display, DefaultScreen(display)) / 2;

    const double start = Now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[2], argv + 2);
        _exit(127);
    }
    double seen = -1;
    while (Now() - start < timeout) {
        XImage* image = XGetImage(display, root, cx, cy, 1, 1, AllPlanes, ZPixmap);
        if (image) {
            const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
            XDestroyImage(image);
            if (pixel != 0) {
                seen = Now() - start;
                if (getenv("FIRST_FRAME_SHOT")) SaveScreen(display, root, getenv("FIRST_FRAME_SHOT"));
                break;
            }
        }
        int status;
        if (waitpid(child, &status, WNOHANG) == child) break;  // ended before showing anything
        usleep(1000);
    }
    kill(child, SIGTERM);
    const double stopAsked = Now();
    int status;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (Now() - stopAsked > 3) kill(child, SIGKILL);
        usleep(5000);
    }
    if (seen < 0) printf("timeout\n");
    else printf("%.3f\n", seen);
    XCloseDisplay(display);
    return seen < 0;
}
