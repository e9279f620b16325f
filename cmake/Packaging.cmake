# What `cmake --install` puts in place besides the program and its data, and the Debian package
# that CPack makes of it (`cpack -G DEB` in the build folder; scripts/package does both).
set(ORVELIN_PACKAGING_DIR "${CMAKE_SOURCE_DIR}/packaging")
set(ORVELIN_ICON_SIZES 16 24 32 48 64 128 256)

# The desktop's menu entry, the file types that open in the program and its icon.
install(FILES "${ORVELIN_PACKAGING_DIR}/orvelin.desktop" DESTINATION share/applications)
install(FILES "${ORVELIN_PACKAGING_DIR}/orvelin.xml" DESTINATION share/mime/packages)
install(FILES "${ORVELIN_PACKAGING_DIR}/icons/orvelin.svg" DESTINATION share/icons/hicolor/scalable/apps)
foreach(size IN LISTS ORVELIN_ICON_SIZES)
  install(FILES "${ORVELIN_PACKAGING_DIR}/icons/orvelin-${size}.png"
          DESTINATION share/icons/hicolor/${size}x${size}/apps RENAME orvelin.png)
endforeach()

set(CPACK_PACKAGE_NAME orvelin)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "genealogy program for family trees, reports and GEDCOM")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Orvelin keeps family trees: persons with births, relations, deaths, facts, sources, media, "
       "notes and groups; kinship, HTML reports, GEDCOM 5.5 import and export, plausibility checks "
       "and file repair, zip backups and plug-ins. Its interface is Dutch.")
set(CPACK_PACKAGE_CONTACT "Orvelin developers <orvelin@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries the program links are found by dpkg-shlibdeps; what it loads or starts at run
# time is named here: Qt's platform, image and icon plug-ins, the HTML view's helper process, Qt's own
# Dutch texts, an icon theme, a font, and the desktop tools that open web pages and files and name the
# documents folder.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(ORVELIN_RUNTIME_PACKAGES
    qt6-qpa-plugins
    qt6-image-formats-plugins
    libqt6svg6
    libqt6webenginecore6-bin
    qt6-translations-l10n
    "breeze-icon-theme | adwaita-icon-theme"
    fonts-dejavu-core
    xdg-utils
    xdg-user-dirs)
list(JOIN ORVELIN_RUNTIME_PACKAGES ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
include(CPack)
