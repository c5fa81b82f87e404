// The test driver: what a test does to forms as a player would, and what it reads back that
// the forms' interface does not give, through whichever backend the program is built with.
// Tests of window/ use only this and the forms' interface, so that the same cases run on
// every backend. Each backend implements it (platform/forms/<backend>/testing/). Linked only
// into tests. Window thread only.
//
// Every action is delivered as the window system would deliver the player's, to the
// control's own event handling (never by calling a handler), and has been handled when the
// call returns, including any handler it runs and any error report that shows (see
// ErrorReportCloser). Points are in pixels of design (look.h) in the coordinates named.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/forms/look.h"
#include "platform/forms/radio_group.h"
#include "platform/forms/testing/image.h"

namespace platform::forms::testing {

// Starts the window system for the test program, once; later calls do nothing. Without a
// display chosen, forms are driven without a screen (such as an offscreen platform, or a null
// display driver). Every other function here starts it too.
void startWindowSystem();

// The window system's name: "offscreen", "xcb", "wayland", "windows".
std::string windowSystemName();

// Shows form, waits until it is on the screen and lets its first activation run. Returns
// whether it came on the screen.
bool show(TForm& form);

// Handles the events waiting, then lets the event loop run for ms milliseconds, so that
// queued events and late activations arrive.
void processEventsFor(int ms);

// Brings another window to the front and then form again, so that form is activated anew,
// and lets the activation's handlers run. Returns whether both became active.
bool activateAgain(TForm& form);

// Whether the player could resize form's window by dragging its border.
bool userCanResize(const TForm& form);

// ---- Where a form stands ----

// Device pixels per pixel of design on the screen form is on.
double deviceScale(const TForm& form);

// The form's client area, and its window with the window system's frame, in the screen's
// coordinates (the toolkit's pixels).
Rect clientOnScreen(const TForm& form);
Rect frameOnScreen(const TForm& form);

// The screen that form is on: the whole of it, and its work area (workAreaOf in
// window_fit.h), in the toolkit's pixels.
struct ScreenArea {
  Rect whole;
  Rect workArea;
};
ScreenArea screenOf(const TForm& form);

// The pixel height of the font that the form, or the control, draws with now: its font's,
// at the form's zoom.
int drawnPixelHeight(const TForm& form);
int drawnPixelHeight(const TControl& control);

// The size that control would take for what it shows (a self-sizing label's text).
Size naturalSize(const TControl& control);

// The text that control shows now, UTF-8, in the lines it is drawn in, joined by line feeds
// (a check box's caption as it wraps).
std::string shownText(const TControl& control);

// ---- Keys ----

// The keys a test presses. Key::Character is a key that types a character; the others are
// named keys.
enum class Key {
  Character,
  Enter,
  Backspace,
  Delete,
  Insert,
  Left,
  Right,
  Up,
  Down,
  Home,
  End,
  Tab,
  Space,
  Escape,
  F5
};

// Modifiers held while a key is pressed, or-ed together. AltGr is the layout's third level
// (a group switch under X); Ctrl with Alt is how Windows sees it too, and is given as Control
// | Alt. Keypad: the key of the numeric keypad (Enter, a digit).
enum Modifiers : unsigned {
  NoModifier = 0,
  Shift = 1,
  Control = 2,
  Alt = 4,
  AltGr = 8,
  Keypad = 16,
};
constexpr Modifiers operator|(Modifiers a, Modifiers b) {
  return static_cast<Modifiers>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

struct KeyStroke {
  Key key = Key::Character;
  // For Key::Character: the character the key types alone, in lower case where it has
  // cases ('5', 'a', 'ж').
  char32_t character = 0;
  Modifiers modifiers = NoModifier;
  // What the keyboard layout types with these modifiers, UTF-8, where it is not the key's own
  // character (upper case with Shift): "€" for AltGr+E, "" for a key that gives no text.
  // Null: the key's own.
  const char* text = nullptr;
};

// Presses and releases the key while control has the focus. REQUIRES: control is on a shown
// form.
void press(TControl& control, const KeyStroke& key);
inline void press(TControl& control, Key key, Modifiers modifiers = NoModifier) {
  press(control, KeyStroke{.key = key, .modifiers = modifiers});
}

// Types text (UTF-8) into control key by key, each character as the key that types it
// alone (with Shift for an upper-case letter).
void type(TControl& control, std::string_view text);

// An input method's work in control: the text being composed (shown underlined, not typed),
// then the text committed, as a dead key, a Compose sequence or an input method commits it.
void commitComposed(TControl& control, std::string_view composing, std::string_view committed);

// Puts text (UTF-8) on the clipboard, for a paste (Shift+Insert) to take.
void setClipboardText(std::string_view text);

// ---- The mouse ----

// Clicks control with the left button at point, in the control's coordinates.
void click(TControl& control, Point point);
// At the centre of the control.
void click(TControl& control);

// Clicks form at point of its client area, as the player's mouse would: the window system
// finds the control under it. Where there is a real display (an X server), the click goes
// through it, as a mouse's does.
void clickOnForm(TForm& form, Point point);

// ---- Reading back ----

// The item of the radio group that has the keyboard focus, or -1.
int focusedItem(const TRadioGroup& group);

// Whether the busy cursor shows over the program's windows now.
bool busyCursorShown();

// The family that the system resolved font to: the font it draws with.
std::string resolvedFamily(const Font& font);

// What an accessibility client such as a screen reader reads of control.
struct AccessibleText {
  std::string name;
  std::string description;  // its lines separated by line feeds
  std::vector<const TControl*> labelledBy;
};
AccessibleText readAccessible(const TControl& control);

// ---- Pictures ----

// The form's client area as drawn now, or the control's bounds as drawn, at the scale of the
// screen it is on.
Image render(const TForm& form);
Image render(const TControl& control);

// text drawn in black with font on white, alone, on a picture of its own where nothing can
// cut it, at scale: for the height of its ink.
Image renderText(const Font& font, std::string_view text, double scale);

// Writes image to path as a PNG file. Returns whether it was written.
bool savePng(const Image& image, const std::string& path);

}  // namespace platform::forms::testing
