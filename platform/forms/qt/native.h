// The Qt backend's native parts: the widget behind each control and behind each form, and
// the way from a control or a form to its widget. Only the Qt backend and its tests include
// this.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include <QPointer>
#include <QWidget>

#include "platform/forms/control.h"
#include "platform/forms/form.h"
#include "platform/forms/look.h"

namespace platform::forms {

namespace qt {
class FormWidget;
}  // namespace qt

struct TControl::Native {
  // Takes widget over; it is a child of its form's widget.
  explicit Native(QWidget* widget) : widget(widget) {}
  ~Native();

  QPointer<QWidget> widget;  // null once Qt has deleted it with its form's widget
  std::optional<Font> ownFont;
};

struct TForm::Native {
  explicit Native(TForm& form);
  ~Native();

  std::unique_ptr<qt::FormWidget> widget;
  std::string caption;
  Font font;
};

namespace qt {

// The widget of a form, and the one behind a control (a radio group's is its group box).
FormWidget& widgetOf(const TForm& form);
QWidget& widgetOf(const TControl& control);

template <class Widget>
Widget& widgetAs(const TControl& control) {
  return static_cast<Widget&>(widgetOf(control));
}

// The control whose widget is widget or holds it, on any form, or null.
TControl* controlOf(QWidget* widget);

}  // namespace qt

}  // namespace platform::forms
