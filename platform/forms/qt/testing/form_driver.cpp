// The test driver on Qt: keys and clicks through Qt Test, which hands them to the widgets as
// the window system would; on an X server a click on a form goes through the server itself.
#include "platform/forms/testing/form_driver.h"

#include <cstdlib>
#include <string>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QDeadlineTimer>
#include <QFontInfo>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QScreen>
#include <QtTest/QTest>

#include "platform/forms/busy_cursor.h"
#include "platform/forms/qt/form_widget.h"
#include "platform/forms/qt/look.h"
#include "platform/forms/qt/native.h"
#include "platform/forms/qt/radio_group_widget.h"
#include "platform/forms/qt/testing/qt_test_application.h"

namespace platform::forms::testing {

namespace {

// Takes the length explicitly, so the view need not end in a null character.
QString fromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Maps each test modifier bit to Qt's own; AltGr becomes the group switch modifier, so it stays
// distinct from Control | Alt.
Qt::KeyboardModifiers qtModifiers(Modifiers modifiers) {
  Qt::KeyboardModifiers qt;
  if (modifiers & Shift) qt |= Qt::ShiftModifier;
  if (modifiers & Control) qt |= Qt::ControlModifier;
  if (modifiers & Alt) qt |= Qt::AltModifier;
  if (modifiers & AltGr) qt |= Qt::GroupSwitchModifier;
  if (modifiers & Keypad) qt |= Qt::KeypadModifier;
  return qt;
}

// The toolkit's key code, and the text the window system gives with it by default.
struct QtKey {
  Qt::Key key;
  QString text;
};

// Named keys that type nothing carry an empty text, while Enter, Backspace, Delete, Tab, Space and
// Escape carry the character the window system gives with them.
QtKey qtKey(const KeyStroke& stroke) {
  switch (stroke.key) {
    case Key::Character: {
      const QString own = QString::fromUcs4(&stroke.character, 1);
      // Qt names a letter's key by its upper case.
      const QString upper = own.toUpper();
      const Qt::Key key = static_cast<Qt::Key>(upper.toUcs4().value(0));
      // With Shift the text is the upper case, so 'ж' with Shift types 'Ж'; characters without
      // case, such as '5', are unchanged by toUpper.
      return {key, (stroke.modifiers & Shift) ? upper : own};
    }
    case Key::Enter:
      // The keypad's Enter is Qt::Key_Enter and the main one Qt::Key_Return; both type a carriage
      // return.
      return {(stroke.modifiers & Keypad) ? Qt::Key_Enter : Qt::Key_Return, QStringLiteral("\r")};
    case Key::Backspace:
      return {Qt::Key_Backspace, QStringLiteral("\b")};
    case Key::Delete:
      return {Qt::Key_Delete, QStringLiteral("\x7f")};
    case Key::Insert:
      return {Qt::Key_Insert, {}};
    case Key::Left:
      return {Qt::Key_Left, {}};
    case Key::Right:
      return {Qt::Key_Right, {}};
    case Key::Up:
      return {Qt::Key_Up, {}};
    case Key::Down:
      return {Qt::Key_Down, {}};
    case Key::Home:
      return {Qt::Key_Home, {}};
    case Key::End:
      return {Qt::Key_End, {}};
    case Key::Tab:
      // Shift+Tab is reported as Key_Backtab, as Qt reports it from a real keyboard.
      return {(stroke.modifiers & Shift) ? Qt::Key_Backtab : Qt::Key_Tab, QStringLiteral("\t")};
    case Key::Space:
      return {Qt::Key_Space, QStringLiteral(" ")};
    case Key::Escape:
      return {Qt::Key_Escape, QStringLiteral("\x1b")};
    case Key::F5:
      return {Qt::Key_F5, {}};
  }
  // Reached only for a value outside the enumerators.
  return {Qt::Key_unknown, {}};
}

// Where keys for control go: the widget that has the focus within it (a radio group's
// selected item), else the control's own.
QWidget& keyTarget(TControl& control) {
  QWidget& widget = qt::widgetOf(control);
  QWidget* focus = QApplication::focusWidget();
  // A focus inside the control wins, so keys go to a radio group's focused row rather than the
  // group; a focus elsewhere in the application is ignored.
  if (focus && widget.isAncestorOf(focus)) return *focus;
  if (QWidget* proxy = widget.focusProxy()) return *proxy;
  return widget;
}

Image toImage(const QImage& picture) {
  // Converting first gives every picture one pixel layout, whatever format the grab or the painter
  // produced.
  const QImage rgb = picture.convertToFormat(QImage::Format_RGB32);
  Image image{
      .width = rgb.width(), .height = rgb.height(), .scale = rgb.devicePixelRatio(), .pixels = {}};
  image.pixels.reserve(static_cast<std::size_t>(rgb.width()) * rgb.height());
  for (int y = 0; y < rgb.height(); ++y)
    for (int x = 0; x < rgb.width(); ++x) image.pixels.push_back(rgb.pixel(x, y) & 0xffffff);
  return image;
}

}  // namespace

void startWindowSystem() {
  // The application is created on the first call only, so repeated calls cost nothing.
  testApplication();
}

std::string windowSystemName() {
  // Started first so that the platform plugin has been chosen before its name is read.
  startWindowSystem();
  return QGuiApplication::platformName().toStdString();
}

bool show(TForm& form) {
  startWindowSystem();
  form.show();
  // Waits with Qt Test's default timeout and gives false if the window never becomes exposed.
  const bool exposed = QTest::qWaitForWindowExposed(&qt::widgetOf(form));
  // These 50 ms run even when exposure failed, so the first activation's handlers have run before
  // the test reads anything.
  processEventsFor(50);
  return exposed;
}

void processEventsFor(int ms) {
  startWindowSystem();
  QDeadlineTimer deadline(ms);
  // The do-while handles events at least once even for 0 ms; each pass handles events for at most
  // 10 ms.
  do {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  } while (!deadline.hasExpired());
}

bool activateAgain(TForm& form) {
  QWidget& window = qt::widgetOf(form);
  // A temporary top-level window, destroyed on return, that takes the activation away so that
  // form's next activation is a real change.
  QWidget other;
  other.show();
  other.activateWindow();
  if (!QTest::qWaitForWindowActive(&other)) return false;
  window.activateWindow();
  if (!QTest::qWaitForWindowActive(&window)) return false;
  processEventsFor(20);
  return true;
}

bool userCanResize(const TForm& form) {
  const QWidget& widget = qt::widgetOf(form);
  // A fixed size, equal minimum and maximum, is what shuts off resizing by the border.
  return widget.minimumSize() != widget.maximumSize();
}

double deviceScale(const TForm& form) {
  return qt::widgetOf(form).devicePixelRatioF();
}

Rect clientOnScreen(const TForm& form) {
  return qt::toRect(qt::widgetOf(form).geometry());
}

Rect frameOnScreen(const TForm& form) {
  return qt::toRect(qt::widgetOf(form).frameGeometry());
}

ScreenArea screenOf(const TForm& form) {
  const QScreen* screen = qt::widgetOf(form).screen();
  // A form that is on no screen gives empty rectangles.
  if (!screen) return {};
  return {.whole = qt::toRect(screen->geometry()), .workArea = qt::workAreaOf(*screen)};
}

int drawnPixelHeight(const TForm& form) {
  // QFont gives -1 here for a font sized in points.
  return qt::widgetOf(form).font().pixelSize();
}

int drawnPixelHeight(const TControl& control) {
  return qt::widgetOf(control).font().pixelSize();
}

Size naturalSize(const TControl& control) {
  const QSize size = qt::widgetOf(control).sizeHint();
  return {size.width(), size.height()};
}

std::string shownText(const TControl& control) {
  const QWidget& widget = qt::widgetOf(control);
  // Buttons, labels and line edits are tried in that order; any other widget falls back to its
  // title property, such as a group box's caption, and gives an empty string without one.
  if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
    return button->text().toStdString();
  if (const auto* label = qobject_cast<const QLabel*>(&widget)) return label->text().toStdString();
  if (const auto* field = qobject_cast<const QLineEdit*>(&widget))
    return field->text().toStdString();
  return widget.property("title").toString().toStdString();
}

void press(TControl& control, const KeyStroke& stroke) {
  const QtKey key = qtKey(stroke);
  // A non-null stroke.text replaces the default, so "" sends the key with no text at all.
  const QString text = stroke.text ? QString::fromUtf8(stroke.text) : key.text;
  QTest::sendKeyEvent(QTest::Click, &keyTarget(control), key.key, text,
                      qtModifiers(stroke.modifiers));
}

void type(TControl& control, std::string_view text) {
  // Each code point is pressed as its lower-case key, with Shift where lowering changes it: "Aб5"
  // presses 'a' with Shift, then 'б' and '5' plain, and press restores the upper case as the text.
  for (const char32_t c : fromUtf8(text).toUcs4()) {
    const QString one = QString::fromUcs4(&c, 1);
    const bool upper = one != one.toLower();
    press(control,
          {.character = one.toLower().toUcs4().value(0), .modifiers = upper ? Shift : NoModifier});
  }
}

void commitComposed(TControl& control, std::string_view composing, std::string_view committed) {
  QWidget& target = keyTarget(control);
  // The first event carries only the composing text, with no attributes; the second has an empty
  // preedit and the commit string, which ends the composition and inserts the committed text.
  QInputMethodEvent preedit(fromUtf8(composing), {});
  QCoreApplication::sendEvent(&target, &preedit);
  QInputMethodEvent commit;
  commit.setCommitString(fromUtf8(committed));
  QCoreApplication::sendEvent(&target, &commit);
}

void setClipboardText(std::string_view text) {
  startWindowSystem();
  QGuiApplication::clipboard()->setText(fromUtf8(text));
}

void click(TControl& control, Point point) {
  // To the widget under the point, as the window system hands a click: a radio group's row.
  QWidget& widget = qt::widgetOf(control);
  QPoint at(point.x, point.y);
  // childAt finds the deepest visible child under the point, so the click lands on a radio group's
  // row, in that row's own coordinates.
  QWidget* target = widget.childAt(at);
  if (target) {
    at = target->mapFrom(&widget, at);
  } else {
    // With no child there, the control itself takes the click at the point unchanged.
    target = &widget;
  }
  QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at);
}

