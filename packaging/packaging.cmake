# Installation (the program, its desktop entry, AppStream data and MIME type; the icons are
# installed beside their renders in resources/) and the Debian package that CPack builds from it.
include(GNUInstallDirs)

set(CO2_APP_ID "ru.co2passport.co2passport")
set(CO2_RELEASE_DATE "2026-12-22")
set(CO2_PACKAGE_MAINTAINER "SO-2 Passport developers <co2passport@example.org>"
    CACHE STRING "Maintainer named in the Debian package")

configure_file("${CMAKE_CURRENT_LIST_DIR}/${CO2_APP_ID}.metainfo.xml.in"
               "${CMAKE_CURRENT_BINARY_DIR}/packaging/${CO2_APP_ID}.metainfo.xml" @ONLY)

install(TARGETS co2passport RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES "${CMAKE_CURRENT_LIST_DIR}/${CO2_APP_ID}.desktop"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/packaging/${CO2_APP_ID}.metainfo.xml"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES "${CMAKE_CURRENT_LIST_DIR}/co2passport.xml"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

set(CPACK_PACKAGE_NAME co2passport)
set(CPACK_PACKAGE_VENDOR "SO-2 Passport developers")
set(CPACK_PACKAGE_CONTACT "${CO2_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "passports of SO-2 ultrasonic calibration blocks")
set(CPACK_PACKAGE_DESCRIPTION
    "Prepares, stores, finds and prints the one-page passport (certificate) of\n\
an SO-2 standard test block after GOST 14782-86, the block used to set up\n\
ultrasonic flaw detectors. The passport is edited in a window that looks like\n\
the printed page and kept as a .co2 file.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CO2_PACKAGE_MAINTAINER}")
# The libraries' own packages bring the C and C++ runtimes. The page is laid out in Arial's
# metrics, which Liberation Sans shares.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6core6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6widgets6 (>= 6.4), libqt6svg6 (>= 6.4), libqt6svgwidgets6 (>= 6.4), libqt6printsupport6 (>= 6.4), qt6-qpa-plugins (>= 6.4), fonts-liberation2")
include(CPack)
