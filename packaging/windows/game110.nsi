; The game's installer, in Russian: the program under Program Files, a shortcut in the
; player's Start menu that starts it in a folder of the player's own among their documents
; (where the game keeps its three files, since a folder under Program Files is not theirs to
; write), and an uninstaller that removes what was installed and leaves the player's files.
;   makensis -INPUTCHARSET UTF8 -DVERSION=1.0.0 -DPROGRAM=game110.exe -DICON=game110.ico
;            -DCOPYRIGHT=... -DOUTFILE=setup.exe game110.nsi
Unicode true
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!include MUI2.nsh

!define NAME "Игра 1/10"
; The game's name as a file or folder may be named.
!define FOLDER "Игра 1-10"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\game110"

Name "${NAME}"
BrandingText "${NAME} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\${FOLDER}"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductName" "${NAME}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileDescription" "Установка игры «${NAME}»"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "LegalCopyright" "${COPYRIGHT}"

Section
  ; The documents and the Start menu of the player who installs.
  SetShellVarContext current
  SetOutPath "$INSTDIR"
  File "/oname=game110.exe" "${PROGRAM}"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; A shortcut starts in the output path of the moment it is made.
  CreateDirectory "$DOCUMENTS\${FOLDER}"
  SetOutPath "$DOCUMENTS\${FOLDER}"
  CreateShortcut "$SMPROGRAMS\${FOLDER}.lnk" "$INSTDIR\game110.exe" "" "$INSTDIR\game110.exe" 0 \
    SW_SHOWNORMAL "" "${NAME}"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\game110.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext current
  Delete "$SMPROGRAMS\${FOLDER}.lnk"
  Delete "$INSTDIR\game110.exe"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  ; Only when empty: the player's files stay.
  RMDir "$DOCUMENTS\${FOLDER}"
SectionEnd
