#include "platform/forms/label.h"

#include <QLabel>

#include "platform/forms/qt/form_widget.h"
#include "platform/forms/qt/look.h"
#include "platform/forms/qt/native.h"

namespace platform::forms {

TLabel::TLabel(TForm& form, Rect bounds, Sizing sizing)
    : TControl(form, std::make_unique<Native>(new QLabel(&qt::widgetOf(form)))), sizing_(sizing) {
  auto& label = qt::widgetAs<QLabel>(*this);
  label.setTextFormat(Qt::PlainText);  // a text is never taken for markup
  label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label.setMargin(0);
  label.setIndent(0);
  label.setContentsMargins(0, 0, 0, 0);
  label.setWordWrap(sizing == Sizing::Fixed);
  label.setAutoFillBackground(true);  // in the form's colour
  label.setGeometry(qt::toQRect(bounds));
}

TLabel::~TLabel() = default;

void TLabel::setCaption(std::string caption) {
  caption_ = std::move(caption);
  auto& label = qt::widgetAs<QLabel>(*this);
  // The toolkit shows a lone CR as a space; a line feed is its line break.
  label.setText(QString::fromStdString(caption_).replace(QChar(u'\r'), QChar(u'\n')));
  if (sizing_ == Sizing::AutoSize) label.resize(label.sizeHint());
  for (const auto& listener : captionListeners_) listener();
}

void TLabel::setFocusControl(TControl& control) {
  qt::widgetAs<QLabel>(*this).setBuddy(&qt::widgetOf(control));
}

void TLabel::addCaptionListener(std::function<void()> listener) {
  captionListeners_.push_back(std::move(listener));
}

}  // namespace platform::forms