void click(TControl& control) {
  const Rect bounds = control.bounds();
  // Integer halves: a control 75 wide and 21 high is clicked at (37, 10).
  click(control, {bounds.width / 2, bounds.height / 2});
}

void clickOnForm(TForm& form, Point point) {
  QWidget& widget = qt::widgetOf(form);
  const QPoint inWindow(point.x, point.y);
  if (QGuiApplication::platformName() != "xcb") {
    // Off X the click is sent straight to the window's handle in client coordinates.
    QTest::mouseClick(widget.windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow);
    return;
  }
  // xdotool moves the server's pointer in device pixels, so the global point is scaled: client
  // (10, 20) of a window whose client area starts at (100, 200), at a ratio of 2, becomes (220,
  // 440).
  const QPoint onScreen = widget.mapToGlobal(inWindow) * widget.devicePixelRatioF();
  // With --sync, xdotool waits until the pointer has moved before it clicks.
  const std::string command = "xdotool mousemove --sync " + std::to_string(onScreen.x()) + " " +
                              std::to_string(onScreen.y()) + " click 1";
  // When the command fails, the function returns without waiting for any events.
  if (std::system(command.c_str()) != 0) return;
  // The click comes back through the server: wait until it has been handled.
  processEventsFor(50);
}

int focusedItem(const TRadioGroup& group) {
  // The group's widget is taken as a RadioGroupWidget to reach its rows.
  const auto& widget = qt::widgetAs<qt::RadioGroupWidget>(group);
  // Each row is compared with the application's focus widget; when none matches, including a focus
  // outside the group, the result is -1.
  for (int i = 0; i < group.itemCount(); ++i)
    if (QApplication::focusWidget() == widget.item(i)) return i;
  return -1;
}

