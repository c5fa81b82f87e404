// Qt's own texts in Russian: the field's context menu, the file dialog, the buttons Qt draws
// and the command line's help and complaints. The game's texts are Russian whatever the
// user's locale, and so are these; the locale still gives the decimal separator.
#pragma once

namespace platform::forms::qt {

// Installs Qt's Russian catalogue (Debian's qt6-translations-l10n) into the running
// application, which keeps it to the end. Returns false when the catalogue is not there;
// Qt's texts then stay English. REQUIRES: the application object exists.
bool installRussianTranslations();

}  // namespace platform::forms::qt
