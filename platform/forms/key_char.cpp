/*
 * Tells printable characters from C0 controls (below 32), DEL (127) and C1 controls (128 to 159).
 */
#include "platform/forms/key_char.h"

namespace platform::forms {

bool isPrintable(KeyChar c) {
  return c >= 0x20 && c != 0x7f && !(c >= 0x80 && c < 0xa0);
}

}  // namespace platform::forms
