#include "platform/forms/qt/label.h"

namespace platform::forms {

TLabel::TLabel(QWidget* parent, const QRect& bounds, Sizing sizing)
    : QLabel(parent), sizing_(sizing) {
  setTextFormat(Qt::PlainText);  // a text is never taken for markup
  setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setMargin(0);
  setIndent(0);
  setContentsMargins(0, 0, 0, 0);
  setWordWrap(sizing == Sizing::Fixed);
  setAutoFillBackground(true);  // in the form's colour
  setGeometry(bounds);
}

void TLabel::setCaption(std::string caption) {
  caption_ = std::move(caption);
  // The toolkit shows a lone CR as a space; a line feed is its line break.
  setText(QString::fromStdString(caption_).replace(QChar(u'\r'), QChar(u'\n')));
  if (sizing_ == Sizing::AutoSize) resize(sizeHint());
  for (const auto& listener : captionListeners_) listener();
}

void TLabel::addCaptionListener(std::function<void()> listener) {
  captionListeners_.push_back(std::move(listener));
}

}  // namespace platform::forms
