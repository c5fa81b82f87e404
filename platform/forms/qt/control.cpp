/*
 * Ties each control to its toolkit widget: a Native owns the widget, the widget carries a property
 * pointing back at the control, and bounds, font, enabled state and focus are all read from or
 * passed to that widget. A control shows its form's font until setFont gives it one of its own.
 */
#include "platform/forms/control.h"

#include <QApplication>
#include <QVariant>

#include "platform/forms/form.h"
#include "platform/forms/qt/form_widget.h"
#include "platform/forms/qt/look.h"
#include "platform/forms/qt/native.h"

namespace platform::forms {

namespace {

// The property by which a widget names the control it stands for.
constexpr const char* ControlProperty = "platform.forms.control";

}  // namespace

TControl::Native::~Native() {
  // The Native owns the widget and deletes it along with itself.
  delete widget.data();
}

TControl::TControl(TForm& form, std::unique_ptr<Native> native)
    : form_(form), native_(std::move(native)) {
  QWidget& widget = *native_->widget;
  // Stored as an untyped pointer for controlOf to cast back; the widget dies with the control's
  // Native, so the pointer never outlives the control through it.
  widget.setProperty(ControlProperty, QVariant::fromValue(static_cast<void*>(this)));
  // A child made on a visible parent is not shown by the toolkit of its own accord, so a control
  // added to a shown form is shown here.
  if (qt::widgetOf(form).isVisible()) widget.show();  // made on a form already shown
}

TControl::~TControl() = default;

Rect TControl::bounds() const {
  return qt::toRect(native_->widget->geometry());
}

const Font& TControl::font() const {
  // Until setFont is called the form's font is returned, so a later change to the form's font
  // shows through.
  return native_->ownFont ? *native_->ownFont : form_.font();
}

void TControl::setFont(const Font& font) {
  native_->ownFont = font;
  native_->widget->setFont(qt::toQFont(font));
  // A control in the window-text colour keeps its form's, which it inherits.
  if (font.color != Color::windowText())
    qt::setTextColor(*native_->widget, qt::toQColor(font.color));
}

bool TControl::enabled() const {
  return native_->widget->isEnabled();
}

void TControl::setEnabled(bool enabled) {
  native_->widget->setEnabled(enabled);
}

bool TControl::focused() const {
  const QWidget* focus = QApplication::focusWidget();
  const QWidget* widget = native_->widget;
  // Focus on any widget inside the control's own counts as the control being focused.
  return focus && (focus == widget || widget->isAncestorOf(focus));
}

void TControl::setFocus() {
  native_->widget->setFocus(Qt::OtherFocusReason);
}

namespace qt {

QWidget& widgetOf(const TControl& control) {
  return *control.native().widget;
}

TControl* controlOf(QWidget* widget) {
  // Walking up the parents lets a widget inside a control resolve to it; the first tagged widget
  // met wins, so nested controls resolve to the innermost.
  for (; widget; widget = widget->parentWidget()) {
    const QVariant named = widget->property(ControlProperty);
    if (named.isValid()) return static_cast<TControl*>(named.value<void*>());
  }
  return nullptr;
}

}  // namespace qt

}  // namespace platform::forms
