# Installs the desktop entry with its Exec lines naming the programs by their full installed
# path, which is known only now: the prefix may be given to cmake --install, and a menu's
# PATH need not hold the directory (Debian's /usr/games is missing from many).
# Set before it runs: GAME110_DESKTOP_TEMPLATE, the entry with @GAME110_PROGRAM_PATH@ in its
# Exec lines; GAME110_DESKTOP_STAGING, where the entry is made before it is installed;
# GAME110_PROGRAM_DIR and GAME110_DESKTOP_DIR, the programs' and the entry's directories
# under the prefix.
set(GAME110_PROGRAM_PATH "${CMAKE_INSTALL_PREFIX}/${GAME110_PROGRAM_DIR}")
configure_file("${GAME110_DESKTOP_TEMPLATE}" "${GAME110_DESKTOP_STAGING}" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${GAME110_DESKTOP_DIR}" TYPE FILE
  FILES "${GAME110_DESKTOP_STAGING}")
