; The Windows installer: array-exercise.exe, a Start-menu shortcut and an uninstaller that
; Windows' list of apps shows. Without administrator rights it installs for the current user
; (under %LOCALAPPDATA%\Programs); run elevated, for all users (under Program Files).
; /CurrentUser or /AllUsers chooses either way (all users needs an elevated installer; without
; one it ends with exit code 740). /S installs silently; /D=folder chooses another folder.
;
; The uninstaller of an all-users install needs those rights too (it could remove nothing from
; Program Files or the machine's registry without them). Run without them (Settings starts it
; so), it starts itself again with them, as Windows asks the user for them, and ends as that run
; does; refused them, it says so and ends with exit code 740, removing nothing.
;
; makensis -DVERSION=1.0.0 -DPROGRAM=path\to\array-exercise.exe -DOUTFILE=setup.exe installer.nsi
;
; -DUNINSTALLER_ACCOUNT_TYPE=User builds an uninstaller whose first run takes itself to be run by
; a standard user, whatever the system says: for testing its decision where every user is an
; administrator (Wine). -DELEVATION_REFUSED builds one whose request for the rights fails as a
; refused request does (it asks the shell to start a file that is not there).

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
; The installer holds no file times (they would be the build's): installed files get the
; installation's.
SetDateSave off
RequestExecutionLevel user
ManifestDPIAware true

!include "MUI2.nsh"
!include "LogicLib.nsh"
!include "FileFunc.nsh"
!include "x64.nsh"

!define PRODUCT "Задача 5. Массив"
!define EXE "array-exercise.exe"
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
!define MUI_FINISHPAGE_RUN "$INSTDIR\${EXE}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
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
    SetRegView 64
  ${Else}
    SetShellVarContext current
  ${EndIf}
!macroend

Function .onInit
  !insertmacro ChooseScope
  ${If} $AllUsers == 1
  ${AndIf} $INSTDIR == "$LOCALAPPDATA\Programs\ArrayExercise"
    StrCpy $INSTDIR "$PROGRAMFILES64\ArrayExercise"
  ${EndIf}
FunctionEnd

Section
  !insertmacro ApplyScope
  SetOutPath "$INSTDIR"
  File "/oname=${EXE}" "${PROGRAM}"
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

Section "Uninstall"
  !insertmacro ApplyScope
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  Delete "$INSTDIR\${EXE}"
  Delete "$INSTDIR\${UNINSTALLER}"
  RMDir "$INSTDIR"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
SectionEnd
