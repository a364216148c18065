; The Windows installer of Quillfen浏览器: the program into Program Files, one start-menu entry and
; an uninstaller registered with Windows. tools/dist/make-dist runs makensis with
;   VERSION  the four-part version of the program's version resource
;   STAGE    the folder holding the files to install (the same files as the portable zip)
;   FILES    an include file with the InstallFiles and RemoveFiles macros for exactly those files
;   ICON     the program's icon
;   OUTFILE  the installer to write
;
; The uninstaller keeps the user's own files in the program folder (settings, favorites, scripts):
; an update or a reinstall finds them again. Its unticked component, or the /REMOVEUSERDATA switch
; for a silent run (uninstall.exe /S /REMOVEUSERDATA), removes them too.
Unicode true
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh
!include Sections.nsh
!include "${FILES}"

!define PRODUCT "Quillfen浏览器"
; The main window's class name is the display name; a running copy is found by it.
!define WINDOW_CLASS "Quillfen浏览器"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Quillfen"
!define SHORTCUT "$SMPROGRAMS\${PRODUCT}.lnk"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
; An ASCII folder name: the program finds its settings file through the ANSI path of its
; executable, which must come through intact whatever the system code page is.
InstallDir "$PROGRAMFILES64\Quillfen"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
BrandingText "${PRODUCT} ${VERSION}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\quillfen.exe"
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\README.html"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${STAGE}\LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES
; The first language is the one shown when the system's own is neither.
!insertmacro MUI_LANGUAGE "SimpChinese"
!insertmacro MUI_LANGUAGE "English"

LangString StillRunning ${LANG_SIMPCHINESE} "${PRODUCT} 正在运行。请先关闭它的所有窗口，然后点“重试”。"
LangString StillRunning ${LANG_ENGLISH} "${PRODUCT} is running. Close all its windows, then click Retry."
LangString ProgramSection ${LANG_SIMPCHINESE} "程序文件"
LangString ProgramSection ${LANG_ENGLISH} "Program files"
LangString UserDataSection ${LANG_SIMPCHINESE} "同时删除我的设置和收藏夹"
LangString UserDataSection ${LANG_ENGLISH} "Also remove my settings and favorites"
LangString UserDataText ${LANG_SIMPCHINESE} "删除程序文件夹中的 quillfen.ini、bookmark.xml 和 script.xml。不勾选时它们会保留，重新安装后仍可使用。"
LangString UserDataText ${LANG_ENGLISH} "Deletes quillfen.ini, bookmark.xml and script.xml in the program folder. Unticked, they stay for a later installation."

VIProductVersion "${VERSION}"
VIFileVersion "${VERSION}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "FileDescription" "${PRODUCT} 安装程序"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "LegalCopyright" "© ${PRODUCT} 开发者"

; Files in use cannot be replaced or removed, so both directions first wait for the user to close
; the program; a silent run gives up with exit code 2.
!macro WaitUntilProgramClosed
    ${Do}
        FindWindow $0 "${WINDOW_CLASS}"
        ${IfThen} $0 == 0 ${|} ${ExitDo} ${|}
        MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(StillRunning)" /SD IDCANCEL IDRETRY retry
        SetErrorLevel 2
        Quit
        retry:
    ${Loop}
!macroend

Function .onInit
    SetShellVarContext all
    !insertmacro WaitUntilProgramClosed
FunctionEnd

Section "-Program"
    SetOutPath "$INSTDIR"
    !insertmacro InstallFiles
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortcut "${SHORTCUT}" "$INSTDIR\quillfen.exe" "" "$INSTDIR\quillfen.exe" 0

    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${PRODUCT}"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\quillfen.exe,0"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "un.$(ProgramSection)"
    SectionIn RO
    !insertmacro RemoveFiles
    Delete "${SHORTCUT}"
    Delete "$INSTDIR\uninstall.exe"
SectionEnd

Section /o "un.$(UserDataSection)" SecUserData
    Delete "$INSTDIR\quillfen.ini"
    Delete "$INSTDIR\bookmark.xml"
    Delete "$INSTDIR\script.xml"
SectionEnd

; Last, so that the entry in the list of installed programs goes only once the files are gone.
; The folder goes only when nothing of the user's is left in it.
Section "-un.Registration"
    RMDir "$INSTDIR"
    DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd

!insertmacro MUI_UNFUNCTION_DESCRIPTION_BEGIN
    !insertmacro MUI_DESCRIPTION_TEXT ${SecUserData} "$(UserDataText)"
!insertmacro MUI_UNFUNCTION_DESCRIPTION_END

Function un.onInit
    SetShellVarContext all
    !insertmacro WaitUntilProgramClosed
    ${un.GetParameters} $0
    ClearErrors
    ${un.GetOptions} $0 "/REMOVEUSERDATA" $1
    ${IfNot} ${Errors}
        !insertmacro SelectSection ${SecUserData}
    ${EndIf}
FunctionEnd
