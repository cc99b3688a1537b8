; What the installer and the uninstaller of Kalorix do before they touch the program's files: a
; running Kalorix holds kalorix.exe and its DLLs, which can then be neither replaced nor removed,
; so both wait until it is closed, or change nothing; and the installer first removes a version
; installed before, in whatever folder it lies, so that Windows lists one Kalorix and no files of
; the earlier one stay behind.
;
; Whether Kalorix runs is asked of kalorix.exe itself: Windows refuses to open a program's file
; for writing while any process runs it, from whatever version, session or user. That is the
; very thing that would make the job fail half-way, and it holds for versions that knew nothing
; of this check; a window caption or a process name would miss a renamed or hidden instance and
; find programs of the same name in other folders.
!include LogicLib.nsh

!macro KALORIX_RUNNING_CHECKS un job
; Leaves 1 on the stack while the kalorix.exe in the folder on the stack runs, else 0.
Function ${un}KalorixRunsIn
  Exch $0
  Push $1
  StrCpy $1 0
  ${If} ${FileExists} "$0\kalorix.exe"
    ClearErrors
    FileOpen $0 "$0\kalorix.exe" a
    ${If} ${Errors}
      StrCpy $1 1
    ${Else}
      FileClose $0
    ${EndIf}
  ${EndIf}
  StrCpy $0 $1
  Pop $1
  Exch $0
FunctionEnd

; Returns once the Kalorix in the folder on the stack has been closed; asks the user to close it
; while it runs, and ends the ${job} with nothing changed when the user cancels, as a silent
; ${job} does at once.
Function ${un}WaitUntilKalorixClosed
  Exch $0
  Push $1
  ${Do}
    Push $0
    Call ${un}KalorixRunsIn
    Pop $1
    ${If} $1 == 0
      ${Break}
    ${EndIf}
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION \
      "Kalorix wird noch ausgeführt.$\n$\nBitte schließen Sie Kalorix und klicken Sie dann auf $\"Wiederholen$\". Mit $\"Abbrechen$\" wird die ${job} abgebrochen; es bleibt alles, wie es war." \
      /SD IDCANCEL IDRETRY retry
    DetailPrint "Kalorix wird noch ausgeführt: die ${job} wurde abgebrochen."
    Abort
    retry:
  ${Loop}
  Pop $1
  Pop $0
FunctionEnd
!macroend
!insertmacro KALORIX_RUNNING_CHECKS "" Installation
!insertmacro KALORIX_RUNNING_CHECKS "un." Deinstallation

; An installation ended before its files leaves no empty folder behind; the installer works in
; that folder, which cannot be removed while it does.
Function .onInstFailed
  SetOutPath $TEMP
  RMDir $INSTDIR
FunctionEnd

; Removes the Kalorix that Windows lists as installed, wherever it lies, with its own uninstaller,
; after its program has been closed; ends the installation when that fails.
Function RemoveEarlierKalorix
  ReadRegStr $0 SHCTX "Software\Microsoft\Windows\CurrentVersion\Uninstall\Kalorix" "UninstallString"
  ${If} $0 == ""
    Return
  ${EndIf}
  ; The uninstaller's path, in quotes; its folder is the one installed.
  StrCpy $1 $0 1
  ${If} $1 == '"'
    StrCpy $0 $0 "" 1
    StrCpy $0 $0 -1
  ${EndIf}
  ${GetParent} $0 $1
  ${IfNot} ${FileExists} $0
    Return
  ${EndIf}
  Push $1
  Call WaitUntilKalorixClosed
  DetailPrint "Die bisherige Installation in $1 wird entfernt."
  ; Run from where it lies (_?=), the uninstaller is waited for and gives its exit code, but
  ; leaves itself and so its folder behind.
  ClearErrors
  ExecWait '"$0" /S _?=$1' $2
  ${If} ${Errors}
  ${OrIf} $2 != 0
    MessageBox MB_OK|MB_ICONSTOP "Die bisherige Installation von Kalorix in $1 konnte nicht entfernt werden. Es wurde nichts installiert." /SD IDOK
    Abort
  ${EndIf}
  Delete $0
  RMDir $1
FunctionEnd
