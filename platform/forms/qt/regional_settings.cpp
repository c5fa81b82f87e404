/*
 * Gives the decimal separator of the system locale as UTF-8 text.
 */
#include "platform/forms/regional_settings.h"

#include <QLocale>

namespace platform::forms {

std::string decimalSeparator() {
  return QLocale::system().decimalPoint().toStdString();
}

}  // namespace platform::forms
