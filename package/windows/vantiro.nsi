; The Windows installer of Vantiro: tobrin, lusket and vantiro with their libraries, media and
; sample protocols in Program Files, a Start menu folder "Vantiro" with the entries of tobrin and
; lusket and one that opens the user's folder, and an uninstaller registered with the system. The
; installed programs run on each user's folder Documentos\Vantiro (the file instalado.txt beside
; them tells them so); neither the installer nor the uninstaller touches the users' folders.
;
; Made by make-setup.sh, which stages the program folder and lists its files:
;   makensis -DVERSION=2.0 -DSTAGE=<staged folder> -DLISTS=<folder of the lists> -DOUTFILE=<setup.exe> vantiro.nsi
; This file is UTF-8 with a byte order mark, for the Portuguese names.

; A 64-bit installer (Unicode), as the programs are: it runs where they run, and only there.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!include "MUI2.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vantiro"
!define MENU_FOLDER "$SMPROGRAMS\Vantiro"
!define SESSION_ENTRY "Sessão de experimento"
!define EDITOR_ENTRY "Criador de protocolos"
!define FOLDER_ENTRY "Pasta Vantiro (registros e protocolos)"

Name "Vantiro ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Vantiro"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "Vantiro ${VERSION}"

!define MUI_ICON "${STAGE}\tobrin.ico"
!define MUI_UNICON "${STAGE}\tobrin.ico"
!define MUI_ABORTWARNING
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "PortugueseBR"

Section "Vantiro"
  SetShellVarContext all
  ; Every file of the staged program folder, folder by folder.
  !include "${LISTS}\install.nsh"
  SetOutPath "$INSTDIR"
  WriteUninstaller "$INSTDIR\desinstalar.exe"

  ; The entries that earlier versions put loose in Programs give way to the folder's.
  Delete "$SMPROGRAMS\${SESSION_ENTRY}.lnk"
  Delete "$SMPROGRAMS\${EDITOR_ENTRY}.lnk"
  CreateDirectory "${MENU_FOLDER}"
  CreateShortcut "${MENU_FOLDER}\${SESSION_ENTRY}.lnk" "$INSTDIR\tobrin.exe" "" "$INSTDIR\tobrin.ico" 0
  CreateShortcut "${MENU_FOLDER}\${EDITOR_ENTRY}.lnk" "$INSTDIR\lusket.exe" "" "$INSTDIR\lusket.ico" 0
  ; Each user's own Documentos\Vantiro, wherever that user's Documents folder is (the known folder
  ; "Personal"), opened by the system's file explorer.
  CreateShortcut "${MENU_FOLDER}\${FOLDER_ENTRY}.lnk" "$WINDIR\explorer.exe" "shell:Personal\Vantiro" \
    "$SYSDIR\shell32.dll" 3

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "Vantiro"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "Vantiro"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tobrin.ico"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\desinstalar.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\desinstalar.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

; Removes only what the installer put there, file by file, and the folders it made once they are
; empty: a folder chosen for the programs that held other files keeps them.
Section "Uninstall"
  SetShellVarContext all
  Delete "${MENU_FOLDER}\${SESSION_ENTRY}.lnk"
  Delete "${MENU_FOLDER}\${EDITOR_ENTRY}.lnk"
  Delete "${MENU_FOLDER}\${FOLDER_ENTRY}.lnk"
  RMDir "${MENU_FOLDER}"
  !include "${LISTS}\uninstall.nsh"
  Delete "$INSTDIR\desinstalar.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
