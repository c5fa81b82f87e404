// TControl: what every control on a form has: its place on the form, its font, whether it is
// enabled and whether it has the keyboard focus. A control belongs to one form for its whole
// life and stands directly on it. Each backend defines Native, the toolkit's or the system's
// control behind it. Not thread-safe: a form and its controls live on the window thread.
#pragma once

#include <memory>

#include "platform/forms/look.h"

namespace platform::forms {

class TForm;

class TControl {
 public:
  virtual ~TControl();
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  TForm& form() const { return form_; }

  // Where the control stands in its form's client area, as shown: shrunk with its form where
  // the form shrinks to fit its screen (TForm::placeAsDesigned). Controls that size
  // themselves (an auto-sized label) report the size they have taken.
  Rect bounds() const;

  // The font of the design that the control draws with: its own once setFont has given it
  // one, else its form's, following every later change of the form's font. A shrunk form
  // draws it smaller, at its zoom; this keeps the design's.
  const Font& font() const;
  void setFont(const Font& font);

  // A disabled control takes neither clicks nor keys nor the focus, and draws greyed.
  // Controls start enabled.
  bool enabled() const;
  void setEnabled(bool enabled);

  // Whether the control has the keyboard focus within its form. setFocus may be called
  // before the form is shown: the control then has the focus when the form first shows.
  // Setting the focus runs no handler.
  bool focused() const;
  void setFocus();

  struct Native;
  Native& native() const { return *native_; }

 protected:
  // REQUIRES: native is a control of form's window; the control takes it over.
  TControl(TForm& form, std::unique_ptr<Native> native);

 private:
  TForm& form_;
  std::unique_ptr<Native> native_;
};

}  // namespace platform::forms
