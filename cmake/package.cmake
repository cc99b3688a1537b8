# What `cpack --config <build>/CPackConfig.cmake` writes into the build folder from what
# `cmake --install` installs: on Linux the Debian package kalorix_<version>_<arch>.deb, for
# Windows the installer Kalorix-<version>-setup.exe.
set(CPACK_PACKAGE_NAME kalorix)
set(CPACK_PACKAGE_VENDOR "Kalorix-Entwickler")
set(CPACK_PACKAGE_CONTACT "Kalorix-Entwickler <kalorix@example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://example.org/kalorix")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "temperature converter between Celsius and Fahrenheit")
set(CPACK_PACKAGE_DESCRIPTION
    "Kalorix converts a temperature from degrees Celsius to degrees Fahrenheit or
back, with the exact digits of the conversion: two decimals, written with the
decimal separator of the regional settings. It has a German user interface.")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})
set(CPACK_STRIP_FILES ON)
# The same package from the same source, whenever and under whatever umask it is built: the
# folders it creates get the modes a package's folders have, and its files the time of the
# newest changelog entry (SOURCE_DATE_EPOCH, unless the caller of cpack gives one).
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS ${CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS})
set(CPACK_KALORIX_SOURCE_DATE_EPOCH ${KALORIX_SOURCE_DATE_EPOCH})
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/package_time.cmake)

if(WIN32)
    # An NSIS installer (makensis, Debian's nsis) into Program Files\Kalorix, with the Start-menu
    # folder Kalorix and the uninstaller registered with Windows; /S installs silently.
    set(CPACK_GENERATOR NSIS)
    set(CPACK_PACKAGE_FILE_NAME Kalorix-${PROJECT_VERSION}-setup)
    set(CPACK_PACKAGE_INSTALL_DIRECTORY Kalorix)
    set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Kalorix)
    set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
    set(CPACK_NSIS_PACKAGE_NAME Kalorix)
    set(CPACK_NSIS_DISPLAY_NAME Kalorix)
    set(CPACK_PACKAGE_EXECUTABLES kalorix Kalorix)
    set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
    set(CPACK_NSIS_INSTALLED_ICON_NAME kalorix.exe)
    set(CPACK_NSIS_MUI_ICON ${PROJECT_SOURCE_DIR}/app/resources/icons/mainicon.ico)
    set(CPACK_NSIS_MUI_UNIICON ${PROJECT_SOURCE_DIR}/app/resources/icons/mainicon.ico)
    # A 64-bit installer for the 64-bit program, which a Wine without its 32-bit half runs too;
    # Unicode, for the umlauts of the licence. NSIS keeps each file's time of the build, unless
    # told not to: the same installer from every build. The installer carries the version
    # information that Windows shows in its properties, and GetSize for the size below.
    set(installer_version_keys
        "ProductName|Kalorix"
        "CompanyName|${CPACK_PACKAGE_VENDOR}"
        "FileDescription|Kalorix-Installationsprogramm"
        "FileVersion|${KALORIX_WINDOWS_VERSION}"
        "ProductVersion|${PROJECT_VERSION}"
        "LegalCopyright|Copyright (C) 2026 ${CPACK_PACKAGE_VENDOR}")
    set(installer_defines "Target amd64-unicode" "SetDateSave off"
        "VIProductVersion ${KALORIX_WINDOWS_VERSION}" "VIFileVersion ${KALORIX_WINDOWS_VERSION}")
    foreach(key IN LISTS installer_version_keys)
        string(REPLACE "|" ";" key "${key}")
        list(GET key 0 name)
        list(GET key 1 value)
        list(APPEND installer_defines "VIAddVersionKey /LANG=1031 \"${name}\" \"${value}\"")
    endforeach()
    # The waiting for a running Kalorix and the removal of an earlier installation.
    list(APPEND installer_defines "!include FileFunc.nsh"
         "!include /CHARSET=UTF8 \"${PROJECT_SOURCE_DIR}/app/windows/installer.nsh\"")
    # The finish page offers to start the program, in the words of its German interface.
    list(APPEND installer_defines "!define MUI_FINISHPAGE_RUN_TEXT \"Kalorix &starten\"")
    # The line under the pages names the program and the version being installed, not NSIS
    # (given here: CPack's own setting asks makensis to trim it, which it cannot do off Windows).
    list(APPEND installer_defines "BrandingText \"Kalorix \${VERSION}\"")
    list(JOIN installer_defines "\n" CPACK_NSIS_DEFINES)
    set(CPACK_NSIS_MUI_FINISHPAGE_RUN kalorix.exe)
    # The installer draws itself sharp on dense screens instead of being stretched by Windows.
    set(CPACK_NSIS_MANIFEST_DPI_AWARE ON)
    configure_file(${PROJECT_SOURCE_DIR}/app/windows/Lizenz.txt.in Lizenz.txt @ONLY)
    set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_BINARY_DIR}/Lizenz.txt)
    # The key that names the Start-menu folder is left to the end, and the vendor's key above
    # it is never removed: both go here, the vendor's once empty.
    set(vendor_key "Software\\${CPACK_PACKAGE_VENDOR}")
    # What Apps & Features shows and offers besides the name, version and publisher: the links,
    # the folder, its size in KiB, a silent uninstall; no change or repair, as numbers (REG_DWORD),
    # where CPack writes texts.
    set(CPACK_NSIS_URL_INFO_ABOUT "${CPACK_PACKAGE_HOMEPAGE_URL}")
    set(CPACK_NSIS_HELP_LINK "${CPACK_PACKAGE_HOMEPAGE_URL}/fehler")
    set(CPACK_NSIS_CONTACT "kalorix@example.org")
    set(uninstall_key "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Kalorix")
    # CPack names the uninstaller's Start-menu entry "Uninstall"; it gets a German name (where
    # the user chose no Start-menu folder, there is nothing to rename).
    set(uninstall_entry "Kalorix deinstallieren")
    set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS
        "Delete \"$SMPROGRAMS\\$STARTMENU_FOLDER\\${uninstall_entry}.lnk\"
