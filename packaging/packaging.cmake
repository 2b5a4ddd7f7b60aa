# Installation (the program, its desktop entry, AppStream data and MIME type; the icons are
# installed beside their renders in resources/) and the Debian package that CPack builds from it.
include(GNUInstallDirs)

set(CO2_APP_ID "ru.co2passport.co2passport")
set(CO2_RELEASE_DATE "2026-12-22")
set(CO2_RELEASE_DATE_RFC2822 "Tue, 22 Dec 2026 12:00:00 +0000")
set(CO2_PACKAGE_MAINTAINER "SO-2 Passport developers <co2passport@example.org>"
    CACHE STRING "Maintainer named in the Debian package")

configure_file("${CMAKE_CURRENT_LIST_DIR}/${CO2_APP_ID}.metainfo.xml.in"
               "${CMAKE_CURRENT_BINARY_DIR}/packaging/${CO2_APP_ID}.metainfo.xml" @ONLY)

install(TARGETS co2passport RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# A stripped program loses the compilers' version notes too, as Debian's own packages do.
install(CODE "
if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
        \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/co2passport\")
endif()")
install(FILES "${CMAKE_CURRENT_LIST_DIR}/${CO2_APP_ID}.desktop"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES "${CMAKE_CURRENT_BINARY_DIR}/packaging/${CO2_APP_ID}.metainfo.xml"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES "${CMAKE_CURRENT_LIST_DIR}/co2passport.xml"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)

# The manual page and the changelog go compressed, as Debian keeps them; the copyright as it is.
configure_file("${CMAKE_CURRENT_LIST_DIR}/changelog.in"
               "${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog" @ONLY)
set(co2_man_page "${CMAKE_CURRENT_BINARY_DIR}/packaging/co2passport.1.gz")
set(co2_changelog "${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog.gz")
add_custom_command(OUTPUT "${co2_man_page}"
    COMMAND gzip -9n -c "${CMAKE_CURRENT_LIST_DIR}/co2passport.1" > "${co2_man_page}"
    DEPENDS "${CMAKE_CURRENT_LIST_DIR}/co2passport.1")
add_custom_command(OUTPUT "${co2_changelog}"
    COMMAND gzip -9n -c "${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog" > "${co2_changelog}"
    DEPENDS "${CMAKE_CURRENT_BINARY_DIR}/packaging/changelog")
add_custom_target(co2docs ALL DEPENDS "${co2_man_page}" "${co2_changelog}")
install(FILES "${co2_man_page}" DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES "${co2_changelog}" "${CMAKE_CURRENT_LIST_DIR}/copyright"
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# A home install is seen by the desktop at once: .co2 files get their type and the program its
# place among the applications. A package leaves this to the system's triggers.
install(CODE [[
if(NOT DEFINED ENV{DESTDIR} OR "$ENV{DESTDIR}" STREQUAL "")
    foreach(tool update-mime-database update-desktop-database)
        find_program(co2_tool ${tool})
        if(co2_tool)
            set(folder mime)
            if(tool STREQUAL "update-desktop-database")
                set(folder applications)
            endif()
            execute_process(COMMAND "${co2_tool}" "${CMAKE_INSTALL_PREFIX}/share/${folder}")
        endif()
        unset(co2_tool CACHE)
    endforeach()
endif()
]])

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
# The libraries the program links are found from the binary; Qt's platform plugins are loaded at
# run time. The page is laid out in Arial's metrics, which Liberation Sans shares. Qt's Russian
# texts for its own dialogs are welcome, not needed.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins (>= 6.4), fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
include(CPack)
