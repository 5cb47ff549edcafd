; SPDX-FileCopyrightText: 2026 The array-exercise developers
; SPDX-License-Identifier: GPL-3.0-or-later
; The Windows installer: array-exercise.exe, a Start-menu shortcut and an uninstaller that
; Windows' list of apps shows. It is a 32-bit program, which every Windows runs, and holds both
; programs: it installs the 64-bit one on 64-bit Windows for x64 processors, and the 32-bit one
; elsewhere (32-bit Windows, and ARM64, whose Windows 10 runs no x64 program). Without administrator rights it installs for the current user
; (under %LOCALAPPDATA%\Programs); run elevated, for all users (under Program Files).
; /CurrentUser or /AllUsers chooses either way (all users needs an elevated installer; without
; one it ends with exit code 740). /S installs silently; /D=folder chooses another folder.
;
; The uninstaller of an all-users install needs those rights too (it could remove nothing from
; Program Files or the machine's registry without them). Run without them (Settings starts it
; so), it starts itself again with them, as Windows asks the user for them, and ends as that run
; does; refused them, it says so and ends with exit code 740, removing nothing.
;
; It shows the program's licence first, and puts NOTICES.txt (the notices of everything linked
; into the program) beside it. The finish page starts the program through the user's shell, so
; that it runs with the user's own rights even when the installer has an administrator's. An
; installation that exists already is installed over, in its own folder; the uninstaller
; removes nothing, the entry in the list of apps included, while the program runs.
;
; makensis -DVERSION=1.0.0 -DPROGRAM_X64=path\to\x64\array-exercise.exe
;   -DPROGRAM_X86=path\to\x86\array-exercise.exe -DNOTICES=path\to\NOTICES.txt
;   -DLICENCE=path\to\GPL-3.0-or-later.txt -DOUTFILE=setup.exe installer.nsi
;   [-DSIGN=scripts/sign]   (signs the installer and the uninstaller, see scripts/sign)
;
; -DUNINSTALLER_ACCOUNT_TYPE=User builds an uninstaller whose first run takes itself to be run by
; a standard user, whatever the system says: for testing its decision where every user is an
; administrator (Wine). -DELEVATION_REFUSED builds one whose request for the rights fails as a
; refused request does (it asks the shell to start a file that is not there).

