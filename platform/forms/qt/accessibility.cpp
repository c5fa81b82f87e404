#include "platform/forms/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>

#include "platform/forms/label.h"
#include "platform/forms/qt/accessibility.h"
#include "platform/forms/qt/form_widget.h"
#include "platform/forms/qt/native.h"

namespace platform::forms {

namespace {

// The error report: an alert whose name is its message, so that a screen reader says the
// message as the box appears. Its children (the message, the OK button) stay the toolkit's.
class AccessibleAlert : public QAccessibleWidget {
 public:
  explicit AccessibleAlert(QMessageBox* box) : QAccessibleWidget(box, QAccessible::AlertMessage) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name) return static_cast<QMessageBox*>(widget())->text();
    return QAccessibleWidget::text(kind);
  }
};

// Asked for every object before the toolkit's own factory. A form is fully built by the
// time anything asks for it: its controls are created after its constructor has run.
QAccessibleInterface* accessibleFor(const QString& /*className*/, QObject* object) {
  if (auto* box = qobject_cast<QMessageBox*>(object)) return new AccessibleAlert(box);
  if (auto* form = dynamic_cast<qt::FormWidget*>(object))
    return new QAccessibleWidget(form, QAccessible::Window);
  return nullptr;
}

QString shownCaptions(const std::vector<QPointer<QLabel>>& labels) {
  QStringList lines;
  for (const QPointer<QLabel>& label : labels)
    if (label && !label->text().isEmpty()) lines.append(label->text());
  return lines.join(QChar(u'\n'));
}

}  // namespace

void qt::installAccessibleRoles() {
  static const bool installed = [] {
    QAccessible::installFactory(accessibleFor);
    return true;
  }();
  (void)installed;
}

void describeBy(TControl& control, const std::vector<TLabel*>& labels) {
  std::vector<QPointer<QLabel>> sources;
  for (TLabel* label : labels) sources.emplace_back(&qt::widgetAs<QLabel>(*label));
  const QPointer<QWidget> described(&qt::widgetOf(control));
  // The toolkit tells the client of each change of the description; a caption set again to
  // what it was is no change.
  auto refresh = [sources, described] {
    if (!described) return;
    const QString description = shownCaptions(sources);
    if (description != described->accessibleDescription())
      described->setAccessibleDescription(description);
  };
  for (TLabel* label : labels) label->addCaptionListener(refresh);
  refresh();
}

}  // namespace platform::forms
