# Installs the build into a scratch prefix and checks what lands there; the desktop entry and the
# AppStream data go through their validators, the MIME type through the MIME database, where those
# tools are installed.
#   cmake -DBUILD_DIR=... -DPREFIX=... -DBINDIR=bin -DDATADIR=share -P checkinstall.cmake

function(run)
    execute_process(COMMAND ${ARGN} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(NOT result EQUAL 0)
        list(JOIN ARGN " " command)
        message(FATAL_ERROR "${command} failed (${result}):\n${out}")
    endif()
endfunction()

function(expect_line file line)
    file(READ "${file}" content)
    string(FIND "\n${content}" "\n${line}\n" at)
    if(at EQUAL -1)
        message(FATAL_ERROR "${file} lacks the line '${line}'")
    endif()
endfunction()

# A PNG's width and height stand big-endian at bytes 16 to 23, in its header chunk.
function(expect_png file size)
    file(READ "${file}" header OFFSET 16 LIMIT 8 HEX)
    string(SUBSTRING "${header}" 0 8 width)
    string(SUBSTRING "${header}" 8 8 height)
    math(EXPR width "0x${width}")
    math(EXPR height "0x${height}")
    if(NOT width EQUAL size OR NOT height EQUAL size)
        message(FATAL_ERROR "${file} is ${width} x ${height} pixels, not ${size} x ${size}")
    endif()
endfunction()

file(REMOVE_RECURSE "${PREFIX}")
run("${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}")

set(app_id ru.co2passport.co2passport)
set(share "${PREFIX}/${DATADIR}")
set(desktop "${share}/applications/${app_id}.desktop")
set(metainfo "${share}/metainfo/${app_id}.metainfo.xml")
set(mime "${share}/mime/packages/co2passport.xml")
foreach(file "${PREFIX}/${BINDIR}/co2passport" "${desktop}" "${metainfo}" "${mime}"
             "${share}/icons/hicolor/scalable/apps/co2passport.svg"
             "${share}/man/man1/co2passport.1.gz" "${share}/doc/co2passport/copyright")
    if(NOT EXISTS "${file}")
        message(FATAL_ERROR "not installed: ${file}")
    endif()
endforeach()
foreach(size 32 48 64 128)
    expect_png("${share}/icons/hicolor/${size}x${size}/apps/co2passport.png" ${size})
endforeach()

expect_line("${desktop}" "Name=Паспорт СО-2")
expect_line("${desktop}" "Exec=co2passport %f")
expect_line("${desktop}" "Icon=co2passport")
expect_line("${desktop}" "MimeType=application/x-co2-passport;")
expect_line("${desktop}" "Categories=Office;")
expect_line("${desktop}" "StartupWMClass=co2passport")

find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
if(DESKTOP_FILE_VALIDATE)
    run("${DESKTOP_FILE_VALIDATE}" "${desktop}")
endif()
find_program(APPSTREAMCLI appstreamcli)
if(APPSTREAMCLI)
    run("${APPSTREAMCLI}" validate --no-net "${metainfo}")
endif()
# The install itself refreshes the MIME and desktop databases of the prefix.
find_program(UPDATE_MIME_DATABASE update-mime-database)
if(UPDATE_MIME_DATABASE)
    file(STRINGS "${share}/mime/globs2" globs REGEX "application/x-co2-passport")
    if(NOT globs MATCHES "application/x-co2-passport:\\*\\.co2")
        message(FATAL_ERROR "the MIME database has no *.co2 glob: ${globs}")
    endif()
endif()
find_program(UPDATE_DESKTOP_DATABASE update-desktop-database)
if(UPDATE_DESKTOP_DATABASE)
    expect_line("${share}/applications/mimeinfo.cache"
                "application/x-co2-passport=${app_id}.desktop;")
endif()
