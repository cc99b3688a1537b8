# The Debian package: `cpack --config <build>/CPackConfig.cmake` writes kalorix_<version>_<arch>.deb
# into the build folder, holding what `cmake --install` installs below /usr.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kalorix)
set(CPACK_PACKAGE_VENDOR "Kalorix-Entwickler")
set(CPACK_PACKAGE_CONTACT "Kalorix-Entwickler <kalorix@example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://example.org/kalorix")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "temperature converter between Celsius and Fahrenheit")
set(CPACK_PACKAGE_DESCRIPTION
    "Kalorix converts a temperature from degrees Celsius to degrees Fahrenheit or
back, with the exact digits of the conversion: two decimals, written with the
decimal separator of the regional settings. It has a German user interface.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR})
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The window's fonts, MS Sans Serif and Arial, are drawn in Liberation Sans, which the program
# asks for by name; Qt's own texts come in German from qtbase_de.qm; dpkg-shlibdeps adds the
# libraries the program links.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation2, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)
