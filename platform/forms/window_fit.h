// Where a window of a fixed client size stands in the work area of its screen (the screen
// less its panels), and how far it shrinks to fit there.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QScreen;

namespace platform::forms {

struct WindowFit {
  double zoom;        // 1 where the design fits, else the factor that makes it fit
  QSize clientSize;   // the designed client size times zoom, rounded down
  QPoint framePlace;  // the frame's top-left corner, in the screen's coordinates
};

// designPlace is the frame's top-left corner as designed, counted from the work area's
// top-left corner: (-4, -4) puts a 4-pixel border just beyond the work area's edges. The
// frame goes there, but never further beyond the work area than its border (frame.left()),
// so that the title bar and the client area stay within the work area, clear of a panel.
// The client area keeps the designed size if it fits below and right of that, or else
// shrinks in proportion, to the largest size that fits. frame: the window system's frame
// around the client area (none, where no window manager draws one), in the toolkit's
// pixels at scale device pixels each; above 1 they are rounded, so a border of one device
// pixel may read as one whole pixel, and one pixel less is taken for it.
// REQUIRES: designClient is not empty.
WindowFit fitWindow(const QRect& workArea, const QMargins& frame, QSize designClient,
                    QPoint designPlace, double scale);

// The work area in the toolkit's pixels of a screen whose whole is whole and whose area
// clear of panels is available, at scale device pixels to one of the toolkit's. At a
// fractional scale a panel's edge, or the screen's, may fall within a pixel; the area then
// ends at the next whole pixel clear of it.
QRect workAreaOf(const QRect& available, const QRect& whole, double scale);
QRect workAreaOf(const QScreen& screen);

// A designed length, a place or a rectangle at zoom; edges are rounded, so that controls
// that touch in the design touch at every zoom.
int zoomed(int designPixels, double zoom);
QRect zoomed(const QRect& design, double zoom);

}  // namespace platform::forms