Unicode true
Target x86-unicode
SetCompressor /SOLID lzma
; The installer holds no file times (they would be the build's): installed files get the
; installation's.
SetDateSave off
RequestExecutionLevel user
ManifestDPIAware true

!ifdef SIGN
  ; Signed as makensis finishes each: the installer, and the uninstaller it holds.
  !finalize '"${SIGN}" "%1"' = 0
  !uninstfinalize '"${SIGN}" "%1"' = 0
!endif

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "x64.nsh"

!define PRODUCT "Задача 5. Массив"
!define EXE "array-exercise.exe"
!define NOTICES_FILE "NOTICES.txt"
!define UNINSTALLER "uninstall.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\ArrayExercise"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\ArrayExercise"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1049 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1049 "FileDescription" "Установка программы «${PRODUCT}»"
VIAddVersionKey /LANG=1049 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1049 "LegalCopyright" "© 2026 разработчики array-exercise"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
; The GNU GPL asks nobody to accept it in order to use the program: the page informs, and its
; button goes on.
!define MUI_LICENSEPAGE_TEXT_TOP "Программа распространяется на условиях лицензии GNU GPL версии 3 или более поздней."
!define MUI_LICENSEPAGE_TEXT_BOTTOM "Принимать лицензию для установки и использования программы не нужно: она даёт право изучать, изменять и распространять программу. Уведомления о лицензиях всех её частей — в файле ${NOTICES_FILE} рядом с программой."
!define MUI_LICENSEPAGE_BUTTON "$(^NextBtn)"
!insertmacro MUI_PAGE_LICENSE "${LICENCE}"
!define MUI_PAGE_CUSTOMFUNCTION_PRE SkipFolderOfEarlierInstallation
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_RUN
!define MUI_FINISHPAGE_RUN_FUNCTION RunAsTheUser
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

Var AllUsers

!ifdef ELEVATION_REFUSED
  !define ELEVATED_UNINSTALLER "$EXEPATH.refused"
!else
  !define ELEVATED_UNINSTALLER "$EXEPATH"
!endif

!macro RefuseWithoutRights message
  MessageBox MB_ICONSTOP "${message}" /SD IDOK
  SetErrorLevel 740
  Quit
!macroend
!define INSTALL_NEEDS_RIGHTS "Для установки для всех пользователей нужны права администратора."
!define UNINSTALL_NEEDS_RIGHTS "Для удаления программы, установленной для всех пользователей, нужны права администратора."

; Elevated (an administrator's full rights): for everyone. Otherwise: for this user alone.
; The command line may say which.
!macro ChooseScope
  UserInfo::GetAccountType
  Pop $0
  StrCpy $AllUsers 0
  ${If} $0 == "Admin"
    StrCpy $AllUsers 1
  ${EndIf}
  ${GetParameters} $1
  ClearErrors
  ${GetOptions} $1 "/CurrentUser" $2
  ${IfNot} ${Errors}
    StrCpy $AllUsers 0
  ${EndIf}
  ClearErrors
  ${GetOptions} $1 "/AllUsers" $2
  ${IfNot} ${Errors}
    ${If} $0 != "Admin"
      !insertmacro RefuseWithoutRights "${INSTALL_NEEDS_RIGHTS}"
    ${EndIf}
    StrCpy $AllUsers 1
  ${EndIf}
!macroend

!macro ApplyScope
  ${If} $AllUsers == 1
    SetShellVarContext all
    ${If} ${RunningX64}
      ; The machine's own registry, not the one Windows shows 32-bit programs.
      SetRegView 64
    ${EndIf}
  ${Else}
    SetShellVarContext current
  ${EndIf}
!macroend

Var EarlierFolder

Function .onInit
  !insertmacro ChooseScope
  ${If} $AllUsers == 1
  ${AndIf} $INSTDIR == "$LOCALAPPDATA\Programs\ArrayExercise"
    StrCpy $INSTDIR "$PROGRAMFILES64\ArrayExercise"
  ${EndIf}
  ; Installed already, in this scope: into the same folder, whatever /D says, so that no copy
  ; is left without its entry in the list of apps.
  !insertmacro ApplyScope
  ReadRegStr $EarlierFolder SHCTX "${UNINSTALL_KEY}" "InstallLocation"
  ${If} $EarlierFolder != ""
    StrCpy $INSTDIR $EarlierFolder
  ${EndIf}
FunctionEnd

Function SkipFolderOfEarlierInstallation
  ${If} $EarlierFolder != ""
    Abort
  ${EndIf}
FunctionEnd

; Started by the user's shell (Explorer), not by the installer: an installer run with an
; administrator's rights would hand them to the program, and on to the browser and the picture
; viewer it opens.
Function RunAsTheUser
  Exec '"$WINDIR\explorer.exe" "$INSTDIR\${EXE}"'
FunctionEnd

Section
  !insertmacro ApplyScope
  SetOutPath "$INSTDIR"
  ${If} ${IsNativeAMD64}
    File "/oname=${EXE}" "${PROGRAM_X64}"
  ${Else}
    File "/oname=${EXE}" "${PROGRAM_X86}"
  ${EndIf}
  File "/oname=${NOTICES_FILE}" "${NOTICES}"
  WriteUninstaller "$INSTDIR\${UNINSTALLER}"
  CreateShortCut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\${EXE}" "" "$INSTDIR\${EXE}" 0

  ; SHCTX is HKLM for all users and HKCU for one, after ApplyScope.
  StrCpy $1 ""
  ${If} $AllUsers == 1
    StrCpy $1 " /AllUsers"
  ${EndIf}
  ${GetSize} "$INSTDIR" "/S=0K" $2 $3 $4
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${EXE},0"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "Разработчики array-exercise"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\${UNINSTALLER}"$1'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\${UNINSTALLER}"$1 /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "EstimatedSize" $2
SectionEnd

; The uninstaller learns the scope from its command line, which the entry in the list of apps
; gives it. Removing an all-users install takes an administrator: without one's rights, the
; uninstaller runs itself again with them (/Elevated says that it has asked), waits for that
; run, and ends with its outcome: 0 when the program is gone, 1 when not.
Function un.onInit
  StrCpy $AllUsers 0
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/AllUsers" $1
  ${IfNot} ${Errors}
    ClearErrors
    ${GetOptions} $0 "/Elevated" $1
    ${If} ${Errors}
      !ifdef UNINSTALLER_ACCOUNT_TYPE
        StrCpy $2 "${UNINSTALLER_ACCOUNT_TYPE}"
      !else
        UserInfo::GetAccountType
        Pop $2
      !endif
      ${If} $2 != "Admin"
        ClearErrors
        ExecShellWait "runas" "${ELEVATED_UNINSTALLER}" '$0 /Elevated _?=$INSTDIR'
        ${If} ${Errors}
          !insertmacro RefuseWithoutRights "${UNINSTALL_NEEDS_RIGHTS}"
        ${EndIf}
        ${If} ${FileExists} "$INSTDIR\${EXE}"
          SetErrorLevel 1
        ${Else}
          SetErrorLevel 0
        ${EndIf}
        Quit
      ${EndIf}
    ${Else}
      UserInfo::GetAccountType
      Pop $2
      ${If} $2 != "Admin"
        !insertmacro RefuseWithoutRights "${UNINSTALL_NEEDS_RIGHTS}"
      ${EndIf}
    ${EndIf}
    StrCpy $AllUsers 1
  ${EndIf}
FunctionEnd

!define PROGRAM_RUNS "Программа «${PRODUCT}» запущена. Закройте её и нажмите «Повтор», или нажмите «Отмена», чтобы ничего не удалять."
!define NOT_ALL_REMOVED "Не все файлы программы удалось удалить из папки $INSTDIR. Запись о программе оставлена, чтобы удалить её ещё раз."

; The program first: while it runs Windows keeps its file, and then nothing at all is removed.
; The entry in the list of apps goes last, and only when every file has gone, so no file is
; ever left without a way to remove it. Exit codes: 0 removed, 2 cancelled or not all removed.
Section "Uninstall"
  !insertmacro ApplyScope
  ${Do}
    ClearErrors
    Delete "$INSTDIR\${EXE}"
    ${IfNot} ${Errors}
      ${Break}
    ${EndIf}
    ${If} ${Cmd} `MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "${PROGRAM_RUNS}" /SD IDCANCEL IDCANCEL`
      SetErrorLevel 2
      Quit
    ${EndIf}
  ${Loop}
  ClearErrors
  Delete "$INSTDIR\${NOTICES_FILE}"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  ${If} ${Errors}
    MessageBox MB_ICONSTOP "${NOT_ALL_REMOVED}" /SD IDOK
    SetErrorLevel 2
    Quit
  ${EndIf}
  ; Run in place (_?=, as the list of apps' elevated run is), the uninstaller cannot remove
  ; itself; whoever ran it so removes it and the folder.
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir "$INSTDIR"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