Rename \"$SMPROGRAMS\\$STARTMENU_FOLDER\\Uninstall.lnk\" \"$SMPROGRAMS\\$STARTMENU_FOLDER\\${uninstall_entry}.lnk\"
WriteRegStr SHCTX \"${uninstall_key}\" \"InstallLocation\" \"$INSTDIR\"
WriteRegStr SHCTX \"${uninstall_key}\" \"QuietUninstallString\" '\"$INSTDIR\\Uninstall.exe\" /S'
WriteRegDWORD SHCTX \"${uninstall_key}\" \"NoModify\" 1
WriteRegDWORD SHCTX \"${uninstall_key}\" \"NoRepair\" 1
\${GetSize} \"$INSTDIR\" \"/S=0K\" $0 $1 $2
WriteRegDWORD SHCTX \"${uninstall_key}\" \"EstimatedSize\" $0")
    # Before any file is written: a running Kalorix in the folder is waited for, and the version
    # installed before, in this folder or another, is removed by its own uninstaller, so that
    # nothing of it stays that the new one lacks (app/windows/installer.nsh).
    set(CPACK_NSIS_EXTRA_PREINSTALL_COMMANDS
        "Push $INSTDIR\nCall WaitUntilKalorixClosed\nCall RemoveEarlierKalorix\nSetOutPath $INSTDIR")
    # The uninstaller removes nothing while Kalorix runs, and its Start-menu entry under the
    # German name given above.
    set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS
        "Push $INSTDIR\nCall un.WaitUntilKalorixClosed
Delete \"$SMPROGRAMS\\$START_MENU\\${uninstall_entry}.lnk\"
DeleteRegKey SHCTX \"${vendor_key}\\Kalorix\"\nDeleteRegKey /ifempty SHCTX \"${vendor_key}\"")
    # The commands hold quotes and backslashes, which CPack writes into its configuration as
    # they stand only when asked to.
    set(CPACK_VERBATIM_VARIABLES ON)
    include(CPack)
    return()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_INSTALL_DIRECTORY /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The window's fonts, MS Sans Serif and Arial, are drawn in Liberation Sans, which the program
# asks for by name; Qt's own texts come in German from qtbase_de.qm; dpkg-shlibdeps adds the
# libraries the program links.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# In a Wayland session without an X server the program runs on Qt's Wayland platform; everywhere
# else it needs none.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland")
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/package_deb_modes.cmake)

include(CPack)