bool busyCursorShown() {
  return BusyCursor::shown();
}

std::string resolvedFamily(const Font& font) {
  startWindowSystem();
  // QFontInfo reports the family that was actually matched, which may differ from the one
  // requested.
  return QFontInfo(qt::toQFont(font)).family().toStdString();
}

AccessibleText readAccessible(const TControl& control) {
  QAccessibleInterface* read = QAccessible::queryAccessibleInterface(&qt::widgetOf(control));
  // A widget with no accessibility interface gives an empty AccessibleText.
  if (!read) return {};
  AccessibleText text{.name = read->text(QAccessible::Name).toStdString(),
                      .description = read->text(QAccessible::Description).toStdString(),
                      .labelledBy = {}};
  // Each object that the Label relation names is mapped back to the control that owns its widget.
  for (const auto& [label, relation] : read->relations(QAccessible::Label))
    text.labelledBy.push_back(qt::controlOf(qobject_cast<QWidget*>(label->object())));
  return text;
}

Image render(const TForm& form) {
  // grab paints the widget into a pixmap at its device pixel ratio.
  return toImage(qt::widgetOf(form).grab().toImage());
}

Image render(const TControl& control) {
  return toImage(qt::widgetOf(control).grab().toImage());
}

Image renderText(const Font& font, std::string_view text, double scale) {
  startWindowSystem();
  const QFont qtFont = qt::toQFont(font);
  const QString shown = fromUtf8(text);
  const QFontMetrics metrics(qtFont);
  // The canvas is four lines high and twice the text's advance plus one wide, with the baseline at
  // mid-height, so ink that reaches beyond the ascent or descent stays on it: a 16 pixel line
  // gives a 64 pixel canvas and a baseline at 32.
  const int height = 4 * metrics.height();
  const int width = 2 * metrics.horizontalAdvance(shown) + 1;
  // The size is multiplied by scale for device pixels, while the pixel ratio keeps the drawing in
  // design pixels: at scale 1.5 the 64 rows become 96.
  QImage alone(QSize(width, height) * scale, QImage::Format_RGB32);
  alone.setDevicePixelRatio(scale);
  alone.fill(Qt::white);
  QPainter painter(&alone);
  painter.setFont(qtFont);
  painter.setPen(Qt::black);
  painter.drawText(QPoint(0, height / 2), shown);
  // The painter is ended so that all drawing is finished before the picture is converted.
  painter.end();
  return toImage(alone);
}

bool savePng(const Image& image, const std::string& path) {
  QImage picture(image.width, image.height, QImage::Format_RGB32);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      picture.setPixel(x, y,
                       0xff000000u | image.pixels[static_cast<std::size_t>(y) * image.width + x]);
  // Gives false when the file cannot be written.
  return picture.save(QString::fromStdString(path), "PNG");
}

}  // namespace platform::forms::testing
